/*
 * Builds the widgets of the control pages from the control tables, wires each one to the frames it
 * sends, lays each page out as a flow inside a scroll area that scrolls up and down only, and runs
 * the reads whose replies fill the bars, lists and unit sources. Every widget is registered by
 * object name in controls_, and every lookup goes through find, so a name that was never kept
 * finds nothing. The constructor must run all the build steps before its layout loop, because
 * layoutPage flows only the direct children a panel has at that moment; a widget added later needs
 * fitPage. Control frames go out through send, which opens a history entry and ties it to the
 * submitted script's id. Reads go through model_, which lets one run at a time and is fed by the
 * runner's replyRead and finished signals.
 */
#include "gui/link/control_pages.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/app/read_context.h"
#include "core/app/session.h"
#include "gui/app/flow_layout.h"
#include "gui/app/numeric_edit.h"
#include "gui/app/qt_text.h"
#include "io/app_context.h"
#include "io/operation_history.h"

namespace wall {

namespace {

// The narrowest cell of a page's flow: a value group with its six controls.
constexpr int kCellWidth = 120;
// Pixels between the flow's cells and between the buttons stacked in one column.
constexpr int kGap = 3;
// Standalone buttons of a page stand in columns of this many, each column
// as tall as a group.
constexpr int kButtonsPerColumn = 3;
// The fixed height of standalone buttons and of the compact buttons inside groups.
constexpr int kButtonHeight = 22;
// How long the status bar says that a read is already running.
constexpr int kBusyNoteMs = 5000;

// The string_view is copied into a std::string so that c_str gives the terminated key translate
// needs; with no translation loaded, Qt hands back the source text unchanged.
QString text(std::string_view chinese) {
  return QCoreApplication::translate("ControlPages", std::string(chinese).c_str());
}
// A small button keeps to its text: Qt's own minimum of a text button is
// wider than a "-" or a "写" needs. Its minimum follows its text
// (fitButtonText) in each language.
void compactButton(QPushButton* b, int maximumWidth) {
  // The maximum width is a cap only; the minimum comes later from fitButtonTexts, so the grid can
  // shrink the button down to its text but no further.
  b->setMaximumWidth(maximumWidth);
  b->setFixedHeight(kButtonHeight);
  // Preferred horizontally lets the grid cell widen or narrow the button; Fixed vertically keeps
  // it at kButtonHeight.
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Uses the view's explicit size, so a table name needs no terminator; the result is the key the
// widget is kept under in controls_.
QString name(std::string_view n) { return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size())); }

// Every text of the pages (the control tables hold them as plain strings),
// so that lupdate finds them.
[[maybe_unused]] const char* const kTexts[] = {
    QT_TRANSLATE_NOOP("ControlPages", "正在读取，请等本次读取结束"),
    QT_TRANSLATE_NOOP("ControlPages", "关"),
    QT_TRANSLATE_NOOP("ControlPages", "开"),
    QT_TRANSLATE_NOOP("ControlPages", "亮  度"),
    QT_TRANSLATE_NOOP("ControlPages", "对比度"),
    QT_TRANSLATE_NOOP("ControlPages", "清晰度"),
    QT_TRANSLATE_NOOP("ControlPages", "饱和度"),
    QT_TRANSLATE_NOOP("ControlPages", "色  调"),
    QT_TRANSLATE_NOOP("ControlPages", "降  噪"),
    QT_TRANSLATE_NOOP("ControlPages", "低"),
    QT_TRANSLATE_NOOP("ControlPages", "中"),
    QT_TRANSLATE_NOOP("ControlPages", "高"),
    QT_TRANSLATE_NOOP("ControlPages", "图像翻转"),
    QT_TRANSLATE_NOOP("ControlPages", "90°"),
    QT_TRANSLATE_NOOP("ControlPages", "180°"),
    QT_TRANSLATE_NOOP("ControlPages", "270°"),
    QT_TRANSLATE_NOOP("ControlPages", "画质调整"),
    QT_TRANSLATE_NOOP("ControlPages", "水平位置"),
    QT_TRANSLATE_NOOP("ControlPages", "垂直位置"),
    QT_TRANSLATE_NOOP("ControlPages", "时  钟"),
    QT_TRANSLATE_NOOP("ControlPages", "相  位"),
    QT_TRANSLATE_NOOP("ControlPages", "水平框架"),
    QT_TRANSLATE_NOOP("ControlPages", "垂直框架"),
    QT_TRANSLATE_NOOP("ControlPages", "框架开关"),
    QT_TRANSLATE_NOOP("ControlPages", "水平尺寸"),
    QT_TRANSLATE_NOOP("ControlPages", "垂直尺寸"),
    QT_TRANSLATE_NOOP("ControlPages", "风  扇"),
    QT_TRANSLATE_NOOP("ControlPages", "无信号"),
    QT_TRANSLATE_NOOP("ControlPages", "普通"),
    QT_TRANSLATE_NOOP("ControlPages", "蓝屏"),
    QT_TRANSLATE_NOOP("ControlPages", "黑屏"),
    QT_TRANSLATE_NOOP("ControlPages", "关背光"),
    QT_TRANSLATE_NOOP("ControlPages", "背光亮度"),
    QT_TRANSLATE_NOOP("ControlPages", "边缘亮度"),
    QT_TRANSLATE_NOOP("ControlPages", "投影方向"),
    QT_TRANSLATE_NOOP("ControlPages", "正投正向"),
    QT_TRANSLATE_NOOP("ControlPages", "背投正向"),
    QT_TRANSLATE_NOOP("ControlPages", "正投反向"),
    QT_TRANSLATE_NOOP("ControlPages", "背投反向"),
    QT_TRANSLATE_NOOP("ControlPages", "色温模式"),
    QT_TRANSLATE_NOOP("ControlPages", "伽玛模式"),
    QT_TRANSLATE_NOOP("ControlPages", "模式1"),
    QT_TRANSLATE_NOOP("ControlPages", "模式2"),
    QT_TRANSLATE_NOOP("ControlPages", "模式3"),
    QT_TRANSLATE_NOOP("ControlPages", "模式4"),
    QT_TRANSLATE_NOOP("ControlPages", "模式5"),
    QT_TRANSLATE_NOOP("ControlPages", "色坐标X"),
    QT_TRANSLATE_NOOP("ControlPages", "色坐标Y"),
    QT_TRANSLATE_NOOP("ControlPages", "增益Gain"),
    QT_TRANSLATE_NOOP("ControlPages", "去雾度"),
    QT_TRANSLATE_NOOP("ControlPages", "半 屏"),
    QT_TRANSLATE_NOOP("ControlPages", "去雾功能"),
    QT_TRANSLATE_NOOP("ControlPages", "自动"),
    QT_TRANSLATE_NOOP("ControlPages", "手动"),
    QT_TRANSLATE_NOOP("ControlPages", "低照度"),
    QT_TRANSLATE_NOOP("ControlPages", "除 白"),
    QT_TRANSLATE_NOOP("ControlPages", "色彩自动调整"),
    QT_TRANSLATE_NOOP("ControlPages", "ADC调整"),
    QT_TRANSLATE_NOOP("ControlPages", "色差调整"),
    QT_TRANSLATE_NOOP("ControlPages", "位置自动调整"),
    QT_TRANSLATE_NOOP("ControlPages", "重 显 率"),
    QT_TRANSLATE_NOOP("ControlPages", "画 中 画"),
    QT_TRANSLATE_NOOP("ControlPages", "副 画 面"),
    QT_TRANSLATE_NOOP("ControlPages", "边框颜色"),
    QT_TRANSLATE_NOOP("ControlPages", "尺  寸"),
    QT_TRANSLATE_NOOP("ControlPages", "交  换"),
    QT_TRANSLATE_NOOP("ControlPages", "保存"),
    QT_TRANSLATE_NOOP("ControlPages", "导出"),
    QT_TRANSLATE_NOOP("ControlPages", "应用"),
    QT_TRANSLATE_NOOP("ControlPages", "版本信息"),
    QT_TRANSLATE_NOOP("ControlPages", "设置地址"),
    QT_TRANSLATE_NOOP("ControlPages", "工厂初始化"),
    QT_TRANSLATE_NOOP("ControlPages", "不规则拼接"),
    QT_TRANSLATE_NOOP("ControlPages", "关闭"),
    QT_TRANSLATE_NOOP("ControlPages", "网格"),
    QT_TRANSLATE_NOOP("ControlPages", "16灰阶"),
    QT_TRANSLATE_NOOP("ControlPages", "32灰阶"),
    QT_TRANSLATE_NOOP("ControlPages", "64灰阶"),
    QT_TRANSLATE_NOOP("ControlPages", "256灰阶"),
    QT_TRANSLATE_NOOP("ControlPages", "彩条"),
    QT_TRANSLATE_NOOP("ControlPages", "黑"),
    QT_TRANSLATE_NOOP("ControlPages", "白"),
    QT_TRANSLATE_NOOP("ControlPages", "红"),
    QT_TRANSLATE_NOOP("ControlPages", "绿"),
    QT_TRANSLATE_NOOP("ControlPages", "蓝"),
    QT_TRANSLATE_NOOP("ControlPages", "青"),
    QT_TRANSLATE_NOOP("ControlPages", "黄"),
    QT_TRANSLATE_NOOP("ControlPages", "紫"),
    QT_TRANSLATE_NOOP("ControlPages", "灰度"),
    QT_TRANSLATE_NOOP("ControlPages", "电源"),
    QT_TRANSLATE_NOOP("ControlPages", "静音"),
    QT_TRANSLATE_NOOP("ControlPages", "菜单"),
    QT_TRANSLATE_NOOP("ControlPages", "信号"),
    QT_TRANSLATE_NOOP("ControlPages", "上"),
    QT_TRANSLATE_NOOP("ControlPages", "下"),
    QT_TRANSLATE_NOOP("ControlPages", "左"),
    QT_TRANSLATE_NOOP("ControlPages", "右"),
    QT_TRANSLATE_NOOP("ControlPages", "工厂菜单"),
    QT_TRANSLATE_NOOP("ControlPages", "主副交换"),
    QT_TRANSLATE_NOOP("ControlPages", "系统保存"),
    QT_TRANSLATE_NOOP("ControlPages", "0°"),
    QT_TRANSLATE_NOOP("ControlPages", "图像冻结"),
    QT_TRANSLATE_NOOP("ControlPages", "系统信息"),
    QT_TRANSLATE_NOOP("ControlPages", "温度信息"),
    QT_TRANSLATE_NOOP("ControlPages", "1366X768三星"),
    QT_TRANSLATE_NOOP("ControlPages", "读取所有"),
    QT_TRANSLATE_NOOP("ControlPages", "停止读取"),
    QT_TRANSLATE_NOOP("ControlPages", "读"),
    QT_TRANSLATE_NOOP("ControlPages", "写"),
    QT_TRANSLATE_NOOP("ControlPages", "发送"),
    QT_TRANSLATE_NOOP("ControlPages", "基色调整"),
    QT_TRANSLATE_NOOP("ControlPages", "屏参设置"),
    QT_TRANSLATE_NOOP("ControlPages", "密码"),
    QT_TRANSLATE_NOOP("ControlPages", "LVDS信号标准"),
    QT_TRANSLATE_NOOP("ControlPages", "色彩制式"),
    QT_TRANSLATE_NOOP("ControlPages", "动态模式"),
    QT_TRANSLATE_NOOP("ControlPages", "遥控按键"),
    QT_TRANSLATE_NOOP("ControlPages", "白色"),
    QT_TRANSLATE_NOOP("ControlPages", "红色"),
    QT_TRANSLATE_NOOP("ControlPages", "绿色"),
    QT_TRANSLATE_NOOP("ControlPages", "蓝色"),
    QT_TRANSLATE_NOOP("ControlPages", "青色"),
    QT_TRANSLATE_NOOP("ControlPages", "紫色"),
    QT_TRANSLATE_NOOP("ControlPages", "黄色"),
};

}  // namespace

