#pragma once
// A control reached by an object name that comes as data: the product's
// show/hide lists and the read-back's control names are tables of names.
// A widget its user made, or was handed by its creator, is kept as a
// pointer instead.

#include <QObject>
#include <QString>

namespace wall {

template <class T>
T* namedChild(const QObject* root, const QString& name) {
  return root && !name.isEmpty() ? root->findChild<T*>(name) : nullptr;
}

}  // namespace wall
