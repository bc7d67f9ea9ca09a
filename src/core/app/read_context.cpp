/*
 * Copies the session's command format, selection, reply delay, product, access level, roaming flag
 * and wall shape into a ReadContext value.
 */
#include "core/app/read_context.h"

#include "core/app/session.h"

namespace wall {

ReadContext readContextOf(const Session& s) {
  const auto& v = s.values();
  ReadContext c;
  c.cmdForm = v.cmdForm;
  c.selection = s.selection();
  c.cmdDelayTime10Ms = v.cmdDelayTime10Ms;
  c.productType = v.boardSel;
  c.accessLevel = s.access().level();
  c.manYou = v.manYou;
  c.rows = s.rows();
  c.columns = s.columns();
  return c;
}

}  // namespace wall
