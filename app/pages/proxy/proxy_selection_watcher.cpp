/*
 * Chains two subscriptions: the outer one follows the current group name, and a change of it
 * replaces the inner one, which follows the proxy selected in that group. An accepted change is
 * remembered per group and reported through a zero timer, so the callback runs from the event loop
 * and not inside the provider's notification.
 */
#include "pages/proxy/proxy_selection_watcher.h"

#include <QPointer>
#include <QTimer>

#include "model/proxy_providers.h"
#include "model/vm2.h"
#include "state/provider_container.h"

ProxySelectionWatcher::ProxySelectionWatcher(ProviderContainer& container,
                                             std::function<void()> onSelectionChanged,
                                             QObject* parent)
    : QObject(parent), container_(container), onSelectionChanged_(std::move(onSelectionChanged)) {
  using TabNames = VM2<QList<QString>, std::optional<QString>>;
  groupName_ = container_.listen(
      proxiesTabControllerStateProvider,
      [this](const TabNames&, const TabNames& next) {
        // The same name again keeps the running subscription; without an active one the group is
        // watched afresh.
        if (selection_.isActive() && watched_ == next.b) return;
        watched_ = next.b;
        watchGroup(next.b);
      },
      true);
}

ProxySelectionWatcher::~ProxySelectionWatcher() = default;

void ProxySelectionWatcher::watchGroup(const std::optional<QString>& groupName) {
  // Drops the old group's subscription first, so that with no group nothing stays watched.
  selection_.reset();
  if (!groupName) return;
  const QString group = *groupName;
  const auto remembered = lastSeenByGroup_.constFind(group);
  lastSeen_ = remembered != lastSeenByGroup_.cend()
                  ? std::optional<QString>(*remembered)
                  : container_.read(getSelectedProxyNameProvider(group));
  selection_ = container_.listen(
      getSelectedProxyNameProvider(group),
      [this, group](const std::optional<QString>& previous, const std::optional<QString>& next) {
        if (pending_ || !next || next->isEmpty() || next == previous || next == lastSeen_) return;
        pending_ = true;
        lastSeen_ = next;
        lastSeenByGroup_.insert(group, *next);
        QPointer<ProxySelectionWatcher> self(this);
        QTimer::singleShot(0, this, [self] {
          if (!self) return;
          // Cleared before the callback, so a change that the callback itself causes can be
          // reported in turn.
          self->pending_ = false;
          self->onSelectionChanged_();
        });
      });
}
