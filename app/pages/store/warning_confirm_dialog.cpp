/*
 * Builds a two-answer question as a coloured header above a body with the notice and the buttons.
 * The buttons share a row or stand in a column, depending on the requested arrangement and on
 * whether their labels fit. Each answer closes the enclosing route with a bool, which is how it
 * reaches whoever opened the dialog. Two factories supply the texts and sizes for cancelling an
 * order and for changing a plan.
 */
#include "pages/store/warning_confirm_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"
#include "pages/store/notice_box.h"
#include "pages/store/store_icons.h"

WarningConfirmDialog::WarningConfirmDialog(const Texts& texts, Buttons buttons, QSize maximum,
                                           QWidget* parent)
    : DialogSurface(parent) {
  setObjectName(QStringLiteral("warningConfirmDialog"));
  setMaximumSize(maximum);
  auto* layout = new QVBoxLayout(this);
  // No margin at the top and sides, so the header's colour reaches the edges; the body brings its
  // own 24 px at the sides.
  layout->setContentsMargins(0, 0, 0, 20);
  layout->setSpacing(16);
  auto* header = new QFrame(this);
  header->setObjectName(QStringLiteral("warningHeader"));
  // Limited to the header by its object name; its labels are transparent so that the header's
  // colour shows behind them.
  bindStyleSheet(*header, QStringLiteral("#warningHeader { background: {tertiaryContainer}; "
                                         "border-top-left-radius: 28px; "
                                         "border-top-right-radius: 28px; }"
                                         "#warningHeader QLabel { background: transparent; }"));
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(24, 20, 24, 16);
  headerColumn->setSpacing(8);
  auto* icon = new QLabel(header);
  bindIcon(*icon, store_icons::warning, &ColorScheme::onTertiaryContainer, 32);
  headerColumn->addWidget(icon, 0, Qt::AlignHCenter);
  auto* title = new QLabel(texts.title, header);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  bindFont(*title, TextRole::titleMedium, QFont::Bold);
  bindTextColor(*title, &ColorScheme::onTertiaryContainer);
  headerColumn->addWidget(title);
  layout->addWidget(header);
  auto* message = new NoticeBox(
      store_icons::info, {&ColorScheme::tertiaryContainer, &ColorScheme::onTertiaryContainer, 110});
  message->setObjectName(QStringLiteral("message"));
  message->setText(texts.message);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(24, 0, 24, 0);
  body->setSpacing(12);
  body->addWidget(message);
  auto* confirm = new QPushButton(texts.confirm, this);
  confirm->setObjectName(QStringLiteral("confirm"));
  confirm->setDefault(true);
  confirm->setMinimumHeight(44);
  auto* refuse = new QPushButton(texts.refuse, this);
  refuse->setObjectName(QStringLiteral("refuse"));
  refuse->setMinimumHeight(44);
  // The body's left and right margins of 24 together; this must change along with them.
  constexpr int kBodyMargins = 48;
  constexpr int kGap = 12;
  if (buttons == Buttons::sideBySide) {
    bindStyleSheet(*refuse, QStringLiteral("QPushButton { background: transparent; color: "
                                           "{primary}; border: 1px solid {outline}; "
                                           "padding: 8px 12px; }"));
    // Styled before the widths are measured below, because the padding counts in the size hint.
    confirm->setStyleSheet(QStringLiteral("QPushButton { padding: 8px 12px; }"));
    // Equally wide, however long either label is; labels too long for two in a row stack.
    const int width = qMax(refuse->sizeHint().width(), confirm->sizeHint().width());
    refuse->setMinimumWidth(width);
    confirm->setMinimumWidth(width);
    body->addSpacing(4);
    // With a maximum of 360, 312 remain: two buttons of 150 and the gap just fit, two of 151
    // stack.
    if (2 * width + kGap <= maximum.width() - kBodyMargins) {
      auto* row = new QHBoxLayout;
      row->setSpacing(kGap);
      row->addWidget(refuse, 1);
      row->addWidget(confirm, 1);
      body->addLayout(row);
    } else {
      // Stacked, the confirmation goes on top, while in the row the refusal comes first.
      body->addWidget(confirm);
      body->addWidget(refuse);
    }
  } else {
    refuse->setFlat(true);
    bindStyleSheet(*refuse, QStringLiteral("QPushButton { background: transparent; color: "
                                           "{primary}; border: none; }"));
    body->addSpacing(4);
    body->addWidget(confirm);
    body->addWidget(refuse);
  }
  layout->addLayout(body);
  // The answer travels as the route's result, true here and false for the refusal.
  connect(confirm, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, true); });
  connect(refuse, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, false); });
}

// Confirming means cancelling the order, so true stands for "cancel it"; confirmReturn() labels
// the refusal in spite of its name. The dialog has no parent yet, so the caller must see to its
// ownership.
WarningConfirmDialog* WarningConfirmDialog::cancelOrder() {
  const AppMessages& m = appMessages();
  return new WarningConfirmDialog(
      {m.cancelOrderConfirm(), m.cancelOrderDesc(), m.continueCancel(), m.confirmReturn()},
      Buttons::sideBySide, QSize(360, 400));
}

// The description becomes the notice's text. Here cancel() is only the label of the refusal, which
// answers false.
WarningConfirmDialog* WarningConfirmDialog::changePlan(const QString& description) {
  const AppMessages& m = appMessages();
  return new WarningConfirmDialog(
      {m.changePlanConfirmTitle(), description, m.confirmChangePlan(), m.cancel()},
      Buttons::stacked, QSize(380, 480));
}
