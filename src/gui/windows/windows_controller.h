#pragma once
#include <QJsonObject>
// The picture-in-picture windows on the desktop: the sub-window panel
// Panel35 on the roaming page (presets, the pop source lists, "开子窗口",
// "关子窗口", "拖拉控制" and the two "读" read-backs), the roaming editor
// Form25 it opens, and the input-control dialog's roaming mode. Every
// action is an operation of the core; its script goes to the runner and its
// pop table and Wall keys to the session at once.

#include <QObject>

#include "core/app/session_changes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace wall {

class AppContext;
class MainWindow;
class RoamingEditor;
struct PopPlan;

class WindowsController : public QObject {
  Q_OBJECT
 public:
  WindowsController(AppContext& app, MainWindow& window);
  ~WindowsController() override;

  QGroupBox* panel() const { return panel35_; }
  RoamingEditor* roamingEditor() const { return form25_; }

 public slots:
  void openWindow();         // suiButton2Click
  void closeWindow();        // suiButton3Click
  void openRoamingEditor();  // suiButton87Click
  void readPresets();        // suiButton91Click
  void readSubSource();      // suiButton92Click
  // The size and position presets read back: the lists store their new
  // index themselves; a value beyond a list leaves it as it is.
  void showPresets(int sizePreset, int positionPreset);

 private:
  void retranslate();
  void restore();
  // `operation` and `args` name the request in the history.
  bool run(const PopPlan& plan, const QString& operation = {}, const QJsonObject& args = {});
  void openRoamingInputControl();  // Form25's N1Click
  bool eventFilter(QObject* watched, QEvent* event) override;

  AppContext& app_;
  MainWindow& window_;
  QGroupBox* panel35_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QLabel* posLabel_ = nullptr;
  QLabel* sourceLabel_ = nullptr;
  QComboBox* size_ = nullptr;      // suiComboBox3
  QComboBox* position_ = nullptr;  // suiComboBox2
  QCheckBox* useRoam_ = nullptr;   // suiCheckBox2
  QPushButton* open_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* drag_ = nullptr;
  QPushButton* readPresets_ = nullptr;
  QPushButton* readSubSource_ = nullptr;
  RoamingEditor* form25_ = nullptr;
};

}  // namespace wall
