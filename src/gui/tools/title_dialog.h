#pragma once
// Form11 "标志设置": the main window's title, and the logo picture's path
// (shown, chosen with "选   择", neither stored nor used).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wall {

class Session;

class TitleDialog : public QDialog {
  Q_OBJECT
 public:
  TitleDialog(Session& session, QWidget* parent);
  void openDialog();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void choosePicture();
  void confirm();

  Session& session_;
  QLabel* titleLabel_;
  QLabel* pictureLabel_;
  QLineEdit* title_;
  QLineEdit* picture_;
  QPushButton* choose_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace wall
