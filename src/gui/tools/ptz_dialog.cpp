/*
 * Builds the camera-control dialog: a digit keypad with an entry field, four value labels with
 * their buttons, held buttons for direction and lens, and a group of four choice buttons. Every
 * click is handed to the PtzPanel member, which keeps the entry, the values and the current hold,
 * and returns a Script. run() forwards only non-empty scripts to the run callback. route_ is
 * called at each use, so every command takes the route as it stands at that moment. endPress is
 * called from release, holdEnded, loss of activation, hide, close, value buttons, choice clicks
 * and prompts, so no path leaves a hold running.
 */
#include "gui/tools/ptz_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/app/qt_text.h"
#include "gui/tools/message.h"

namespace wall {

// The base handler runs first, so a release over the button has already emitted `released` before
// holdEnded; both signals lead to PtzDialog::endPress.
void HoldButton::mouseReleaseEvent(QMouseEvent* event) {
  QPushButton::mouseReleaseEvent(event);
  emit holdEnded();
}

// A button that loses focus during a hold gets no release, so the loss of focus has to end the
// hold.
void HoldButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  emit holdEnded();
}

// A hidden button gets no further mouse events, so hiding it ends any hold on it.
void HoldButton::hideEvent(QHideEvent* event) {
  QPushButton::hideEvent(event);
  emit holdEnded();
}

