/*
 * Builds the views for loading, failure and no content. They share one frame: centredColumn()
 * opens the column with a stretch and the builder closes it with another, so the content sits in
 * the middle of the height. The icon colours are worked out from the look, while the texts handed
 * in as QString are fixed when the view is built. Object names on the boxes and on the main texts
 * let them be found from outside.
 */
#include "pages/account/content_state_views.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "pages/account/account_icons.h"

namespace {

// Adds only the upper stretch. The caller must add the lower one after its last widget, or the
// content would sink to the bottom.
QVBoxLayout* centredColumn(QWidget* box) {
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addStretch();
  return layout;
}

// Takes a function instead of a colour, because the pixmap has its colour drawn in: for another
// look the colour must be worked out again and the icon drawn anew.
QLabel* iconLabel(char32_t icon, std::function<QColor(const Look&)> color, QWidget* parent) {
  auto* label = new QLabel(parent);
  followLook(*label, [label, icon, color = std::move(color)](const Look& look) {
    label->setPixmap(MaterialIcon::pixmap(icon, color(look), 48));
  });
  return label;
}

QLabel* heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  bindPixelFont(*label, 22);
  return label;
}

}  // namespace

QWidget* makeBusyView(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("loading"));
  auto* layout = centredColumn(box);
  auto* ring = new CircularProgress(36, 3, box);
  ring->setColorRole(&ColorScheme::primary);
  layout->addWidget(ring, 0, Qt::AlignCenter);
  layout->addStretch();
  return box;
}

QWidget* makeLoadErrorView(const std::optional<QString>& title, const QString& text,
                           std::function<void()> retry, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("errorView"));
  auto* layout = centredColumn(box);
  layout->addWidget(iconLabel(
                        account_icons::error,
                        [](const Look& look) { return look.color(&ColorScheme::error); }, box),
                    0, Qt::AlignCenter);
  // Without a title no empty label is added, so no gap is left between the icon and the text.
  if (title) layout->addWidget(heading(*title, box));
  auto* label = new QLabel(text, box);
  label->setObjectName(QStringLiteral("errorText"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  bindTextColor(*label, &ColorScheme::error);
  layout->addWidget(label);
  auto* button = new QPushButton(box);
  bindText(*button, &AppMessages::retry);
  bindIcon(*button, account_icons::refresh, &ColorScheme::onPrimary);
  button->setObjectName(QStringLiteral("retry"));
  // With the box as context the connection ends when the box is destroyed, so retry is not called
  // after that. Whatever retry captures must live at least as long as the box.
  QObject::connect(button, &QPushButton::clicked, box, std::move(retry));
  layout->addWidget(button, 0, Qt::AlignCenter);
  layout->addStretch();
  return box;
}

QWidget* makeEmptyView(char32_t icon, const QString& text,
                       const std::optional<QString>& description, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("emptyView"));
  auto* layout = centredColumn(box);
  const auto dimmed = [](const Look& look) { return look.color(&ColorScheme::primary, 128); };
  layout->addWidget(iconLabel(icon, dimmed, box), 0, Qt::AlignCenter);
  // With a description the text is the larger heading above it; alone it is a label in the normal
  // font. Both carry the same object name and get the alignment and wrapping set below.
  auto* label = description ? heading(text, box) : new QLabel(text, box);
  label->setObjectName(QStringLiteral("emptyText"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  layout->addWidget(label);
  if (description) {
    auto* detail = new QLabel(*description, box);
    detail->setAlignment(Qt::AlignCenter);
    detail->setWordWrap(true);
    bindTextColor(*detail, &ColorScheme::onSurfaceVariant);
    bindPixelFont(*detail, 13);
    layout->addWidget(detail);
  }
  layout->addStretch();
  return box;
}
