/*
 * Shows the stored operation history as a filtered table and undoes one chosen entry. refresh asks
 * the store for the rows the three combo boxes select and keeps them in rows_. showRows rebuilds
 * the table and the state line from rows_, then selectionChanged decides whether undo may be
 * pressed. The combo boxes hold the history's own keys as item data and get their texts from
 * retranslate, so a language switch leaves the filters alone. The store's recorded and unavailable
 * signals re-read the rows on their own.
 */
#include "gui/app/history_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "gui/app/main_window.h"
#include "io/app_context.h"
#include "io/operation_history.h"

namespace wall {

namespace {

// The most rows one query returns.
constexpr int kRowsShown = 2000;
// The database opens at start-up; a refresh before it is open waits this long.
constexpr int kOpenMs = 2000;
// A 64-bit hour: 720 hours × 3,600,000 ms is 2,592,000,000, more than an int holds.
constexpr qint64 kHourMs = 3600LL * 1000;

// The periods of the time filter, in hours back from now (0: everything).
constexpr int kPeriodHours[] = {0, 1, 24, 24 * 7, 24 * 30};
// The front ends and results as the history stores them.
const char* const kFrontEnds[] = {"desktop", "wallctl", "api", "line", "timer", "tour", "alarm"};
// In the same order as the result texts in retranslate, which put "全部" at index 0 ahead of them.
const char* const kResults[] = {"sent", "refused", "dropped", "cancelled", "partly sent", "done"};

// The cell order in showRows and the header labels in retranslate both follow this order.
enum Column { Time, FrontEnd, Who, Operation, Args, Result, Bytes, Duration, ColumnCount };

}  // namespace

HistoryDialog::HistoryDialog(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName("historyDialog");
  setModal(false);
  resize(960, 480);
  period_ = new QComboBox(this);
  period_->setObjectName("historyPeriod");
  frontEnd_ = new QComboBox(this);
  frontEnd_->setObjectName("historyFrontEnd");
  result_ = new QComboBox(this);
  result_->setObjectName("historyResult");
  periodLabel_ = new QLabel(this);
  frontEndLabel_ = new QLabel(this);
  resultLabel_ = new QLabel(this);
  // Items start without text; retranslate fills them by position, so its text arrays must be at
  // least as long as each combo box.
  for (int i = 0; i < static_cast<int>(std::size(kPeriodHours)); ++i) period_->addItem(QString());
  frontEnd_->addItem(QString());
  // Index 0 carries no data, so query passes an empty string for it; the other entries carry the
  // stored key.
  for (const char* f : kFrontEnds) frontEnd_->addItem(QString(), QString::fromLatin1(f));
  result_->addItem(QString());
  for (const char* r : kResults) result_->addItem(QString(), QString::fromLatin1(r));
  table_ = new QTableWidget(0, ColumnCount, this);
  table_->setObjectName("historyTable");
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setStretchLastSection(false);
  // Only the arguments column takes up the spare width; the others are sized to their contents in
  // showRows.
  table_->horizontalHeader()->setSectionResizeMode(Args, QHeaderView::Stretch);
  undo_ = new QPushButton(this);
  undo_->setObjectName("historyUndo");
  undo_->setEnabled(false);
  refresh_ = new QPushButton(this);
  refresh_->setObjectName("historyRefresh");
  state_ = new QLabel(this);
  state_->setObjectName("historyState");

  auto* filters = new QHBoxLayout;
  filters->addWidget(periodLabel_);
  filters->addWidget(period_);
  filters->addWidget(frontEndLabel_);
  filters->addWidget(frontEnd_);
  filters->addWidget(resultLabel_);
  filters->addWidget(result_);
  filters->addStretch();
  filters->addWidget(refresh_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(state_, 1);
  buttons->addWidget(undo_);
  auto* box = new QVBoxLayout(this);
  box->addLayout(filters);
  box->addWidget(table_, 1);
  box->addLayout(buttons);

  // Any filter change reads the rows again at once.
  for (QComboBox* c : {period_, frontEnd_, result_}) {
    connect(c, &QComboBox::currentIndexChanged, this, &HistoryDialog::refresh);
  }
  connect(refresh_, &QPushButton::clicked, this, &HistoryDialog::refresh);
  connect(undo_, &QPushButton::clicked, this, &HistoryDialog::undoSelected);
  connect(table_, &QTableWidget::itemSelectionChanged, this, &HistoryDialog::selectionChanged);
  // New rows show while the window is open.
  connect(&app_.history(), &OperationHistory::recorded, this, [this] {
    // A hidden dialog skips the read; openDialog reads afresh when it is shown.
    if (isVisible()) refresh();
  });
  // Re-reads even while hidden, so the state line names the store's path once rows can no longer
  // be kept.
  connect(&app_.history(), &OperationHistory::unavailable, this, [this] { refresh(); });
  retranslate();
}

void HistoryDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void HistoryDialog::retranslate() {
  setWindowTitle(tr("操作记录"));
  periodLabel_->setText(tr("时间"));
  frontEndLabel_->setText(tr("来源"));
  resultLabel_->setText(tr("结果"));
  const QString periods[] = {tr("全部"), tr("最近一小时"), tr("最近一天"), tr("最近七天"), tr("最近三十天")};
  // The loops run over the combo boxes' counts, matching the items added in the constructor.
  for (int i = 0; i < period_->count(); ++i) period_->setItemText(i, periods[i]);
  const QString frontEnds[] = {tr("全部"), tr("桌面"), QStringLiteral("wallctl"), tr("API"), tr("文本协议"),
                               tr("定时"), tr("轮巡"), tr("报警")};
  for (int i = 0; i < frontEnd_->count(); ++i) frontEnd_->setItemText(i, frontEnds[i]);
  const QString results[] = {tr("全部"), tr("已发送"), tr("被拒绝"), tr("未发送"), tr("已取消"), tr("部分发送"), tr("已完成")};
  for (int i = 0; i < result_->count(); ++i) result_->setItemText(i, results[i]);
  table_->setHorizontalHeaderLabels({tr("时间"), tr("来源"), tr("操作者"), tr("操作"), tr("参数"), tr("结果"),
                                     tr("字节"), tr("耗时(ms)")});
  undo_->setText(tr("撤销"));
  refresh_->setText(tr("刷新"));
  // The undo note is in the old language and would mix languages on the state line.
  note_.clear();  // said in the other language
  showRows();
}

HistoryQuery HistoryDialog::query() const {
  HistoryQuery q;
  q.limit = kRowsShown;
  // A current index of −1 (no item) falls back to period 0, everything.
  const int hours = kPeriodHours[std::max(0, period_->currentIndex())];
  // For "最近一天", hours = 24, so the query starts at now − 86,400,000 ms.
  if (hours > 0) q.sinceMs = QDateTime::currentMSecsSinceEpoch() - hours * kHourMs;
  q.frontEnd = frontEnd_->currentData().toString();
  q.result = result_->currentData().toString();
  return q;
}

void HistoryDialog::openDialog() {
  refresh();
  show();
  raise();
}

void HistoryDialog::refresh() {
  HistoryStore& store = app_.history().store();
  // Waits up to kOpenMs for the store opened at start-up. If it is still not available the table
  // empties and the state line says why.
  store.waitOpen(kOpenMs);
  rows_ = store.available() ? store.query(query()) : std::vector<HistoryEntry>{};
  showRows();
}

void HistoryDialog::showRows() {
  // The id of the entry under the current row, or 0 when there is none. The row that carries this
  // id after the rebuild is selected again.
  const qint64 selected = [this] {
    const int r = table_->currentRow();
    return r >= 0 && r < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(r)].id : 0;
  }();
  table_->setRowCount(static_cast<int>(rows_.size()));
  auto frontEndText = [this](const QString& f) {
    const int i = frontEnd_->findData(f);
    // findData looks up the stored key. A key no filter entry knows is shown as stored, and index
    // 0 ("全部") never labels a row.
    return i > 0 ? frontEnd_->itemText(i) : f;
  };
  auto resultText = [this](const QString& r) {
    const int i = result_->findData(r);
    return i > 0 ? result_->itemText(i) : r;
  };
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const HistoryEntry& e = rows_[static_cast<std::size_t>(i)];
    QString result = resultText(e.result);
    // Any detail the store kept follows the result in brackets, e.g. "被拒绝 (…)".
    if (!e.detail.isEmpty()) result += QStringLiteral(" (%1)").arg(e.detail);
    QString args = e.args;
    // An entry that undid another shows the undone entry's number in place of its arguments.
    if (e.undoOf > 0) args = tr("撤销 #%1").arg(e.undoOf);
    const QString cells[ColumnCount] = {
        QDateTime::fromMSecsSinceEpoch(e.timeMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        frontEndText(e.frontEnd),
        e.who,
        e.operation,
        args,
        result,
        QString::number(e.bytesSent),
        QString::number(e.durationMs)};
    for (int c = 0; c < ColumnCount; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // Every cell carries the entry's id, whichever column is clicked.
      item->setData(Qt::UserRole, e.id);
      table_->setItem(i, c, item);
    }
    if (e.id == selected) table_->selectRow(i);
  }
  table_->resizeColumnsToContents();
  HistoryStore& store = app_.history().store();
  // Shows the row count, or the store's path when the store is not available; the last undo note
  // follows it.
  QString state = store.available() ? tr("共 %1 条记录").arg(rows_.size()) : tr("操作记录不可用：%1").arg(store.path());
  if (!note_.isEmpty()) state += QStringLiteral("  ") + note_;
  state_->setText(state);
  // Runs after each rebuild because the selection may have moved or vanished.
  selectionChanged();
}

void HistoryDialog::selectionChanged() {
  const int r = table_->currentRow();
  // currentRow can outlive a cleared selection, so a selected item is required as well.
  const bool chosen = !table_->selectedItems().isEmpty() && r >= 0 && r < static_cast<int>(rows_.size());
  const HistoryEntry* e = chosen ? &rows_[static_cast<std::size_t>(r)] : nullptr;
  // Undo needs a stored "before" state and an operation that changesLayout accepts.
  undo_->setEnabled(e && !e->before.isEmpty() && changesLayout(e->operation));
}

void HistoryDialog::undoSelected() {
  const int r = table_->currentRow();
  if (r < 0 || r >= static_cast<int>(rows_.size())) return;
  const qint64 id = rows_[static_cast<std::size_t>(r)].id;
  // Disabled while the undo runs. The callback's showRows ends in selectionChanged, which enables
  // the button again from the selection.
  undo_->setEnabled(false);
  note_ = tr("正在撤销 #%1 ...").arg(id);
  showRows();
  // The undo is recorded as a new desktop operation. Its callback reports the outcome in note_ and
  // rebuilds the list.
  app_.history().undo(id, desktopCaller(app_.session()), [this, id](const OpResult& result) {
    note_ = result.ok() ? tr("已撤销 #%1").arg(id)
                        : tr("撤销 #%1 未完成：%2").arg(id).arg(QString::fromStdString(result.error));
    showRows();
  });
}

namespace {

// Keeps the menu entry's text in the window's language.
class HistoryMenuText : public QObject {
 public:
  // Sets the text at once, then again on each LanguageChange the watched window receives.
  HistoryMenuText(QAction* action, QObject* parent) : QObject(parent), action_(action) { retranslate(); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) retranslate();
    // Never consumes the event; the window handles its own language change as well.
    return false;
  }

