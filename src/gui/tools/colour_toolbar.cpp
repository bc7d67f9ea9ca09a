/*
 * Draws a four-by-four grid of the sixteen palette colours and turns a left press into a colour
 * for the selected units. ColourToolbar pairs the grid with a check box: a click on the box stores
 * the custom-colours switch in the session, and a session change flagged as colours calls follow,
 * which checks the box and enables the grid to match the stored switch. A picked colour is
 * converted to a Windows colour value and stored for the session's current selection. The listener
 * registered in the constructor is removed in the destructor.
 */
#include "gui/tools/colour_toolbar.h"

#include <QCheckBox>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/app/session.h"

namespace wall {

namespace {
constexpr int kColumns = 4;
constexpr int kRows = 4;
}  // namespace

// Red goes in the low byte and blue in the third: QColor(255,0,0) gives 0xFF and QColor(0,0,255)
// gives 0xFF0000.
int windowsColourValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

ColourGrid::ColourGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("CColorGrid1");
  setMinimumSize(120, 120);
}

const std::array<QColor, 16>& ColourGrid::palette() {
  static const std::array<QColor, 16> colours = {
      QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
      QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
      QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(255, 255, 0),
      QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255)};
  return colours;
}

QRect ColourGrid::cellRect(int cell) const {
  // Integer division: a 122-pixel-wide grid gives 30-pixel cells and leaves 2 pixels on the right
  // where cellAt finds no cell.
  const int w = width() / kColumns;
  const int h = height() / kRows;
  return {(cell % kColumns) * w, (cell / kColumns) * h, w, h};
}

int ColourGrid::cellAt(const QPoint& p) const {
  for (int i = 0; i < kColumns * kRows; ++i) {
    if (cellRect(i).contains(p)) return i;
  }
  return -1;
}

void ColourGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int i = 0; i < kColumns * kRows; ++i) {
    const QRect r = cellRect(i).adjusted(2, 2, -2, -2);
    // A disabled grid paints each colour lightened by lighter(160).
    p.fillRect(r, isEnabled() ? palette()[static_cast<std::size_t>(i)] : QColor(palette()[static_cast<std::size_t>(i)]).lighter(160));
    p.setPen(Qt::darkGray);
    p.drawRect(r);
    // Every cell equal to the foreground is marked FG; the text is white on dark colours and black
    // on light ones. The foreground starts as black, which is cell 0.
    if (palette()[static_cast<std::size_t>(i)] == foreground_) {
      p.setPen(QPen(foreground_.lightness() < 128 ? Qt::white : Qt::black, 2));
      p.drawText(r, Qt::AlignCenter, QStringLiteral("FG"));
    }
  }
}

void ColourGrid::mousePressEvent(QMouseEvent* event) {
  const int cell = cellAt(event->position().toPoint());
  // Presses between cells or with other buttons pick nothing; a disabled widget receives no
  // presses at all, so nothing is picked while the switch is off.
  if (cell < 0 || event->button() != Qt::LeftButton) return;
  foreground_ = palette()[static_cast<std::size_t>(cell)];
  update();
  emit picked(foreground_);
}

ColourToolbar::ColourToolbar(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName("Form30");
  custom_ = new QCheckBox(this);
  custom_->setObjectName("CheckBox1");
  grid_ = new ColourGrid(this);
  auto* box = new QVBoxLayout(this);
  box->addWidget(custom_);
  box->addWidget(grid_, 1);
  // setChecked in follow does not emit clicked, so bringing the box into line never writes the
  // switch back to the session.
  follow();
  // suitempCheckBox1Click: the operator's click stores the switch.
  connect(custom_, &QCheckBox::clicked, this, [this](bool on) { session_.setWallCustomColors(on); });
  connect(grid_, &ColourGrid::picked, this, &ColourToolbar::apply);
  // Only changes flagged as colours bring the box and grid back into line; other changes are
  // ignored.
  listener_ = session_.listen([this](Changes c) {
    if (c.has(Change::colours)) follow();
  });
  retranslate();
  resize(220, 230);
}

ColourToolbar::~ColourToolbar() { session_.unlisten(listener_); }

void ColourToolbar::follow() {
  const bool on = session_.units().customColours();
  custom_->setChecked(on);
  grid_->setEnabled(on);
}

void ColourToolbar::apply(const QColor& colour) {
  session_.setUnitColours(session_.selection(), windowsColourValue(colour));
}

void ColourToolbar::openDialog() {
  show();
  raise();
  activateWindow();
}

void ColourToolbar::retranslate() {
  setWindowTitle(tr("颜色工具栏"));
  custom_->setText(tr("幕墙颜色自定义"));
}

void ColourToolbar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

}  // namespace wall
