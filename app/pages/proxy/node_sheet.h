#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "pages/proxy/card_status.h"

struct PageContext;
class CircularProgress;
class ProxiesLoader;
class ProxiesView;
class QLabel;

// The node sheet's content: title with "Renew subscription", "Latency test" and close, the
// proxies view (through its loader), and the status banner of the running action.
class NodeSheet : public QWidget {
  Q_OBJECT

 public:
  // onSelectionChanged: the user picked another proxy of the current group; onReady: the
  // proxies view has been drawn.
  NodeSheet(PageContext& context, std::function<void()> onSelectionChanged,
            std::function<void()> onReady, QWidget* parent = nullptr);

  void setStatus(const CardStatus& status);
  const std::optional<CardStatus>& status() const { return status_; }
  // Null until the loader has made the view.
  ProxiesView* proxiesView() const;

 signals:
  void renewRequested();
  void latencyTestRequested();
  void closeRequested();

 private:
  ProxiesLoader* loader_;
  QWidget* banner_;
  QLabel* bannerIcon_;
  // Takes the icon's place while an action runs.
  CircularProgress* bannerBusy_;
  QLabel* bannerText_;
  std::optional<CardStatus> status_;
};