// An empty table name returns nullptr before any lookup, so an entry with no read or write button
// finds nothing. A widget kept under the name but of another type also gives nullptr through
// qobject_cast.
template <class T>
T* ControlPages::find(std::string_view n) const {
  if (n.empty()) return nullptr;
  return qobject_cast<T*>(controls_.value(name(n)));
}

template <class W>
W* ControlPages::keep(W* widget) {
  // The key is the object name at the moment of the call, so setObjectName must come before keep.
  controls_.insert(widget->objectName(), widget);
  return widget;
}

// controls_ starts from the widgets the form already placed, so each build step finds and reuses
// them and creates only what is missing.
ControlPages::ControlPages(AppContext& app, QWidget& window, Parts parts)
    : QObject(&window), app_(app), window_(window), parts_(std::move(parts)), controls_(parts_.placed) {
  // "其他控制" has no content panel of its own: its controls go into one,
  // so that it flows and scrolls as the other pages do.
  if (QWidget* tab = parts_.pages->widget(kPageOther); tab && !parts_.panels[kPageOther]) {
    // The direct children are listed before content is created, so content itself is not moved
    // into itself.
    const QList<QWidget*> placed = tab->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    auto* content = new QWidget(tab);
    content->setObjectName("suiTabSheet1Content");
    for (QWidget* w : placed) w->setParent(content);
    // The tab's layout makes content fill it, and from here on pagePanel(kPageOther) returns
    // content, so the build steps place that page's controls there.
    auto* box = new QVBoxLayout(tab);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(content);
    parts_.panels[kPageOther] = content;
  }
  // The order of these calls is the order of each panel's children, and layoutPage flows the
  // groups in that order, so reordering them reorders the pages.
  buildGroups();
  buildColourEditor();
  buildButtons();
  buildRawSender();
  buildPanelParameters();
  buildSidePanel();
  // Each page flows its groups into the width it has and scrolls (up and
  // down only) when the window is too small for them.
  for (int p = 0; p < kPageCount; ++p) {
    // Each page must already have a layout that holds its panel, because replaceWidget below swaps
    // the panel for the scroll area in that layout.
    QWidget* panel = pagePanel(p);
    layoutPage(panel);
    QWidget* page = parts_.pages->widget(p);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("%1Scroll").arg(panel->objectName()));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // replaceWidget hands back the panel's old layout item, ours to delete.
    delete page->layout()->replaceWidget(panel, scroll);
    // setWidget reparents and shows the panel; the state recorded here is put back, so a panel the
    // form hid stays hidden.
    const bool visible = !panel->isHidden();
    scroll->setWidget(panel);
    panel->setVisible(visible);
  }
  // Reply values and script ends reach model_ through these two slots; a read's results arrive
  // only after these connections exist.
  auto& runner = app_.runner();
  connect(&runner, &ScriptRunner::replyRead, this, &ControlPages::onReplyRead);
  connect(&runner, &ScriptRunner::finished, this, &ControlPages::onScriptFinished);
  // The two actions are enabled only once the pages can answer them.
  for (QAction* a : {parts_.readPage, parts_.readSources}) a->setEnabled(true);
  connect(parts_.readPage, &QAction::triggered, this, &ControlPages::readPage);
  connect(parts_.readSources, &QAction::triggered, this, &ControlPages::readSources);
  // Every caption is set here, including those of the widgets just built, which have no text yet;
  // fitButtonTexts then runs at the end of retranslate.
  retranslate();
}

