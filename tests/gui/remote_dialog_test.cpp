// "远程控制...": the settings menu opens the dialog; OK saves the [Remote]
// keys and the program starts serving at once; a bad address is refused and
// nothing is written; unticking stops the service.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include "core/app/remote_settings.h"
#include "gui/app/remote_dialog.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

void RemoteDialogTest::menuOpensTheDialogAndTheServiceFollows() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), QStringLiteral("[SETTING]\r\nRow=2\r\nCol=3\r\n"));
  Program p(dir.file("Setting.ini"), false);
  installRemoteControl(*p.window, *p.app, dir.file("Setting.ini.tokens").toStdString());
  auto* entry = child<QAction>(p.window.get(), "remoteControl");
  QVERIFY(!entry->text().isEmpty());
  entry->trigger();
  auto* dialog = child<RemoteDialog>(p.window.get(), "remoteDialog");
  QVERIFY(dialog->isVisible());
  auto* enabled = child<QCheckBox>(dialog, "remoteEnabled");
  auto* http = child<QLineEdit>(dialog, "remoteHttp");
  auto* tcp = child<QLineEdit>(dialog, "remoteTcp");
  auto* state = child<QLabel>(dialog, "remoteState");
  QVERIFY(!enabled->isChecked());
  QCOMPARE(http->text(), QStringLiteral("127.0.0.1:8470"));

  // A bad address: refused, nothing written.
  enabled->setChecked(true);
  http->setText(QStringLiteral("the wall"));
  QVERIFY(!dialog->confirm());
  QVERIFY(!child<QLabel>(dialog, "remoteError")->text().isEmpty());
  QVERIFY(!readRemoteSettings(*p.file).enabled);

  http->setText(QStringLiteral("127.0.0.1:0"));
  tcp->setText(QStringLiteral("127.0.0.1:0"));
  QVERIFY(dialog->confirm());
  QVERIFY(readRemoteSettings(*p.file).enabled);
  QVERIFY(waitFor([&] { return state->text().contains(QStringLiteral("http://127.0.0.1:")); }, 10000));

  // The API answers on the port the state names.
  const QString text = state->text();
  const qsizetype at = text.indexOf(QStringLiteral("http://127.0.0.1:")) + 17;
  const int port = text.mid(at).section(QLatin1Char(' '), 0, 0).toInt();
  QVERIFY(port > 0);
  QNetworkAccessManager manager;
  QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/wall").arg(port))));
  QVERIFY(waitFor([reply] { return reply->isFinished(); }, 10000));
  QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
  QVERIFY(reply->readAll().contains("\"cols\":3"));
  reply->deleteLater();

  // Off again: the service stops.
  entry->trigger();
  QVERIFY(enabled->isChecked());
  enabled->setChecked(false);
  QVERIFY(dialog->confirm());
  QVERIFY(waitFor([&] { return state->text().isEmpty(); }, 10000));
  QNetworkReply* gone = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/wall").arg(port))));
  QVERIFY(waitFor([gone] { return gone->isFinished(); }, 10000));
  QVERIFY(gone->error() != QNetworkReply::NoError);
  gone->deleteLater();
}

}  // namespace wall::test
