/*
 * Edits the fan-on and fan-off thresholds. Each row has a bar and a field kept in step, plus
 * buttons to step, read and write. Minus and plus send step frames built from the session's
 * current selection. A write first checks the gap between the two fields. Reads run as one
 * ReadBackRun at a time, tracked by readId_. The app-wide runner's replyRead and finished signals
 * are filtered by that id. The run passes each reply back through setValue, and the callback
 * stored in afterRead_ runs once the script finishes.
 */
#include "gui/tools/temperature_dialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "core/app/read_context.h"
#include "core/app/device_tool_operations.h"
#include "core/app/session.h"
#include "gui/app/main_window.h"
#include "gui/app/numeric_edit.h"
#include "gui/app/qt_text.h"
#include "gui/tools/message.h"
#include "io/app_context.h"

namespace wall {

namespace {

// Names of the hidden bar and field; readRow reads into them before copying the result into a row.
constexpr const char* kHiddenBar = "suiScrollBar3";
constexpr const char* kHiddenEdit = "suiEdit3";
// How long, in milliseconds, the busy note stays in the main window's status bar.
constexpr int kBusyNoteMs = 4000;

}  // namespace

TemperatureDialog::TemperatureDialog(AppContext& app, MainWindow& window, QWidget* parent)
    : QDialog(parent), app_(app), window_(window) {
  setObjectName("Form33");
  auto* grid = new QGridLayout(this);
  buildRow(on_, FanRow::On, "suiScrollBar1", "suiEdit1", "fanOn");
  buildRow(off_, FanRow::Off, "suiScrollBar2", "suiEdit2", "fanOff");
  int line = 0;
  for (Row* r : {&on_, &off_}) {
    grid->addWidget(r->label, line, 0);
    grid->addWidget(r->minus, line, 1);
    grid->addWidget(r->bar, line, 2);
    grid->addWidget(r->plus, line, 3);
    grid->addWidget(r->edit, line, 4);
    grid->addWidget(r->read, line, 5);
    grid->addWidget(r->write, line, 6);
    ++line;
  }
  grid->setColumnStretch(2, 1);
  // Single reads land here first, in a range wider than either row.
  hiddenBar_ = new QScrollBar(Qt::Horizontal, this);
  hiddenBar_->setObjectName(kHiddenBar);
  hiddenBar_->setRange(0, kFanReadMaximum);
  hiddenBar_->hide();
  hiddenEdit_ = new QLineEdit(this);
  hiddenEdit_->setObjectName(kHiddenEdit);
  hiddenEdit_->hide();

  menu_ = new QMenu(this);
  menu_->setObjectName("PopupMenu1");
  auto* readAll = menu_->addAction(QString());
  readAll->setObjectName("N1");
  readPageAction_ = readAll;
  connect(readAll, &QAction::triggered, this, &TemperatureDialog::readPage);
  // A right-click anywhere in the dialog pops the menu at the mouse, mapped from dialog to screen
  // coordinates.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { menu_->popup(mapToGlobal(p)); });

  ScriptRunner& runner = app_.runner();
  // The runner serves the whole application, so both handlers must ignore scripts other than this
  // dialog's read.
  connect(&runner, &ScriptRunner::replyRead, this, &TemperatureDialog::onReply);
  connect(&runner, &ScriptRunner::finished, this, &TemperatureDialog::onFinished);
  retranslate();
  resize(520, 110);
}

TemperatureDialog::~TemperatureDialog() = default;

// Buttons and label are named prefix plus role, for example "fanOn" + "Minus" gives "fanOnMinus".
// The bar and field take the fixed names that readPage and setValue look up.
void TemperatureDialog::buildRow(Row& r, FanRow which, const char* bar, const char* edit, const char* prefix) {
  auto named = [prefix](QWidget* w, const char* what) {
    w->setObjectName(QString::fromLatin1(prefix) + QString::fromLatin1(what));
  };
  r.label = new QLabel(this);
  named(r.label, "Label");
  r.bar = new QScrollBar(Qt::Horizontal, this);
  r.bar->setObjectName(bar);
  r.bar->setRange(kFanMinimum, kFanMaximum);
  r.bar->setMinimumWidth(160);
  r.edit = new QLineEdit(QStringLiteral("0"), this);
  r.edit->setObjectName(edit);
  r.edit->setMaximumWidth(56);
  for (QPushButton** b : {&r.minus, &r.plus, &r.read, &r.write}) {
    *b = new QPushButton(this);
    (*b)->setAutoDefault(false);
    (*b)->setMaximumWidth(48);
  }
  named(r.minus, "Minus");
  named(r.plus, "Plus");
  named(r.read, "Read");
  named(r.write, "Write");
  r.minus->setText(QStringLiteral("-"));
  r.plus->setText(QStringLiteral("+"));
  QScrollBar* b = r.bar;
  QLineEdit* e = r.edit;
  // Moving the bar rewrites the field. setText emits no textEdited, so this does not feed back
  // into editChanged.
  connect(b, &QScrollBar::valueChanged, this, [e](int v) { e->setText(QString::number(v)); });
  connect(e, &QLineEdit::textEdited, this, [this, e, b] { editChanged(e, b); });
  // The frames are built from the session's selection at click time, so a step goes to whatever
  // units are selected then.
  connect(r.minus, &QPushButton::clicked, this, [this, which] { send(fanStepFrame(selectionFrames(app_.session()), which, false)); });
  connect(r.plus, &QPushButton::clicked, this, [this, which] { send(fanStepFrame(selectionFrames(app_.session()), which, true)); });
  connect(r.read, &QPushButton::clicked, this, [this, which] { readRow(which); });
  connect(r.write, &QPushButton::clicked, this, [this, which] { write(which); });
}

void TemperatureDialog::openDialog() {
  show();
  raise();
  activateWindow();
}

void TemperatureDialog::retranslate() {
  setWindowTitle(tr("温度控制"));
  on_.label->setText(tr("开风扇温度"));
  off_.label->setText(tr("关风扇温度"));
  for (Row* r : {&on_, &off_}) {
    r->read->setText(tr("读"));
    r->write->setText(tr("写"));
  }
  readPageAction_->setText(tr("读取本页数据"));
}

void TemperatureDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void TemperatureDialog::editChanged(QLineEdit* edit, QScrollBar* bar) {
  // Emptied (or nothing but stripped characters): no value, and the bar
  // keeps its position.
  if (applyNumericEdit(edit, bar)) QApplication::beep();
}

// The gap is checked from the text of both fields, not the bars, so writing either row needs both
// fields to pass. The value sent is the row's bar position. When fanWriteFrame returns nothing,
// nothing is sent.
void TemperatureDialog::write(FanRow which) {
  // Chinese only, as the units' manuals have them.
  const FanGap gap = fanGap(ss(on_.edit->text()), ss(off_.edit->text()));
  switch (gap) {
    case FanGap::OffAboveOn:
      showMessage(this, "fanGap", QMessageBox::NoIcon, QString(), QStringLiteral("关风扇温度大于开风扇温度,请重新设置"));
      return;
    case FanGap::TooSmall:
    case FanGap::NoValue:
      showMessage(this, "fanGap", QMessageBox::NoIcon, QString(), QStringLiteral("温度间距太小,请重新设置!"));
      return;
    case FanGap::Ok: break;
  }
  if (auto frame = fanWriteFrame(selectionFrames(app_.session()), which, row(which).bar->value(), gap)) {
    send(*frame);
  }
}

// Each frame goes out as a one-step script to the wall device.
void TemperatureDialog::send(const Bytes& bytes) { app_.runner().submit(Script().send(kWallDevice, bytes)); }

ReadContext TemperatureDialog::readContext() const { return readContextOf(app_.session()); }

// Only one read at a time: while readId_ is non-zero a new request only shows the busy note, and
// its plan and callback are dropped. This dialog is the run's sink, so replies come back through
// setValue.
void TemperatureDialog::startRead(ReadPlan plan, std::function<void()> done) {
  if (readId_ != 0) {
    window_.statusBar()->showMessage(tr("正在读取，请等本次读取结束"), kBusyNoteMs);
    return;
  }
  afterRead_ = std::move(done);
  run_ = std::make_unique<ReadBackRun>(std::move(plan), readContext(), *this, nullptr);
  readId_ = app_.runner().submit(run_->plan().script, ScriptKind::Sequence);
}

// The reply lands on the hidden bar, whose range is wider; the callback then copies it into the
// row, and only when the read succeeded.
void TemperatureDialog::readRow(FanRow which) {
  ReadItem item;
  item.code = fanCode(which);
  item.control = kHiddenBar;
  item.edit = kHiddenEdit;
  startRead(buttonReadInto(readContext(), item), [this, which] {
    if (!run_->lastOk()) return;
    // The row shows where its bar stands: a reading above its range sets
    // the bar to its end and shows that, not the number it could not take.
    Row& r = row(which);
    r.bar->setValue(hiddenBar_->value());
    r.edit->setText(QString::number(r.bar->value()));
  });
}

// Both rows read into their visible bars in one run: the second script is appended and its items
// follow the first, so replies are applied in that order. The status shows success only when every
// read succeeded and exactly two were done.
void TemperatureDialog::readPage() {
  ReadItem on;
  on.code = kFanOnCode;
  on.control = "suiScrollBar1";
  on.edit = "suiEdit1";
  ReadItem off = on;
  off.code = kFanOffCode;
  off.control = "suiScrollBar2";
  off.edit = "suiEdit2";
  ReadPlan plan = buttonReadInto(readContext(), on);
  const ReadPlan second = buttonReadInto(readContext(), off);
  plan.script.append(second.script);
  plan.items.insert(plan.items.end(), second.items.begin(), second.items.end());
  startRead(std::move(plan), [this] {
    if (QLabel* label = window_.readStatusLabel()) {
      const ReadState state = run_->allOk() && run_->readsDone() == 2 ? ReadState::Success : ReadState::Failure;
      label->setText(qs(readStatusText(state, app_.session().language())));
    }
  });
}

// The bar and field are found by object name among the two rows and the hidden pair. An unknown
// bar leaves the reply value as it is. applyReply may widen the range; the field then shows the
// bar's resulting position, which is also what is returned.
int TemperatureDialog::setValue(const ReadItem& item, const ReplyValue& reply) {
  // The read names its bar and field: one of the two rows, or the hidden pair.
  auto named = [](std::string_view n) { return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size())); };
  QScrollBar* bar = nullptr;
  QLineEdit* edit = nullptr;
  for (auto [b, e] : {std::pair{on_.bar, on_.edit}, {off_.bar, off_.edit}, {hiddenBar_, hiddenEdit_}}) {
    if (b->objectName() == named(item.control)) bar = b;
    if (e->objectName() == named(item.edit)) edit = e;
  }
  if (!bar) return reply.value;
  const BarState s = applyReply({bar->minimum(), bar->maximum(), bar->value()}, reply);
  bar->setRange(s.minimum, s.maximum);
  bar->setValue(s.position);
  if (edit) edit->setText(QString::number(bar->value()));
  return bar->value();
}

// Replies are applied only while this dialog's read is running.
void TemperatureDialog::onReply(ScriptId id, const ReadResult& result) {
  if (id != readId_ || !run_) return;
  run_->apply(result);
}

// readId_ is cleared before the callback, so the callback could start a new read. run_ is kept,
// because the callbacks read lastOk and allOk from it.
void TemperatureDialog::onFinished(const ScriptReport& report) {
  if (report.id != readId_ || !run_) return;
  readId_ = 0;
  if (afterRead_) afterRead_();
  afterRead_ = nullptr;
  emit readFinished();
}

}  // namespace wall
