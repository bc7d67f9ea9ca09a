#include "core/app/tour_operations.h"

#include "core/app/operation_args.h"
#include "core/app/session.h"
#include "core/settings/key_writes.h"

namespace wall {

TourSetOutcome setTour(Session& session, const std::string& nameOrNumber, const std::vector<TourStep>& steps) {
  TourStore& store = session.tours();
  const int language = session.language();
  TourSetOutcome out;
  Tour tour;
  tour.steps = steps;
  if (const auto defined = store.find(nameOrNumber, language)) {
    out.number = *defined;
    tour.name = store.at(*defined).name;
  } else if (const auto n = decimalWord(nameOrNumber)) {
    // A number names a slot, never a name.
    if (!TourStore::validNumber(static_cast<int>(*n))) {
      out.refusal = TourRefusal::NoSuchTour;
      return out;
    }
    out.number = static_cast<int>(*n);
    out.created = true;
  } else {
    const auto free = store.firstFree();
    if (!free) {
      out.refusal = TourRefusal::TableFull;
      return out;
    }
    out.number = *free;
    tour.name = nameOrNumber;
    out.created = true;
  }
  out.refusal = checkTour(store, out.number, tour, session.planCount(), language);
  if (!out.ok()) return out;
  writeKeys(session.file(), tourWrites(out.number, tour));
  store.set(out.number, std::move(tour));
  session.notify(Change::tours);
  return out;
}

bool deleteTour(Session& session, const std::string& nameOrNumber) {
  TourStore& store = session.tours();
  const auto number = store.find(nameOrNumber, session.language());
  if (!number) return false;
  writeKeys(session.file(), tourDeleteWrites(*number));
  store.set(*number, Tour{});
  session.notify(Change::tours);
  return true;
}

}  // namespace wall
