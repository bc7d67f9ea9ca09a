/*
 * Builds a dialog whose widgets only mirror InputControlModel and pass each operator choice
 * straight to it. Handlers call the matching model setter and, where the choice can change other
 * widgets, call sync() to redraw everything from the model. openDialog() opens the model, refills
 * the source and per-kind input lists, then syncs and shows. openRoaming() takes the same path but
 * also stores a confirm callback and sets application modality, and hideEvent() clears both again.
 * Confirming either runs that callback or hands the model's plan to the runner.
 */
#include "gui/matrix/input_control_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/app/combo_lists.h"
#include "gui/app/qt_text.h"

namespace wall {

namespace {

// The source list's two widths on Kestrel: full, and narrowed for "QUAD" so
// that "子信号" shows beside it.
constexpr int kSourceWidth = 265;
constexpr int kNarrowSourceWidth = 105;

// The Unit14 names of the input lists, by kind (AV, VGA, DVI, YPbPr).
constexpr const char* kInputListNames[] = {"ComboBox2", "ComboBox1", "ComboBox3", "ComboBox4"};

}  // namespace

InputControlDialog::InputControlDialog(InputControlModel& model, ContextSource context, Runner run, QWidget* parent)
    : QDialog(parent), model_(model), context_(std::move(context)), run_(std::move(run)) {
  setObjectName("Form14");
  sourceLabel_ = new QLabel(this);
  sources_ = new QComboBox(this);
  sources_->setObjectName("ComboBox18");
  sources_->setFixedWidth(kSourceWidth);
  subSignal_ = new QComboBox(this);
  subSignal_->setObjectName("subSignalList");
  for (const char* s : kSubSignals) subSignal_->addItem(QString::fromLatin1(s));
  subSignal_->hide();
  // A source or sub-signal pick can change which input list shows and how wide the source list is,
  // so both handlers call sync(); activated is emitted only for user picks, never for
  // setCurrentIndex().
  connect(sources_, &QComboBox::activated, this, [this](int i) {
    model_.pickSource(i);
    sync();
  });
  connect(subSignal_, &QComboBox::activated, this, [this](int i) {
    model_.pickSubSignal(i);
    sync();
  });

  inputLabel_ = new QLabel(this);
  inputLabel_->setObjectName("matrixInputLabel");
  auto* inputRow = new QHBoxLayout;
  inputRow->addWidget(inputLabel_);
  for (MatrixKind kind : kMatrixKinds) {
    auto* list = new QComboBox(this);
    list->setObjectName(kInputListNames[kindIndex(kind)]);
    // An input pick changes nothing else on screen, so no sync() follows; kind is captured by
    // value so each list reports its own kind.
    connect(list, &QComboBox::activated, this, [this, kind](int i) { model_.pickInput(kind, i); });
    inputs_[static_cast<std::size_t>(kindIndex(kind))] = list;
    inputRow->addWidget(list, 1);
  }

  matrixUse_ = new QCheckBox(this);
  matrixUse_->setObjectName("matrixUseBox");
  // clicked, unlike toggled, is not emitted by setChecked(), so sync() re-checking the box never
  // loops back into the model or re-emits matrixUseChanged.
  connect(matrixUse_, &QCheckBox::clicked, this, [this](bool on) {
    model_.setMatrixUse(on);
    sync();
    emit matrixUseChanged(on);
  });
  singleScreen_ = new QCheckBox(this);
  singleScreen_->setObjectName("noWallModeBox");
  connect(singleScreen_, &QCheckBox::clicked, this, [this](bool on) { model_.setSingleScreen(on); });

  switchTypeGroup_ = new QGroupBox(this);
  switchTypeGroup_->setObjectName("suiRadioGroup1");
  switchTypeButtons_ = new QButtonGroup(this);
  auto* types = new QHBoxLayout(switchTypeGroup_);
  // Button ids 0, 1 and 2 are the switch-type values passed to setSwitchType() and also the
  // indices of switchTypes_ that retranslate() labels.
  for (int t = 0; t < 3; ++t) {
    auto* b = new QRadioButton(switchTypeGroup_);
    b->setObjectName(QString("switchType%1").arg(t));
    switchTypeButtons_->addButton(b, t);
    switchTypes_[static_cast<std::size_t>(t)] = b;
    types->addWidget(b);
  }
  connect(switchTypeButtons_, &QButtonGroup::idClicked, this, [this](int t) {
    model_.setSwitchType(t);
    emit switchTypeChanged(t);
  });

  ok_ = new QPushButton(this);
  ok_->setObjectName("Button1");
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("Button2");
  connect(ok_, &QPushButton::clicked, this, &InputControlDialog::confirm);
  // Cancel only hides: every choice already reached the model when it was made, so nothing is
  // undone.
  connect(cancel_, &QPushButton::clicked, this, &QDialog::hide);

  auto* sourceRow = new QHBoxLayout;
  sourceRow->addWidget(sourceLabel_);
  sourceRow->addWidget(sources_);
  sourceRow->addWidget(subSignal_);
  sourceRow->addStretch();
  auto* checks = new QHBoxLayout;
  checks->addWidget(matrixUse_);
  checks->addWidget(singleScreen_);
  checks->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* box = new QVBoxLayout(this);
  box->addLayout(sourceRow);
  box->addLayout(inputRow);
  box->addLayout(checks);
  box->addWidget(switchTypeGroup_);
  box->addLayout(buttons);
  retranslate();
}

// The lists are filled before sync() because sync() only sets current indices and visibility,
// never the items.
void InputControlDialog::openDialog(int productType, const MatrixState& matrices, int language) {
  model_.open(productType, matrices, language);
  std::vector<std::string> names = model_.sourceNames();
  fillQuietly(sources_, names, model_.sourceIndex());
  for (MatrixKind kind : kMatrixKinds) fillQuietly(inputList(kind), model_.inputNames(kind), model_.inputIndex(kind));
  sync();
  show();
  raise();
}

void InputControlDialog::sync() {
  {
    // Blocking keeps currentIndexChanged listeners quiet while the model's index is written back.
    const QSignalBlocker block(sources_);
    sources_->setCurrentIndex(model_.sourceIndex());
  }
  // For example, kestrel() true and sourceListNarrow() true give width 105 and a visible
  // sub-signal list; if either is false, the width is 265 and the sub-signal list hides.
  const bool narrow = model_.kestrel() && model_.sourceListNarrow();
  sources_->setFixedWidth(narrow ? kNarrowSourceWidth : kSourceWidth);
  subSignal_->setVisible(narrow);
  subSignal_->setCurrentIndex(model_.subSignal());
  matrixUse_->setChecked(model_.matrixUse());
  singleScreen_->setChecked(model_.singleScreen());
  if (auto* b = switchTypeButtons_->button(model_.switchType())) b->setChecked(true);
  // SetMatrixDisplay.
  const InputControlModel::Display d = model_.display();
  // At most one input list is visible, the one matching d.kind, and only that one can be enabled;
  // with no kind, the label and switch-type group hide too.
  for (MatrixKind kind : kMatrixKinds) {
    const bool shown = d.kind == kind;
    inputList(kind)->setVisible(shown);
    inputList(kind)->setEnabled(shown && d.enabled);
  }
  inputLabel_->setVisible(d.kind.has_value());
  inputLabel_->setEnabled(d.enabled);
  switchTypeGroup_->setVisible(d.kind.has_value());
  switchTypeGroup_->setEnabled(d.enabled);
}

void InputControlDialog::confirm() {
  if (roamingConfirm_) {
    // Copied before hide(), because hideEvent() clears roamingConfirm_ and calling an emptied
    // std::function throws.
    const std::function<void()> roam = roamingConfirm_;
    hide();
    roam();
    return;
  }
  // When the model returns no plan, nothing runs, but the dialog still hides.
  if (const auto plan = model_.confirm(context_())) run_(*plan);
  hide();
}

void InputControlDialog::openRoaming(int productType, const MatrixState& matrices, int language,
                                     std::function<void()> confirm) {
  // hide() comes first so that, on a showing dialog, hideEvent() resets the old callback and
  // modality before the new ones are set; Qt applies a modality change when the window is next
  // shown, which openDialog() does.
  hide();
  setWindowModality(Qt::ApplicationModal);
  roamingConfirm_ = std::move(confirm);
  openDialog(productType, matrices, language);
}

void InputControlDialog::hideEvent(QHideEvent* event) {
  // Leaving the roaming mode: the next open is the grid's again.
  roamingConfirm_ = nullptr;
  setWindowModality(Qt::NonModal);
  QDialog::hideEvent(event);
}

void InputControlDialog::changeEvent(QEvent* event) {
  // Only the fixed texts are redone here; the lists keep the items they were filled with.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void InputControlDialog::retranslate() {
  setWindowTitle(tr("输入控制"));
  sourceLabel_->setText(tr("信号源"));
  inputLabel_->setText(tr("矩阵输入"));
  matrixUse_->setText(tr("使用矩阵"));
  singleScreen_->setText(tr("单屏模式"));
  switchTypeGroup_->setTitle(tr("矩阵切换类型"));
  switchTypes_[0]->setText(tr("视频+音频"));
  switchTypes_[1]->setText(tr("视频"));
  switchTypes_[2]->setText(tr("音频"));
  ok_->setText(tr("确 定"));
  cancel_->setText(tr("取 消"));
}

}  // namespace wall
