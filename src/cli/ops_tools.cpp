// Script operations of the device tools: the camera keyboard (ptz), the fan
// thresholds (fan), the remote keys (key) and the Panasonic displays'
// login and logout, each with the settings the program would use.
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/app/device_tool_operations.h"
#include "core/app/session.h"
#include "core/link/wall_frames.h"
#include "core/matrix/brand_tables.h"
#include "core/tools/display_login.h"
#include "core/tools/fan_thresholds.h"
#include "core/tools/ptz_control.h"
#include "core/tools/remote_keys.h"

namespace wall::cli {
namespace {

// Builds the scripts for four groups of device tool operations, each registered under its command
// word when the program starts: camera keyboard moves, stops and selects, fan thresholds,
// remote-control keys, and Panasonic display login and logout. Each operation parses its words
// with OpArgs, reads the brand, command form or selection it needs from the CliContext, and turns
// a bad argument or a brand without the protocol into a UsageError before any frame is built. The
// key and logout operations copy the command's selection into the session first, because their
// script builders read it from there.
constexpr const char* kPtzUsage =
    "ptz ACTION|stop ACTION|camera N|monitor M [--speed N] [--site N] [--monitor M]";
// The upper bound for camera, monitor, site and speed numbers: one below the modulus the PTZ
// values are taken in, so no accepted number reaches the modulus.
constexpr int kLargestValue = kPtzValueModulus - 1;
// The head's speed when none is given: the middle of the range the frame
// families take.
constexpr int kDefaultSpeed = 32;

// Joins every action name with ", " for the error text; the first name gets no separator because
// the string is still empty.
std::string actionList() {
  std::string out;
  for (PtzAction a : kPtzActions) out += (out.empty() ? "" : ", ") + std::string(ptzActionName(a));
  return out;
}

// Turns a word into a PtzAction, or fails with a message that lists every valid name and repeats
// the rejected word.
PtzAction actionArg(const std::string& word) {
  const auto a = ptzActionNamed(word);
  if (!a) throw UsageError("ACTION must be one of " + actionList() + ", not \"" + word + "\"");
  return *a;
}

// Checks the brand before it looks at the verb, so even a malformed command fails on a brand
// without a camera protocol. It then sends the words to camera, monitor or stop, and treats any
// other first word as a start action.
Script ptzOp(CliContext& ctx, const std::vector<std::string>& words) {
  OpArgs a(words, {"--speed", "--site", "--monitor"});
  if (a.count() == 0) throw UsageError(std::string("usage: ") + kPtzUsage);
  const Session& s = ctx.session();
  const PtzRoute route = ptzRoute(s);
  const PtzFamily family = ptzFamily(route.avCompany);
  // The AV matrix brand number picks the frame family; None means the brand has no camera
  // protocol, so no verb is accepted.
  if (family == PtzFamily::None) {
    throw UsageError("the AV matrix brand (AV_Company " + std::to_string(route.avCompany) +
                     ") has no camera protocol; nothing sent");
  }
  // Parsed once for every verb, with 0 when --site is absent; only the stop and start frames use
  // it.
  const int site = static_cast<int>(a.optionNumber("--site", 0, kLargestValue).value_or(0));
  const std::string& verb = a.at(0);
  if (verb == "camera") {
    // Exactly two words, for example "camera 5"; the --monitor option is counted apart from them.
    a.expect(2, "ptz camera N [--monitor M]");
    const int camera = static_cast<int>(a.number(1, 0, kLargestValue, "N"));
    // Defaults to monitor 0 when --monitor is absent. The camera frame always gets a monitor
    // value, but the separate monitor frame is only added when the option was given.
    const int monitor = static_cast<int>(a.optionNumber("--monitor", 0, kLargestValue).value_or(0));
    Script out;
    // The text family selects the monitor with a command of its own.
    if (a.option("--monitor")) out.append(ptzScript(route, ptzMonitorFrame(family, monitor)));
    // The monitor select goes first, so the camera frame lands on the monitor just chosen.
    return out.append(ptzScript(route, ptzCameraFrame(family, camera, monitor)));
  }
  if (verb == "monitor") {
    a.expect(2, "ptz monitor M");
    const int monitor = static_cast<int>(a.number(1, 0, kLargestValue, "M"));
    // Only the text family has a stand-alone monitor command; the other families carry the monitor
    // inside the camera frame.
    if (family != PtzFamily::Text) {
      throw UsageError("this brand's camera protocol has no monitor select; use ptz camera N --monitor M");
    }
    return ptzScript(route, ptzMonitorFrame(family, monitor));
  }
  if (verb == "stop") {
    a.expect(2, "ptz stop ACTION [--site N]");
    // The second word names the action to release, for example "stop up", checked against the same
    // names as the start actions.
    return ptzScript(route, ptzStopFrame(family, actionArg(a.at(1)), site));
  }
  a.expect(1, "ptz ACTION [--speed N] [--site N]");
  const PtzAction action = actionArg(verb);
  const bool frames = family != PtzFamily::Text;
  // 0..254 as the keyboard's "SD" takes it, capped where the brand's heads
  // need it, as the dialog caps it.
  const auto given = a.optionNumber("--speed", 0, kLargestValue);
  // ptzSpeedFor applies the brand's cap to the given speed, or to 32 when --speed is absent.
  const int speed = ptzSpeedFor(route.avCompany, static_cast<int>(given.value_or(kDefaultSpeed)));
  // The text family takes the speed as the digit before the direction.
  const std::optional<int> entry = !frames && given ? std::optional<int>(speed) : std::nullopt;
  return ptzScript(route, ptzStartFrame(family, action, site, speed, entry));
}

const ScriptOpRegistrar ptzRegistrar({"ptz", kPtzUsage,
                                      "The camera keyboard: move (press), stop (release), camera and monitor select",
                                      ptzOp});

// Checks the on/off word before the number, so "fan up 50" reports the bad word rather than the
// value. V must lie in kFanMinimum..kFanMaximum.
const ScriptOpRegistrar fanRegistrar(
    {"fan", "fan on|off V", "A fan threshold (0..100 degrees) to the selection: fan-on 0xD1, fan-off 0xD2",
     [](CliContext& ctx, const std::vector<std::string>& words) {
       OpArgs a(words, {});
       a.expect(2, "fan on|off V");
       if (a.at(0) != "on" && a.at(0) != "off") throw UsageError("fan takes on or off, not \"" + a.at(0) + "\"");
       const FanRow row = a.at(0) == "on" ? FanRow::On : FanRow::Off;
       const int value = static_cast<int>(a.number(1, kFanMinimum, kFanMaximum, "V"));
       // The units are --select's, not whatever the session last had selected.
       const WallFrames frames(ctx.session().values().cmdForm, ctx.selection());
       return Script().send(kWallDevice, *fanWriteFrame(frames, row, value, FanGap::Ok));
     }});

// Space-separated names of all remote keys, in table order, for the error message.
std::string keyList() {
  std::string out;
  for (const RemoteKey& k : remoteKeys()) out += (out.empty() ? "" : " ") + std::string(k.name);
  return out;
}

const ScriptOpRegistrar keyRegistrar(
    {"key", "key NAME", "A remote-control key to the selection (the board's key table)",
     [](CliContext& ctx, const std::vector<std::string>& words) {
       OpArgs a(words, {});
       a.expect(1, "key NAME");
       // A null result means no key has that name.
       const RemoteKey* key = remoteKeyNamed(a.at(0));
       if (!key) throw UsageError("NAME must be one of: " + keyList());
       Session& s = ctx.session();
       // remoteKeyScript reads the selection from the session, so the command's selection must be
       // stored there first.
       s.setSelection(ctx.selection());
       return remoteKeyScript(s, *key);
     }});

// Rejects only the NotPanasonic refusal; each caller handles any other refusal itself.
void refuseUnlessPanasonic(const DisplayLoginPlan& p) {
  if (p.refusal == DisplayLoginRefusal::NotPanasonic) {
    throw UsageError("the AV matrix brand is not Panasonic (AV_Company 88); nothing sent");
  }
}

const ScriptOpRegistrar loginRegistrar(
    {"display-login", "display-login",
     "Panasonic displays: the login frame with the code of System/DisplayLoginCode",
     [](CliContext& ctx, const std::vector<std::string>& words) {
       OpArgs a(words, {});
       a.expect(0, "display-login");
       const DisplayLoginPlan p = panasonicLogin(ctx.session());
       // The brand check comes first, so on a non-Panasonic brand a bad code is never reported.
       refuseUnlessPanasonic(p);
       // The code comes from the settings rather than the command line; a code that is not five
       // digits stops the whole script.
       if (p.refusal == DisplayLoginRefusal::BadCode) {
         throw UsageError("the display login code \"" + p.code +
                          "\" (System/DisplayLoginCode) is not five digits; nothing sent");
       }
       return p.script;
     }});

const ScriptOpRegistrar logoutRegistrar(
    {"display-logout", "display-logout",
     "Panasonic displays: a logout frame per selected display, 60 ms apart (IDs 1..32)",
     [](CliContext& ctx, const std::vector<std::string>& words) {
       OpArgs a(words, {});
       a.expect(0, "display-logout");
       Session& s = ctx.session();
       // The logout plan builds one frame per selected display, so the session needs the command's
       // selection first.
       s.setSelection(ctx.selection());
       const DisplayLoginPlan p = panasonicLogout(s);
       refuseUnlessPanasonic(p);
       // Displays with IDs above kHighestDisplayId are left out and only warned about on stderr;
       // the frames for the rest are still returned.
       if (!p.skipped.empty()) {
         std::string ids;
         for (int id : p.skipped) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
         std::cerr << "wallctl: skipped displays with IDs above " << kHighestDisplayId << ": " << ids << "\n";
       }
       return p.script;
     }});

}  // namespace
}  // namespace wall::cli