ControlPages::~ControlPages() = default;

// Only a panel with a FlowLayout is handled; with any other layout the call does nothing. Widgets
// already in the flow are skipped through indexOf, and top-level windows parented to the panel are
// left out.
void ControlPages::fitPage(QWidget* panel) {
  // A control added to the page after it was laid out joins its flow.
  auto* flow = dynamic_cast<FlowLayout*>(panel->layout());
  if (!flow) return;
  for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (flow->indexOf(w) < 0 && !w->isWindow()) flow->addWidget(w);
  }
}

// The page's groups in the order they were made, then its standalone
// buttons in columns.
void ControlPages::layoutPage(QWidget* panel) {
  QList<QWidget*> groups;
  QList<QPushButton*> buttons;
  for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // A dialog parented to the panel is a separate window and takes no place in the flow.
    if (w->isWindow()) continue;
    // Only buttons that are direct children of the panel go into columns; buttons inside group
    // boxes are not direct children and stay in their boxes.
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      buttons.append(b);
    } else {
      groups.append(w);
    }
  }
  auto* flow = new FlowLayout(panel, kCellWidth, kGap);
  flow->setContentsMargins(2, 2, 2, 2);
  for (QWidget* g : groups) flow->addWidget(g);
  // Seven buttons, for example, give columns starting at 0, 3 and 6 holding 3, 3 and 1 buttons,
  // named "<panel>Buttons1" to "<panel>Buttons3".
  for (qsizetype i = 0; i < buttons.size(); i += kButtonsPerColumn) {
    auto* column = new QWidget(panel);
    column->setObjectName(QStringLiteral("%1Buttons%2").arg(panel->objectName()).arg(i / kButtonsPerColumn + 1));
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(kGap);
    for (qsizetype k = i; k < std::min(buttons.size(), i + kButtonsPerColumn); ++k) {
      // Adding the button to the column's layout reparents it, which can change whether it shows;
      // the state recorded here is restored.
      const bool hidden = buttons[k]->isHidden();
      box->addWidget(buttons[k]);
      buttons[k]->setVisible(!hidden);
    }
    // The stretch keeps a short column's buttons at the top of a cell that is as tall as a group.
    box->addStretch();
    flow->addWidget(column);
  }
}

