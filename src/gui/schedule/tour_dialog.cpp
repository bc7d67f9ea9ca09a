/*
 * Edits, runs and schedules tours. The left list shows every tour slot; choosing one sets chosen_,
 * which the step table, the delete and start buttons, the timer add button and the operations all
 * read. Steps are added and removed in the table alone, while every change to stored tours, to the
 * running tour and to tour timers goes through run as a named operation row with a history ticket
 * on the OperationRunner. From an answer the dialog takes only the note, the running line and,
 * after tour-set, the chosen slot; the session's notices rebuild the lists, and WallService's tour
 * signals refresh the running line. Each answer is also emitted as answered.
 */
#include "gui/schedule/tour_dialog.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/plans/tour_store.h"
#include "core/schedule/tour_timer.h"
#include "io/app_context.h"
#include "io/operation_history.h"
#include "io/operation_runner.h"
#include "io/wall_service.h"

namespace wall {

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QPushButton* button(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  return b;
}

// The box has no parent until setCellWidget takes it; a stored value outside the range is clamped
// into it, so plan 9 with a range of 1 to 5 shows 5.
QSpinBox* spin(int low, int high, int value) {
  auto* s = new QSpinBox;
  s->setRange(low, high);
  s->setValue(std::clamp(value, low, high));
  return s;
}

}  // namespace

TourDialog::TourDialog(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), ops_(new OperationRunner(app, this)) {
  setObjectName("tourDialog");
  tours_ = new QListWidget(this);
  tours_->setObjectName("tourList");
  name_ = new QLineEdit(this);
  name_->setObjectName("tourName");
  name_->setMaxLength(kMaxTourNameLength);
  steps_ = new QTableWidget(0, 2, this);
  steps_->setObjectName("tourSteps");
  // Row headers stay visible so each step's number can be seen.
  steps_->verticalHeader()->setVisible(true);
  steps_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  addStep_ = button(this, "tourAddStep");
  removeStep_ = button(this, "tourRemoveStep");
  save_ = button(this, "tourSave");
  delete_ = button(this, "tourDelete");
  running_ = new QLabel(this);
  running_->setObjectName("tourRunning");
  running_->setWordWrap(true);
  start_ = button(this, "tourStart");
  pause_ = button(this, "tourPause");
  resume_ = button(this, "tourResume");
  stop_ = button(this, "tourStop");
  timerAction_ = new QComboBox(this);
  timerAction_->setObjectName("tourTimerAction");
  timerRepeat_ = new QComboBox(this);
  timerRepeat_->setObjectName("tourTimerRepeat");
  timerAt_ = new QDateTimeEdit(QDateTime::currentDateTime(), this);
  timerAt_->setObjectName("tourTimerAt");
  timerAt_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  timerAt_->setCalendarPopup(true);
  timerAdd_ = button(this, "tourTimerAdd");
  timers_ = new QListWidget(this);
  timers_->setObjectName("tourTimerList");
  timerDelete_ = button(this, "tourTimerDelete");
  note_ = new QLabel(this);
  note_->setObjectName("tourNote");
  note_->setWordWrap(true);

  auto* edit = new QGroupBox(this);
  edit->setObjectName("tourEditBox");
  auto* editGrid = new QGridLayout(edit);
  editGrid->addWidget(name_, 0, 0, 1, 4);
  editGrid->addWidget(steps_, 1, 0, 1, 4);
  editGrid->addWidget(addStep_, 2, 0);
  editGrid->addWidget(removeStep_, 2, 1);
  editGrid->addWidget(save_, 2, 2);
  editGrid->addWidget(delete_, 2, 3);

  auto* runGroup = new QGroupBox(this);
  runGroup->setObjectName("tourRunBox");
  auto* runBox = new QVBoxLayout(runGroup);
  runBox->addWidget(running_);
  auto* runButtons = new QHBoxLayout;
  for (QPushButton* b : {start_, pause_, resume_, stop_}) runButtons->addWidget(b);
  runBox->addLayout(runButtons);

  auto* timed = new QGroupBox(this);
  timed->setObjectName("tourTimerBox");
  auto* timerGrid = new QGridLayout(timed);
  timerGrid->addWidget(timerAction_, 0, 0);
  timerGrid->addWidget(timerRepeat_, 0, 1);
  timerGrid->addWidget(timerAt_, 0, 2);
  timerGrid->addWidget(timerAdd_, 0, 3);
  timerGrid->addWidget(timers_, 1, 0, 1, 4);
  timerGrid->addWidget(timerDelete_, 2, 3);

  auto* grid = new QGridLayout(this);
  // The tour list spans the three group rows on the left, leaving the note row for both columns.
  grid->addWidget(tours_, 0, 0, 3, 1);
  grid->addWidget(edit, 0, 1);
  grid->addWidget(runGroup, 1, 1);
  grid->addWidget(timed, 2, 1);
  grid->addWidget(note_, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  // The steps are what an operator edits most: they get the room.
  grid->setRowStretch(0, 3);
  // With stretch 3 against 1, extra height goes mostly to the step group.
  grid->setRowStretch(2, 1);
  resize(720, 640);

  connect(tours_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Rows are zero-based and tour numbers one-based; row -1, from a cleared list, is ignored.
    if (row >= 0) choose(row + 1);
  });
  connect(addStep_, &QPushButton::clicked, this, &TourDialog::addStep);
  connect(removeStep_, &QPushButton::clicked, this, &TourDialog::removeStep);
  connect(save_, &QPushButton::clicked, this, &TourDialog::save);
  connect(delete_, &QPushButton::clicked, this, &TourDialog::deleteTour);
  connect(start_, &QPushButton::clicked, this, &TourDialog::start);
  // Pause, resume and stop carry no tour argument: they act on whichever tour the wall is running.
  connect(pause_, &QPushButton::clicked, this, [this] { run("tour-pause", {}); });
  connect(resume_, &QPushButton::clicked, this, [this] { run("tour-resume", {}); });
  connect(stop_, &QPushButton::clicked, this, [this] { run("tour-stop", {}); });
  connect(timerAdd_, &QPushButton::clicked, this, &TourDialog::addTimer);
  connect(timerDelete_, &QPushButton::clicked, this, &TourDialog::deleteTimer);
  connect(timerAction_, &QComboBox::currentIndexChanged, this, &TourDialog::timerKindChanged);

  WallService& wall = app_.wall();
  // The signals' arguments are dropped; showRunning reads the player itself.
  connect(&wall, &WallService::tourChanged, this, &TourDialog::showRunning);
  connect(&wall, &WallService::tourStep, this, &TourDialog::showRunning);

  retranslate();
  refillTours();
  // Opens on tour 1.
  choose(1);
  listener_ = app_.session().listen([this](Changes c) {
    // The steps' plan boxes are bounded by the plan count, so plan changes rebuild them as well.
    if (c.any(Change::tours | Change::language | Change::plans | Change::product)) {
      refillTours();
      refillSteps();
      refillTimers();
      showRunning();
    }
  });
}

