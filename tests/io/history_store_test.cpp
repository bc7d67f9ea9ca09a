// The history store on real files: rows kept and read back by time, front
// end and result; a file that is no database and one locked by another
// program are reported once and the program goes on; the retention removes
// old rows at open and later; a program killed during a burst of rows loses
// none it had committed.

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>

#include "../e2e/child_process.h"
#include "io/history_store.h"

namespace wall {
namespace {

// This is the upper bound for every wait on the store's background work: open, flush and the
// child's output.
constexpr int kWaitMs = 30000;
// One day in milliseconds: 24 × 3600 × 1000 = 86,400,000.
constexpr qint64 kDay = 24LL * 3600 * 1000;
// A fixed "now" makes the row times and the retention cut-offs the same on every run.
constexpr qint64 kNow = 1900000000000LL;  // 2030-03-17

// Only the front end, operation, result and time vary between rows. The remaining fields are
// fixed, so the tests can check they are read back unchanged.
HistoryEntry row(const char* frontEnd, const char* op, const char* result, qint64 time) {
  HistoryEntry e;
  e.timeMs = time;
  e.frontEnd = QString::fromLatin1(frontEnd);
  e.who = QStringLiteral("token-7");
  e.operation = QString::fromLatin1(op);
  e.args = QStringLiteral(R"({"units":"all","on":true})");
  e.result = QString::fromLatin1(result);
  e.bytesSent = 14;
  e.durationMs = 3;
  return e;
}

// The direct connection runs the lambda on whichever thread emits unavailable, without an event
// loop, which is why the report count is atomic.
struct Counter {
  explicit Counter(HistoryStore& store) {
    QObject::connect(&store, &HistoryStore::unavailable, &store, [this](const QString& why) {
      ++reports;
      lastWhy = why;
    }, Qt::DirectConnection);
  }
  std::atomic<int> reports{0};
  QString lastWhy;
};

TEST(HistoryStore, RowsAreKeptInTheFileAndReadBackByTimeFrontEndAndResult) {
  QTemporaryDir dir;
  // pathBeside replaces the settings file's suffix, so Setting.ini becomes Setting.history.sqlite
  // in the same directory.
  const QString path = HistoryStore::pathBeside(dir.filePath("Setting.ini"));
  EXPECT_EQ(path, dir.filePath("Setting.history.sqlite"));
  {
    HistoryStore store(path);
    // The clock is set before open, so the store never stamps a row with the real time.
    store.setClock([] { return kNow; });
    store.open();
    ASSERT_TRUE(store.waitOpen(kWaitMs));
    store.record(row("api", "power", "sent", kNow - 3000));
    store.record(row("line", "switch", "refused", kNow - 2000));
    store.record(row("desktop", "plan-recall", "dropped", kNow - 1000));
    // A time of 0 counts as no time: the store takes the clock's kNow, which makes this row the
    // newest.
    HistoryEntry noTime = row("timer", "power", "sent", 0);
    store.record(noTime);
    ASSERT_TRUE(store.flush(kWaitMs));
    // An empty query returns every row, oldest first, so the row without a time comes last at
    // index 3.
    const auto all = store.query({});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].operation, "power");
    EXPECT_EQ(all[0].who, "token-7");
    EXPECT_EQ(all[0].args, R"({"units":"all","on":true})");
    EXPECT_EQ(all[0].bytesSent, 14);
    EXPECT_EQ(all[3].timeMs, kNow) << "a row without a time takes the clock's";
    // Since a time, oldest first.
    const auto recent = store.query(HistoryQuery{kNow - 2000});
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].frontEnd, "line");
    EXPECT_EQ(recent[1].frontEnd, "desktop");
    HistoryQuery refused;
    refused.result = "refused";
    ASSERT_EQ(store.query(refused).size(), 1u);
    HistoryQuery desk;
    desk.frontEnd = "desktop";
    ASSERT_EQ(store.query(desk).size(), 1u);
    EXPECT_EQ(store.query(desk)[0].result, "dropped");
    // The newest rows when a limit cuts the range.
    HistoryQuery two;
    // With limit 2 the two newest rows are kept but still returned oldest first: desktop at kNow −
    // 1000, then timer at kNow.
    two.limit = 2;
    const auto newest = store.query(two);
    ASSERT_EQ(newest.size(), 2u);
    EXPECT_EQ(newest[0].frontEnd, "desktop");
    EXPECT_EQ(newest[1].frontEnd, "timer");
    const auto one = store.entry(all[1].id);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->operation, "switch");
    // An id that no row has yields an empty result.
    EXPECT_FALSE(store.entry(999));
  }
  // The permissions are checked after the first store is destroyed at the end of the block above.
  EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{})
      << "who did what is the owner's to read";
  // A new run reads what the last one kept, in write-ahead-log mode.
  HistoryStore again(path);
  again.setClock([] { return kNow; });
  again.open();
  ASSERT_TRUE(again.waitOpen(kWaitMs));
  EXPECT_EQ(again.query({}).size(), 4u);
  // A separately named connection avoids clashing with the store's own. Its handle is cleared
  // before removeDatabase, so no handle still refers to the connection when it is removed.
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe-mode");
  db.setDatabaseName(path);
  ASSERT_TRUE(db.open());
  {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("PRAGMA journal_mode") && q.next());
    EXPECT_EQ(q.value(0).toString(), "wal");
    ASSERT_TRUE(q.exec("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='history'") && q.next());
    EXPECT_EQ(q.value(0).toString(), "history_time");
  }
  db.close();
  db = {};
  QSqlDatabase::removeDatabase("probe-mode");
}

