// The control surface in a real browser: Debian's Chromium, headless,
// driven over its DevTools protocol (a WebSocket) against
// `wallctl serve --demo`. Units are selected by a real mouse drag, a
// source is switched, a plan saved behind its confirmation and recalled,
// and the grid is seen to follow, also after changes made by another
// client. With WALL_REMOTE_SCREENSHOT=FILE the page is saved as a PNG at
// the end (scripts/remote-screenshot).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebSocket>

#include "serve_fixture.h"

namespace wall::test {
namespace {

QString chromiumPath() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!p.isEmpty()) return p;
  }
  return {};
}

// One page of the browser, over the DevTools protocol.
class DevTools {
 public:
  bool open(const QUrl& url) {
    ws_.open(url);
    QObject::connect(&ws_, &QWebSocket::textMessageReceived, [this](const QString& m) {
      const QJsonObject o = QJsonDocument::fromJson(m.toUtf8()).object();
      if (o.contains("id")) replies_.insert(o["id"].toInt(), o);
      else if (o.contains("method")) events_.append(o);
    });
    return waitFor([this] { return ws_.state() == QAbstractSocket::ConnectedState; });
  }

  QJsonObject call(const QString& method, const QJsonObject& params = {}) {
    const int id = ++next_;
    ws_.sendTextMessage(QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", params}}).toJson(QJsonDocument::Compact));
    if (!waitFor([&] { return replies_.contains(id); })) return {};
    return replies_.take(id);
  }

  // The value of a JavaScript expression in the page.
  QJsonValue eval(const QString& expression) {
    const QJsonObject r = call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
    return r["result"].toObject()["result"].toObject()["value"];
  }

  bool until(const QString& expression) {
    return waitFor([&] { return eval(expression).toBool(); });
  }

  void mouse(const QString& type, double x, double y) {
    call("Input.dispatchMouseEvent",
         {{"type", type}, {"x", x}, {"y", y}, {"button", "left"}, {"buttons", type == "mouseReleased" ? 0 : 1}, {"clickCount", 1}});
  }

  // The notifications the page sent (Log.entryAdded, Runtime.exceptionThrown ...).
  const QList<QJsonObject>& events() const { return events_; }

  QPointF centre(const QString& selector) {
    const QJsonObject r = eval(QStringLiteral("(() => { const b = document.querySelector('%1').getBoundingClientRect();"
                                              " return {x: b.x + b.width / 2, y: b.y + b.height / 2}; })()")
                                   .arg(selector))
                              .toObject();
    return {r["x"].toDouble(), r["y"].toDouble()};
  }

 private:
  QWebSocket ws_;
  QHash<int, QJsonObject> replies_;
  QList<QJsonObject> events_;
  int next_ = 0;
};

QString unitSel(int row, int col) { return QStringLiteral(".unit[data-row=\"%1\"][data-col=\"%2\"]").arg(row).arg(col); }
QString sourceOf(int row, int col) { return QStringLiteral("document.querySelector('%1 .src').textContent").arg(unitSel(row, col)); }

// Headless Chromium showing one page of the service, driven over DevTools.
class BrowserPage {
 public:
  // False (with the reason in `why`) when the browser or its page did not
  // come up.
  // `extra`: more of the browser's options (a resolver rule ...).
  bool open(const QString& chromium, const QString& url, std::string* why, const QStringList& extra = {}) {
    browser_.setProcessChannelMode(QProcess::SeparateChannels);
    browser_.start(chromium, QStringList{"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                         "--hide-scrollbars", "--remote-debugging-port=0", "--window-size=1280,760",
                                         "--user-data-dir=" + profile_.path()} +
                                 extra + QStringList{url});
    if (!browser_.waitForStarted()) return (*why = "the browser did not start", false);
    QByteArray err;
    QString devtools;
    waitFor([&] {
      err += browser_.readAllStandardError();
      const auto m = QRegularExpression(R"(DevTools listening on (ws://\S+))").match(QString::fromUtf8(err));
      if (m.hasMatch()) devtools = m.captured(1);
      return !devtools.isEmpty() || browser_.state() == QProcess::NotRunning;
    });
    if (devtools.isEmpty()) return (*why = "no DevTools address: " + err.toStdString(), false);
    const QUrl browserUrl(devtools);
    // The page's own DevTools socket, from the browser's list of targets.
    QString pageSocket;
    waitFor([&] {
      QNetworkAccessManager* manager = new QNetworkAccessManager;
      QNetworkReply* reply = manager->get(QNetworkRequest(QUrl(QStringLiteral("http://%1:%2/json/list").arg(browserUrl.host()).arg(browserUrl.port()))));
      waitFor([reply] { return reply->isFinished(); });
      for (const QJsonValue& t : QJsonDocument::fromJson(reply->readAll()).array()) {
        if (t["type"] == "page" && t["url"].toString().startsWith(url)) pageSocket = t["webSocketDebuggerUrl"].toString();
      }
      reply->deleteLater();
      manager->deleteLater();
      return !pageSocket.isEmpty();
    });
    if (pageSocket.isEmpty()) return (*why = "the page is not among the browser's targets", false);
    if (!page_.open(QUrl(pageSocket))) return (*why = "the page's DevTools socket did not open", false);
    return true;
  }

