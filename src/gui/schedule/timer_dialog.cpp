/*
 * Edits the session's timer table. The combos choose month, day, weekday and time of day by index,
 * the repeat kind shows only the inputs that kind uses, and each add button builds a
 * TimerAddRequest from the current indexes, hands it to addTimerEntry and turns any refusal into a
 * message box. The list is never edited directly: refill rebuilds it whenever the session
 * announces a schedule, plan, language or system change, so both additions and deletions appear
 * through that notice rather than through their own calls. The master check box and the session's
 * enabled flag are kept in step in both directions.
 */
#include "gui/schedule/timer_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/app/schedule_operations.h"
#include "core/app/session.h"
#include "gui/tools/message.h"

namespace wall {

namespace {
// Converts as UTF-8 using the string's own length.
QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QComboBox* combo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  return c;
}
}  // namespace

TimerDialog::TimerDialog(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("Form26");
  date_ = new QDateEdit(QDate::currentDate(), this);
  date_->setObjectName("DateTimePicker1");
  date_->setCalendarPopup(true);
  month_ = combo(this, "ComboBox4");
  day_ = combo(this, "ComboBox5");
  weekday_ = combo(this, "ComboBox3");
  hour_ = combo(this, "ComboBox1");
  minute_ = combo(this, "ComboBox2");
  second_ = combo(this, "ComboBox8");
  repeat_ = combo(this, "ComboBox6");
  plan_ = combo(this, "ComboBox7");
  list_ = new QListWidget(this);
  list_->setObjectName("ListBox1");
  // Each add button passes its own index, which addEntry maps to power on, power off or plan.
  const char* names[] = {"BitBtn1", "BitBtn2", "BitBtn3"};
  for (int i = 0; i < 3; ++i) {
    add_[i] = new QPushButton(this);
    add_[i]->setObjectName(names[i]);
    connect(add_[i], &QPushButton::clicked, this, [this, i] { addEntry(i); });
  }
  delete_ = new QPushButton(this);
  delete_->setObjectName("BitBtn4");
  master_ = new QCheckBox(QStringLiteral("ON / OFF"), this);
  master_->setObjectName("CheckBox1");

  auto* grid = new QGridLayout(this);
  grid->addWidget(date_, 0, 0);
  grid->addWidget(weekday_, 0, 1);
  grid->addWidget(month_, 1, 0);
  grid->addWidget(day_, 1, 1);
  grid->addWidget(hour_, 2, 0);
  grid->addWidget(minute_, 2, 1);
  grid->addWidget(second_, 3, 0);
  grid->addWidget(repeat_, 3, 1);
  grid->addWidget(plan_, 4, 0, 1, 2);
  grid->addWidget(list_, 0, 2, 6, 1);
  grid->addWidget(add_[0], 5, 0);
  grid->addWidget(add_[1], 5, 1);
  grid->addWidget(add_[2], 6, 0);
  grid->addWidget(delete_, 6, 1);
  grid->addWidget(master_, 6, 2);
  grid->setColumnStretch(2, 1);

  // The combos are filled first so the date and repeat settings below have items to select; the
  // signals are connected only afterwards, so these initial settings trigger no slots.
  retranslate();
  dateChanged();
  // Starts on kind 3, whose row in kShown shows only hour, minute and second.
  repeat_->setCurrentIndex(3);
  repeatChanged();
  master_->setChecked(session_.timerSystemEnabled());
  connect(date_, &QDateEdit::dateChanged, this, &TimerDialog::dateChanged);
  connect(repeat_, &QComboBox::currentIndexChanged, this, &TimerDialog::repeatChanged);
  connect(delete_, &QPushButton::clicked, this, &TimerDialog::deleteSelected);
  connect(master_, &QCheckBox::toggled, this, [this](bool on) {
    // Writes only on a real change, so the listener's setChecked from the session does not write
    // the same value back.
    if (on != session_.timerSystemEnabled()) setTimerSystem(session_, on);
  });
  refill();
  listener_ = session_.listen([this](Changes c) {
    if (c.any(Change::schedule | Change::language | Change::plans | Change::system)) {
      // Captions follow the language and the plan combo follows the plan names; other notices only
      // refresh the switch and the list.
      if (c.any(Change::language | Change::plans)) retranslate();
      master_->setChecked(session_.timerSystemEnabled());
      refill();
    }
  });
}

TimerDialog::~TimerDialog() { session_.unlisten(listener_); }

