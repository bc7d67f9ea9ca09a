/*
 * Puts the wall's alarm state on the desktop: a red banner laid over the grid's foot, and an alarm
 * menu with one checkable entry for each alarm slot in use. Menu triggers, the public raise and
 * clear, and the banner's clear button all go through ask, which looks up the operation row, opens
 * a history ticket and hands the planned operation to the OperationRunner. Both that answer and
 * WallService's alarmChanged notices end in showState, which refreshes the menu, the grid's
 * outlined units and the banner from the wall's alarm stack. Session notices about alarm
 * definitions refill only the menu, and that listener is removed in the destructor.
 */
#include "gui/schedule/alarm_controller.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "core/app/session.h"
#include "gui/app/main_window.h"
#include "gui/app/wall_grid.h"
#include "io/app_context.h"
#include "io/operation_history.h"
#include "io/operation_runner.h"
#include "io/wall_service.h"

namespace wall {

namespace {
// Banner height in pixels, also how far its top edge sits above the grid's bottom edge.
constexpr int kBannerHeight = 36;
}

AlarmController::AlarmController(AppContext& app, MainWindow& window)
    : QObject(&window), app_(app), window_(window), ops_(new OperationRunner(app, this)) {
  // Parented to the grid's parent rather than to the grid, so it lies over the grid as a sibling
  // and the grid's geometry is in the banner's own coordinates.
  banner_ = new QFrame(window.grid()->parentWidget());
  banner_->setObjectName("alarmBanner");
  banner_->setStyleSheet(
      "#alarmBanner { background: #d32f2f; border: 2px solid #7f0000; }"
      " #alarmBanner QLabel { color: white; font-weight: bold; font-size: 15px; }");
  name_ = new QLabel(banner_);
  name_->setObjectName("alarmName");
  clear_ = new QPushButton(banner_);
  clear_->setObjectName("alarmClear");
  auto* row = new QHBoxLayout(banner_);
  row->setContentsMargins(10, 4, 6, 4);
  row->addWidget(name_, 1);
  row->addWidget(clear_);
  // Stays hidden until showState finds a raised alarm.
  banner_->hide();
  connect(clear_, &QPushButton::clicked, this, [this] {
    // Clears the top of the stack, which is the alarm the banner names; with nothing raised the
    // click does nothing.
    if (const RaisedAlarm* top = app_.wall().alarms().top()) clear(top->number);
  });

  menu_ = new QMenu(&window);
  menu_->setObjectName("alarmMenu");
  menu_->menuAction()->setObjectName("alarmMenuEntry");
  window.menuBar()->addMenu(menu_);
  // With no alarm defined, the entry says how to define one.
  none_ = new QAction(menu_);
  none_->setObjectName("alarmNone");
  menu_->addAction(none_);
  connect(none_, &QAction::triggered, this, [this] {
    QMessageBox box(QMessageBox::Information, tr("报警"),
                    tr("还没有定义报警。管理员用 wallctl alarm set 或远程接口定义报警。"), QMessageBox::Ok,
                    &window_);
    box.setObjectName("alarmHelp");
    box.exec();
  });
  // Only a change to the alarm definitions refreshes the menu here; raised or cleared state
  // arrives through alarmChanged below.
  listener_ = app_.session().listen([this](Changes c) {
    if (c.has(Change::alarms)) fillMenu();
  });

  connect(&app_.wall(), &WallService::alarmChanged, this,
          [this](int, const QString& name, const QString& state, const QString& reason) {
            // Any other state string gets no note but still refreshes the display.
            if (state == QLatin1String("failed")) {
              window_.showNote(tr("报警 %1 没有能够显示: %2").arg(name, reason));
            } else if (state == QLatin1String("waiting")) {
              window_.showNote(tr("报警 %1 等待: 更紧急的报警正在显示").arg(name));
            } else if (state == QLatin1String("cleared")) {
              window_.showNote(tr("报警 %1 已清除").arg(name));
            }
            showState();
          });
  // The banner follows the grid's place and size.
  grid_ = window.grid();
  // The grid's resize and move events reposition the banner; the window is watched for
  // LanguageChange, since this controller is not a widget and gets no changeEvent of its own.
  window.grid()->installEventFilter(this);
  window.installEventFilter(this);
  retranslate();
  // Shows an alarm that is already raised when the controller is created.
  showState();
}

AlarmController::~AlarmController() { app_.session().unlisten(listener_); }

bool AlarmController::eventFilter(QObject* watched, QEvent* event) {
  // The filter only observes: it never consumes an event.
  if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) placeBanner();
  if (watched == &window_ && event->type() == QEvent::LanguageChange) retranslate();
  return QObject::eventFilter(watched, event);
}

