#pragma once
// The operation history: one row per operation that reached the wall or was
// refused, kept in an SQLite database beside the settings file
// (`Setting.history.sqlite` beside `Setting.ini`).
//
// Rows are written on a thread of the store's own, from a queue: the caller
// (the user interface) never waits for the disk. Each batch taken from the
// queue is one transaction, committed at once, in write-ahead-log mode, so a
// crash of the program loses at most the rows not yet taken. A database that
// cannot be opened or written (corrupt, locked by another program, a full
// disk) is reported once and the program goes on without history: rows
// recorded after that are dropped, nothing else is disturbed.
//
// Rows older than the retention (days; 0 keeps everything) are removed when
// the database opens and once a day after.

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace wall {

struct HistoryEntry {
  qint64 id = 0;
  qint64 timeMs = 0;    // when the operation was asked for, ms since the epoch (UTC)
  QString frontEnd;     // desktop, wallctl, api, line, timer, tour, alarm
  QString who;          // the desktop's login level, a token's id, the local user ...
  QString operation;    // the operation table's row name ("switch", "plan-recall" ...)
  QString args;         // its arguments, a JSON object
  QString result;       // sent, refused, dropped, cancelled, partly sent
  QString detail;       // why it was refused; what of it went out
  qint64 bytesSent = 0;
  qint64 durationMs = 0;
  QString before;       // what the touched units showed before (JSON), for undo; empty: nothing to undo
  qint64 undoOf = 0;    // the row this one undid
};

struct HistoryQuery {
  qint64 sinceMs = 0;
  qint64 untilMs = std::numeric_limits<qint64>::max();
  qint64 afterId = 0;
  QString frontEnd;  // empty: any
  QString result;    // empty: any
  int limit = 1000;  // the newest `limit` rows of the range, oldest first
};

class HistoryStore : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultRetentionDays = 90;

  // `path`: the database file. Nothing is opened until open().
  explicit HistoryStore(QString path, int retentionDays = kDefaultRetentionDays, QObject* parent = nullptr);
  // Writes what is queued, then closes.
  ~HistoryStore() override;
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // "/x/Setting.ini" -> "/x/Setting.history.sqlite".
  static QString pathBeside(const QString& settingsPath);

  // Opens the database on the store's thread and returns at once; rows
  // recorded meanwhile wait for it. Failure is told by unavailable().
  void open();
  // Waits for the open's outcome: true when the history is kept.
  bool waitOpen(int timeoutMs);
  bool available() const { return state_.load() == State::Open; }
  const QString& path() const { return path_; }
  int retentionDays() const { return retentionDays_; }

  // Queues a row (its id and, when 0, its time are filled in). Never waits
  // for the disk.
  void record(HistoryEntry entry);
  // Waits until every row queued so far is committed (or dropped). False on timeout.
  bool flush(int timeoutMs);

  // Reads on the calling thread, through a connection of its own (the
  // write-ahead log lets it read while rows are written).
  std::vector<HistoryEntry> query(const HistoryQuery& q) const;
  std::optional<HistoryEntry> entry(qint64 id) const;

  // Tests: the clock the retention counts from (ms since the epoch), and a prune now.
  void setClock(std::function<qint64()> nowMs);
  void pruneNow();

 signals:
  // A row was committed (emitted from the store's thread; connect normally
  // to receive it on yours).
  void recorded(const wall::HistoryEntry& entry);
  // The history cannot be kept: said once.
  void unavailable(const QString& why);

 private:
  enum class State { Closed, Opening, Open, Failed };
  void work();
  bool openDatabase(const QString& connection);
  bool writeBatch(const QString& connection, std::vector<HistoryEntry>& batch);
  bool prune(const QString& connection);
  void fail(const QString& why);
  qint64 nowMs() const;
  QString readConnection() const;

  QString path_;
  int retentionDays_;
  std::function<qint64()> clock_;
  std::atomic<State> state_{State::Closed};
  std::atomic<bool> reported_{false};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<HistoryEntry> queue_;
  bool busy_ = false;  // a batch is being written
  bool stop_ = false;
  bool pruneAsked_ = false;
  std::thread thread_;
  mutable QString readName_;
};

}  // namespace wall

Q_DECLARE_METATYPE(wall::HistoryEntry)
