#pragma once
// The pop table: the program's memory of the picture-in-picture windows it
// opened. A window record's key is the window's block (top-left and
// bottom-right unit addresses); a unit record's key is one unit (u, u) and
// its owner is the window that last took the unit. Records are kept in
// section WallPop under their slot number, the count in WallPopList.
//
// Unlike the earlier program the table never runs past its 1024 slots: when
// an opening needs more room the table is compacted (open windows and the
// newest record of each unit kept, renumbered), and a count above 1024 read
// from the file is clamped. The count is saved with the records, so a crash
// never forgets a window.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace wall {

class SettingsFile;

inline constexpr int kPopSlots = 1024;
inline constexpr const char* kPopSection = "WallPop";
inline constexpr const char* kPopListSection = "WallPopList";
inline constexpr const char* kPopCountKey = "ListLeng";

// A window rectangle in pixels of the roaming editor's canvas.
struct PopRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PopRect&) const = default;
};

struct PopRecord {
  bool enable = false;
  std::uint8_t popStart = 0;
  std::uint8_t popEnd = 0;
  PopRect rect;
  std::uint8_t popCoorS = 0;  // owner's block
  std::uint8_t popCoorE = 0;
  bool operator==(const PopRecord&) const = default;
};

class PopTable {
 public:
  // Start-up: ListLeng (clamped to 0..1024) and that many records.
  void load(SettingsFile& file);

  int count() const { return static_cast<int>(records_.size()); }
  const PopRecord& at(int slot) const { return records_.at(static_cast<std::size_t>(slot)); }

  // GetPopIndex: the newest slot whose key is (start, end), or -1.
  int getPopIndex(std::uint8_t start, std::uint8_t end) const;
  // IsOldPop: a record with the key exists and is enabled.
  bool isOldPop(std::uint8_t start, std::uint8_t end) const;
  // PopList: the slots of the enabled records, in slot order.
  std::vector<int> popList() const;

  // The roaming editor's window rectangle (Panel3): what WritePopConfig
  // copies into a record.
  const PopRect& editorRect() const { return editorRect_; }
  void setEditorRect(const PopRect& r) { editorRect_ = r; }
  // SetPopPos: the editor rectangle takes the record's when it is enabled.
  void setPopPos(std::uint8_t start, std::uint8_t end);
  // WritePopConfig: the editor rectangle into the newest record of the
  // key, marked for saving; false when no record has the key.
  bool writePopConfig(std::uint8_t start, std::uint8_t end);

  // Changes, each marking its slot for saving.
  void set(int slot, const PopRecord& record);
  int append(const PopRecord& record);  // the new slot
  void setEnable(int slot, bool on);
  // Makes room for `needed` more records when the table would overflow:
  // keeps the newest record of every key except closed multi-unit windows,
  // in slot order. True when it compacted (every slot is then rewritten).
  bool makeRoom(int needed);

  // Writes the changed records' keys and the count (the caller holds the
  // batch), then forgets what changed.
  void save(SettingsFile& file);
  const std::set<int>& changed() const { return changed_; }

  bool operator==(const PopTable& o) const { return records_ == o.records_ && editorRect_ == o.editorRect_; }

 private:
  std::vector<PopRecord> records_;
  std::set<int> changed_;
  PopRect editorRect_;
};

// The key word of a slot's setting: the slot number glued in front ("0Enable").
std::string popKey(int slot, const char* word);

}  // namespace wall
