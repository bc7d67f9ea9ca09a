#pragma once
// The roaming control window (Form25, "漫游控制窗口"): choose an open window
// by its number, move and resize it with the mouse on the canvas, fine-tune
// its position and size by numbers, reset it, or change its source through
// the input-control dialog in roaming mode. A release stores the rectangle
// in the pop table and, with the left button, sends the roaming frame; a
// green flash then confirms it.

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "core/link/read_back.h"
#include "core/windows/roam_editor.h"
#include "io/script_runner.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace wall {

class AppContext;
class MainWindow;
class RoamCanvas;

class RoamingEditor : public QDialog, public ReadSink {
  Q_OBJECT
 public:
  // `inputControl` opens the input-control dialog in roaming mode (N1Click).
  RoamingEditor(AppContext& app, MainWindow& window, std::function<void()> inputControl);
  ~RoamingEditor() override;

  // suiButton87Click: nothing chosen, the window list refilled, shown modally.
  void openEditor();
  // ComboBox1Change.
  void chooseWindow(int entry);
  // PIP1Click ("漫游窗口复位").
  void resetWindow();
  // MenuItem1Click ("读取本页数据").
  void readValues();

  RoamEditor& editor() { return editor_; }
  RoamCanvas* canvas() const { return canvas_; }
  bool reading() const { return readId_ != 0; }

 signals:
  // The confirmation flash ended (the rectangle is back and enabled).
  void flashFinished();

 protected:
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Row {
    std::uint8_t code = 0;
    QLabel* label = nullptr;
    QScrollBar* bar = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* read = nullptr;
    QPushButton* write = nullptr;
    QPushButton* plus = nullptr;
    QPushButton* minus = nullptr;
  };
  void buildRow(Row& row, std::uint8_t code, const char* bar, const char* edit, QWidget* parent);
  void retranslate();
  void released(const RoamEditor::Release& release);
  // The four fine-tuning rows from the rectangle: both parts, or the one
  // a release sent.
  void showPercentages(const PopRect& rect, std::optional<RoamPart> part);
  void startFlash();
  void flashStep();
  void send(const Bytes& bytes);
  void startRead(ReadPlan plan);
  ReadContext readContext() const;
  void onReplyRead(ScriptId id, const ReadResult& result);
  void onScriptFinished(const ScriptReport& report);

  // ReadSink
  int setValue(const ReadItem& item, const ReplyValue& reply) override;
  void setListIndex(const ReadItem&, int) override {}
  void setUnitSource(int, int, int) override {}
  void setStatus(ReadState state) override;

  AppContext& app_;
  MainWindow& window_;
  std::function<void()> inputControl_;
  RoamEditor editor_;
  std::vector<int> windows_;  // the window list's slots
  QGroupBox* choice_;
  QLabel* addressCaption_;
  QLabel* address_;
  QLabel* listCaption_;
  QComboBox* list_;
  RoamCanvas* canvas_;
  QGroupBox* tuning_;
  std::array<Row, 4> rows_;
  QMenu* canvasMenu_;
  QAction* inputAction_;
  QAction* resetAction_;
  QMenu* formMenu_;
  QAction* readAction_;
  QTimer flash_;
  int flashPhase_ = 0;
  std::unique_ptr<ReadBackRun> run_;
  ScriptId readId_ = 0;
  bool readSetsStatusAtEnd_ = false;
};

}  // namespace wall
