#pragma once

#include <QLayout>
#include <QList>

// Items in rows, left to right, wrapping to a new row when the width is used up. Spread rows
// share their free width out between their items (the ends pushed apart).
class WrapLayout : public QLayout {
  Q_OBJECT

 public:
  WrapLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
  ~WrapLayout() override;

  void setSpreadsRows(bool spreads) { spreadsRows_ = spreads; }

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;

 private:
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int horizontalSpacing_;
  int verticalSpacing_;
  bool spreadsRows_ = false;
};