TourDialog::~TourDialog() { app_.session().unlisten(listener_); }

void TourDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void TourDialog::retranslate() {
  setWindowTitle(tr("轮巡"));
  steps_->setHorizontalHeaderLabels({tr("预案"), tr("停留 (秒)")});
  addStep_->setText(tr("增加步骤"));
  removeStep_->setText(tr("删除步骤"));
  save_->setText(tr("保存"));
  delete_->setText(tr("删除轮巡"));
  start_->setText(tr("启动"));
  pause_->setText(tr("暂停"));
  resume_->setText(tr("继续"));
  stop_->setText(tr("停止"));
  name_->setPlaceholderText(tr("名称 (空: 默认名称)"));
  timerAdd_->setText(tr("增加定时"));
  timerDelete_->setText(tr("删除定时"));
  if (auto* box = findChild<QGroupBox*>("tourEditBox")) box->setTitle(tr("步骤"));
  if (auto* box = findChild<QGroupBox*>("tourRunBox")) box->setTitle(tr("运行"));
  if (auto* box = findChild<QGroupBox*>("tourTimerBox")) box->setTitle(tr("定时启动或停止"));
  {
    const QSignalBlocker block(timerAction_);
    // The action combo keeps its choice across a language change and defaults to the first entry.
    const int at = std::max(0, timerAction_->currentIndex());
    timerAction_->clear();
    timerAction_->addItems({tr("定时启动本轮巡"), tr("定时停止轮巡")});
    timerAction_->setCurrentIndex(at);
  }
  {
    const QSignalBlocker block(timerRepeat_);
    // On first fill the repeat combo starts at kind 3; afterwards it keeps its current choice.
    const int at = timerRepeat_->currentIndex() < 0 ? 3 : timerRepeat_->currentIndex();  // every day
    timerRepeat_->clear();
    for (int k = 0; k < kRepeatKinds; ++k) timerRepeat_->addItem(qs(repeatCaption(k, app_.session().language())));
    timerRepeat_->setCurrentIndex(at);
  }
  // The lists and the running line carry translated text, so they are rebuilt too.
  refillTours();
  refillTimers();
  showRunning();
}

