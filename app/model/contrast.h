// WCAG contrast between colours and between tones.
#pragma once

#include <QtGlobal>

// (lighter + 0.05) / (darker + 0.05) of the relative luminances: 1 .. 21.
double contrastRatio(quint32 first, quint32 second);
double contrastRatioOfTones(double first, double second);

// The tone nearest to preferred whose contrast with background reaches ratio (or the best
// contrast there is when none does).
double toneWithContrast(double background, double preferred, double ratio);
