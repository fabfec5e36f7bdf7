/*
 * Turns panel text into the HTML that is drawn. toDisplayHtml() sorts it: Markdown goes to
 * markdownToHtml(), text with a tag is handed back as it is, and the rest is put in a paragraph.
 * The Markdown path parses with cmark-gfm into a node tree, lets four passes rewrite that tree in
 * place and then renders it. Each pass lists its nodes with nodesOfType() first, then changes them
 * or swaps them for raw HTML or custom nodes. The order counts: a heading turned into raw HTML no
 * longer shows its text to the other passes.
 */
#include "controls/rich_content_html.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <vector>

#include "controls/private/emoji_shortcodes.h"
#include "l10n/message_catalogue.h"

namespace {

// Multiline mode lets ^ and $ match at every line, so one heading, list item, rule or table row
// anywhere in the text is enough. The inline forms need no line start: "2*3*4" counts, since "*3*"
// reads as emphasis.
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
struct IterFree {
  void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};

QString literalOf(cmark_node* node) { return QString::fromUtf8(cmark_node_get_literal(node)); }

// The nodes of the document of one type, in document order (collected first: the passes below
// change the tree).
std::vector<cmark_node*> nodesOfType(cmark_node* document, cmark_node_type type) {
  std::vector<cmark_node*> nodes;
  std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(document));
  for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
    cmark_node* node = cmark_iter_get_node(iter.get());
    // A container is met twice, on entering and on leaving; taking ENTER alone lists each node
    // once.
    if (event == CMARK_EVENT_ENTER && cmark_node_get_type(node) == type) nodes.push_back(node);
  }
  return nodes;
}

// Replaces the node by a custom block that writes `enter` and `exit` around its children.
void wrapChildren(cmark_node* node, const QString& enter, const QString& exit) {
  cmark_node* block = cmark_node_new(CMARK_NODE_CUSTOM_BLOCK);
  cmark_node_set_on_enter(block, enter.toUtf8().constData());
  cmark_node_set_on_exit(block, exit.toUtf8().constData());
  // Appending unlinks the child from its old parent, so the first child is a new one each time
  // round; the break ends the loop if cmark refuses one. The moved children keep their addresses,
  // so a nested quote already listed by the caller stays valid.
  while (cmark_node* child = cmark_node_first_child(node))
    if (!cmark_node_append_child(block, child)) break;
  cmark_node_replace(node, block);
  // cmark_node_replace() only unlinks the old node; freeing it is left to the caller.
  cmark_node_free(node);
}

QString textContentOf(cmark_node* node) {
  QString text;
  std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(node));
  for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
    cmark_node* child = cmark_iter_get_node(iter.get());
    const cmark_node_type type = cmark_node_get_type(child);
    if (event == CMARK_EVENT_ENTER && (type == CMARK_NODE_TEXT || type == CMARK_NODE_CODE))
      text += literalOf(child);
  }
  return text;
}

// The anchor of a heading as GitHub writes it: lower case, letters, digits, "-" and "_" kept,
// blanks turned into "-"; a repeat gets "-1", "-2"...
QString headingAnchor(const QString& text, QHash<QString, int>& seen) {
  // Other characters are dropped without closing the gap: "Setup & Use" gives "setup--use".
  QString slug;
  for (const QChar c : text.trimmed().toLower()) {
    if (c.isLetterOrNumber() || c == u'-' || c == u'_')
      slug += c;
    else if (c == u' ')
      slug += u'-';
  }
  // Repeats are counted by the plain slug, so the third "Setup" finds 2 and becomes "setup-2".
  const int repeats = seen.value(slug, 0);
  seen.insert(slug, repeats + 1);
  return repeats == 0 ? slug : slug + u'-' + QString::number(repeats);
}