void TourDialog::refillTours() {
  const Session& s = app_.session();
  const QSignalBlocker block(tours_);
  // The row comes from chosen_ because clear resets the list's own selection; signals are blocked
  // so the refill does not call choose.
  const int row = chosen_ - 1;
  tours_->clear();
  for (int number = 1; number <= kTourSlots; ++number) {
    const Tour& tour = s.tours().at(number);
    // For example, tour 2 with three steps shows its number, display name and step count, and a
    // free slot 4 shows as empty.
    tours_->addItem(tour.inUse() ? tr("%1 %2 (%3 步)")
                                       .arg(number)
                                       .arg(qs(tourDisplayName(tour, number, s.language())))
                                       .arg(tour.steps.size())
                                 : tr("%1 (空)").arg(number));
  }
  tours_->setCurrentRow(row);
}

void TourDialog::choose(int number) {
  // A number outside the store's range is ignored and the chosen tour stays as it was.
  if (!TourStore::validNumber(number)) return;
  chosen_ = number;
  // Blocked so the list's row signal does not call choose a second time.
  if (tours_->currentRow() != number - 1) {
    const QSignalBlocker block(tours_);
    tours_->setCurrentRow(number - 1);
  }
  refillSteps();
  showRunning();
}

void TourDialog::refillSteps() {
  const Session& s = app_.session();
  const Tour& tour = s.tours().at(chosen_);
  // A defined tour keeps its name (the name finds it from every front end);
  // a free slot takes the one typed.
  name_->setText(tour.inUse() ? qs(tourDisplayName(tour, chosen_, s.language())) : QString());
  name_->setReadOnly(tour.inUse());
  // Rebuilt from the store, which discards any unsaved edits in the table.
  steps_->setRowCount(0);
  for (const TourStep& step : tour.steps) {
    const int row = steps_->rowCount();
    steps_->insertRow(row);
    // The plan range is 1 to the session's plan count, capped at kTourPlanLimit.
    steps_->setCellWidget(row, 0, spin(1, std::min(s.planCount(), kTourPlanLimit), step.plan));
    steps_->setCellWidget(row, 1, spin(kMinDwellSeconds, kMaxDwellSeconds, step.dwell));
  }
  delete_->setEnabled(tour.inUse());
  start_->setEnabled(tour.inUse());
  // The timer add button depends on whether the chosen slot holds a tour, so it is refreshed with
  // the steps.
  refillTimers();
}

void TourDialog::addStep() {
  // The step limit is enforced here in the table; the note tells the operator why nothing was
  // added.
  if (steps_->rowCount() >= kTourSteps) {
    note_->setText(tr("一个轮巡最多 %1 步").arg(kTourSteps));
    return;
  }
  const int row = steps_->rowCount();
  // The next plan after the last step's, as an operator lines up a round.
  int plan = 1;
  if (row > 0) {
    // Wraps past the top: after plan 2 with a maximum of 5 the new step gets 3, after plan 5 it
    // gets 5 % 5 + 1 = 1.
    if (auto* last = qobject_cast<QSpinBox*>(steps_->cellWidget(row - 1, 0))) plan = last->value() % last->maximum() + 1;
  }
  steps_->insertRow(row);
  steps_->setCellWidget(row, 0, spin(1, std::min(app_.session().planCount(), kTourPlanLimit), plan));
  steps_->setCellWidget(row, 1, spin(kMinDwellSeconds, kMaxDwellSeconds, kDefaultDwellSeconds));
  steps_->setCurrentCell(row, 0);
}

void TourDialog::removeStep() {
  // Without a current row the last row is removed; an empty table is left alone.
  const int row = steps_->currentRow() >= 0 ? steps_->currentRow() : steps_->rowCount() - 1;
  if (row >= 0) steps_->removeRow(row);
}

void TourDialog::save() {
  std::vector<TourStep> steps;
  for (int row = 0; row < steps_->rowCount(); ++row) {
    auto* plan = qobject_cast<QSpinBox*>(steps_->cellWidget(row, 0));
    auto* dwell = qobject_cast<QSpinBox*>(steps_->cellWidget(row, 1));
    // Steps are collected in table order; a row whose cells are not spin boxes is skipped.
    if (plan && dwell) steps.push_back(TourStep{plan->value(), dwell->value()});
  }
  const Tour& tour = app_.session().tours().at(chosen_);
  const QString typed = name_->text().trimmed();
  // A defined tour and a free slot without a name go by number; a new
  // name takes the first free slot, which the answer names.
  const std::string which = tour.inUse() || typed.isEmpty() ? std::to_string(chosen_) : typed.toStdString();
  run("tour-set", {{"tour", RawArg::ofWord(which)}, {"steps", RawArg::ofWord(tourStepsText(steps))}});
}