  ~BrowserPage() {
    browser_.terminate();
    browser_.waitForFinished(30000);
  }

  DevTools& page() { return page_; }

 private:
  QTemporaryDir profile_;
  QProcess browser_;
  DevTools page_;
};

TEST(Browser, TheControlSurfaceDrivesTheWallAndFollowsIt) {
  const QString chromium = chromiumPath();
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it): the page was NOT tested";

  TempDir dir;
  // An alarm defined by the administrator beforehand: DVI on the top-left block.
  dir.write("Setting.ini", "[Alarm1]\nName=Fire\nPriority=1\nSource=DVI\nUnits=1,1,2,2\nHold=0\n");
  Served served(dir);
  ASSERT_TRUE(served.running());
  BrowserPage browser;
  std::string why;
  ASSERT_TRUE(browser.open(chromium, served.base() + "/", &why)) << why;
  DevTools& page = browser.page();

  // Loaded and live: the grid of the demo wall, the event stream open.
  ASSERT_TRUE(page.until("document.querySelectorAll('.unit').length === 9 && document.querySelector('#status').classList.contains('on')"));
  ASSERT_TRUE(page.until("document.querySelectorAll('#plans li').length > 0 && document.querySelectorAll('#source option').length > 0"));

  // A real drag from 1:1 to 2:2 selects the block.
  const QPointF from = page.centre(unitSel(1, 1));
  const QPointF to = page.centre(unitSel(2, 2));
  page.mouse("mousePressed", from.x(), from.y());
  page.mouse("mouseMoved", (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
  page.mouse("mouseMoved", to.x(), to.y());
  page.mouse("mouseReleased", to.x(), to.y());
  EXPECT_EQ(page.eval("document.querySelectorAll('.unit.selected').length").toInt(), 4);
  EXPECT_TRUE(page.eval(QStringLiteral("document.querySelector('%1').classList.contains('selected')").arg(unitSel(2, 2))).toBool());

  // HDMI from matrix input 2 on the selection.
  page.eval("(() => { const s = document.querySelector('#source');"
            " s.value = [...s.options].find(o => o.text === 'HDMI').value; s.dispatchEvent(new Event('change'));"
            " document.querySelector('#input').value = 2; document.querySelector('#switch').click(); })()");
  ASSERT_TRUE(page.until(sourceOf(2, 2) + " === 'HDMI' && " + sourceOf(1, 1) + " === 'HDMI'"));
  EXPECT_NE(page.eval(sourceOf(3, 3)).toString(), "HDMI");
  const QJsonArray units = served.http("GET", "/api/v1/wall").json["units"].toArray();
  EXPECT_EQ(units[4].toObject()["source"].toString(), "HDMI");  // 2:2 on the wall itself

  // Another client's change reaches the page.
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "VGA"}}).status, 200);
  ASSERT_TRUE(page.until(sourceOf(3, 3) + " === 'VGA' && " + sourceOf(1, 1) + " === 'VGA'"));

  // Save as plan 3, behind the confirmation.
  page.eval("document.querySelector('#plans li[data-plan=\"3\"] span').click()");
  page.eval("document.querySelector('#save-plan').click()");
  ASSERT_TRUE(page.until("!document.querySelector('#confirm-box').hidden"));
  EXPECT_FALSE(served.http("GET", "/api/v1/plans").json["plans"].toArray()[2].toObject()["saved"].toBool());
  page.eval("document.querySelector('#confirm-yes').click()");
  ASSERT_TRUE(page.until("!document.querySelector('#plans li[data-plan=\"3\"] button.recall').disabled"));

  // Recall it from the page after the wall changed.
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "DVI"}}).status, 200);
  ASSERT_TRUE(page.until(sourceOf(1, 1) + " === 'DVI'"));
  page.eval("document.querySelector('#plans li[data-plan=\"3\"] button.recall').click()");
  ASSERT_TRUE(page.until(sourceOf(1, 1) + " === 'VGA' && " + sourceOf(3, 3) + " === 'VGA'"));
  EXPECT_EQ(served.http("GET", "/api/v1/plans").json["current"].toInt(), 3);

  // Power for the selection (still 1:1 to 2:2).
  page.eval("document.querySelector('#power-on').click()");
  ASSERT_TRUE(page.until(QStringLiteral("document.querySelector('%1').classList.contains('power-on')").arg(unitSel(2, 2))));
  EXPECT_FALSE(page.eval(QStringLiteral("document.querySelector('%1').classList.contains('power-on')").arg(unitSel(3, 3))).toBool());

  // An alarm raised from outside (a fire panel through the API) is on the
  // page at once: a banner and its units outlined; the page clears it and
  // the wall gets its picture back.
  const HttpResult raised = served.post("/api/v1/alarms/Fire/raise", {});
  ASSERT_EQ(raised.status, 200) << raised.body.toStdString();
  ASSERT_TRUE(page.until("!document.querySelector('#alarm').hidden && "
                         "document.querySelector('#alarm-text').textContent.includes('Fire')"));
  ASSERT_TRUE(page.until(sourceOf(1, 1) + " === 'DVI' && " + sourceOf(2, 2) + " === 'DVI'"));
  EXPECT_EQ(page.eval("document.querySelectorAll('.unit.alarm').length").toInt(), 4);
  EXPECT_EQ(page.eval(sourceOf(3, 3)).toString(), "VGA");
  page.eval("document.querySelector('#alarm-clear').click()");
  ASSERT_TRUE(page.until("document.querySelector('#alarm').hidden && document.querySelectorAll('.unit.alarm').length === 0"));
  ASSERT_TRUE(page.until(sourceOf(1, 1) + " === 'VGA' && " + sourceOf(2, 2) + " === 'VGA'"));
  EXPECT_TRUE(served.http("GET", "/api/v1/alarms").json["raised"].toArray().isEmpty());

  // Both languages.
  const QString title = page.eval("document.querySelector('h1').textContent").toString();
  page.eval("document.querySelector('#lang').click()");
  const QString other = page.eval("document.querySelector('h1').textContent").toString();
  EXPECT_NE(title, other);
  EXPECT_TRUE((title == "Wall Control" && other == QString::fromUtf8("拼接墙控制")) ||
              (other == "Wall Control" && title == QString::fromUtf8("拼接墙控制")))
      << title.toStdString() << " / " << other.toStdString();
  if (other != "Wall Control") page.eval("document.querySelector('#lang').click()");

  // A phone's width: one column, nothing wider than the screen.
  page.call("Emulation.setDeviceMetricsOverride", {{"width", 390}, {"height", 844}, {"deviceScaleFactor", 1}, {"mobile", true}});
  EXPECT_TRUE(page.until("document.documentElement.scrollWidth <= 390"));
  page.call("Emulation.clearDeviceMetricsOverride");

  if (const QByteArray shot = qgetenv("WALL_REMOTE_SCREENSHOT"); !shot.isEmpty()) {
    const QJsonObject png = page.call("Page.captureScreenshot", {{"format", "png"}});
    QFile out(QString::fromLocal8Bit(shot));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromBase64(png["result"].toObject()["data"].toString().toLatin1()));
  }
}

