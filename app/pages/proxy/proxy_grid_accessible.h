#pragma once

#include <QAccessibleWidget>
#include <QHash>

class ProxyGridView;

// What assistive technology reads of a proxy grid: one list item per card, named by the
// proxy, described by its type and delay, placed where the card is drawn. The cards are
// painted, so without this the grid would be one blank pane to a screen reader.
class ProxyGridAccessible : public QAccessibleWidget {
 public:
  explicit ProxyGridAccessible(ProxyGridView* view);
  ~ProxyGridAccessible() override;

  // The factory that gives every ProxyGridView this interface; installed once.
  static void install();

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  ProxyGridView* view() const;

 private:
  // The registered cell of each row asked for; a cell reads its row's data when it is asked.
  mutable QHash<int, QAccessible::Id> cells_;
};
