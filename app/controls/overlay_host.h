#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>

#include "controls/common_message.h"
#include "controls/dialog_options.h"
#include "controls/overlay_route.h"
#include "controls/route_result.h"
#include "controls/sheet_builder.h"
#include "controls/sheet_options.h"

class DraggableSheet;
class MessageBar;
class MessageQueue;
class PageMessageBar;
class ProviderContainer;
class QWidget;
class RouteLayer;

// The overlays of one window. Dialogs, popups and the pages and sheets of the window's own
// navigator stack in the window's layer; sheets and pages opened from inside a page's area on the
// wide layout stack in that page's layer (its navigator's). In each layer whatever opened last is
// on top and gets the input, and a route opened from inside another lies above it. Message bars
// stay above all of them. Every overlay is a child widget of the window, closes with its owner
// and hands its result back through the await. Escape and the back key close the top route
// through its pop guards; with none open they are reported as unclaimed.
class OverlayHost : public QObject {
  Q_OBJECT

 public:
  OverlayHost(QWidget* window, ProviderContainer& container);
  ~OverlayHost() override;

  // The overlays of the window the widget is shown in, for shared controls that open a dialog
  // of their own (a link that leaves the app, a web page's permission question); null outside
  // any.
  static OverlayHost* of(const QWidget* widget);

  QWidget* window() const { return window_; }
  ProviderContainer& container() const { return container_; }
  // The window's own layer.
  RouteLayer& layer() const { return *layer_; }
  // What a dialog opened now would find below it (DialogOptions::pictureBelow).
  QImage pictureBelowDialogs() const;
  // Where a route opened from the owner goes: the nearest active layer around it, else the
  // window's.
  RouteLayer& layerFor(const QObject* owner) const;
  // A page's layer inside the window; it leaves when destroyed.
  void addLayer(RouteLayer* layer);
  // What a page or sheet opened from the owner closes with: the route the owner sits in, else the
  // page of a page layer that holds it, else the owner. A page opened from a row so stays open
  // while the list that holds the row is rebuilt.
  QObject* holderOf(QObject* owner) const;

  template <typename T>
  QCoro::Task<std::optional<T>> showDialog(QWidget* dialog, QObject* owner,
                                           DialogOptions options = {}) {
    return resultAs<T>(openDialog(dialog, owner, options));
  }
  QCoro::Task<std::optional<QVariant>> openDialog(QWidget* dialog, QObject* owner,
                                                  DialogOptions options = {});

  // A bottom sheet on the mobile layout, a side sheet otherwise; the form is fixed when it opens.
  // A builder that makes nothing opens nothing.
  QCoro::Task<std::optional<QVariant>> showAdaptiveSheet(const SheetBuilder& builder,
                                                         QObject* owner, SheetOptions options = {});
  QCoro::Task<std::optional<QVariant>> showSideSheet(QWidget* content, QObject* owner, int maxWidth,
                                                     bool blurBackground);
  // A modal bottom sheet on every layout, as high as its extent says and dragged by its handle.
  QCoro::Task<std::optional<QVariant>> showDraggableSheet(DraggableSheet* sheet, QObject* owner);
  // A panel placed by the placer over a transparent barrier.
  QCoro::Task<std::optional<QVariant>> showPopup(QWidget* panel, QObject* owner,
                                                 OverlayRoute::Placer placer);

  void showMessage(const QString& text, QObject* owner, std::optional<MessageAction> action = {});
  // A message that stays until the user dismisses it (or dismissMessage); its id.
  QString showMessageUntilDismissed(const QString& text);
  void dismissMessage(const QString& id);
  MessageQueue& messages() const { return *messages_; }
  MessageBar& messageBar() const { return *messageBar_; }
  // A bar at the foot of the page for the message's time, after those shown before it. It stays
  // when the page goes, at the foot of what is shown then.
  void showPageMessage(const QWidget* page, CommonMessage message);
  MessageQueue& pageMessages() const { return *pageMessages_; }
  PageMessageBar& pageMessageBar() const { return *pageMessageBar_; }
  // The widget whose foot a page's bars lie at: the sheet or pushed page it sits in, else its
  // home page's area, else the window; for no page or one out of sight, the home page area on
  // show, else the window.
  QWidget* footOf(const QWidget* page) const;

  // The route that gets the input: the window layer's top one, else the top one of the shown
  // page's layer. routeCount: the dialogs, sheets and popups open in those layers (pages count
  // in their navigator's depth).
  OverlayRoute* topRoute() const;
  int routeCount() const;
  // Hands a back request to the top route; false when none is open.
  bool back();

  // The result of a route that never opened.
  static QCoro::Task<std::optional<QVariant>> noRoute();

 signals:
  void backUnclaimed();

 private:
  OverlayRoute* open(RouteLayer& layer, RouteKind kind, QWidget* content, QObject* owner,
                     bool blur);
  // The page layers that are shown, innermost last.
  QList<RouteLayer*> shownLayers() const;

  QWidget* window_;
  ProviderContainer& container_;
  RouteLayer* layer_;
  QList<QPointer<RouteLayer>> pageLayers_;
  MessageQueue* messages_;
  // The bars are the window's children and show this host's queues: they go with the host, or
  // before it with the window.
  MessageBar* messageBar_;
  MessageQueue* pageMessages_;
  PageMessageBar* pageMessageBar_;
};
