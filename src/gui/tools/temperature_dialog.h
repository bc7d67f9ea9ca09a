#pragma once
// "温度控制" (Form33): the fan-on and fan-off thresholds of the selected
// units, opened from the tools menu (N62). Each row steps, reads and writes
// its threshold; a write first checks the gap between the two fields.

#include <QDialog>
#include <functional>
#include <memory>

#include "core/link/read_back.h"
#include "core/tools/fan_thresholds.h"
#include "io/script_runner.h"

class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;
class QScrollBar;

namespace wall {

class AppContext;
class MainWindow;

class TemperatureDialog : public QDialog, public ReadSink {
  Q_OBJECT
 public:
  explicit TemperatureDialog(AppContext& app, MainWindow& window, QWidget* parent = nullptr);
  ~TemperatureDialog() override;

  void openDialog();
  void readRow(FanRow row);  // "读"
  void readPage();           // "读取本页数据" (N1)

 signals:
  void readFinished();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Row {
    QLabel* label = nullptr;
    QScrollBar* bar = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* minus = nullptr;
    QPushButton* plus = nullptr;
    QPushButton* read = nullptr;
    QPushButton* write = nullptr;
  };
  void buildRow(Row& r, FanRow which, const char* bar, const char* edit, const char* prefix);
  Row& row(FanRow which) { return which == FanRow::On ? on_ : off_; }
  void retranslate();
  void editChanged(QLineEdit* edit, QScrollBar* bar);
  void write(FanRow which);
  void send(const Bytes& bytes);
  ReadContext readContext() const;
  void startRead(ReadPlan plan, std::function<void()> done);
  void onReply(ScriptId id, const ReadResult& result);
  void onFinished(const ScriptReport& report);

  int setValue(const ReadItem& item, const ReplyValue& reply) override;
  void setListIndex(const ReadItem&, int) override {}
  void setUnitSource(int, int, int) override {}

  AppContext& app_;
  MainWindow& window_;
  Row on_, off_;
  QScrollBar* hiddenBar_ = nullptr;
  QLineEdit* hiddenEdit_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* readPageAction_ = nullptr;  // N1
  std::unique_ptr<ReadBackRun> run_;
  ScriptId readId_ = 0;
  std::function<void()> afterRead_;
};

}  // namespace wall
