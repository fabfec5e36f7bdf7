/*
 * Maps a stored delay to the kind, text and colour of the delay box, testing the special values
 * before the measured ones.
 */
#include "pages/proxy/delay_display.h"

namespace {

const QColor kFailed(244, 67, 54);
const QColor kFast(76, 175, 80);
const QColor kSlow(197, 127, 10);

}  // namespace

DelayDisplay DelayDisplay::of(const std::optional<int>& delay) {
  if (!delay) return DelayDisplay{};
  if (*delay == 0) return DelayDisplay{Kind::progress, {}, {}};
  // Zero was taken above, so only negative values get here.
  if (*delay < 1) return DelayDisplay{Kind::text, QStringLiteral("Timeout"), kFailed};
  return DelayDisplay{Kind::text, QString::number(*delay) + QStringLiteral(" ms"),
                      *delay < 600 ? kFast : kSlow};
}
