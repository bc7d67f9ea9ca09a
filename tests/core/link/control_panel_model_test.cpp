#include "core/link/control_panel_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "../settings/temp_folder.h"
#include "core/link/virtual_runner.h"

namespace wall {
namespace {

const WallFrames kFormat0(0, Selection{0, 0, 1, 1});  // A1 = 11, A2 = 22

const GroupDef& row(int coordinate) { return *findGroup(kColourRows[static_cast<std::size_t>(coordinate)]); }

// What the page would show; bars take any value.
class PageSink : public ReadSink {
 public:
  std::map<std::string, int> bars;
  std::map<std::pair<int, int>, int> colours;
  std::vector<ReadState> states;
  int setValue(const ReadItem& item, const ReplyValue& reply) override {
    return bars[std::string(item.control)] = reply.value;
  }
  void setListIndex(const ReadItem& item, int index) override { bars[std::string(item.control)] = index; }
  void setUnitSource(int, int, int) override {}
  void setColourValue(int colour, int coordinate, int value) override { colours[{colour, coordinate}] = value; }
  void setStatus(ReadState s) override { states.push_back(s); }
};

// A wall processor in the 7-byte format answering every read request with
// the code's low six bits.
std::vector<Bytes> answer(int, const Bytes& sent) {
  if (sent.size() != 7 || sent[1] != kClassRead) return {};
  return {{0x11, sent[4], static_cast<std::uint8_t>(sent[4] & 0x3F), 0xAE}};
}

// Runs the model's read as the runner would: results under `id`, then the end.
struct ReadRig {
  ControlPanelModel model;
  PageSink sink;
  ReadContext ctx;
  VirtualRunner runner;
  ReadRig() {
    ctx.cmdDelayTime10Ms = 2;
    ctx.selection = Selection::unit(0, 0);
    runner.setResponder(answer, 0);
  }
  std::optional<ReadEnd> run(ReadPlan plan, std::uint64_t id, int stopAfter = -1) {
    std::optional<Script> script = model.beginRead(std::move(plan), ctx, sink);
    if (!script) return std::nullopt;
    model.readSubmitted(id);
    runner.setReadObserver([&](const ReadResult& r) {
      model.applyRead(id, r);
      if (r.index + 1 != stopAfter) return false;
      EXPECT_EQ(model.stop(), id);
      return true;
    });
    runner.run(*script);
    return model.finishRead(id, 1);
  }
};

TEST(ControlPanelModel, ColourEditorKeepsOneValuePerColourAndCoordinate) {
  ControlPanelModel m;
  // White X written, then red chosen: red's code goes out and red's values show.
  EXPECT_EQ(m.write(kFormat0, row(0), 40), kFormat0.buttonWrite(colourCode(0, 0), 40));
  m.selectColour(1);
  EXPECT_EQ(m.colour(), 1);
  EXPECT_EQ(m.shownValue(0), 0);
  EXPECT_EQ(m.write(kFormat0, row(2), 77), kFormat0.buttonWrite(colourCode(1, 2), 77));
  EXPECT_EQ(m.step(kFormat0, row(1), true), kFormat0.buttonIncDec(colourCode(1, 1), 1));
  EXPECT_EQ(m.step(kFormat0, row(1), false), kFormat0.buttonIncDec(colourCode(1, 1), 0));
  // A colour outside the seven changes nothing.
  for (int bad : {-1, kColourCount}) {
    m.selectColour(bad);
    EXPECT_EQ(m.colour(), 1) << bad;
  }
  m.selectColour(0);
  EXPECT_EQ(m.shownValue(0), 40);
  EXPECT_EQ(m.colours().value(1, 2), 77);
  for (int c = 0; c < kColourCount; ++c) {
    for (int k = 0; k < kCoordinateCount; ++k) {
      const bool written = (c == 0 && k == 0) || (c == 1 && k == 2);
      if (!written) EXPECT_EQ(m.colours().value(c, k), 0) << c << " " << k;
    }
  }
}

TEST(ControlPanelModel, OtherGroupsKeepTheirOwnCodeAndStoreNothing) {
  ControlPanelModel m;
  m.selectColour(3);
  const GroupDef& brightness = *findGroup("Panel1");
  EXPECT_EQ(ControlPanelModel::colourRowOf(brightness), -1);
  EXPECT_EQ(m.code(brightness), brightness.code);
  EXPECT_EQ(m.write(kFormat0, brightness, 60), kFormat0.buttonWrite(brightness.code, 60));
  const ReadItem plain = m.valueRead(brightness);
  EXPECT_EQ(plain.colour, -1);
  EXPECT_EQ(plain.code, brightness.code);
  const ReadItem gain = m.valueRead(row(2));
  EXPECT_EQ(gain.code, colourCode(3, 2));
  EXPECT_EQ(gain.colour, 3);
  EXPECT_EQ(gain.coordinate, 2);
  EXPECT_EQ(gain.control, row(2).bar);
  for (int c = 0; c < kColourCount; ++c) {
    for (int k = 0; k < kCoordinateCount; ++k) EXPECT_EQ(m.colours().value(c, k), 0);
  }
}

TEST(ControlPanelModel, FreezeCountsItsOwnClicks) {
  ControlPanelModel m;
  std::vector<std::uint8_t> values;
  for (int i = 0; i < 3; ++i) values.push_back(m.freeze(kFormat0, 3)[5]);
  EXPECT_EQ(values, (std::vector<std::uint8_t>{0, 1, 0}));
}

TEST(ControlPanelModel, RawSenderKeepsItsListAcrossSends) {
  ControlPanelModel m;
  const RawSendResult sent = m.sendRaw("F5 B0 11 FF 40 02 AE", 0);
  ASSERT_TRUE(sent.bytes);
  EXPECT_EQ(*sent.bytes, (Bytes{0xF5, 0xB0, 0x11, 0xFF, 0x40, 0x02, 0xAE}));
  EXPECT_EQ(m.raw().items().size(), 2u);
  m.pickRaw(1);
  EXPECT_EQ(m.raw().selected(), 1);
  const RawSendResult empty = m.sendRaw("zz", 0);
  EXPECT_FALSE(empty.bytes);
  EXPECT_EQ(empty.message, "命令不能为空!");
  EXPECT_EQ(m.raw().items().back(), "zz");
}

TEST(ControlPanelModel, PageReadListsItsValuesAndKeepsTheColours) {
  ReadRig rig;
  const auto end = rig.run(pageRead(rig.ctx, kPageDlp), 7);
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->status);
  EXPECT_FALSE(rig.model.reading());
  // Every colour and coordinate read is kept, and the page was told too.
  for (int c = 0; c < kColourCount; ++c) {
    for (int k = 0; k < kCoordinateCount; ++k) {
      const int expected = colourCode(c, k) & 0x3F;
      EXPECT_EQ(rig.model.colours().value(c, k), expected) << c << " " << k;
      EXPECT_EQ((rig.sink.colours[{c, k}]), expected) << c << " " << k;
    }
  }
  rig.model.selectColour(2);
  EXPECT_EQ(rig.model.shownValue(1), colourCode(2, 1) & 0x3F);
  // The list holds one line per item read, the colours by their names.
  const auto& lines = rig.model.configList().lines();
  ASSERT_EQ(lines.size(), pageReads(kPageDlp).size());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      std::string(colourConfigName(2, 1)) + ":" + std::to_string(colourCode(2, 1) & 0x3F)),
            lines.end());
}