void AlarmController::retranslate() {
  menu_->setTitle(tr("报警"));
  none_->setText(tr("没有定义的报警"));
  clear_->setText(tr("清除报警"));
  showState();
}

void AlarmController::placeBanner() {
  // Across the grid's foot: the units' labels stand at the top of their
  // cells, so the banner hides none of them on an ordinary wall.
  const QRect g = window_.grid()->geometry();
  // Example: a grid at (0,0) sized 800x600 has bottom() 599, so the banner's top is 599 + 1 - 36 =
  // 564 and it covers rows 564 to 599.
  banner_->setGeometry(g.left(), g.bottom() + 1 - kBannerHeight, g.width(), kBannerHeight);
  // Raised so it stays above its sibling, the grid.
  banner_->raise();
}

void AlarmController::showState() {
  fillMenu();
  const AlarmStack& stack = app_.wall().alarms();
  // The outlines are set before the empty-stack check, so they are also cleared when no alarm is
  // up.
  window_.grid()->wallModel()->setAlarmUnits(app_.wall().alarmUnitsShown());
  const RaisedAlarm* top = stack.top();
  if (!top) {
    banner_->hide();
    return;
  }
  QString text = tr("报警: %1").arg(QString::fromStdString(top->name));
  // Counts the raised alarms other than the top one: with three raised, the banner names the top
  // and the suffix counts 2.
  const auto waiting = static_cast<int>(stack.raised().size()) - 1;
  if (waiting > 0) text += tr(" (另有 %1 个报警等待)").arg(waiting);
  name_->setText(text);
  placeBanner();
  banner_->show();
}

void AlarmController::fillMenu() {
  // The entries are kept and updated, never rebuilt: one may be the entry
  // whose trigger is being handled.
  const AlarmStore& alarms = app_.session().alarms();
  bool any = false;
  for (int number = 1; number <= kAlarmSlots; ++number) {
    const QString name = QStringLiteral("alarm%1").arg(number);
    // Entries are found by their object name alarm<number> among the menu's direct children, which
    // is how existing entries are reused.
    QAction* act = menu_->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
    const Alarm& a = alarms.at(number);
    if (!a.inUse()) {
      if (act) {
        menu_->removeAction(act);
        // deleteLater, not delete, because this may be the action whose trigger is still running.
        act->deleteLater();
      }
      continue;
    }
    any = true;
    if (!act) {
      act = new QAction(menu_);
      act->setObjectName(name);
      act->setCheckable(true);
      // Inserted before none_, so defined alarms sit above the placeholder entry.
      menu_->insertAction(none_, act);
      // The new check state decides: checking raises the alarm, unchecking clears it.
      connect(act, &QAction::triggered, this, [this, number](bool on) { on ? raise(number) : clear(number); });
    }
    act->setText(QString::fromStdString(a.name));
    // The check mirrors the wall's stack, so a toggle whose operation failed is reset when
    // showState runs after the answer.
    act->setChecked(app_.wall().alarms().find(number) != nullptr);
  }
  none_->setVisible(!any);
}

void AlarmController::raise(int number) { ask("alarm-raise", number); }
void AlarmController::clear(int number) { ask("alarm-clear", number); }

void AlarmController::ask(const char* operation, int number) {
  const OperationSpec* op = findOperation(operation);
  // An unknown operation name does nothing.
  if (!op) return;
  const RawArgs raw{{"alarm", RawArg::ofWord(std::to_string(number))}};
  // The operator's raise or clear is the desktop's row in the history.
  HistoryTicket ticket = app_.history().begin(desktopCaller(app_.session()), op->name, raw);
  ops_->run(planOperation(*op, app_.session(), raw), [this](const OpResult& r) {
    // A failure is only noted; showState runs either way so the checks match the wall again.
    if (!r.ok()) window_.showNote(tr("报警: %1").arg(QString::fromStdString(r.error)));
    showState();
  }, std::move(ticket));
}

}  // namespace wall
