/*
 * Shows panel content in a text browser that is as tall as its text and has no scroll bars. The
 * content is made into HTML once and set again with a fresh style sheet for a new look. The
 * document asks loadResource() for its pictures, which answers with a finished picture, an error
 * box, or a ring while fetchImage() downloads. The end of a download swaps the ring for its result
 * in the document and has the text laid out again. heights_ keeps measured heights by width and
 * must be emptied whenever text or pictures change.
 */
#include "controls/rich_content_view.h"

#include <QAbstractTextDocumentLayout>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "controls/content_links.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/outside_link.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"

namespace {

constexpr int kErrorBoxHeight = 48;
constexpr int kLoadingHeight = 120;
constexpr int kRingSide = 24;
constexpr int kNoticeRingSpace = 24;
constexpr qreal kImageRadius = 8;
// Pictures beyond this size are refused rather than held in memory.
constexpr qint64 kMaxImageBytes = 16 * 1024 * 1024;

QString rgba(quint32 argb, double opacity = 1.0) {
  const QColor color = QColor::fromRgba(argb);
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(opacity);
}

QImage roundedCorners(const QImage& image) {
  QImage rounded(image.size(), QImage::Format_ARGB32_Premultiplied);
  rounded.fill(Qt::transparent);
  QPainter painter(&rounded);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rounded.rect()), kImageRadius, kImageRadius);
  painter.setClipPath(clip);
  painter.drawImage(0, 0, image);
  return rounded;
}

}  // namespace

QString richContentStyleSheet(RichContentProfile profile, const QWidget& widget) {
  const Look look = lookOf(widget);
  const ColorScheme& s = look.scheme;
  // Font sizes follow the text scale.
  const auto px = [&look](int size) { return qRound(size * look.textScale); };
  const bool article = profile == RichContentProfile::article;
  const QString outline = rgba(s.outline, 0.3);
  // The first arg() call fills %1 to %9 with colours; the two after it fill %10 and %11 with the
  // body and code sizes. At a text scale of 1.25 these are 18 (from 17.5) and 16 (from 16.25);
  // margins are not scaled.
  QString sheet =
      QStringLiteral(
          "body { font-size: %10px; line-height: 160%; color: %1; margin: 0; padding: 0; }"
          "div { margin: 0; padding: 0; }"
          "a { color: %2; text-decoration: underline; font-weight: 500; }"
          "strong { color: %2; font-weight: 700; } b { font-weight: 700; }"
          "ul, ol { margin-top: 4px; margin-bottom: 4px; }"
          "table { margin-top: 8px; margin-bottom: 8px; border: 1px solid %3; }"
          "thead { background-color: %4; }"
          "th { padding: 4px 6px; border: 1px solid %3; font-weight: 700; "
          "background-color: %5; }"
          "td { padding: 4px 6px; border: 1px solid %3; }"
          "code { font-family: JetBrainsMono; font-size: %11px; background-color: %4; }"
          "pre { font-family: JetBrainsMono; margin-top: 8px; margin-bottom: 8px; "
          "padding: 8px; background-color: %6; }"
          "blockquote { font-style: italic; color: %7; margin-left: 4px; margin-top: "
          "8px; margin-bottom: 8px; padding-left: 8px; border-left: 3px solid %8; }"
          "hr { margin-top: 12px; margin-bottom: 12px; border-top: 1px solid %9; }"
          ".markdown-alert-title { font-weight: 700; color: %2; }")
          .arg(rgba(s.onSurface), rgba(s.primary), outline, rgba(s.surfaceContainerHighest, 0.5),
               rgba(s.primaryContainer, 0.3), rgba(s.surfaceContainerHighest, 0.3),
               rgba(s.onSurfaceVariant), rgba(s.primary, 0.5), rgba(s.outline, 0.5))
          .arg(px(14))
          .arg(px(13));
  const QString heading = QStringLiteral("font-weight: 700; color: %1;").arg(rgba(s.onSurface));
  const int sizes[] = {24, 20, 16, 14, 13, 12};
  const int articleMargins[][2] = {{24, 12}, {20, 10}, {16, 8}, {12, 6}, {10, 6}, {8, 4}};
  const int noticeMargins[][2] = {{16, 8}, {12, 6}, {8, 4}, {8, 4}};
  // Notices and popups style four heading levels, the number of rows in noticeMargins. Level 1 of
  // an article writes h2 with size 20 and margins 20 and 10.
  for (int level = 0; level < (article ? 6 : 4); ++level) {
    const auto& margins = article ? articleMargins[level] : noticeMargins[level];
    sheet += QStringLiteral("h%1 { font-size: %2px; %3 margin-top: %4px; margin-bottom: %5px; }")
                 .arg(level + 1)
                 .arg(px(sizes[level]))
                 .arg(heading)
                 .arg(margins[0])
                 .arg(margins[1]);
  }
  sheet += article ? QStringLiteral(
                         "p { margin-bottom: 12px; line-height: 160%; }"
                         "li { margin-bottom: 4px; line-height: 160%; }"
                         "tr { border: 1px solid %1; } img { margin-top: 8px; "
                         "margin-bottom: 8px; }")
                         .arg(outline)
                   : QStringLiteral(
                         "p { margin-bottom: 8px; line-height: 160%; }"
                         "li { margin-bottom: 2px; line-height: 160%; }");
  if (profile == RichContentProfile::popup)
    sheet += QStringLiteral("img { margin-top: 8px; margin-bottom: 8px; }");
  return sheet;
}

