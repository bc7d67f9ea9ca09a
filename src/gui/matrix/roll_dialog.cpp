/*
 * Edits and runs roll-polling groups. A RollDialogModel holds the group count, interval, groups
 * and items, and the widgets mirror it. Each numeric field passes every edit through
 * rollFieldChanged, which may beep, store a value into a model field and rewrite the text. The
 * start box calls setRunning, which starts the model and the WallService together. While polling
 * runs, the group list and the custom-item box are disabled. Hiding the dialog saves the model to
 * the session without stopping polling.
 */
#include "gui/matrix/roll_dialog.h"

#include "core/app/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/link/numeric_field.h"
#include "gui/app/qt_text.h"
#include "io/wall_service.h"

namespace wall {

namespace {

// showItems fills at most this many rows, so items past the 31st in a group are not shown.
constexpr int kGridRows = 31;  // the item grid shows 31 items

}  // namespace

RollDialog::RollDialog(Session& session, bool onOff, WallService& wall, QWidget* parent)
    : QDialog(parent), session_(session), wall_(wall) {
  setObjectName("Form35");

  groupCountLabel_ = new QLabel(this);
  // The typed count only reaches groupCountField; the groups change when the OK button calls
  // confirmGroupCount.
  groupCount_ = numericEdit("groupCountEdit", kRollGroups, &model_.groupCountField);
  groupCountOk_ = new QPushButton(this);
  groupCountOk_->setObjectName("groupCountOk");
  connect(groupCountOk_, &QPushButton::clicked, this, [this] {
    model_.confirmGroupCount();
    showGroups();
  });
  intervalLabel_ = new QLabel(this);
  // numericEdit connects its handler before the setRollInterval connection below, and Qt calls
  // them in connection order. The service therefore receives the value already stored in
  // intervalField.
  interval_ = numericEdit("intervalEdit", kRollMaxInterval, &model_.intervalField);
  // The interval field counts at the next tick, as it always did.
  connect(interval_, &QLineEdit::textChanged, this, [this] { wall_.setRollInterval(model_.intervalField); });

  groups_ = new QListWidget(this);
  groups_->setObjectName("groupList");
  connect(groups_, &QListWidget::currentRowChanged, this, [this](int row) {
    model_.selectGroup(row);
    showItems();
  });
  // showGroups sets check states under a blocker, so only user toggles reach setGroupEnabled.
  connect(groups_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    model_.setGroupEnabled(groups_->row(item), item->checkState() == Qt::Checked);
  });

  items_ = new QTableWidget(kGridRows, 6, this);
  items_->setObjectName("itemGrid");
  items_->setHorizontalHeaderLabels({"NO.", "Name", "Type", "Addr", "IN", "OUT"});
  items_->verticalHeader()->hide();
  items_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  items_->setSelectionBehavior(QAbstractItemView::SelectRows);

  custom_ = new QGroupBox(this);
  custom_->setObjectName("customGroup");
  brand_ = new QComboBox(custom_);
  brand_->setObjectName("brandList");
  for (const char* b : kRollBrands) brand_->addItem(QString::fromLatin1(b));
  type_ = new QComboBox(custom_);
  type_->setObjectName("typeList");
  for (const char* t : kRollTypes) type_->addItem(QString::fromLatin1(t));
  address_ = new QComboBox(custom_);
  address_->setObjectName("addressList");
  // The list holds addresses 0 through 255, so a combo index equals the address it shows.
  for (int a = 0; a <= 255; ++a) address_->addItem(QString::number(a));
  // These picks only store into the model fields; addItem reads them when "+" is pressed.
  connect(brand_, &QComboBox::activated, this, [this](int i) { model_.brandField = i; });
  connect(type_, &QComboBox::activated, this, [this](int i) { model_.typeField = i; });
  connect(address_, &QComboBox::activated, this, [this](int i) { model_.addressField = i; });
  input_ = numericEdit("inputEdit", kRollMaxPort, &model_.inputField);
  output_ = numericEdit("outputEdit", kRollMaxPort, &model_.outputField);
  add_ = new QPushButton("+", custom_);
  add_->setObjectName("addButton");
  remove_ = new QPushButton("-", custom_);
  remove_->setObjectName("removeButton");
  connect(add_, &QPushButton::clicked, this, [this] {
    // A refusal from addItem is shown as a notice in language_ and nothing is redrawn. On success,
    // both the group list and the item grid are redrawn.
    if (const auto notice = model_.addItem()) {
      QMessageBox::information(this, tr("信息提示框"), qs(notice->in(language_)));
      return;
    }
    showGroups();
    showItems();
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    // Only the first selected row is removed. Row j shows item j, so the row number is the item's
    // position in the group.
    const auto rows = items_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    if (model_.removeItem(rows.front().row())) showItems();
  });
  auto* fields = new QGridLayout(custom_);
  QWidget* editors[] = {brand_, type_, address_, input_, output_};
  // Each label sits on row 0 above its editor on row 1. The fieldLabels_ indexes follow the order
  // that retranslate uses.
  for (int i = 0; i < 5; ++i) {
    fieldLabels_[i] = new QLabel(custom_);
    fields->addWidget(fieldLabels_[i], 0, i);
    fields->addWidget(editors[i], 1, i);
  }
  fields->addWidget(add_, 1, 5);
  fields->addWidget(remove_, 1, 6);

