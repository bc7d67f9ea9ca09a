/*
 * Edits the window caption and the picture file path stored in the session. Each time the dialog
 * opens, the title field is refilled from the session. The picture field can only be filled
 * through a file dialog. Confirm applies the title through setWallTitle and then closes; Cancel
 * just closes.
 */
#include "gui/tools/title_dialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app/session.h"
#include "core/app/wall_setup_operations.h"
#include "gui/app/qt_text.h"

namespace wall {

// Both fields start from the session. The picture field is read-only, so only the file dialog
// changes it.
TitleDialog::TitleDialog(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName("Form11");
  titleLabel_ = new QLabel(this);
  pictureLabel_ = new QLabel(this);
  title_ = new QLineEdit(qs(session_.caption()), this);
  title_->setObjectName("Edit1");
  title_->setMinimumWidth(260);
  picture_ = new QLineEdit(qs(session_.values().imageFile), this);
  picture_->setObjectName("Edit2");
  picture_->setReadOnly(true);
  choose_ = new QPushButton(this);
  choose_->setObjectName("suitempBitBtn3");
  ok_ = new QPushButton(this);
  ok_->setObjectName("suitempBitBtn1");
  ok_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("suitempBitBtn2");
  auto* grid = new QGridLayout(this);
  grid->addWidget(titleLabel_, 0, 0);
  grid->addWidget(title_, 0, 1, 1, 2);
  grid->addWidget(pictureLabel_, 1, 0);
  grid->addWidget(picture_, 1, 1);
  grid->addWidget(choose_, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 2, 0, 1, 3);
  connect(choose_, &QPushButton::clicked, this, &TitleDialog::choosePicture);
  connect(ok_, &QPushButton::clicked, this, &TitleDialog::confirm);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::close);
  retranslate();
}

// Refilling the title on each open discards edits left over from a cancelled visit. The picture
// field is not refilled here.
void TitleDialog::openDialog() {
  title_->setText(qs(session_.caption()));
  show();
  raise();
  activateWindow();
}

void TitleDialog::retranslate() {
  setWindowTitle(tr("标志设置"));
  titleLabel_->setText(tr("标题"));
  pictureLabel_->setText(tr("图片"));
  choose_->setText(tr("选   择"));
  ok_->setText(tr("确  定"));
  cancel_->setText(tr("取  消"));
}

void TitleDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

// The file dialog opens window-modal with open() and is deleted when it closes. Only a chosen
// existing file reaches the picture field.
void TitleDialog::choosePicture() {
  auto* d = new QFileDialog(this, QString(), QString(), tr("图片 (*.bmp *.png *.jpg *.jpeg)"));
  d->setObjectName("OpenPictureDialog");
  d->setFileMode(QFileDialog::ExistingFile);
  d->setAttribute(Qt::WA_DeleteOnClose);
  connect(d, &QFileDialog::fileSelected, picture_, &QLineEdit::setText);
  d->open();
}

// Only the title is passed to setWallTitle here; the dialog then closes.
void TitleDialog::confirm() {
  setWallTitle(session_, ss(title_->text()));
  close();
}

}  // namespace wall
