/*
 * Fills a DialogFrame with an explanation and the subject, then adds the two buttons, each of
 * which closes the route with its answer. The subject gets special care: it is shortened and made
 * breakable for display, while assistive tools get the original string.
 */
#include "controls/consent_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"

namespace {

constexpr int kTextWidth = 320;
// Longer subjects are cut in the middle: their scheme and host stay in sight.
constexpr int kSubjectLimit = 240;

// The subject with a break allowed after each separator, so an address wraps on its own lines.
QString wrappable(QString subject) {
  // Keeps 120 characters from each end around an ellipsis: a subject of 300 becomes 241, one of
  // exactly 240 stays as it is.
  if (subject.size() > kSubjectLimit)
    subject = subject.left(kSubjectLimit / 2) + QChar(0x2026) + subject.right(kSubjectLimit / 2);
  QString text;
  for (const QChar c : subject) {
    text += c;
    // A zero-width space is an invisible place to break, which word wrap needs in an address
    // without spaces: "a.b/c" may break after the dot and after the slash.
    if (!c.isLetterOrNumber()) text += QChar(0x200B);
  }
  return text;
}

}  // namespace

ConsentDialog::ConsentDialog(UiText question, UiText explanation, QString subject, UiText refuse,
                             UiText agree)
    : DialogFrame(std::move(question)) {
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  QLabel* text = textLabel(std::move(explanation), content);
  text->setObjectName(QStringLiteral("consentExplanation"));
  text->setWordWrap(true);
  text->setFixedWidth(kTextWidth);
  column->addWidget(text);
  auto* shown = new QLabel(wrappable(subject), content);
  shown->setObjectName(QStringLiteral("consentSubject"));
  // The unchanged subject, without the cut or the invisible spaces.
  shown->setAccessibleName(subject);
  shown->setWordWrap(true);
  shown->setFixedWidth(kTextWidth);
  // Otherwise the label could take a subject containing tags for rich text and not show it
  // literally.
  shown->setTextFormat(Qt::PlainText);
  bindFont(*shown, TextRole::bodyMedium, QFont::DemiBold);
  column->addWidget(shown);
  setContent(content);
  QPushButton* refusing = addAction(std::move(refuse));
  refusing->setObjectName(QStringLiteral("consentRefuse"));
  // The refusing button gives false, as distinct from a dismissal, which gives no answer.
  connect(refusing, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, false); });
  QPushButton* agreeing = addAction(std::move(agree));
  agreeing->setObjectName(QStringLiteral("consentAgree"));
  connect(agreeing, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, true); });
}
