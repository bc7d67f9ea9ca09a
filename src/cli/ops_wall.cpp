// Script operations of the wall frame: the write operations of the control
// panel, the read request, the raw command sender and the replay of a
// configuration list file.
#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "core/link/control_panel_model.h"
#include "core/link/wall_frames.h"

namespace wall::cli {
namespace {

// Builds the wall frame sends of the control panel: value and increment/decrement writes, colour
// writes, read requests, the extended ID-set frame, raw hex commands and the replay of a saved
// configuration list. Most operations create a WallFrames from the context's command form and the
// command's selection, build one frame and wrap it in a single-send script to kWallDevice. Every
// byte argument goes through byteArg, so CODE, VALUE and colour components are bounded before they
// are cast. The raw and ID-set operations ignore the selection, and the all operation deliberately
// passes an empty one.
constexpr std::int64_t kByteMax = 0xFF;

// Bounds the argument to 0..255 before the cast, so it can never be truncated; for example "300"
// is rejected, not sent as 44.
std::uint8_t byteArg(const OpArgs& a, std::size_t i, const char* what) {
  return static_cast<std::uint8_t>(a.number(i, 0, kByteMax, what));
}

// Wraps a frame in a one-step script addressed to the wall device.
Script wallSend(Bytes bytes) { return Script().send(kWallDevice, std::move(bytes)); }

const ScriptOpRegistrar writeOp({"write", "write CODE VALUE", "ButtonWrite: a value frame to the selection",
                                 [](CliContext& ctx, const std::vector<std::string>& w) {
                                   OpArgs a(w, {});
                                   a.expect(2, "write CODE VALUE");
                                   const auto code = byteArg(a, 0, "CODE");
                                   // A value the frame cannot carry is refused rather than cut short.
                                   const WallFrames frames(ctx.cmdForm(), ctx.selection());
                                   // The upper bound comes from the frame layout for this command
                                   // form and selection, so the same VALUE can be accepted under
                                   // one form and refused under another.
                                   const auto value =
                                       static_cast<std::uint32_t>(a.number(1, 0, frames.maxWriteValue(), "VALUE"));
                                   return wallSend(frames.buttonWrite(code, value));
                                 }});

const ScriptOpRegistrar incdecOp({"incdec", "incdec CODE VALUE", "ButtonIncDec: a command frame to the selection",
                                  [](CliContext& ctx, const std::vector<std::string>& w) {
                                    OpArgs a(w, {});
                                    a.expect(2, "incdec CODE VALUE");
                                    const auto code = byteArg(a, 0, "CODE");
                                    // Unlike write, the value here is a single byte, 0..255.
                                    const auto value = byteArg(a, 1, "VALUE");
                                    return wallSend(WallFrames(ctx.cmdForm(), ctx.selection()).buttonIncDec(code, value));
                                  }});

const ScriptOpRegistrar allOp({"all", "all CODE VALUE", "ButtonIncDecAll: a command frame to every unit",
                               [](CliContext& ctx, const std::vector<std::string>& w) {
                                 OpArgs a(w, {});
                                 a.expect(2, "all CODE VALUE");
                                 const auto code = byteArg(a, 0, "CODE");
                                 const auto value = byteArg(a, 1, "VALUE");
                                 // An empty Selection is passed because this frame goes to every
                                 // unit, so the command's selection plays no part.
                                 return wallSend(WallFrames(ctx.cmdForm(), Selection{}).buttonIncDecAll(code, value));
                               }});

const ScriptOpRegistrar readOp({"read", "read CODE", "The read request for a code to the selection",
                                [](CliContext& ctx, const std::vector<std::string>& w) {
                                  OpArgs a(w, {});
                                  a.expect(1, "read CODE");
                                  // One byte of code only: the frame asks the selected units to
                                  // report that code.
                                  return wallSend(WallFrames(ctx.cmdForm(), ctx.selection()).readRequest(byteArg(a, 0, "CODE")));
                                }});

const ScriptOpRegistrar rgbOp({"rgb", "rgb R G B", "ButtonWriteRGB: a colour to the selection",
                               [](CliContext& ctx, const std::vector<std::string>& w) {
                                 OpArgs a(w, {});
                                 a.expect(3, "rgb R G B");
                                 return wallSend(WallFrames(ctx.cmdForm(), ctx.selection())
                                                     .buttonWriteRGB(byteArg(a, 0, "R"), byteArg(a, 1, "G"), byteArg(a, 2, "B")));
                               }});

const ScriptOpRegistrar dahliaRgbOp(
    {"dahlia-rgb", "dahlia-rgb R G B", "ButtonWriteDahliaRGB: the extended colour frame",
     [](CliContext& ctx, const std::vector<std::string>& w) {
       OpArgs a(w, {});
       a.expect(3, "dahlia-rgb R G B");
       return wallSend(WallFrames(ctx.cmdForm(), ctx.selection())
                           .buttonWriteDahliaRGB(byteArg(a, 0, "R"), byteArg(a, 1, "G"), byteArg(a, 2, "B")));
     }});

const ScriptOpRegistrar idSetOp({"id-set", "id-set ID KIND P1 P2 P3 P4",
                                 "ButtonWriteDahliaIDSet: the extended ID-set frame",
                                 [](CliContext&, const std::vector<std::string>& w) {
                                   OpArgs a(w, {});
                                   a.expect(6, "id-set ID KIND P1 P2 P3 P4");
                                   // The ID is a 16-bit number (0..65535). KIND and P1..P4 are
                                   // bytes, and the frame is built without the command form or
                                   // selection.
                                   const auto id = static_cast<std::uint16_t>(a.number(0, 0, 0xFFFF, "ID"));
                                   return wallSend(buttonWriteDahliaIDSet(id, byteArg(a, 1, "KIND"), byteArg(a, 2, "P1"),
                                                                          byteArg(a, 3, "P2"), byteArg(a, 4, "P3"),
                                                                          byteArg(a, 5, "P4")));
                                 }});

const ScriptOpRegistrar rawOp({"raw", "raw TEXT", "The raw command sender: hexadecimal text, sent as it stands",
                               [](CliContext&, const std::vector<std::string>& w) {
                                 // The text may come as one argument or as several words.
                                 std::string text;
                                 // Each word is followed by a space, so "AA BB" given as one
                                 // argument and as two words gives the same text to parse.
                                 for (const auto& word : w) text += word + " ";
                                 Bytes bytes = parseRawHex(text);
                                 // Text that parses to no bytes, including text with no words at
                                 // all, is refused before any size check.
                                 if (bytes.empty()) throw UsageError("命令不能为空!");
                                 // Anything longer than the frame area is refused whole rather
                                 // than split over several frames.
                                 if (bytes.size() > kFrameAreaBytes) {
                                   throw UsageError("raw command of " + std::to_string(bytes.size()) +
                                                    " bytes is longer than the frame area of 1000 bytes; nothing sent");
                                 }
                                 return wallSend(std::move(bytes));
                               }});

const ScriptOpRegistrar configApplyOp(
    {"config-apply", "config-apply FILE",
     "The configuration list's \"应用\": each line of a .cfg file as a value write to the selection, 10 ms apart",
     [](CliContext& ctx, const std::vector<std::string>& w) {
       OpArgs a(w, {});
       a.expect(1, "config-apply FILE");
       // The list is loaded and replayed by the same rules as the page's
       // "导出" and "应用": a file that is not a list is refused whole.
       ControlPanelModel model;
       // loadConfig reports failure through a non-empty message in the session's language; an
       // empty string means the list was loaded.
       const std::string error = model.loadConfig(a.at(0), ctx.session().language());
       if (!error.empty()) throw UsageError(a.at(0) + ": " + error);
       // Each line of the list becomes a value write to the command's selection, using the
       // context's command form.
       return model.replayConfig(ctx.cmdForm(), ctx.selection());
     }});

}  // namespace
}  // namespace wall::cli
