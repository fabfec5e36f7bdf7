#include "controls/rich_content_html.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <QDateTime>
#include <QRegularExpression>
#include <memory>

namespace {

const QRegularExpression& markdownPattern() {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^#{1,6}\s|\*\*.*\*\*|\*[^*\n]+\*|\[.*?\]\(.*?\)|!\[.*?\]\(.*?\)|^[-*+]\s|)"
                     R"(^\d+\.\s|^---+$|^```|`[^`]+`|^>\s|^\|.*\|$)"),
      QRegularExpression::MultilineOption);
  return pattern;
}

const QRegularExpression& tagPattern() {
  static const QRegularExpression pattern(QStringLiteral(R"(<[a-zA-Z][\s\S]*?>)"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

struct ParserFree {
  void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct NodeFree {
  void operator()(cmark_node* node) const { cmark_node_free(node); }
};

QString markdownToHtml(const QString& text) {
  static const bool registered = [] {
    cmark_gfm_core_extensions_ensure_registered();
    return true;
  }();
  Q_UNUSED(registered);
  const int options = CMARK_OPT_UNSAFE | CMARK_OPT_FOOTNOTES | CMARK_OPT_GITHUB_PRE_LANG;
  std::unique_ptr<cmark_parser, ParserFree> parser(cmark_parser_new(options));
  // No tag filter: operators' raw HTML passes through as written.
  for (const char* name : {"table", "strikethrough", "autolink", "tasklist"}) {
    if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
      cmark_parser_attach_syntax_extension(parser.get(), extension);
  }
  const QByteArray source = text.toUtf8();
  cmark_parser_feed(parser.get(), source.constData(), size_t(source.size()));
  std::unique_ptr<cmark_node, NodeFree> document(cmark_parser_finish(parser.get()));
  char* html =
      cmark_render_html(document.get(), options, cmark_parser_get_syntax_extensions(parser.get()));
  const QString result = QString::fromUtf8(html);
  cmark_get_default_mem_allocator()->free(html);
  return result + QLatin1Char('\n');
}

}  // namespace

bool looksLikeMarkdown(const QString& text) {
  if (text.trimmed().isEmpty()) return false;
  return markdownPattern().match(text).hasMatch();
}

bool looksLikeArticleMarkdown(const QString& text) {
  if (looksLikeMarkdown(text)) return true;
  if (text.trimmed().isEmpty()) return false;
  return text.split(QLatin1Char('\n')).size() > 3 && !text.contains(QLatin1Char('<'));
}

QString toDisplayHtml(const QString& text, RichContentProfile profile) {
  const bool markdown = profile == RichContentProfile::article ? looksLikeArticleMarkdown(text)
                                                               : looksLikeMarkdown(text);
  if (markdown) return markdownToHtml(text);
  if (tagPattern().match(text).hasMatch()) return text;
  return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

QString formatTimestamp(qint64 seconds) {
  return QDateTime::fromMSecsSinceEpoch(seconds * 1000)
      .toLocalTime()
      .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString stripHtml(const QString& html) {
  static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  QString text = html;
  text.replace(tags, QStringLiteral(" "));
  text.replace(spaces, QStringLiteral(" "));
  return text.trimmed();
}
