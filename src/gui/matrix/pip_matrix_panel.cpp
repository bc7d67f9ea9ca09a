/*
 * Mirrors a PipMatrixLists model in a panel made of a source list, a use-matrix check box, and
 * Panel30 with one input list per matrix kind. Source and check-box picks write to the model and
 * then run setPipMatrix, which asks the model which kind's list is shown and whether it is
 * enabled. Input-list picks only write to the model. setPipMatrixInput refills every list from the
 * model and then runs that same step. The model is held by reference and must outlive the panel.
 */
#include "gui/matrix/pip_matrix_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/app/combo_lists.h"
#include "gui/app/qt_text.h"

namespace wall {

namespace {

// By kind (AV, VGA, DVI, YPbPr).
constexpr const char* kListNames[] = {"suiComboBox5", "suiComboBox4", "suiComboBox6", "suiComboBox7"};

}  // namespace

// The input lists are stored at kindIndex(kind), so list(kind) finds them; kListNames uses the
// same index order.
PipMatrixPanel::PipMatrixPanel(PipMatrixLists& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName("pipMatrixLists");
  sources_ = new QComboBox(this);
  sources_->setObjectName("suiComboBox1");
  connect(sources_, &QComboBox::activated, this, [this](int i) {
    model_.pickSource(i);
    setPipMatrix();
  });
  useMatrix_ = new QCheckBox(this);
  useMatrix_->setObjectName("suiCheckBox1");
  connect(useMatrix_, &QCheckBox::clicked, this, [this](bool on) {
    model_.setUseMatrix(on);
    setPipMatrix();
  });
  panel30_ = new QWidget(this);
  panel30_->setObjectName("Panel30");
  auto* lists = new QVBoxLayout(panel30_);
  lists->setContentsMargins(0, 0, 0, 0);
  for (MatrixKind kind : kMatrixKinds) {
    auto* l = new QComboBox(panel30_);
    l->setObjectName(kListNames[kindIndex(kind)]);
    connect(l, &QComboBox::activated, this, [this, kind](int i) { model_.pickInput(kind, i); });
    inputs_[static_cast<std::size_t>(kindIndex(kind))] = l;
    lists->addWidget(l);
  }
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(sources_);
  box->addWidget(useMatrix_);
  box->addWidget(panel30_);
  box->addStretch();
  useMatrix_->setText(tr("使用矩阵"));
}

// The model is updated first, so every list is refilled from the model's new names and indexes
// before visibility is applied.
void PipMatrixPanel::setPipMatrixInput(int productType, const MatrixState& matrices, int language) {
  model_.setPipMatrixInput(productType, matrices, language);
  fillQuietly(sources_, model_.sourceNames(), model_.sourceIndex());
  for (MatrixKind kind : kMatrixKinds) fillQuietly(list(kind), model_.inputNames(kind), model_.inputIndex(kind));
  setPipMatrix();
}

// A list is visible only for the kind the model names, and enabled only when d.enabled is also
// set. Panel30 hides when no kind is named. The check box is set from the model, so outside
// changes reach it; setChecked does not emit clicked.
void PipMatrixPanel::setPipMatrix() {
  const PipMatrixLists::Display d = model_.setPipMatrix();
  useMatrix_->setChecked(model_.useMatrix());
  for (MatrixKind kind : kMatrixKinds) {
    list(kind)->setVisible(d.kind == kind);
    list(kind)->setEnabled(d.kind == kind && d.enabled);
  }
  panel30_->setVisible(d.kind.has_value());
  panel30_->setEnabled(d.enabled);
}

// Returns early when the model already holds that state, so setPipMatrix runs only on a change.
void PipMatrixPanel::mirrorUseMatrix(bool on) {
  if (model_.useMatrix() == on) return;  // the same state runs nothing
  model_.setUseMatrix(on);
  setPipMatrix();
}

// Indexes outside the list, including -1, are ignored. The list is moved under a blocker, and the
// model is then told directly, just as a user pick would tell it.
void PipMatrixPanel::pickSource(int index) {
  if (index < 0 || index >= sources_->count()) return;
  {
    const QSignalBlocker quiet(sources_);
    sources_->setCurrentIndex(index);
  }
  model_.pickSource(index);
  setPipMatrix();
}

void PipMatrixPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) useMatrix_->setText(tr("使用矩阵"));
  QWidget::changeEvent(event);
}

}  // namespace wall
