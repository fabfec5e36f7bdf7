/*
 * Builds the content of a dialog from one log entry: a tinted level badge beside the time, and
 * below them the payload after masking. Everything is read from the entry in the constructor, so
 * the dialog keeps no reference to it. The confirm button closes the overlay route with the result
 * true.
 */
#include "pages/proxy/log_detail_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/log_masking.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/proxy/log_level_colors.h"
#include "pages/proxy/logs_filter.h"

namespace {

// Writes a colour for a style sheet, with red, green and blue from 0 to 255 and alpha as a
// fraction from 0 to 1.
QString rgba(const QColor& color) {
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alphaF());
}

}  // namespace

LogDetailDialog::LogDetailDialog(const Log& log, QWidget* parent)
    : DialogFrame([] { return appMessages().details(appMessages().log()); }, parent) {
  setObjectName(QStringLiteral("logDetailDialog"));
  const ColorScheme scheme = themeSchemeOf(*this);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* badge = new QLabel(logLevelName(log.logLevel).toUpper());
  badge->setObjectName(QStringLiteral("logLevelBadge"));
  // A level without a colour of its own (info) gets the scheme's primary colour as its tint. Only
  // this copy is made translucent; the badge text takes its colour separately and stays readable
  // on it.
  QColor background = logLevelColor(log.logLevel).value_or(QColor::fromRgba(scheme.primary));
  background.setAlphaF(0.15f);
  badge->setStyleSheet(
      QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 4px 8px;"
                     " font-weight: 700; }")
          .arg(rgba(logBadgeTextColor(log.logLevel, QColor::fromRgba(scheme.onSurface))),
               rgba(background)));
  row->addWidget(badge);
  auto* time = new QLabel(log.dateTime);
  time->setObjectName(QStringLiteral("logTime"));
  // The stretch gives the time the spare width, so the badge stays as narrow as its text.
  row->addWidget(time, 1);
  column->addLayout(row);
  auto* payload = new QLabel(maskLogText(log.payload));
  payload->setObjectName(QStringLiteral("logPayload"));
  payload->setWordWrap(true);
  // What can be selected and copied is the masked text, as the label holds nothing else.
  payload->setTextInteractionFlags(Qt::TextSelectableByMouse);
  payload->setFont(QFont(QStringLiteral("monospace")));
  column->addWidget(payload);
  content->setMaximumWidth(520);
  setContent(content, QMargins(20, 20, 20, 20));
  QPushButton* confirm = addAction(&AppMessages::confirm);
  confirm->setObjectName(QStringLiteral("logDetailConfirm"));
  connect(confirm, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, true); });
}
