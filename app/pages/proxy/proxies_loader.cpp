/*
 * Shows a spinner first and builds the proxies view only after a first paint. paintEvent drives
 * both steps: the first paint schedules becomeReady through a zero timer, and the first one with
 * view_ set schedules onReady_.
 */
#include "pages/proxy/proxies_loader.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/page_context.h"
#include "controls/circular_progress.h"
#include "pages/proxy/proxies_view.h"
#include "pages/proxy/proxy_selection_watcher.h"

ProxiesLoader::ProxiesLoader(PageContext& context, std::function<void()> onSelectionChanged,
                             std::function<void()> onReady, QWidget* parent)
    : QWidget(parent),
      context_(context),
      onSelectionChanged_(std::move(onSelectionChanged)),
      onReady_(std::move(onReady)),
      spinner_(new CircularProgress(36, 2.5, this)) {
  setObjectName(QStringLiteral("proxiesLoader"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(spinner_, 0, Qt::AlignCenter);
}

void ProxiesLoader::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (framed_ && (readyReported_ || !view_)) return;
  QPointer<ProxiesLoader> self(this);
  if (!framed_) {
    framed_ = true;
    // Building waits for the event loop, so this paint, spinner included, returns before the view
    // is constructed.
    QTimer::singleShot(0, this, [self] {
      if (self) self->becomeReady();
    });
    return;
  }
  readyReported_ = true;
  QTimer::singleShot(0, this, [self] {
    if (self && self->isVisible() && self->onReady_) self->onReady_();
  });
}

void ProxiesLoader::becomeReady() {
  if (!isVisible()) return;
  // Deleting the widget also takes it out of the layout.
  delete spinner_;
  spinner_ = nullptr;
  watcher_ = new ProxySelectionWatcher(context_.container, onSelectionChanged_, this);
  view_ = new ProxiesView(context_, this);
  layout()->addWidget(view_);
  // Asks for the paint that, with view_ now set, gets past the guard in paintEvent to onReady_.
  update();
}
