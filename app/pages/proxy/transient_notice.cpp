/*
 * Builds a dialog with a check mark beside wrapping text, starts its closing timer and opens it on
 * the overlay. The caller gets nothing back and is not told when the notice closes.
 */
#include "pages/proxy/transient_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "controls/dialog_frame.h"
#include "controls/look_bindings.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "pages/proxy/dashboard_icons.h"

void showTransientNotice(OverlayHost& overlay, QObject* owner, const QString& text) {
  // Without an owner nothing is built, so no frame is left behind.
  if (!owner) return;
  auto* frame = new DialogFrame(UiText());
  auto* content = new QWidget(frame);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  auto* mark = new QLabel(content);
  bindIcon(*mark, DashboardIcons::check, &ColorScheme::primary, 24);
  auto* label = new QLabel(text, content);
  label->setObjectName(QStringLiteral("transientNotice"));
  label->setWordWrap(true);
  row->addWidget(mark);
  row->addWidget(label, 1);
  frame->setContent(content, QMargins(24, 20, 24, 20));
  const QPointer<QWidget> shown(frame);
  // The frame is the timer's context object, so a notice destroyed earlier takes the pending call
  // with it. The 2 s count from here, just before the dialog opens.
  QTimer::singleShot(2000, frame, [shown] {
    if (shown) OverlayRoute::close(shown, QVariant());
  });
  DialogOptions options;
  options.barrierDismissible = false;
  auto wait = overlay.openDialog(frame, owner, options);
}
