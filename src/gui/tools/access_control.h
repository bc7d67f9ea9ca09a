#pragma once
// The gates of the main window: the start-up login, the advanced-features
// login behind "高级功能" (N14), the factory entrance behind "工厂初始化"
// (BitBtn76). A granted level reaches the window through SetBoard, which
// adds what the run's logins made available.

#include <QObject>
#include <functional>

#include "core/tools/credentials.h"

namespace wall {

class AdvancedLoginDialog;
class FactoryDialog;
class AppContext;
class MainWindow;
class StartupLoginDialog;

class AccessControl : public QObject {
  Q_OBJECT
 public:
  using Clock = std::function<std::int64_t()>;
  AccessControl(AppContext& app, MainWindow& window);

  // The start-up login, when bLogin is on: Form16, modal. Closing it
  // without a login closes the main window (the program ends).
  void askStartupLogin();
  // Demo mode: the effects of levels 1 and 20 together, and no start-up login.
  void openEverything();
  bool everythingOpen() const { return everythingOpen_; }

  // Tests move their own clock for the start-up login's waits.
  void setClock(Clock clock) { clock_ = std::move(clock); }

  StartupLoginDialog* startupDialog() const { return form16_; }
  AdvancedLoginDialog* advancedDialog() const { return form13_; }
  FactoryDialog* factoryDialog() const { return form29_; }

 private:
  // The accounts as the settings file has them now (a site's own replace
  // the built-in ones); unusable entries are logged, never shown.
  CredentialSet accounts();
  void grant(int level, int grants);
  bool sendFactoryInitialisation(std::string_view code);
  void endProgram();

  AppContext& app_;
  MainWindow& window_;
  Clock clock_;
  bool everythingOpen_ = false;
  StartupLoginDialog* form16_ = nullptr;
  AdvancedLoginDialog* form13_ = nullptr;
  FactoryDialog* form29_ = nullptr;
};

}  // namespace wall
