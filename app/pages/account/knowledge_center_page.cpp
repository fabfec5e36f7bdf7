/*
 * Shows the help articles as a scrolling column of cards, one card to a category and one tappable
 * row to an article. The constructor hands the base page a fetch through fetchKnowledgeListIn, and
 * buildContent turns an answer into records and chooses between the empty view and buildList,
 * which has buildCategory fill one card after another. A tap runs from KnowledgeItemRow through
 * its callback to openArticle, which opens a side page by the navigator. The services are
 * references, so the panel, the container and the navigator must outlive the page.
 */
#include "pages/account/knowledge_center_page.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/pull_to_refresh.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_icons.h"
#include "pages/account/content_state_views.h"
#include "pages/account/knowledge_article_page.h"
#include "pages/account/knowledge_requests.h"
#include "pages/account/knowledge_texts.h"
#include "pages/account/refreshable_side_page.h"

namespace {

constexpr int kArticleWidth = 600;

QLabel* iconOf(char32_t icon, ColorRole color, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  bindIcon(*label, icon, color, size);
  return label;
}

// One article row of a category card; the whole row is the tap target.
class KnowledgeItemRow : public QWidget {
 public:
  // Reads the item during construction and keeps nothing of it but the callback, so a changed item
  // needs a new row.
  KnowledgeItemRow(const KnowledgeItem& item, std::function<void()> open, QWidget* parent)
      : QWidget(parent), open_(std::move(open)) {
    setObjectName(QStringLiteral("knowledgeItem"));
    setCursor(Qt::PointingHandCursor);
    const ColorRole secondary = &ColorScheme::onSurfaceVariant;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 12, 10);
    // Top alignment holds the icon beside the first line when a long title wraps onto several.
    row->addWidget(iconOf(account_icons::article, &ColorScheme::primary, 18, this), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(item.title, this);
    title->setWordWrap(true);
    texts->addWidget(title);
    // Without a change time the row has no second line at all. The age is worked out once, against
    // the clock at construction, and stays as written until the row is built again.
    if (item.updatedAt) {
      auto* time = new QHBoxLayout;
      time->setSpacing(4);
      time->addWidget(iconOf(account_icons::time, secondary, 12, this));
      auto* ago = new QLabel(formatTimeAgo(*item.updatedAt, QDateTime::currentDateTime()), this);
      ago->setObjectName(QStringLiteral("timeAgo"));
      bindStyleSheet(*ago, QStringLiteral("color: {onSurfaceVariant}; font-size: {text:12};"));
      time->addWidget(ago);
      time->addStretch();
      texts->addLayout(time);
    }
    row->addLayout(texts, 1);
    // The arrow points towards the reading end, so right-to-left layouts take the other glyph. The
    // direction is read once, here, after the parent has been set and its direction inherited.
    const char32_t arrow =
        layoutDirection() == Qt::RightToLeft ? account_icons::back : account_icons::chevronRight;
    row->addWidget(iconOf(arrow, secondary, 18, this));
  }

 protected:
  // A press that is dragged off the row and released outside it does not count as a tap, nor does
  // a button other than the left one.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open_();
  }

 private:
  std::function<void()> open_;
};

}  // namespace

// The fetch captures the addresses of the panel and the container themselves, not of the services
// parameter, which is gone once the constructor returns.
KnowledgeCenterPage::KnowledgeCenterPage(KnowledgeServices services, QWidget* parent)
    : PanelContentPage(
          [panel = &services.panel, container = &services.container] {
            return fetchKnowledgeListIn(*panel, *container);
          },
          parent),
      services_(services) {
  setObjectName(QStringLiteral("knowledgeCenter"));
  // Called from this body because virtual calls made in the base constructor would not reach this
  // class's buildContent, and services_ would not be set yet.
  rebuild();
}

QWidget* KnowledgeCenterPage::buildContent(const std::optional<Json>& answer) {
  // No answer gives an empty list and so the empty view. fromJson may throw on an item that is no
  // object, but an answer from fetchKnowledgeListIn has already been through the same parse.
  const KnowledgeListResponse list =
      answer ? KnowledgeListResponse::fromJson(*answer) : KnowledgeListResponse{};
  return list.categories.isEmpty() ? makeEmptyView(account_icons::knowledge,
                                                   appMessages().noKnowledge(), std::nullopt, this)
                                   : buildList(list);
}

QWidget* KnowledgeCenterPage::buildList(const KnowledgeListResponse& list) {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("knowledgeList"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Makes the column follow the viewport's width, which lets long titles wrap.
  scroll->setWidgetResizable(true);
  auto* cards = new QWidget(scroll);
  auto* layout = new QVBoxLayout(cards);
  layout->setContentsMargins(12, 8, 12, 16);
  layout->setSpacing(12);
  for (const KnowledgeCategory& category : list.categories)
    layout->addWidget(buildCategory(category, cards));
  // Takes up the spare height, so that a few cards stay at the top at their own size.
  layout->addStretch();
  scroll->setWidget(cards);
  new PullToRefresh(*scroll, [this] { return reload(); });
  return scroll;
}

QWidget* KnowledgeCenterPage::buildCategory(const KnowledgeCategory& category, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("knowledgeCategory"));
  // A style sheet reaches the card's descendants too, so the id selectors keep the background and
  // radius off the labels and let this one sheet colour the dividers as well.
  bindStyleSheet(*card, QStringLiteral("#knowledgeCategory { background: {surfaceContainer}; "
                                       "border-radius: 12px; }"
                                       "#knowledgeDivider { background: {outlineVariant}; }"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(0);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(16, 10, 16, 10);
  // The name lines up with the article titles below it.
  head->setSpacing(4);
  head->addWidget(iconOf(account_icons::folder, &ColorScheme::primary, 20, card));
  auto* name = new QLabel(category.name, card);
  name->setStyleSheet(QStringLiteral("font-weight: bold;"));
  head->addWidget(name, 1);
  auto* count = new QLabel(QString::number(category.items.size()), card);
  count->setObjectName(QStringLiteral("categoryCount"));
  bindStyleSheet(*count, QStringLiteral("background: {primaryContainer}; color: "
                                        "{onPrimaryContainer}; border-radius: 8px; padding: "
                                        "1px 8px; font-size: {text:12};"));
  head->addWidget(count);
  column->addLayout(head);
  // A divider goes before each row, so the first one parts the heading from the articles and none
  // follows the last: three articles give three dividers.
  for (const KnowledgeItem& item : category.items) {
    auto* divider = new QFrame(card);
    divider->setObjectName(QStringLiteral("knowledgeDivider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    // The item is captured by value, since the list it comes from is local to buildContent and is
    // gone by the time of a tap.
    column->addWidget(new KnowledgeItemRow(
        item, [this, item] { openArticle(item); }, card));
  }
  return card;
}

// The factory holds its own copies of the services and the id and does not touch this page or the
// item when it runs.
void KnowledgeCenterPage::openArticle(const KnowledgeItem& item) {
  const KnowledgeServices services = services_;
  const qint64 id = item.id;
  openRefreshableSidePage(
      services_.navigator, this, UiText::fixed(item.title),
      [services, id] { return new KnowledgeArticlePage(services, id); }, kArticleWidth);
}

QWidget* makeKnowledgeCentre(KnowledgeServices services, SheetType type) {
  return new RefreshableSidePage(type, &AppMessages::knowledgeCenter,
                                 new KnowledgeCenterPage(services));
}
