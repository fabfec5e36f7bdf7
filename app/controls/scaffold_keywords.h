#pragma once

#include <QObject>
#include <QStringList>

// The removable keywords of a page scaffold, in the order they were added.
class ScaffoldKeywords : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  const QStringList& list() const { return list_; }
  // A keyword already listed changes nothing and tells no one.
  void add(const QString& keyword);
  void remove(const QString& keyword);

 signals:
  void changed(const QStringList& keywords);

 private:
  QStringList list_;
};
