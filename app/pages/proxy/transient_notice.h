#pragma once

#include <QString>

class OverlayHost;
class QObject;

// A notice dialog with a check mark that a tap outside does not close; it closes itself after
// 2 s unless closed before.
void showTransientNotice(OverlayHost& overlay, QObject* owner, const QString& text);
