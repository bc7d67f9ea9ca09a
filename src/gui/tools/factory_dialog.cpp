/*
 * Runs the factory menu's code prompt. confirm hands the typed code to the injected submit
 * callback, closes the dialog on success, and otherwise shows an error box while the dialog stays
 * open for another try.
 */
#include "gui/tools/factory_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tools/password_hash.h"
#include "gui/tools/login_fields.h"
#include "gui/tools/message.h"

namespace wall {

FactoryDialog::FactoryDialog(Submit submit, QWidget* parent) : QDialog(parent), submit_(std::move(submit)) {
  setObjectName("Form29");
  label_ = new QLabel(this);
  code_ = new QLineEdit(this);
  code_->setObjectName("Edit1");
  // The code field gets the same length cap as the login fields, so an over-long paste is cut
  // before it is ever submitted.
  LoginFields::limit(code_);
  code_->setEchoMode(QLineEdit::Password);
  ok_ = new QPushButton(this);
  ok_->setObjectName("suitempBitBtn2");
  ok_->setDefault(true);
  auto* box = new QVBoxLayout(this);
  box->addWidget(label_);
  box->addWidget(code_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok_);
  box->addLayout(row);
  connect(ok_, &QPushButton::clicked, this, &FactoryDialog::confirm);
  retranslate();
}

// The dialog is modeless and kept between uses, so opening it again only brings the existing
// window to the front.
void FactoryDialog::openDialog() {
  show();
  raise();
  activateWindow();
}

void FactoryDialog::retranslate() {
  setWindowTitle(tr("工厂菜单入口"));
  label_->setText(tr("请输入密码："));
  ok_->setText(tr("确  定"));
}

void FactoryDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void FactoryDialog::confirm() {
  // The field is cleared before submit runs, so the typed code leaves the screen whatever the
  // outcome. The string_view points into `typed` and is valid only during the call.
  const QByteArray typed = code_->text().toUtf8();
  code_->clear();
  if (submit_(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())))) {
    accept();
    return;
  }
  showMessage(this, "factoryFailure", QMessageBox::Information, tr("错误提示"), tr("数据输入错误!"));
}

}  // namespace wall
