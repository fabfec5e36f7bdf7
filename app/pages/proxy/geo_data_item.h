#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <vector>

#include "pages/proxy/geo_data_file.h"
#include "state/subscription.h"

struct PageContext;
class CircularProgress;
class QLabel;
class QPushButton;

// One geodata file: its label, the size and age of the local copy, the download address, an
// "Edit" for the address and a "Sync" that has the core download the file again.
class GeoDataItem : public QWidget {
  Q_OBJECT

 public:
  GeoDataItem(PageContext& context, GeoDataFile file, QString homeDirectory,
              QWidget* parent = nullptr);
  ~GeoDataItem() override;

  bool syncing() const { return syncing_; }
  QString fileInfoText() const;
  QString urlText() const;

  QCoro::Task<> runGeoSyncAction();
  QCoro::Task<> editGeoUrl();

 private:
  void showUrl();
  void readFileInfo();
  void setSyncing(bool syncing);

  PageContext& context_;
  const GeoDataFile file_;
  const QString home_;
  bool syncing_ = false;
  QWidget* details_;
  QLabel* info_;
  QWidget* infoPlaceholder_;
  QLabel* url_;
  QPushButton* edit_;
  QPushButton* sync_;
  CircularProgress* progress_;
  Subscription config_;
};
