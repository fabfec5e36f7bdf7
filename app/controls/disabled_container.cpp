/*
 * Holds the child in a layout without margins and greys it through a graphics effect set on the
 * container, not on the child.
 */
#include "controls/disabled_container.h"

#include <QVBoxLayout>

#include "controls/greyscale_effect.h"

DisabledContainer::DisabledContainer(QWidget* child, bool disabled, QWidget* parent)
    : QWidget(parent), child_(child) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
  setDisabledLook(disabled);
}

void DisabledContainer::setDisabledLook(bool disabled) {
  if (disabled == disabled_ && (graphicsEffect() != nullptr) == disabled) return;
  disabled_ = disabled;
  // QWidget deletes the effect it held before, so passing null also frees it.
  setGraphicsEffect(disabled ? new GreyscaleEffect(this) : nullptr);
}
