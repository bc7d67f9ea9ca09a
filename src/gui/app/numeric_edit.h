#pragma once
// A value field beside its scroll bar, as the operator types into it: the
// field's rule (digits only, held to the bar's maximum) applied, and the
// bar moved to the value. Emptied, the field holds no value and the bar
// keeps its position.

class QLineEdit;
class QScrollBar;

namespace wall {

// True when part of the edit was refused: a beep is due.
bool applyNumericEdit(QLineEdit* edit, QScrollBar* bar);

}  // namespace wall
