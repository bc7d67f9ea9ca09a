/*
 * Draws the demo wall's simulated state as a window of its own: a header with the title, a summary
 * and the plan-recall notice controls, a grid of units coloured by source kind, picture-in-picture
 * windows over their blocks, the preview's dashed marks, and a log of the last decoded frames.
 * Each paint takes one snapshot of the simulation through the bench's inspect call and draws only
 * from that snapshot. The bench's changed signal feeds framesDecoded, which keeps the recent lines
 * and asks for a repaint. placeControls must run after every text change and resize, because it
 * sets controlsLeft_, and the summary's width depends on that value.
 */
#include "gui/sim/virtual_wall_window.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "core/app/session.h"
#include "core/app/source_names.h"
#include "core/windows/free_splicing.h"
#include "io/demo_wall.h"

namespace wall {

namespace {

// recent_ never holds more than this many lines, and the log box is sized from it: 9 × 17 + 16 =
// 169 pixels.
constexpr int kRecentLines = 9;
constexpr int kMargin = 16;
constexpr int kGap = 6;
// Also the band the recall controls are centred in: with controls 26 pixels high, y = (44 − 26) /
// 2 = 9.
constexpr int kHeader = 44;
constexpr int kLogLineHeight = 17;

const QColor kBackground(0x1b, 0x20, 0x2a);
const QColor kUnitOff(0x2a, 0x2f, 0x3a);
const QColor kText(0xec, 0xef, 0xf4);
const QColor kMuted(0x8a, 0x93, 0xa6);
const QColor kOffText(0xb4, 0xbc, 0xcb);
const QColor kPip(0xf5, 0xc5, 0x42);
const QColor kPreview(0xff, 0x9f, 0x1c);  // the preview's marks, as on the grid

// The colour of a unit's picture by the kind of its source.
QColor sourceColour(int sourceCode) {
  // Codes outside 0..11 fall to a neutral grey rather than a source colour.
  switch (sourceCode) {
    case 0:
    case 1: return {0x2f, 0x6f, 0xb0};             // VGA, RGB
    case 2: case 3: case 4: case 5: case 6:
    case 7: return {0x2f, 0x8a, 0x5a};              // AV, S-video
    case 8:
    case 9: return {0xb0, 0x72, 0x2f};              // YPbPr
    case 10:
    case 11: return {0x7a, 0x4f, 0xb8};             // DVI, HDMI
    default: return {0x4a, 0x50, 0x5c};
  }
}

}  // namespace

VirtualWallWindow::VirtualWallWindow(Session& session, DemoWall& bench, QWidget* parent)
    : QWidget(parent), session_(session), bench_(bench) {
  setObjectName("virtualWall");
  setWindowFlag(Qt::Window);
  setMinimumSize(560, 360);
  resize(780, 600);

  // The wall side's plan-recall notice, for trying what the program does
  // when someone recalls a plan at the processor.
  recallLabel_ = new QLabel(this);
  recallLabel_->setStyleSheet(QStringLiteral("QLabel { color: #8a93a6; }"));
  recallPlan_ = new QSpinBox(this);
  recallPlan_->setObjectName("recallPlan");
  // The range is at least 1..1, even when the session reports zero plans.
  recallPlan_->setRange(1, std::max(1, session_.planCount()));
  recallPlan_->setMinimumWidth(56);
  recallButton_ = new QPushButton(this);
  recallButton_->setObjectName("sendRecallNotice");
  recallLabel_->setBuddy(recallPlan_);
  connect(recallButton_, &QPushButton::clicked, this, [this] {
    // The maximum is read again on each click because the plan count can change after
    // construction. A smaller maximum also pulls the current value down before it is sent.
    recallPlan_->setMaximum(std::max(1, session_.planCount()));
    bench_.sendRecallNotice(recallPlan_->value());
  });
  // This runs after all three controls exist, because retranslate calls placeControls, which
  // measures each of them.
  retranslate();

  // The demo wall follows the settings itself (shape, format, output maps).
  connect(&bench_, &DemoWall::changed, this, &VirtualWallWindow::framesDecoded);
}

void VirtualWallWindow::retranslate() {
  setWindowTitle(tr("虚拟显示墙 (演示模式)"));
  recallLabel_->setText(tr("方案调用通知:"));
  recallButton_->setText(tr("发送"));
  recallButton_->setToolTip(tr("像显示墙处理器一样发出方案调用通知 (FA F5 Recall)"));
  // Each control's width comes from its sizeHint, which depends on the translated text, so the
  // controls are placed again after every new text.
  placeControls();
  update();
}

void VirtualWallWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void VirtualWallWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeControls();
}

