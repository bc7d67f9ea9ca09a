#pragma once
// Alarms on the desktop. While an alarm is up the operator cannot miss it:
// the grid outlines the units its layout covers, and a red banner across the
// grid's foot names it, with "清除报警" to clear it. The "报警" menu raises or
// clears each defined alarm (open in demo mode as everywhere). Raising and
// clearing go through the operation table's rows, as from every front end;
// the stack of raised alarms is the running wall's (WallService).

#include <QObject>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace wall {

class AppContext;
class MainWindow;
class OperationRunner;

class AlarmController : public QObject {
  Q_OBJECT
 public:
  AlarmController(AppContext& app, MainWindow& window);
  ~AlarmController() override;

  QFrame* banner() const { return banner_; }
  QMenu* menu() const { return menu_; }
  // Raises or clears alarm `number` (its slot) as the menu does.
  void raise(int number);
  void clear(int number);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showState();
  void fillMenu();
  void placeBanner();
  void retranslate();
  void ask(const char* operation, int number);

  AppContext& app_;
  MainWindow& window_;
  // The grid the banner follows, kept here: the filter still sees events
  // while the window is being destroyed, when no member of it may be called.
  QObject* grid_ = nullptr;
  QFrame* banner_ = nullptr;
  QLabel* name_ = nullptr;
  QPushButton* clear_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* none_ = nullptr;
  int listener_ = 0;
  OperationRunner* ops_ = nullptr;
};

}  // namespace wall
