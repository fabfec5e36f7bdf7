#pragma once

#include <QWidget>

class WidgetAnimation;

// A chevron that turns half a turn (200 ms) while its section is expanded.
class ExpandToggleIcon : public QWidget {
  Q_OBJECT

 public:
  explicit ExpandToggleIcon(bool expanded, QWidget* parent = nullptr);

  void setExpanded(bool expanded);
  // In turns: 0 collapsed, 0.5 expanded.
  qreal rotation() const;
  QSize sizeHint() const override { return {24, 24}; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool expanded_;
  WidgetAnimation* animation_ = nullptr;
};
