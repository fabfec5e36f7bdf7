/*
 * Builds the More page and redraws it from the state object. Toolbar refresh, error retry and
 * pull-down start loads in the state, which answers with changed; showState then picks the
 * loading, error, content or empty view. Content is rebuilt from scratch each time, so its widgets
 * hold nothing that must last, while the picture loader belongs to the page and survives. Clicks
 * on tiles go back to the state, and its messages are shown through the overlay.
 */
#include "pages/support/more_page.h"

#include <QDateTime>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/banner_carousel.h"
#include "controls/clear_layout.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/overlay_host.h"
#include "controls/page_title_bar.h"
#include "controls/pull_to_refresh.h"
#include "controls/refresh_action.h"
#include "controls/status_body.h"
#include "controls/web_picture_loader.h"
#include "l10n/message_catalogue.h"
#include "pages/support/link_tile_grid.h"
#include "pages/support/support_services.h"

MorePage::MorePage(SupportServices context, UrlOpener opener, SupportTiming timing, QWidget* parent)
    : QWidget(parent), context_(context), pictures_(new WebPictureLoader(this)) {
  state_ = new MorePageState(context.panel, std::move(opener), timing, this);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  sections_ = new QWidget(scroll);
  sectionsLayout_ = new QVBoxLayout(sections_);
  scroll->setWidget(sections_);
  // Pulling down calls reloadContent directly and so bypasses the time gate that the refresh
  // button and retry go through.
  new PullToRefresh(*scroll, [this] { return reloadContent(); });
  auto* empty = new EmptyStateView(&AppMessages::noContent,
                                   new EmptyIllustration(EmptyIllustration::Kind::data));
  empty->setHint(&AppMessages::pleaseCheckConfiguration);
  body_ = new StatusBody(scroll, empty);
  auto* title = new PageTitleBar(&AppMessages::more, false, this);
  auto* refresh = new RefreshAction(this);
  title->setActions({refresh});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(title);
  layout->addWidget(body_, 1);
  connect(refresh, &RefreshAction::triggered, this,
          [this] { state_->refreshMoreLinksThrottled(); });
  connect(body_, &StatusBody::retry, this, [this] { state_->refreshMoreLinksThrottled(); });
  connect(state_, &MorePageState::changed, this, &MorePage::showState);
  // The sections are rebuilt for a new look as well, through the same path as a state change.
  followLook(*this, [this](const Look&) { showState(); });
  connect(state_, &MorePageState::message, this, [this](const QString& text) {
    context_.overlay.showPageMessage(this, pageMessage(text, std::chrono::seconds(4)));
  });
  connect(state_, &MorePageState::floatingMessage, this, [this](const QString& text) {
    context_.overlay.showPageMessage(this, floatingMessage(text, std::chrono::milliseconds(1500)));
  });
  // Started after the connections above, because both loads emit changed and the first of those
  // signals can come before the call returns.
  state_->loadMoreLinks();
  state_->loadCarouselItems();
}

QCoro::Task<> MorePage::reloadContent() {
  const QPointer<MorePage> self(this);
  co_await state_->loadMoreLinks();
  // The page may be destroyed while the links load, so the pointer is tested before the state is
  // touched.
  if (self) self->state_->loadCarouselItems();
}

void MorePage::showState() {
  const auto& config = state_->linksConfig();
  const bool hasGroups = config && !config->groups.isEmpty();
  // The order of the tests is the order of precedence: either load still running hides everything
  // else, and a links error hides even banners that are ready.
  if (state_->linksLoading() || state_->carouselLoading()) {
    body_->showLoading();
  } else if (state_->errorText()) {
    body_->showError(*state_->errorText());
  } else if (!state_->carouselItems().isEmpty() || hasGroups) {
    rebuildContent();
    body_->showContent();
  } else {
    body_->showEmpty();
  }
}

void MorePage::rebuildContent() {
  // Clears the earlier sections first; otherwise every change would add another copy below them.
  clearLayout(*sectionsLayout_);
  // Only banners with a picture go into the carousel.
  QList<CarouselItem> banners;
  for (const CarouselItem& banner : state_->carouselItems())
    if (!banner.carouselImages.isEmpty()) banners.append(banner);
  if (!banners.isEmpty()) {
    const auto showError = [this](const QString& text) {
      context_.overlay.showPageMessage(
          this, pageMessage(text, std::chrono::seconds(4), MessageTone::error));
    };
    const auto now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    sectionsLayout_->addWidget(
        new BannerCarousel(banners, window()->width(), {showError, now}, sections_));
    sectionsLayout_->addSpacing(20);
  }
  const auto& config = state_->linksConfig();
  if (config) {
    for (const MoreLinkGroup& group : config->groups) {
      const QList<MoreLink> links = group.listedLinks();
      // A group with no listed links gets neither a heading nor a grid.
      if (links.isEmpty()) continue;
      sectionsLayout_->addWidget(new QLabel(
          QStringLiteral("<b>%1</b>  %2").arg(group.name.toHtmlEscaped()).arg(links.size()),
          sections_));
      auto* grid = new LinkTileGrid(links, *pictures_, sections_);
      connect(grid, &LinkTileGrid::linkClicked, this,
              [this](const MoreLink& link) { state_->openMoreLink(link); });
      sectionsLayout_->addWidget(grid);
    }
  }
  // Tells the user that links are missing when banners alone fill the page; with neither banners
  // nor groups showState shows the empty view instead.
  if ((!config || config->groups.isEmpty()) && !state_->carouselItems().isEmpty())
    sectionsLayout_->addWidget(textLabel(&AppMessages::noMoreLinksConfigured, sections_));
  // Takes up the spare height so that short content stays at the top.
  sectionsLayout_->addStretch();
}
