/*
 * Edits the remote control settings and shows the remote host's state. openDialog fills the fields
 * from the stored settings each time the dialog is opened. OK runs confirm, which validates the
 * fields and saves them through the session; the dialog closes only when confirm succeeds.
 * showState follows the host's stateChanged signal, so the state line shows what the host is
 * doing, not what was typed. installRemoteControl creates the host and the dialog under the window
 * and adds a menu entry whose text follows the window's language.
 */
#include "gui/app/remote_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/remote_settings.h"
#include "core/app/session.h"
#include "remote/remote_host.h"
#include "remote/remote_service.h"

namespace wall {

RemoteDialog::RemoteDialog(Session& session, remote::RemoteHost& host, QWidget* parent)
    : QDialog(parent), session_(session), host_(host) {
  setObjectName("remoteDialog");
  setWindowTitle(tr("远程控制"));
  enabled_ = new QCheckBox(tr("本程序运行时提供远程控制 (网页, HTTP 接口, TCP 命令行)"), this);
  enabled_->setObjectName("remoteEnabled");
  http_ = new QLineEdit(this);
  http_->setObjectName("remoteHttp");
  tcp_ = new QLineEdit(this);
  tcp_->setObjectName("remoteTcp");
  tlsCert_ = new QLineEdit(this);
  tlsCert_->setObjectName("remoteTlsCert");
  tlsCert_->setPlaceholderText(tr("PEM 文件; 空: 不用 TLS"));
  tlsKey_ = new QLineEdit(this);
  tlsKey_->setObjectName("remoteTlsKey");
  state_ = new QLabel(this);
  state_->setObjectName("remoteState");
  state_->setWordWrap(true);
  // The state text is selectable, so the addresses shown can be copied.
  state_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  error_ = new QLabel(this);
  error_->setObjectName("remoteError");
  error_->setStyleSheet(QStringLiteral("color: #b00020;"));
  auto* form = new QFormLayout;
  form->addRow(tr("HTTP 地址:端口"), http_);
  form->addRow(tr("TCP 地址:端口"), tcp_);
  form->addRow(tr("TLS 证书文件"), tlsCert_);
  form->addRow(tr("TLS 私钥文件"), tlsKey_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("remoteOk");
  // accept is called only when confirm succeeds, so a bad address or a failed save leaves the
  // dialog open with its message.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (confirm()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* note = new QLabel(tr("除 127.0.0.1 外的地址需要访问令牌: wallctl remote token new"), this);
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(enabled_);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(error_);
  layout->addWidget(state_);
  layout->addWidget(buttons);
  // The host can change state at any time, for example after the settings are saved. The state
  // line is redrawn on each change, whether the dialog is shown or not.
  connect(&host_, &remote::RemoteHost::stateChanged, this, &RemoteDialog::showState);
}

void RemoteDialog::showState() {
  // While serving, the scheme follows whether TLS is on, and any warnings are appended on a second
  // line. Otherwise the host's error is shown, and with no error the line is cleared.
  if (host_.serving()) {
    QString text = tr("正在提供远程控制: %1://%2  tcp %3")
                       .arg(host_.tls() ? QStringLiteral("https") : QStringLiteral("http"), host_.httpAddress(),
                            host_.tcpAddress());
    if (!host_.warnings().isEmpty()) text += QLatin1Char('\n') + tr("警告: %1").arg(host_.warnings().join(QLatin1Char(' ')));
    state_->setText(text);
  } else if (!host_.error().isEmpty()) {
    state_->setText(tr("无法提供远程控制: %1").arg(host_.error()));
  } else {
    state_->clear();
  }
}

void RemoteDialog::openDialog() {
  // The fields are read from the stored settings on every open, so edits from an earlier Cancel do
  // not come back.
  const RemoteSettings s = readRemoteSettings(session_.file());
  enabled_->setChecked(s.enabled);
  http_->setText(QString::fromStdString(s.http));
  tcp_->setText(QString::fromStdString(s.tcp));
  tlsCert_->setText(QString::fromStdString(s.tlsCert));
  tlsKey_->setText(QString::fromStdString(s.tlsKey));
  showState();
  error_->clear();
  show();
  raise();
}

bool RemoteDialog::confirm() {
  // The HTTP address is checked before the TCP address. The first one that fails parsing gets the
  // message and the focus.
  for (QLineEdit* e : {http_, tcp_}) {
    if (!remote::parseEndpoint(e->text().trimmed())) {
      error_->setText(tr("地址无效: %1 (例如 127.0.0.1:8470)").arg(e->text()));
      e->setFocus();
      return false;
    }
  }
  // The certificate and the key must both be set or both be empty. Focus goes to whichever of the
  // two is empty.
  if (tlsCert_->text().trimmed().isEmpty() != tlsKey_->text().trimmed().isEmpty()) {
    error_->setText(tr("TLS 需要证书文件和私钥文件"));
    (tlsCert_->text().trimmed().isEmpty() ? tlsCert_ : tlsKey_)->setFocus();
    return false;
  }
  error_->clear();
  // Every field is saved trimmed, the same text that was checked above.
  RemoteSettings s{enabled_->isChecked(), http_->text().trimmed().toStdString(), tcp_->text().trimmed().toStdString(),
                   tlsCert_->text().trimmed().toStdString(), tlsKey_->text().trimmed().toStdString()};
  if (!saveRemoteSettings(session_, s)) {
    error_->setText(tr("设置未能保存"));
    return false;
  }
  return true;
}

}  // namespace wall

#include <QAction>
#include <QEvent>
#include <QMenu>

#include "gui/app/main_window.h"
#include "io/app_context.h"

namespace wall {

namespace {

// Keeps the menu entry's text in the window's language.
class RemoteMenuText : public QObject {
 public:
  RemoteMenuText(QAction* action, QObject* parent) : QObject(parent), action_(action) { retranslate(); }
  // Returns false so the window still receives every event, including the language change.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) retranslate();
    return false;
  }

 private:
  void retranslate() { action_->setText(RemoteDialog::tr("远程控制...")); }
  QAction* action_;
};

}  // namespace

void installRemoteControl(MainWindow& window, AppContext& app, const std::string& tokensPath) {
  // The host and the dialog are created even when the settings menu is not found, so the service
  // still follows the settings without a menu entry. Both are owned by the window.
  auto* host = new remote::RemoteHost(app, tokensPath, &window);
  auto* dialog = new RemoteDialog(app.session(), *host, &window);
  QMenu* settingsMenu = window.menu("N25");
  if (!settingsMenu) return;
  auto* action = new QAction(&window);
  action->setObjectName("remoteControl");
  settingsMenu->addAction(action);
  QObject::connect(action, &QAction::triggered, dialog, &RemoteDialog::openDialog);
  // The filter object is parented to the window, so it lives as long as the window it watches.
  window.installEventFilter(new RemoteMenuText(action, &window));
}

}  // namespace wall
