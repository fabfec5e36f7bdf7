/*
 * Tests a wanted label against the labels of the other profiles and, on a clash, steps its
 * trailing number up until no other profile has it.
 */
#include "model/profile_label.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool labelTaken(const QList<Profile>& profiles, const QString& label, qint64 id) {
  return std::any_of(profiles.cbegin(), profiles.cend(), [&](const Profile& profile) {
    // The profile's own entry is skipped, so saving it again under the label it already has is no
    // clash.
    return profile.id != id && profile.label == label;
  });
}

}  // namespace

QString uniqueProfileLabel(const QList<Profile>& profiles, const QString& label, qint64 id) {
  const QString trimmed = label.trimmed();
  QString candidate = trimmed.isEmpty() ? QString::number(id) : trimmed;
  if (!labelTaken(profiles, candidate, id)) return label;
  do {
    candidate = nextCopyLabel(candidate);
  } while (labelTaken(profiles, candidate, id));
  return candidate;
}

QString nextCopyLabel(const QString& label) {
  static const QRegularExpression copySuffix(QStringLiteral("\\((\\d+)\\)$"));
  const QRegularExpressionMatch match = copySuffix.match(label);
  if (!match.hasMatch()) return label + QStringLiteral("(1)");
  // Office(9) gives the capture 9 and becomes Office(10).
  const QString number = QString::number(match.captured(1).toULongLong() + 1);
  return label.left(match.capturedStart()) + u'(' + number + u')';
}