// Each heading is written with its anchor as the id: the heading rendered alone, its opening tag
// given the id, stands in as an HTML block.
void anchorHeadings(cmark_node* document, cmark_llist* extensions, int options) {
  QHash<QString, int> seen;
  for (cmark_node* heading : nodesOfType(document, CMARK_NODE_HEADING)) {
    const QString opening = QStringLiteral("<h%1>").arg(cmark_node_get_heading_level(heading));
    const QString id = headingAnchor(textContentOf(heading), seen);
    char* rendered = cmark_render_html(heading, options, extensions);
    QString html = QString::fromUtf8(rendered);
    cmark_get_default_mem_allocator()->free(rendered);
    if (!html.startsWith(opening)) continue;
    // For "<h2>" the insertion point is 3, just before the ">", so the id lands inside the opening
    // tag.
    html.insert(opening.size() - 1, QStringLiteral(" id=\"%1\"").arg(id.toHtmlEscaped()));
    cmark_node* block = cmark_node_new(CMARK_NODE_HTML_BLOCK);
    cmark_node_set_literal(block, html.toUtf8().constData());
    cmark_node_replace(heading, block);
    cmark_node_free(heading);
  }
}

// A quote whose first line is only "[!NOTE]", "[!TIP]", "[!IMPORTANT]", "[!WARNING]" or
// "[!CAUTION]" becomes an alert block with its title.
void convertAlerts(cmark_node* document) {
  static const QRegularExpression marker(
      QStringLiteral(R"(^\[!(note|tip|important|warning|caution)\]\s*$)"),
      QRegularExpression::CaseInsensitiveOption);
  const AppMessages& m = appMessages();
  for (cmark_node* quote : nodesOfType(document, CMARK_NODE_BLOCK_QUOTE)) {
    cmark_node* paragraph = cmark_node_first_child(quote);
    if (!paragraph || cmark_node_get_type(paragraph) != CMARK_NODE_PARAGRAPH) continue;
    cmark_node* first = cmark_node_first_child(paragraph);
    if (!first || cmark_node_get_type(first) != CMARK_NODE_TEXT) continue;
    const QRegularExpressionMatch match = marker.match(literalOf(first));
    cmark_node* after = cmark_node_next(first);
    // The marker must have its line to itself: "[!NOTE] **text**" also starts with a matching text
    // node, but a strong node follows it, so it stays a quote.
    if (!match.hasMatch() || (after && cmark_node_get_type(after) != CMARK_NODE_SOFTBREAK &&
                              cmark_node_get_type(after) != CMARK_NODE_LINEBREAK))
      continue;
    const QString kind = match.captured(1).toLower();
    const QString title = kind == u"note"        ? m.alertNote()
                          : kind == u"tip"       ? m.alertTip()
                          : kind == u"important" ? m.alertImportant()
                          : kind == u"warning"   ? m.alertWarning()
                                                 : m.alertCaution();
    // The marker and its line break go, or they would be drawn under the title; a paragraph that
    // held nothing else goes too, so no empty one is left.
    cmark_node_free(first);
    if (after) cmark_node_free(after);
    if (!cmark_node_first_child(paragraph)) cmark_node_free(paragraph);
    wrapChildren(quote,
                 QStringLiteral("<div class=\"markdown-alert markdown-alert-%1\">\n"
                                "<p class=\"markdown-alert-title\">%2</p>\n")
                     .arg(kind, title.toHtmlEscaped()),
                 QStringLiteral("</div>"));
  }
}

