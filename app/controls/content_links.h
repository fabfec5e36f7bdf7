#pragma once

#include <QUrl>

// Links from the panel's content and the remote configuration open only as web or mail
// addresses; images load only over the web. Anything else (file, javascript, custom schemes) is
// refused.
bool isOpenableLink(const QUrl& link);
bool isLoadableImage(const QUrl& source);