QWidget* ControlPages::pagePanel(int page) const {
  // A page outside 0 to kPageCount - 1 gives nullptr.
  return page >= 0 && page < kPageCount ? parts_.panels[static_cast<std::size_t>(page)] : nullptr;
}

QWidget* ControlPages::control(std::string_view n) const { return find<QWidget>(n); }

// Puts `w` on the page; the page's flow places it.
QWidget* ControlPages::placeAt(int page, QWidget* w) {
  w->setParent(pagePanel(page));
  // A reparented widget is hidden until shown again, so show is needed for the control to appear.
  w->show();
  return w;
}

// Reuses a box the form placed or an earlier entry with the same panel name made, otherwise
// creates one on g.page; the hidden flag applies either way.
QWidget* ControlPages::groupBox(const GroupDef& g) {
  auto* box = find<QGroupBox>(g.panel);
  if (!box) {
    box = new QGroupBox;
    box->setObjectName(name(g.panel));
    keep(box);
    placeAt(g.page, box);
  }
  if (g.hidden) box->hide();
  return box;
}

// Each table entry becomes one group box, wired as a value or as a choice group by its kind.
void ControlPages::buildGroups() {
  for (const GroupDef& g : controlGroups()) {
    QWidget* box = groupBox(g);
    if (g.kind == GroupKind::Value) {
      wireValueGroup(g, box);
    } else {
      wireChoiceGroup(g, box);
    }
  }
}

// The lambdas below hold &g, so the entries controlGroups() hands back must live as long as these
// connections.
void ControlPages::wireValueGroup(const GroupDef& g, QWidget* box) {
  // A button the form placed is reused but is still moved into this box and shown, so it sits in
  // the group's grid.
  auto button = [&](std::string_view n) {
    auto* b = find<QPushButton>(n);
    if (!b) b = new QPushButton(box);
    b->setParent(box);
    b->setObjectName(name(n));
    b->show();
    return keep(b);
  };
  QPushButton* minus = button(g.minus);
  QPushButton* plus = button(g.plus);
  minus->setText(QStringLiteral("-"));
  plus->setText(QStringLiteral("+"));
  auto* bar = new QScrollBar(Qt::Horizontal, box);
  bar->setObjectName(name(g.bar));
  keep(bar);
  bar->setRange(g.minimum, g.maximum);
  auto* edit = new QLineEdit(box);
  edit->setObjectName(name(g.edit));
  keep(edit);
  // setRange clamps the bar's value into the range, so with a range of 10 to 100 the field starts
  // at "10".
  edit->setText(QString::number(bar->value()));
  QPushButton* write = button(g.write);
  QPushButton* read = button(g.read);
  // "-" "+" and the bar above; the field, "写" and "读" below. Hidden
  // controls (read-back off) give their room back.
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setSpacing(2);
  for (QPushButton* b : {minus, plus}) compactButton(b, 22);
  for (QPushButton* b : {write, read}) compactButton(b, 32);
  edit->setMaximumWidth(60);
  grid->addWidget(minus, 0, 0);
  grid->addWidget(plus, 0, 1);
  // The bar spans columns 2 and 3 of the top row; the field spans columns 0 and 1 below it, under
  // "-" and "+".
  grid->addWidget(bar, 0, 2, 1, 2);
  grid->addWidget(edit, 1, 0, 1, 2);
  grid->addWidget(write, 1, 2);
  grid->addWidget(read, 1, 3);
  // frames() is built at click time, so a step addresses the selection and command format current
  // when the button is pressed.
  connect(minus, &QPushButton::clicked, this, [this, &g] { send(model_.step(frames(), g, false)); });
  connect(plus, &QPushButton::clicked, this, [this, &g] { send(model_.step(frames(), g, true)); });
  // The bar drives the field through setText, which does not emit textEdited, so the field's own
  // handler does not loop back into the bar.
  connect(bar, &QScrollBar::valueChanged, edit, [edit](int v) { edit->setText(QString::number(v)); });
  connect(edit, &QLineEdit::textEdited, this, [this, edit, bar] { onEditChanged(edit, bar); });
  // Writes the bar's value as it stands, which is what the field shows after onEditChanged.
  connect(write, &QPushButton::clicked, this, [this, &g, bar] { send(model_.write(frames(), g, bar->value())); });
  connect(read, &QPushButton::clicked, this,
          [this, &g] { startRead(buttonReadInto(readContext(), model_.valueRead(g))); });
}

// The list's items follow g.items by index, and the frames are built from the chosen index, so the
// table's item order is the order the device expects.
void ControlPages::wireChoiceGroup(const GroupDef& g, QWidget* box) {
  auto* list = new QComboBox(box);
  list->setObjectName(name(g.bar));
  keep(list);
  for (auto item : g.items) list->addItem(text(item));
  list->setCurrentIndex(0);
  auto button = [&](std::string_view n, const QString& fallback) {
    auto* b = find<QPushButton>(n);
    if (!b) b = new QPushButton(box);
    b->setParent(box);
    // An entry with no name takes the fallback: none for write, "<panel>Read" for read, the name
    // retranslate looks up when g.read is empty.
    b->setObjectName(n.empty() ? fallback : name(n));
    b->show();
    return keep(b);
  };
  QPushButton* write = button(g.write, QString());
  QPushButton* read = button(g.read, name(g.panel) + QStringLiteral("Read"));
  read->setEnabled(!g.readDisabled);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(6);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setSpacing(2);
  for (QPushButton* b : {write, read}) compactButton(b, 56);
  grid->addWidget(list, 0, 0, 1, 2);
  grid->addWidget(write, 1, 0);
  grid->addWidget(read, 1, 1);
  // activated fires only on a user's pick, not on setCurrentIndex, so a read filling the list
  // through setListIndex sends nothing. choiceChangeFrame may give no frame for the current board
  // selection and read-back state, and then nothing is sent.
  connect(list, &QComboBox::activated, this, [this, &g](int index) {
    const auto& v = app_.session().values();
    if (auto frame = choiceChangeFrame(frames(), g, index, v.boardSel, v.readEn)) send(*frame);
  });
  connect(write, &QPushButton::clicked, this, [this, &g, list] { send(choiceWriteFrame(frames(), g, list->currentIndex())); });
  connect(read, &QPushButton::clicked, this, [this, &g] { startRead(buttonRead(readContext(), g)); });
}

