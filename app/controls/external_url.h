#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The system's opener.
std::function<bool(const QUrl&)> defaultUrlOpener();

// Opens a tapped link of panel content outside the app when it is an http, https or mailto
// address; anything else (no scheme, unparsable text, another scheme) is ignored silently, and
// so is a failure of the opener.
void openExternalUrl(const QString& link,
                     const std::function<bool(const QUrl&)>& opener = defaultUrlOpener());
