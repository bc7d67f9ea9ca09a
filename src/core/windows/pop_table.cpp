/*
 * Keeps the pop records in slot order, along with a set of changed slots, so that save writes only
 * those records plus the count. load replaces everything and empties the set. set, append and
 * setEnable each mark their slot, and writePopConfig marks the slot it writes. makeRoom renumbers
 * and marks every slot. Lookups scan from the newest slot back, so a key stored twice resolves to
 * its last record. The editor rectangle is separate state: setPopPos fills it from a record and
 * writePopConfig copies it into one.
 */
#include "core/windows/pop_table.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/settings/settings_file.h"

namespace wall {

// Example: popKey(12, "PopEnd") is "12PopEnd".
std::string popKey(int slot, const char* word) { return std::to_string(slot) + word; }

namespace {
// Only the low 8 bits survive, so a stored 300 reads as 44.
std::uint8_t byteOf(int v) { return static_cast<std::uint8_t>(v & 0xFF); }
}  // namespace

void PopTable::load(SettingsFile& f) {
  // A missing count gives no records, a negative one gives 0, and 5000 gives 1024.
  const int n = std::clamp(f.readInt(kPopListSection, kPopCountKey, 0), 0, kPopSlots);
  records_.assign(static_cast<std::size_t>(n), PopRecord{});
  for (int k = 0; k < n; ++k) {
    PopRecord& r = records_[static_cast<std::size_t>(k)];
    r.enable = f.readBool(kPopSection, popKey(k, "Enable"), false);
    r.popStart = byteOf(f.readInt(kPopSection, popKey(k, "PopStart"), 0));
    r.popEnd = byteOf(f.readInt(kPopSection, popKey(k, "PopEnd"), 0));
    r.rect.left = f.readInt(kPopSection, popKey(k, "IntPIPHPos"), 0);
    r.rect.top = f.readInt(kPopSection, popKey(k, "IntPIPVPos"), 0);
    r.rect.width = f.readInt(kPopSection, popKey(k, "IntPIPHSize"), 0);
    r.rect.height = f.readInt(kPopSection, popKey(k, "IntPIPVSize"), 0);
    r.popCoorS = byteOf(f.readInt(kPopSection, popKey(k, "PopCoorS"), 0));
    r.popCoorE = byteOf(f.readInt(kPopSection, popKey(k, "PopCoorE"), 0));
  }
  // The records just read match the file, so none needs writing.
  changed_.clear();
}

int PopTable::getPopIndex(std::uint8_t start, std::uint8_t end) const {
  // Scans from the last slot down so that the newest record of a key wins over older duplicates.
  for (int k = count() - 1; k >= 0; --k) {
    const PopRecord& r = records_[static_cast<std::size_t>(k)];
    if (r.popStart == start && r.popEnd == end) return k;
  }
  return -1;
}

bool PopTable::isOldPop(std::uint8_t start, std::uint8_t end) const {
  const int k = getPopIndex(start, end);
  return k >= 0 && at(k).enable;
}

std::vector<int> PopTable::popList() const {
  std::vector<int> out;
  for (int k = 0; k < count(); ++k)
    if (records_[static_cast<std::size_t>(k)].enable) out.push_back(k);
  return out;
}

void PopTable::setPopPos(std::uint8_t start, std::uint8_t end) {
  const int k = getPopIndex(start, end);
  // A missing or disabled record leaves the editor rectangle as it was.
  if (k >= 0 && at(k).enable) editorRect_ = at(k).rect;
}

bool PopTable::writePopConfig(std::uint8_t start, std::uint8_t end) {
  const int k = getPopIndex(start, end);
  if (k < 0) return false;
  // Unlike setPopPos, this writes even into a disabled record.
  records_[static_cast<std::size_t>(k)].rect = editorRect_;
  changed_.insert(k);
  return true;
}

void PopTable::set(int slot, const PopRecord& record) {
  // std::vector::at throws std::out_of_range for a slot outside the table.
  records_.at(static_cast<std::size_t>(slot)) = record;
  changed_.insert(slot);
}

int PopTable::append(const PopRecord& record) {
  // When the table already holds kPopSlots records, makeRoom compacts it before the push.
  if (count() >= kPopSlots) makeRoom(1);
  records_.push_back(record);
  changed_.insert(count() - 1);
  return count() - 1;
}

void PopTable::setEnable(int slot, bool on) {
  records_.at(static_cast<std::size_t>(slot)).enable = on;
  changed_.insert(slot);
}

bool PopTable::makeRoom(int needed) {
  // Example: 1020 records with 5 needed is 1025 > 1024, so it compacts; with 4 needed it returns
  // false and changes nothing.
  if (count() + needed <= kPopSlots) return false;
  std::map<std::pair<std::uint8_t, std::uint8_t>, int> newest;
  for (int k = 0; k < count(); ++k) {
    const PopRecord& r = records_[static_cast<std::size_t>(k)];
    newest[{r.popStart, r.popEnd}] = k;
  }
  std::vector<PopRecord> kept;
  for (int k = 0; k < count(); ++k) {
    const PopRecord& r = records_[static_cast<std::size_t>(k)];
    // Older duplicates of a key are dropped, and so are disabled multi-unit windows. Unit records
    // and single-unit windows are kept whether enabled or not.
    if (newest[{r.popStart, r.popEnd}] != k) continue;
    const bool closedWindow = r.popStart != r.popEnd && !r.enable;
    if (!closedWindow) kept.push_back(r);
  }
  records_ = std::move(kept);
  changed_.clear();
  // Slots have been renumbered, so every record is rewritten. Keys of slots at or above the new
  // count stay in the file but lie past the saved count.
  for (int k = 0; k < count(); ++k) changed_.insert(k);
  return true;
}

void PopTable::save(SettingsFile& f) {
  for (int k : changed_) {
    // Skips marked slots that are no longer in the table.
    if (k >= count()) continue;
    const PopRecord& r = records_[static_cast<std::size_t>(k)];
    f.writeBool(kPopSection, popKey(k, "Enable"), r.enable);
    f.writeInt(kPopSection, popKey(k, "PopStart"), r.popStart);
    f.writeInt(kPopSection, popKey(k, "PopEnd"), r.popEnd);
    f.writeInt(kPopSection, popKey(k, "IntPIPHPos"), r.rect.left);
    f.writeInt(kPopSection, popKey(k, "IntPIPVPos"), r.rect.top);
    f.writeInt(kPopSection, popKey(k, "IntPIPHSize"), r.rect.width);
    f.writeInt(kPopSection, popKey(k, "IntPIPVSize"), r.rect.height);
    f.writeInt(kPopSection, popKey(k, "PopCoorS"), r.popCoorS);
    f.writeInt(kPopSection, popKey(k, "PopCoorE"), r.popCoorE);
  }
  // The count is written last, after the records it covers.
  f.writeInt(kPopListSection, kPopCountKey, count());
  changed_.clear();
}

}  // namespace wall
