/*
 * Runs the roaming window editor. The operator picks an open pop window from the list, then drags
 * its rectangle on a RoamCanvas or uses four tuning rows. A canvas release is planned with
 * planRoamRelease, recorded through the operation history and applied with finishPopPlan. The
 * rectangle then flashes on a timer as confirmation, and dragging is blocked during the flash. Row
 * buttons send frames for the session's selection, which chooseWindow sets to the window's block.
 * Reads run one at a time: replies are filtered by id and written into controls found by object
 * name.
 */
#include "gui/windows/roaming_editor.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QJsonObject>
#include <QJsonArray>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/app/read_context.h"
#include "core/app/pop_window_operations.h"
#include "core/app/session.h"
#include "core/link/wall_frames.h"
#include "gui/app/main_window.h"
#include "gui/app/named.h"
#include "gui/app/qt_text.h"
#include "gui/windows/roam_canvas.h"
#include "io/script_runner.h"
#include "io/app_context.h"
#include "io/operation_history.h"

namespace wall {

namespace {

// Flash timeline: hidden for 1000 ms, shown for 500, hidden for 500, then shown for good, about 2
// s in all.
constexpr int kFlashHiddenMs = 1000;  // hidden, then shown
constexpr int kFlashStepMs = 500;     // shown, hidden, shown again

// One tuning row: its read and write code, plus the object names of its bar and field. Reads find
// their controls by these names.
struct RowDef {
  std::uint8_t code;
  const char* bar;
  const char* edit;
};
// The order matters. rows_[i] is built from kRows[i], showPercentages writes x, y, w and h into
// rows 0 to 3, and retranslate matches captions by index.
constexpr RowDef kRows[] = {
    {0x65, "suiScrollBar15", "suiEdit11"},  // 水平位置
    {0x66, "suiScrollBar16", "suiEdit12"},  // 垂直位置
    {0x67, "suiScrollBar18", "suiEdit14"},  // 水平尺寸
    {0x68, "suiScrollBar17", "suiEdit13"},  // 垂直尺寸
};

}  // namespace

RoamingEditor::RoamingEditor(AppContext& app, MainWindow& window, std::function<void()> inputControl)
    : QDialog(&window), app_(app), window_(window), inputControl_(std::move(inputControl)) {
  setObjectName("Form25");
  // Input to the application's other windows is blocked while the editor is open.
  setWindowModality(Qt::ApplicationModal);

  choice_ = new QGroupBox(this);
  choice_->setObjectName("GroupBox2");
  addressCaption_ = new QLabel(choice_);
  addressCaption_->setObjectName("Label1");
  address_ = new QLabel(QStringLiteral("00-00"), choice_);
  address_->setObjectName("Label2");
  listCaption_ = new QLabel(choice_);
  listCaption_->setObjectName("Label3");
  list_ = new QComboBox(choice_);
  list_->setObjectName("ComboBox1");
  list_->setMinimumWidth(60);
  // activated fires only on the user's choice, not when chooseWindow sets the index.
  connect(list_, &QComboBox::activated, this, &RoamingEditor::chooseWindow);
  auto* choiceRow = new QHBoxLayout(choice_);
  choiceRow->addWidget(addressCaption_);
  choiceRow->addWidget(address_);
  choiceRow->addSpacing(24);
  choiceRow->addWidget(listCaption_);
  choiceRow->addWidget(list_);
  choiceRow->addStretch();

  canvas_ = new RoamCanvas(editor_, this);
  connect(canvas_, &RoamCanvas::released, this, &RoamingEditor::released);

  tuning_ = new QGroupBox(this);
  tuning_->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(tuning_);
  // Column order here is label, bar, field, 读, 写, +, -.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Row& r = rows_[i];
    buildRow(r, kRows[i].code, kRows[i].bar, kRows[i].edit, tuning_);
    const int y = static_cast<int>(i);
    grid->addWidget(r.label, y, 0);
    grid->addWidget(r.bar, y, 1);
    grid->addWidget(r.edit, y, 2);
    grid->addWidget(r.read, y, 3);
    grid->addWidget(r.write, y, 4);
    grid->addWidget(r.plus, y, 5);
    grid->addWidget(r.minus, y, 6);
  }
  grid->setColumnStretch(1, 1);

