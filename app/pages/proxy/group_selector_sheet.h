#pragma once

#include <QList>
#include <QScrollArea>
#include <QString>
#include <optional>

class GroupTabChip;

// The body of the group-selector sheet: one chip per group, the current one selected, wrapped
// across the width (8 apart) inside 16 of padding, scrolling when they are more than the sheet
// holds.
class GroupSelectorSheet : public QScrollArea {
  Q_OBJECT

 public:
  GroupSelectorSheet(const QList<QString>& names, const std::optional<QString>& current,
                     QWidget* parent = nullptr);

  const QList<GroupTabChip*>& chips() const { return chips_; }

  // As high as its chips wrapped at the width, so a bottom sheet fits them.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 signals:
  void chosen(const QString& name);

 private:
  QList<GroupTabChip*> chips_;
};
