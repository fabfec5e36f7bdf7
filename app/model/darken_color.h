#pragma once

#include <QtGlobal>

// The colour with amount / 100 taken off its HSL lightness (clamped), alpha kept: amounts
// below 1 change nothing, amounts above 100 give opaque black.
quint32 darkenColor(quint32 argb, int amount = 10);