  canvasMenu_ = new QMenu(this);
  canvasMenu_->setObjectName("PopupMenu1");
  inputAction_ = canvasMenu_->addAction(QString());
  inputAction_->setObjectName("N1");
  resetAction_ = canvasMenu_->addAction(QString());
  resetAction_->setObjectName("PIP1");
  connect(inputAction_, &QAction::triggered, this, [this] {
    // Input control runs only when a callback was given and a window is chosen.
    if (inputControl_ && editor_.chosen()) inputControl_();
  });
  connect(resetAction_, &QAction::triggered, this, &RoamingEditor::resetWindow);
  connect(canvas_, &RoamCanvas::menuRequested, this, [this](const QPoint& at) { canvasMenu_->popup(at); });
  formMenu_ = new QMenu(this);
  formMenu_->setObjectName("suiPopupMenu1");
  readAction_ = formMenu_->addAction(QString());
  readAction_->setObjectName("MenuItem1");
  connect(readAction_, &QAction::triggered, this, &RoamingEditor::readValues);

  auto* box = new QVBoxLayout(this);
  box->addWidget(choice_);
  box->addWidget(canvas_, 0, Qt::AlignHCenter);
  box->addWidget(tuning_);
  box->setSizeConstraint(QLayout::SetFixedSize);

  // Single-shot: each flash phase restarts the timer with its own delay.
  flash_.setSingleShot(true);
  connect(&flash_, &QTimer::timeout, this, &RoamingEditor::flashStep);
  auto& runner = app_.runner();
  connect(&runner, &ScriptRunner::replyRead, this, &RoamingEditor::onReplyRead);
  connect(&runner, &ScriptRunner::finished, this, &RoamingEditor::onScriptFinished);
  retranslate();
}

RoamingEditor::~RoamingEditor() = default;

void RoamingEditor::buildRow(Row& r, std::uint8_t code, const char* bar, const char* edit, QWidget* parent) {
  r.code = code;
  r.label = new QLabel(parent);
  r.bar = new QScrollBar(Qt::Horizontal, parent);
  r.bar->setObjectName(bar);
  // Bars start as percentages, 0 to 100, until a read's reply changes the range in setValue.
  r.bar->setRange(0, 100);
  r.bar->setMinimumWidth(160);
  r.edit = new QLineEdit(QStringLiteral("0"), parent);
  r.edit->setObjectName(edit);
  r.edit->setFixedWidth(48);
  auto button = [parent, bar](const char* suffix, const QString& text) {
    auto* b = new QPushButton(text, parent);
    // Button names are the bar name plus a suffix, for example suiScrollBar15Read.
    b->setObjectName(QString::fromLatin1(bar) + QString::fromLatin1(suffix));
    b->setFixedWidth(36);
    return b;
  };
  r.read = button("Read", QString());
  r.write = button("Write", QString());
  r.plus = button("Plus", QStringLiteral("+"));
  r.minus = button("Minus", QStringLiteral("-"));
  // The bar writes its position into the field; the field (digits only,
  // clamped) moves the bar. Neither sends anything.
  QScrollBar* b = r.bar;
  QLineEdit* e = r.edit;
  connect(b, &QScrollBar::valueChanged, e, [e](int v) { e->setText(QString::number(v)); });
  // Keeps only digits, reads at most six of them and clamps to the bar's range. Typing "12a7"
  // keeps "127", which clamps to 100 and is written back as "100". An empty field becomes "0". The
  // field is rewritten only when filtering or clamping changed it. The bar is set with its signals
  // blocked, so valueChanged does not rewrite the field.
  connect(e, &QLineEdit::textEdited, b, [b, e](const QString& text) {
    QString digits;
    for (QChar c : text) {
      if (c.isDigit()) digits += c;
    }
    const int v = std::clamp(digits.left(6).toInt(), b->minimum(), b->maximum());
    if (digits != text || QString::number(v) != digits) e->setText(QString::number(v));
    const QSignalBlocker quiet(b);
    b->setValue(v);
  });
  // These point to kRows' string literals, which last for the whole program.
  const char* barName = bar;
  const char* editName = edit;
  connect(r.read, &QPushButton::clicked, this, [this, code, barName, editName] {
    ReadItem item;
    item.code = code;
    item.control = barName;
    item.edit = editName;
    // A one-row read sets no status when the script finishes.
    readSetsStatusAtEnd_ = false;
    startRead(buttonReadInto(readContext(), item));
  });
  connect(r.write, &QPushButton::clicked, this, [this, code, b] {
    const Session& s = app_.session();
    // Writes the bar's position rather than the field's text, for the selection at click time.
    send(WallFrames(s.values().cmdForm, s.selection()).buttonWrite(code, static_cast<std::uint32_t>(b->value())));
  });
  connect(r.plus, &QPushButton::clicked, this, [this, code] {
    const Session& s = app_.session();
    send(WallFrames(s.values().cmdForm, s.selection()).buttonIncDec(code, 1));
  });
  connect(r.minus, &QPushButton::clicked, this, [this, code] {
    const Session& s = app_.session();
    send(WallFrames(s.values().cmdForm, s.selection()).buttonIncDec(code, 0));
  });
}

