/*
 * Asks how a payment on the web page ended and offers three answers as buttons stacked in one
 * column. A click closes the overlay route with the LeaveAction as an int, which the opener of the
 * dialog casts back, so both sides rely on the same enum.
 */
#include "pages/store/payment_confirm_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"
#include "pages/store/store_icons.h"

namespace {

constexpr int kWidth = 360;

}  // namespace

PaymentConfirmDialog::PaymentConfirmDialog(QWidget* parent) : DialogSurface(parent) {
  setMaximumWidth(kWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->setSpacing(8);
  auto* icon = new QLabel(this);
  bindIcon(*icon, store_icons::help, &ColorScheme::primary, 40);
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  auto* title = textLabel(&AppMessages::paymentConfirmTitle, this);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  bindFont(*title, TextRole::titleLarge, QFont::Bold);
  layout->addWidget(title);
  auto* question = textLabel(&AppMessages::paymentConfirmContent, this);
  question->setAlignment(Qt::AlignCenter);
  question->setWordWrap(true);
  bindTextColor(*question, &ColorScheme::onSurfaceVariant);
  layout->addWidget(question);
  layout->addSpacing(12);
  // Makes one answer and adds it to the column, so the order of the calls below is the order on
  // screen. The button is returned so that the caller can set it apart.
  const auto add = [&](UiText text, const char* name, LeaveAction action) {
    auto* button = textButton(std::move(text), this);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(44);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this,
            [this, action] { OverlayRoute::close(this, int(action)); });
    return button;
  };
  // The default button answers to Enter. It also keeps the app's filled look, while the other two
  // are restyled with a transparent ground and so stand back behind it.
  add(&AppMessages::paymentCompleted, "paid", LeaveAction::paid)->setDefault(true);
  bindStyleSheet(*add(&AppMessages::cancelPayment, "leave", LeaveAction::leave),
                 QStringLiteral("QPushButton { background: transparent; color: {error}; "
                                "border: 1px solid {error}; }"));
  bindStyleSheet(*add(&AppMessages::continuePayment, "cancel", LeaveAction::cancel),
                 QStringLiteral("QPushButton { background: transparent; color: {primary}; "
                                "border: none; }"));
}
