/*
 * Works out which menu entries show from the AV and VGA brands' traits. The PTZ entry shows
 * whenever camera control shows, or when the AV brand has a PTZ family.
 */
#include "core/matrix/matrix_menus.h"

#include "core/matrix/brand_tables.h"

namespace wall {

MatrixMenus matrixMenus(int avCompany, int vgaCompany) {
  const BrandTraits av = brandTraits(MatrixKind::AV, avCompany);
  const BrandTraits vga = brandTraits(MatrixKind::VGA, vgaCompany);
  MatrixMenus menus;
  menus.cameraAndRollPolling = av.cameraMenus || vga.cameraMenus;
  menus.ptz = menus.cameraAndRollPolling || av.ptz != PtzFamily::None;
  menus.panasonic = av.panasonicMenus || vga.panasonicMenus;
  return menus;
}

}  // namespace wall