// A tour from the page: the tours the service holds listed, one started
// with its button (its step shown as it goes out), held, and stopped — and a
// start from another client reaching the page.
TEST(Browser, ThePageStartsHoldsAndStopsATour) {
  const QString chromium = chromiumPath();
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it): the page was NOT tested";

  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  ASSERT_EQ(served.post("/api/v1/plans/1/save", {}).status, 200);
  ASSERT_EQ(served.post("/api/v1/plans/2/save", {}).status, 200);
  ASSERT_EQ(served.http("PUT", "/api/v1/tours/Lobby", R"({"steps": "1:60 2:60"})").status, 201);
  BrowserPage browser;
  std::string why;
  ASSERT_TRUE(browser.open(chromium, served.base() + "/", &why)) << why;
  DevTools& page = browser.page();

  ASSERT_TRUE(page.until("document.querySelector('#status').classList.contains('on') && "
                         "document.querySelectorAll('#tours li[data-tour]').length === 1"));
  EXPECT_TRUE(page.eval("document.querySelector('#tours li[data-tour=\"1\"] span').textContent.includes('Lobby')").toBool());
  EXPECT_TRUE(page.eval("document.querySelector('#tour-stop').disabled").toBool()) << "nothing runs yet";

  page.eval("document.querySelector('#tours li[data-tour=\"1\"] button.start').click()");
  ASSERT_TRUE(page.until("document.querySelector('#tours li[data-tour=\"1\"]').classList.contains('current') && "
                         "document.querySelector('#tour-running').textContent.includes('Lobby')"));
  const QJsonObject running = served.http("GET", "/api/v1/tours").json["running"].toObject();
  EXPECT_EQ(running["name"].toString(), "Lobby");
  EXPECT_EQ(running["plan"].toInt(), 1);

  page.eval("document.querySelector('#tour-pause').click()");
  ASSERT_TRUE(page.until("!document.querySelector('#tour-resume').disabled"));
  EXPECT_EQ(served.http("GET", "/api/v1/tours").json["running"].toObject()["state"].toString(), "paused");

  page.eval("document.querySelector('#tour-stop').click()");
  ASSERT_TRUE(page.until("document.querySelector('#tour-stop').disabled"));
  EXPECT_TRUE(served.http("GET", "/api/v1/tours").json["running"].isNull());

  // Another client starts it: the page follows.
  ASSERT_EQ(served.post("/api/v1/tours/Lobby/start", {}).status, 200);
  ASSERT_TRUE(page.until("!document.querySelector('#tour-stop').disabled"));
  ASSERT_EQ(served.post("/api/v1/tours/stop", {}).status, 200);
  ASSERT_TRUE(page.until("document.querySelector('#tour-stop').disabled"));
}