TEST(HistoryStore, AFileThatIsNoDatabaseIsReportedOnceAndLeftAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Setting.history.sqlite");
  QByteArray junk(8192, '\0');
  // The fixed pattern makes the 8 KiB file reproducible and lets its content be compared byte for
  // byte afterwards.
  for (int i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 131 + 7) % 251);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(junk);
  }
  HistoryStore store(path);
  Counter counter(store);
  store.open();
  // Once the open has failed, records are still accepted and flush succeeds with nothing written.
  // The query stays empty, and the five records add no further report beyond the single one from
  // the open.
  EXPECT_FALSE(store.waitOpen(kWaitMs));
  EXPECT_FALSE(store.available());
  for (int i = 0; i < 5; ++i) store.record(row("api", "power", "sent", kNow));
  EXPECT_TRUE(store.flush(kWaitMs));
  EXPECT_TRUE(store.query({}).empty());
  EXPECT_EQ(counter.reports.load(), 1);
  EXPECT_FALSE(counter.lastWhy.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), junk) << "the damaged file is kept for whoever looks into it";
}

TEST(HistoryStore, ADatabaseLockedByAnotherProgramIsReportedOnceAndTheProgramGoesOn) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Setting.history.sqlite");
  {
    HistoryStore first(path);
    first.open();
    ASSERT_TRUE(first.waitOpen(kWaitMs));
    first.record(row("api", "power", "sent", 0));
    ASSERT_TRUE(first.flush(kWaitMs));
  }
  QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
  holder.setDatabaseName(path);
  ASSERT_TRUE(holder.open());
  {
    QSqlQuery q(holder);
    // The exclusive transaction keeps the file locked until the ROLLBACK below, so the store's
    // open fails and reports a lock.
    ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE")) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec("INSERT INTO history (time, front_end, operation, result) VALUES (1, 'x', 'y', 'z')"));
  }
  {
    HistoryStore store(path);
    Counter counter(store);
    store.open();
    EXPECT_FALSE(store.waitOpen(kWaitMs));
    store.record(row("api", "power", "sent", 0));
    store.record(row("api", "power", "sent", 0));
    EXPECT_TRUE(store.flush(kWaitMs));
    EXPECT_EQ(counter.reports.load(), 1);
    EXPECT_TRUE(counter.lastWhy.contains("lock", Qt::CaseInsensitive)) << counter.lastWhy.toStdString();
  }
  {
    QSqlQuery q(holder);
    ASSERT_TRUE(q.exec("ROLLBACK"));
  }
  holder.close();
  holder = {};
  QSqlDatabase::removeDatabase("holder");
  // Once the other program lets go, the next run keeps history again.
  HistoryStore later(path);
  later.open();
  ASSERT_TRUE(later.waitOpen(kWaitMs));
  // Only the first store's row remains: the holder's insert was rolled back and the locked store
  // wrote nothing.
  EXPECT_EQ(later.query({}).size(), 1u);
}

