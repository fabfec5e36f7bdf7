#pragma once

#include <QList>
#include <QString>
#include <QWidget>

struct PageContext;
class GeoDataItem;

// The four geodata files of the core, each with its download address, local copy and sync.
class ResourcesPage : public QWidget {
  Q_OBJECT

 public:
  // The files are looked for in the home directory (the support directory in the app).
  ResourcesPage(PageContext& context, const QString& homeDirectory, QWidget* parent = nullptr);

  const QList<GeoDataItem*>& items() const { return items_; }

 private:
  QList<GeoDataItem*> items_;
};
