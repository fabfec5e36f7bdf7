#include "pages/account/content_state_views.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"

namespace {

constexpr char32_t kErrorIcon = 0xE001;
constexpr char32_t kRefreshIcon = 0xE5D5;

QVBoxLayout* centredColumn(QWidget* box) {
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addStretch();
  return layout;
}

QLabel* iconLabel(char32_t icon, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(MaterialIcon::icon(icon, color, 48).pixmap(48));
  return label;
}

QLabel* heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("font-size: 22px;"));
  return label;
}

}  // namespace

QWidget* makeBusyView(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("loading"));
  auto* layout = centredColumn(box);
  auto* ring = new CircularProgress(36, 3, box);
  ring->setColor(QColor::fromRgba(themeSchemeOf(*box).primary));
  layout->addWidget(ring, 0, Qt::AlignCenter);
  layout->addStretch();
  return box;
}

QWidget* makeLoadErrorView(const std::optional<QString>& title, const QString& text,
                           std::function<void()> retry, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("errorView"));
  const ColorScheme scheme = themeSchemeOf(*box);
  const QColor error = QColor::fromRgba(scheme.error);
  auto* layout = centredColumn(box);
  layout->addWidget(iconLabel(kErrorIcon, error, box), 0, Qt::AlignCenter);
  if (title) layout->addWidget(heading(*title, box));
  auto* label = new QLabel(text, box);
  label->setObjectName(QStringLiteral("errorText"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(error.name()));
  layout->addWidget(label);
  auto* button =
      new QPushButton(MaterialIcon::icon(kRefreshIcon, QColor::fromRgba(scheme.onPrimary)),
                      appMessages().retry(), box);
  button->setObjectName(QStringLiteral("retry"));
  QObject::connect(button, &QPushButton::clicked, box, std::move(retry));
  layout->addWidget(button, 0, Qt::AlignCenter);
  layout->addStretch();
  return box;
}

QWidget* makeEmptyView(char32_t icon, const QString& text,
                       const std::optional<QString>& description, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("emptyView"));
  const ColorScheme scheme = themeSchemeOf(*box);
  QColor dimmed = QColor::fromRgba(scheme.primary);
  dimmed.setAlphaF(0.5);
  auto* layout = centredColumn(box);
  layout->addWidget(iconLabel(icon, dimmed, box), 0, Qt::AlignCenter);
  auto* label = description ? heading(text, box) : new QLabel(text, box);
  label->setObjectName(QStringLiteral("emptyText"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  layout->addWidget(label);
  if (description) {
    auto* detail = new QLabel(*description, box);
    detail->setAlignment(Qt::AlignCenter);
    detail->setWordWrap(true);
    detail->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;")
                              .arg(QColor::fromRgba(scheme.onSurfaceVariant).name()));
    layout->addWidget(detail);
  }
  layout->addStretch();
  return box;
}
