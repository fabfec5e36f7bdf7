#pragma once

#include <QString>
#include <QWidget>
#include <optional>

// One row of the account menu: icon (with an optional dot), title, count badge, trailing text
// and a forward arrow. A tap or Return emits tapped().
class AccountMenuTile : public QWidget {
  Q_OBJECT

 public:
  struct Settings {
    char32_t icon = 0;
    QString title;
    std::optional<int> badgeCount;
    bool showDot = false;
    std::optional<QString> trailingText;
  };

  explicit AccountMenuTile(const Settings& settings, QWidget* parent = nullptr);

 signals:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};
