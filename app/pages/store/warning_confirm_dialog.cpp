#include "pages/store/warning_confirm_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"

WarningConfirmDialog::WarningConfirmDialog(const Texts& texts, Buttons buttons, QSize maximum,
                                           QWidget* parent)
    : DialogSurface(parent) {
  setObjectName(QStringLiteral("warningConfirmDialog"));
  setMaximumSize(maximum);
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("⚠ ") + texts.title, this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  bindStyleSheet(*title, QStringLiteral("background:{tertiaryContainer};"
                                        "color:{onTertiaryContainer};padding:12px;"
                                        "border-radius:8px"));
  layout->addWidget(title);
  auto* message = new QLabel(texts.message, this);
  message->setWordWrap(true);
  layout->addWidget(message);
  auto* confirm = new QPushButton(texts.confirm, this);
  confirm->setObjectName(QStringLiteral("confirm"));
  confirm->setDefault(true);
  auto* refuse = new QPushButton(texts.refuse, this);
  refuse->setObjectName(QStringLiteral("refuse"));
  if (buttons == Buttons::sideBySide) {
    auto* row = new QHBoxLayout;
    row->addWidget(refuse, 1);
    row->addWidget(confirm, 1);
    layout->addLayout(row);
  } else {
    refuse->setFlat(true);
    layout->addWidget(confirm);
    layout->addWidget(refuse);
  }
  connect(confirm, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, true); });
  connect(refuse, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, false); });
}

WarningConfirmDialog* WarningConfirmDialog::cancelOrder() {
  const AppMessages& m = appMessages();
  return new WarningConfirmDialog(
      {m.cancelOrderConfirm(), m.cancelOrderDesc(), m.continueCancel(), m.confirmReturn()},
      Buttons::sideBySide, QSize(360, 400));
}

WarningConfirmDialog* WarningConfirmDialog::changePlan(const QString& description) {
  const AppMessages& m = appMessages();
  return new WarningConfirmDialog(
      {m.changePlanConfirmTitle(), description, m.confirmChangePlan(), m.cancel()},
      Buttons::stacked, QSize(380, 480));
}