// The colour radios share one set of coordinate groups; picking a colour reloads those groups from
// the values model_ holds for it.
void ControlPages::buildColourEditor() {
  auto* box = new QGroupBox;
  box->setObjectName("GroupBox1");
  keep(box);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, 2, 4, 4);
  grid->setSpacing(2);
  for (int c = 0; c < kColourCount; ++c) {
    auto* radio = new QRadioButton(box);
    radio->setObjectName(name(kColourRadios[static_cast<std::size_t>(c)]));
    keep(radio);
    radio->setChecked(c == 0);
    // Two rows of four: as tall as a group.
    grid->addWidget(radio, c / 4, c % 4);
    // clicked fires only on a user's click, so setChecked on the first radio does not call
    // selectColour.
    connect(radio, &QRadioButton::clicked, this, [this, c] { selectColour(c); });
  }
  placeAt(kPageDlp, box);
}

// model_ switches the shown colour first, so shownValue returns the new colour's values; each
// field is set from the bar after setValue has clamped the value into range.
void ControlPages::selectColour(int colour) {
  model_.selectColour(colour);
  for (int row = 0; row < kCoordinateCount; ++row) {
    const GroupDef* g = findGroup(kColourRows[static_cast<std::size_t>(row)]);
    auto* bar = find<QScrollBar>(g->bar);
    bar->setValue(model_.shownValue(row));
    find<QLineEdit>(g->edit)->setText(QString::number(bar->value()));
  }
}

void ControlPages::buildButtons() {
  // The buttons of each box, in table order.
  std::vector<std::pair<QGroupBox*, std::vector<QPushButton*>>> boxes;
  for (const ButtonDef& b : controlButtons()) {
    // An entry with a negative page gets no widget and no connection here.
    if (b.page < 0) continue;
    auto* button = find<QPushButton>(b.name);
    if (!button) {
      button = new QPushButton;
      button->setObjectName(name(b.name));
      keep(button);
      if (b.group.empty()) {
        placeAt(b.page, button);
      } else {
        auto* box = find<QGroupBox>(b.group);
        if (!box) {
          box = new QGroupBox;
          box->setObjectName(name(b.group));
          keep(box);
          placeAt(b.page, box);
        }
        button->setParent(box);
        button->show();
      }
    }
    // The box is looked up again because a button the form placed skips the creation branch above
    // but must still join its box's grid.
    if (!b.group.empty()) {
      auto* box = find<QGroupBox>(b.group);
      auto it = std::find_if(boxes.begin(), boxes.end(), [box](const auto& e) { return e.first == box; });
      // A box enters the list at its first button, so boxes and buttons keep the table's order.
      if (it == boxes.end()) it = boxes.insert(boxes.end(), {box, {}});
      it->second.push_back(button);
    } else {
      button->setFixedHeight(kButtonHeight);
    }
    // The lambda keeps a pointer into the table, so controlButtons() must hand back entries that
    // outlive the connection.
    const ButtonDef* def = &b;
    connect(button, &QPushButton::clicked, this, [this, def] {
      if (auto frame = buttonFrame(frames(), *def, app_.session().values().boardSel)) send(*frame);
    });
  }
  // Two rows: two buttons side by side, more in columns.
  for (auto& [box, buttons] : boxes) {
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setSpacing(2);
    const int n = static_cast<int>(buttons.size());
    // Two or fewer buttons stand in one row; more fill two rows, so 3 gives 2 columns (2 above, 1
    // below) and 5 gives 3 columns (3 above, 2 below).
    const int columns = n <= 2 ? n : (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
      // QWIDGETSIZE_MAX sets no cap, so buttons in a box stretch to their grid cells.
      compactButton(buttons[static_cast<std::size_t>(i)], QWIDGETSIZE_MAX);
      grid->addWidget(buttons[static_cast<std::size_t>(i)], i / columns, i % columns);
    }
  }
  // The test patterns' "-" and "+".
  for (bool plus : {false, true}) {
    // Made after the table's buttons, "-" then "+", so they come last among the page's standalone
    // buttons and fill its last column.
    auto* b = new QPushButton(plus ? QStringLiteral("+") : QStringLiteral("-"));
    b->setObjectName(plus ? "BitBtn79" : "BitBtn55");
    keep(b);
    b->setFixedHeight(kButtonHeight);
    placeAt(kPageTestPattern, b);
    connect(b, &QPushButton::clicked, this, [this, plus] {
      send(testPatternStepFrame(frames(), plus, app_.session().values().boardSel));
    });
  }
  buildConfigButtons();
}

