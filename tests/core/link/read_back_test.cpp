/*
 * Drives read-back plans (single button reads, page reads, main-source reads and the read of the
 * whole wall) through a VirtualRunner. Each test then checks what reached the controls, the
 * configuration list, the send and poll timeline and the end message. Fixture builds a ReadBackRun
 * from a plan, a ReadContext, a RecordingSink and a ConfigList. The runner sends the plan's script
 * and hands each ReadResult to an observer, which applies it to the run; a true return from the
 * observer halts the runner, and finish turns that stop flag and a language into a ReadEnd.
 * Responders build reply packages from the bytes of each request sent.
 */
#include "core/link/read_back.h"

#include <gtest/gtest.h>

#include <map>

#include "core/link/virtual_runner.h"

namespace wall {
namespace {

// Records what the read-back does to the controls; bars start at 0..100.
class RecordingSink : public ReadSink {
 public:
  // Keyed by control name. A bar is created at the default BarState on its first reply, so
  // applyReply starts from that range.
  std::map<std::string, BarState> bars;
  std::map<std::string, int> lists;
  // Keyed by the (row, column) of a wall unit.
  std::map<std::pair<int, int>, int> sources;
  std::map<std::pair<int, int>, int> colours;
  std::vector<std::string> enabled;
  std::vector<ReadState> states;
  // (size, position) from the roaming page's presets read; empty until that read succeeds.
  std::optional<std::pair<int, int>> presets;
  std::optional<int> subSource;

  // Returns the bar's position after the reply, so a clamped value is what the run records as the
  // read's value (lastValue 50 matches the bar below).
  int setValue(const ReadItem& item, const ReplyValue& reply) override {
    BarState& b = bars.try_emplace(std::string(item.control), BarState{}).first->second;
    b = applyReply(b, reply);
    return b.position;
  }
  void setListIndex(const ReadItem& item, int index) override { lists[std::string(item.control)] = index; }
  void setUnitSource(int row, int column, int source) override { sources[{row, column}] = source; }
  void setColourValue(int colour, int coordinate, int value) override { colours[{colour, coordinate}] = value; }
  void setEnabled(std::string_view control) override { enabled.emplace_back(control); }
  void setStatus(ReadState s) override { states.push_back(s); }
  void setPresets(int size, int position) override { presets = {size, position}; }
  void setSubSource(int index) override { subSource = index; }
};

// A wall processor in the 7-byte format that answers every read request at
// once: value `values[code]` (default code + 1), and the input code
// `sourceCodes[address]` (default 14, DVI) for the source reads.
struct Responder {
  std::map<std::uint8_t, std::uint8_t> values;
  std::map<std::uint8_t, std::uint8_t> sourceCodes;
  // Only 7-byte read-class requests get an answer. Anything else gets no package, so that read
  // polls until it gives up.
  std::vector<Bytes> operator()(int, const Bytes& sent) const {
    if (sent.size() != 7 || sent[1] != kClassRead) return {};
    const std::uint8_t code = sent[4];
    // Code 0x30 is the source read. Its reply starts with the unit address from byte 2 of the
    // request, not 0x11, so each unit answers for itself.
    if (code == 0x30) {
      auto it = sourceCodes.find(sent[2]);
      return {{sent[2], 0x30, it == sourceCodes.end() ? std::uint8_t{14} : it->second, 0xAE}};
    }
    auto it = values.find(code);
    // For example, code 0x41 with no entry answers 0x42, listed as CmdVidoBrightness:66.
    return {{0x11, code, it == values.end() ? static_cast<std::uint8_t>(code + 1) : it->second, 0xAE}};
  }
};

// Each call to run replaces the previous ReadBackRun, so a run pointer from an earlier call does
// not outlive the next call.
struct Fixture {
  ReadContext ctx;
  RecordingSink sink;
  ConfigList config;
  VirtualRunner runner;

  Fixture() {
    ctx.cmdDelayTime10Ms = 5;
    // This selection spans four units, which is why reads of the whole wall end with four source
    // reads.
    ctx.selection = {0, 0, 1, 1};
  }
  // Runs the plan; `stopAfter` reads done, "停止读取" is pressed.
  std::pair<ReadBackRun*, ReadEnd> run(ReadPlan plan, int stopAfter = -1, int language = 1) {
    // The configuration list is passed by pointer so that page reads can append their lines to it.
    run_ = std::make_unique<ReadBackRun>(std::move(plan), ctx, sink, &config);
    bool stop = false;
    // Once set, stop stays true, so the runner halts after the stopAfter-th result. Result indices
    // count from 0, so stopAfter 2 means after the second result.
    runner.setReadObserver([&](const ReadResult& r) {
      run_->apply(r);
      if (r.index + 1 == stopAfter) stop = true;
      return stop;
    });
    timeline = runner.run(run_->plan().script);
    // finish gets the same flag the runner saw, and that flag chooses between the terminated
    // message and the normal end.
    return {run_.get(), run_->finish(stop, language)};
  }
  Timeline timeline;

