/*
 * One dialog class serves three picture dialogs, chosen by kind, each with its own object name and
 * channel rows from pictureChannels. Overscan adds an on/off switch and a hidden bar/edit pair
 * that single reads go through and copyHiddenRead copies back. Colour difference adds a palette
 * that writes RGB gains. Every kind has a context menu that reads the whole page, and retranslate
 * picks titles and labels by kind.
 */
#include "gui/tools/picture_dialog.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/app/product_types.h"
#include "core/app/session.h"
#include "gui/app/main_window.h"
#include "gui/tools/palette_view.h"

namespace wall {

namespace {

// The object name is handed to ToolDialog, so each kind keeps its own form name.
const char* objectNameOf(PictureDialog kind) {
  switch (kind) {
    case PictureDialog::ColourDifference: return "Form6";
    case PictureDialog::Adc: return "Form18";
    case PictureDialog::Overscan: return "Form20";
  }
  return "";
}

// Object names of the hidden pair that overscan single reads fill.
constexpr const char* kHiddenBar = "suiScrollBar5";
constexpr const char* kHiddenEdit = "suiEdit5";

// Every text of the dialogs' tables, so that lupdate finds them.
[[maybe_unused]] const char* const kTexts[] = {
    QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "亮平衡-红"), QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "亮平衡-绿"),
    QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "亮平衡-蓝"), QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "暗平衡-红"),
    QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "暗平衡-绿"), QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "暗平衡-蓝"),
    QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "水平起始"), QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "垂直起始"),
    QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "水平大小"), QT_TRANSLATE_NOOP("wall::PictureAdjustDialog", "垂直大小"),
};

// The ADC dialog names the same rows as gains and offsets in English: its
// own translations of the shared labels, told apart by the note "ADC".
const char* const kAdcLabels[][2] = {
    QT_TRANSLATE_NOOP3("wall::PictureAdjustDialog", "亮平衡-红", "ADC"),
    QT_TRANSLATE_NOOP3("wall::PictureAdjustDialog", "亮平衡-绿", "ADC"),
    QT_TRANSLATE_NOOP3("wall::PictureAdjustDialog", "亮平衡-蓝", "ADC"),
    QT_TRANSLATE_NOOP3("wall::PictureAdjustDialog", "暗平衡-红", "ADC"),
    QT_TRANSLATE_NOOP3("wall::PictureAdjustDialog", "暗平衡-绿", "ADC"),
    QT_TRANSLATE_NOOP3("wall::PictureAdjustDialog", "暗平衡-蓝", "ADC"),
};

// For ADC, a shared label such as "亮平衡-红" is translated with the disambiguation "ADC", so it can
// read differently from the same row in colour difference. Labels not in kAdcLabels, and every
// other kind, use plain tr.
QString rowLabel(PictureDialog kind, std::string_view label) {
  if (kind == PictureDialog::Adc) {
    for (const auto& adc : kAdcLabels) {
      if (label == adc[0]) return PictureAdjustDialog::tr(adc[0], adc[1]);
    }
  }
  return PictureAdjustDialog::tr(std::string(label).c_str());
}

}  // namespace