// Preview on the page: changes are staged, not sent (the wall and the API
// unchanged, the touched units marked), then taken as one request — or
// discarded, leaving the wall as it was.
TEST(Browser, ThePageStagesChangesAndTakesThemAtOnce) {
  const QString chromium = chromiumPath();
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it): the page was NOT tested";

  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "AV"}}).status, 200);
  BrowserPage browser;
  std::string why;
  ASSERT_TRUE(browser.open(chromium, served.base() + "/", &why)) << why;
  DevTools& page = browser.page();
  ASSERT_TRUE(page.until("document.querySelector('#status').classList.contains('on') && "
                         "document.querySelectorAll('.unit').length === 9 && document.querySelectorAll('#source option').length > 0"));
  ASSERT_TRUE(page.until(sourceOf(1, 1) + " === 'AV'"));
  const auto wallSource = [&](int index) {
    return served.http("GET", "/api/v1/wall").json["units"].toArray()[index].toObject()["source"].toString();
  };
  const QString switchTo = QStringLiteral(
      "(() => { const s = document.querySelector('#source');"
      " s.value = [...s.options].find(o => o.text === '%1').value; s.dispatchEvent(new Event('change'));"
      " document.querySelector('#switch').click(); })()");

  // Preview on; the selection is 1:1. Two changes staged.
  page.eval("document.querySelector('#preview').click()");
  page.eval(switchTo.arg("VGA"));
  page.eval("document.querySelector('#power-off').click()");
  ASSERT_TRUE(page.until("document.querySelectorAll('#staged li').length === 2"));
  // The server tried the list, nothing sent: what the take will cost.
  ASSERT_TRUE(page.until("/\\d+ frames \\(\\d+ bytes\\)|\\d+ 帧 \\(\\d+ 字节\\)/.test(document.querySelector('#staged-text').textContent)"))
      << page.eval("document.querySelector('#staged-text').textContent").toString().toStdString();
  EXPECT_TRUE(page.eval(QStringLiteral("document.querySelector('%1').classList.contains('staged')").arg(unitSel(1, 1))).toBool());
  EXPECT_FALSE(page.eval(QStringLiteral("document.querySelector('%1').classList.contains('staged')").arg(unitSel(2, 2))).toBool());
  EXPECT_EQ(wallSource(0), "AV") << "nothing was sent";
  EXPECT_EQ(page.eval(sourceOf(1, 1)).toString(), "AV");
  // A change the wall would refuse (a plan never saved) is said at once and not kept.
  page.eval("act('POST', 'plans/7/recall')");
  ASSERT_TRUE(page.until("document.querySelector('#message').textContent.includes('never saved')"));
  EXPECT_EQ(page.eval("document.querySelectorAll('#staged li').length").toInt(), 2);

  // Take: both go out as one request, and the page follows the wall.
  page.eval("document.querySelector('#take').click()");
  ASSERT_TRUE(page.until(sourceOf(1, 1) + " === 'VGA' && document.querySelectorAll('#staged li').length === 0"));
  EXPECT_EQ(wallSource(0), "VGA");
  EXPECT_TRUE(page.until(QStringLiteral("document.querySelector('%1').classList.contains('power-off')").arg(unitSel(1, 1))));

  // Staged, then discarded: the wall keeps what it showed.
  page.eval(switchTo.arg("HDMI"));
  ASSERT_TRUE(page.until("document.querySelectorAll('#staged li').length === 1"));
  page.eval("document.querySelector('#discard').click()");
  ASSERT_TRUE(page.until("document.querySelectorAll('#staged li').length === 0"));
  EXPECT_EQ(wallSource(0), "VGA");
  // Preview off: a change goes out at once again.
  page.eval("document.querySelector('#preview').click()");
  page.eval(switchTo.arg("HDMI"));
  ASSERT_TRUE(page.until(sourceOf(1, 1) + " === 'HDMI'"));
}

