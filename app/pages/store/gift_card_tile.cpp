#include "pages/store/gift_card_tile.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"

GiftCardTile::GiftCardTile(PageContext& context, std::function<void()> onRedeemed, QWidget* parent)
    : QWidget(parent),
      context_(context),
      redeemer_(context.panel),
      onRedeemed_(std::move(onRedeemed)) {
  auto* layout = new QVBoxLayout(this);
  header_ = textButton(&AppMessages::redeemGiftCard, this);
  bindIcon(*header_, MaterialIcon::redeem, &ColorScheme::onPrimary, 20);
  header_->setCheckable(true);
  layout->addWidget(header_);
  content_ = new QWidget(this);
  auto* contentLayout = new QVBoxLayout(content_);
  code_ = new QLineEdit(content_);
  bindPlaceholder(*code_, &AppMessages::pleaseInputGiftCardCode);
  code_->setClearButtonEnabled(true);
  redeem_ = textButton(&AppMessages::redeem, content_);
  contentLayout->addWidget(code_);
  contentLayout->addSpacing(12);
  contentLayout->addWidget(redeem_);
  content_->setVisible(false);
  layout->addWidget(content_);
  connect(header_, &QPushButton::toggled, content_, &QWidget::setVisible);
  connect(redeem_, &QPushButton::clicked, this, [this] { redeemGiftCardCode(); });
}

QCoro::Task<> GiftCardTile::redeemGiftCardCode() {
  QPointer<GiftCardTile> self = this;
  const auto& config = context_.panel.resolver().currentRemoteConfig();
  const int exchange = config ? config->exchange : 0;
  redeem_->setEnabled(false);
  const GiftCardRedeemer::Outcome outcome = co_await redeemer_.redeem(code_->text(), exchange);
  if (!self) co_return;
  context_.overlay.showMessage(outcome.text, this);
  if (outcome.redeemed) {
    code_->clear();
    onRedeemed_();
  }
  redeem_->setEnabled(true);
}
