#pragma once
// The wall-setup and picture dialogs, created once with the main window and
// opened from their menu entries and control-panel buttons: 幕墙设置 (N5),
// 标志设置 (N10), 设置地址 (suiButton86), ADC调整 (BitBtn14), 色差调整
// (BitBtn53), 重 显 率 (BitBtn15) and 不规则拼接 (BitBtn16).

#include <QObject>

namespace wall {

class AddressDialog;
class FreeSplicingDialog;
class AppContext;
class MainWindow;
class PictureAdjustDialog;
class TitleDialog;
class WallSizeDialog;

class WallSetupController : public QObject {
  Q_OBJECT
 public:
  WallSetupController(AppContext& app, MainWindow& window);

  WallSizeDialog* wallSize() const { return form4_; }
  TitleDialog* title() const { return form11_; }
  AddressDialog* addressing() const { return form28_; }
  PictureAdjustDialog* colourDifference() const { return form6_; }
  PictureAdjustDialog* adc() const { return form18_; }
  PictureAdjustDialog* overscan() const { return form20_; }
  FreeSplicingDialog* freeSplicing() const { return form21_; }

 private:
  WallSizeDialog* form4_;
  TitleDialog* form11_;
  AddressDialog* form28_;
  PictureAdjustDialog* form6_;
  PictureAdjustDialog* form18_;
  PictureAdjustDialog* form20_;
  FreeSplicingDialog* form21_;
};

}  // namespace wall
