/*
 * Builds a collapsible card and runs a redemption from it. The checkable header is the single
 * source of the open state: its toggled signal shows or hides the content and turns the arrow.
 * Return in the field and a click on the button enter the same coroutine, and the button's busy
 * flag keeps a second run from starting. The outcome's text is shown either way, while the field
 * is cleared and the callback called just for a redeemed code.
 */
#include "pages/store/gift_card_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/busy_icon_button.h"
#include "controls/common_card.h"
#include "controls/expand_toggle_icon.h"
#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "pages/store/tile_button.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"

GiftCardTile::GiftCardTile(PageContext& context, std::function<void()> onRedeemed, QWidget* parent)
    : QWidget(parent),
      context_(context),
      redeemer_(context.panel),
      onRedeemed_(std::move(onRedeemed)) {
  auto* inside = new QWidget;
  auto* column = new QVBoxLayout(inside);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new TileButton(inside);
  header_->setObjectName(QStringLiteral("giftCardHeader"));
  header_->setCheckable(true);
  header_->setCursor(Qt::PointingHandCursor);
  header_->setMinimumHeight(56);
  bindAccessibleName(*header_, &AppMessages::redeemGiftCard);
  bindStyleSheet(*header_, QStringLiteral("QPushButton { background: transparent; border: none; "
                                          "padding: 0; }"
                                          "QPushButton:hover { background: {onSurface/10}; }"));
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(16, 8, 12, 8);
  headerRow->setSpacing(12);
  auto* icon = new QLabel(header_);
  // The icon, title and arrow lie on top of the header button, so they let mouse events through
  // and a click on them still toggles the card.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  bindIcon(*icon, MaterialIcon::redeem, &ColorScheme::primary, 22);
  headerRow->addWidget(icon);
  auto* title = textLabel(&AppMessages::redeemGiftCard, header_);
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  title->setWordWrap(true);
  bindFont(*title, TextRole::titleSmall, QFont::DemiBold);
  headerRow->addWidget(title, 1);
  arrow_ = new ExpandToggleIcon(false, header_);
  arrow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  headerRow->addWidget(arrow_);
  column->addWidget(header_);

  content_ = new QWidget(inside);
  auto* contentLayout = new QVBoxLayout(content_);
  contentLayout->setContentsMargins(16, 4, 16, 16);
  contentLayout->setSpacing(0);
  code_ = new QLineEdit(content_);
  code_->setObjectName(QStringLiteral("giftCardCode"));
  code_->setMinimumHeight(48);
  bindPlaceholder(*code_, &AppMessages::pleaseInputGiftCardCode);
  code_->setClearButtonEnabled(true);
  redeem_ = new BusyIconButton(&AppMessages::redeem, MaterialIcon::redeem, &ColorScheme::onPrimary,
                               content_);
  redeem_->setObjectName(QStringLiteral("redeem"));
  redeem_->setMinimumHeight(48);
  contentLayout->addWidget(code_);
  contentLayout->addSpacing(12);
  contentLayout->addWidget(redeem_);
  // Starts closed to match the unchecked header and the arrow built with false; the toggled
  // handler keeps the three in step from then on.
  content_->setVisible(false);
  column->addWidget(content_);

  CommonCard::Options options;
  options.radius = 16;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 16);
  layout->addWidget(new CommonCard(inside, options));
  // Takes the spare height, so the card keeps its own height at the top.
  layout->addStretch();
  connect(header_, &QPushButton::toggled, this, [this](bool open) {
    content_->setVisible(open);
    arrow_->setExpanded(open);
    // Focus comes after the content is shown, since a hidden field cannot hold it.
    if (open) code_->setFocus();
  });
  connect(code_, &QLineEdit::returnPressed, this, [this] { redeemGiftCardCode(); });
  connect(redeem_, &QPushButton::clicked, this, [this] { redeemGiftCardCode(); });
}

// The signal handlers drop the returned task; a QCoro task starts at once and runs on without its
// owner.
QCoro::Task<> GiftCardTile::redeemGiftCardCode() {
  // Return in the field does not pass through the button, so the flag has to be checked here as
  // well.
  if (redeem_->isBusy()) co_return;
  // The tile may be destroyed while the request is awaited, so a guarded pointer is taken before
  // the first suspension and checked before a member is touched again.
  QPointer<GiftCardTile> self = this;
  const auto& config = context_.panel.resolver().currentRemoteConfig();
  // Copied out before the await, so the configuration is not read after it. Without a
  // configuration, 0 selects the older route.
  const int exchange = config ? config->exchange : 0;
  redeem_->setBusy(true);
  const GiftCardRedeemer::Outcome outcome = co_await redeemer_.redeem(code_->text(), exchange);
  if (!self) co_return;
  context_.overlay.showPageMessage(this, pageMessage(outcome.text, std::chrono::seconds(4)));
  if (outcome.redeemed) {
    code_->clear();
    onRedeemed_();
  }
  redeem_->setBusy(false);
}
