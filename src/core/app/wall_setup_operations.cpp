/*
 * Carries out wall-setup requests on the session: measuring what a resize would shift, resizing,
 * applying and reading back the free-splicing texts, and setting the title. The resize and the
 * title go through the session's commits. The splice texts are written here under the splice
 * section, in one settings batch.
 */
#include "core/app/wall_setup_operations.h"

#include "core/app/session.h"
#include "core/app/source_names.h"
#include "core/matrix/matrix_kind.h"
#include "core/matrix/matrix_store.h"
#include "core/settings/settings_file.h"

namespace wall {

ResizeImpact resizeImpact(Session& session, int rows, int columns) {
  (void)rows;  // a new row count only adds or drops units at the end
  ResizeImpact impact;
  impact.columnsChange = columns != session.columns();
  // Counts each unit whose source is anything but kNoSource.
  for (int source : session.units().sources()) impact.unitsWithSource += source != kNoSource ? 1 : 0;
  const WallShape shape = session.wallShape();
  for (MatrixKind kind : kMatrixKinds) {
    // The wiring the operator stored; an entry left at its default moves
    // nothing that anyone chose.
    const int used = shape.usedEntries(kind);
    for (int e = 0; e < used; ++e) impact.wiredEntries += session.file().hasKey(kMatrixSection, outputKey(kind, e)) ? 1 : 0;
  }
  // Each saved plan counts one.
  for (int p = 0; p < session.plans().count(); ++p) impact.savedPlans += session.plans().saved(p) ? 1 : 0;
  return impact;
}

void resizeWall(Session& session, int rows, int columns) { session.commitWallShape(rows, columns); }

SplicePlan applyFreeSplicing(Session& session, const SpliceFields& fields) {
  // An unsound plan returns before any write, so nothing is stored for it.
  SplicePlan plan = applySplice(fields, session.values().cmdForm, session.selection());
  if (!plan.ok) return plan;
  SettingsFile& f = session.file();
  // The batch object groups the six writes that follow for as long as it lives.
  SettingsFile::Batch batch(f);
  const std::string* texts[] = {&fields.hs, &fields.vs, &fields.hst, &fields.vst, &fields.hsc, &fields.vsc};
  // texts lists the fields in the same order as kSpliceKeys, so key i takes text i.
  for (std::size_t i = 0; i < kSpliceKeys.size(); ++i) f.writeString(kSpliceSection, kSpliceKeys[i], *texts[i]);
  return plan;
}

SpliceFields storedSpliceFields(Session& session) {
  SettingsFile& f = session.file();
  SpliceFields out;
  std::string* texts[] = {&out.hs, &out.vs, &out.hst, &out.vst, &out.hsc, &out.vsc};
  // A missing key reads back as an empty text.
  for (std::size_t i = 0; i < kSpliceKeys.size(); ++i) *texts[i] = f.readString(kSpliceSection, kSpliceKeys[i], "");
  return out;
}

void setWallTitle(Session& session, const std::string& caption) { session.commitCaption(caption); }

}  // namespace wall
