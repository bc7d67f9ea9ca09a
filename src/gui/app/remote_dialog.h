#pragma once
// "远程控制": whether this program serves the remote control API while it
// runs, and on which addresses. OK saves the [Remote] keys through the
// session; the service follows at once and the dialog shows its state.

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace wall {

class Session;

namespace remote {
class RemoteHost;
}

class RemoteDialog : public QDialog {
  Q_OBJECT
 public:
  RemoteDialog(Session& session, remote::RemoteHost& host, QWidget* parent = nullptr);

  // Fills the fields from the settings and shows the dialog.
  void openDialog();
  // OK: checks the addresses, saves; false (and a message) when one is bad.
  bool confirm();

 private:
  void showState();
  Session& session_;
  remote::RemoteHost& host_;
  QCheckBox* enabled_;
  QLineEdit* http_;
  QLineEdit* tcp_;
  QLineEdit* tlsCert_;
  QLineEdit* tlsKey_;
  QLabel* state_;
  QLabel* error_;
};

}  // namespace wall

namespace wall {

class AppContext;
class MainWindow;

// The desktop's remote control: the service that follows the [Remote]
// settings, and "远程控制..." in the settings menu (N25) that opens the
// dialog. `tokensPath` is beside the settings file.
void installRemoteControl(MainWindow& window, AppContext& app, const std::string& tokensPath);

}  // namespace wall
