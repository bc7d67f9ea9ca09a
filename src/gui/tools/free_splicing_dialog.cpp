/*
 * Builds the free-splicing form. Six millimetre fields start from the values stored in the
 * session. "应  用" turns them into a plan with applyFreeSplicing and hands its script to the
 * window's runner. A switch row and the fine rows send inc/dec or write frames, or start reads. A
 * session listener, removed in the destructor, shows or hides the read-back controls when the
 * read-back setting changes.
 */
#include "gui/tools/free_splicing_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/app/wall_setup_operations.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_text.h"
#include "gui/tools/message.h"

namespace wall {

namespace {
// The fields in the dialog's order of parsing: Edit1, Edit2, Edit3, Edit4,
// Edit5, Edit6 are Hs, Vs, Hst, Vst, Hsc, Vsc.
constexpr const char* kFieldNames[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
// Shown in the order of the form: wall length and height, then the unit's
// horizontal start and size, vertical start and size.
constexpr int kShownOrder[] = {0, 1, 2, 4, 3, 5};

[[maybe_unused]] const char* const kTexts[] = {
    QT_TRANSLATE_NOOP("wall::FreeSplicingDialog", "水平位置"), QT_TRANSLATE_NOOP("wall::FreeSplicingDialog", "水平大小"),
    QT_TRANSLATE_NOOP("wall::FreeSplicingDialog", "垂直位置"), QT_TRANSLATE_NOOP("wall::FreeSplicingDialog", "垂直大小"),
};
}  // namespace

FreeSplicingDialog::FreeSplicingDialog(AppContext& app, MainWindow& window) : ToolDialog(app, window, "Form21") {
  auto* box = new QVBoxLayout(this);
  auto* form = new QGridLayout;
  const SpliceFields stored = storedSpliceFields(session());
  const std::string* texts[] = {&stored.hs, &stored.vs, &stored.hst, &stored.vst, &stored.hsc, &stored.vsc};
  // Fields are laid out in kShownOrder but stored by field index. For example, shown row 3 takes i
  // = 4, so it is Edit5 (Hsc) and holds stored.hsc.
  for (int shown = 0; shown < 6; ++shown) {
    const int i = kShownOrder[shown];
    auto* label = new QLabel(this);
    auto* edit = new QLineEdit(qs(*texts[i]), this);
    edit->setObjectName(kFieldNames[i]);
    digitsOnly(edit);
    // Indexing by field rather than by shown row keeps fields_[i] equal to Edit(i+1), which is the
    // order applySplicing parses in.
    fieldLabels_[static_cast<std::size_t>(i)] = label;
    fields_[static_cast<std::size_t>(i)] = edit;
    form->addWidget(label, shown, 0);
    form->addWidget(edit, shown, 1);
    form->addWidget(new QLabel(QStringLiteral("mm"), this), shown, 2);
  }
  apply_ = new QPushButton(this);
  apply_->setObjectName("BitBtn1");
  // The apply button sits in row 6, under the edit column, after the six field rows.
  form->addWidget(apply_, 6, 1);
  box->addLayout(form);

  auto* sw = new QHBoxLayout;
  switchLabel_ = new QLabel(this);
  switch_ = new QComboBox(this);
  switch_->setObjectName("suiComboBox8");
  // Two blank items are named by retranslate: index 0 is "关" and index 1 is "开". The index is the
  // value sent to the unit.
  switch_->addItems({QString(), QString()});
  switchRead_ = new QPushButton(this);
  switchRead_->setObjectName("suiButton51");
  switchWrite_ = new QPushButton(this);
  switchWrite_->setObjectName("suiButton96");
  readPage_ = new QPushButton(this);
  readPage_->setObjectName("suiButton1");
  for (QWidget* w : std::initializer_list<QWidget*>{switchLabel_, switch_, switchRead_, switchWrite_, readPage_}) {
    sw->addWidget(w);
  }
  box->addLayout(sw);

  fine_ = new QGroupBox(this);
  fine_->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(fine_);
  for (std::size_t i = 0; i < kSpliceFineRows.size(); ++i) {
    const SpliceFineRow& f = kSpliceFineRows[i];
    const std::string bar(f.bar);
    // The buttons of a fine row are named after its bar.
    const std::string minus = bar + "Dec", plus = bar + "Inc", write = bar + "Write", read = bar + "Read";
    // Each fine row runs from 0 to kSpliceFineMaximum in steps of 1. Its widgets take the names
    // built above, which the reads look up.
    ValueRow r = addValueRow(grid, static_cast<int>(i), {f.bar, f.edit, minus, plus, write, read}, kSpliceFineMaximum, 1);
    const std::uint8_t code = f.code;
    QScrollBar* b = r.bar;
    // Minus sends direction 0 and plus sends direction 1 for the row's code. Write sends the bar's
    // current position as the value.
    connect(r.minus, &QPushButton::clicked, this, [this, code] { send(frames().buttonIncDec(code, 0)); });
    connect(r.plus, &QPushButton::clicked, this, [this, code] { send(frames().buttonIncDec(code, 1)); });
    connect(r.write, &QPushButton::clicked, this,
            [this, code, b] { send(frames().buttonWrite(code, static_cast<std::uint32_t>(b->value()))); });
    const SpliceFineRow* row = &f;
    // The lambda captures the table entry's address, so the read names that row's own bar and
    // edit.
    connect(r.read, &QPushButton::clicked, this,
            [this, row] { startReads({valueItem(row->code, row->bar, row->edit)}, false); });
    rows_[i] = r;
  }
  box->addWidget(fine_);

  connect(apply_, &QPushButton::clicked, this, &FreeSplicingDialog::applySplicing);
  // The chosen index goes out as an inc/dec argument: picking "开" sends 1.
  connect(switch_, &QComboBox::activated, this, [this](int index) {
    // With read-back on, a change waits for "写".
    if (session().values().readEn) return;
    send(frames().buttonIncDec(kSpliceSwitchCode, static_cast<std::uint8_t>(index)));
  });
  connect(switchWrite_, &QPushButton::clicked, this, [this] {
    // currentIndex is -1 when nothing is selected. std::max turns that into 0 so the cast to
    // unsigned cannot wrap.
    send(frames().buttonWrite(kSpliceSwitchCode, static_cast<std::uint32_t>(std::max(0, switch_->currentIndex()))));
  });
  connect(switchRead_, &QPushButton::clicked, this,
          [this] { startReads({listItem(kSpliceSwitchCode, "suiComboBox8")}, false); });
  connect(readPage_, &QPushButton::clicked, this, &FreeSplicingDialog::readPage);
  retranslate();
  // Sets the initial visibility from the session's current read-back flag, before any change
  // notification arrives.
  readEnable(session().values().readEn);
  // SetBoard follows every change of the read-back setting.
  listener_ = session().listen([this](Changes c) {
    // readEn is read again on every product change notification, not only on one that flips it.
    if (c.has(Change::product)) readEnable(session().values().readEn);
  });
}

// The listener's lambda captures `this`, so it has to be removed before the dialog's widgets go
// away.
FreeSplicingDialog::~FreeSplicingDialog() { session().unlisten(listener_); }

void FreeSplicingDialog::readEnable(bool on) {
  // The fine rows' minus and plus buttons stay visible, so stepping a value still works when
  // read-back is off.
  for (QWidget* w : std::initializer_list<QWidget*>{switchRead_, switchWrite_, readPage_}) w->setVisible(on);
  for (const ValueRow& r : rows_) {
    for (QWidget* w : std::initializer_list<QWidget*>{r.bar, r.edit, r.read, r.write}) w->setVisible(on);
  }
}

void FreeSplicingDialog::readPage() {
  // One batch holds the switch first, then every fine row in table order. It is started with
  // `true`, unlike the single-row reads.
  std::vector<ReadItem> items{listItem(kSpliceSwitchCode, "suiComboBox8")};
  for (const SpliceFineRow& f : kSpliceFineRows) items.push_back(valueItem(f.code, f.bar, f.edit));
  startReads(items, true);
}

void FreeSplicingDialog::applySplicing() {
  SpliceFields typed;
  std::string* texts[] = {&typed.hs, &typed.vs, &typed.hst, &typed.vst, &typed.hsc, &typed.vsc};
  // The `texts` pointers run hs, vs, hst, vst, hsc, vsc, which is the same order as fields_
  // (Edit1..Edit6).
  for (std::size_t i = 0; i < fields_.size(); ++i) *texts[i] = ss(fields_[i]->text());
  const SplicePlan plan = applyFreeSplicing(session(), typed);
  // A failed plan sends nothing and only shows the input-error box.
  if (!plan.ok) {
    showMessage(this, "spliceError", QMessageBox::Information, tr("命令提示信息框"), tr("数据输入错误!"));
    return;
  }
  // Four writes with their pauses: a sequence, so the window stays usable.
  window_.runner().submit(plan.script, ScriptKind::Sequence);
  // A unit past the edge is still applied; the note only warns about it.
  if (plan.pastEdge) window_.showNote(tr("注意：单元超出了幕墙的边缘"));
}

void FreeSplicingDialog::retranslate() {
  setWindowTitle(tr("任意拼接控制窗口"));
  // Labels are indexed by field, not by shown row. Their trailing spaces are part of the source
  // text, so a translation must match them exactly.
  const char* labels[] = {QT_TR_NOOP("幕墙总长度    "), QT_TR_NOOP("幕墙总高度    "), QT_TR_NOOP("单元水平起始位置      "),
                          QT_TR_NOOP("单元垂直起始位置      "), QT_TR_NOOP("单元水平大小     "),
                          QT_TR_NOOP("单元垂直大小     ")};
  for (std::size_t i = 0; i < fieldLabels_.size(); ++i) fieldLabels_[i]->setText(tr(labels[i]));
  apply_->setText(tr("应  用"));
  switchLabel_->setText(tr("任意拼接"));
  switch_->setItemText(0, tr("关"));
  switch_->setItemText(1, tr("开"));
  switchRead_->setText(tr("读"));
  switchWrite_->setText(tr("写"));
  readPage_->setText(tr("读本页数据"));
  fine_->setTitle(tr("微调控制"));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // The table label is copied into a std::string to give tr a terminated string.
    rows_[i].label->setText(tr(std::string(kSpliceFineRows[i].label).c_str()));
    rows_[i].read->setText(tr("读"));
    rows_[i].write->setText(tr("写"));
  }
}

void FreeSplicingDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  ToolDialog::changeEvent(event);
}

}  // namespace wall
