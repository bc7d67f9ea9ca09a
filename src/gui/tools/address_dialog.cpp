/*
 * Builds the address dialog: two generic rows that each send a vertical or horizontal address
 * frame for the chosen number, and a group for the random-code procedure that asks the units to
 * show codes and assigns both addresses to the unit showing the typed code. Each button builds its
 * frame when clicked and passes it to send. Opening the dialog decides whether the group appears
 * and tells the boards the wall's size; closing it sends the close frame. shown_ pairs these, so
 * each opening and each closing sends once.
 */
#include "gui/tools/address_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/product_types.h"
#include "core/app/session.h"
#include "core/tools/wall_addressing.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_text.h"

namespace wall {

namespace {
// Entries run from 1 to kMaxAddress in order, so an entry's index is always its address minus one;
// address() below relies on this.
QComboBox* addressList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  for (int n = 1; n <= kMaxAddress; ++n) list->addItem(QString::number(n));
  list->setMinimumWidth(90);
  list->setCurrentIndex(0);
  return list;
}
// Index to address: index 0 gives 1, index 4 gives 5; with no current entry (index -1) the max
// makes it 0, so the result is still 1.
std::uint8_t address(const QComboBox* list) { return static_cast<std::uint8_t>(std::max(0, list->currentIndex()) + 1); }
}  // namespace

AddressDialog::AddressDialog(AppContext& app, MainWindow& window)
    : ToolDialog(app, window, "Form28"), code_(kInitialRandomCode) {
  auto* box = new QVBoxLayout(this);
  auto* generic = new QGridLayout;
  verLabel_ = new QLabel(this);
  horLabel_ = new QLabel(this);
  ver_ = addressList(this, "suiComboBox1");
  hor_ = addressList(this, "suiComboBox2");
  verSet_ = new QPushButton(this);
  verSet_->setObjectName("suiButton1");
  horSet_ = new QPushButton(this);
  horSet_->setObjectName("suiButton2");
  generic->addWidget(verLabel_, 0, 0);
  generic->addWidget(ver_, 0, 1);
  generic->addWidget(verSet_, 0, 2);
  generic->addWidget(horLabel_, 1, 0);
  generic->addWidget(hor_, 1, 1);
  generic->addWidget(horSet_, 1, 2);
  box->addLayout(generic);

  dahlia_ = new QGroupBox(this);
  dahlia_->setObjectName("pl_dahlia");
  auto* d = new QGridLayout(dahlia_);
  codeLabel_ = new QLabel(dahlia_);
  codeEdit_ = new QLineEdit(QStringLiteral("01000"), dahlia_);
  codeEdit_->setObjectName("MaskEdit1");
  codeEdit_->setMaxLength(5);
  // Length and digits are limited here; randomCodeChanged still judges every edit.
  digitsOnly(codeEdit_);
  generate_ = new QPushButton(dahlia_);
  generate_->setObjectName("suiButton3");
  dahliaHorLabel_ = new QLabel(dahlia_);
  dahliaVerLabel_ = new QLabel(dahlia_);
  dahliaHor_ = addressList(dahlia_, "suiComboBox3");
  dahliaVer_ = addressList(dahlia_, "suiComboBox4");
  assign_ = new QPushButton(dahlia_);
  assign_->setObjectName("suiButton4");
  d->addWidget(codeLabel_, 0, 0);
  d->addWidget(codeEdit_, 0, 1);
  d->addWidget(generate_, 0, 2);
  d->addWidget(dahliaHorLabel_, 1, 0);
  d->addWidget(dahliaHor_, 1, 1);
  d->addWidget(dahliaVerLabel_, 2, 0);
  d->addWidget(dahliaVer_, 2, 1);
  d->addWidget(assign_, 2, 2);
  box->addWidget(dahlia_);
  // The rows keep to the top when the window is taller than they need.
  box->addStretch(1);

  // The command format is read at click time, so a change of cmdForm after the dialog was built
  // still applies.
  connect(verSet_, &QPushButton::clicked, this,
          [this] { send(addressFrame(session().values().cmdForm, kVerticalAddressCode, address(ver_))); });
  connect(horSet_, &QPushButton::clicked, this,
          [this] { send(addressFrame(session().values().cmdForm, kHorizontalAddressCode, address(hor_))); });
  connect(codeEdit_, &QLineEdit::textChanged, this, &AddressDialog::codeEdited);
  // Generate and assign use code_, the last code codeEdited accepted, not the text currently in
  // the edit.
  connect(generate_, &QPushButton::clicked, this, [this] { send(idSetGenerate(code_)); });
  connect(assign_, &QPushButton::clicked, this,
          [this] { send(idSetAssign(code_, address(dahliaHor_), address(dahliaVer_))); });
  retranslate();
}

// randomCodeChanged gives back the text to keep, whether to beep, and the code when one is
// accepted.
void AddressDialog::codeEdited() {
  const RandomCodeEntry e = randomCodeChanged(ss(codeEdit_->text()));
  if (codeEdit_->text() != qs(e.text)) {
    // Signals are blocked so that writing the corrected text does not call codeEdited again.
    const QSignalBlocker block(codeEdit_);
    codeEdit_->setText(qs(e.text));
  }
  if (e.beep) beep();
  // An edit with no code leaves code_ at its previous value.
  if (e.code) code_ = *e.code;
}

void AddressDialog::showEvent(QShowEvent* event) {
  ToolDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as a restore from minimised, not from an
  // opening; shown_ keeps a repeated show from resending.
  if (event->spontaneous() || shown_) return;
  shown_ = true;
  // The random-code group is shown only when the board is Dahlia or Elder.
  dahlia_->setVisible(isDahliaOrElder(session().values().boardSel));
  // The window fits what it shows: no band where the hidden group was.
  adjustSize();
  // Every board is told the wall's size when the dialog opens.
  send(idSetWallSize(session().rows(), session().columns()));
}

void AddressDialog::hideEvent(QHideEvent* event) {
  ToolDialog::hideEvent(event);
  // As on opening, spontaneous hides and a second hide send nothing.
  if (event->spontaneous() || !shown_) return;
  shown_ = false;
  // The units leave the procedure (and stop showing their codes).
  send(idSetClose());
}

void AddressDialog::retranslate() {
  setWindowTitle(tr("设置地址"));
  verLabel_->setText(tr("垂直地址"));
  horLabel_->setText(tr("水平地址"));
  verSet_->setText(tr("设置"));
  horSet_->setText(tr("设置"));
  codeLabel_->setText(tr("随机码"));
  generate_->setText(tr("生成随机码"));
  dahliaHorLabel_->setText(tr("水平地址"));
  dahliaVerLabel_->setText(tr("垂直地址"));
  assign_->setText(tr("设置"));
}

void AddressDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  ToolDialog::changeEvent(event);
}

}  // namespace wall