// The contrast of a text against what it stands on, by the WCAG formula,
// for each element the selector finds; the lowest, with what it is.
const char* const kLowestContrast = R"((selector) => {
  const rgb = (c) => (c.match(/[\d.]+/g) || []).map(Number);
  const lum = ([r, g, b]) => {
    const f = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
    return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
  };
  const background = (e) => {
    for (; e; e = e.parentElement) {
      const c = rgb(getComputedStyle(e).backgroundColor);
      if (c.length === 3 || (c.length === 4 && c[3] > 0)) return c.slice(0, 3);
    }
    return [255, 255, 255];
  };
  let lowest = {ratio: 99, what: 'none found'};
  for (const e of document.querySelectorAll(selector)) {
    const a = lum(rgb(getComputedStyle(e).color).slice(0, 3)), b = lum(background(e));
    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    if (ratio < lowest.ratio) lowest = {ratio, what: e.outerHTML.slice(0, 80)};
  }
  return lowest;
})";

// What an accessibility audit finds on the page: every text the operator
// reads meets the contrast of WCAG AA (4.5 : 1), the wall's room is kept
// while it loads (no layout shift worth the name), and the page logs no
// error (a missing favicon is one).
TEST(Browser, ThePageIsReadableSteadyAndQuiet) {
  const QString chromium = chromiumPath();
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it): the page was NOT tested";
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  // Plan 2 saved and recalled: the list shows a current, a saved and unsaved plans.
  ASSERT_EQ(served.post("/api/v1/plans/2/save", {}).status, 200);
  ASSERT_EQ(served.post("/api/v1/plans/2/recall", {}).status, 200);
  BrowserPage browser;
  std::string why;
  ASSERT_TRUE(browser.open(chromium, served.base() + "/", &why)) << why;
  DevTools& page = browser.page();
  page.call("Log.enable");  // also replays what was logged so far
  page.call("Runtime.enable");
  // Loaded afresh with the logs on, to the end of its first drawing.
  page.call("Page.reload", {{"ignoreCache", true}});
  const QString live = "document.querySelectorAll('.unit').length === 9 && "
                       "document.querySelector('#status').classList.contains('on') && "
                       "document.querySelector('#plans li.current') !== null";
  ASSERT_TRUE(page.until(live));
  page.eval("document.querySelector('.unit').click()");  // one unit selected, as an operator would
  ASSERT_TRUE(page.until("document.querySelectorAll('.unit.selected').length === 1"));

  struct Text {
    const char* what;
    const char* selector;
  } texts[] = {
      {"the status badge", "#status"},
      {"the units' position labels", ".unit .pos"},
      {"the selected unit's position label", ".unit.selected .pos"},
      {"the units' sources", ".unit .src"},
      {"the \"Switch\" button", "#switch"},
      {"the current plan's name", "#plans li.current span"},
      {"the unsaved plans' names", "#plans li.unsaved span"},
      {"the headings", "h1, h2"},
      {"the buttons", "button"},
  };
  for (const Text& t : texts) {
    const QJsonObject lowest = page.eval(QStringLiteral("(%1)('%2')").arg(kLowestContrast, t.selector)).toObject();
    EXPECT_GE(lowest["ratio"].toDouble(), 4.5) << t.what << ": " << lowest["what"].toString().toStdString();
    EXPECT_NE(lowest["what"].toString(), "none found") << t.what;
  }

  // The layout shifts since the reload, as the audit adds them up.
  const double shift = page.eval("(() => { const o = new PerformanceObserver(() => {});"
                                 " o.observe({type: 'layout-shift', buffered: true});"
                                 " const all = o.takeRecords(); o.disconnect();"
                                 " return all.filter(e => !e.hadRecentInput).reduce((a, e) => a + e.value, 0); })()")
                           .toDouble();
  EXPECT_LT(shift, 0.1);

  // A marker logged last: every error before it has reached the test.
  page.eval("console.info('audit-end')");
  ASSERT_TRUE(waitFor([&] {
    for (const QJsonObject& e : page.events()) {
      if (e["method"] == "Runtime.consoleAPICalled" &&
          e["params"].toObject()["args"].toArray().first().toObject()["value"] == "audit-end") {
        return true;
      }
    }
    return false;
  }));
  for (const QJsonObject& e : page.events()) {
    const QJsonObject p = e["params"].toObject();
    if (e["method"] == "Log.entryAdded") {
      const QJsonObject entry = p["entry"].toObject();
      EXPECT_NE(entry["level"].toString(), "error") << entry["text"].toString().toStdString() << " "
                                                   << entry["url"].toString().toStdString();
    } else if (e["method"] == "Runtime.exceptionThrown") {
      ADD_FAILURE() << QJsonDocument(p).toJson().toStdString();
    } else if (e["method"] == "Runtime.consoleAPICalled") {
      EXPECT_NE(p["type"].toString(), "error") << QJsonDocument(p).toJson().toStdString();
    }
  }
}

