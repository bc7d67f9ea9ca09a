#pragma once
// "虚拟键盘" (Form38): an on-screen copy of the wall units' remote control,
// opened from the tools menu (N21). Each key sends the remote-key command
// to the selected units, with the code of the board in force.

#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>

class QPushButton;

namespace wall {

struct RemoteKey;

class KeyboardDialog : public QDialog {
  Q_OBJECT
 public:
  using PressFn = std::function<void(const RemoteKey&)>;
  explicit KeyboardDialog(PressFn press, QWidget* parent = nullptr);
  void openDialog();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  PressFn press_;
  QHash<QString, QPushButton*> keys_;  // by object name
};

}  // namespace wall
