#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QListWidget;

// The body of the group-selector sheet: one chip per group, the current one selected, wrapped
// across the width.
class GroupSelectorSheet : public QWidget {
  Q_OBJECT

 public:
  GroupSelectorSheet(const QList<QString>& names, const std::optional<QString>& current,
                     QWidget* parent = nullptr);

  QListWidget* chips() const { return chips_; }

 signals:
  void chosen(const QString& name);

 private:
  QListWidget* chips_;
};