// Open to the network, the service asks every client for a token: the page
// shows its token box instead of a wall, asks again after a wrong token,
// and with the right one shows the wall and follows it, also after a reload.
TEST(Browser, AnOpenServiceAsksThePageForItsToken) {
  const QString chromium = chromiumPath();
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it): the page was NOT tested";

  TempDir dir;
  const RunResult made = runWallctl({"--settings", dir.file("Setting.ini"), "remote", "token", "new"});
  ASSERT_EQ(made.status, 0) << made.err;
  const QString token = QString::fromStdString(made.out).trimmed();
  ASSERT_FALSE(token.isEmpty());
  Served served(dir, {"--http", "0.0.0.0:0"});
  ASSERT_TRUE(served.running());
  ASSERT_EQ(served.http("GET", "/api/v1/wall").status, 401);
  BrowserPage browser;
  std::string why;
  ASSERT_TRUE(browser.open(chromium, served.base() + "/", &why)) << why;
  DevTools& page = browser.page();

  const QString tokenAsked = "!document.querySelector('#token-box').hidden";
  const QString wallShown = "document.querySelectorAll('.unit').length === 9 && "
                            "document.querySelector('#status').classList.contains('on')";
  const auto enter = [&](const QString& text) {
    page.eval(QStringLiteral("(() => { document.querySelector('#token').value = '%1';"
                             " document.querySelector('#token-form').requestSubmit(); })()")
                  .arg(text));
  };
  ASSERT_TRUE(page.until(tokenAsked));
  EXPECT_EQ(page.eval("document.querySelectorAll('.unit').length").toInt(), 0);

  enter("not-a-token");
  ASSERT_TRUE(page.until(tokenAsked));
  EXPECT_FALSE(page.eval(wallShown).toBool());

  enter(token);
  ASSERT_TRUE(page.until(wallShown));
  EXPECT_TRUE(page.eval(tokenAsked.mid(1)).toBool());  // the box is gone
  // A change made elsewhere reaches the page through the stream it opened
  // with the token.
  ASSERT_EQ(served.http("POST", "/api/v1/switch", R"({"units":"all","source":"VGA"})",
                        {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}})
                .status,
            200);
  ASSERT_TRUE(page.until(sourceOf(3, 3) + " === 'VGA'"));

  // The page keeps the token: a reload shows the wall without asking.
  page.call("Page.reload");
  ASSERT_TRUE(page.until(wallShown + " && " + sourceOf(1, 1) + " === 'VGA'"));
  EXPECT_FALSE(page.eval(tokenAsked).toBool());
}

