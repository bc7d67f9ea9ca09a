#pragma once
// "云台控制" (Form31): the camera keyboard of the AV matrix, opened from the
// tools menu (N26). The pan/tilt and lens buttons move the camera while
// they are held; every way a hold can end — release, release outside the
// button, the button losing focus, the dialog losing activation, a message
// box, the dialog hidden or closed — sends the stop, once per press.

#include <QDialog>
#include <QPushButton>
#include <array>
#include <utility>
#include <vector>
#include <functional>

#include "core/tools/ptz_control.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace wall {

// A button that reports the end of a hold however it ends.
class HoldButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

 signals:
  void holdEnded();

 protected:
  // A release outside the button emits no `released`: it ends the hold too.
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

class PtzDialog : public QDialog {
  Q_OBJECT
 public:
  // `route` reads the AV matrix's port, pause and brand at the moment of
  // use; `run` sends a script; `storeChoice` keeps "云台选择".
  using RouteFn = std::function<PtzRoute()>;
  using RunFn = std::function<void(const Script&)>;
  using StoreFn = std::function<void(int)>;
  PtzDialog(RouteFn route, RunFn run, StoreFn storeChoice, int storedChoice, QWidget* parent = nullptr);
  ~PtzDialog() override;

  void openDialog();
  const PtzPanel& panel() const { return panel_; }

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void retranslate();
  void entryEdited(const QString& text);
  void showEntry();
  void showValues();
  void valueButton(PtzPanel::Outcome (PtzPanel::*setter)(const PtzRoute&));
  void prompt(PtzPrompt p);
  void endPress();
  void run(const Script& s);

  RouteFn route_;
  RunFn run_;
  StoreFn storeChoice_;
  PtzPanel panel_;
  QLineEdit* entry_ = nullptr;
  QLabel* site_ = nullptr;
  QLabel* monitor_ = nullptr;
  QLabel* camera_ = nullptr;
  QLabel* speed_ = nullptr;
  // The controls whose texts follow the language.
  QPushButton* clear_ = nullptr;
  QPushButton* monitorButton_ = nullptr;
  QPushButton* cameraButton_ = nullptr;
  std::array<QLabel*, 4> captions_{};  // over site, monitor, camera and speed
  QLabel* focus_ = nullptr;
  QLabel* zoom_ = nullptr;
  std::vector<std::pair<QString, HoldButton*>> holds_;  // by object name
  QGroupBox* choiceBox_ = nullptr;
  QGroupBox* joystick_ = nullptr;
  QGroupBox* lens_ = nullptr;
  QButtonGroup* choices_ = nullptr;
};

}  // namespace wall
