/*
 * Defines and frees alarms in the session's alarm store, and works out what raising or clearing
 * one needs from the wall the session holds. Each change writes its settings keys first, then
 * updates the store, then sends one alarms notice. Units are numbered row-major (row × columns +
 * column). Those unit numbers connect the layout's units, what each one shows, and the windows
 * over them, which a raise records as a snapshot. A later switch back turns that record into a
 * switch request.
 */
#include "core/app/alarm_operations.h"

#include <algorithm>

#include "core/app/session.h"
#include "core/matrix/matrix_kind.h"
#include "core/matrix/source_list.h"
#include "core/settings/key_writes.h"

namespace wall {

AlarmSetOutcome setAlarm(Session& session, const std::string& nameOrNumber, Alarm alarm) {
  AlarmStore& store = session.alarms();
  AlarmSetOutcome out;
  alarm.name = nameOrNumber;
  // An alarm already defined under this name or number wins. So "3" updates slot 3 when it is
  // defined, and it is read as a new slot's number only otherwise.
  if (const auto defined = store.find(nameOrNumber)) {
    out.number = *defined;
    alarm.name = store.at(*defined).name;
  } else if (const auto n = decimalWord(nameOrNumber)) {
    // A number names a slot, never a name.
    if (!AlarmStore::validNumber(static_cast<int>(*n))) {
      // A number outside the store's valid range is refused without looking for a free slot.
      out.refusal = AlarmRefusal::NoSuchAlarm;
      return out;
    }
    out.number = static_cast<int>(*n);
    out.created = true;
    alarm.name = "Alarm" + std::to_string(out.number);
  } else if (const auto free = store.firstFree()) {
    out.number = *free;
    out.created = true;
  } else {
    out.refusal = AlarmRefusal::TableFull;
    return out;
  }
  // The checks see the chosen slot and the plan count. On a refusal, `number` and `created` are
  // still reported, but nothing is written.
  out.refusal = checkAlarm(store, out.number, alarm, session.planCount());
  if (!out.ok()) return out;
  // The file is written before the in-memory store, and the notice goes last.
  writeKeys(session.file(), alarmWrites(out.number, alarm));
  store.set(out.number, alarm);
  session.notify(Change::alarms);
  return out;
}

bool deleteAlarm(Session& session, const std::string& nameOrNumber) {
  AlarmStore& store = session.alarms();
  const auto number = store.find(nameOrNumber);
  if (!number) return false;
  writeKeys(session.file(), alarmDeleteWrites(*number));
  // The slot goes back to a default-constructed Alarm, which makes it free again.
  store.set(*number, Alarm{});
  session.notify(Change::alarms);
  return true;
}

std::optional<std::set<int>> alarmUnits(const Session& session, const Alarm& alarm) {
  const int rows = session.rows();
  const int columns = session.columns();
  // A plan covers the whole wall. On a 2 × 3 wall this block runs from (0,0) to (1,2), giving
  // units 0 to 5.
  Selection block{0, 0, rows - 1, columns - 1};
  if (!alarm.showsPlan()) {
    try {
      block = unitsWord(alarm.units, rows, columns, "units");
    } catch (const ArgError&) {
      // Units that do not parse or do not fit the wall give no set, not an empty one.
      return std::nullopt;
    }
  }
  std::set<int> units;
  for (int r = block.top; r <= block.bottom; ++r) {
    for (int c = block.left; c <= block.right; ++c) units.insert(r * columns + c);
  }
  return units;
}

RowRequest alarmLayout(const Alarm& alarm) {
  if (alarm.showsPlan()) return RowRequest{"plan-recall", {{"plan", RawArg::ofNumber(alarm.plan)}}};
  RowRequest r{"switch", {{"units", RawArg::ofWord(alarm.units)}, {"source", RawArg::ofWord(alarm.source)}}};
  // An input of 0 or less leaves "input" out of the switch request.
  if (alarm.input > 0) r.args["input"] = RawArg::ofNumber(alarm.input);
  return r;
}

std::map<int, UnitShown> unitsShown(Session& session, const std::set<int>& units) {
  std::map<int, UnitShown> out;
  const int columns = session.columns();
  const bool kestrel = session.wallShape().kestrel;
  for (const int u : units) {
    UnitShown shown;
    shown.source = session.units().source(u / columns, u % columns);
    if (const auto kind = kindForSource(shown.source)) {
      // Each unit owns `entriesPerUnit` entries in the kind's input list. An entry past the list's
      // end leaves the input at its default.
      const std::size_t entry = static_cast<std::size_t>(u) * static_cast<std::size_t>(entriesPerUnit(*kind, kestrel));
      const auto& inputs = session.matrices().inputs(*kind);
      if (entry < inputs.size()) shown.input = inputs[entry];
    }
    out[u] = shown;
  }
  return out;
}

WallSnapshot snapshotOf(Session& session, const std::set<int>& units, bool withPlan) {
  WallSnapshot snap;
  snap.units = unitsShown(session, units);
  if (withPlan) snap.plan = session.plans().onWall();
  const int columns = session.columns();
  // A window's block, by its first and last unit's address (row × 16 +
  // column + 0x11): it is over the units when it covers one of them.
  for (const int slot : session.pops().popList()) {
    const PopRecord& rec = session.pops().at(slot);
    // For example, popStart 0x23 gives 0x12 = 18, which is row 1, column 2. The & 0xFF keeps the
    // result within one byte.
    const int a = (rec.popStart - 0x11) & 0xFF;
    const int b = (rec.popEnd - 0x11) & 0xFF;
    const int top = a / 16, left = a % 16, bottom = b / 16, right = b % 16;
    bool over = false;
    for (const int u : units) {
      const int r = u / columns, c = u % columns;
      if (r >= top && r <= bottom && c >= left && c <= right) over = true;
    }
    const std::pair<int, int> w{rec.popStart, rec.popEnd};
    // Windows with the same start and end are kept once, whatever their slots.
    if (over && std::find(snap.windows.begin(), snap.windows.end(), w) == snap.windows.end()) snap.windows.push_back(w);
  }
  return snap;
}

std::optional<RowRequest> switchBackRequest(const Session& session, const SwitchBack& back) {
  const int product = session.values().boardSel;
  const auto index = sourceIndexOf(product, back.shown.source);
  // A source missing from the product's list (boardSel) gives no request at all.
  if (!index) return std::nullopt;
  RowRequest r{"switch", {{"units", RawArg::ofWord(unitsText(back.units))}, {"source", RawArg::ofNumber(*index)}}};
  if (const auto kind = kindForSource(back.shown.source)) {
    const int inputs = session.matrices().of(*kind).inputMax;
    // The input is kept only from 1 up to the smaller of the matrix's inputMax and kMaxAlarmInput.
    // Outside that range the request switches the source alone.
    if (back.shown.input >= 1 && back.shown.input <= std::min(inputs, kMaxAlarmInput)) {
      r.args["input"] = RawArg::ofNumber(back.shown.input);
    }
  }
  return r;
}

}  // namespace wall
