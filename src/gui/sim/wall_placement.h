#pragma once
// Where the demo's virtual wall goes on the screen: beside the main window,
// never over it and never off the screen. On its right where there is
// room, else on its left; else the main window moves left as far as the
// wall needs, or to the screen's edge and narrower down to its smallest; on a screen too
// small for both side by side the wall is docked into the main window.

#include <QRect>
#include <QSize>

namespace wall {

struct WallPlacementInputs {
  QRect screen;        // the screen's available geometry
  QRect main;          // the main window's frame
  QSize mainMinimum;   // the smallest frame the main window keeps its controls in
  QSize wall;          // the virtual wall's frame as it would open
  QSize wallMinimum;   // its smallest frame
  int gap = 12;        // room left between the two
};

struct WallPlacement {
  bool docked = false;  // no room beside: the wall goes into the main window
  QRect main;           // the main window's frame, moved or narrowed
  QRect wall;           // the wall's frame (when not docked)
};

WallPlacement placeVirtualWall(const WallPlacementInputs& in);

}  // namespace wall
