#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

// The text as a QR code of `size` pixels, modules in `foreground` on `background`; none when
// the text cannot be encoded.
std::optional<QImage> qrCodeImage(const QString& text, int size, QColor foreground,
                                  QColor background);
