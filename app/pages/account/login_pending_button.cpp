#include "pages/account/login_pending_button.h"

#include <QHBoxLayout>
#include <QLabel>

#include "controls/circular_progress.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/account/face_label.h"

LoginPendingButton::LoginPendingButton(QWidget* parent) : LoginButtonFace(parent) {
  setObjectName(QStringLiteral("loginPendingButton"));
  setEnabled(false);
  setText(appMessages().loadingConfig());
  auto* ring = new CircularProgress(16, 2.0, this);
  ring->setColor(QColor::fromRgba(themeSchemeOf(*this).onPrimary));
  row()->addWidget(ring);
  row()->addWidget(faceLabel(text(), 14, QFont::Medium, 0, this));
  row()->addStretch();
}
