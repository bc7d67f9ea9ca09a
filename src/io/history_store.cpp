/*
 * Keeps the operation history in an SQLite table. Callers queue rows from any thread, and one
 * worker thread started by open() opens the database, then takes up to 256 queued rows at a time
 * and commits each batch as one transaction. The worker also prunes rows older than the retention
 * when the database opens and about daily after that. The mutex guards the queue and the busy,
 * stop and prune flags: wake_ rouses the worker, and idle_ tells waitOpen and flush that the work
 * has moved on. Reads go through a second connection made on first use, and any database error on
 * the worker leaves the store Failed for good.
 */
#include "io/history_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <QtDebug>
#include <algorithm>
#include <chrono>

namespace wall {

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
// A database another program holds is waited for this long before it counts as locked.
constexpr int kBusyMs = 1000;
// At most this many queued rows go into one transaction.
constexpr std::size_t kMaxBatch = 256;

// Run on each open with IF NOT EXISTS, so an existing file keeps its rows. The time index serves
// both the range reads and the prune's DELETE.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS history ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time INTEGER NOT NULL,"
    " front_end TEXT NOT NULL,"
    " who TEXT NOT NULL DEFAULT '',"
    " operation TEXT NOT NULL,"
    " args TEXT NOT NULL DEFAULT '{}',"
    " result TEXT NOT NULL,"
    " detail TEXT NOT NULL DEFAULT '',"
    " bytes_sent INTEGER NOT NULL DEFAULT 0,"
    " duration_ms INTEGER NOT NULL DEFAULT 0,"
    " before_state TEXT NOT NULL DEFAULT '',"
    " undo_of INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS history_time ON history(time)",
};

// entryOf reads by position in exactly this order, so a column added or moved here must be changed
// there too.
const char* const kColumns =
    "id, time, front_end, who, operation, args, result, detail, bytes_sent, duration_ms, before_state, undo_of";

// A null QString binds as SQL NULL: the columns hold text, empty at least.
QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

QString errorOf(const QSqlQuery& q) { return q.lastError().text(); }

HistoryEntry entryOf(const QSqlQuery& q) {
  HistoryEntry e;
  e.id = q.value(0).toLongLong();
  e.timeMs = q.value(1).toLongLong();
  e.frontEnd = q.value(2).toString();
  e.who = q.value(3).toString();
  e.operation = q.value(4).toString();
  e.args = q.value(5).toString();
  e.result = q.value(6).toString();
  e.detail = q.value(7).toString();
  e.bytesSent = q.value(8).toLongLong();
  e.durationMs = q.value(9).toLongLong();
  e.before = q.value(10).toString();
  e.undoOf = q.value(11).toLongLong();
  return e;
}

// Runs one statement that returns no rows. On failure the driver's message goes to `why`, which
// must not be null.
bool exec(QSqlDatabase& db, const QString& sql, QString* why) {
  QSqlQuery q(db);
  if (q.exec(sql)) return true;
  *why = errorOf(q);
  return false;
}

}  // namespace

// A negative retention is clamped to 0, which keeps every row.
HistoryStore::HistoryStore(QString path, int retentionDays, QObject* parent)
    : QObject(parent), path_(std::move(path)), retentionDays_(std::max(0, retentionDays)) {
  // Registered so the recorded signal can carry an entry over a queued connection to another
  // thread.
  qRegisterMetaType<wall::HistoryEntry>();
}

// Sets stop_ and wakes the worker. The worker leaves its loop only when the queue is empty and no
// prune is due, so rows queued before this are written, if the database is open, before the join
// returns. A store never opened has no thread, and its queued rows are dropped.
HistoryStore::~HistoryStore() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // The reader's connection is removed here, after the worker has removed its own.
  if (!readName_.isEmpty()) {
    QSqlDatabase::database(readName_, false).close();
    QSqlDatabase::removeDatabase(readName_);
  }
}

QString HistoryStore::pathBeside(const QString& settingsPath) {
  const QFileInfo info(settingsPath);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".history.sqlite"));
}

void HistoryStore::setClock(std::function<qint64()> nowMs) { clock_ = std::move(nowMs); }

qint64 HistoryStore::nowMs() const { return clock_ ? clock_() : QDateTime::currentMSecsSinceEpoch(); }

// Only the first call, made from Closed, starts the worker. A later call, including one after a
// failure, does nothing, so a failed store stays failed.
void HistoryStore::open() {
  State expected = State::Closed;
  if (!state_.compare_exchange_strong(expected, State::Opening)) return;
  thread_ = std::thread([this] { work(); });
}

bool HistoryStore::waitOpen(int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lock(mutex_);
  // Wakes when the worker leaves Opening, either for Open or for Failed. A store never opened
  // stays Closed, so this returns false at once.
  idle_.wait_until(lock, until, [this] { return state_.load() != State::Opening; });
  return state_.load() == State::Open;
}

