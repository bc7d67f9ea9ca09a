/*
 * Runs at most one read-back at a time and keeps the colour editor's selected colour and stored
 * values. beginRead returns the script to play. Results and the end are taken only for a nonzero
 * id equal to readId_. The colour rows send with the selected colour's code.
 */
#include "core/link/control_panel_model.h"

namespace wall {

// Between the read-back and the page: the values read on the editor's rows
// are kept in the colour store, everything else goes to the page.
class ControlPanelModel::Relay : public ReadSink {
 public:
  // Holds references to the store and the page sink. beginRead keeps the relay beside the run, and
  // finishRead releases both.
  Relay(ColourStore& colours, ReadSink& page) : colours_(colours), page_(page) {}

  int setValue(const ReadItem& item, const ReplyValue& reply) override { return page_.setValue(item, reply); }
  void setListIndex(const ReadItem& item, int index) override { page_.setListIndex(item, index); }
  void setUnitSource(int row, int column, int source) override { page_.setUnitSource(row, column, source); }
  void setSubSource(int listIndex) override { page_.setSubSource(listIndex); }
  void setPresets(int sizePreset, int positionPreset) override { page_.setPresets(sizePreset, positionPreset); }
  void setColourValue(int colour, int coordinate, int value) override {
    // A pair outside the editor's colour and coordinate counts is dropped before either the store
    // or the page sees it.
    if (colour < 0 || colour >= kColourCount || coordinate < 0 || coordinate >= kCoordinateCount) return;
    colours_.set(colour, coordinate, value);
    page_.setColourValue(colour, coordinate, value);
  }
  void setEnabled(std::string_view control) override { page_.setEnabled(control); }
  void setStatus(ReadState state) override { page_.setStatus(state); }

 private:
  ColourStore& colours_;
  ReadSink& page_;
};

ControlPanelModel::ControlPanelModel() = default;
ControlPanelModel::~ControlPanelModel() = default;

void ControlPanelModel::selectColour(int colour) {
  // An out-of-range colour is ignored, so colour_ keeps its last valid choice.
  if (colour >= 0 && colour < kColourCount) colour_ = colour;
}

int ControlPanelModel::colourRowOf(const GroupDef& group) {
  for (int row = 0; row < kCoordinateCount; ++row) {
    // A group is a colour row only if its panel is in kColourRows, and row is then its coordinate:
    // Panel39 gives 1 (Y).
    if (kColourRows[static_cast<std::size_t>(row)] == group.panel) return row;
  }
  return -1;
}

std::uint8_t ControlPanelModel::code(const GroupDef& group) const {
  const int row = colourRowOf(group);
  // With red (1) selected, the Y row sends 0xD1 instead of Panel39's table code 0xE3.
  return row >= 0 ? colourCode(colour_, row) : group.code;
}

Bytes ControlPanelModel::step(const WallFrames& frames, const GroupDef& group, bool plus) const {
  return frames.buttonIncDec(code(group), plus ? 1 : 0);
}

Bytes ControlPanelModel::write(const WallFrames& frames, const GroupDef& group, int position) {
  const int row = colourRowOf(group);
  if (row >= 0) colours_.set(colour_, row, position);
  return frames.buttonWrite(code(group), static_cast<std::uint32_t>(position));
}

ReadItem ControlPanelModel::valueRead(const GroupDef& group) const {
  const int row = colourRowOf(group);
  ReadItem item;
  item.code = code(group);
  item.control = group.bar;
  item.edit = group.edit;
  item.colour = row >= 0 ? colour_ : -1;
  item.coordinate = row;
  return item;
}

std::string ControlPanelModel::saveConfig(const std::string& chosenFile) const {
  return config_.save(ConfigList::savedFileName(chosenFile));
}

std::optional<Script> ControlPanelModel::beginRead(ReadPlan plan, const ReadContext& context, ReadSink& sink) {
  if (run_) return std::nullopt;
  stopFlag_ = false;
  readId_ = 0;
  // The run is given the relay, so the relay is created first and is released together with the
  // run.
  relay_ = std::make_unique<Relay>(colours_, sink);
  run_ = std::make_unique<ReadBackRun>(std::move(plan), context, *relay_, &config_);
  return run_->plan().script;
}

std::uint64_t ControlPanelModel::stop() {
  stopFlag_ = true;
  // stop only sets a flag that finishRead passes to the run. The id returned is 0 when no read is
  // running.
  return run_ ? readId_ : 0;
}

void ControlPanelModel::applyRead(std::uint64_t id, const ReadResult& result) {
  if (run_ && id != 0 && id == readId_) run_->apply(result);
}

std::optional<ReadEnd> ControlPanelModel::finishRead(std::uint64_t id, int language) {
  if (!run_ || id == 0 || id != readId_) return std::nullopt;
  const ReadEnd end = run_->finish(stopFlag_, language);
  run_.reset();
  relay_.reset();
  readId_ = 0;
  return end;
}

}  // namespace wall
