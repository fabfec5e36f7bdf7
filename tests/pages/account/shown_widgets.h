#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// The descendants of `root` of type T (with the object name, when given) that it shows.
template <typename T>
QList<T*> shownIn(QWidget* root, const QString& name = {}) {
  QList<T*> found;
  for (T* child : root->findChildren<T*>(name))
    if (child->isVisibleTo(root)) found.append(child);
  return found;
}