// The state becomes Failed on every call, but the warning and the unavailable signal go out only
// for the first failure, on the thread that failed.
void HistoryStore::fail(const QString& why) {
  state_.store(State::Failed);
  if (reported_.exchange(true)) return;
  qWarning().noquote() << QStringLiteral("history: %1: %2; going on without history").arg(path_, why);
  emit unavailable(why);
}

void HistoryStore::record(HistoryEntry entry) {
  // Rows recorded while the store is Closed or Opening are queued and wait for the open. Once it
  // is Failed they are dropped here without taking the lock.
  if (entry.timeMs == 0) entry.timeMs = nowMs();
  const State s = state_.load();
  if (s == State::Failed) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(entry));
  }
  wake_.notify_one();
}

bool HistoryStore::flush(int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lock(mutex_);
  // Before open() nothing will ever drain the queue, so this answers at once instead of waiting.
  if (state_.load() == State::Closed) return queue_.empty();
  return idle_.wait_until(lock, until, [this] {
    // busy_ and pruneAsked_ keep this from returning while a taken batch or a prune is still
    // running, even though the queue already looks empty. Failed ends the wait because the queue
    // is cleared then.
    return (queue_.empty() && !busy_ && !pruneAsked_ && state_.load() != State::Opening) || state_.load() == State::Failed;
  });
}

void HistoryStore::pruneNow() {
  {
    std::lock_guard lock(mutex_);
    pruneAsked_ = true;
  }
  wake_.notify_one();
}

// Every step below must succeed, and any failure goes through fail(). The busy timeout makes a
// database held by another program wait kBusyMs before a lock error is raised.
bool HistoryStore::openDatabase(const QString& connection) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
  db.setDatabaseName(path_);
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMs));
  if (!db.open()) {
    fail(db.lastError().text());
    return false;
  }
  QString why;
  // The first statements read the file: a file that is no database fails here.
  QSqlQuery mode(db);
  if (!mode.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !mode.next()) {
    fail(errorOf(mode));
    return false;
  }
  // SQLite answers with the journal mode it actually took. Anything but wal counts as a failure,
  // because reads beside writes depend on the write-ahead log.
  if (mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
    fail(QStringLiteral("the write-ahead log cannot be used (journal mode %1)").arg(mode.value(0).toString()));
    return false;
  }
  // Committed rows survive a crash of the program; the log is synced at checkpoints.
  if (!exec(db, QStringLiteral("PRAGMA synchronous=NORMAL"), &why)) {
    fail(why);
    return false;
  }
  for (const char* sql : kSchema) {
    if (!exec(db, QString::fromLatin1(sql), &why)) {
      fail(why);
      return false;
    }
  }
  // Who did what, and from where: for the owner's eyes only, as the settings are.
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    if (QFile::exists(path_ + suffix)) QFile::setPermissions(path_ + suffix, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return prune(connection);
}

bool HistoryStore::prune(const QString& connection) {
  // 0 days keeps every row.
  if (retentionDays_ == 0) return true;
  QSqlDatabase db = QSqlDatabase::database(connection, false);
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM history WHERE time < ?"));
  // Example: 90 days puts the cutoff 7,776,000,000 ms before now. The int days are multiplied by a
  // qint64, so the product does not overflow.
  q.addBindValue(nowMs() - retentionDays_ * kDayMs);
  if (!q.exec()) {
    fail(errorOf(q));
    return false;
  }
  return true;
}

