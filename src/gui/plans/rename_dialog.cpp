/*
 * Builds the modeless rename dialog: a label and line edit above right-aligned OK and Cancel
 * buttons. OK only emits confirmed with the edit's current text and leaves the dialog open, so the
 * receiver decides when it closes; Cancel closes it directly. openWith preloads the name and
 * brings the dialog forward, and a language change resets every caption through retranslate.
 */
#include "gui/plans/rename_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wall {

RenameDialog::RenameDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("Form8");
  setModal(false);
  label_ = new QLabel(this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Edit1");
  ok_ = new QPushButton(this);
  ok_->setObjectName("BitBtn1");
  // Default button, so Enter pressed in the edit confirms as well.
  ok_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("BitBtn2");

  auto* field = new QHBoxLayout;
  field->addWidget(label_);
  field->addWidget(edit_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* box = new QVBoxLayout(this);
  box->addLayout(field);
  box->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, [this] { emit confirmed(edit_->text()); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::close);
  retranslate();
  setMinimumWidth(300);
}

void RenameDialog::openWith(const QString& name) {
  edit_->setText(name);
  // Selected, so the first keystroke replaces the old name outright.
  edit_->selectAll();
  show();
  raise();
  activateWindow();
}

QString RenameDialog::name() const { return edit_->text(); }

void RenameDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void RenameDialog::retranslate() {
  setWindowTitle(tr("预案模式重命名"));
  label_->setText(tr("模式名称"));
  ok_->setText(tr("确定"));
  cancel_->setText(tr("取消"));
}

}  // namespace wall
