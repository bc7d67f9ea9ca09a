/*
 * Creates each wall-setup and picture dialog once, owned by the main window, and connects it by
 * object name to a menu entry or a control-panel button. When a lookup finds nothing, that dialog
 * simply gets no opener here.
 */
#include "gui/tools/wall_setup_controller.h"

#include <QAction>
#include <QPushButton>

#include "gui/app/main_window.h"
#include "gui/tools/address_dialog.h"
#include "gui/tools/free_splicing_dialog.h"
#include "gui/tools/picture_dialog.h"
#include "gui/tools/title_dialog.h"
#include "gui/tools/wall_size_dialog.h"
#include "io/app_context.h"

namespace wall {

namespace {
template <class Dialog>
void opens(MainWindow& window, const char* buttonName, Dialog* dialog) {
  // The button is looked up by name among the window's page controls.
  if (auto* b = qobject_cast<QPushButton*>(window.pageControl(buttonName))) {
    QObject::connect(b, &QPushButton::clicked, dialog, &Dialog::openDialog);
  }
}
template <class Dialog>
void opensFromMenu(MainWindow& window, const char* actionName, Dialog* dialog) {
  if (auto* a = window.menuEntry(actionName)) {
    // The entry is enabled only when it is found and connected.
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, dialog, &Dialog::openDialog);
  }
}
}  // namespace

WallSetupController::WallSetupController(AppContext& app, MainWindow& window) : QObject(&window) {
  setObjectName("wallSetup");
  form4_ = new WallSizeDialog(app.session(), &window);
  form11_ = new TitleDialog(app.session(), &window);
  // The three picture dialogs are one class, each built with a different PictureDialog kind.
  form6_ = new PictureAdjustDialog(app, window, PictureDialog::ColourDifference);
  form18_ = new PictureAdjustDialog(app, window, PictureDialog::Adc);
  form20_ = new PictureAdjustDialog(app, window, PictureDialog::Overscan);
  form21_ = new FreeSplicingDialog(app, window);
  form28_ = new AddressDialog(app, window);
  opensFromMenu(window, "N5", form4_);
  opensFromMenu(window, "N10", form11_);
  opens(window, "suiButton86", form28_);
  opens(window, "BitBtn14", form18_);
  opens(window, "BitBtn53", form6_);
  opens(window, "BitBtn15", form20_);
  opens(window, "BitBtn16", form21_);
}

}  // namespace wall