 private:
  std::unique_ptr<ReadBackRun> run_;
};

// With delay 50, the reply already waiting is taken at the first poll and only the 50 ms wait
// follows, so the run ends at 50 ms. The reply's value 0x32 puts the bar at 50.
TEST(ButtonRead, Format0BrightnessSetsBarEditStatusAndWaits) {
  Fixture f;
  f.ctx.cmdDelayTime10Ms = 50;
  f.ctx.selection = Selection::unit(0, 0);
  f.runner.feed(kWallDevice, 0, {0x11, 0x41, 0x32, 0xAE});
  auto [run, end] = f.run(buttonRead(f.ctx, *findGroup("Panel1")));
  ASSERT_EQ(f.timeline.sends.size(), 1u);
  EXPECT_EQ(f.timeline.sends[0].bytes, (Bytes{0xFB, 0xB2, 0x11, 0x11, 0x41, 0x01, 0xAE}));
  EXPECT_EQ(f.sink.bars["suiScrollBar1"].position, 50);
  EXPECT_EQ(run->lastValue(), 50);
  EXPECT_TRUE(run->lastOk());
  EXPECT_EQ(f.sink.states, (std::vector<ReadState>{ReadState::Reading, ReadState::Success}));
  EXPECT_EQ(f.timeline.endMs, 50);  // found at the first poll, then the 50 ms wait
  EXPECT_FALSE(end.showMessage);
  EXPECT_TRUE(f.config.lines().empty());  // a single read lists nothing
}

// The first package carries code 0x40, not the requested 0x41. It is used up at the first poll,
// and the right reply is taken at the second poll, 10 ms later; adding the 3 ms wait gives 13 ms.
TEST(ButtonRead, GarbageInFrontIsConsumedAndTheReplyTakenAtTheNextPoll) {
  Fixture f;
  f.ctx.cmdDelayTime10Ms = 3;
  f.runner.feed(kWallDevice, 0, {0x11, 0x40, 0x07, 0xAE});  // a late reply to another code
  f.runner.feed(kWallDevice, 0, {0x11, 0x41, 0x09, 0xAE});
  f.run(buttonRead(f.ctx, *findGroup("Panel1")));
  ASSERT_EQ(f.timeline.reads.size(), 1u);
  EXPECT_EQ(f.timeline.reads[0].polls, 2);
  EXPECT_EQ(f.sink.bars["suiScrollBar1"].position, 9);
  EXPECT_EQ(f.timeline.endMs, 10 + 3);
  EXPECT_EQ(f.runner.packagesWaiting(), 0u);
}

// Delay 4 allows four polls 10 ms apart, so a reply at 45 ms misses them all. The run ends at 40 +
// 4 ms, with the bar untouched and lastValue -1.
TEST(ButtonRead, NoReplyWithinThePollsFailsAndKeepsTheValue) {
  Fixture f;
  f.ctx.cmdDelayTime10Ms = 4;
  f.runner.feed(kWallDevice, 45, {0x11, 0x41, 0x09, 0xAE});  // too late
  auto [run, end] = f.run(buttonRead(f.ctx, *findGroup("Panel1")));
  EXPECT_FALSE(run->lastOk());
  EXPECT_EQ(run->lastValue(), -1);
  EXPECT_TRUE(f.sink.bars.empty());
  EXPECT_EQ(f.sink.states.back(), ReadState::Failure);
  EXPECT_EQ(f.timeline.endMs, 4 * 10 + 4);
}

// A delay of 0 gives no poll at all, so even a reply ready at time 0 is never taken and the read
// fails at 0 ms.
TEST(ButtonRead, DefaultDelayOfZeroAwaitsNothing) {
  Fixture f;
  f.ctx.cmdDelayTime10Ms = 0;
  f.runner.feed(kWallDevice, 0, {0x11, 0x45, 0x01, 0xAE});
  auto [run, end] = f.run(buttonRead(f.ctx, *findGroup("Panel5")));
  EXPECT_FALSE(run->lastOk());
  EXPECT_EQ(f.timeline.endMs, 0);
}

// The Fixture's delay is 5, yet a list read ends at 0 ms. Its reply byte becomes the combo box
// index directly.
TEST(ButtonRead1, ListReadHasNoWaitAfterIt) {
  Fixture f;
  f.runner.feed(kWallDevice, 0, {0x11, 0x45, 0x02, 0xAE});
  f.run(buttonRead(f.ctx, *findGroup("Panel5")));
  EXPECT_EQ(f.sink.lists["suiComboBox10"], 2);
  EXPECT_EQ(f.timeline.endMs, 0);
}

TEST(PageRead, PictureListsEveryValueInTableOrder) {
  Fixture f;
  f.ctx.cmdDelayTime10Ms = 10;
  f.runner.setResponder(Responder{}, 50);  // a package ends after the line's quiet time
  // Each package arrives 50 ms after its request, and language 0 picks the Chinese end texts.
  auto [run, end] = f.run(pageRead(f.ctx, kPagePicture), -1, 0);
  // Lines follow the page's table order, not code order: Brightness asks for 0x41 (66), Contrast
  // for 0x40 (65).
  EXPECT_EQ(f.config.lines(), (std::vector<std::string>{"CmdVidoBrightness:66", "CmdVidoContrast:65",
                                                        "CmdVidoSharpness:69", "CmdVidoSaturation:67",
                                                        "CmdVido3DNR:70", "CmdVidoHue:68"}));
  // The combo box takes the raw reply 0x46 as its index, with no range to clamp it.
  EXPECT_EQ(f.sink.lists["suiComboBox10"], 0x46);
  EXPECT_TRUE(end.status);
  EXPECT_EQ(end.message, "读取结束!");
  EXPECT_EQ(end.caption, "信息提示框");
}

TEST(PageRead, StopEndsAfterTheCurrentValue) {
  Fixture f;
  f.runner.setResponder(Responder{}, 0);
  // Stopping after the second result leaves only two requests sent and two lines listed, and the
  // end reports the stop.
  auto [run, end] = f.run(pageRead(f.ctx, kPageWindow), 2);
  EXPECT_EQ(f.timeline.sends.size(), 2u);
  EXPECT_EQ(f.config.lines().size(), 2u);
  EXPECT_FALSE(end.status);
  EXPECT_EQ(end.message, "You terminated the read!");
  EXPECT_EQ(end.caption, "Tips");
}

TEST(PageRead, PagesWithoutReadsSucceedAtOnce) {
  // These pages plan no reads, so nothing is sent and the end still reports success.
  for (int page : {kPageTestPattern, kPageService, kPageOther}) {
    Fixture f;
    auto [run, end] = f.run(pageRead(f.ctx, page));
    EXPECT_TRUE(f.timeline.sends.empty());
    EXPECT_TRUE(end.status) << page;
  }
}

TEST(PageRead, DlpPageFillsAllTwentyOneColourValues) {
  Fixture f;
  f.runner.setResponder(Responder{}, 0);
  f.run(pageRead(f.ctx, kPageDlp));
  ASSERT_EQ(f.sink.colours.size(), 21u);
  // Red's Y is code 0xD1: the responder's value 0xD2 is clamped by the 0..100 bar.
  EXPECT_EQ((f.sink.colours[{1, 1}]), 100);
  EXPECT_EQ(f.config.lines()[1], "CmdDlpColorWx:227");
  EXPECT_EQ(f.config.lines()[8], "CmdDlpColorWy:228");
  EXPECT_EQ(f.config.lines()[21], "CmdDlpColorYg:226");
}

// For product 12, the four write buttons are enabled only when every read of the page succeeds.
// Leaving code 0x67 unanswered keeps all four disabled.
TEST(PageRead, PipPageOnLarchEnablesTheWriteButtonsOnlyWhenAllFourSucceeded) {
  for (bool allAnswer : {true, false}) {
    Fixture f;
    f.ctx.productType = 12;
    Responder r;
    f.runner.setResponder([&](int d, const Bytes& sent) {
      if (!allAnswer && sent[4] == 0x67) return std::vector<Bytes>{};
      return r(d, sent);
    }, 0);
    f.run(pageRead(f.ctx, kPagePip));
    if (allAnswer) {
      EXPECT_EQ(f.sink.enabled.size(), 4u);
    } else {
      EXPECT_TRUE(f.sink.enabled.empty());
    }
  }
}

// A 3x3 wall with selection {1,1,2,2} covers units (1,1), (1,2), (2,1) and (2,2). They are read in
// row order, the first request carrying 0x22 in bytes 2 and 3 and the last 0x33. Replies decode 15
// to 11, 27 to 16 and the default 14 to 10, while 30 is kept as sent.
TEST(GetMainSource, ReadsEachUnitOfTheSelectionAndDecodes) {
  Fixture f;
  f.ctx.rows = 3;
  f.ctx.columns = 3;
  f.ctx.selection = {1, 1, 2, 2};
  f.ctx.cmdDelayTime10Ms = 10;
  Responder r;
  r.sourceCodes[unitAddress(1, 1)] = 15;  // HDMI
  r.sourceCodes[unitAddress(1, 2)] = 30;  // beyond the table: kept as the number
  r.sourceCodes[unitAddress(2, 1)] = 27;  // the table's 16: above 12
  f.runner.setResponder(r, 50);
  auto [run, end] = f.run(getMainSource(f.ctx));
  ASSERT_EQ(f.timeline.sends.size(), 4u);
  EXPECT_EQ(f.timeline.sends[0].bytes, (Bytes{0xFB, 0xB2, 0x22, 0x22, 0x30, 0x01, 0xAE}));
  EXPECT_EQ(f.timeline.sends[3].bytes, (Bytes{0xFB, 0xB2, 0x33, 0x33, 0x30, 0x01, 0xAE}));
  EXPECT_EQ((f.sink.sources[{1, 1}]), 11);
  EXPECT_EQ((f.sink.sources[{1, 2}]), 30);
  EXPECT_EQ((f.sink.sources[{2, 1}]), 16);
  EXPECT_EQ((f.sink.sources[{2, 2}]), 10);
  EXPECT_TRUE(end.status);
  EXPECT_TRUE(f.config.lines().empty());
  // Each unit: the reply after 50 ms (poll 6), then the wait of 10 ms.
  EXPECT_EQ(f.timeline.endMs, 4 * (50 + 10));
}

// The reply's first byte belongs to unit (0,0) but the request was for (0,1), so nothing is set
// and the read fails.
TEST(GetMainSource, AnotherUnitsReplyIsNotTaken) {
  Fixture f;
  f.ctx.selection = Selection::unit(0, 1);
  f.runner.feed(kWallDevice, 0, {0x11, 0x30, 0x0F, 0xAE});  // unit (0,0)
  auto [run, end] = f.run(getMainSource(f.ctx));
  EXPECT_TRUE(f.sink.sources.empty());
  EXPECT_FALSE(end.status);
}

// Stopping after the first of four units leaves one source set and one request sent, and the end
// shows the terminated message.
TEST(GetMainSource, StopEndsWithTheTerminatedMessage) {
  Fixture f;
  f.runner.setResponder(Responder{}, 0);
  auto [run, end] = f.run(getMainSource(f.ctx), 1);
  EXPECT_EQ(f.sink.sources.size(), 1u);
  EXPECT_EQ(f.timeline.sends.size(), 1u);
  EXPECT_TRUE(end.showMessage);
  EXPECT_EQ(end.message, "You terminated the read!");
}

// Collects the order of pages from the plan's non-source items, merging repeats. For example,
// access 0 with product 6 reads pages 8 then 2, and access 1 reads 0, 1, 3, 2. Every plan ends
// with source reads.
TEST(ReadAll, ChoosesPagesByAccessLevelProductAndRoaming) {
  struct Case {
    int access, product;
    bool manYou;
    std::vector<int> pages;
  };
  for (const Case& c : {Case{0, 6, false, {8, 2}}, Case{1, 6, false, {0, 1, 3, 2}}, Case{10, 12, true, {0, 1, 3, 5, 7}},
                        Case{0, 13, true, {8, 7}}}) {
    Fixture f;
    f.ctx.accessLevel = c.access;
    f.ctx.productType = c.product;
    f.ctx.manYou = c.manYou;
    const ReadPlan plan = readAll(f.ctx);
    std::vector<int> pages;
    for (const ReadItem& i : plan.items) {
      if (i.target != ReadTarget::Source && (pages.empty() || pages.back() != i.page)) pages.push_back(i.page);
    }
    EXPECT_EQ(pages, c.pages) << c.access << " " << c.product;
    EXPECT_EQ(plan.items.back().target, ReadTarget::Source);
  }
}

// The old line is dropped before listing. The pages give 7 + 4 lines, and the 2x2 selection gives
// four sources.
TEST(ReadAll, ClearsTheListAndEndsWithReadOver) {
  Fixture f;
  f.config.append("old:1");
  f.runner.setResponder(Responder{}, 0);
  auto [run, end] = f.run(readAll(f.ctx));
  EXPECT_EQ(f.config.lines().front(), "CmdVidoBrightness:66");
  EXPECT_EQ(f.config.lines().size(), 7u + 4u);
  EXPECT_EQ(f.sink.sources.size(), 4u);
  EXPECT_TRUE(end.status);
  EXPECT_EQ(end.message, "Read Over!");
}

// A stop after 3 results falls inside a page, so no source is read and the end sets neither a
// message nor the status.
TEST(ReadAll, StopDuringAPageEndsWithoutAMessage) {
  Fixture f;
  f.runner.setResponder(Responder{}, 0);
  auto [run, end] = f.run(readAll(f.ctx), 3);
  EXPECT_FALSE(end.showMessage);
  EXPECT_FALSE(end.setsStatus);
  EXPECT_TRUE(f.sink.sources.empty());
}

// Stopping after the second source read gives the terminated message, with two sources set.
TEST(ReadAll, StopDuringTheSourcesEndsWithTheTerminatedMessage) {
  Fixture f;
  f.runner.setResponder(Responder{}, 0);
  const int pageReads = 7 + 4;
  auto [run, end] = f.run(readAll(f.ctx), pageReads + 2);
  EXPECT_TRUE(end.showMessage);
  EXPECT_FALSE(end.status);
  EXPECT_EQ(end.message, "You terminated the read!");
  EXPECT_EQ(f.sink.sources.size(), 2u);
}

// Applying the last result twice more must not push the run past its items. finish(true) still
// sees a stop within the sources and gives the terminated message.
TEST(ReadAll, AResultGivenAgainDoesNotCarryTheRunPastItsItems) {
  Fixture f;
  f.runner.setResponder(Responder{}, 0);
  auto [run, end] = f.run(readAll(f.ctx));
  ASSERT_TRUE(end.status);
  // The last read (a unit's source) reported twice more.
  const ReadResult last{static_cast<int>(run->plan().items.size()) - 1, Bytes{0x12, 0x30, 14, 0xAE}, 1};
  run->apply(last);
  run->apply(last);
  const ReadEnd again = run->finish(true, 1);
  EXPECT_TRUE(again.showMessage) << "stopped in the sources";
  EXPECT_EQ(again.message, "You terminated the read!");
}

// The presets' size is the low nibble (3), and the position comes from the high nibble, 7 giving
// 2. The 0x0E reply to 0x61 is listed last as CmdPIPSource:14, and the presets get no line.
TEST(RoamingPage, PresetsTakeTheirNibbles) {
  Fixture f;
  Responder r;
  r.values[0x63] = 0x73;  // position 7 less 5, size 3
  r.values[0x61] = 0x0E;  // DVI
  f.runner.setResponder(r, 0);
  f.run(pageRead(f.ctx, kPageRoaming));
  ASSERT_TRUE(f.sink.presets);
  EXPECT_EQ(*f.sink.presets, std::make_pair(3, 2));
  EXPECT_EQ(f.config.lines().back(), "CmdPIPSource:14");  // the presets are not listed
}

// The sub-source index is set only when the reply code is one of product 6's sources. Otherwise
// the list stays as it was, the read fails and the status shows Failure.
TEST(RoamingPage, SubSourceOnlyFromASourceOfTheProduct) {
  struct Case {
    int productType;
    std::uint8_t code;
    std::optional<int> index;  // nothing: the list stays, the read fails
  };
  for (const Case& c : {
           Case{6, 0x00, 1},             // 00 is AV, never "no source"
           Case{6, 0x0C, 0},             // VGA
           Case{6, 0x0F, 5},             // Fennel's HDMI
           Case{6, 0x62, std::nullopt},  // no source sends it
           Case{6, 0x05, std::nullopt},
           Case{6, 0x10, std::nullopt},  // YPbPr2: not in this product's list
       }) {
    Fixture f;
    f.ctx.productType = c.productType;
    Responder r;
    r.values[0x61] = c.code;
    f.runner.setResponder(r, 0);
    // Item 4 of the roaming page is read on its own through buttonReadInto.
    auto [run, end] = f.run(buttonReadInto(f.ctx, pageReads(kPageRoaming)[4]));
    EXPECT_EQ(f.sink.subSource, c.index) << int(c.code);
    EXPECT_EQ(run->lastOk(), c.index.has_value()) << int(c.code);
    EXPECT_EQ(f.sink.states.back(), c.index ? ReadState::Success : ReadState::Failure);
  }
}

struct BarCase {
  BarState before;
  ReplyValue reply;
  BarState after;
};

// A reply is (value, optional minimum, optional maximum) and a bar is (minimum, maximum,
// position). With only a maximum, the range changes before the position. With a minimum too, the
// position is first clamped by the old range (150 to 100). A maximum below the old minimum pulls
// the minimum down with it (5..100 becomes 2..2).
TEST(BarState, RangeBytesChangeTheBarInTheirOrder) {
  for (const BarCase& c : {
           BarCase{{0, 100, 10}, {50, {}, {}}, {0, 100, 50}},
           BarCase{{0, 100, 10}, {150, {}, {}}, {0, 100, 100}},
           BarCase{{0, 100, 10}, {150, {}, 200}, {0, 200, 150}},  // maximum first
           BarCase{{0, 100, 10}, {150, 1, 200}, {1, 200, 100}},   // position first, clamped by the old range
           BarCase{{0, 100, 10}, {16, 1, 100}, {1, 100, 16}},
           BarCase{{5, 100, 10}, {3, {}, 2}, {2, 2, 2}},
       }) {
    EXPECT_EQ(applyReply(c.before, c.reply), c.after);
  }
}

// Language 0 gives the Chinese label, and Reading adds no state word after it.
TEST(ReadStatus, Texts) {
  EXPECT_EQ(readStatusText(ReadState::Reading, 0), "读取状态: ");
  EXPECT_EQ(readStatusText(ReadState::Success, 0), "读取状态: 成功");
  EXPECT_EQ(readStatusText(ReadState::Failure, 1), "Read State: Failure");
}

}  // namespace
}  // namespace wall

