#include "pages/store/payment_confirm_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"

PaymentConfirmDialog::PaymentConfirmDialog(QWidget* parent) : DialogSurface(parent) {
  const AppMessages& m = appMessages();
  const ColorScheme scheme = themeSchemeOf(*this);
  auto* layout = new QVBoxLayout(this);
  auto* icon = new QLabel(QStringLiteral("?"), this);
  icon->setAlignment(Qt::AlignCenter);
  icon->setStyleSheet(
      QStringLiteral("color:%1;font-size:28px").arg(QColor::fromRgba(scheme.primary).name()));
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
  const auto add = [&](const QString& text, const char* name, LeaveAction action) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this,
            [this, action] { OverlayRoute::close(this, int(action)); });
    return button;
  };
  add(m.paymentCompleted(), "paid", LeaveAction::paid)->setDefault(true);
  add(m.cancelPayment(), "leave", LeaveAction::leave)
      ->setStyleSheet(QStringLiteral("color:%1;border:1px solid %1")
                          .arg(QColor::fromRgba(scheme.error).name()));
  add(m.continuePayment(), "cancel", LeaveAction::cancel)->setFlat(true);
}
