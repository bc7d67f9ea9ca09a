/*
 * Opens a single-button message box without blocking and lets it delete itself once closed.
 */
#include "gui/tools/message.h"

namespace wall {

QMessageBox* showMessage(QWidget* parent, const char* objectName, QMessageBox::Icon icon, const QString& title,
                         const QString& text, std::function<void()> afterClose) {
  auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
  box->setObjectName(objectName);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // `parent` is the connection's context, so afterClose is not called once the parent is gone.
  if (afterClose) QObject::connect(box, &QMessageBox::finished, parent, [afterClose](int) { afterClose(); });
  // open() returns at once. The returned pointer is valid only until the box closes.
  box->open();
  return box;
}

}  // namespace wall