// The whole batch is one transaction, so a failing insert or commit rolls back every row of it and
// fails the store. Each row's id is filled in from lastInsertId, so the recorded signal carries
// it.
bool HistoryStore::writeBatch(const QString& connection, std::vector<HistoryEntry>& batch) {
  QSqlDatabase db = QSqlDatabase::database(connection, false);
  if (!db.transaction()) {
    fail(db.lastError().text());
    return false;
  }
  QSqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO history (time, front_end, who, operation, args, result, detail, bytes_sent,"
                           " duration_ms, before_state, undo_of) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
  for (HistoryEntry& e : batch) {
    q.addBindValue(e.timeMs);
    q.addBindValue(text(e.frontEnd));
    q.addBindValue(text(e.who));
    q.addBindValue(text(e.operation));
    // Empty arguments are stored as an empty JSON object, so a reader can always parse them.
    q.addBindValue(e.args.isEmpty() ? QStringLiteral("{}") : e.args);
    q.addBindValue(text(e.result));
    q.addBindValue(text(e.detail));
    q.addBindValue(e.bytesSent);
    q.addBindValue(e.durationMs);
    q.addBindValue(text(e.before));
    q.addBindValue(e.undoOf);
    if (!q.exec()) {
      const QString why = errorOf(q);
      db.rollback();
      fail(why);
      return false;
    }
    e.id = q.lastInsertId().toLongLong();
  }
  if (!db.commit()) {
    const QString why = db.lastError().text();
    db.rollback();
    fail(why);
    return false;
  }
  return true;
}

void HistoryStore::work() {
  // The pointer value makes the connection name unique for each store in the process.
  const QString connection = QStringLiteral("wall-history-w-%1").arg(reinterpret_cast<quintptr>(this));
  bool ok = openDatabase(connection);
  {
    std::lock_guard lock(mutex_);
    // Open is stored under the mutex, so waiters on idle_ see it through their predicate. On
    // failure, fail() has already set Failed and the queue is dropped.
    if (ok) state_.store(State::Open);
    else queue_.clear();
  }
  idle_.notify_all();
  // The open has just pruned, so the next prune is a day away.
  qint64 nextPrune = nowMs() + kDayMs;
  while (ok) {
    std::vector<HistoryEntry> batch;
    bool pruneDue = false;
    {
      std::unique_lock lock(mutex_);
      // The ten-minute timeout lets an idle worker still notice when the daily prune is due.
      wake_.wait_for(lock, std::chrono::minutes(10), [this] { return stop_ || pruneAsked_ || !queue_.empty(); });
      while (!queue_.empty() && batch.size() < kMaxBatch) {
        batch.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
      pruneDue = pruneAsked_ || nowMs() >= nextPrune;
      pruneAsked_ = false;
      // Set before the lock is released, so flush never sees an empty queue while this batch is
      // still unwritten.
      busy_ = !batch.empty() || pruneDue;
      // Ends only when stop_ is set and nothing is left to do; this is how the destructor drains
      // the queue.
      if (batch.empty() && !pruneDue && stop_) break;
    }
    // Written outside the lock, so record() never waits for the disk.
    if (!batch.empty()) {
      ok = writeBatch(connection, batch);
      if (ok) {
        // Emitted only after the commit, carrying the ids that writeBatch filled in.
        for (const HistoryEntry& e : batch) emit recorded(e);
      }
    }
    if (ok && pruneDue) {
      ok = prune(connection);
      nextPrune = nowMs() + kDayMs;
    }
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
      // After a failure, rows queued in the meantime are dropped and the loop ends.
      if (!ok) queue_.clear();
    }
    idle_.notify_all();
  }
  {
    // The handle lives in this inner block, so no copy of it is alive when the connection is
    // removed.
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  idle_.notify_all();
}

// Opened on the first read and kept for the store's life. An open failure is not reported here:
// query() checks isOpen, and entry() fails at exec.
QString HistoryStore::readConnection() const {
  if (readName_.isEmpty()) {
    readName_ = QStringLiteral("wall-history-r-%1").arg(reinterpret_cast<quintptr>(this));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), readName_);
    db.setDatabaseName(path_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMs));
    db.open();
  }
  return readName_;
}

std::vector<HistoryEntry> HistoryStore::query(const HistoryQuery& hq) const {
  std::vector<HistoryEntry> rows;
  if (!available()) return rows;
  QSqlDatabase db = QSqlDatabase::database(readConnection(), false);
  if (!db.isOpen()) return rows;
  // Each filter is a bound parameter, and the binds below follow the same order as the clauses.
  QString sql = QStringLiteral("SELECT %1 FROM history WHERE time >= ? AND time <= ? AND id > ?").arg(QLatin1String(kColumns));
  if (!hq.frontEnd.isEmpty()) sql += QStringLiteral(" AND front_end = ?");
  if (!hq.result.isEmpty()) sql += QStringLiteral(" AND result = ?");
  // DESC with LIMIT picks the newest rows, and the reverse below returns them oldest first.
  // Example: with ids 1 to 5 in range and a limit of 2, it reads 5 and 4 and returns 4, 5. afterId
  // lets a reader fetch only rows newer than the last one it saw.
  sql += QStringLiteral(" ORDER BY time DESC, id DESC LIMIT ?");
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(sql);
  q.addBindValue(hq.sinceMs);
  q.addBindValue(hq.untilMs);
  q.addBindValue(hq.afterId);
  if (!hq.frontEnd.isEmpty()) q.addBindValue(hq.frontEnd);
  if (!hq.result.isEmpty()) q.addBindValue(hq.result);
  // A negative limit becomes 0, which returns no rows.
  q.addBindValue(std::max(0, hq.limit));
  if (!q.exec()) {
    qWarning().noquote() << "history: reading" << path_ << "failed:" << errorOf(q);
    return rows;
  }
  while (q.next()) rows.push_back(entryOf(q));
  std::reverse(rows.begin(), rows.end());
  return rows;
}

// Empty when the store is not open, the id is unknown or the read fails.
std::optional<HistoryEntry> HistoryStore::entry(qint64 id) const {
  if (!available()) return std::nullopt;
  QSqlDatabase db = QSqlDatabase::database(readConnection(), false);
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT %1 FROM history WHERE id = ?").arg(QLatin1String(kColumns)));
  q.addBindValue(id);
  if (!q.exec() || !q.next()) return std::nullopt;
  return entryOf(q);
}

}  // namespace wall
