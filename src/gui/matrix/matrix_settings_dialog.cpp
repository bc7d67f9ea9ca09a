/*
 * Builds a four-tab dialog, one tab per matrix kind, whose combo boxes and output diagram mirror a
 * MatrixSettingsModel that holds every choice. A user pick on a widget calls the matching model
 * method, and only the affected widgets are refreshed afterwards. sync, syncPage and redrawDiagram
 * copy the model back into the widgets under signal blockers, so refilling a widget never calls
 * back into the model. A diagram double click asks the model for either an output selector or a
 * notice, and an accepted choice returns through applySelection. The confirm button passes the
 * model's confirmation to the Confirm callback, and each page's names button passes its kind to
 * the NameEditor callback.
 */
#include "gui/matrix/matrix_settings_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/matrix/matrix_catalog.h"
#include "gui/app/qt_text.h"
#include "gui/matrix/output_selector_dialog.h"

namespace wall {

namespace {

// The label view is converted by pointer and length, so it needs no terminating null; Latin-1
// treats each byte as one character.
QString kindName(MatrixKind kind) { return QString::fromLatin1(kindLabel(kind).data(), kindLabel(kind).size()); }

// Refills the list only when the entry count or the first entry differs from the wanted list. For
// example, four entries and a five-entry list cause a refill, but the same four entries with the
// same first entry are kept and only the index moves. The blocker stops clear, addItems and
// setCurrentIndex from emitting signals.
void setItems(QComboBox* list, const QStringList& items, int index) {
  const QSignalBlocker block(list);
  if (list->count() != items.size() || (list->count() > 0 && list->itemText(0) != items.front())) {
    list->clear();
    list->addItems(items);
  }
  list->setCurrentIndex(index);
}

// Keeps the span's order, so a combo box index equals the position of the name in the span.
QStringList texts(std::span<const std::string_view> names) {
  QStringList out;
  for (std::string_view n : names) out << QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
  return out;
}

}  // namespace

// The model is created in the initializer list, before any widget exists, because the page
// handlers and the final sync read it. Every widget has the dialog as an ancestor, so Qt deletes
// it with the dialog.
MatrixSettingsDialog::MatrixSettingsDialog(const MatrixState& stored, const WallShape& wall, Confirm confirm,
                                           NameEditor names, QWidget* parent)
    : QDialog(parent),
      model_(std::make_unique<MatrixSettingsModel>(stored, wall)),
      confirm_(std::move(confirm)),
      names_(std::move(names)) {
  setObjectName("Form10");
  pages_ = new QTabWidget(this);
  pages_->setObjectName("matrixPages");
  // Tabs are added in kMatrixKinds order, so the handler below uses the tab index directly as an
  // index into kMatrixKinds.
  for (MatrixKind kind : kMatrixKinds) pages_->addTab(buildPage(kind), kindName(kind));
  connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
    model_->setActivePage(kMatrixKinds[static_cast<std::size_t>(i)]);
    redrawDiagram();
  });

  diagramLabel_ = new QLabel(this);
  diagramKind_ = new QComboBox(this);
  diagramKind_->setObjectName("diagramKind");
  // The entries must stay in kindIndex order, because redrawDiagram selects them by
  // kindIndex(model_->diagramKind()).
  diagramKind_->addItems({"AV", "VGA", "DVI", "YPbPr"});
  diagramKind_->setEnabled(false);  // follows the active page
  diagram_ = new QTableWidget(this);
  diagram_->setObjectName("outputDiagram");
  diagram_->horizontalHeader()->hide();
  diagram_->verticalHeader()->hide();
  diagram_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  diagram_->setSelectionMode(QAbstractItemView::SingleSelection);
  diagram_->setMinimumSize(360, 220);
  // Double clicks use the default modal edit, so the selector blocks until it is answered.
  connect(diagram_, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { editCell(r, c); });
  oneToOne_ = new QPushButton(this);
  oneToOne_->setObjectName("oneToOneButton");
  cancelAll_ = new QPushButton(this);
  cancelAll_->setObjectName("cancelAllButton");
  connect(oneToOne_, &QPushButton::clicked, this, [this] {
    model_->oneToOne();
    redrawDiagram();
  });
  connect(cancelAll_, &QPushButton::clicked, this, [this] {
    model_->cancelAll();
    redrawDiagram();
  });
  ok_ = new QPushButton(this);
  ok_->setObjectName("confirmButton");
  close_ = new QPushButton(this);
  close_->setObjectName("closeButton");
  // Confirming does not hide the dialog. Only the close button hides it, and hiding keeps the
  // dialog and its model for the next openDialog.
  connect(ok_, &QPushButton::clicked, this, [this] { confirm_(model_->confirm()); });
  connect(close_, &QPushButton::clicked, this, &QDialog::hide);
  // A single selector dialog is reused for every cell edit.
  selector_ = new OutputSelectorDialog(this);

  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(diagramLabel_);
  kindRow->addWidget(diagramKind_);
  kindRow->addStretch();
  kindRow->addWidget(oneToOne_);
  kindRow->addWidget(cancelAll_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(close_);
  diagramBox_ = new QGroupBox(this);
  diagramBox_->setObjectName("diagramBox");
  auto* diagramLayout = new QVBoxLayout(diagramBox_);
  diagramLayout->addLayout(kindRow);
  diagramLayout->addWidget(diagram_, 1);
  auto* box = new QVBoxLayout(this);
  box->addWidget(pages_);
  box->addWidget(diagramBox_, 1);
  box->addLayout(buttons);
  // Texts are set once here; after that they change only on LanguageChange.
  retranslate();
  // The dialog opens on the DVI page, as designed.
  pages_->setCurrentIndex(kindIndex(MatrixKind::DVI));
  // The tab change above emits currentChanged, so the model's active page is already DVI when sync
  // copies every page and redraws.
  sync();
}

