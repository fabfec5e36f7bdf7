/*
 * Lays a notice out as a column: a tappable head, an optional picture, then either the content or
 * a row inviting the reader to open it. The card keeps no open or closed state of its own:
 * `expanded` is fixed at construction, a tap only emits toggled(), and the owner answers by
 * building another card with the opposite flag. Stylesheet and icon colours are also resolved once
 * here, so a theme change needs a new card as well.
 */
#include "pages/account/notice_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/rich_content_html.h"
#include "controls/rich_content_view.h"
#include "controls/theme.h"
#include "pages/account/account_icons.h"
#include "pages/account/cover_image.h"
#include "pages/account/notice_records.h"

namespace {

constexpr int kImageHeight = 180;

QLabel* iconOf(char32_t icon, const QColor& color, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(MaterialIcon::pixmap(icon, color, size));
  return label;
}

// A row that reports a press released inside it.
class TapRow : public QWidget {
 public:
  TapRow(const QString& name, std::function<void()> tapped, QWidget* parent)
      : QWidget(parent), tapped_(std::move(tapped)) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt keeps sending the mouse to the widget where the press began, so the release can land
    // outside the row; the check lets the user cancel by dragging off. The handler may lead to
    // this card being replaced, so its owner must defer the deletion while tapped_ is still
    // running.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      tapped_();
  }

 private:
  std::function<void()> tapped_;
};

}  // namespace

NoticeCard::NoticeCard(const Json& notice, bool expanded, QNetworkAccessManager& network,
                       QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("noticeCard"));
  const ColorScheme scheme = themeSchemeOf(*this);
  const QColor secondary = QColor::fromRgba(scheme.onSurfaceVariant);
  QColor contentBackground = QColor::fromRgba(scheme.surfaceContainerHighest);
  contentBackground.setAlphaF(0.3);
  // The second rule reaches the content box built below by its object name. Its bottom corners
  // repeat the card's 12px radius so the tinted box does not square them off, and its colour is
  // written with HexArgb because plain name() would drop the 0.3 alpha.
  setStyleSheet(QStringLiteral("#noticeCard { background: %1; border-radius: 12px; }"
                               "#noticeContent { background: %2; border-bottom-left-radius: 12px;"
                               " border-bottom-right-radius: 12px; }")
                    .arg(QColor::fromRgba(scheme.surfaceContainer).name(),
                         contentBackground.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* head = new TapRow(
      QStringLiteral("noticeHead"), [this] { emit toggled(); }, this);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(16, 12, 12, 12);
  headRow->addWidget(iconOf(account_icons::notice, QColor::fromRgba(scheme.primary), 20, head));
  // Cut only when it has no room, with the whole title as its tooltip then.
  auto* title = new OverflowTooltipText(
      UiText::fixed(noticeTitle(notice)),
      [](const Look& look) {
        QFont font = look.font(TextRole::bodyMedium);
        font.setBold(true);
        return font;
      },
      head);
  title->setObjectName(QStringLiteral("noticeTitle"));
  // The stretch gives the title the spare width, which pushes the date and indicator to the right
  // edge.
  headRow->addWidget(title, 1);
  if (const std::optional<QString> date = noticeDate(notice)) {
    headRow->addWidget(iconOf(account_icons::date, secondary, 14, head));
    auto* dateLabel = new QLabel(*date, head);
    dateLabel->setObjectName(QStringLiteral("noticeDate"));
    dateLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(secondary.name()));
    headRow->addWidget(dateLabel);
  }
  auto* indicator =
      iconOf(expanded ? account_icons::collapse : account_icons::expand, secondary, 20, head);
  indicator->setObjectName(expanded ? QStringLiteral("collapseIndicator")
                                    : QStringLiteral("expandIndicator"));
  headRow->addWidget(indicator);
  column->addWidget(head);

  const QString image = noticeImageUrl(notice);
  // The picture shows in both states; a missing or non-string address reads as empty and adds no
  // widget.
  if (!image.isEmpty()) column->addWidget(new CoverImage(QUrl(image), network, kImageHeight, this));

  const QString content = noticeContent(notice);
  // A collapsed card without content gets no details row, though its head still reports taps.
  if (expanded) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("noticeContent"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(16, 16, 16, 16);
    boxLayout->addWidget(new RichContentView(content, RichContentProfile::notice, box));
    column->addWidget(box);
  } else if (!content.isEmpty()) {
    auto* details = new TapRow(
        QStringLiteral("clickToViewDetails"), [this] { emit toggled(); }, this);
    auto* row = new QHBoxLayout(details);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(iconOf(account_icons::details, secondary, 14, details));
    auto* text = textLabel(&AppMessages::clickToViewDetails, details);
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(secondary.name()));
    row->addWidget(text, 1);
    column->addWidget(details);
  }
}
