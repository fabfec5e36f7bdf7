#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <optional>

#include "controls/back_block.h"
#include "controls/overlay_host.h"
#include "controls/side_page_options.h"

class QWidget;
class RouteLayer;

// The stack of pages of one window, or of one page's area on the wide layout. push hands back
// what the page was popped with (none when it went back); a page's pop guards can refuse a back.
// A page or side page opened from a widget goes to the nearest navigator around it and lies on
// top of whatever is open there: pushed from inside a sheet, above that sheet. The back key
// first closes the window's top route, then the top route of the shown page's navigator.
class Navigator : public QObject {
  Q_OBJECT

 public:
  // The window's navigator: its pages stack in the window's layer with the dialogs and sheets.
  explicit Navigator(OverlayHost& overlays);
  // A page's own navigator: what is opened from inside the area stays in it.
  Navigator(QWidget* area, OverlayHost& overlays);

  OverlayHost& overlays() const { return overlays_; }
  BackBlock& backBlock() { return backBlock_; }
  RouteLayer& layer() const { return layer_; }
  // An inactive page navigator (the mobile layout) leaves new routes to the window's.
  void setActive(bool active);

  template <typename T>
  QCoro::Task<std::optional<T>> push(QWidget* page, QObject* owner = nullptr) {
    return resultAs<T>(pushPage(page, owner));
  }
  // Pushes the page on the navigator nearest to the owner (this one when there is none). It
  // slides in, or grows out of the origin when one is given (and shrinks back into it).
  QCoro::Task<std::optional<QVariant>> pushPage(QWidget* page, QObject* owner = nullptr,
                                                QWidget* origin = nullptr);
  // Closes the top route with the value, or as gone back when there is none.
  void pop(std::optional<QVariant> value = std::nullopt);
  void back();
  // Closes every route of the navigator nearest to the widget, back to what it started with.
  void popToFirst(const QObject* inside);

  // A full page on the mobile layout or when forced, else a side sheet. A builder that makes
  // nothing opens nothing.
  QCoro::Task<std::optional<QVariant>> showSidePage(const SidePageOptions& options,
                                                    const SheetBuilder& builder, QObject* owner);

  // The pages open in this navigator, and the top one's content.
  int depth() const;
  QWidget* topPage() const;

 signals:
  // The window navigator's: a back with nothing open to close, the route's own back.
  void backAtRoute();

 private:
  RouteLayer& layerFor(const QObject* owner) const;

  OverlayHost& overlays_;
  RouteLayer& layer_;
  BackBlock backBlock_;
};
