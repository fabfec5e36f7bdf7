#pragma once

#include <QWidget>
#include <functional>

#include "controls/ui_text.h"
#include "model/sheet_type.h"

class Navigator;
class RefreshAction;
class ReloadablePage;

// A titled frame around a page with one Refresh action, which reloads the page and shows a busy
// circle (taking no taps) until the reload ends.
class RefreshableSidePage : public QWidget {
  Q_OBJECT

 public:
  RefreshableSidePage(SheetType type, UiText title, ReloadablePage* page,
                      QWidget* parent = nullptr);

  ReloadablePage* page() const { return page_; }
  bool isRefreshing() const;
  void refresh();

 private:
  ReloadablePage* page_;
  RefreshAction* action_;
};

// Opens the framed page as a side sheet at most `maxWidth` wide over a blurred background (a
// full page on the mobile layout); `makePage` makes the page for each opening.
void openRefreshableSidePage(Navigator& navigator, QObject* owner, UiText title,
                             std::function<ReloadablePage*()> makePage, int maxWidth = 450);
