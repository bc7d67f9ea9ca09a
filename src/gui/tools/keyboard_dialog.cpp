/*
 * Lays out a grid of remote-control keys. Each button is bound to its RemoteKey entry and hands
 * that entry to the injected press callback. Captions come first from the remote key table and
 * then, for some keys, from tr, so the English UI can rename them.
 */
#include "gui/tools/keyboard_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

#include "core/tools/remote_keys.h"

namespace wall {

namespace {

// Converts with an explicit length, so the string_view need not be null-terminated.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Where each key sits, as on the remote: digits on a keypad, the arrows
// around "确认", the function keys below.
struct Place {
  const char* button;
  int row, column;
};
// Row and column of each button in the grid. btnStop alone occupies row 7, column 3.
constexpr Place kPlaces[] = {
    {"btn1", 0, 0},      {"btn2", 0, 1},      {"btn3", 0, 2},        {"btnSWall", 0, 3},  {"btn4", 1, 0},
    {"btn5", 1, 1},      {"btn6", 1, 2},      {"btnFWall", 1, 3},    {"btn7", 2, 0},      {"btn8", 2, 1},
    {"btn9", 2, 2},      {"btnSour", 2, 3},   {"btnRandID", 3, 0},   {"btn0", 3, 1},      {"btnPos", 3, 2},
    {"btnClor", 3, 3},   {"btnMenu", 4, 0},   {"btnUp", 4, 1},       {"btnExit", 4, 2},   {"btnTurn", 4, 3},
    {"btnLeft", 5, 0},   {"btnOk", 5, 1},     {"btnRight", 5, 2},    {"btnFreeze", 5, 3}, {"btnDisplay", 6, 0},
    {"btnDown", 6, 1},   {"btnPlay", 6, 2},   {"btnPause", 6, 3},    {"btnStop", 7, 3},
};

}  // namespace

KeyboardDialog::KeyboardDialog(PressFn press, QWidget* parent) : QDialog(parent), press_(std::move(press)) {
  setObjectName("Form38");
  // Its title stays Chinese in both languages.
  setWindowTitle(QStringLiteral("虚拟键盘"));
  auto* grid = new QGridLayout(this);
  for (const Place& p : kPlaces) {
    const RemoteKey* key = remoteKeyOfButton(p.button);
    // A name that remoteKeyOfButton does not know gets no button, and it is also missing from
    // keys_.
    if (!key) continue;
    auto* b = new QPushButton(this);
    b->setObjectName(p.button);
    keys_.insert(b->objectName(), b);
    // Without auto-default, Enter in the dialog does not press whichever key has focus.
    b->setAutoDefault(false);
    b->setMinimumSize(64, 30);
    grid->addWidget(b, p.row, p.column);
    // Captures the table entry's address, so a click passes that key to press_.
    connect(b, &QPushButton::clicked, this, [this, key] { press_(*key); });
  }
  retranslate();
}

void KeyboardDialog::openDialog() {
  show();
  raise();
  activateWindow();
}

void KeyboardDialog::retranslate() {
  for (const RemoteKey& k : remoteKeys()) {
    // keys_.value returns null for a name with no button, so table entries without a button are
    // skipped.
    if (QPushButton* b = keys_.value(text(k.button))) b->setText(text(k.caption));
  }
  // The keys with an English caption; the others keep their design text.
  const std::pair<const char*, QString> english[] = {
      {"btnSWall", tr("单屏")}, {"btnFWall", tr("拼接")},   {"btnSour", tr("信号")},    {"btnUp", tr("上")},
      {"btnOk", tr("确认")},    {"btnMenu", tr("菜单")},    {"btnExit", tr("退出")},    {"btnRandID", tr("随机码")},
      {"btnPos", tr("位置")},   {"btnClor", tr("颜色")},    {"btnTurn", tr("旋转")},    {"btnFreeze", tr("静止")},
      {"btnPlay", tr("播放")},  {"btnPause", tr("暂停")},   {"btnStop", tr("停止")},    {"btnDisplay", tr("显示")},
  };
  // This loop must run after the table loop, or the table captions would overwrite the translated
  // ones.
  for (const auto& [name, caption] : english) {
    if (QPushButton* b = keys_.value(QString::fromLatin1(name))) b->setText(caption);
  }
}

void KeyboardDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

}  // namespace wall