// ":name:" in text (never in code) becomes the emoji of that short code; unknown names stay.
void replaceEmojiShortcodes(cmark_node* document) {
  static const QRegularExpression shortcode(QStringLiteral(":([a-z0-9_+-]+):"),
                                            QRegularExpression::CaseInsensitiveOption);
  for (cmark_node* text : nodesOfType(document, CMARK_NODE_TEXT)) {
    const QString literal = literalOf(text);
    if (!literal.contains(u':')) continue;
    QString replaced;
    // Start of the text not copied yet. It moves only when an emoji is put in, to the end of a
    // match at least three characters long, so 0 afterwards means nothing was replaced and the
    // node can stay.
    qsizetype from = 0;
    // An unknown name's closing colon may open the next short code ("10:30:smile:").
    for (QRegularExpressionMatch match = shortcode.match(literal); match.hasMatch();) {
      const std::optional<QString> emoji = emojiOfShortcode(match.captured(1));
      qsizetype next = match.capturedStart() + 1;
      if (emoji) {
        replaced += literal.mid(from, match.capturedStart() - from) + *emoji;
        from = next = match.capturedEnd();
      }
      match = shortcode.match(literal, next);
    }
    if (from == 0) continue;
    replaced += literal.mid(from);
    cmark_node_set_literal(text, replaced.toUtf8().constData());
  }
}

// A code span that holds only a colour ("#0969da", "rgb(9, 105, 218)", "hsl(212, 92%, 45%)")
// shows a swatch of it after the code.
void addColourSwatches(cmark_node* document) {
  for (cmark_node* code : nodesOfType(document, CMARK_NODE_CODE)) {
    const QString literal = literalOf(code);
    const std::optional<QColor> colour = colourOfLiteral(literal);
    if (!colour) continue;
    cmark_node* html = cmark_node_new(CMARK_NODE_HTML_INLINE);
    // red(), green() and blue() also convert an HSL colour. The literal is filled in first and may
    // hold percent signs, but the accepted forms never put a digit after one, so the later arg()
    // calls do not take them for placeholders.
    const QString swatch =
        QStringLiteral(
            "<code>%1 <span class=\"color-swatch\" style=\"color: rgba(%2, %3, %4, %5)\">"
            "\u25CF</span></code>")
            .arg(literal.toHtmlEscaped())
            .arg(colour->red())
            .arg(colour->green())
            .arg(colour->blue())
            .arg(QString::number(colour->alphaF(), 'g', 3));
    cmark_node_set_literal(html, swatch.toUtf8().constData());
    cmark_node_replace(code, html);
    cmark_node_free(code);
  }
}

QString markdownToHtml(const QString& text) {
  static const bool registered = [] {
    cmark_gfm_core_extensions_ensure_registered();
    return true;
  }();
  Q_UNUSED(registered);
  // CMARK_OPT_UNSAFE makes cmark write raw HTML nodes out. Without it a comment would replace
  // them, and with them the swatches and the anchored headings, which are such nodes.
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
  // The parser splits text at signs such as "[" and "_". Joining the pieces lets the patterns
  // below see "[!NOTE]" or ":a_b:" within one node.
  cmark_consolidate_text_nodes(document.get());
  // The list belongs to the parser, which must therefore live until the last rendering.
  cmark_llist* extensions = cmark_parser_get_syntax_extensions(parser.get());
  // anchorHeadings() comes last: it renders each heading at once, so short codes and colours
  // inside it must already be replaced.
  replaceEmojiShortcodes(document.get());
  addColourSwatches(document.get());
  convertAlerts(document.get());
  anchorHeadings(document.get(), extensions, options);
  char* html = cmark_render_html(document.get(), options, extensions);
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
  // Counts the pieces between line ends, so a trailing line end adds one: "a\nb\nc\n" gives four
  // and passes.
  return text.split(QLatin1Char('\n')).size() > 3 && !text.contains(QLatin1Char('<'));
}

