#pragma once
// Form8 "预案模式重命名": the new name of the selected plan. The dialog
// only collects the text; whoever opened it checks the name and closes the
// dialog when the name is taken (a refusal leaves it open).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wall {

class RenameDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RenameDialog(QWidget* parent = nullptr);

  // N27Click: the selected line's text in Edit1, shown modeless.
  void openWith(const QString& name);
  QString name() const;

 signals:
  // BitBtn1 "确定".
  void confirmed(const QString& name);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QLabel* label_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace wall
