// A room controller's session on the line protocol against `wallctl serve
// --demo`: "alarm raise NAME" / "alarm clear NAME" (two words for the rows
// alarm-raise and alarm-clear), the events a watcher gets, a tour held
// meanwhile, and the wall's state after each step.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "serve_fixture.h"

namespace wall::test {
namespace {

// The source each unit shows, row-major, as GET wall says.
std::vector<std::string> sources(LineClient& line) {
  const QByteArray reply = line.ask("get wall");
  EXPECT_TRUE(reply.startsWith("OK ")) << reply.toStdString();
  std::vector<std::string> out;
  for (const QJsonValue& u : QJsonDocument::fromJson(reply.mid(3)).object()["units"].toArray()) {
    out.push_back(u["source"].toString().toStdString());
  }
  return out;
}

// The next event line whose JSON has event `name` (and passes `also`);
// empty when none came.
QJsonObject nextEvent(LineClient& watcher, const QString& name,
                      const std::function<bool(const QJsonObject&)>& also = {}) {
  for (int i = 0; i < 100; ++i) {
    const QByteArray line = watcher.next();
    if (line.isEmpty()) return {};
    if (!line.startsWith("EVENT ")) continue;
    const QJsonObject e = QJsonDocument::fromJson(line.mid(6)).object();
    if (e["event"].toString() == name && (!also || also(e))) return e;
  }
  return {};
}

TEST(LineProtocolAlarms, ARoomControllerRaisesAndClearsAnAlarmWhileATourIsHeld) {
  TempDir dir;
  // A 2 × 2 wall; alarm Fire puts DVI on the top row; tour Lobby shows
  // plans 1 and 2 (saved below).
  dir.write("Setting.ini",
            "[SETTING]\nRow=2\nCol=2\n[Alarm1]\nName=Fire\nPriority=1\nSource=DVI\nUnits=1,1,1,2\nHold=0\n"
            "[Alarm2]\nName=Door\nPriority=5\nSource=AV\nUnits=2,1,2,2\nHold=0\n"
            "[Tour1]\nName=Lobby\nSteps=2\nPlan1=1\nDwell1=600\nPlan2=2\nDwell2=600\n");
  Served served(dir);
  ASSERT_TRUE(served.running());
  LineClient line(served.tcpPort());
  LineClient watcher(served.tcpPort());
  ASSERT_TRUE(line.connected() && watcher.connected());
  ASSERT_EQ(watcher.ask("watch"), "OK");

  ASSERT_EQ(line.ask("switch all VGA"), "OK");
  ASSERT_EQ(line.ask("plan-save 1"), "OK");
  ASSERT_EQ(line.ask("plan-save 2"), "OK");
  ASSERT_EQ(line.ask("tour start Lobby"), "OK") << "two words for tour-start too";
  const QJsonObject step = nextEvent(watcher, "tour", [](const QJsonObject& e) { return e["shown"].toBool(); });
  EXPECT_EQ(step["plan"].toInt(), 1);
  EXPECT_EQ(sources(line), (std::vector<std::string>{"VGA", "VGA", "VGA", "VGA"})) << "plan 1 shown";

  ASSERT_EQ(line.ask("alarm raise Fire"), "OK");
  EXPECT_EQ(sources(line), (std::vector<std::string>{"DVI", "DVI", "VGA", "VGA"}));
  const QJsonObject raised = nextEvent(watcher, "alarm");
  EXPECT_EQ(raised["name"].toString(), "Fire");
  EXPECT_EQ(raised["state"].toString(), "raised");
  const QByteArray tours = line.ask("get tours");
  EXPECT_EQ(QJsonDocument::fromJson(tours.mid(3)).object()["running"].toObject()["state"].toString(), "paused") << tours.toStdString();

  // A less urgent alarm waits; repeating a raise changes nothing.
  ASSERT_EQ(line.ask("alarm raise Door"), "OK");
  ASSERT_EQ(line.ask("alarm raise Fire"), "OK");
  EXPECT_EQ(sources(line), (std::vector<std::string>{"DVI", "DVI", "VGA", "VGA"}));
  const QByteArray alarms = line.ask("get alarms");
  const QJsonObject a = QJsonDocument::fromJson(alarms.mid(3)).object();
  EXPECT_EQ(a["shown"].toString(), "Fire") << alarms.toStdString();
  EXPECT_EQ(a["raised"].toArray().size(), 2);

  ASSERT_EQ(line.ask("alarm clear Fire"), "OK");
  EXPECT_EQ(sources(line), (std::vector<std::string>{"VGA", "VGA", "AV", "AV"})) << "Fire gone, Door up";
  ASSERT_EQ(line.ask("alarm clear Door"), "OK");
  EXPECT_EQ(sources(line), (std::vector<std::string>{"VGA", "VGA", "VGA", "VGA"}));
  const QByteArray after = line.ask("get tours");
  EXPECT_EQ(QJsonDocument::fromJson(after.mid(3)).object()["running"].toObject()["state"].toString(), "running") << after.toStdString();

  EXPECT_TRUE(line.ask("alarm raise Nobody").startsWith("ERR no such alarm"));
  EXPECT_TRUE(line.ask("alarm sideways Fire").startsWith("ERR unknown command"));
  EXPECT_TRUE(line.ask("alarm-set Gate 1 --plan 1").startsWith("ERR")) << "defining needs an admin";
}

}  // namespace
}  // namespace wall::test