TEST(HistoryStore, RowsPastTheRetentionGoAtOpenAndAtTheDailyPrune) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Setting.history.sqlite");
  {
    // A retention of 0 keeps every row, so all five ages are stored, even the one 400 days old.
    HistoryStore store(path, 0);  // keeps everything
    store.setClock([] { return kNow; });
    store.open();
    ASSERT_TRUE(store.waitOpen(kWaitMs));
    for (int daysAgo : {400, 91, 89, 30, 1}) store.record(row("api", "power", "sent", kNow - daysAgo * kDay));
    ASSERT_TRUE(store.flush(kWaitMs));
    EXPECT_EQ(store.query({}).size(), 5u);
  }
  // The clock is read through an atomic because the store may call it from its own thread while
  // the test changes it.
  std::atomic<qint64> now{kNow};
  HistoryStore store(path);  // the default: 90 days
  EXPECT_EQ(store.retentionDays(), 90);
  store.setClock([&now] { return now.load(); });
  store.open();
  ASSERT_TRUE(store.waitOpen(kWaitMs));
  auto ages = [&store, &now] {
    std::vector<qint64> days;
    for (const HistoryEntry& e : store.query({})) days.push_back((now.load() - e.timeMs) / kDay);
    return days;
  };
  // Opening with the default 90 days removed the rows aged 400 and 91 days.
  EXPECT_EQ(ages(), (std::vector<qint64>{89, 30, 1}));
  // After two more days the ages become 91, 32 and 3, so the prune removes the 91-day row.
  now = kNow + 2 * kDay;
  store.pruneNow();
  ASSERT_TRUE(store.flush(kWaitMs));
  EXPECT_EQ(ages(), (std::vector<qint64>{32, 3}));
}

// The child: records rows as fast as it can and prints each id once its
// transaction has committed.
TEST(HistoryStore, AProgramKilledDuringABurstKeepsEveryRowItCommitted) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Setting.history.sqlite");
  char self[4096] = {};
  // Reading /proc/self/exe gives this test binary's path, which the child is started from; one
  // byte is held back so the zeroed buffer stays terminated.
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  test::ChildProcess child(self, {"--history-burst", path.toStdString()});
  ASSERT_TRUE(child.waitForLine("committed 300", std::chrono::milliseconds(60000)));
  child.stop(SIGKILL, std::chrono::milliseconds(kWaitMs));
  std::set<qint64> committed;
  for (const std::string& line : child.output()) {
    // "committed " is 10 characters long, so the id starts at offset 10.
    if (line.rfind("committed ", 0) == 0) committed.insert(std::stoll(line.substr(10)));
  }
  ASSERT_GE(committed.size(), 300u);
  HistoryStore store(path);
  store.open();
  ASSERT_TRUE(store.waitOpen(kWaitMs)) << "the database opens after the kill";
  HistoryQuery all;
  // A very large limit keeps any limit from cutting the rows read back.
  all.limit = 1000000;
  std::set<qint64> kept;
  for (const HistoryEntry& e : store.query(all)) {
    kept.insert(e.id);
    EXPECT_EQ(e.operation, "switch");
  }
  for (qint64 id : committed) EXPECT_TRUE(kept.count(id)) << "row " << id << " was committed but is gone";
  // Rows go in order: nothing before the last committed one is missing.
  EXPECT_EQ(static_cast<qint64>(std::count_if(kept.begin(), kept.end(), [&](qint64 id) { return id <= *committed.rbegin(); })),
            *committed.rbegin());
}

}  // namespace

// The burst's child process (see test_main.cpp).
int historyBurst(const QString& path) {
  HistoryStore store(path);
  // The direct connection prints from the committing thread without an event loop, and the flush
  // makes sure the parent sees each line before the kill.
  QObject::connect(&store, &HistoryStore::recorded, &store, [](const HistoryEntry& e) {
    std::printf("committed %lld\n", static_cast<long long>(e.id));
    std::fflush(stdout);
  }, Qt::DirectConnection);
  store.open();
  // The loop below never ends by itself, so a failed open is the child's only exit, with code 1.
  if (!store.waitOpen(kWaitMs)) return 1;
  for (long long n = 0;; ++n) {
    HistoryEntry e = row("api", "switch", "sent", 0);
    // The running number gives every row distinct arguments.
    e.args = QStringLiteral(R"({"n":%1})").arg(n);
    store.record(e);
    // Flushing after every 16th row (n = 15, 31, …) commits the rows in batches while the burst
    // goes on.
    if (n % 16 == 15) store.flush(kWaitMs);
  }
}

}  // namespace wall
