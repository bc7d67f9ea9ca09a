/*
 * Applies the numeric field's rule to what the operator typed and moves the scroll bar to match,
 * reporting whether to beep.
 */
#include "gui/app/numeric_edit.h"

#include <QLineEdit>
#include <QScrollBar>

#include "core/link/numeric_field.h"
#include "gui/app/qt_text.h"

namespace wall {

bool applyNumericEdit(QLineEdit* edit, QScrollBar* bar) {
  const NumericFieldResult r = numericFieldChanged(ss(edit->text()), bar->maximum());
  if (!r.value) {
    edit->setText(qs(r.text));
    return r.beep;
  }
  bar->setValue(*r.value);
  edit->setText(QString::number(bar->value()));
  return r.beep;
}

}  // namespace wall
