/*
 * Builds the key from a list of the parts present, so that an absent one leaves no stray "_"
 * behind.
 */
#include "profiles/link_key.h"

#include <QStringList>

QString linkKey(const ProfileRuleLink& link) {
  QStringList parts;
  if (link.profileId) parts << QString::number(*link.profileId);
  parts << QString::number(link.ruleId);
  if (link.scene) {
    const std::string_view scene = enumMemberName(*link.scene);
    parts << QString::fromLatin1(scene.data(), qsizetype(scene.size()));
  }
  return parts.join(u'_');
}
