#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens an address outside the app; false when it could not.
using UrlOpener = std::function<bool(const QUrl&)>;
// The platform's opener.
bool openWithPlatform(const QUrl& url);

// A notice's link: refused and failing links are ignored silently. True when it opened.
bool openExternalLink(const QString& text, const UrlOpener& open = openWithPlatform);
// A banner's link: a refused or failing link shows "Unable to open link".
void openBannerLink(const QString& link, const std::function<void(QString)>& showError,
                    const UrlOpener& open = openWithPlatform);
