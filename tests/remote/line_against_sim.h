#pragma once
// A room controller's view of a wall: `wallctl serve` on the wall port, the
// simulated wall (`wallctl sim`) at its far end, commands as lines of the
// line protocol. What the wall shows is asked of the simulated wall itself
// (a read-back of a unit's source over the wall port), not of the program.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <string>
#include <vector>

#include "../e2e/child_process.h"
#include "serve_fixture.h"

namespace wall::test {

class LineAgainstSim : public ::testing::Test {
 protected:
  // A 2 x 2 wall without matrices; `extra` adds sections (alarms ...).
  void start(const std::string& extra) {
    using namespace std::chrono_literals;
    sim = std::make_unique<ChildProcess>(WALLCTL_PATH, std::vector<std::string>{"sim", "--link", link, "--cmd-form", "0"});
    ASSERT_TRUE(sim->waitForLine("sim: wall", 5s)) << "the simulated wall did not start";
    dir.write("Setting.ini", "[YbCommDevice1 Com Set]\nDevice=" + link +
                                 "\n[SETTING]\nRow=2\nCol=2\nCmdForm=0\nMatrixToScreenTime=1\n[Matrix]\nMatrix_Use=0\n" +
                                 extra);
    served = std::make_unique<Served>(dir, std::vector<std::string>{}, false);
    ASSERT_TRUE(served->running());
    commands = std::make_unique<LineClient>(served->tcpPort());
    ASSERT_TRUE(commands->connected());
  }

  // A command line and its answer, which must be OK.
  void ok(const QByteArray& line) {
    const QByteArray reply = commands->ask(line);
    ASSERT_TRUE(reply.startsWith("OK")) << line.toStdString() << " -> " << reply.toStdString();
  }
  // The source code the simulated wall reports for a unit, read back over
  // the wall port (-1 when it did not answer).
  int sourceAt(const char* unit) {
    const QByteArray reply = commands->ask(QByteArray("read ") + unit + " 0x30");
    EXPECT_TRUE(reply.startsWith("OK ")) << reply.toStdString();
    return QJsonDocument::fromJson(reply.mid(3)).object()["value"].toInt(-1);
  }
  // The four units, row by row.
  std::vector<int> wall() { return {sourceAt("1,1"), sourceAt("1,2"), sourceAt("2,1"), sourceAt("2,2")}; }

  TempDir dir;
  std::string link = dir.file("wall");
  std::unique_ptr<ChildProcess> sim;
  std::unique_ptr<Served> served;
  std::unique_ptr<LineClient> commands;
};

}  // namespace wall::test