PictureAdjustDialog::PictureAdjustDialog(AppContext& app, MainWindow& window, PictureDialog kind)
    : ToolDialog(app, window, objectNameOf(kind)), kind_(kind) {
  auto* box = new QVBoxLayout(this);
  group_ = new QGroupBox(this);
  group_->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(group_);
  box->addWidget(group_);
  int row = 0;
  // Rows follow pictureChannels order, and retranslate relies on that: rows_[i] goes with
  // channels[i].
  for (const PictureChannel& c : pictureChannels(kind)) {
    ValueRow r = addValueRow(grid, row++, {c.bar, c.edit, c.minus, c.plus, c.write, c.read}, c.maximum, c.step);
    // Moves the row's label under the group box that holds the grid.
    r.label->setParent(group_);
    const std::uint8_t code = c.code;
    // Taken before push_back, so it is the position this row will have in rows_.
    const int index = static_cast<int>(rows_.size());
    connect(r.minus, &QPushButton::clicked, this, [this, code] { send(frames().buttonIncDec(code, 0)); });
    connect(r.plus, &QPushButton::clicked, this, [this, code] { send(frames().buttonIncDec(code, 1)); });
    QScrollBar* bar = r.bar;
    connect(r.write, &QPushButton::clicked, this, [this, code, bar] {
      // The bar position is converted by pictureWriteValue for this kind, not sent as it stands.
      send(frames().buttonWrite(code, pictureWriteValue(kind_, bar->value())));
    });
    const PictureChannel* channel = &c;
    connect(r.read, &QPushButton::clicked, this, [this, channel, index] {
      // Overscan reads land in the hidden pair first. hiddenTarget_ records which row
      // copyHiddenRead should fill when readFinished arrives.
      if (kind_ == PictureDialog::Overscan) {
        // Through the hidden pair, then copied to the row.
        hiddenTarget_ = index;
        startReads({valueItem(channel->code, kHiddenBar, kHiddenEdit)}, false);
        return;
      }
      startReads({valueItem(channel->code, channel->bar, channel->edit)}, false);
    });
    rows_.push_back(r);
  }
  // The switch occupies the grid row after the last channel row.
  if (kind == PictureDialog::Overscan) buildOverscanSwitch(grid, row);
  if (kind == PictureDialog::ColourDifference) {
    paletteGroup_ = new QGroupBox(this);
    paletteGroup_->setObjectName("GroupBox2");
    auto* pbox = new QVBoxLayout(paletteGroup_);
    palette_ = new PaletteView(
        [this](const PaletteCell& cell) {
          const auto& g = cell.gains;
          // Dahlia-or-elder boards get their own RGB write frame. Other boards get buttonWriteRGB
          // with the same three gains.
          send(isDahliaOrElder(session().values().boardSel) ? frames().buttonWriteDahliaRGB(g[0], g[1], g[2])
                                                           : frames().buttonWriteRGB(g[0], g[1], g[2]));
        },
        paletteGroup_);
    palette_->setMinimumSize(32 * 16, 7 * 20);
    auto* colour = new QLabel(paletteGroup_);
    colour->setObjectName("lbClor");
    // Hovering writes the cell's "RGB(r , g , b)" text into lbClor.
    connect(palette_, &PaletteView::hovered, colour, &QLabel::setText);
    pbox->addWidget(palette_);
    pbox->addWidget(colour);
    box->addWidget(paletteGroup_);
  }
  menu_ = new QMenu(this);
  menu_->setObjectName("PopupMenu1");
  QAction* n1 = menu_->addAction(QString());
  n1->setObjectName("N1");
  connect(n1, &QAction::triggered, this, &PictureAdjustDialog::readPage);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu pops up at the click point, mapped to global coordinates.
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { menu_->popup(mapToGlobal(p)); });
  // Every finished read calls this, and copyHiddenRead does nothing unless a hidden target is
  // pending.
  connect(this, &ToolDialog::readFinished, this, &PictureAdjustDialog::copyHiddenRead);
  retranslate();
}

void PictureAdjustDialog::buildOverscanSwitch(QGridLayout* grid, int row) {
  switchLabel_ = new QLabel(group_);
  switch_ = new QComboBox(group_);
  switch_->setObjectName("suiComboBox8");
  switch_->addItems({QString(), QString()});
  switchRead_ = new QPushButton(group_);
  switchRead_->setObjectName("suiButton51");
  switchWrite_ = new QPushButton(group_);
  switchWrite_->setObjectName("suiButton96");
  grid->addWidget(switchLabel_, row, 0);
  grid->addWidget(switch_, row, 1, 1, 4);
  for (QPushButton* b : {switchRead_, switchWrite_}) b->setFixedWidth(44);
  grid->addWidget(switchRead_, row, 5);
  grid->addWidget(switchWrite_, row, 6);
  // The target of single reads: never shown.
  auto* hiddenBar = new QScrollBar(Qt::Horizontal, this);
  hiddenBar->setObjectName(kHiddenBar);
  // The hidden bar spans the whole overscan range, so the value read is kept before it is copied
  // to the row.
  hiddenBar->setRange(0, kOverscanMaximum);
  hiddenBar->hide();
  auto* hiddenEdit = new QLineEdit(this);
  hiddenEdit->setObjectName(kHiddenEdit);
  hiddenEdit->hide();
  connect(switch_, &QComboBox::activated, this, [this](int index) {
    const auto& v = session().values();
    // Both the board and the read-back setting decide whether a frame exists. When none is
    // returned, nothing is sent.
    if (auto frame = overscanSwitchChangeFrame(frames(), index, v.boardSel, v.readEn)) send(*frame);
  });
  connect(switchWrite_, &QPushButton::clicked, this, [this] {
    // std::max turns a -1 index into 0 before the unsigned cast.
    send(frames().buttonWrite(kOverscanSwitchCode, static_cast<std::uint32_t>(std::max(0, switch_->currentIndex()))));
  });
  connect(switchRead_, &QPushButton::clicked, this,
          [this] { startReads({listItem(kOverscanSwitchCode, "suiComboBox8")}, false); });
}