MatrixSettingsDialog::~MatrixSettingsDialog() = default;

// Creates one tab's form and stores its widgets in page_ at kindIndex(kind). It fills only the
// lists that are fixed for the kind: brands, models, counts and delay choices. The address list is
// left empty here; syncPage fills it from the model.
QWidget* MatrixSettingsDialog::buildPage(MatrixKind kind) {
  auto* page = new QWidget;
  const QString key = QString::fromLatin1(kindKey(kind).data(), kindKey(kind).size());
  page->setObjectName("page" + key);
  // This is a reference, so the pointers created below land in the slot that syncPage and
  // retranslate read.
  PageWidgets& w = page_[static_cast<std::size_t>(kindIndex(kind))];
  auto list = [&](const QString& name) {
    auto* l = new QComboBox(page);
    l->setObjectName(key + name);
    return l;
  };
  w.company = list("_Company");
  w.model = list("_Type");
  w.address = list("_ID");
  w.inputCount = list("_InputMax");
  w.delay = list("_DelayTime");
  w.companyLabel = new QLabel(page);
  w.modelLabel = new QLabel(page);
  w.addressLabel = new QLabel(page);
  w.inputCountLabel = new QLabel(page);
  w.delayLabel = new QLabel(page);
  w.names = new QPushButton(page);
  w.names->setObjectName(key + "_InputNames");
  w.company->addItems(texts(brandNames(kind)));
  w.model->addItems(texts(modelNames(kind)));
  QStringList counts;
  // Entry index n-1 shows the count n, so inputCount index 3 is shown as 4.
  for (int n = 1; n <= kMatrixEntries; ++n) counts << QString::number(n);
  w.inputCount->addItems(counts);
  QStringList delays;
  for (int ms : MatrixSettingsModel::delayChoices(kind)) delays << qs(MatrixSettingsModel::delayText(ms));
  w.delay->addItems(delays);
  // These handlers use activated, which Qt emits only for user picks. The index changes made in
  // syncPage therefore never reach the model.
  connect(w.company, &QComboBox::activated, this, [this, kind](int i) {
    model_->pickBrand(kind, i);
    // An AV brand changes the VGA and DVI address lists as well.
    for (MatrixKind k : kMatrixKinds) syncPage(k);
  });
  // These picks change only their own field, which already shows the picked entry, so no resync
  // follows.
  connect(w.model, &QComboBox::activated, this, [this, kind](int i) { model_->pickModel(kind, i); });
  connect(w.address, &QComboBox::activated, this, [this, kind](int i) { model_->pickAddress(kind, i); });
  connect(w.inputCount, &QComboBox::activated, this, [this, kind](int i) { model_->pickInputCount(kind, i); });
  connect(w.delay, &QComboBox::activated, this, [this, kind](int i) { model_->pickDelay(kind, i); });
  connect(w.names, &QPushButton::clicked, this, [this, kind] { names_(kind); });
  auto* form = new QFormLayout(page);
  form->addRow(w.companyLabel, w.company);
  form->addRow(w.modelLabel, w.model);
  form->addRow(w.addressLabel, w.address);
  form->addRow(w.inputCountLabel, w.inputCount);
  form->addRow(w.delayLabel, w.delay);
  // The empty label places the button in the field column.
  form->addRow(QString(), w.names);
  return page;
}

