#include "pages/store/payment_confirm_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"

PaymentConfirmDialog::PaymentConfirmDialog(QWidget* parent) : DialogSurface(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* icon = new QLabel(QStringLiteral("?"), this);
  icon->setAlignment(Qt::AlignCenter);
  bindStyleSheet(*icon, QStringLiteral("color:{primary};font-size:{text:28}"));
  layout->addWidget(icon);
  auto* title = textLabel(&AppMessages::paymentConfirmTitle, this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* question = textLabel(&AppMessages::paymentConfirmContent, this);
  question->setAlignment(Qt::AlignCenter);
  layout->addWidget(question);
  const auto add = [&](UiText text, const char* name, LeaveAction action) {
    auto* button = textButton(std::move(text), this);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this,
            [this, action] { OverlayRoute::close(this, int(action)); });
    return button;
  };
  add(&AppMessages::paymentCompleted, "paid", LeaveAction::paid)->setDefault(true);
  bindStyleSheet(*add(&AppMessages::cancelPayment, "leave", LeaveAction::leave),
                 QStringLiteral("color:{error};border:1px solid {error}"));
  add(&AppMessages::continuePayment, "cancel", LeaveAction::cancel)->setFlat(true);
}
