/*
 * Gives tool dialogs shared parts: rows of bar and field, number-only fields, frames sent through
 * the app's script runner, and button reads written back into the dialog's named controls.
 * startReads joins each item's plan into one script and submits it as a sequence. The runner's
 * replyRead and finished signals reach every dialog, so onReplyRead and onFinished act only when
 * the id matches readId_. readId_ stays nonzero from submission until its finished report, and
 * during that time another startReads only shows a note.
 */
#include "gui/tools/tool_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "core/app/read_context.h"
#include "core/app/session.h"
#include "core/link/numeric_field.h"
#include "gui/app/main_window.h"
#include "gui/app/numeric_edit.h"
#include "gui/app/qt_text.h"
#include "io/app_context.h"

namespace wall {

namespace {
QString name(std::string_view n) { return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size())); }
}  // namespace

// These connections last as long as the dialog, so every script's replies arrive here and must be
// filtered by id.
ToolDialog::ToolDialog(AppContext& app, MainWindow& window, const char* objectName)
    : QDialog(&window), app_(app), window_(window), session_(app.session()) {
  setObjectName(objectName);
  setModal(false);
  connect(&app_.runner(), &ScriptRunner::replyRead, this, &ToolDialog::onReplyRead);
  connect(&app_.runner(), &ScriptRunner::finished, this, &ToolDialog::onFinished);
}

ToolDialog::~ToolDialog() = default;

void ToolDialog::openDialog() {
  show();
  raise();
  activateWindow();
}

Session& ToolDialog::session() { return session_; }

// Sends the bytes as a one-step script to the wall device, and the script's id is not kept.
void ToolDialog::send(const Bytes& bytes) { submit(Script().send(kWallDevice, bytes)); }

void ToolDialog::submit(const Script& script) { app_.runner().submit(script); }

// Built on each call, so frames use the command form and grid selection current at the time of
// sending.
WallFrames ToolDialog::frames() { return WallFrames(session().values().cmdForm, session().selection()); }

// Widgets belong to the dialog and go in columns 0 to 6, in the order label, minus, plus, bar,
// edit, read, write. The page step is ten single steps, so step 1 gives page 10. Only the bar gets
// a range; the field starts at "0".
ToolDialog::ValueRow ToolDialog::addValueRow(QGridLayout* grid, int row, const RowNames& n, int maximum,
                                             int step) {
  ValueRow r;
  r.label = new QLabel(this);
  r.minus = new QPushButton(QStringLiteral("-"), this);
  r.minus->setObjectName(name(n.minus));
  r.plus = new QPushButton(QStringLiteral("+"), this);
  r.plus->setObjectName(name(n.plus));
  for (QPushButton* b : {r.minus, r.plus}) b->setFixedWidth(28);
  r.bar = new QScrollBar(Qt::Horizontal, this);
  r.bar->setObjectName(name(n.bar));
  r.bar->setRange(0, maximum);
  r.bar->setSingleStep(step);
  r.bar->setPageStep(step * 10);
  r.bar->setMinimumWidth(160);
  r.edit = new QLineEdit(QStringLiteral("0"), this);
  r.edit->setObjectName(name(n.edit));
  r.edit->setFixedWidth(56);
  r.read = new QPushButton(this);
  r.read->setObjectName(name(n.read));
  r.write = new QPushButton(this);
  r.write->setObjectName(name(n.write));
  for (QPushButton* b : {r.read, r.write}) b->setFixedWidth(44);
  int c = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{r.label, r.minus, r.plus, r.bar, r.edit, r.read, r.write}) {
    grid->addWidget(w, row, c++);
  }
  bindField(r.bar, r.edit);
  return r;
}

void ToolDialog::bindField(QScrollBar* bar, QLineEdit* edit) {
  digitsOnly(edit);
  // This also runs when a read calls setValue, so the field follows reads too. Only user edits
  // (textEdited, not setText) go through applyNumericEdit, and a true result beeps.
  connect(bar, &QScrollBar::valueChanged, edit, [edit](int v) { edit->setText(QString::number(v)); });
  connect(edit, &QLineEdit::textEdited, this, [this, bar, edit] {
    if (applyNumericEdit(edit, bar)) beep();
  });
}

