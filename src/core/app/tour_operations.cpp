/*
 * Defines, deletes and times tours on the session. Each operation checks its request first, then
 * writes its settings keys with writeKeys, then updates the in-memory tour or timer store, then
 * sends one Change::tours notice. A refused request returns before any write, so the file and the
 * stores stay in step. fireTourTimer turns a due timer slot into a start or stop request and frees
 * a once-only entry through deleteTourTimer.
 */
#include "core/app/tour_operations.h"

#include "core/app/operation_args.h"
#include "core/app/schedule_operations.h"
#include "core/app/session.h"
#include "core/settings/key_writes.h"

namespace wall {

TourSetOutcome setTour(Session& session, const std::string& nameOrNumber, const std::vector<TourStep>& steps) {
  TourStore& store = session.tours();
  const int language = session.language();
  TourSetOutcome out;
  Tour tour;
  tour.steps = steps;
  // A tour found by its name or number keeps its stored name and takes only the new steps.
  if (const auto defined = store.find(nameOrNumber, language)) {
    out.number = *defined;
    tour.name = store.at(*defined).name;
  } else if (const auto n = decimalWord(nameOrNumber)) {
    // A number names a slot, never a name.
    if (!TourStore::validNumber(static_cast<int>(*n))) {
      out.refusal = TourRefusal::NoSuchTour;
      return out;
    }
    // For example "3" with slot 3 free creates tour 3, its name left as a default-constructed Tour
    // has it.
    out.number = static_cast<int>(*n);
    out.created = true;
  } else {
    // Any other text becomes the name of a new tour in the first free slot; TableFull when none is
    // free.
    const auto free = store.firstFree();
    if (!free) {
      out.refusal = TourRefusal::TableFull;
      return out;
    }
    out.number = *free;
    tour.name = nameOrNumber;
    out.created = true;
  }
  // The whole tour is checked against the plan count before anything is written.
  out.refusal = checkTour(store, out.number, tour, session.planCount(), language);
  if (!out.ok()) return out;
  // File first, then the store, then one notice.
  writeKeys(session.file(), tourWrites(out.number, tour));
  store.set(out.number, std::move(tour));
  session.notify(Change::tours);
  return out;
}

bool deleteTour(Session& session, const std::string& nameOrNumber) {
  TourStore& store = session.tours();
  const auto number = store.find(nameOrNumber, session.language());
  if (!number) return false;
  KeyWrites writes = tourDeleteWrites(*number);
  // A timer entry that would start it would start whatever tour takes the
  // slot next: it goes with the tour.
  std::vector<int> freed;
  // Every timer slot is scanned; entries that start this tour are freed in the same writes, since
  // an entry keeps only the tour's number.
  for (int slot = 1; slot <= kTourTimerSlots; ++slot) {
    const TourTimer& t = session.tourTimers().at(slot);
    if (t.inUse() && t.action == TourTimerAction::Start && t.tour == *number) {
      const KeyWrites w = tourTimerFreeWrites(slot);
      writes.insert(writes.end(), w.begin(), w.end());
      freed.push_back(slot);
    }
  }
  // One writeKeys call carries the tour's removal and every freed timer entry.
  writeKeys(session.file(), writes);
  for (int slot : freed) session.tourTimers().set(slot, TourTimer{});
  store.set(*number, Tour{});
  session.notify(Change::tours);
  return true;
}

TourTimerAddOutcome addTourTimer(Session& session, const TourTimerAddRequest& r) {
  TourTimerAddOutcome out;
  // The time is checked before the tour lookup and the slot search, so a bad time is reported even
  // for an unknown tour; any refusal other than BadKind maps to BadTime.
  if (const auto bad = checkTimerTime(r.repeatKind, r.at, r.dayOfWeek)) {
    out.refusal = *bad == TimerRefusal::BadKind ? TourTimerRefusal::BadKind : TourTimerRefusal::BadTime;
    return out;
  }
  TourTimer t;
  t.enabled = true;
  t.action = r.action;
  // Only a start names a tour; a stop entry leaves t.tour at its default.
  if (r.action == TourTimerAction::Start) {
    const auto number = session.tours().find(r.tour, session.language());
    if (!number) {
      out.refusal = TourTimerRefusal::NoSuchTour;
      return out;
    }
    t.tour = *number;
  }
  // A slot is taken only after every other check has passed.
  const auto slot = session.tourTimers().firstFree();
  if (!slot) {
    out.refusal = TourTimerRefusal::TableFull;
    return out;
  }
  TimerEntry& w = t.when;
  w.bEnable = 1;
  // The entry's fields are copied from the request as given.
  w.repeatTimeSel = r.repeatKind;
  w.wYear = r.at.year;
  w.wMonth = r.at.month;
  w.wDay = r.at.day;
  w.wHour = r.at.hour;
  w.wMinute = r.at.minute;
  w.wSecond = r.at.second;
  w.wDayOfWeek = r.dayOfWeek;
  writeKeys(session.file(), tourTimerWrites(*slot, t));
  session.tourTimers().set(*slot, t);
  session.notify(Change::tours);
  out.slot = *slot;
  return out;
}

bool deleteTourTimer(Session& session, int slot) {
  if (!session.tourTimers().at(slot).inUse()) return false;
  writeKeys(session.file(), tourTimerFreeWrites(slot));
  session.tourTimers().set(slot, TourTimer{});
  session.notify(Change::tours);
  return true;
}

std::optional<TourRequest> fireTourTimer(Session& session, int slot) {
  // A copy, because a once-only entry is freed below and the request is built from what the slot
  // held.
  const TourTimer t = session.tourTimers().at(slot);
  if (!t.inUse()) return std::nullopt;
  // Repeating entries stay; only a once-only entry is freed on firing.
  if (t.when.repeatTimeSel == static_cast<int>(RepeatKind::Once)) deleteTourTimer(session, slot);
  // A stop names no tour and carries 0.
  return t.action == TourTimerAction::Start ? TourRequest{TourAction::Start, t.tour} : TourRequest{TourAction::Stop, 0};
}

}  // namespace wall