void PictureAdjustDialog::copyHiddenRead() {
  if (hiddenTarget_ < 0) return;
  const ValueRow& r = rows_[static_cast<std::size_t>(hiddenTarget_)];
  // The target is cleared before copying, so a later readFinished cannot copy the same value
  // again.
  hiddenTarget_ = -1;
  auto* hidden = named<QScrollBar>(kHiddenBar);
  // QScrollBar::setValue clamps to the row's range. If the hidden value is above the row's
  // maximum, the row shows that maximum.
  r.bar->setValue(hidden->value());
  // One number in bar and field: the bar's position, not the text received.
  r.edit->setText(QString::number(r.bar->value()));
}

// The position is mapped by kind and then capped: with maximum 100, a mapped 120 becomes 100.
int PictureAdjustDialog::placeRead(std::string_view, int value, int maximum) {
  return std::min(pictureReadPosition(kind_, value), maximum);
}

void PictureAdjustDialog::readPage() {
  std::vector<ReadItem> items;
  for (const PictureChannel& c : pictureChannels(kind_)) items.push_back(valueItem(c.code, c.bar, c.edit));
  if (kind_ == PictureDialog::Overscan) items.push_back(listItem(kOverscanSwitchCode, "suiComboBox8"));
  // A page read fills the visible bars directly, so any pending hidden copy is dropped.
  hiddenTarget_ = -1;
  startReads(items, true);
}

void PictureAdjustDialog::showEvent(QShowEvent* event) {
  // Checked on every show, because the board may change while the dialog is hidden. The switch
  // exists only for overscan.
  if (switch_) switch_->setEnabled(!isDahliaOrElder(session().values().boardSel));
  ToolDialog::showEvent(event);
}

void PictureAdjustDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  ToolDialog::changeEvent(event);
}

void PictureAdjustDialog::retranslate() {
  switch (kind_) {
    case PictureDialog::ColourDifference: setWindowTitle(tr("色差调整")); break;
    case PictureDialog::Adc: setWindowTitle(tr("ADC调整")); break;
    case PictureDialog::Overscan: setWindowTitle(tr("重显率")); break;
  }
  // Only colour difference titles its channel group.
  group_->setTitle(kind_ == PictureDialog::ColourDifference ? tr("白平衡调整") : QString());
  if (paletteGroup_) paletteGroup_->setTitle(tr("调色板"));
  const auto channels = pictureChannels(kind_);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].label->setText(rowLabel(kind_, channels[i].label));
    rows_[i].read->setText(tr("读"));
    rows_[i].write->setText(tr("写"));
  }
  if (switch_) {
    switchLabel_->setText(tr("重显率"));
    switch_->setItemText(0, tr("关"));
    switch_->setItemText(1, tr("开"));
    switchRead_->setText(tr("读"));
    switchWrite_->setText(tr("写"));
  }
  // The read-page action is found by object name to set its text.
  for (QAction* a : menu_->actions()) {
    if (a->objectName() == QLatin1String("N1")) a->setText(tr("读取本页数据"));
  }
}

}  // namespace wall
