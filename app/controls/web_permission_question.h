#pragma once

#include <QUrl>
#include <functional>

#include "controls/web_engine.h"

class QWidget;

// Asks in a dialog over the widget whether the site may use the device: the device in the
// question, the site under it, Deny and Allow. A dismissed question, or a widget outside any
// window's overlays, is a refusal. The answer is the web view's to keep (WebViewOptions).
void askWebPermission(QWidget* owner, const QUrl& origin, WebDevice device,
                      std::function<void(bool)> answer);