RichContentView::RichContentView(const QString& content, RichContentProfile profile,
                                 QWidget* parent)
    : QTextBrowser(parent), profile_(profile) {
  setObjectName(QStringLiteral("richContent"));
  setFrameShape(QFrame::NoFrame);
  // Content, not an input: the theme's text-field frame and fill stay off.
  setStyleSheet(QStringLiteral(
      "QTextBrowser { background: transparent; border: none; padding: 0px; margin: 0px; }"));
  // The browser would otherwise load a clicked link into itself; anchorClicked hands it to
  // openOutsideLink() instead.
  setOpenLinks(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  document()->setDocumentMargin(0);
  connect(document(), &QTextDocument::contentsChanged, this, [this] { heights_.clear(); });
  connect(this, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& link) { auto opening = openOutsideLink(link, this); });
  ringTurn_.setInterval(50);
  connect(&ringTurn_, &QTimer::timeout, this, &RichContentView::turnLoadingRings);
  // The style table is read when the HTML is set, so a new look sets the HTML again.
  followLook(*this, [this, html = toDisplayHtml(content, profile)](const Look&) {
    document()->setDefaultStyleSheet(richContentStyleSheet(profile_, *this));
    setHtml(html);
    // setHtml() makes all block formats afresh, so the picture lines are corrected after each
    // call.
    fitImageLines();
    updateGeometry();
  });
}

void RichContentView::fitImageLines() {
  // The paragraphs' line height is a multiple of the line, which would stretch a picture's line
  // far beyond the picture; lines holding a picture keep their own height.
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    bool hasImage = false;
    for (auto fragment = block.begin(); !fragment.atEnd() && !hasImage; ++fragment)
      hasImage = fragment.fragment().charFormat().isImageFormat();
    if (!hasImage) continue;
    QTextBlockFormat format = block.blockFormat();
    // At the style sheet's 160% a picture 200 high would take a line about 320 high.
    format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    QTextCursor(block).setBlockFormat(format);
  }
}

QSize RichContentView::sizeHint() const {
  return {QTextBrowser::sizeHint().width(), heightForWidth(width())};
}

