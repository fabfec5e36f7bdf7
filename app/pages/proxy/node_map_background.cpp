/*
 * Keeps the map and its fade at the page's full size: an event filter on the page resizes this
 * widget, whose own resize event passes the size to both children.
 */
#include "pages/proxy/node_map_background.h"

#include <QEvent>

#include "pages/proxy/node_map_card.h"
#include "pages/proxy/node_map_fade.h"

// The fade is created after the card and so stacks above it.
NodeMapBackground::NodeMapBackground(ProviderContainer& container, QWidget& page)
    : QWidget(&page), card_(new NodeMapCard(container, this)), fade_(new NodeMapFade(this)) {
  setFocusPolicy(Qt::NoFocus);
  page.installEventFilter(this);
  setGeometry(page.rect());
  lower();
}

bool NodeMapBackground::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void NodeMapBackground::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  card_->setGeometry(rect());
  fade_->setGeometry(rect());
}
