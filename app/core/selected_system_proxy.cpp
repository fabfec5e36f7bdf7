/*
 * Chooses the machine's proxy layer once and passes switches to it in call order. Each switch puts
 * its own signal in lastTurn_, waits for the one it replaced and settles its own when it ends. The
 * layer is chosen inside a turn, so two switches cannot choose at the same time.
 */
#include "core/selected_system_proxy.h"

#include "base/app_logger.h"
#include "core/gsettings_system_proxy.h"
#include "core/networksetup_system_proxy.h"
#include "l10n/message_catalogue.h"
#include "platform/system_tools.h"

SelectedSystemProxy::SelectedSystemProxy(SystemTools& tools, PreferencesStore& preferences,
                                         Notice notice)
    : tools_(tools), preferences_(preferences), notice_(std::move(notice)) {}

std::shared_ptr<SettleSignal> SelectedSystemProxy::takeTurn() {
  return std::exchange(lastTurn_, std::make_shared<SettleSignal>());
}

QCoro::Task<SystemProxy*> SelectedSystemProxy::layer() {
  if (!chosen_) {
    // Set before the probing, so finding no layer is remembered as well and not probed again.
    chosen_ = true;
    if (tools_.isAvailable(QString::fromLatin1(NetworksetupSystemProxy::kProgram))) {
      layer_ = std::make_unique<NetworksetupSystemProxy>(tools_, preferences_);
    } else if (co_await GsettingsSystemProxy::isAvailable(tools_)) {
      layer_ = std::make_unique<GsettingsSystemProxy>(tools_, preferences_);
    } else {
      appLog(QStringLiteral("system proxy: neither networksetup (macOS) nor gsettings with "
                            "GNOME's proxy settings is available"),
             LogLevel::warning);
    }
  }
  SystemProxy* chosen = layer_.get();
  co_return chosen;
}

QCoro::Task<bool> SelectedSystemProxy::setSystemProxy(int port, QStringList bypassDomains) {
  const std::shared_ptr<SettleSignal> before = takeTurn();
  // Copies lastTurn_ before the first suspension, while it still is this switch's signal. The
  // destructor settles it on return and on exception alike; otherwise the next switch would wait
  // forever.
  const TurnEnd end{lastTurn_};
  if (before) co_await before->wait();
  SystemProxy* const chosen = co_await layer();
  if (chosen) co_return co_await chosen->setSystemProxy(port, std::move(bypassDomains));
  if (!told_ && notice_) notice_(appMessages().systemProxyUnavailable());
  told_ = true;
  co_return false;
}

QCoro::Task<bool> SelectedSystemProxy::clearSystemProxy(int port) {
  const std::shared_ptr<SettleSignal> before = takeTurn();
  const TurnEnd end{lastTurn_};
  if (before) co_await before->wait();
  SystemProxy* const chosen = co_await layer();
  if (chosen) co_return co_await chosen->clearSystemProxy(port);
  // Lets the next switch-on give the notice again.
  told_ = false;
  co_return false;
}
