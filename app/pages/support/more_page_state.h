#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "controls/external_link.h"
#include "pages/support/action_gate.h"
#include "pages/support/more_links.h"
#include "pages/support/support_timing.h"
#include "panel/carousel_item.h"

class PanelApiClient;
class QUrl;

// Opens an address in the external application; false when the platform cannot.

// The More page: banners from the remote configuration and the link groups of the document it
// names, over HTTP or in DNS TXT records.
class MorePageState : public QObject {
  Q_OBJECT

 public:
  MorePageState(PanelApiClient& panel, UrlOpener opener, SupportTiming timing = {},
                QObject* parent = nullptr);

  bool linksLoading() const { return linksLoading_; }
  bool carouselLoading() const { return carouselLoading_; }
  const QList<CarouselItem>& carouselItems() const { return carouselItems_; }
  const std::optional<MoreLinksConfig>& linksConfig() const { return linksConfig_; }
  const std::optional<QString>& errorText() const { return errorText_; }

  QCoro::Task<> loadMoreLinks();
  QCoro::Task<std::optional<MoreLinksConfig>> fetchMoreLinksConfig(QString source);
  void loadCarouselItems();
  // The refresh button and Retry: at most once a second.
  QCoro::Task<> refreshMoreLinksThrottled();
  // Pull to refresh: no throttle.
  QCoro::Task<> refreshMoreLinks();
  void openMoreLink(const MoreLink& link);

 signals:
  void changed();
  void message(const QString& text);
  // The 1.5 s floating bar of a refused refresh.
  void floatingMessage(const QString& text);

 private:
  QCoro::Task<std::optional<MoreLinksConfig>> fetchOverHttp(QString source);

  PanelApiClient& panel_;
  UrlOpener opener_;
  ActionGate refreshGate_;
  bool linksLoading_ = true;
  bool carouselLoading_ = true;
  QList<CarouselItem> carouselItems_;
  std::optional<MoreLinksConfig> linksConfig_;
  std::optional<QString> errorText_;
};
