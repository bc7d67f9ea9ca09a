/*
 * Lets the operator choose the wall's rows and columns, each from 1 to kMaxWallSide, and applies
 * them to the session. confirm first asks resizeImpact. A resize that moves nothing is applied at
 * once. One that moves per-unit data opens a question listing what moves, and apply runs only on
 * Yes.
 */
#include "gui/tools/wall_size_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "core/app/session.h"
#include "core/app/wall_setup_operations.h"

namespace wall {

WallSizeDialog::WallSizeDialog(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName("Form4");
  rowsLabel_ = new QLabel(this);
  columnsLabel_ = new QLabel(this);
  rows_ = new QComboBox(this);
  rows_->setObjectName("ComboBox1");
  columns_ = new QComboBox(this);
  columns_->setObjectName("ComboBox2");
  // List index i stands for size i+1, so a session count of 3 selects index 2.
  for (int n = 1; n <= kMaxWallSide; ++n) {
    rows_->addItem(QString::number(n));
    columns_->addItem(QString::number(n));
  }
  rows_->setCurrentIndex(session_.rows() - 1);
  columns_->setCurrentIndex(session_.columns() - 1);
  ok_ = new QPushButton(this);
  ok_->setObjectName("suitempBitBtn1");
  ok_->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(rowsLabel_, 0, 0);
  grid->addWidget(rows_, 0, 1);
  grid->addWidget(columnsLabel_, 1, 0);
  grid->addWidget(columns_, 1, 1);
  grid->addWidget(ok_, 2, 1);
  connect(ok_, &QPushButton::clicked, this, &WallSizeDialog::confirm);
  retranslate();
}

void WallSizeDialog::openDialog() {
  // The lists show the wall as it is now (wallctl may have changed it).
  rows_->setCurrentIndex(session_.rows() - 1);
  columns_->setCurrentIndex(session_.columns() - 1);
  show();
  raise();
  activateWindow();
}

void WallSizeDialog::retranslate() {
  setWindowTitle(tr("幕墙设置"));
  rowsLabel_->setText(tr("垂直单元总数"));
  columnsLabel_->setText(tr("水平单元总数"));
  ok_->setText(tr("确   定"));
}

void WallSizeDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void WallSizeDialog::confirm() {
  // The index maps back to a size, so index 0 means 1.
  const int rows = rows_->currentIndex() + 1;
  const int columns = columns_->currentIndex() + 1;
  const ResizeImpact impact = resizeImpact(session_, rows, columns);
  if (!impact.shifts()) {
    apply(rows, columns);
    return;
  }
  // Per-unit keys are numbered row by row: a new column count moves them.
  QStringList moved;
  // Only counts above zero are listed, one per line.
  if (impact.unitsWithSource > 0) moved << tr("%1 个单元的输入信号源").arg(impact.unitsWithSource);
  if (impact.wiredEntries > 0) moved << tr("%1 条矩阵输出接线").arg(impact.wiredEntries);
  if (impact.savedPlans > 0) moved << tr("%1 个已保存的模式").arg(impact.savedPlans);
  // For example, going from 4 to 5 columns moves key 4 from row 1, column 0 to row 0, column 4,
  // since row × columns + column gives 1 × 4 + 0 before.
  const QString text = tr("列数由 %1 改为 %2。各单元的数据按单元序号（行 × 列数 + 列）保存，"
                          "以下数据将移到其他单元：\n%3\n\n是否继续？")
                           .arg(session_.columns())
                           .arg(columns)
                           .arg(moved.join(QStringLiteral("\n")));
  // open() returns at once, and the answer arrives through finished. The box deletes itself when
  // closed, so the handler clears question_. rows and columns are captured by value, so the sizes
  // chosen at OK are the ones applied.
  question_ = new QMessageBox(QMessageBox::Question, tr("幕墙设置"), text, QMessageBox::Yes | QMessageBox::No, this);
  question_->setObjectName("resizeQuestion");
  question_->setAttribute(Qt::WA_DeleteOnClose);
  connect(question_, &QMessageBox::finished, this, [this, rows, columns](int result) {
    question_ = nullptr;
    if (result == QMessageBox::Yes) apply(rows, columns);
  });
  question_->open();
}

void WallSizeDialog::apply(int rows, int columns) {
  resizeWall(session_, rows, columns);
  // The next openDialog reloads both lists from the session.
  close();
}

}  // namespace wall
