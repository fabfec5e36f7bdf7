#pragma once

#include <QImage>

// The picture blurred with a Gaussian of the given sigma (in its pixels) in both directions,
// edges mirrored: three box passes each way, which come within a few per cent of the true curve.
QImage gaussianBlurred(const QImage& picture, qreal sigma);