void ControlPages::buildConfigButtons() {
  // Qt's filter syntax: a name, then the patterns in parentheses.
  static const QString kConfigFilter = QStringLiteral("Config (*.cfg)");
  // Each dialog is window-modal and deletes itself on close; a cancelled dialog emits no
  // fileSelected, so nothing is saved or loaded.
  connect(find<QPushButton>("suiButton129"), &QPushButton::clicked, this, [this] {
    auto* d = new QFileDialog(&window_, QString(), QString(), kConfigFilter);
    d->setObjectName("SaveFileDialog");
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->selectFile(QStringLiteral("myFile"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QFileDialog::fileSelected, this, [this](const QString& file) {
      // A non-empty string from model_ is the error to show; an empty one means the save
      // succeeded.
      const std::string error = model_.saveConfig(ss(file));
      if (!error.empty()) QMessageBox::warning(&window_, QString(), qs(error));
    });
    d->open();
  });
  connect(find<QPushButton>("suiButton130"), &QPushButton::clicked, this, [this] {
    auto* d = new QFileDialog(&window_, QString(), QString(), kConfigFilter);
    d->setObjectName("OpenFileDialog");
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QFileDialog::fileSelected, this, [this](const QString& file) {
      const std::string error = model_.loadConfig(ss(file), app_.session().language());
      if (!error.empty()) QMessageBox::information(&window_, QString(), qs(error));
    });
    d->open();
  });
  connect(find<QPushButton>("suiButton131"), &QPushButton::clicked, this, [this] {
    // The replayed config goes straight to the runner rather than through send, so no history
    // entry is opened here.
    app_.runner().submit(model_.replayConfig(app_.session().values().cmdForm, app_.session().selection()));
  });
}

void ControlPages::buildRawSender() {
  auto* box = new QGroupBox;
  box->setObjectName("RawSenderBox");
  keep(box);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(4, 2, 4, 4);
  auto* list = new QComboBox(box);
  list->setObjectName("ComboBox1");
  keep(list);
  list->setEditable(true);
  // NoInsert keeps typed text out of the list; the items come only from model_.raw().
  list->setInsertPolicy(QComboBox::NoInsert);
  list->addItem(QString::fromLatin1(kRawInitialItem));
  list->setMinimumContentsLength(24);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* sendButton = new QPushButton(box);
  sendButton->setObjectName("BitBtn61");
  keep(sendButton);
  row->addWidget(list, 1);
  row->addWidget(sendButton);
  placeAt(kPageService, box);
  connect(list, &QComboBox::activated, this, [this](int i) { model_.pickRaw(i); });
  connect(sendButton, &QPushButton::clicked, this, [this, list] {
    const QString typed = list->currentText();
    RawSendResult r = model_.sendRaw(ss(typed), app_.session().language());
    // clear also empties the edit text, so the typed text is restored after the list is rebuilt
    // from model_.
    list->clear();
    for (const std::string& item : model_.raw().items()) list->addItem(qs(item));
    list->setCurrentIndex(model_.raw().selected());
    list->setEditText(typed);
    // With bytes the frame goes out; without them the result carries a caption and message to show
    // instead.
    if (r.bytes) {
      // The command format and the selection play no part.
      send(*r.bytes, /*addressed=*/false);
      return;
    }
    auto* message = new QMessageBox(QMessageBox::Information, qs(r.caption), qs(r.message), QMessageBox::Ok, &window_);
    message->setObjectName("rawSenderMessage");
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
  });
}

void ControlPages::buildPanelParameters() {
  auto* box = new QGroupBox;
  box->setObjectName("GroupBox7");
  keep(box);
  auto* row = new QGridLayout(box);
  row->setContentsMargins(4, 2, 4, 4);
  row->setSpacing(2);
  auto* label = new QLabel(box);
  label->setObjectName("GroupBox7PasswordLabel");
  keep(label);
  auto* pwd = new QLineEdit(box);
  pwd->setObjectName("EditPwd");
  keep(pwd);
  // The password field stays masked; the list below unlocks only while its text equals
  // kPanelUnlockCode, checked on every change.
  pwd->setEchoMode(QLineEdit::Password);
  auto* list = new QComboBox(box);
  list->setObjectName("ComboBox3");
  keep(list);
  for (const PanelParameter& p : kPanelParameters) list->addItem(name(p.item));
  list->setEnabled(false);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(8);
  pwd->setMaximumWidth(56);
  row->addWidget(label, 0, 0);
  row->addWidget(pwd, 0, 1);
  row->addWidget(list, 1, 0, 1, 2);
  placeAt(kPageOther, box);
  connect(pwd, &QLineEdit::textChanged, list, [list](const QString& t) { list->setEnabled(ss(t) == kPanelUnlockCode); });
  connect(list, &QComboBox::activated, this, [this, pwd](int index) {
    // panelParameterFrame gets the typed text again and may give no frame, in which case nothing
    // is sent.
    if (auto frame = panelParameterFrame(frames(), ss(pwd->text()), index)) send(*frame);
  });
}

void ControlPages::buildSidePanel() {
  QWidget* side = parts_.side;
  // With no side panel or no vertical layout on it, the buttons are still made and kept but not
  // laid out.
  auto* layout = side ? qobject_cast<QVBoxLayout*>(side->layout()) : nullptr;
  auto add = [&](const char* n) {
    auto* b = new QPushButton(side);
    b->setObjectName(n);
    keep(b);
    if (layout) layout->addWidget(b);
    return b;
  };
  connect(add("Button1"), &QPushButton::clicked, this, &ControlPages::readAll);
  connect(add("suiButton97"), &QPushButton::clicked, this, &ControlPages::stopReading);
  connect(add("BitBtn8"), &QPushButton::clicked, this, [this] {
    // BitBtn8 sends the frame of its own table entry, looked up by name.
    if (auto frame = buttonFrame(frames(), *findButton("BitBtn8"), app_.session().values().boardSel)) send(*frame);
  });
  connect(add("BitBtn9"), &QPushButton::clicked, this,
          [this] { send(model_.freeze(frames(), app_.session().values().boardSel)); });
  // Only a "btn2" the form placed is handled; it moves to the end of the side layout with its
  // shown state kept.
  if (auto* temperature = find<QPushButton>("btn2")) {
    // "温度信息" is a side-panel button (shown on the boards that have it).
    const bool hidden = temperature->isHidden();
    if (layout) layout->addWidget(temperature);
    temperature->setVisible(!hidden);
    connect(temperature, &QPushButton::clicked, this, [this] { send(frames().buttonIncDec(0xBE, 1)); });
  }
}

