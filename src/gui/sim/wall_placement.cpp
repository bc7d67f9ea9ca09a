#include "gui/sim/wall_placement.h"

#include <algorithm>

namespace wall {

namespace {

// The wall's frame beside `main` at `left`, as wide as `width` allows, as
// high as it wants but inside the screen, its top level with the main
// window's where the screen lets it.
QRect besideAt(const WallPlacementInputs& in, const QRect& main, int left, int width) {
  const int height = std::min(in.wall.height(), in.screen.height());
  const int top = std::clamp(main.top(), in.screen.top(), in.screen.bottom() + 1 - height);
  return QRect(left, top, width, height);
}

}  // namespace

WallPlacement placeVirtualWall(const WallPlacementInputs& in) {
  const QRect& room = in.screen;
  const int least = in.wallMinimum.width();
  auto rightRoom = [&](const QRect& main) { return room.right() - main.right() - in.gap; };
  auto leftRoom = [&](const QRect& main) { return main.left() - room.left() - in.gap; };
  auto onRight = [&](const QRect& main) {
    const int width = std::min(in.wall.width(), rightRoom(main));
    return WallPlacement{false, main, besideAt(in, main, main.right() + 1 + in.gap, width)};
  };
  auto onLeft = [&](const QRect& main) {
    const int width = std::min(in.wall.width(), leftRoom(main));
    return WallPlacement{false, main, besideAt(in, main, main.left() - in.gap - width, width)};
  };

  // Where it stands, the main window stays where the operator put it.
  if (rightRoom(in.main) >= in.wall.width()) return onRight(in.main);
  if (leftRoom(in.main) >= in.wall.width()) return onLeft(in.main);
  if (rightRoom(in.main) >= least && rightRoom(in.main) >= leftRoom(in.main)) return onRight(in.main);
  if (leftRoom(in.main) >= least) return onLeft(in.main);

  // Where both fit side by side, the main window moves left only as far as
  // the wall needs.
  QRect main = in.main;
  const int both = main.width() + in.gap + in.wall.width();
  if (both <= room.width()) {
    main.moveLeft(std::max(room.left(), std::min(main.left(), room.right() + 1 - both)));
    return onRight(main);
  }
  // Else to the screen's left edge, as wide as it is or as the wall's least
  // width leaves it, never below its own smallest.
  main.moveLeft(room.left());
  const int widest = room.width() - in.gap - least;
  if (main.width() > widest) main.setWidth(std::max(widest, in.mainMinimum.width()));
  if (rightRoom(main) >= least) return onRight(main);
  return WallPlacement{true, in.main, {}};
}

}  // namespace wall
