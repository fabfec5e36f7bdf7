/*
 * Sorts an address by its scheme and host, then opens it at once, asks first or refuses. The
 * opener is reached only for a web address or after a clear yes in the dialog, and each other way
 * out yields false.
 */
#include "controls/outside_link.h"

#include <QWidget>

#include "controls/consent_dialog.h"
#include "controls/overlay_host.h"
#include "controls/refused_web_address.h"
#include "l10n/message_catalogue.h"

OutsideLinkKind outsideLinkKindOf(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || scheme.isEmpty() || isRefusedWebAddress(url))
    return OutsideLinkKind::refused;
  // A web scheme without a host is refused rather than treated as another app's address.
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
    return url.host().isEmpty() ? OutsideLinkKind::refused : OutsideLinkKind::web;
  return OutsideLinkKind::otherApp;
}

QCoro::Task<bool> openOutsideLink(QUrl url, QWidget* owner, UrlOpener open) {
  const OutsideLinkKind kind = outsideLinkKindOf(url);
  if (kind == OutsideLinkKind::refused) co_return false;
  if (kind == OutsideLinkKind::otherApp) {
    OverlayHost* overlay = OverlayHost::of(owner);
    // Without a host there is nowhere to ask, so the link stays closed.
    if (!overlay) co_return false;
    const QString scheme = url.scheme().toLower();
    auto* dialog = new ConsentDialog(
        &AppMessages::openLinkInAnotherApp,
        [scheme] { return appMessages().openLinkInAnotherAppDetail(scheme); },
        url.toString(QUrl::FullyEncoded), &AppMessages::cancel, &AppMessages::open);
    dialog->setObjectName(QStringLiteral("otherAppLinkDialog"));
    const std::optional<bool> agreed = co_await overlay->showDialog<bool>(dialog, owner);
    // A dialog dismissed without an answer gives no value, which counts as a no just like false.
    if (agreed != true) co_return false;
  }
  try {
    co_return open(url);
  } catch (...) {
    co_return false;  // an opener that fails is a link that did not open
  }
}
