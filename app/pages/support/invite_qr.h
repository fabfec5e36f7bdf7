#pragma once

#include <QImage>
#include <QString>

// The QR code of the text (error correction M, square modules) on a square of `size` pixels
// with an inner padding of 10; light on dark when `dark`. A null image when it cannot encode.
QImage inviteQrImage(const QString& text, bool dark, int size = 200);
