/*
 * Reads notices from loosely typed JSON: a missing key or a value of the wrong type becomes an
 * empty string, no date or a hidden notice, not an exception.
 */
#include "pages/account/notice_records.h"

#include <QDateTime>

#include "l10n/message_catalogue.h"
#include "pages/account/knowledge_records.h"

namespace {

// The pointer looks into the notice and is valid only while that lives; a member holding JSON null
// still returns a non-null pointer.
const Json* memberOf(const Json& notice, const char* key) {
  if (!notice.is_object()) return nullptr;
  const auto found = notice.find(key);
  return found == notice.end() ? nullptr : &*found;
}

QString textOf(const Json& notice, const char* key) {
  const Json* value = memberOf(notice, key);
  return value && value->is_string() ? QString::fromStdString(value->get<std::string>())
                                     : QString();
}

}  // namespace

bool isVisibleNotice(const Json& notice) {
  const Json* show = memberOf(notice, "show");
  if (!show) return false;
  if (show->is_boolean()) return show->get<bool>();
  // Compared as a double so that 1 and 1.0 both count; the string "1" stays hidden.
  return show->is_number() && show->get<double>() == 1.0;
}

QList<Json> visibleNotices(const Json& notices) {
  QList<Json> shown;
  // Anything but an array counts as having no notices, so the page shows its empty view and not an
  // error.
  if (!notices.is_array()) return shown;
  for (const Json& notice : notices)
    if (isVisibleNotice(notice)) shown.append(notice);
  return shown;
}

QString noticeTitle(const Json& notice) { return textOf(notice, "title"); }
QString noticeContent(const Json& notice) { return textOf(notice, "content"); }
QString noticeImageUrl(const Json& notice) { return textOf(notice, "img_url"); }

std::optional<QString> noticeDate(const Json& notice) {
  const Json* created = memberOf(notice, "created_at");
  const std::optional<qint64> seconds =
      created && created->is_number() ? coerceIntOrNull(created) : std::nullopt;
  if (!seconds) return std::nullopt;
  // The day is that of the local zone: a notice created at 22:13 UTC shows the next day in UTC+8.
  return QDateTime::fromSecsSinceEpoch(*seconds).toLocalTime().toString(
      QStringLiteral("yyyy-MM-dd"));
}