void ToolDialog::digitsOnly(QLineEdit* edit) { edit->installEventFilter(this); }

// Applies to each QLineEdit passed to digitsOnly. Returning true drops a rejected printable key
// before the field sees it. Other events fall through to QDialog.
bool ToolDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Only typed characters are filtered; cursor and editing keys pass.
    if (!text.isEmpty() && text.at(0).isPrint() && !numericKeyAccepted(text.at(0).unicode())) {
      beep();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ToolDialog::beep() {
  ++beeps_;
  QApplication::beep();
}

ReadContext ToolDialog::readContext() { return readContextOf(session()); }

ReadItem ToolDialog::valueItem(std::uint8_t code, std::string_view bar, std::string_view edit) const {
  ReadItem item;
  item.target = ReadTarget::Value;
  item.code = code;
  item.control = bar;
  item.edit = edit;
  return item;
}

ReadItem ToolDialog::listItem(std::uint8_t code, std::string_view list) const {
  ReadItem item;
  item.target = ReadTarget::List;
  item.code = code;
  item.control = list;
  return item;
}

// Every item is expanded by buttonReadInto with the same context, taken once here, and the pieces
// are joined in order.
void ToolDialog::startReads(const std::vector<ReadItem>& items, bool page) {
  if (readId_ != 0) {
    window_.showNote(tr("正在读取，请等本次读取结束"));
    return;
  }
  const ReadContext ctx = readContext();
  ReadPlan plan;
  plan.kind = ReadKind::Single;
  for (const ReadItem& item : items) {
    const ReadPlan one = buttonReadInto(ctx, item);
    plan.script.append(one.script);
    plan.items.insert(plan.items.end(), one.items.begin(), one.items.end());
  }
  pageRead_ = page;
  // Replaces any earlier run. The run reports back into this dialog, which acts as its ReadSink.
  run_ = std::make_unique<ReadBackRun>(std::move(plan), ctx, *this, nullptr);
  setStatus(ReadState::Reading);
  readId_ = app_.runner().submit(run_->plan().script, ScriptKind::Sequence);
}

void ToolDialog::onReplyRead(ScriptId id, const ReadResult& result) {
  if (id != readId_ || !run_) return;
  run_->apply(result);
}

// readId_ is cleared before readFinished is emitted, so a handler can start the next read. For a
// page read, success needs allOk and one finished read per plan item, so 3 items with 2 finished
// count as failure.
void ToolDialog::onFinished(const ScriptReport& report) {
  if (report.id != readId_ || !run_) return;
  readId_ = 0;
  // A multi-read: success only if every read of it succeeded.
  if (pageRead_) {
    const bool all = run_->allOk() && run_->readsDone() == static_cast<int>(run_->plan().items.size());
    setStatus(all ? ReadState::Success : ReadState::Failure);
  }
  emit readFinished();
}

// The default clamps the value into 0..maximum: 300 on a bar with maximum 255 gives 255, and -4
// gives 0.
int ToolDialog::placeRead(std::string_view, int value, int maximum) { return std::clamp(value, 0, maximum); }

// With no bar of that name, the raw reply value is returned. Otherwise the field is filled from
// the bar's actual value, and that value is returned.
int ToolDialog::setValue(const ReadItem& item, const ReplyValue& reply) {
  auto* bar = named<QScrollBar>(item.control);
  if (!bar) return reply.value;
  bar->setValue(placeRead(item.control, reply.value, bar->maximum()));
  if (auto* edit = named<QLineEdit>(item.edit)) edit->setText(QString::number(bar->value()));
  return bar->value();
}

// An index at or past the count clears the selection (-1), so no old entry stays shown.
void ToolDialog::setListIndex(const ReadItem& item, int index) {
  if (auto* list = named<QComboBox>(item.control)) list->setCurrentIndex(index < list->count() ? index : -1);
}

void ToolDialog::setStatus(ReadState state) {
  if (QLabel* label = window_.readStatusLabel()) {
    label->setText(qs(readStatusText(state, session().language())));
  }
}

}  // namespace wall
