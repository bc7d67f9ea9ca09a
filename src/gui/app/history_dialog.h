#pragma once
// "操作记录": the operation history in a window — every operation that
// reached the wall or was refused, from every front end, newest last,
// filtered by time, front end and result. "撤销" puts back what the wall
// showed before the chosen entry (an entry that changed the layout), as a
// new operation that the history records too. The list follows new rows as
// they are written.

#include <QDialog>
#include <vector>

#include "io/history_store.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace wall {

class AppContext;
class MainWindow;

class HistoryDialog : public QDialog {
  Q_OBJECT
 public:
  HistoryDialog(AppContext& app, QWidget* parent = nullptr);

  // Reads the rows the filters ask for and shows the dialog.
  void openDialog();
  // Reads the rows again.
  void refresh();
  // Undoes the selected entry.
  void undoSelected();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void showRows();
  void selectionChanged();
  HistoryQuery query() const;

  AppContext& app_;
  QComboBox* period_;
  QComboBox* frontEnd_;
  QComboBox* result_;
  QTableWidget* table_;
  QPushButton* undo_;
  QPushButton* refresh_;
  QLabel* state_;
  QLabel* periodLabel_;
  QLabel* frontEndLabel_;
  QLabel* resultLabel_;
  std::vector<HistoryEntry> rows_;
  QString note_;  // what the last undo came to, shown beside the count
};

// "操作记录" in the system menu (N1), and the window it opens; shown in
// every mode, demo included.
void installHistory(MainWindow& window, AppContext& app);

}  // namespace wall
