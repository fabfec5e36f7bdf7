#include "shell/home_sync.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/settle_signal.h"
#include "controls/look_bindings.h"
#include "core/subscription_downloads.h"
#include "core/subscription_sync.h"
#include "core/subscription_timing.h"
#include "model/runtime_providers.h"
#include "state/provider_container.h"

namespace {

// The waiting card: a busy bar and "Getting line..." on a dimmed layer.
QWidget* waitingOverlay(QWidget& pages) {
  auto* layer = new QWidget(&pages);
  layer->setObjectName(QStringLiteral("waitingOverlay"));
  layer->setAttribute(Qt::WA_StyledBackground);
  layer->setStyleSheet(QStringLiteral("#waitingOverlay { background: rgba(0, 0, 0, 77); }"));
  auto* card = new QFrame(layer);
  card->setObjectName(QStringLiteral("waitingCard"));
  card->setFrameShape(QFrame::StyledPanel);
  card->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 20, 24, 20);
  auto* busy = new QProgressBar(card);
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  busy->setFixedHeight(6);
  column->addWidget(busy);
  column->addSpacing(16);
  auto* text = textLabel(&AppMessages::checkingSubscription, card);
  bindPixelFont(*text, 16, QFont::Bold);
  column->addWidget(text, 0, Qt::AlignHCenter);
  auto* layout = new QVBoxLayout(layer);
  layout->addStretch(1);
  layout->addWidget(card, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  layer->setGeometry(pages.rect());
  layer->hide();
  return layer;
}

}  // namespace

HomeSync::HomeSync(Services services, QWidget& pages)
    : QObject(&pages),
      pages_(&pages),
      overlay_(waitingOverlay(pages)),
      autoDelayTest_(std::move(services.autoDelayTest)),
      downloads_(std::make_unique<SubscriptionDownloads>(services.panel, services.download,
                                                         SubscriptionTiming{}.downloadLimit)),
      sync_(std::make_unique<SubscriptionSync>(services.session, *this, *downloads_,
                                               services.actions)),
      coreStarted_(std::make_shared<SettleSignal>()) {
  pages.installEventFilter(this);
  overlay_->installEventFilter(this);
  // The sync asks the panel at once; storing and applying the profile waits for the core that
  // the start-up initialises (coreStarted).
  ProviderContainer& container = services.container;
  if (container.read(initProvider)) {
    coreStarted_->settle();
  } else {
    waitForInit_ = container.listen(initProvider, [this](bool, bool ready) {
      if (!ready) return;
      QTimer::singleShot(0, this, [this] {
        waitForInit_ = Subscription();
        coreStarted_->settle();
      });
    });
  }
  QTimer::singleShot(0, this, [this] { sync_->afterFirstFrame(); });
}

QCoro::Task<> HomeSync::coreStarted() {
  // Shared: the view may go while the sync waits, and the sync checks for that itself.
  const std::shared_ptr<SettleSignal> started = coreStarted_;
  co_await started->wait();
}

HomeSync::~HomeSync() = default;

void HomeSync::setShowOverlay(bool show) {
  if (!pages_) return;
  overlay_->setGeometry(pages_->rect());
  overlay_->setVisible(show);
  if (show) overlay_->raise();
}

// What a sync changes reaches the pages through the providers they show, and each widget
// repaints itself when its own value changes: a repaint of all the pages here would only redraw
// everything under the popups and the overlay again.
void HomeSync::redraw() {}

void HomeSync::scheduleAutoDelayTest() {
  if (autoDelayTest_) QTimer::singleShot(0, this, [this] { autoDelayTest_(); });
}

bool HomeSync::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pages_ && event->type() == QEvent::Resize) {
    overlay_->setGeometry(pages_->rect());
  } else if (watched == overlay_ && event->type() == QEvent::MouseButtonPress) {
    // A tap on the dimmed area, outside the card, hides the overlay until a sync shows it again.
    const auto* press = static_cast<QMouseEvent*>(event);
    const QWidget* card = overlay_->findChild<QWidget*>(QStringLiteral("waitingCard"));
    if (card && !card->geometry().contains(press->position().toPoint())) {
      overlay_->hide();
    }
    return true;
  }
  return QObject::eventFilter(watched, event);
}