// DNS rebinding: a name that an attacker's resolver points at this machine
// (here a resolver rule of the browser) loads nothing and reaches nothing;
// the page on the service's own name works beside it.
TEST(Browser, APageOnARebindingNameReachesNothing) {
  const QString chromium = chromiumPath();
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it): the page was NOT tested";
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  BrowserPage browser;
  std::string why;
  const QString evil = QStringLiteral("http://rebound.test:%1/").arg(served.httpPort());
  ASSERT_TRUE(browser.open(chromium, evil, &why, {"--host-resolver-rules=MAP rebound.test 127.0.0.1"})) << why;
  DevTools& page = browser.page();
  // The refusal is what the browser shows (once its viewer has settled).
  EXPECT_TRUE(page.until("document.body !== null && document.body.innerText.includes('the Host header does not name this service')"));
  const QString shown = page.eval("location.href + ' ' + document.body.innerText").toString();
  EXPECT_NE(shown.indexOf("the Host header does not name this service"), -1) << shown.toStdString();
  // What the attacker's script would do from there: same origin to the
  // browser, refused by the service.
  const QString power = "fetch('/api/v1/power', {method: 'POST', headers: {'Content-Type': 'application/json'},"
                        " body: JSON.stringify({units: 'all', on: false})}).then(r => r.status, e => 'failed')";
  const QJsonValue refused = page.eval(power);
  EXPECT_EQ(refused.toInt(), 403) << QJsonDocument(QJsonObject{{"v", refused}}).toJson().toStdString();
  EXPECT_EQ(page.eval("new Promise(ok => { const w = new WebSocket('ws://' + location.host + '/api/v1/events');"
                      " w.onmessage = () => ok('events'); w.onclose = () => ok('closed'); })")
                .toString(),
            "closed");
  EXPECT_TRUE(served.http("GET", "/api/v1/wall").json["units"].toArray()[0].toObject()["power"].isNull());

  // The same request from the service's own page goes through.
  page.call("Page.navigate", {{"url", served.base() + "/"}});
  ASSERT_TRUE(page.until("document.querySelectorAll('.unit').length === 9"));
  EXPECT_EQ(page.eval(power).toInt(), 200);
  EXPECT_EQ(served.http("GET", "/api/v1/wall").json["units"].toArray()[0].toObject()["power"], QJsonValue(false));
}

