/*
 * Stacks the mode selector above the quick-connect button and decides when they are shown and
 * usable. Four providers are listened to, and a change in any of them runs refresh(), which reads
 * all the values anew. Visibility follows the plan, the groups and the subscription; readiness
 * follows the initialisation alone, so the row can be visible yet dimmed. The dividers are painted
 * in the gaps that the layout leaves.
 */
#include "pages/proxy/connect_switch_row.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/theme.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "pages/proxy/outbound_mode_selector.h"
#include "pages/proxy/quick_connect_button.h"
#include "panel/account_providers.h"
#include "profiles/subscription_profile.h"

ConnectSwitchRow::ConnectSwitchRow(ProviderContainer& container,
                                   std::function<void(bool running)> toggle,
                                   std::function<void(Mode)> selectMode, QWidget* parent)
    : QWidget(parent),
      container_(container),
      selector_(new OutboundModeSelector(container, std::move(selectMode), this)),
      button_(new QuickConnectButton(container, std::move(toggle), this)) {
  auto* column = new QVBoxLayout(this);
  // Gap, divider, gap before each control; the dividers are painted in the gaps.
  column->setContentsMargins(0, 9, 0, 0);
  column->setSpacing(9);
  column->addWidget(selector_);
  column->addWidget(button_);
  // Stays installed for the row's whole life; refresh() relies on finding it and changes just its
  // opacity.
  setGraphicsEffect(new QGraphicsOpacityEffect(this));
  // The parameters are generic because the providers carry different value types; the values
  // themselves are ignored.
  const auto onChange = [this](const auto&, const auto&) { refresh(); };
  subscriptions_.push_back(container.listen(initProvider, onChange));
  subscriptions_.push_back(container.listen(planStatusProvider, onChange));
  subscriptions_.push_back(container.listen(groupsProvider, onChange));
  subscriptions_.push_back(container.listen(profilesProvider, onChange));
  refresh();
}

// Narrow layouts shrink the selector's labels to 95 %.
void ConnectSwitchRow::setWide(bool wide) { selector_->setLabelScale(wide ? 1.0 : 0.95); }

void ConnectSwitchRow::refresh() {
  const Profile subscription = subscriptionProfileIn(container_.read(profilesProvider));
  // One of the three is enough: a row without a valid plan still shows when groups are loaded or
  // the subscription has a URL.
  const bool visible = container_.read(planStatusProvider).valid ||
                       !container_.read(groupsProvider).isEmpty() || !subscription.url.isEmpty();
  ready_ = container_.read(initProvider);
  setVisible(visible);
  static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->setOpacity(ready_ ? 1.0 : 0.45);
  // Stops the mouse for the whole row, its children included; disabling the controls below also
  // covers the keyboard.
  setAttribute(Qt::WA_TransparentForMouseEvents, !ready_);
  selector_->setEnabled(ready_);
  button_->setEnabled(ready_);
}

void ConnectSwitchRow::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  QColor divider = QColor::fromRgba(scheme.outlineVariant);
  divider.setAlphaF(scheme.brightness == Brightness::dark ? 0.20F : 0.12F);
  QPainter painter(this);
  // The top gap covers rows 0 to 8, so row 4 is its middle, with four pixels on either side.
  painter.fillRect(QRect(0, 4, width(), 1), divider);
  // bottom() is the selector's last own row. The 9-pixel gap runs from bottom + 1 to bottom + 9,
  // and bottom + 5 is its middle.
  painter.fillRect(QRect(0, selector_->geometry().bottom() + 5, width(), 1), divider);
}
