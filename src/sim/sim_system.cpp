/*
 * SimSystem passes the bytes written on ports 1 to 5 to the five SimLines the constructor builds
 * over the wall and the four matrices. It derives each unit's view from the wall state, the
 * cabling and the matrix routes. memory and restore collect and set back the wall's memory and
 * each matrix's routes, indexed by kindIndex. revision adds matrixSwitches_, which feed and
 * restore raise, to the wall's own counter, so a change on either side is seen.
 */
#include "sim/sim_system.h"

#include <algorithm>

namespace wall::sim {

std::vector<int> wiringFromMap(const MatrixTable& map, MatrixKind kind, const WallShape& wall) {
  // Unit u reads entry u × perUnit, its first channel. With 4 entries per unit, unit 2 reads entry
  // 8.
  const int perUnit = entriesPerUnit(kind, wall.kestrel);
  const int used = wall.usedEntries(kind);
  std::vector<int> outputs(static_cast<std::size_t>(wall.units()), 0);
  for (int u = 0; u < wall.units(); ++u) {
    const int entry = u * perUnit;
    // Units whose first entry is at or beyond the used entries keep 0, and negative table values
    // become 0, both meaning not wired.
    if (entry < used) outputs[static_cast<std::size_t>(u)] = std::max(0, map[static_cast<std::size_t>(entry)]);
  }
  return outputs;
}

SimSystem::Memory SimSystem::memory() const {
  Memory m;
  m.wall = wall_.memory();
  for (std::size_t i = 0; i < matrices_.size(); ++i) m.routes[i] = matrices_[i].routes();
  return m;
}

void SimSystem::restore(const Memory& memory) {
  wall_.restore(memory.wall);
  for (std::size_t i = 0; i < matrices_.size(); ++i) matrices_[i].setRoutes(memory.routes[i]);
  // The routes just set are a change the wall's revision does not count, so this keeps revision()
  // moving after a restore.
  ++matrixSwitches_;
}

SimSystem::SimSystem(int rows, int columns, int cmdForm)
    : wall_(rows, columns, cmdForm),
      matrices_{SimMatrix(MatrixKind::AV), SimMatrix(MatrixKind::VGA), SimMatrix(MatrixKind::DVI),
                SimMatrix(MatrixKind::YPbPr)} {
  std::vector<SimMatrix*> all;
  for (SimMatrix& m : matrices_) all.push_back(&m);
  // Device 1 reaches the wall and every matrix, and device 2 every matrix but no wall. The order
  // of emplacement is the device order, because feed indexes lines_ by device − 1.
  lines_.emplace_back(&wall_, all);
  lines_.emplace_back(nullptr, all);
  lines_.emplace_back(nullptr, std::vector<SimMatrix*>{&matrix(MatrixKind::VGA)});
  lines_.emplace_back(nullptr, std::vector<SimMatrix*>{&matrix(MatrixKind::DVI)});
  lines_.emplace_back(nullptr, std::vector<SimMatrix*>{&matrix(MatrixKind::YPbPr)});
}

SimLine::Output SimSystem::feed(int device, std::span<const std::uint8_t> bytes) {
  if (device < kFirstDevice || device > kLastDevice) return {};
  SimLine::Output out = lines_[static_cast<std::size_t>(device - 1)].feed(bytes);
  // The count of decoded log lines is used as a bound on switches, so revision rises whenever
  // anything was decoded, even without a real switch.
  matrixSwitches_ += out.log.size();  // any decoded line may have switched a matrix
  return out;
}

SimLine::Output SimSystem::flush(int device) {
  if (device < kFirstDevice || device > kLastDevice) return {};
  return lines_[static_cast<std::size_t>(device - 1)].flush();
}

void SimSystem::setWiring(MatrixKind kind, std::vector<int> outputOfUnit) {
  wiring_[static_cast<std::size_t>(kindIndex(kind))] = std::move(outputOfUnit);
}

int SimSystem::outputFeeding(MatrixKind kind, int unitIndex) const {
  const auto& wiring = wiring_[static_cast<std::size_t>(kindIndex(kind))];
  // With no cabling set, unit index 0 is fed by output 1, unit 1 by output 2, and so on.
  if (!wiring) return unitIndex + 1;
  // An index beyond the set cabling reads as 0, not wired.
  if (unitIndex < 0 || unitIndex >= static_cast<int>(wiring->size())) return 0;
  return (*wiring)[static_cast<std::size_t>(unitIndex)];
}

SimSystem::UnitView SimSystem::view(int row, int column) const {
  const UnitState& u = wall_.unit(row, column);
  UnitView v;
  v.power = u.power;
  v.sourceCode = sourceCodeOfInput(u.inputCode);
  v.kind = kindForSource(v.sourceCode);
  if (v.kind) {
    // The unit index uses the wall's current column count. On a 2-column wall, unit (1,0) is index
    // 2.
    v.matrixOutput = outputFeeding(*v.kind, row * wall_.columns() + column);
    if (v.matrixOutput > 0) v.matrixInput = matrix(*v.kind).inputOf(v.matrixOutput);
  }
  return v;
}

}  // namespace wall::sim
