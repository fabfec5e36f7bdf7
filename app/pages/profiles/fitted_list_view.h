#pragma once

#include <QListView>

// A list view as tall as its rows, for lists that scroll with the rest of their page.
class FittedListView : public QListView {
  Q_OBJECT

 public:
  explicit FittedListView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  void refit();
};
