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
#include "controls/private/route_stack.h"
#include "controls/route_result.h"
#include "controls/sheet_builder.h"
#include "controls/sheet_options.h"

class MessageBar;
class MessageQueue;
class ProviderContainer;
class QWidget;

// The overlays of one window: dialogs, adaptive sheets, anchored popups (stacked in the order
// they open) and message bars above them. Every overlay is a child widget of the window, closes
// with its owner and hands its result back through the await. Escape and the back key close
// the top overlay through its pop guards; with none open they are reported as unclaimed.
class OverlayHost : public QObject {
  Q_OBJECT

 public:
  // The backdrop, when given, is blurred while a route that asks for it is open.
  OverlayHost(QWidget* window, ProviderContainer& container, QWidget* backdrop = nullptr);
  ~OverlayHost() override;

  QWidget* window() const { return window_; }
  ProviderContainer& container() const { return container_; }

  template <typename T>
  QCoro::Task<std::optional<T>> showDialog(QWidget* dialog, QObject* owner,
                                           DialogOptions options = {}) {
    return resultAs<T>(openDialog(dialog, owner, options));
  }
  QCoro::Task<std::optional<QVariant>> openDialog(QWidget* dialog, QObject* owner,
                                                  DialogOptions options = {});

  // A bottom sheet on the mobile layout, a side sheet otherwise; the form is fixed when it opens.
  QCoro::Task<std::optional<QVariant>> showAdaptiveSheet(const SheetBuilder& builder,
                                                         QObject* owner, SheetOptions options = {});
  QCoro::Task<std::optional<QVariant>> showSideSheet(QWidget* content, QObject* owner, int maxWidth,
                                                     bool blurBackground);
  // A panel placed by the placer over a transparent barrier.
  QCoro::Task<std::optional<QVariant>> showPopup(QWidget* panel, QObject* owner,
                                                 OverlayRoute::Placer placer);

  void showMessage(const QString& text, QObject* owner, std::optional<MessageAction> action = {});
  MessageQueue& messages() const { return *messages_; }

  OverlayRoute* topRoute() const { return routes_.top(); }
  int routeCount() const { return routes_.count(); }
  // Hands a back request to the top overlay; false when none is open.
  bool back();

 signals:
  void backUnclaimed();

 private:
  OverlayRoute* open(RouteKind kind, QWidget* content, QObject* owner, bool blur);
  void setBlurred(bool on);

  QWidget* window_;
  ProviderContainer& container_;
  QPointer<QWidget> backdrop_;
  RouteStack routes_;
  int blurs_ = 0;
  MessageQueue* messages_;
  MessageBar* messageBar_;
};