  start_ = new QCheckBox(this);
  start_->setObjectName("startBox");
  connect(start_, &QCheckBox::clicked, this, [this](bool on) { setRunning(on); });

  auto* top = new QHBoxLayout;
  top->addWidget(groupCountLabel_);
  top->addWidget(groupCount_);
  top->addWidget(groupCountOk_);
  top->addWidget(intervalLabel_);
  top->addWidget(interval_);
  top->addWidget(start_);
  auto* middle = new QHBoxLayout;
  middle->addWidget(groups_);
  middle->addWidget(items_, 1);
  auto* box = new QVBoxLayout(this);
  box->addLayout(top);
  box->addLayout(middle, 1);
  box->addWidget(custom_);
  retranslate();

  // Loaded after every widget exists. The setText calls below fire each edit's handler, which runs
  // the loaded values back through rollFieldChanged.
  model_.load(session_.rollConfig());
  groupCount_->setText(QString::number(model_.groupCountField));
  interval_->setText(QString::number(model_.intervalField));
  input_->setText(QString::number(model_.inputField));
  output_->setText(QString::number(model_.outputField));
  showGroups();
  // Not blocked, so currentRowChanged selects group 0 in the model and fills the item grid.
  groups_->setCurrentRow(0);
  // Starting comes last, so widgets that are disabled while running are already filled.
  if (onOff) setRunning(true);
}

// When r.value is empty the model field keeps its old value. The text is rewritten only when it
// differs, and under a blocker so the rewrite does not run this handler again. beeps_ counts every
// beep.
QLineEdit* RollDialog::numericEdit(const char* name, int maximum, int* field) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  connect(edit, &QLineEdit::textChanged, this, [this, edit, maximum, field](const QString& text) {
    const NumericFieldResult r = rollFieldChanged(ss(text), maximum);
    if (r.beep) {
      ++beeps_;
      QApplication::beep();
    }
    if (r.value) *field = *r.value;
    if (qs(r.text) != text) {
      const QSignalBlocker block(edit);
      edit->setText(qs(r.text));
    }
  });
  return edit;
}

// Rows are only added, up to listedGroups. Every row is then renamed and rechecked from the model,
// and the previous current row is restored. The blocker keeps itemChanged and currentRowChanged
// from echoing into the model.
void RollDialog::showGroups() {
  const QSignalBlocker block(groups_);
  const int current = groups_->currentRow();
  while (groups_->count() < model_.listedGroups()) groups_->addItem(QString());
  for (int g = 0; g < groups_->count(); ++g) {
    QListWidgetItem* item = groups_->item(g);
    item->setText(qs(rollGroupName(g)));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(model_.group(g).enabled ? Qt::Checked : Qt::Unchecked);
  }
  groups_->setCurrentRow(current);
}

// Clears only the cell contents, so the grid keeps its 31 rows. A negative selectedGroup falls
// back to group 0. Column 0 shows the zero-based position, so the third item shows 2.
void RollDialog::showItems() {
  items_->clearContents();
  const RollGroup& g = model_.group(std::max(model_.selectedGroup(), 0));
  const int shown = std::min(static_cast<int>(g.items.size()), kGridRows);
  for (int j = 0; j < shown; ++j) {
    const RollItem& it = g.items[static_cast<std::size_t>(j)];
    const int values[] = {j, it.brand, it.type, it.address, it.input, it.output};
    for (int c = 0; c < 6; ++c) items_->setItem(j, c, new QTableWidgetItem(QString::number(values[c])));
  }
}

// Because of the ||, startRolling is not called when model_.start fails. If either step fails,
// both the model and the service are stopped, so neither is left started alone. The box is set
// from model_.running() under a blocker so it does not call back into this method.
bool RollDialog::setRunning(bool on) {
  if (on) {
    if (!model_.start() || !wall_.startRolling(model_.config(), model_.intervalField)) {
      model_.stop();
      wall_.stopRolling();
    }
  } else {
    wall_.stopRolling();
    model_.stop();
  }
  const bool running = model_.running();
  {
    const QSignalBlocker block(start_);
    start_->setChecked(running);
  }
  custom_->setEnabled(!running);
  groups_->setEnabled(!running);
  return running;
}

// language_ only selects the language of later notices; the model is not reloaded.
void RollDialog::openDialog(int language) {
  language_ = language;
  show();
  raise();
}

// Saving happens on every hide, whether the dialog is closed or hidden by code.
void RollDialog::hideEvent(QHideEvent* event) {
  // Closing the dialog saves the configuration; polling goes on.
  session_.setRollConfig(model_.toSave());
  QDialog::hideEvent(event);
}

// On LanguageChange all texts are set again before QDialog handles the event.
void RollDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void RollDialog::retranslate() {
  setWindowTitle(tr("矩阵轮询设置"));
  groupCountLabel_->setText(tr("轮询总组数"));
  groupCountOk_->setText(tr("确定"));
  intervalLabel_->setText(tr("组间间隔(秒)"));
  custom_->setTitle(tr("自定义设置"));
  fieldLabels_[0]->setText(tr("矩阵品牌"));
  fieldLabels_[1]->setText(tr("切换类型"));
  fieldLabels_[2]->setText(tr("矩阵地址"));
  fieldLabels_[3]->setText(tr("输入"));
  fieldLabels_[4]->setText(tr("输出"));
  start_->setText(tr("勾选            启用轮询"));
}

}  // namespace wall