// Hands the new state and wall to the model first. sync then copies whatever the model holds into
// every widget before the dialog is shown. language_ selects the language used for editCell
// notices.
void MatrixSettingsDialog::openDialog(const MatrixState& stored, const WallShape& wall, int language) {
  language_ = language;
  model_->open(stored, wall);
  sync();
  show();
  raise();
}

// The current tab is set under a blocker, so currentChanged cannot call setActivePage back. The
// diagram is redrawn once, after all pages are updated.
void MatrixSettingsDialog::sync() {
  for (MatrixKind kind : kMatrixKinds) syncPage(kind);
  {
    const QSignalBlocker block(pages_);
    pages_->setCurrentIndex(kindIndex(model_->activePage()));
  }
  redrawDiagram();
}

// Each setCurrentIndex runs under its own blocker. The address list goes through setItems because
// its entries come from the model and can change with the brand.
void MatrixSettingsDialog::syncPage(MatrixKind kind) {
  const MatrixPage& p = model_->page(kind);
  PageWidgets& w = page_[static_cast<std::size_t>(kindIndex(kind))];
  {
    const QSignalBlocker block(w.company);
    w.company->setCurrentIndex(p.company);
  }
  {
    const QSignalBlocker block(w.model);
    w.model->setCurrentIndex(p.model);
  }
  QStringList addresses;
  for (const std::string& a : model_->addressEntries(kind)) addresses << qs(a);
  setItems(w.address, addresses, p.address);
  {
    const QSignalBlocker block(w.inputCount);
    w.inputCount->setCurrentIndex(p.inputCount);
  }
  {
    const QSignalBlocker block(w.delay);
    // A negative p.delay means the stored delay matches none of the delayChoices. Index -1 selects
    // no entry, so the placeholder text shows the stored value.
    if (p.delay >= 0) {
      w.delay->setCurrentIndex(p.delay);
    } else {
      // A stored delay that no entry shows (150 ms) is shown as itself, not
      // as the first entry; confirming keeps it.
      w.delay->setPlaceholderText(qs(MatrixSettingsModel::delayText(model_->stored(kind).delayTime)));
      w.delay->setCurrentIndex(-1);
    }
  }
  // The model field can appear only on the AV and VGA pages, whatever p.modelVisible holds for the
  // other kinds. Each label follows the visibility of its field.
  const bool hasModel = kind == MatrixKind::AV || kind == MatrixKind::VGA;
  w.model->setVisible(hasModel && p.modelVisible);
  w.modelLabel->setVisible(hasModel && p.modelVisible);
  w.address->setVisible(p.addressVisible);
  w.addressLabel->setVisible(p.addressVisible);
  w.inputCount->setVisible(p.inputCountVisible);
  w.inputCountLabel->setVisible(p.inputCountVisible);
}