namespace {

// Pairs a held button's object name with its action; retranslate uses the same name to find the
// button whose text it sets.
struct HoldDef {
  const char* name;
  PtzAction action;
};
// Kept in Up, Down, Left, Right order; the constructor places these by index in a cross: [0] at
// the top middle, [2] on the left, [3] on the right and [1] at the bottom middle.
constexpr HoldDef kJoystick[] = {{"BitBtn1", PtzAction::Up},
                                 {"BitBtn4", PtzAction::Down},
                                 {"BitBtn2", PtzAction::Left},
                                 {"BitBtn3", PtzAction::Right}};
// Placed two to a row by index k at row k/2, column 1+k%2; for example k=3 (FocusFar) goes to row
// 1, column 2. Column 0 of rows 1 and 2 holds the focus and zoom labels.
constexpr HoldDef kLens[] = {{"suiButton14", PtzAction::IrisClose}, {"suiButton17", PtzAction::IrisOpen},
                             {"suiButton15", PtzAction::FocusNear}, {"suiButton18", PtzAction::FocusFar},
                             {"suiButton16", PtzAction::ZoomTele},  {"suiButton19", PtzAction::ZoomWide}};

// The digit keys in keypad order: object name and digit.
constexpr std::pair<const char*, int> kDigits[] = {{"suiButton1", 1}, {"suiButton2", 2}, {"suiButton3", 3},
                                                   {"suiButton4", 4}, {"suiButton5", 5}, {"suiButton6", 6},
                                                   {"suiButton7", 7}, {"suiButton8", 8}, {"suiButton9", 9}};

// Starts at "0" and keeps that until showValues writes the panel's numbers.
QLabel* valueLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(QStringLiteral("0"), parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumWidth(48);
  return l;
}

// autoDefault is off so that a button holding the focus does not become the dialog's default,
// which Enter would press.
QPushButton* button(QWidget* parent, const char* name, const QString& text = {}) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// The panel's choice is set from the stored value before the choice buttons are built, because the
// button to check is looked up from panel_.choice().
PtzDialog::PtzDialog(RouteFn routeFn, RunFn runFn, StoreFn storeFn, int storedChoice, QWidget* parent)
    : QDialog(parent), route_(std::move(routeFn)), run_(std::move(runFn)), storeChoice_(std::move(storeFn)) {
  setObjectName("Form31");
  panel_.setChoice(storedChoice);

  entry_ = new QLineEdit(this);
  entry_->setObjectName("suiEdit1");
  connect(entry_, &QLineEdit::textEdited, this, &PtzDialog::entryEdited);

  auto* keypad = new QGridLayout;
  int i = 0;
  // Lays out the nine digits three to a row: index i goes to row i/3, column i%3, so digit 5 (i=4)
  // sits at row 1, column 1. Clear and 0 then fill row 3.
  for (auto [name, digit] : kDigits) {
    QPushButton* b = button(this, name, QString::number(digit));
    keypad->addWidget(b, i / 3, i % 3);
    // After each digit the field is refilled from the panel, so it shows what the panel kept, not
    // what was pressed.
    connect(b, &QPushButton::clicked, this, [this, d = digit] {
      panel_.appendDigit(d);
      showEntry();
    });
    ++i;
  }
  QPushButton* clear = clear_ = button(this, "suiButton13");
  keypad->addWidget(clear, 3, 0);
  connect(clear, &QPushButton::clicked, this, [this] {
    panel_.clearEntry();
    showEntry();
  });
  QPushButton* zero = button(this, "suiButton11", QStringLiteral("0"));
  keypad->addWidget(zero, 3, 1);
  connect(zero, &QPushButton::clicked, this, [this] {
    panel_.appendDigit(0);
    showEntry();
  });

  site_ = valueLabel(this, "Label4");
  monitor_ = valueLabel(this, "Label5");
  camera_ = valueLabel(this, "Label6");
  speed_ = valueLabel(this, "lbl2");
  QPushButton* id = button(this, "btn1", QStringLiteral("ID"));
  QPushButton* mon = monitorButton_ = button(this, "suiButton10");
  QPushButton* cam = cameraButton_ = button(this, "suiButton12");
  QPushButton* sd = button(this, "btn2", QStringLiteral("SD"));
  // Each value button passes its own PtzPanel setter to valueButton, which handles the ending of
  // any hold, the redraw and the prompt or script.
  connect(id, &QPushButton::clicked, this, [this] { valueButton(&PtzPanel::setSite); });
  connect(mon, &QPushButton::clicked, this, [this] { valueButton(&PtzPanel::setMonitor); });
  connect(cam, &QPushButton::clicked, this, [this] { valueButton(&PtzPanel::setCamera); });
  connect(sd, &QPushButton::clicked, this, [this] { valueButton(&PtzPanel::setSpeed); });
  auto* values = new QGridLayout;
  // Each caption sits in row 0 above its value label in row 1, one column each, and captions_ is
  // filled in this same order because retranslate sets texts by index.
  const std::pair<const char*, QLabel*> captions[] = {
      {"Label1", site_}, {"Label2", monitor_}, {"Label3", camera_}, {"lbl1", speed_}};
  int column = 0;
  for (auto [name, value] : captions) {
    auto* caption = new QLabel(this);
    caption->setObjectName(name);
    caption->setAlignment(Qt::AlignCenter);
    captions_[static_cast<std::size_t>(column)] = caption;
    values->addWidget(caption, 0, column);
    values->addWidget(value, 1, column);
    ++column;
  }
  values->addWidget(id, 2, 0);
  values->addWidget(mon, 2, 1);
  values->addWidget(cam, 2, 2);
  values->addWidget(sd, 2, 3);

  // Each held button starts its action on `pressed` with the current route and ends it on both
  // `released` and holdEnded. It is recorded in holds_ so retranslate can name it and the
  // destructor can cut its connections.
  auto hold = [this](QWidget* box, const HoldDef& def) {
    auto* b = new HoldButton(box);
    b->setObjectName(def.name);
    b->setAutoDefault(false);
    b->setMinimumSize(64, 32);
    connect(b, &QPushButton::pressed, this, [this, a = def.action] { run(panel_.press(a, route_())); });
    connect(b, &QPushButton::released, this, &PtzDialog::endPress);
    connect(b, &HoldButton::holdEnded, this, &PtzDialog::endPress);
    holds_.emplace_back(b->objectName(), b);
    return b;
  };
  joystick_ = new QGroupBox(this);
  joystick_->setObjectName("GroupBox2");
  auto* cross = new QGridLayout(joystick_);
  cross->addWidget(hold(joystick_, kJoystick[0]), 0, 1);
  cross->addWidget(hold(joystick_, kJoystick[2]), 1, 0);
  cross->addWidget(hold(joystick_, kJoystick[3]), 1, 2);
  cross->addWidget(hold(joystick_, kJoystick[1]), 2, 1);

  lens_ = new QGroupBox(this);
  lens_->setObjectName("GroupBox3");
  auto* lensRows = new QGridLayout(lens_);
  for (int k = 0; k < 6; ++k) lensRows->addWidget(hold(lens_, kLens[k]), k / 2, 1 + k % 2);
  focus_ = new QLabel(lens_);
  focus_->setObjectName("Label7");
  zoom_ = new QLabel(lens_);
  zoom_->setObjectName("Label8");
  lensRows->addWidget(focus_, 1, 0);
  lensRows->addWidget(zoom_, 2, 0);

  choiceBox_ = new QGroupBox(this);
  choiceBox_->setObjectName("GroupBox1");
  choices_ = new QButtonGroup(this);
  auto* choiceRow = new QHBoxLayout(choiceBox_);
  const char* kinds[] = {"AV", "VGA", "DVI", "YPbPr"};
  for (int k = 0; k < 4; ++k) {
    auto* r = new QRadioButton(QString::fromLatin1(kinds[k]), choiceBox_);
    r->setObjectName(QStringLiteral("suiRadioButton%1").arg(k + 1));
    choices_->addButton(r, k + 1);
    choiceRow->addWidget(r);
  }
  choices_->button(panel_.choice())->setChecked(true);
  // Any running hold is ended before the choice changes, so its stop goes out under the choice it
  // was started with. The new choice is then handed to storeChoice_.
  connect(choices_, &QButtonGroup::idClicked, this, [this](int choice) {
    endPress();
    panel_.setChoice(choice);
    storeChoice_(choice);
  });

  auto* left = new QVBoxLayout;
  left->addWidget(entry_);
  left->addLayout(keypad);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addLayout(values);
  auto* heads = new QHBoxLayout;
  heads->addWidget(joystick_);
  heads->addWidget(lens_);
  right->addLayout(heads);
  right->addWidget(choiceBox_);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(right, 1);
  // Called last, because it writes into every widget built above.
  retranslate();
}

// Brings the existing dialog to the front instead of building another.
void PtzDialog::openDialog() {
  show();
  raise();
  activateWindow();
}

// The four joystick texts are fixed strings; the lens texts go through tr and follow the language.
void PtzDialog::retranslate() {
  setWindowTitle(tr("云台控制"));
  clear_->setText(tr("清除"));
  monitorButton_->setText(tr("监视器"));
  cameraButton_->setText(tr("摄像机"));
  const QString captions[] = {tr("站点"), tr("监视器"), tr("摄像机"), tr("速度")};
  for (std::size_t k = 0; k < captions_.size(); ++k) captions_[k]->setText(captions[k]);
  choiceBox_->setTitle(tr("云台选择"));
  joystick_->setTitle(tr("遥杆"));
  lens_->setTitle(tr("镜头调节"));
  focus_->setText(tr("焦距"));
  zoom_->setText(tr("缩放"));
  const std::pair<const char*, QString> holds[] = {
      {"BitBtn1", QStringLiteral("UP")},  {"BitBtn4", QStringLiteral("DOWN")},
      {"BitBtn2", QStringLiteral("LEFT")}, {"BitBtn3", QStringLiteral("RIGHT")},
      {"suiButton14", tr("光圈缩")},       {"suiButton17", tr("光圈放")},
      {"suiButton15", tr("近焦")},         {"suiButton18", tr("远焦")},
      {"suiButton16", tr("近景")},         {"suiButton19", tr("远景")}};
  // Matches each name against the recorded buttons; a name with no button changes nothing.
  for (const auto& [name, text] : holds) {
    for (const auto& [held, b] : holds_) {
      if (held == QLatin1String(name)) b->setText(text);
    }
  }
}

// Any other event type only reaches the base handler.
void PtzDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  // Another window taking the keyboard and mouse ends a hold: the release
  // would never reach this dialog.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) endPress();
  QDialog::changeEvent(event);
}

