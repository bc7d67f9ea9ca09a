// wallctl script|send address, splice, splice-switch, overscan,
// overscan-switch, colour, adc, palette: the sends of the addressing, free
// splicing and picture adjustment dialogs, for the selection. `send splice`
// also keeps the six millimetre fields as the dialog's "应  用" does.
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "core/app/wall_setup_operations.h"
#include "core/link/wall_frames.h"
#include "core/settings/product_table.h"
#include "core/tools/picture_channels.h"
#include "core/tools/wall_addressing.h"
#include "core/windows/free_splicing.h"

namespace wall::cli {
namespace {

// Builds the wall setup sends: unit addressing and its random-code procedure, free splicing, the
// overscan, colour difference and ADC channels with their switches, and palette gains. The
// builders parse with OpArgs and mostly send one frame to the selection through WallFrames.
// Address "show" sizes its frame from the session's rows and columns. Free splicing also has an
// after-send hook: once the splice script has been sent, storeSplice parses the same words again
// and stores the six fields in the session. The picture channel operations share channelScript,
// which checks the code against the chosen dialog's rows.
constexpr const char* kAddressUsage =
    "address vertical|horizontal N | address show|close | address generate CODE | address set CODE H V";
// Six positional millimetre fields, kept as text until applySplice checks them.
constexpr const char* kSpliceUsage = "splice HS VS HST VST HSC VSC";

Script wallSend(Bytes bytes) { return Script().send(kWallDevice, std::move(bytes)); }

// Accepts whatever parseRandomCode can read as a value of 0..65535; anything else fails with the
// text as typed.
std::uint16_t codeArg(const OpArgs& a, std::size_t i) {
  const auto code = parseRandomCode(a.at(i));
  if (!code) throw UsageError("CODE must be a random code of 0..65535, not \"" + a.at(i) + "\"");
  return *code;
}

// Picks the branch from the first word, and each branch checks its own word count. An unknown
// first word, or none, ends in the usage error.
Script addressScript(CliContext& ctx, const std::vector<std::string>& w) {
  OpArgs a(w, {});
  if (a.count() == 0) throw UsageError(std::string("usage: ") + kAddressUsage);
  const std::string& what = a.at(0);
  if (what == "vertical" || what == "horizontal") {
    a.expect(2, kAddressUsage);
    // N is 1..kMaxAddress. The first word picks the vertical or horizontal address code for the
    // same frame builder.
    const auto n = static_cast<std::uint8_t>(a.number(1, 1, kMaxAddress, "N"));
    return wallSend(addressFrame(ctx.cmdForm(), what == "vertical" ? kVerticalAddressCode : kHorizontalAddressCode, n));
  }
  if (what == "show") {
    a.expect(1, kAddressUsage);
    Session& s = ctx.session();
    // Sized from the session's rows and columns, the whole wall, not from the command's selection.
    return wallSend(idSetWallSize(s.rows(), s.columns()));
  }
  if (what == "close") {
    a.expect(1, kAddressUsage);
    return wallSend(idSetClose());
  }
  if (what == "generate") {
    a.expect(2, kAddressUsage);
    return wallSend(idSetGenerate(codeArg(a, 1)));
  }
  if (what == "set") {
    a.expect(4, kAddressUsage);
    const std::uint16_t code = codeArg(a, 1);
    const auto h = static_cast<int>(a.number(2, 1, kMaxAddress, "H"));
    const auto v = static_cast<int>(a.number(3, 1, kMaxAddress, "V"));
    // H and V share the 1..kMaxAddress range of the plain address frames.
    return wallSend(idSetAssign(code, h, v));
  }
  throw UsageError(std::string("usage: ") + kAddressUsage);
}

// Only checks that there are six words; whether they are numbers is decided by applySplice, so a
// bad value shows up as plan.ok being false.
SpliceFields spliceFields(const std::vector<std::string>& w) {
  OpArgs a(w, {});
  a.expect(6, kSpliceUsage);
  return SpliceFields{a.at(0), a.at(1), a.at(2), a.at(3), a.at(4), a.at(5)};
}

Script spliceScript(CliContext& ctx, const std::vector<std::string>& w) {
  const SpliceFields fields = spliceFields(w);
  const SplicePlan plan = applySplice(fields, ctx.cmdForm(), ctx.selection());
  // One combined message covers every way the fields can fail, since the plan gives no detail on
  // which field was wrong.
  if (!plan.ok) {
    throw UsageError("数据输入错误! (Data entry errors!) every field a number of millimetres up to 1000000, "
                     "the wall's width and height above 0, the unit's start and size within them");
  }
  // Reaching past the edge only warns on stderr; the script is still returned and sent.
  if (plan.pastEdge) std::cerr << "wallctl: warning: the unit reaches past the edge of the wall\n";
  return plan.script;
}

// After the send: the fields are kept under Anomaly, as "应  用" keeps them.
void storeSplice(CliContext& ctx, const std::vector<std::string>& w) {
  Session& s = ctx.session();
  // The selection is stored first, so applyFreeSplicing keeps the fields for the units the send
  // went to.
  s.setSelection(ctx.selection());
  // Parses the words again rather than reusing the send's fields; the words are the same, so the
  // fields are too.
  applyFreeSplicing(s, spliceFields(w));
}

// Exactly one word: "on" gives 1, "off" gives 0, and anything else is a usage error that shows the
// caller's usage text.
std::uint8_t onOff(const OpArgs& a, const char* usage) {
  a.expect(1, usage);
  if (a.at(0) == "on") return 1;
  if (a.at(0) == "off") return 0;
  throw UsageError(std::string("usage: ") + usage);
}

Script spliceSwitchScript(CliContext& ctx, const std::vector<std::string>& w) {
  const std::uint8_t v = onOff(OpArgs(w, {}), "splice-switch on|off");
  return wallSend(WallFrames(ctx.cmdForm(), ctx.selection()).buttonWrite(kSpliceSwitchCode, v));
}

// A picture channel's "写": the code must be one of the dialog's rows.
Script channelScript(CliContext& ctx, const std::vector<std::string>& w, PictureDialog dialog, const char* usage,
                     const char* codes) {
  OpArgs a(w, {});
  a.expect(2, usage);
  const auto code = static_cast<std::uint8_t>(a.number(0, 0, 0xFF, "CODE"));
  // The code must belong to this dialog; for example an ADC code given to colour finds no row and
  // is refused.
  const PictureChannel* row = findPictureChannel(dialog, code);
  if (!row) throw UsageError(std::string("CODE must be one of ") + codes + " for this dialog");
  // The row's maximum bounds the position, and pictureWriteValue turns it into the value actually
  // written. The label only changes the error text: POS for overscan, V otherwise.
  const auto position = static_cast<int>(a.number(1, 0, row->maximum, dialog == PictureDialog::Overscan ? "POS" : "V"));
  return wallSend(WallFrames(ctx.cmdForm(), ctx.selection()).buttonWrite(code, pictureWriteValue(dialog, position)));
}

Script overscanSwitchScript(CliContext& ctx, const std::vector<std::string>& w) {
  const std::uint8_t v = onOff(OpArgs(w, {}), "overscan-switch on|off");
  return wallSend(WallFrames(ctx.cmdForm(), ctx.selection()).buttonWrite(kOverscanSwitchCode, v));
}

Script paletteScript(CliContext& ctx, const std::vector<std::string>& w) {
  OpArgs a(w, {});
  a.expect(2, "palette ROW COLUMN");
  // Both indexes are bounded by the palette size, so paletteCell is only reached with a cell that
  // exists.
  const auto row = static_cast<int>(a.number(0, 0, kPaletteRows - 1, "ROW"));
  const auto column = static_cast<int>(a.number(1, 0, kPaletteColumns - 1, "COLUMN"));
  const auto g = paletteCell(row, column).gains;
  const WallFrames frames(ctx.cmdForm(), ctx.selection());
  // The board's product row decides between the extended colour frame and the plain one; both
  // carry the same three gains in R, G, B order.
  const bool extended = productRow(ctx.session().values().boardSel).extendedFrames;
  return wallSend(extended ? frames.buttonWriteDahliaRGB(g[0], g[1], g[2]) : frames.buttonWriteRGB(g[0], g[1], g[2]));
}

const ScriptOpRegistrar addressOp({"address", "address ACTION ...",
                                   "Unit addresses: vertical|horizontal N (0xCE/0xCF, N 1..30); the random-code "
                                   "procedure of boards 3 and 4: show, generate CODE, set CODE H V, close",
                                   addressScript});
const ScriptOpRegistrar spliceOp({"splice", kSpliceUsage,
                                  "Free splicing: millimetres (wall width and height, the unit's starts and sizes) "
                                  "as percentages 0xA8..0xAB, 500 ms apart",
                                  spliceScript});
// Runs storeSplice after a sent splice; when the script is only printed, the fields are not
// stored.
const AfterSendRegistrar spliceStore("splice", storeSplice);
const ScriptOpRegistrar spliceSwitchOp({"splice-switch", "splice-switch on|off", "Free splicing on or off (0xA7)",
                                        spliceSwitchScript});
const ScriptOpRegistrar overscanOp(
    {"overscan", "overscan CODE POS", "Overscan row 0x9F..0xA2 at bar position POS 0..1000 (POS / 4 sent)",
     [](CliContext& ctx, const std::vector<std::string>& w) {
       // The help text states that POS 0..1000 is sent divided by 4.
       return channelScript(ctx, w, PictureDialog::Overscan, "overscan CODE POS", "0x9F..0xA2");
     }});
const ScriptOpRegistrar overscanSwitchOp({"overscan-switch", "overscan-switch on|off", "Overscan on or off (0x9E)",
                                          overscanSwitchScript});
const ScriptOpRegistrar colourOp({"colour", "colour CODE V", "Colour difference row 0x86..0x8B, V 0..255",
                                  [](CliContext& ctx, const std::vector<std::string>& w) {
                                    return channelScript(ctx, w, PictureDialog::ColourDifference, "colour CODE V",
                                                         "0x86..0x8B");
                                  }});
const ScriptOpRegistrar adcOp({"adc", "adc CODE V", "ADC row 0x54..0x59, V 0..255",
                               [](CliContext& ctx, const std::vector<std::string>& w) {
                                 return channelScript(ctx, w, PictureDialog::Adc, "adc CODE V", "0x54..0x59");
                               }});
const ScriptOpRegistrar paletteOp({"palette", "palette ROW COLUMN",
                                   "The colour palette's cell (rows 0..6, columns 0..31): its R/G/B gains",
                                   paletteScript});

}  // namespace
}  // namespace wall::cli
