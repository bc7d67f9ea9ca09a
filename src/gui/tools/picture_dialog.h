#pragma once
// The picture adjustment dialogs: colour difference (Form6, with its
// palette), ADC (Form18) and overscan (Form20, with its on/off list). One
// class over the channel tables; each row sends "-", "+" and "写" for the
// selection and reads into its own bar and field.

#include <vector>

#include "core/tools/picture_channels.h"
#include "gui/tools/tool_dialog.h"

class QComboBox;
class QGroupBox;
class QMenu;

namespace wall {

class PaletteView;

class PictureAdjustDialog : public ToolDialog {
  Q_OBJECT
 public:
  PictureAdjustDialog(AppContext& app, MainWindow& window, PictureDialog kind);

  PictureDialog kind() const { return kind_; }
  // "读取本页数据": every channel once (then the overscan list), one status.
  void readPage();
  // Form20's product rule: the on/off list is disabled on Dahlia and Elder.
  void showEvent(QShowEvent* event) override;

 protected:
  void changeEvent(QEvent* event) override;
  int placeRead(std::string_view bar, int value, int maximum) override;

 private:
  void retranslate();
  void buildOverscanSwitch(QGridLayout* grid, int row);
  void copyHiddenRead();

  PictureDialog kind_;
  std::vector<ValueRow> rows_;
  QGroupBox* group_ = nullptr;
  QGroupBox* paletteGroup_ = nullptr;
  PaletteView* palette_ = nullptr;
  QLabel* switchLabel_ = nullptr;
  QComboBox* switch_ = nullptr;
  QPushButton* switchRead_ = nullptr;
  QPushButton* switchWrite_ = nullptr;
  QMenu* menu_ = nullptr;
  int hiddenTarget_ = -1;  // the overscan row a single read goes to
};

}  // namespace wall
