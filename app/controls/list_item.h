#pragma once

#include <QCoroTask>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/list_item_delegate.h"
#include "controls/ui_text.h"

class Navigator;
class QHBoxLayout;
class QLabel;

// One settings row: an optional leading control, a title, an optional subtitle and the
// delegate's trailing control; a tap does what the delegate says. The row keeps no value of its
// own: what it shows comes from its settings, and changes go out through the delegate.
class ListItem : public QWidget {
  Q_OBJECT

 public:
  struct Settings {
    QWidget* leading = nullptr;
    UiText title;
    // None (the empty text) for no second line.
    UiText subtitle;
    QMargins padding{16, 0, 16, 0};
    ListItemDelegate delegate;
    std::optional<int> horizontalTitleGap;
    int minVerticalPadding = 12;
    std::optional<int> minTileHeight;
    std::function<void()> onTap;
  };

  // The navigator opens the delegate's dialogs and pages; rows whose delegate opens none may go
  // without one.
  ListItem(Settings settings, Navigator* navigator, QWidget* parent = nullptr);

  QString title() const;
  void setSubtitle(UiText subtitle);
  // Shows another value: the trailing control follows the new delegate.
  void setDelegate(ListItemDelegate delegate);
  void tap();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildDecorations();
  void showTexts();
  QCoro::Task<> editInput(InputDelegate delegate);
  QCoro::Task<> chooseOption(OptionsDelegate delegate);
  QCoro::Task<> openPage(OpenPageDelegate delegate);

  Settings settings_;
  Navigator* navigator_;
  QHBoxLayout* row_;
  QLabel* title_;
  QLabel* subtitle_;
  QWidget* radio_ = nullptr;
  QWidget* trailing_ = nullptr;
  bool hovered_ = false;
  bool pressed_ = false;
};