// A page on another local port posts commands to the line port as the body
// of an HTTP request (no-cors, text/plain): nothing of it runs.
TEST(Browser, APageCannotDriveTheLinePort) {
  const QString chromium = chromiumPath();
  if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it): the page was NOT tested";
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  TempDir otherDir;
  Served other(otherDir, {"--no-line"});  // a page from another local port
  ASSERT_TRUE(other.running());
  BrowserPage browser;
  std::string why;
  ASSERT_TRUE(browser.open(chromium, other.base() + "/", &why)) << why;
  DevTools& page = browser.page();
  ASSERT_TRUE(page.until("document.querySelectorAll('.unit').length === 9"));
  const QString attack = QStringLiteral(
                             "Promise.all([fetch('http://127.0.0.1:%1/', {method: 'POST', mode: 'no-cors',"
                             " body: '\\npower off 1,1,1,1\\nplan-rename 1 pwned\\n'}).then(() => 'sent', () => 'failed'),"
                             " new Promise(ok => { const f = document.createElement('form'); f.method = 'POST';"
                             " f.enctype = 'text/plain'; f.action = 'http://127.0.0.1:%1/'; f.target = 'sink';"
                             " const i = document.createElement('input'); i.name = '\\npower off 1,1,1,1\\nx';"
                             " i.value = '\\n'; f.appendChild(i); const s = document.createElement('iframe');"
                             " s.name = 'sink'; s.onload = () => ok('posted'); document.body.appendChild(s);"
                             " document.body.appendChild(f); f.submit(); setTimeout(() => ok('timeout'), 5000); })])"
                             ".then(r => r.join())")
                             .arg(served.tcpPort());
  const QString result = page.eval(attack).toString();
  EXPECT_FALSE(result.isEmpty());  // both requests are over
  // Both requests are over (answered or cut): nothing ran.
  EXPECT_TRUE(served.http("GET", "/api/v1/wall").json["units"].toArray()[0].toObject()["power"].isNull()) << result.toStdString();
  EXPECT_NE(served.http("GET", "/api/v1/plans").json["plans"].toArray()[0].toObject()["name"].toString(), "pwned");
  // The line port serves its own clients as before.
  LineClient line(served.tcpPort());
  EXPECT_EQ(line.ask("power off 1,1,1,1"), "OK");
  EXPECT_EQ(served.http("GET", "/api/v1/wall").json["units"].toArray()[0].toObject()["power"], QJsonValue(false));
}

}  // namespace
}  // namespace wall::test