TEST(ControlPanelModel, OneReadAtATimeAndItsStopIsKept) {
  ReadRig rig;
  std::optional<Script> first = rig.model.beginRead(readAll(rig.ctx), rig.ctx, rig.sink);
  ASSERT_TRUE(first);
  rig.model.readSubmitted(5);
  EXPECT_TRUE(rig.model.reading());
  EXPECT_EQ(rig.model.stop(), 5u);
  // A second read is refused, and does not undo the stop of the first.
  EXPECT_FALSE(rig.model.beginRead(pageRead(rig.ctx, kPagePicture), rig.ctx, rig.sink));
  // Another script's results and end are not the read's.
  rig.model.applyRead(6, ReadResult{0, Bytes{0x11, 0x41, 0x05, 0xAE}, 1});
  EXPECT_TRUE(rig.sink.bars.empty());
  EXPECT_FALSE(rig.model.finishRead(6, 1));
  EXPECT_TRUE(rig.model.reading());
  // Stopped before its sources: "读取所有" ends without a word.
  const auto end = rig.model.finishRead(5, 1);
  ASSERT_TRUE(end);
  EXPECT_FALSE(end->showMessage);
  EXPECT_FALSE(rig.model.reading());
  EXPECT_EQ(rig.model.stop(), 0u);  // nothing left to cancel
  // The next read starts afresh: not stopped.
  const auto next = rig.run(pageRead(rig.ctx, kPagePicture), 9);
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->showMessage);
  EXPECT_TRUE(next->status);
  EXPECT_EQ(next->message, "Read Over!");
}

TEST(ControlPanelModel, StoppedPageReadSaysSoAndListsWhatWasRead) {
  ReadRig rig;
  const auto end = rig.run(pageRead(rig.ctx, kPagePicture), 3, 2);
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->showMessage);
  EXPECT_FALSE(end->status);
  EXPECT_EQ(rig.model.configList().lines().size(), 2u);
}

TEST(ControlPanelModel, ConfigurationListSavesLoadsAndReplays) {
  testing::TempFolder dir;
  ReadRig rig;
  ASSERT_TRUE(rig.run(pageRead(rig.ctx, kPageSystem), 1));
  const std::vector<std::string> read = rig.model.configList().lines();
  ASSERT_FALSE(read.empty());
  ASSERT_EQ(rig.model.saveConfig(dir.file("wall")), "");
  ControlPanelModel other;
  ASSERT_EQ(other.loadConfig(dir.file("wall.cfg"), 0), "");
  EXPECT_EQ(other.configList().lines(), read);
  EXPECT_EQ(other.replayConfig(0, Selection::unit(0, 0)).toText(),
            rig.model.configList().replay(0, Selection::unit(0, 0)).toText());
  // A file that is not a list leaves the list as it was.
  std::ofstream(dir.file("bad.cfg"), std::ios::binary) << std::string("A:1\n\0", 5);
  EXPECT_NE(other.loadConfig(dir.file("bad.cfg"), 1), "");
  EXPECT_EQ(other.configList().lines(), read);
  // A read of the whole wall starts the list afresh.
  ASSERT_TRUE(rig.run(readAll(rig.ctx), 2));
  EXPECT_EQ(rig.model.configList().lines().front().rfind("CmdVidoBrightness:", 0), 0u);
}

}  // namespace
}  // namespace wall
