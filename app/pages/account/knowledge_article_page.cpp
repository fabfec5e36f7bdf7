/*
 * Shows one knowledge article, chosen by its id. The base class is given a function that fetches
 * the answer, and buildContent() turns that answer into the article view or the empty view.
 * Pulling the article down runs reload() on the page.
 */
#include "pages/account/knowledge_article_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/pull_to_refresh.h"
#include "controls/rich_content_html.h"
#include "controls/rich_content_view.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_icons.h"
#include "pages/account/content_state_views.h"
#include "pages/account/knowledge_records.h"
#include "pages/account/knowledge_requests.h"

namespace {

constexpr int kBodyGap = 24;

}  // namespace

// The lambda keeps pointers to the panel and the container, not the services value, which is gone
// after construction. Both objects must stay alive for as long as the page may load.
KnowledgeArticlePage::KnowledgeArticlePage(KnowledgeServices services, qint64 id, QWidget* parent)
    : PanelContentPage([panel = &services.panel, container = &services.container,
                        id] { return fetchKnowledgeArticleIn(*panel, *container, id); },
                       parent) {
  setObjectName(QStringLiteral("knowledgeArticle"));
  // Called here and not left to the base constructor, since a virtual call made there would not
  // reach this class's buildContent().
  rebuild();
}

// No answer is not treated as a failure here: it shows the empty view with its icon and text.
QWidget* KnowledgeArticlePage::buildContent(const std::optional<Json>& answer) {
  return answer ? buildArticle(*answer)
                : makeEmptyView(account_icons::knowledge, appMessages().noKnowledge(), std::nullopt,
                                this);
}

// The records are read from the answer on each call and the whole widget tree is made new, so
// nothing from an earlier article has to be updated.
QWidget* KnowledgeArticlePage::buildArticle(const Json& answer) {
  const KnowledgeArticle article = knowledgeArticleOfAnswer(answer);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("articleScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(8);
  auto* title = new QLabel(article.title, content);
  title->setObjectName(QStringLiteral("articleTitle"));
  title->setWordWrap(true);
  bindPixelFont(*title, 22, QFont::Bold);
  column->addWidget(title);
  auto* meta = new QHBoxLayout;
  meta->setSpacing(6);
  auto* category = new QLabel(article.category, content);
  category->setObjectName(QStringLiteral("articleCategory"));
  // The names in braces are placeholders and not valid style sheet values; bindStyleSheet() has to
  // put colours and a size in their place before Qt can use the text.
  bindStyleSheet(*category, QStringLiteral("background: {secondaryContainer}; color: "
                                           "{onSecondaryContainer}; border-radius: 8px; "
                                           "padding: 2px 8px; font-size: {text:12};"));
  meta->addWidget(category);
  // The icon and the time go together: without a time of change the row holds just the category.
  if (article.updatedAt) {
    auto* icon = new QLabel(content);
    bindIcon(*icon, account_icons::time, &ColorScheme::onSurfaceVariant, 14);
    meta->addWidget(icon);
    auto* time = new QLabel(formatTimestamp(*article.updatedAt), content);
    time->setObjectName(QStringLiteral("articleTime"));
    bindStyleSheet(*time, QStringLiteral("color: {onSurfaceVariant}; font-size: {text:12};"));
    meta->addWidget(time);
  }
  // Takes up the rest of the row, so the category and time stay small at the left instead of being
  // spread over the width.
  meta->addStretch();
  column->addLayout(meta);
  column->addSpacing(kBodyGap);
  auto* body = new RichContentView(article.body, RichContentProfile::article, content);
  body->setObjectName(QStringLiteral("articleBody"));
  column->addWidget(body);
  // Keeps a short article at the top when the viewport is taller than the content.
  column->addStretch();
  scroll->setWidget(content);
  // Attached to this scroll area, so a new one is made with each article view.
  new PullToRefresh(*scroll, [this] { return reload(); });
  return scroll;
}