// Resizes the table to the wall and rebuilds every cell from cellText; setItem deletes any item it
// replaces. cellSize receives the viewport size plus one per column or row plus one, so a
// 400-pixel-wide viewport with 4 columns passes 405. Results below 12 pixels of row height or 20
// pixels of column width are raised to those minimums.
void MatrixSettingsDialog::redrawDiagram() {
  const WallShape& wall = model_->wall();
  diagramKind_->setCurrentIndex(kindIndex(model_->diagramKind()));
  diagram_->setRowCount(wall.rows);
  diagram_->setColumnCount(wall.columns);
  const auto [rowHeight, columnWidth] = model_->cellSize(diagram_->viewport()->width() + wall.columns + 1,
                                                         diagram_->viewport()->height() + wall.rows + 1);
  for (int r = 0; r < wall.rows; ++r) {
    diagram_->setRowHeight(r, std::max(rowHeight, 12));
    for (int c = 0; c < wall.columns; ++c) {
      auto* item = new QTableWidgetItem(qs(model_->cellText(r, c)));
      item->setTextAlignment(Qt::AlignCenter);
      diagram_->setItem(r, c, item);
    }
  }
  for (int c = 0; c < wall.columns; ++c) diagram_->setColumnWidth(c, std::max(columnWidth, 20));
}

// A Notice result is kept in lastNotice_ in language_ and is shown in a blocking box only when
// modal is true. When modal is true, choose blocks and any returned choice is applied. When modal
// is false, present shows the selector, and a single-shot accepted connection applies result() and
// is then removed.
void MatrixSettingsDialog::editCell(int row, int column, bool modal) {
  const auto opened = model_->openSelector(row, column);
  if (const auto* notice = std::get_if<Notice>(&opened)) {
    lastNotice_ = qs(notice->in(language_));
    if (modal) QMessageBox::information(this, tr("信息提示框"), lastNotice_);
    return;
  }
  const auto& selector = std::get<OutputSelector>(opened);
  if (modal) {
    if (const auto chosen = selector_->choose(selector)) applySelection(*chosen);
    return;
  }
  selector_->present(selector);
  connect(selector_, &QDialog::accepted, this, [this] {
    if (const auto chosen = selector_->result()) applySelection(*chosen);
  }, Qt::SingleShotConnection);
}

// Every choice goes through the model before the diagram is redrawn from it.
void MatrixSettingsDialog::applySelection(const OutputSelector& chosen) {
  model_->applySelector(chosen);
  redrawDiagram();
}

void MatrixSettingsDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

// Sets the texts on all four pages and on the shared widgets. The constructor calls it once, and
// changeEvent calls it again on LanguageChange.
void MatrixSettingsDialog::retranslate() {
  setWindowTitle(tr("矩阵设置"));
  for (PageWidgets& w : page_) {
    w.companyLabel->setText(tr("矩阵品牌"));
    w.modelLabel->setText(tr("矩阵型号"));
    w.addressLabel->setText(tr("矩阵地址"));
    w.inputCountLabel->setText(tr("输入数量"));
    w.delayLabel->setText(tr("延时"));
    w.names->setText(tr("设置矩阵输入名"));
  }
  diagramLabel_->setText(tr("拼接盒输入通道"));
  diagramBox_->setTitle(tr("矩阵输出连接示意图"));
  oneToOne_->setText(tr("一对一接法"));
  cancelAll_->setText(tr("取消所有连接"));
  ok_->setText(tr("确  认"));
  close_->setText(tr("关  闭"));
}

}  // namespace wall
