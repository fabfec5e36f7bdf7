#include "pages/account/login_pending_button.h"

#include <QHBoxLayout>
#include <QLabel>

#include "l10n/message_catalogue.h"
#include "pages/account/face_label.h"
#include "pages/account/progress_ring.h"

LoginPendingButton::LoginPendingButton(QWidget* parent) : LoginButtonFace(parent) {
  setObjectName(QStringLiteral("loginPendingButton"));
  setEnabled(false);
  setText(appMessages().loadingConfig());
  row()->addWidget(new ProgressRing(16, 2.0, this));
  row()->addWidget(faceLabel(text(), 14, QFont::Medium, 0, this));
  row()->addStretch();
}