void RoamingEditor::retranslate() {
  setWindowTitle(tr("漫游控制窗口"));
  choice_->setTitle(tr("漫游窗口选择"));
  addressCaption_->setText(tr("地址:"));
  listCaption_->setText(tr("开窗序号"));
  tuning_->setTitle(tr("微调控制"));
  const QString captions[] = {tr("水平位置"), tr("垂直位置"), tr("水平尺寸"), tr("垂直尺寸")};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].label->setText(captions[i]);
    rows_[i].read->setText(tr("读"));
    rows_[i].write->setText(tr("写"));
  }
  inputAction_->setText(tr("输入控制"));
  resetAction_->setText(tr("漫游窗口复位"));
  readAction_->setText(tr("读取本页数据"));
}

void RoamingEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void RoamingEditor::contextMenuEvent(QContextMenuEvent* event) { formMenu_->popup(event->globalPos()); }

void RoamingEditor::openEditor() {
  // Resets everything first: stops a flash part-way, re-enables the rectangle, and clears the
  // editor, the address and the list. The list is then refilled with 1-based numbers for the
  // session's pop list.
  flash_.stop();
  flashPhase_ = 0;
  editor_.setFlashing(false);
  editor_.clear();
  canvas_->showRect(false);
  canvas_->rectWidget()->setEnabled(true);
  canvas_->sync();
  address_->setText(QStringLiteral("00-00"));
  list_->clear();
  windows_ = app_.session().pops().popList();
  for (std::size_t i = 0; i < windows_.size(); ++i) list_->addItem(QString::number(i + 1));
  list_->setCurrentIndex(-1);
  // The window on the grid's selection (just opened by "开子窗口") is the
  // one the operator came for.
  const Selection sel = app_.session().selection();
  int chosen = -1;
  // Takes the first listed window whose block contains the selection's top-left unit, and skips
  // slots at or past the pop count. If none matches, the rectangle stays hidden and nothing is
  // selected.
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    const int slot = windows_[i];
    if (slot >= app_.session().pops().count()) continue;
    const PopRecord& r = app_.session().pops().at(slot);
    const Selection block = selectionOf(PopBlock{r.popStart, r.popEnd});
    if (block.top <= sel.top && sel.top <= block.bottom && block.left <= sel.left && sel.left <= block.right) {
      chosen = static_cast<int>(i);
      break;
    }
  }
  if (chosen >= 0) chooseWindow(chosen);
  show();
  raise();
  activateWindow();
}