// Markdown is tested before tags, so HTML with a Markdown sign in it, such as a pair of backticks,
// also goes through cmark, which keeps the tags.
QString toDisplayHtml(const QString& text, RichContentProfile profile) {
  const bool markdown = profile == RichContentProfile::article ? looksLikeArticleMarkdown(text)
                                                               : looksLikeMarkdown(text);
  if (markdown) return markdownToHtml(text);
  if (tagPattern().match(text).hasMatch()) return text;
  return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

std::optional<QString> emojiOfShortcode(const QString& name) {
  const std::string key = name.toLower().toStdString();
  const std::span<const EmojiShortcode> table = emojiShortcodes();
  // The binary search needs the table sorted by name, with lower-case names, as the key is
  // lowered. It stops at the first name not before the key, which for an unknown name is another
  // entry or the end, hence the test after it.
  const auto it = std::lower_bound(
      table.begin(), table.end(), key,
      [](const EmojiShortcode& entry, const std::string& wanted) { return entry.name < wanted; });
  if (it == table.end() || it->name != key) return std::nullopt;
  return QString::fromUtf16(it->emoji.data(), qsizetype(it->emoji.size()));
}

std::optional<QColor> colourOfLiteral(const QString& literal) {
  static const QRegularExpression hex(
      QStringLiteral(R"(^#([0-9a-fA-F]{3}|[0-9a-fA-F]{4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$)"));
  static const QRegularExpression rgb(QStringLiteral(
      R"(^rgba?\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*(?:,\s*(\d*\.?\d+)\s*)?\)$)"));
  static const QRegularExpression hsl(QStringLiteral(
      R"(^hsla?\(\s*(\d{1,3})\s*,\s*(\d{1,3})%\s*,\s*(\d{1,3})%\s*(?:,\s*(\d*\.?\d+)\s*)?\)$)"));
  const QString text = literal.trimmed();
  if (const QRegularExpressionMatch m = hex.match(text); m.hasMatch()) {
    QString digits = m.captured(1);
    // Short forms double each digit: "#0af" becomes 00aaff, that is 0, 170, 255; a fourth digit
    // doubles into the alpha.
    if (digits.size() <= 4) {
      QString doubled;
      for (const QChar c : digits) doubled += QString(2, c);
      digits = doubled;
    }
    const auto channel = [&digits](int index) {
      return digits.mid(index * 2, 2).toInt(nullptr, 16);
    };
    return QColor(channel(0), channel(1), channel(2), digits.size() == 8 ? channel(3) : 255);
  }
  const auto alphaOf = [](const QRegularExpressionMatch& m) -> std::optional<double> {
    // Group 4 is the optional alpha; left out, the colour is opaque. Above 1 there is no result,
    // and the code span stays as it was.
    if (!m.hasCaptured(4)) return 1.0;
    const double alpha = m.captured(4).toDouble();
    if (alpha > 1) return std::nullopt;
    return alpha;
  };
  if (const QRegularExpressionMatch m = rgb.match(text); m.hasMatch()) {
    const int r = m.captured(1).toInt(), g = m.captured(2).toInt(), b = m.captured(3).toInt();
    const std::optional<double> alpha = alphaOf(m);
    if (r > 255 || g > 255 || b > 255 || !alpha) return std::nullopt;
    QColor colour(r, g, b);
    colour.setAlphaF(float(*alpha));
    return colour;
  }
  if (const QRegularExpressionMatch m = hsl.match(text); m.hasMatch()) {
    const int h = m.captured(1).toInt(), sat = m.captured(2).toInt(), l = m.captured(3).toInt();
    const std::optional<double> alpha = alphaOf(m);
    if (h > 360 || sat > 100 || l > 100 || !alpha) return std::nullopt;
    // fromHslF() takes fractions of 1: a hue of 212 gives about 0.589. A hue of 360 is accepted
    // and wraps to 0, which is the same hue.
    return QColor::fromHslF(float(h % 360) / 360.0F, float(sat) / 100.0F, float(l) / 100.0F,
                            float(*alpha));
  }
  return std::nullopt;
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
  // Tags become blanks, not nothing, so the words of neighbouring paragraphs stay apart; the runs
  // of blanks this leaves are squeezed next, which also takes out line ends.
  text.replace(tags, QStringLiteral(" "));
  text.replace(spaces, QStringLiteral(" "));
  return text.trimmed();
}
