#pragma once
// What the wall-setup and picture dialogs share: sending frames to the
// wall port for the grid selection, rows of "-" "+" bar field "读" "写",
// numeric fields that take only digits (with the beep), and reads through
// the read-back runner into the dialog's own controls, with the status-bar
// texts of every read.

#include <QDialog>
#include <memory>
#include <string_view>
#include <vector>

#include "core/link/read_back.h"
#include "core/link/wall_frames.h"
#include "io/script_runner.h"
#include "gui/app/named.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace wall {

class AppContext;
class MainWindow;
class Session;

class ToolDialog : public QDialog, public ReadSink {
  Q_OBJECT
 public:
  // Shows the dialog modeless, in front.
  void openDialog();
  int beeps() const { return beeps_; }
  bool reading() const { return readId_ != 0; }

 signals:
  // A read of this dialog ended.
  void readFinished();

 protected:
  ToolDialog(AppContext& app, MainWindow& window, const char* objectName);
  ~ToolDialog() override;

  Session& session();
  void send(const Bytes& bytes);
  void submit(const Script& script);
  WallFrames frames();

  // One channel row: label, "-", "+", bar, field, "读", "写", named as
  // given, placed on `row` of `grid`.
  struct ValueRow {
    QLabel* label = nullptr;
    QPushButton* minus = nullptr;
    QPushButton* plus = nullptr;
    QScrollBar* bar = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* read = nullptr;
    QPushButton* write = nullptr;
  };
  struct RowNames {
    std::string_view bar, edit, minus, plus, write, read;
  };
  ValueRow addValueRow(QGridLayout* grid, int row, const RowNames& names, int maximum, int step);
  // Bar and field mirror each other; the field takes digits only.
  void bindField(QScrollBar* bar, QLineEdit* edit);
  // Digits and backspace only (any other typed character beeps).
  void digitsOnly(QLineEdit* edit);
  void beep();

  // Reads the items in order. `page`: the end sets the status from all of
  // them (a multi-read), else each read sets it.
  void startReads(const std::vector<ReadItem>& items, bool page);
  ReadItem valueItem(std::uint8_t code, std::string_view bar, std::string_view edit) const;
  ReadItem listItem(std::uint8_t code, std::string_view list) const;

  // Where a read value goes on a bar of `maximum` (by default: held to the
  // bar's range, so bar and field show one number).
  virtual int placeRead(std::string_view bar, int value, int maximum);

  // ReadSink: into this dialog's own controls.
  int setValue(const ReadItem& item, const ReplyValue& reply) override;
  void setListIndex(const ReadItem& item, int index) override;
  void setUnitSource(int, int, int) override {}
  void setStatus(ReadState state) override;

  bool eventFilter(QObject* watched, QEvent* event) override;
  template <class T>
  T* named(std::string_view name) const {
    return namedChild<T>(this, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }

  AppContext& app_;
  MainWindow& window_;
  // Kept apart from the window: a dialog is destroyed while the window
  // that owns it is being taken apart.
  Session& session_;

 private:
  void onReplyRead(ScriptId id, const ReadResult& result);
  void onFinished(const ScriptReport& report);
  ReadContext readContext();

  std::unique_ptr<ReadBackRun> run_;
  ScriptId readId_ = 0;
  bool pageRead_ = false;
  int beeps_ = 0;
};

}  // namespace wall
