#pragma once

#include <QCoroTask>
#include <QUrl>

#include "controls/external_link.h"

class QWidget;

// Where a link that leaves the app goes: a web address to the browser at once; another app's
// address (a payment app's scheme, ssh:, mailto:, ...) only once the user agreed; file, data and
// script addresses, and addresses that do not parse, never.
enum class OutsideLinkKind { web, otherApp, refused };
OutsideLinkKind outsideLinkKindOf(const QUrl& url);

// Opens the link by that rule, asking first in a dialog over `owner` ("Open this link in another
// app?", with its scheme and the whole address, Cancel and Open). True once the opener took it.
QCoro::Task<bool> openOutsideLink(QUrl url, QWidget* owner, UrlOpener open = openWithPlatform);