void ControlPages::onEditChanged(QLineEdit* edit, QScrollBar* bar) {
  // The field's text reaches the bar through applyNumericEdit; a true result is signalled with a
  // beep.
  if (applyNumericEdit(edit, bar)) QApplication::beep();
}

// Groups marked alwaysShown keep all their controls. For the others, write and read follow on,
// choice groups keep their list, and value groups also show or hide their bar and field.
void ControlPages::readEnable(bool on) {
  for (const GroupDef& g : controlGroups()) {
    if (g.alwaysShown) continue;
    for (auto n : {g.write, g.read}) {
      if (auto* w = find<QWidget>(n)) w->setVisible(on);
    }
    if (g.kind == GroupKind::Choice) continue;
    find<QWidget>(g.bar)->setVisible(on);
    find<QWidget>(g.edit)->setVisible(on);
    // Full: the bar, field, "写" and "读" under the caption; compact: only
    // "-" and "+" in a framed box.
    if (auto* box = find<QGroupBox>(g.panel)) box->setFlat(on);
  }
  // The read-all and stop buttons follow the same switch.
  for (const char* n : {"Button1", "suiButton97"}) find<QWidget>(n)->setVisible(on);
}

// Runs fitButtonTexts last, because the minimum widths depend on the texts just set.
void ControlPages::retranslate() {
  for (const GroupDef& g : controlGroups()) {
    if (auto* box = find<QGroupBox>(g.panel)) box->setTitle(text(g.caption));
    if (auto* w = find<QPushButton>(g.write)) w->setText(text("写"));
    if (auto* r = find<QPushButton>(g.read)) r->setText(text("读"));
    if (g.read.empty()) {
      // A choice group with no read name has its read button under the fallback name
      // wireChoiceGroup gave it.
      if (auto* r = qobject_cast<QPushButton*>(controls_.value(name(g.panel) + QStringLiteral("Read")))) {
        r->setText(text("读"));
      }
    }
    if (g.kind == GroupKind::Choice) {
      auto* list = find<QComboBox>(g.bar);
      // The list was filled from g.items at build time, so its items line up with g.items by
      // index.
      for (int i = 0; i < list->count(); ++i) list->setItemText(i, text(g.items[static_cast<std::size_t>(i)]));
    }
  }
  for (const ButtonDef& b : controlButtons()) {
    if (auto* w = find<QPushButton>(b.name)) w->setText(text(b.caption));
  }
  // The picture-orientation and picture-quality groups carry "W" and "R"
  // in both languages, as designed.
  for (auto [n, t] : {std::pair{"suiButton123", "W"}, {"suiButton124", "R"}, {"suiButton132", "W"}}) {
    if (auto* b = find<QPushButton>(n)) b->setText(QString::fromLatin1(t));
  }
  const std::string_view colourNames[] = {"白色", "红色", "绿色", "蓝色", "青色", "紫色", "黄色"};
  // The radios are named from kColourRadios and captioned from colourNames, by the same colour
  // index.
  for (int c = 0; c < kColourCount; ++c) {
    find<QRadioButton>(kColourRadios[static_cast<std::size_t>(c)])->setText(text(colourNames[c]));
  }
  find<QGroupBox>("GroupBox1")->setTitle(text("基色调整"));
  find<QGroupBox>("GroupBox7")->setTitle(text("屏参设置"));
  find<QLabel>("GroupBox7PasswordLabel")->setText(text("密码"));
  find<QPushButton>("BitBtn61")->setText(text("发送"));
  find<QGroupBox>("GroupBox3")->setTitle(text("LVDS信号标准"));
  find<QGroupBox>("Panel18")->setTitle(text("遥控按键"));
  find<QGroupBox>("Panel32")->setTitle(text("色彩制式"));
  find<QGroupBox>("Panel46")->setTitle(text("动态模式"));
  for (auto [n, t] : {std::pair{"Button1", "读取所有"}, {"suiButton97", "停止读取"}, {"BitBtn8", "系统信息"},
                      {"BitBtn9", "图像冻结"}, {"btn2", "温度信息"}}) {
    if (auto* b = find<QPushButton>(n)) b->setText(text(t));
  }
  fitButtonTexts();
}

// Each page button's minimum is its text's width plus kTextPadding, held under its maximum: a "-"
// of 8 pixels in a 22-wide button gets min(22, 20) = 20.
void ControlPages::fitButtonTexts() {
  // A button is never narrower than its text, in either language; the
  // pages' flow takes the minimums for the cells it hands out.
  constexpr int kTextPadding = 12;
  for (QPushButton* b : parts_.pages->findChildren<QPushButton*>()) {
    b->setMinimumWidth(std::min(b->maximumWidth(), b->fontMetrics().horizontalAdvance(b->text()) + kTextPadding));
  }
  // The side panel keeps the width the grid leaves it (the window's width
  // less the grid's and the margins): a caption longer than that, such as
  // "Information", is set a little smaller rather than cut.
  constexpr int kSideRoom = 72;
  constexpr int kSmallestPixels = 9;
  QWidget* side = parts_.side;
  if (!side) return;
  for (QPushButton* b : side->findChildren<QPushButton*>()) {
    QFont font = side->font();
    // QFontInfo gives the size in pixels even when the font was set in points, so the loop can
    // step it down one pixel at a time.
    int pixels = QFontInfo(font).pixelSize();
    font.setPixelSize(pixels);
    // Starting from the side panel's font for each button, the size drops until the text plus 6
    // pixels fits in 72 or reaches 9; a 12-pixel caption 70 pixels wide gives 76 > 72 and drops to
    // 11, then is measured again.
    while (QFontMetrics(font).horizontalAdvance(b->text()) + kTextPadding / 2 > kSideRoom && pixels > kSmallestPixels) {
      font.setPixelSize(--pixels);
    }
    b->setFont(font);
    // A side button's width comes from the side panel, not from its text.
    b->setMinimumWidth(0);
  }
}