void TourDialog::deleteTour() { run("tour-delete", {{"tour", RawArg::ofWord(std::to_string(chosen_))}}); }

void TourDialog::start() { run("tour-start", {{"tour", RawArg::ofWord(std::to_string(chosen_))}}); }

void TourDialog::timerKindChanged() {
  // A start names the chosen tour; a stop stops whichever runs.
  timerAdd_->setEnabled(timerAction_->currentIndex() == 1 || app_.session().tours().at(chosen_).inUse());
}

void TourDialog::addTimer() {
  const bool start = timerAction_->currentIndex() == 0;
  // The time is sent as text in the edit's display format and the repeat kind as the combo's
  // index.
  RawArgs raw{{"action", RawArg::ofWord(start ? "start" : "stop")},
              {"at", RawArg::ofWord(timerAt_->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString())},
              {"repeat", RawArg::ofNumber(timerRepeat_->currentIndex())}};
  // Only a start timer names a tour.
  if (start) raw["tour"] = RawArg::ofWord(std::to_string(chosen_));
  run("tour-timer-add", std::move(raw));
}

void TourDialog::deleteTimer() {
  const QListWidgetItem* item = timers_->currentItem();
  if (!item) {
    note_->setText(tr("请先选择一个定时"));
    return;
  }
  // The slot number comes from the item's UserRole data set by refillTimers, since the list holds
  // only slots in use.
  run("tour-timer-delete", {{"slot", RawArg::ofNumber(item->data(Qt::UserRole).toInt())}});
}

void TourDialog::refillTimers() {
  const Session& s = app_.session();
  timers_->clear();
  for (int slot = 1; slot <= kTourTimerSlots; ++slot) {
    const TourTimer& t = s.tourTimers().at(slot);
    if (!t.inUse()) continue;
    auto* item = new QListWidgetItem(
        qs(tourTimerLine(t, slot, tourDisplayName(s.tours().at(t.tour), t.tour, s.language()), s.language())), timers_);
    item->setData(Qt::UserRole, slot);
  }
  // Re-evaluates the add button for the current action and tour.
  timerKindChanged();
}

void TourDialog::showRunning() {
  const Session& s = app_.session();
  const TourPlayer& player = app_.wall().tour();
  const bool running = player.running();
  // Pause is enabled only while running and not paused, resume only while paused.
  pause_->setEnabled(running && !player.paused());
  resume_->setEnabled(running && player.paused());
  stop_->setEnabled(running);
  if (!running) {
    running_->setText(tr("没有轮巡在运行"));
    return;
  }
  // Steps come from the player's own tour, while the name is looked up in the store by the
  // player's number.
  const Tour& tour = player.tour();
  const QString name = qs(tourDisplayName(s.tours().at(player.number()), player.number(), s.language()));
  const int next = tour.steps[static_cast<std::size_t>(player.nextStep())].plan;
  running_->setText((player.paused() ? tr("轮巡 %1 已暂停: 第 %2 步, 预案 %3; 下一步: 预案 %4")
                                     : tr("轮巡 %1 运行中: 第 %2 步, 预案 %3; 下一步: 预案 %4"))
                        .arg(name)
                        .arg(player.step() + 1)
                        .arg(player.current().plan)
                        .arg(next));
}

void TourDialog::run(const char* operation, RawArgs raw) {
  const OperationSpec* op = findOperation(operation);
  if (!op) return;
  // Kept as a QString so the answer callback can test it and emit it.
  const QString name = QString::fromLatin1(operation);
  // The desktop's own request, in the history like every other front end's.
  HistoryTicket ticket = app_.history().begin(desktopCaller(app_.session()), op->name, raw);
  ops_->run(planOperation(*op, app_.session(), raw), [this, name](const OpResult& r) {
    if (r.ok()) {
      // A new name went to the first free slot: show that tour.
      for (const auto& [field, value] : r.fields) {
        // After tour-set, the answer's tour field selects the slot that was written, so a name
        // saved into another free slot is shown at once.
        if (field == "tour" && name == QLatin1String("tour-set")) choose(static_cast<int>(std::get<long long>(value)));
      }
      note_->setText(tr("完成"));
    } else {
      note_->setText(qs(r.error));
    }
    // Refreshed after every answer, whether it succeeded or failed.
    showRunning();
    // Emitted for every answer, with the operation name, its status and its error text.
    emit answered(name, r.status, qs(r.error));
  }, std::move(ticket));
}

}  // namespace wall
