#pragma once
// The device tools of the main window: the camera keyboard ("云台控制",
// N26), temperature control ("温度控制", N62), the virtual keyboard
// ("虚拟键盘", N21), the colour toolbar ("幕墙颜色", N24) and the Panasonic
// displays' login and logout of the grid's pop-up menu. Which entries show
// is decided elsewhere (logins, the product type, the matrix brands); this
// side connects and enables them.

#include <QObject>

namespace wall {

class ColourToolbar;
class KeyboardDialog;
class AppContext;
class MainWindow;
class PtzDialog;
class Session;
class TemperatureDialog;

class DeviceTools : public QObject {
  Q_OBJECT
 public:
  DeviceTools(AppContext& app, MainWindow& window);

  PtzDialog* ptzDialog() const { return form31_; }
  TemperatureDialog* temperatureDialog() const { return form33_; }
  KeyboardDialog* keyboardDialog() const { return form38_; }
  ColourToolbar* colourToolbar() const { return form30_; }

  void panasonicLogin();   // PanasonicLogin1Click
  void panasonicLogout();  // PanasonicLogout1Click

 private:
  AppContext& app_;
  MainWindow& window_;
  Session& session_;
  PtzDialog* form31_ = nullptr;
  TemperatureDialog* form33_ = nullptr;
  KeyboardDialog* form38_ = nullptr;
  ColourToolbar* form30_ = nullptr;
};

}  // namespace wall