// addressed is false only for raw frames; then the history entry carries no units.
void ControlPages::send(const Bytes& bytes, bool addressed) {
  // Each frame a control sends is the desktop's row in the history: the
  // units it addressed, the control that sent it and the frame itself.
  const Script script = Script().send(kWallDevice, bytes);
  const Session& s = app_.session();
  QJsonObject args{{"frame", qs(hexText(bytes))}};
  if (addressed) {
    args.insert("units", qs(unitsText(s.selection())));
  }
  // sender() is the widget whose signal led here; called outside a signal it is null and the entry
  // names no control.
  if (const QObject* control = sender(); control && !control->objectName().isEmpty()) {
    args.insert("control", control->objectName());
  }
  // The ticket is opened before the script is submitted and tied to its id right after, so the
  // history can follow that script.
  HistoryTicket ticket = app_.history().begin(desktopCaller(s), QStringLiteral("panel"), args);
  const ScriptId id = app_.runner().submit(script);
  app_.history().track(id, std::move(ticket), script);
}

// Built anew on each call from the current command format and selection, so a frame follows the
// selection at the moment it is made.
WallFrames ControlPages::frames() const { return WallFrames(app_.session().values().cmdForm, app_.session().selection()); }

ReadContext ControlPages::readContext() const { return readContextOf(app_.session()); }

void ControlPages::startRead(ReadPlan plan) {
  // model_ gives no script while a read is still running; this object is handed over so the read's
  // results can come back through the set methods below.
  std::optional<Script> script = model_.beginRead(std::move(plan), readContext(), *this);
  if (!script) {
    // One read at a time, as the window's reads always were; say so.
    if (parts_.statusBar) parts_.statusBar->showMessage(text("正在读取，请等本次读取结束"), kBusyNoteMs);
    return;
  }
  // A long read: the operator's commands go out between its steps.
  model_.readSubmitted(app_.runner().submit(std::move(*script), ScriptKind::Sequence));
}

void ControlPages::readAll() { startRead(wall::readAll(readContext())); }

void ControlPages::stopReading() {
  // model_.stop gives a zero id when no read is running, and then nothing is cancelled.
  if (const ScriptId id = model_.stop()) app_.runner().cancel(id);
}

// Reads the page shown in the tab widget at the time of the call.
void ControlPages::readPage() { startRead(pageRead(readContext(), parts_.pages->currentIndex())); }

void ControlPages::readSources() { startRead(getMainSource(readContext())); }

void ControlPages::readItem(ReadItem item) {
  item.page = -1;  // a single read: not listed
  startRead(buttonReadInto(readContext(), item));
}

// Every reply reaches model_ with its script's id; model_ decides whether it belongs to the
// running read.
void ControlPages::onReplyRead(ScriptId id, const ReadResult& result) { model_.applyRead(id, result); }

void ControlPages::onScriptFinished(const ScriptReport& report) {
  // Every script's end arrives here, control frames included; model_ gives an end only for its own
  // read, so the others stop at the next line.
  const std::optional<ReadEnd> finished = model_.finishRead(report.id, app_.session().language());
  if (!finished) return;
  const ReadEnd& end = *finished;
  if (end.setsStatus) setStatus(end.status ? ReadState::Success : ReadState::Failure);
  if (end.showMessage) {
    auto* box = new QMessageBox(QMessageBox::Information, qs(end.caption), qs(end.message), QMessageBox::Ok, &window_);
    box->setObjectName("readMessage");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  }
  // Emitted once per finished read, after its status and message are shown.
  emit readFinished();
}

// With no bar of that name, the reply's value is returned as it came.
int ControlPages::setValue(const ReadItem& item, const ReplyValue& reply) {
  auto* bar = find<QScrollBar>(item.control);
  if (!bar) return reply.value;
  // applyReply may move the range as well as the position; the value returned is the bar's after
  // setValue has clamped it.
  const BarState s = applyReply({bar->minimum(), bar->maximum(), bar->value()}, reply);
  bar->setRange(s.minimum, s.maximum);
  bar->setValue(s.position);
  if (auto* edit = find<QLineEdit>(item.edit)) edit->setText(QString::number(bar->value()));
  return bar->value();
}

void ControlPages::setListIndex(const ReadItem& item, int index) {
  // An index past the list's end shows no item (-1) rather than a wrong one.
  if (auto* list = find<QComboBox>(item.control)) list->setCurrentIndex(index < list->count() ? index : -1);
}

// The source goes into the session, whose notices refresh whatever shows the wall.
void ControlPages::setUnitSource(int row, int column, int source) { app_.session().setUnitSource(row, column, source); }

void ControlPages::setSubSource(int listIndex) { emit subSourceRead(listIndex); }

void ControlPages::setPresets(int sizePreset, int positionPreset) { emit presetsRead(sizePreset, positionPreset); }

// Only enables, never disables; an unknown or empty name is ignored.
void ControlPages::setEnabled(std::string_view control) {
  if (auto* w = find<QWidget>(control)) w->setEnabled(true);
}

void ControlPages::setStatus(ReadState state) {
  // Shown only where the window has a read-status label, in the session's language.
  if (parts_.readStatus) parts_.readStatus->setText(qs(readStatusText(state, app_.session().language())));
}

}  // namespace wall
