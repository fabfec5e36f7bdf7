/*
 * Picks notices out of the panel's JSON and turns one into a line of plain text. The small readers
 * check the type of a field before they convert it, so a missing or oddly typed field yields a
 * default. Both selections share the same filter and differ in order, so banner and popup may show
 * different notices.
 */
#include "pages/proxy/panel_notice.h"

#include <QTextDocumentFragment>

#include "controls/rich_content_html.h"

namespace {

// A missing field hides the notice, and so does a string such as "1".
bool isShown(const Json& notice) {
  const auto it = notice.find("show");
  if (it == notice.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_number() && it->get<double>() == 1;
}

bool isDashboardTag(const QString& tag) {
  return tag == QLatin1String("OpenClash") || tag == QStringLiteral("弹窗");
}

// A list of tags holding one of the dashboard's tags as a whole element.
bool isTagged(const Json& notice) {
  const auto it = notice.find("tags");
  if (it == notice.end() || !it->is_array()) return false;
  return std::any_of(it->begin(), it->end(), [](const Json& tag) {
    return tag.is_string() && isDashboardTag(tag.get<QString>());
  });
}

// Without a numeric time a notice counts as 0 and loses to one with a later time.
double createdAt(const Json& notice) {
  const auto it = notice.find("created_at");
  return it != notice.end() && it->is_number() ? it->get<double>() : 0;
}

QString textOf(const Json& notice, const char* key) {
  const auto it = notice.find(key);
  return it != notice.end() && it->is_string() ? it->get<QString>() : QString();
}

}  // namespace

std::optional<PanelNotice> dashboardNotice(const Json& notices) {
  if (!notices.is_array()) return std::nullopt;
  const Json* newest = nullptr;
  for (const Json& notice : notices) {
    if (!notice.is_object() || !isShown(notice) || !isTagged(notice)) continue;
    // The comparison is strict, so among equal times the earlier entry stays: of 5, 9 and 9 the
    // second is taken.
    if (!newest || createdAt(notice) > createdAt(*newest)) newest = &notice;
  }
  if (!newest) return std::nullopt;
  return PanelNotice{textOf(*newest, "title"), textOf(*newest, "content")};
}

std::optional<PanelNotice> popupNotice(const Json& notices) {
  if (!notices.is_array()) return std::nullopt;
  for (const Json& notice : notices)
    if (notice.is_object() && isShown(notice) && isTagged(notice))
      return PanelNotice{textOf(notice, "title"), textOf(notice, "content")};
  return std::nullopt;
}

QString noticeBannerText(const PanelNotice& notice) {
  const QString content = notice.content.trimmed();
  if (!looksLikeMarkdown(content)) return stripHtml(content);
  // Markdown reads as its text: the marks go, and so do the references the converter wrote.
  QString text = QTextDocumentFragment::fromHtml(toDisplayHtml(content, RichContentProfile::notice))
                     .toPlainText();
  // Qt's text keeps this character in the place of an embedded object such as an image.
  text.remove(QChar::ObjectReplacementCharacter);
  return text.simplified();
}