// Layouts ask for the same widths again and again; each answer lays the whole text out afresh.
int RichContentView::heightForWidth(int width) const {
  if (const auto known = heights_.constFind(width); known != heights_.constEnd()) return *known;
  // The shown text at that width is laid out already.
  if (width == qRound(document()->textWidth()) && width == viewport()->width())
    return heights_[width] = int(std::ceil(document()->size().height()));
  // Measuring at another width is done on a copy, so that asking for a size does not lay out the
  // shown text anew. The copy has no parent and must be deleted here.
  QTextDocument* copy = document()->clone();
  copy->setTextWidth(width);
  const int height = int(std::ceil(copy->size().height()));
  delete copy;
  heights_.insert(width, height);
  return height;
}

void RichContentView::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  // The width comes first, since the height depends on it. It also lets heightForWidth() read the
  // height of the shown text instead of measuring a copy.
  document()->setTextWidth(viewport()->width());
  setMinimumHeight(int(std::ceil(document()->size().height())));
}

// Answers at once, whatever the state of the picture. An address that failed before or does not
// pass isLoadableImage() gets the error box with no new request. A first request leaves an entry
// without a fraction in loading_, so the ring starts out turning.
QVariant RichContentView::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) return QTextBrowser::loadResource(type, name);
  if (name.isEmpty()) return QImage();
  if (const auto it = images_.constFind(name); it != images_.constEnd()) return *it;
  if (failed_.contains(name) || !isLoadableImage(name)) return errorBox(altOf(name));
  fetchImage(name);
  return loadingRing(loading_.value(name));
}

QImage RichContentView::loadingRing(std::optional<double> fraction) const {
  const int height =
      profile_ == RichContentProfile::article ? kLoadingHeight : kRingSide + 2 * kNoticeRingSpace;
  QImage box(std::max(kRingSide, viewport()->width()), height, QImage::Format_ARGB32_Premultiplied);
  box.fill(Qt::transparent);
  QPainter painter(&box);
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen is 3 wide and drawn half outside its path, so the path is inset by 1.5 and 21 across,
  // which keeps the stroke within 24.
  const QRectF ring(
      QPointF((box.width() - kRingSide) / 2.0 + 1.5, (height - kRingSide) / 2.0 + 1.5),
      QSizeF(kRingSide - 3, kRingSide - 3));
  QColor colour = QColor::fromRgba(themeSchemeOf(*this).primary);
  QColor track = colour;
  track.setAlphaF(0.2F);
  painter.setPen(QPen(track, 3));
  painter.drawEllipse(ring);
  // A known fraction is drawn clockwise from the top: 0.25 gives a span of -1440 sixteenths, a
  // quarter turn. Without one, a quarter arc starts at ringAngle_, which grows to turn it
  // clockwise.
  painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
  // Qt's angles are sixteenths of a degree, counter-clockwise from three o'clock.
  if (fraction)
    painter.drawArc(ring, 90 * 16, -int(std::clamp(*fraction, 0.0, 1.0) * 360 * 16));
  else
    painter.drawArc(ring, -ringAngle_ * 16, 90 * 16);
  return box;
}

// Runs every 50 ms while something loads; 30 degrees a step make a full turn in 12 steps, or 600
// ms. It stops itself when loading_ is empty, and fetchImage() starts it again.
void RichContentView::turnLoadingRings() {
  if (loading_.isEmpty()) {
    ringTurn_.stop();
    return;
  }
  ringAngle_ = (ringAngle_ + 30) % 360;
  for (auto it = loading_.constBegin(); it != loading_.constEnd(); ++it)
    document()->addResource(QTextDocument::ImageResource, it.key(), loadingRing(it.value()));
  viewport()->update();
}

