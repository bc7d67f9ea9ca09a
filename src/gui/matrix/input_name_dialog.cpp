/*
 * Edits one matrix kind's input names through MatrixInputNameEditor, with a list of names and a
 * line edit for the selected one. openFor() loads the names from the settings file into the editor
 * and refills the list. Picking a row selects it in the editor and shows its text, and typing
 * updates the editor. Confirming stores the editor's write in the file, calls renamed_ and updates
 * just that row.
 */
#include "gui/matrix/input_name_dialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/matrix/matrix_store.h"
#include "gui/app/qt_text.h"

namespace wall {

InputNameDialog::InputNameDialog(SettingsFile& file, QWidget* parent) : QDialog(parent), file_(file) {
  setObjectName("Form22");
  group_ = new QGroupBox(this);
  group_->setObjectName("kindGroup");
  names_ = new QListWidget(group_);
  names_->setObjectName("nameList");
  edit_ = new QLineEdit(group_);
  edit_->setObjectName("nameEdit");
  auto* inner = new QVBoxLayout(group_);
  inner->addWidget(names_);
  inner->addWidget(edit_);
  // currentRowChanged also fires on programmatic changes, so openFor() blocks it while refilling;
  // row can be -1 when the list has no current item.
  connect(names_, &QListWidget::currentRowChanged, this, [this](int row) {
    editor_.select(row);
    edit_->setText(qs(editor_.editText()));
  });
  // textEdited, unlike textChanged, ignores setText(), so filling the edit from the editor never
  // writes back into it.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) { editor_.setEditText(ss(t)); });
  ok_ = new QPushButton(this);
  ok_->setObjectName("okButton");
  close_ = new QPushButton(this);
  close_->setObjectName("closeButton");
  connect(ok_, &QPushButton::clicked, this, [this] {
    // When confirm() yields no write, nothing is stored, announced or relabelled.
    if (const auto write = editor_.confirm()) {
      writeInputName(file_, write->kind, write->index, write->name);
      // Every list that shows the input's name (input control, the
      // picture-in-picture lists, the grid) refills from the notice.
      if (renamed_) renamed_();
      if (QListWidgetItem* item = names_->item(write->index)) item->setText(qs(write->name));
    }
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::hide);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(close_);
  auto* box = new QVBoxLayout(this);
  box->addWidget(group_);
  box->addLayout(buttons);
  retranslate();
}

void InputNameDialog::openFor(MatrixKind kind, int inputMax, int language) {
  editor_.open(kind, readInputNames(file_, kind, inputMax, language));
  group_->setTitle(qs(editor_.caption()));
  {
    // Without the blocker, clear() and setCurrentRow() would push intermediate rows into the
    // editor and overwrite its selection.
    const QSignalBlocker block(names_);
    names_->clear();
    for (const std::string& n : editor_.names()) names_->addItem(qs(n));
    names_->setCurrentRow(editor_.selected());
  }
  edit_->setText(qs(editor_.editText()));
  show();
  raise();
}

void InputNameDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void InputNameDialog::retranslate() {
  setWindowTitle(tr("设置矩阵输入名"));
  ok_->setText(tr("确  认"));
  close_->setText(tr("关  闭"));
}

}  // namespace wall
