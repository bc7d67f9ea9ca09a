#pragma once
// The state and rules of the control-panel pages, kept apart from their
// widgets: the colour-coordinate editor (the chosen colour and the values
// stored per colour and coordinate), "图像冻结", the raw command sender, the
// configuration list ("保存", "导出", "应用") and the one read-back that runs
// at a time with its stop flag. The page builds its widgets, hands the
// operator's clicks here and shows what this holds; wallctl replays a
// configuration list file through the same rules.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/link/config_list.h"
#include "core/link/control_pages.h"
#include "core/link/raw_sender.h"
#include "core/link/read_back.h"

namespace wall {

class ControlPanelModel {
 public:
  ControlPanelModel();
  ~ControlPanelModel();
  ControlPanelModel(const ControlPanelModel&) = delete;
  ControlPanelModel& operator=(const ControlPanelModel&) = delete;

  // --- The colour-coordinate editor.
  int colour() const { return colour_; }
  const ColourStore& colours() const { return colours_; }
  // Picks a colour (a radio button); the editor's three rows then show its
  // stored values. A colour outside the seven is ignored.
  void selectColour(int colour);
  // The value the editor's row `coordinate` shows for the chosen colour.
  int shownValue(int coordinate) const { return colours_.value(colour_, coordinate); }
  // The editor's row of a group (0 X, 1 Y, 2 gain), or -1 for any other group.
  static int colourRowOf(const GroupDef& group);

  // --- Value and choice groups.
  // A group's command code: the chosen colour's code on the editor's rows.
  std::uint8_t code(const GroupDef& group) const;
  // "-" and "+".
  Bytes step(const WallFrames& frames, const GroupDef& group, bool plus) const;
  // "写" with the bar at `position`; on the editor's rows the position is
  // also kept as the chosen colour's value.
  Bytes write(const WallFrames& frames, const GroupDef& group, int position);
  // "读" of a value group: the read of its code into its bar and field; on
  // the editor's rows the value read is kept for the chosen colour.
  ReadItem valueRead(const GroupDef& group) const;

  // --- "图像冻结": the click counter lives here.
  Bytes freeze(const WallFrames& frames, int productType) { return freeze_.click(frames, productType); }

  // --- The raw command sender.
  const RawSender& raw() const { return raw_; }
  void pickRaw(int index) { raw_.select(index); }
  RawSendResult sendRaw(const std::string& fieldText, int language) { return raw_.send(fieldText, language); }

  // --- The configuration list.
  const ConfigList& configList() const { return config_; }
  // "保存" to the file the operator chose (".cfg" appended when missing);
  // an error text, empty on success.
  std::string saveConfig(const std::string& chosenFile) const;
  // "导出": the file's lines replace the list; a refused file leaves it.
  std::string loadConfig(const std::string& path, int language) { return config_.load(path, language); }
  // "应用": the list's lines as value writes to the selection.
  Script replayConfig(int cmdForm, const Selection& selection) const { return config_.replay(cmdForm, selection); }

  // --- The read-back: one read at a time.
  bool reading() const { return run_ != nullptr; }
  // Starts a read whose results go to `sink` (the values read on the
  // editor's rows are kept here first, and a page or whole read lists its
  // lines in the configuration list); the script to run, or nothing while
  // another read runs (that one is left as it is, its stop flag too).
  std::optional<Script> beginRead(ReadPlan plan, const ReadContext& context, ReadSink& sink);
  // The runner's id of the script beginRead handed out.
  void readSubmitted(std::uint64_t id) { readId_ = id; }
  // "停止读取": the id of the running read to cancel (0: none runs).
  std::uint64_t stop();
  // A read result of script `id`; other scripts' results are ignored.
  void applyRead(std::uint64_t id, const ReadResult& result);
  // Script `id` ended: the read's end (nothing when `id` is not the read's);
  // the next read may start.
  std::optional<ReadEnd> finishRead(std::uint64_t id, int language);

 private:
  class Relay;

  ColourStore colours_;
  int colour_ = 0;
  FreezeButton freeze_;
  RawSender raw_;
  ConfigList config_;
  std::unique_ptr<Relay> relay_;
  std::unique_ptr<ReadBackRun> run_;
  std::uint64_t readId_ = 0;
  bool stopFlag_ = false;
};

}  // namespace wall