namespace wall {
namespace {

// Answers every value read in the reply layout of the command format, with
// `presets` for the presets read.
struct LayoutResponder {
  // cmdForm picks the reply layout. presets is the value returned for code 0x63, and every other
  // code answers code + 1.
  int cmdForm = 0;
  std::uint8_t presets = 0;
  std::vector<Bytes> operator()(int, const Bytes& sent) const {
    if (sent.size() < 7 || sent[1] != kClassRead) return {};
    // 9-byte requests carry the code at byte 6, and 7-byte ones at byte 4.
    const std::uint8_t code = sent[sent.size() == 9 ? 6 : 4];
    const std::uint8_t v = code == 0x63 ? presets : static_cast<std::uint8_t>(code + 1);
    switch (cmdForm) {
      case 1:
        // In layout 1, codes 0x65..0x68 answer with three 6-byte frames in one package, so the
        // value must be taken from the first frame.
        if (code >= 0x65 && code <= 0x68) {
          return {{0xE5, 0, code, v, 0, 0xE0, 0xE5, 0, 0, 0, 0, 0xE0, 0xE5, 0, 0, 100, 0, 0xE0}};
        }
        return {{0xE5, 0x00, code, v, 0x00, 0xE0}};
      case 2: return {{0x01, 0x01, code, v, 0xAE}};
      default: return {{0x11, code, v, 0xAE}};
    }
  }
};

// Every layout must yield the same split of the value byte: size from the low nibble and position
// from the high nibble. Positions 3, 4 and 0 pass unchanged, and 7 becomes 2.
TEST(RoamingPage, PresetsTestTheValueByteInEveryLayout) {
  struct Case {
    int cmdForm;
    std::uint8_t value;
    std::pair<int, int> presets;  // size, position
  };
  for (const Case& c : {
           Case{0, 0x32, {2, 3}}, Case{0, 0x73, {3, 2}},
           Case{1, 0x32, {2, 3}}, Case{1, 0x73, {3, 2}}, Case{1, 0x49, {9, 4}},
           Case{2, 0x32, {2, 3}}, Case{2, 0x73, {3, 2}}, Case{2, 0x04, {4, 0}},
       }) {
    Fixture f;
    f.ctx.cmdForm = c.cmdForm;
    f.runner.setResponder(LayoutResponder{c.cmdForm, c.value}, 0);
    f.run(pageRead(f.ctx, kPageRoaming));
    ASSERT_TRUE(f.sink.presets) << c.cmdForm;
    EXPECT_EQ(*f.sink.presets, c.presets) << "format " << c.cmdForm << " value " << int(c.value);
  }
}

}  // namespace
}  // namespace wall
