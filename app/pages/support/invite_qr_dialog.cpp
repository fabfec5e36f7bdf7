/*
 * Shows the QR code of an invite link on a card and turns that card into a PNG when Save is
 * pressed. The image is made once, in the constructor, from the link the page state builds. Saving
 * renders the card widget to bytes and hands them to the state, together with two callbacks
 * through which the state can ask about the dialog and close it. The dialog may be destroyed while
 * saving waits, so those callbacks hold a QPointer.
 */
#include "pages/support/invite_qr_dialog.h"

#include <QBuffer>
#include <QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/support/invite_page_state.h"
#include "pages/support/invite_qr.h"

using namespace std::chrono_literals;

namespace {

// The card leaves (232 - 200) / 2 = 16 pixels around the code on each side.
constexpr int kCardSize = 232;
constexpr int kCodeSize = 200;
constexpr int kContentWidth = 300;

}  // namespace

InviteQrDialog::InviteQrDialog(InvitePageState& state, const QString& code, QWidget* parent)
    : DialogFrame(&AppMessages::qrcode, parent), state_(state), code_(code) {
  const AppMessages& m = appMessages();
  // Read once here, so the card keeps its colours if the theme changes while the dialog is open.
  const bool dark = themeSchemeOf(*this).brightness == Brightness::dark;
  auto* content = new QWidget(this);
  content->setFixedWidth(kContentWidth);
  auto* layout = new QVBoxLayout(content);
  card_ = new QLabel(content);
  card_->setObjectName(QStringLiteral("inviteQrCard"));
  card_->setFixedSize(kCardSize, kCardSize);
  auto* cardLabel = static_cast<QLabel*>(card_);
  cardLabel->setAlignment(Qt::AlignCenter);
  const QImage image = inviteQrImage(state.inviteLink(code), dark, kCodeSize);
  if (image.isNull())
    cardLabel->setText(m.qrCodeGenerationFailed());
  else
    cardLabel->setPixmap(QPixmap::fromImage(image));
  cardLabel->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                               .arg(dark ? QStringLiteral("black") : QStringLiteral("white")));
  layout->addWidget(card_, 0, Qt::AlignHCenter);
  auto* hint = textLabel(&AppMessages::scanQrCodeOrSaveImage, content);
  hint->setWordWrap(true);
  hint->setAlignment(Qt::AlignCenter);
  layout->addWidget(hint);
  setContent(content);
  connect(addAction(&AppMessages::cancel), &QPushButton::clicked, this,
          [this] { OverlayRoute::close(this, false); });
  connect(addAction(&AppMessages::save), &QPushButton::clicked, this, [this] { save(); });
}

QCoro::Task<> InviteQrDialog::save() {
  QPointer<InviteQrDialog> self = this;
  co_await QCoro::sleepFor(100ms);
  // The dialog can be closed during the 100 ms wait; without this check card_ would be read from a
  // destroyed object.
  if (!self) co_return;
  QImage image(card_->size(), QImage::Format_ARGB32);
  // A new QImage has uninitialised pixels, so it is filled before the card is rendered over it.
  image.fill(Qt::transparent);
  card_->render(&image);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const std::function<bool()> open = [self] { return !self.isNull(); };
  const std::function<void()> close = [self] {
    if (self) OverlayRoute::close(self, true);
  };
  // The bytes and the code are passed by value, so the state's coroutine keeps its own copies if
  // the dialog goes away.
  co_await state_.saveInviteQrImage(png, code_, open, close);
}