void RoamingEditor::showPercentages(const PopRect& rect, std::optional<RoamPart> part) {
  // The fine-tuning rows show the percentages the roaming frame carries.
  const auto [x, y] = movePercent(rect);
  const auto [w, h] = resizePercent(rect);
  // part picks which rows change: Move sets rows 0 and 1, Resize sets rows 2 and 3, and no part
  // sets all four. Setting a bar fills its field through valueChanged, and nothing is sent.
  if (!part || *part == RoamPart::Move) {
    rows_[0].bar->setValue(x);
    rows_[1].bar->setValue(y);
  }
  if (!part || *part == RoamPart::Resize) {
    rows_[2].bar->setValue(w);
    rows_[3].bar->setValue(h);
  }
}

void RoamingEditor::chooseWindow(int entry) {
  // An entry outside the list, or one whose slot no longer exists, returns with nothing changed.
  if (entry < 0 || static_cast<std::size_t>(entry) >= windows_.size()) return;
  Session& s = app_.session();
  const int slot = windows_[static_cast<std::size_t>(entry)];
  if (slot >= s.pops().count()) return;
  const PopRecord& r = s.pops().at(slot);
  const PopBlock block{r.popStart, r.popEnd};
  if (list_->currentIndex() != entry) {
    const QSignalBlocker quiet(list_);
    list_->setCurrentIndex(entry);
  }
  // DrawPopGrid takes the record's rectangle; SetPopPos keeps it only for
  // an open window (the list holds open windows only).
  editor_.choose(block, r.rect);
  canvas_->sync();
  canvas_->showRect(true);
  address_->setText(qs(blockLabel(block)));
  showPercentages(r.rect, std::nullopt);
  // The fine-tuning rows and the reset address the window's block.
  s.setSelection(selectionOf(block));
}

void RoamingEditor::released(const RoamEditor::Release& release) {
  Session& s = app_.session();
  const PopPlan plan = planRoamRelease(s, release.part, release.rect);
  // A failed plan only shows a note. An empty script records no history entry, but finishPopPlan
  // still runs.
  if (!plan.ok()) {
    window_.showNote(tr("漫游窗口未保存：该窗口已不在"));
    return;
  }
  if (plan.script.size() > 0) {
    const PopRect& r = release.rect;
    QJsonObject args{{"rect", QJsonArray{r.left, r.top, r.width, r.height}}};
    // The history entry stores the rectangle as [left, top, width, height], plus the part as
    // "move" or "resize" when one is present.
    if (release.part) args.insert("part", *release.part == RoamPart::Move ? QStringLiteral("move") : QStringLiteral("resize"));
    app_.history().submitRecorded(desktopCaller(s), QStringLiteral("roam"), args, plan.script);
  }
  finishPopPlan(s, plan);
  // Only a release that carries a part updates the matching rows and starts the flash.
  if (release.part) {
    showPercentages(release.rect, release.part);
    startFlash();
  }
}

void RoamingEditor::startFlash() {
  // Blocks the rectangle before hiding it: wait cursor, disabled, and the editor set to flashing,
  // so presses and cursor changes are ignored until the last phase.
  QWidget* rect = canvas_->rectWidget();
  rect->setCursor(Qt::WaitCursor);
  rect->setEnabled(false);
  canvas_->showRect(false);
  editor_.setFlashing(true);
  flashPhase_ = 1;
  flash_.start(kFlashHiddenMs);
}

void RoamingEditor::flashStep() {
  QWidget* rect = canvas_->rectWidget();
  // Phase 1 shows the rectangle and phase 2 hides it. Any other phase shows it for good, restores
  // the rectangle and emits flashFinished.
  switch (flashPhase_) {
    case 1:
      canvas_->showRect(true);
      flashPhase_ = 2;
      flash_.start(kFlashStepMs);
      return;
    case 2:
      canvas_->showRect(false);
      flashPhase_ = 3;
      flash_.start(kFlashStepMs);
      return;
    default:
      canvas_->showRect(true);
      rect->setEnabled(true);
      rect->setCursor(Qt::PointingHandCursor);
      editor_.setFlashing(false);
      flashPhase_ = 0;
      emit flashFinished();
      return;
  }
}

