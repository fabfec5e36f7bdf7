#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <optional>

#include "controls/back_block.h"
#include "controls/overlay_host.h"
#include "controls/private/route_stack.h"
#include "controls/side_page_options.h"

class OverlayRoute;
class QWidget;

// The stack of pages of one window over its current route. push hands back what the page was
// popped with (none when it went back); a page's pop guards can refuse a back. The back key
// first closes the window's top overlay, then the top page.
class Navigator : public QObject {
  Q_OBJECT

 public:
  // Pages fill the area; the overlays are those of the same window.
  Navigator(QWidget* area, OverlayHost& overlays);

  OverlayHost& overlays() const { return overlays_; }
  BackBlock& backBlock() { return backBlock_; }

  template <typename T>
  QCoro::Task<std::optional<T>> push(QWidget* page, QObject* owner = nullptr) {
    return resultAs<T>(pushPage(page, owner));
  }
  QCoro::Task<std::optional<QVariant>> pushPage(QWidget* page, QObject* owner = nullptr);
  // Closes the top page with the value, or as gone back when there is none.
  void pop(std::optional<QVariant> value = std::nullopt);
  void back();

  // A full page on the mobile layout or when forced, else a side sheet.
  QCoro::Task<std::optional<QVariant>> showSidePage(const SidePageOptions& options,
                                                    const SheetBuilder& builder, QObject* owner);

  int depth() const { return pages_.count(); }
  QWidget* topPage() const;

 signals:
  // A back with no overlay to close and no page to pop: the route's own back.
  void backAtRoute();

 private:
  OverlayRoute* topRoute() const { return pages_.top(); }
  void showTop();

  QWidget* area_;
  OverlayHost& overlays_;
  BackBlock backBlock_;
  RouteStack pages_;
};