// Hiding or closing the dialog ends a hold, because the button release can no longer arrive.
void PtzDialog::hideEvent(QHideEvent* event) {
  endPress();
  QDialog::hideEvent(event);
}

void PtzDialog::closeEvent(QCloseEvent* event) {
  endPress();
  QDialog::closeEvent(event);
}

// A true result from setEntry sounds a beep. The field is then refilled with the panel's entry, so
// it always shows what the panel holds.
void PtzDialog::entryEdited(const QString& text) {
  if (panel_.setEntry(ss(text))) QApplication::beep();
  showEntry();
}

// Comparing first means an unchanged entry is not reset, which leaves the cursor where it was.
// setText does not emit textEdited, so this cannot loop back into entryEdited.
void PtzDialog::showEntry() {
  const QString shown = qs(panel_.entry());
  if (entry_->text() != shown) entry_->setText(shown);
}

void PtzDialog::showValues() {
  site_->setText(QString::number(panel_.site()));
  monitor_->setText(QString::number(panel_.monitor()));
  camera_->setText(QString::number(panel_.camera()));
  speed_->setText(QString::number(panel_.speed()));
}

// When the panel asks for a prompt, its script is not run; otherwise the returned script is sent.
// The labels are refreshed in either case.
void PtzDialog::valueButton(PtzPanel::Outcome (PtzPanel::*setter)(const PtzRoute&)) {
  endPress();
  const PtzPanel::Outcome out = (panel_.*setter)(route_());
  showEntry();
  showValues();
  if (out.prompt != PtzPrompt::None) {
    prompt(out.prompt);
    return;
  }
  run(out.script);
}

// The hold is ended first, because the message box takes the mouse and the button release would
// never reach the dialog. PtzPrompt::None shows nothing.
void PtzDialog::prompt(PtzPrompt p) {
  endPress();
  QString text;
  switch (p) {
    case PtzPrompt::Monitor: text = tr("请输入监视器号!"); break;
    case PtzPrompt::Camera: text = tr("请输入摄像机号!"); break;
    case PtzPrompt::Id: text = tr("请输入ID号!"); break;
    case PtzPrompt::Speed: text = tr("请输入速度!"); break;
    case PtzPrompt::None: return;
  }
  showMessage(this, "ptzPrompt", QMessageBox::Information, tr("提示"), text);
}

PtzDialog::~PtzDialog() {
  // The buttons outlive this part of the dialog while the widget base
  // takes them apart, and lose their focus then: their end of a hold must
  // no longer reach a dialog that is gone.
  for (const auto& [name, b] : holds_) b->disconnect(this);
}

// Asks the panel for the stop under the current route; an empty result sends nothing.
void PtzDialog::endPress() { run(panel_.endPress(route_())); }

void PtzDialog::run(const Script& s) {
  if (!s.empty()) run_(s);
}

}  // namespace wall