void VirtualWallWindow::placeControls() {
  // Right-aligned in the header, beside the wall's summary.
  const int h = 26;
  const int y = (kHeader - h) / 2;
  // Controls are laid out right to left: button, spin box, then label, with 6 pixels between them.
  // For example, at width 780 with a 60-pixel button, x goes 764 → 704 → 698 before the spin box.
  int x = width() - kMargin;
  for (QWidget* w : std::initializer_list<QWidget*>{recallButton_, recallPlan_, recallLabel_}) {
    const int wWidth = w->sizeHint().expandedTo(w->minimumSize()).width();
    x -= wWidth;
    w->setGeometry(x, y, wWidth, h);
    x -= 6;
  }
  // Ends 6 pixels left of the label; paintEvent keeps the summary 8 pixels clear of this point.
  controlsLeft_ = x;
}

void VirtualWallWindow::framesDecoded(const QStringList& lines) {
  // New lines are appended first and the oldest are then dropped, so only the last nine stay, in
  // arrival order.
  for (const QString& line : lines) recent_.append(line);
  while (recent_.size() > kRecentLines) recent_.removeFirst();
  update();
}

// What the wall setup gives a unit: its address (bottom left), the code it
// shows during the random-code procedure (large, in the middle), and with
// free splicing on, the part of the picture it shows: a small frame of the
// whole picture with the unit's part filled (bottom right).
void VirtualWallWindow::drawUnitSetup(QPainter& p, const sim::UnitState& u, const QRectF& inner, const QFont& big,
                                      const QFont& small) {
  // An address of 0:0 counts as not yet assigned and is not drawn.
  if (u.hAddress != 0 || u.vAddress != 0) {
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, tr("地址 %1:%2").arg(u.hAddress).arg(u.vAddress));
  }
  if (u.shownCode) {
    p.setFont(big);
    p.setPen(QColor(0xeb, 0xcb, 0x8b));
    p.drawText(inner, Qt::AlignCenter, QString::number(*u.shownCode));
  }
  const auto on = u.values.find(kSpliceSwitchCode);
  // Without the splice switch value, or with it at zero, no splice frame is drawn.
  if (on == u.values.end() || on->second == 0) return;
  auto percent = [&](std::uint8_t code) {
    const auto v = u.values.find(code);
    // A missing code reads as 0, and values above 100 are capped, so each fraction lies in 0..1.
    return v == u.values.end() ? 0.0 : std::min<double>(v->second, 100) / 100.0;
  };
  const double side = std::min(inner.width(), inner.height()) * 0.35;
  // The frame has a 1.6:1 aspect and sits at the bottom right. For an inner area of 100 × 60, side
  // is 21, so the frame is 33.6 × 21.
  const QRectF whole(inner.right() - side * 1.6, inner.bottom() - side, side * 1.6, side);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(whole);
  const double left = percent(kSpliceHStartCode), top = percent(kSpliceVStartCode);
  // The size is clipped so the filled part stays inside the frame: a start of 0.7 with a size of
  // 0.5 gives a width of 0.3.
  const double width = std::min(percent(kSpliceHSizeCode), 1.0 - left);
  const double height = std::min(percent(kSpliceVSizeCode), 1.0 - top);
  p.fillRect(QRectF(whole.left() + whole.width() * left, whole.top() + whole.height() * top, whole.width() * width,
                    whole.height() * height),
             QColor(0xeb, 0xcb, 0x8b, 200));
}

void VirtualWallWindow::setPreviewMarks(const QMap<int, QString>& marks) {
  if (marks == preview_) return;
  preview_ = marks;
  update();
}

void VirtualWallWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), kBackground);

  struct Unit {
    sim::SimSystem::UnitView view;
    int testPattern;
    sim::UnitState state;
  };
  const int productType = session_.values().boardSel;
  // rows, columns and units come from the same inspect call, so the index r × columns + c used
  // below matches the order the lambda filled in.
  const auto [rows, columns, units, windows] = bench_.inspect([](const sim::SimSystem& s) {
    std::vector<Unit> all;
    for (int r = 0; r < s.wall().rows(); ++r) {
      for (int c = 0; c < s.wall().columns(); ++c) all.push_back({s.view(r, c), s.wall().unit(r, c).testPattern, s.wall().unit(r, c)});
    }
    return std::tuple{s.wall().rows(), s.wall().columns(), all, s.wall().windows()};
  });

  // Header.
  QFont title = font();
  title.setPointSizeF(title.pointSizeF() * 1.35);
  title.setBold(true);
  p.setFont(title);
  p.setPen(kText);
  const QString heading = tr("虚拟显示墙");
  p.drawText(QRect(kMargin, 0, width() - 2 * kMargin, kHeader), Qt::AlignVCenter | Qt::AlignLeft, heading);
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  // The summary between the heading and the recall controls.
  const int summaryLeft = kMargin + p.fontMetrics().horizontalAdvance(heading) + 14;
  p.setFont(small);
  p.setPen(kMuted);
  int on = 0;
  for (const Unit& u : units) on += u.view.power ? 1 : 0;
  const QString summary =
      tr("%1 × %2 单元 · %3 开机 · %4 个子窗口").arg(rows).arg(columns).arg(on).arg(windows.size());
  // Clamped at zero so a narrow window gives an empty summary rather than a negative width.
  const int summaryWidth = std::max(0, controlsLeft_ - 8 - summaryLeft);
  p.drawText(QRect(summaryLeft, 0, summaryWidth, kHeader), Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(summary, Qt::ElideRight, summaryWidth));

  // The wall.
  const int logHeight = kRecentLines * kLogLineHeight + 16;
  const QRect area(kMargin, kHeader, width() - 2 * kMargin, height() - kHeader - logHeight - kMargin);
  // The gaps are taken out before dividing. For an area 748 pixels wide with 4 columns: (748 − 18)
  // / 4 = 182.5 pixels per cell.
  const double cellW = (area.width() - (columns - 1) * kGap) / static_cast<double>(columns);
  const double cellH = (area.height() - (rows - 1) * kGap) / static_cast<double>(rows);
  auto cellRect = [&](int r, int c) {
    return QRectF(area.left() + c * (cellW + kGap), area.top() + r * (cellH + kGap), cellW, cellH);
  };
  QFont big = font();
  big.setBold(true);
  // The font is a sixth of the cell height, kept between 7 and 20 points: a cell 90 pixels tall
  // gets 15.
  big.setPointSizeF(std::clamp(cellH / 6.0, 7.0, 20.0));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const Unit& u = units[static_cast<std::size_t>(r * columns + c)];
      const QRectF cell = cellRect(r, c);
      QPainterPath path;
      path.addRoundedRect(cell, 6, 6);
      if (u.view.power) {
        const QColor base = sourceColour(u.view.sourceCode);
        QLinearGradient g(cell.topLeft(), cell.bottomRight());
        g.setColorAt(0, base.lighter(125));
        g.setColorAt(1, base.darker(130));
        p.fillPath(path, g);
      } else {
        p.fillPath(path, kUnitOff);
      }
      p.setPen(QPen(u.view.power ? QColor(255, 255, 255, 60) : QColor(0x3b, 0x42, 0x52), 1));
      p.drawPath(path);

      const QRectF inner = cell.adjusted(8, 6, -8, -6);
      p.setFont(small);
      p.setPen(u.view.power ? QColor(255, 255, 255, 190) : kOffText);
      p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%1:%2").arg(r + 1).arg(c + 1));
      p.drawText(inner, Qt::AlignRight | Qt::AlignTop,
                 u.view.power ? tr("● 开") : tr("○ 关"));
      drawUnitSetup(p, u.state, inner, big, small);
      // While a code is shown, the source name and route are left out so the code stays readable.
      if (u.state.shownCode) continue;  // the code covers the picture
      std::string name = sourceName(productType, u.view.sourceCode);
      QString shown = name.empty() ? tr("无信号") : QString::fromStdString(name);
      // A test pattern of 0 or more replaces the source name; a negative value means no test
      // pattern.
      if (u.testPattern >= 0) shown = tr("测试画面 %1").arg(u.testPattern);
      p.setFont(big);
      // A unit that is off still says what it is set to, dimmed but legible.
      p.setPen(u.view.power ? kText : kOffText);
      p.drawText(inner, Qt::AlignCenter, shown);
      if (!u.view.power) continue;
      if (u.view.kind) {
        p.setFont(small);
        p.setPen(QColor(255, 255, 255, 200));
        const QString kind = QString::fromUtf8(kindLabel(*u.view.kind).data());
        // The long form where it fits; on a big wall's small cells the
        // numbers alone (the colour already says the kind).
        QStringList forms;
        // Output 0 marks a unit that no matrix output feeds.
        if (u.view.matrixOutput == 0) {
          forms << tr("%1 矩阵 未接").arg(kind) << tr("未接");
        } else if (u.view.matrixInput) {
          forms << tr("%1 矩阵 输入 %2 → 输出 %3").arg(kind).arg(*u.view.matrixInput).arg(u.view.matrixOutput)
                << QStringLiteral("%1 → %2").arg(*u.view.matrixInput).arg(u.view.matrixOutput);
        } else {
          forms << tr("%1 矩阵 输出 %2").arg(kind).arg(u.view.matrixOutput)
                << tr("输出 %1").arg(u.view.matrixOutput);
        }
        // Forms go longest first. The first one that fits the inner width wins; otherwise the
        // shortest is used, and it is elided as a last resort.
        QString route = forms.last();
        for (const QString& form : forms) {
          if (p.fontMetrics().horizontalAdvance(form) <= inner.width()) {
            route = form;
            break;
          }
        }
        route = p.fontMetrics().elidedText(route, Qt::ElideRight, static_cast<int>(inner.width()));
        p.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom, route);
      }
    }
  }

  // Picture-in-picture windows over their blocks.
  for (const sim::PipWindow& w : windows) {
    // A block reaching past the wall is clipped to its last row and column. A block starting
    // outside the wall is skipped.
    const int bottom = std::min(w.block.bottom, rows - 1);
    const int right = std::min(w.block.right, columns - 1);
    if (w.block.top >= rows || w.block.left >= columns) continue;
    const QRectF block = cellRect(w.block.top, w.block.left).united(cellRect(bottom, right));
    // The window's position and size are in thousandths of its block: a left of 500 starts halfway
    // across.
    const QRectF win(block.left() + block.width() * w.left / 1000.0, block.top() + block.height() * w.top / 1000.0,
                     block.width() * w.width / 1000.0, block.height() * w.height / 1000.0);
    QPainterPath path;
    path.addRoundedRect(win.adjusted(2, 2, -2, -2), 4, 4);
    p.fillPath(path, QColor(0x11, 0x14, 0x1b, 240));
    p.setPen(QPen(kPip, 2));
    p.drawPath(path);
    const std::string name = sourceName(productType, sim::sourceCodeOfInput(w.inputCode));
    p.setFont(small);
    p.setPen(kPip);
    p.drawText(win.adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap,
               tr("子窗口 %1").arg(name.empty() ? QStringLiteral("—") : QString::fromStdString(name)));
  }

  // The preview over the live wall: what the take would change, marked.
  for (auto it = preview_.cbegin(); it != preview_.cend(); ++it) {
    // The key is row × columns + column; with 4 columns, key 9 is row 2, column 1. The max with 1
    // avoids a division by zero on an empty wall.
    const int r = it.key() / std::max(1, columns), c = it.key() % std::max(1, columns);
    if (r >= rows) continue;
    const QRectF cell = cellRect(r, c).adjusted(2, 2, -2, -2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kPreview, 2, Qt::DashLine));
    p.drawRoundedRect(cell, 5, 5);
    // An empty mark text leaves only the dashed outline, with no tag.
    if (it.value().isEmpty()) continue;
    p.setFont(small);
    const QString mark = p.fontMetrics().elidedText(it.value(), Qt::ElideRight, static_cast<int>(cell.width()) - 12);
    const QRectF tag(cell.left() + 4, cell.bottom() - p.fontMetrics().height() - 6, p.fontMetrics().horizontalAdvance(mark) + 8,
                     p.fontMetrics().height() + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kPreview);
    p.drawRoundedRect(tag, 3, 3);
    p.setPen(QColor(0x1a, 0x1a, 0x1a));
    p.drawText(tag, Qt::AlignCenter, mark);
  }
  p.setBrush(Qt::NoBrush);

  // The last frames decoded.
  const QRect log(kMargin, height() - logHeight - kMargin + 8, width() - 2 * kMargin, logHeight);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x13, 0x17, 0x1f));
  p.drawRoundedRect(log, 6, 6);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSizeF(small.pointSizeF());
  p.setFont(mono);
  int y = log.top() + 8;
  // A placeholder line is shown until the first frames arrive.
  if (recent_.isEmpty()) {
    p.setPen(kMuted);
    p.drawText(QRect(log.left() + 10, y, log.width() - 20, kLogLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
               tr("等待命令……"));
  }
  for (const QString& line : recent_) {
    // Lines the decoder reports as unknown are drawn red; all others are drawn green.
    p.setPen(line.contains(QStringLiteral("unknown")) ? QColor(0xe0, 0x6c, 0x75) : QColor(0xa3, 0xbe, 0x8c));
    p.drawText(QRect(log.left() + 10, y, log.width() - 20, kLogLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(line, Qt::ElideRight, log.width() - 20));
    y += kLogLineHeight;
  }
}

}  // namespace wall
