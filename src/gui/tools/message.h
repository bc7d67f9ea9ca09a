#pragma once
// The gates' message boxes: a title, a text, an OK button; opened without
// blocking (window-modal over their dialog) and deleted when closed, each
// with an object name a test can find.

#include <QMessageBox>
#include <functional>

namespace wall {

QMessageBox* showMessage(QWidget* parent, const char* objectName, QMessageBox::Icon icon, const QString& title,
                         const QString& text, std::function<void()> afterClose = {});

}  // namespace wall