void RichContentView::fetchImage(const QUrl& source) {
  // A picture used twice, or asked for again by a new layout, is not requested a second time while
  // it loads.
  if (loading_.contains(source)) return;
  loading_.insert(source, std::nullopt);
  if (!ringTurn_.isActive()) ringTurn_.start();
  QNetworkReply* reply = network_.get(QNetworkRequest(source));
  connect(reply, &QNetworkReply::downloadProgress, this,
          [this, reply, source](qint64 received, qint64 total) {
            // abort() emits finished, whose handler takes the source out of loading_; the test
            // below keeps the entry from being put back, which would leave the ring timer running.
            // A total of 0 or less means the size is unknown, and the ring keeps turning.
            if (received > kMaxImageBytes) reply->abort();
            if (total > 0 && loading_.contains(source))
              loading_.insert(source, double(received) / double(total));
          });
  connect(reply, &QNetworkReply::finished, this, [this, reply, source] {
    reply->deleteLater();
    loading_.remove(source);
    QImage image;
    // After redirects url() is the final address, which has to pass the same test as the first
    // one. A network error, a refused address and data that is no picture all leave the image null
    // and end in the error box.
    if (reply->error() == QNetworkReply::NoError && isLoadableImage(reply->url()))
      image.loadFromData(reply->readAll());
    if (image.isNull()) {
      failed_.insert(source);
      document()->addResource(QTextDocument::ImageResource, source, errorBox(altOf(source)));
    } else {
      // The viewport may still have no width, and scaling to 0 would give a null image. Pictures
      // narrower than the view keep their size.
      const int width = std::max(1, viewport()->width());
      if (image.width() > width) image = image.scaledToWidth(width, Qt::SmoothTransformation);
      // Rounding comes after scaling, so the radius is 8 in the shown size.
      image = roundedCorners(image);
      images_.insert(source, image);
      document()->addResource(QTextDocument::ImageResource, source, image);
    }
    // The ring and its replacement can differ in size, so the whole text is laid out again; the
    // cached heights go before new sizes are asked for.
    document()->markContentsDirty(0, document()->characterCount());
    heights_.clear();
    setMinimumHeight(int(std::ceil(document()->size().height())));
    updateGeometry();
  });
}

// Looks in the document's own HTML, as the picture's address is all that is known here. The
// address is tried encoded and plain, because the tag may hold either; a picture without alt text
// gives an empty string.
QString RichContentView::altOf(const QUrl& source) const {
  static const QRegularExpression image(QStringLiteral(R"(<img\b[^>]*>)"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression alt(QStringLiteral(R"re(alt\s*=\s*"([^"]*)")re"),
                                      QRegularExpression::CaseInsensitiveOption);
  const QString html = document()->toHtml();
  for (auto it = image.globalMatch(html); it.hasNext();) {
    const QString tag = it.next().captured();
    if (!tag.contains(source.toString(QUrl::FullyEncoded)) && !tag.contains(source.toString()))
      continue;
    return alt.match(tag).captured(1);
  }
  return {};
}

QImage RichContentView::errorBox(const QString& alt) const {
  const ColorScheme scheme = themeSchemeOf(*this);
  QString message;
  switch (profile_) {
    case RichContentProfile::article:
      message = alt.isEmpty() ? appMessages().loadingFailed() : alt;
      break;
    case RichContentProfile::notice:
      message =
          QStringLiteral("图片加载失败") + (alt.isEmpty() ? QString() : QStringLiteral(": ") + alt);
      break;
    case RichContentProfile::popup:
      message = appMessages().loadingFailedDesc() + u' ' + alt;
      break;
  }
  const int width = std::max(kErrorBoxHeight * 4, viewport()->width());
  QImage box(width, kErrorBoxHeight, QImage::Format_ARGB32_Premultiplied);
  box.fill(Qt::transparent);
  QPainter painter(&box);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(scheme.errorContainer));
  painter.drawRoundedRect(box.rect(), 8, 8);
  // The icon sits (48 - 24) / 2 = 12 from the top. The text starts at 12 + 24 + 8 = 44, and being
  // 56 narrower than the box it leaves 12 free on the right.
  MaterialIcon::icon(MaterialIcon::brokenImage, QColor::fromRgba(scheme.error), 24)
      .paint(&painter, QRect(12, (kErrorBoxHeight - 24) / 2, 24, 24));
  painter.setPen(QColor::fromRgba(scheme.onErrorContainer));
  painter.setFont(font());
  painter.drawText(QRect(44, 0, width - 56, kErrorBoxHeight), Qt::AlignVCenter | Qt::TextWordWrap,
                   message);
  return box;
}