void TimerDialog::retranslate() {
  setWindowTitle(tr("定时系统"));
  const auto fill = [](QComboBox* c, const QStringList& items) {
    // Keeps the previous choice when it is still in range, with signals blocked so the refill
    // fires no slots; if the plan combo was on index 4 and only three plans remain, it falls back
    // to the first item.
    const int at = c->currentIndex();
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(items);
    if (at >= 0 && at < c->count()) c->setCurrentIndex(at);
  };
  QStringList months, days, weekdays, hours, minutes, seconds;
  for (int i = 1; i <= 12; ++i) months << tr("%1月").arg(i);
  // Every day a month can have: an entry for the 31st fires in the months
  // that have one.
  for (int i = 1; i <= 31; ++i) days << tr("%1日").arg(i);
  weekdays << tr("星期日") << tr("星期一") << tr("星期二") << tr("星期三") << tr("星期四") << tr("星期五") << tr("星期六");
  for (int i = 0; i < 24; ++i) hours << tr("%1点").arg(i);
  // The comma operator appends a minute and a second entry on each pass, both running from 0 to
  // 59.
  for (int i = 0; i < 60; ++i) minutes << tr("%1分").arg(i) , seconds << tr("%1秒").arg(i);
  fill(month_, months);
  fill(day_, days);
  fill(weekday_, weekdays);
  fill(hour_, hours);
  fill(minute_, minutes);
  fill(second_, seconds);
  QStringList kinds;
  for (int k = 0; k < kRepeatKinds; ++k) kinds << qs(repeatCaption(k, session_.language()));
  fill(repeat_, kinds);
  QStringList plans;
  for (const std::string& name : session_.planNames()) plans << qs(name);
  fill(plan_, plans);
  add_[0]->setText(tr("增加开机"));
  add_[1]->setText(tr("增加关机"));
  add_[2]->setText(tr("增加调预案"));
  delete_->setText(tr("删除"));
}

void TimerDialog::dateChanged() {
  const QDate d = date_->date();
  month_->setCurrentIndex(d.month() - 1);
  day_->setCurrentIndex(d.day() - 1);
  // dayOfWeek runs 1 to 7 from Monday; % 7 turns Sunday into 0 and leaves Monday to Saturday at 1
  // to 6, matching the combo that lists Sunday first.
  weekday_->setCurrentIndex(d.dayOfWeek() % 7);  // Qt: 7 is Sunday
}

void TimerDialog::repeatChanged() {
  // date, weekday, month, day, hour, minute, second
  static constexpr bool kShown[kRepeatKinds][7] = {
      {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1, 1},
      {0, 1, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 1, 1, 1, 1},
  };
  QWidget* inputs[] = {date_, weekday_, month_, day_, hour_, minute_, second_};
  const int k = repeat_->currentIndex();
  // With no kind chosen (index -1) every input is shown.
  for (int i = 0; i < 7; ++i) inputs[i]->setVisible(k < 0 || kShown[k][i]);
}

void TimerDialog::addEntry(int button) {
  TimerAddRequest r;
  r.command = button == 0 ? TimerCommand::PowerOn : button == 1 ? TimerCommand::PowerOff : TimerCommand::Plan;
  r.planIndex = plan_->currentIndex();
  r.repeatKind = repeat_->currentIndex();
  // The year comes from the date edit, while month and day are combo indexes plus one (index 0 is
  // month 1); hour, minute and second equal their indexes.
  r.at = CivilTime{date_->date().year(), month_->currentIndex() + 1, day_->currentIndex() + 1,
                   hour_->currentIndex(), minute_->currentIndex(), second_->currentIndex()};
  r.dayOfWeek = weekday_->currentIndex();
  r.selection = session_.selection();
  // A repeating entry takes only its own fields; the core checks those.
  const TimerAddOutcome out = addTimerEntry(session_, r);
  switch (out.refusal) {
    case TimerRefusal::None: break;
    case TimerRefusal::PlanNotSaved:
    case TimerRefusal::PlanOutOfRange:
      showMessage(this, "timerPlanNotSaved", QMessageBox::Critical, tr("错误提示"), tr("没有保存此预案"));
      break;
    case TimerRefusal::TableFull:
      showMessage(this, "timerRefused", QMessageBox::Warning, tr("错误提示"),
                  tr("定时表已满（50 条），请先删除不用的条目"));
      break;
    case TimerRefusal::BadKind:
    case TimerRefusal::BadTime:
      showMessage(this, "timerRefused", QMessageBox::Warning, tr("错误提示"), tr("没有这个日期或时间，未增加"));
      break;
  }
}

void TimerDialog::deleteSelected() {
  QListWidgetItem* item = list_->currentItem();
  if (!item) return;
  // The slot number is read back out of the line's text; a line slotOfListLine cannot parse
  // deletes nothing.
  const auto slot = slotOfListLine(item->text().toStdString());
  if (slot) deleteTimerEntry(session_, *slot);
}

void TimerDialog::refill() {
  // The selection is restored by position, not by entry: after the selected line is deleted, the
  // line that followed it is selected.
  const int row = list_->currentRow();
  list_->clear();
  for (int slot = 0; slot < kTimerSlots; ++slot) {
    const TimerEntry& e = session_.timers().at(slot);
    // Only slots in use get a line, so row numbers do not match slot numbers, which is why
    // deletion reads the slot from the text.
    if (e.inUse()) list_->addItem(qs(timerListLine(e, slot, session_.language(), session_.values().cmdForm)));
  }
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
}

}  // namespace wall
