#pragma once
#include <optional>
// The plan list's controller: "保存模式" (N28), "重命名" (N27) with its
// dialog Form8, and the recall by double click. It calls the plan
// operations of the core, runs their scripts on the script runner with a
// progress dialog that can cancel (the window stays responsive during a
// recall's pauses), and shows the refusals.

#include <QObject>
#include <QString>
#include <functional>

#include "core/app/plan_operations.h"

class QAction;
class QListWidget;
class QMessageBox;
class QProgressDialog;

namespace wall {

class AppContext;
class MainWindow;
class RenameDialog;
struct ScriptReport;

class PlanController : public QObject {
  Q_OBJECT
 public:
  // `plansChanged` refreshes the list's names after a rename.
  PlanController(AppContext& app, MainWindow& window, QListWidget& list, std::function<void()> plansChanged);

  void save();                  // N28Click
  void rename();                // N27Click
  void recall(int planIndex);   // suitempListBox1DblClick

  RenameDialog* renameDialog() const { return form8_; }
  QMessageBox* messageBox() const { return message_; }
  QProgressDialog* progressDialog() const { return progress_; }

 signals:
  // A plan script ended (completed or cancelled).
  void scriptFinished(bool completed);

 private:
  void confirmRename(const QString& name);
  // Sends the work's script; the plan's change is made once it went out in
  // full, else the status bar says what was not done.
  void run(const PlanWork& work, bool recall, const QString& label);
  void refuse(PlanRefusal refusal);
  void showError(const QString& text, const QString& title);
  void finished(const ScriptReport& report);

  AppContext& app_;
  MainWindow& window_;
  QListWidget& list_;
  std::function<void()> plansChanged_;
  RenameDialog* form8_ = nullptr;
  QMessageBox* message_ = nullptr;
  QProgressDialog* progress_ = nullptr;
  quint64 running_ = 0;
  std::optional<PlanWork> pending_;
  bool pendingRecall_ = false;
};

}  // namespace wall