void RoamingEditor::resetWindow() {
  Session& s = app_.session();
  const PopPlan plan = planRoamReset(s);
  if (!plan.ok()) return;
  app_.history().submitRecorded(desktopCaller(s), QStringLiteral("roam-reset"), {}, plan.script);
  finishPopPlan(s, plan);
  // After the reset is applied, the editor's rectangle goes to 0,0 with kMinRoamSide as both width
  // and height, and the rows show its percentages.
  editor_.setRect(PopRect{0, 0, kMinRoamSide, kMinRoamSide});
  canvas_->sync();
  showPercentages(editor_.rect(), std::nullopt);
}

// Row-button frames go through the operation history as recorded "panel" entries, unlike
// ToolDialog::send.
void RoamingEditor::send(const Bytes& bytes) {
  Script script;
  script.send(kWallDevice, bytes);
  app_.history().submitRecorded(desktopCaller(app_.session()), QStringLiteral("panel"), {}, script);
}

ReadContext RoamingEditor::readContext() const { return readContextOf(app_.session()); }

void RoamingEditor::readValues() {
  ReadPlan all;
  all.kind = ReadKind::Single;
  // Joins the four rows' plans in kRows order, and asks for one status at the end.
  for (const RowDef& d : kRows) {
    ReadItem item;
    item.code = d.code;
    item.control = d.bar;
    item.edit = d.edit;
    ReadPlan one = buttonReadInto(readContext(), item);
    all.script.append(one.script);
    all.items.insert(all.items.end(), one.items.begin(), one.items.end());
  }
  readSetsStatusAtEnd_ = true;
  startRead(std::move(all));
}

void RoamingEditor::startRead(ReadPlan plan) {
  // A second read started during this one is dropped without a note.
  if (readId_ != 0) return;  // one read at a time
  run_ = std::make_unique<ReadBackRun>(std::move(plan), readContext(), *this, nullptr);
  readId_ = app_.runner().submit(run_->plan().script, ScriptKind::Sequence);
}

void RoamingEditor::onReplyRead(ScriptId id, const ReadResult& result) {
  if (id != readId_ || !run_) return;
  run_->apply(result);
}

void RoamingEditor::onScriptFinished(const ScriptReport& report) {
  if (report.id != readId_ || !run_) return;
  readId_ = 0;
  // "读取本页数据": success only when all four reads succeeded.
  if (readSetsStatusAtEnd_) {
    // With all four ok but only 3 finished, the status is failure.
    const bool all = run_->allOk() && static_cast<std::size_t>(run_->readsDone()) == run_->plan().items.size();
    setStatus(all ? ReadState::Success : ReadState::Failure);
  }
}

namespace {
QString nameOf(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }
}  // namespace

int RoamingEditor::setValue(const ReadItem& item, const ReplyValue& reply) {
  // The read names the bar and the field it goes into.
  auto* bar = namedChild<QScrollBar>(this, nameOf(item.control));
  if (!bar) return reply.value;
  // applyReply can change the range as well as the position. The range is set first, so the new
  // position is not clamped to the old range. With no bar of that name, the raw value is returned.
  const BarState st = applyReply({bar->minimum(), bar->maximum(), bar->value()}, reply);
  bar->setRange(st.minimum, st.maximum);
  bar->setValue(st.position);
  if (auto* edit = namedChild<QLineEdit>(this, nameOf(item.edit))) edit->setText(QString::number(bar->value()));
  return bar->value();
}

void RoamingEditor::setStatus(ReadState state) {
  if (QLabel* label = window_.readStatusLabel()) {
    // Shown in the main window's status label, in the session's language.
    label->setText(qs(readStatusText(state, app_.session().language())));
  }
}

}  // namespace wall