 private:
  void retranslate() { action_->setText(HistoryDialog::tr("操作记录")); }
  QAction* action_;
};

}  // namespace

void installHistory(MainWindow& window, AppContext& app) {
  // The dialog is parented to the window and is deleted with it.
  auto* dialog = new HistoryDialog(app, &window);
  QMenu* systemMenu = window.menu("N1");
  // Without the system menu the dialog exists but nothing opens it.
  if (!systemMenu) return;
  auto* action = new QAction(&window);
  action->setObjectName("historyEntry");
  // Before the separator above "退出".
  QAction* quit = window.menuEntry("N6");
  const QList<QAction*> entries = systemMenu->actions();
  // Index of "退出" in the menu, or −1 when it or its entry is missing.
  const qsizetype at = quit ? entries.indexOf(quit) : -1;
  // With quit at index 5, inserts before entry 4 (the separator above it). With quit first,
  // inserts before quit itself. With no quit, insertAction(nullptr, …) appends at the end.
  systemMenu->insertAction(at > 0 ? entries[at - 1] : quit, action);
  QObject::connect(action, &QAction::triggered, dialog, &HistoryDialog::openDialog);
  // Parented to the window; it filters the window's events to follow its language changes.
  window.installEventFilter(new HistoryMenuText(action, &window));
  // A row the store could not keep is said once, in the status bar.
  QObject::connect(&app.history(), &OperationHistory::unavailable, &window, [&window](const QString& why) {
    // showNote keeps the message in the status bar for 8 seconds.
    window.showNote(HistoryDialog::tr("操作记录不可用，程序继续运行：%1").arg(why));
  });
}

}  // namespace wall
