/*
 * Lays out an icon beside a wrapping, selectable text on a tinted, rounded frame. The fill is
 * written into the style sheet by a look callback, while icon, font and text colour use the shared
 * bindings.
 */
#include "pages/store/notice_box.h"

#include <QHBoxLayout>
#include <QLabel>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"

NoticeBox::NoticeBox(char32_t icon, Tone tone, QWidget* parent)
    : QFrame(parent), text_(new QLabel(this)) {
  // The tone is captured by value, because the callback can run after the constructor's parameter
  // is gone.
  followLook(*this, [this, tone](const Look& look) {
    const QColor fill = look.color(tone.fill, tone.fillAlpha);
    // By class, so that the box's object name stays free for its users.
    setStyleSheet(QStringLiteral("NoticeBox { background: rgba(%1, %2, %3, %4); border-radius: "
                                 "12px; } NoticeBox QLabel { background: transparent; }")
                      .arg(fill.red())
                      .arg(fill.green())
                      .arg(fill.blue())
                      .arg(fill.alpha()));
  });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  auto* mark = new QLabel(this);
  ::bindIcon(*mark, icon, tone.text, 18);
  // Keeps the icon beside the first line when the text wraps.
  row->addWidget(mark, 0, Qt::AlignTop);
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bindFont(*text_, TextRole::bodySmall);
  bindTextColor(*text_, tone.text);
  row->addWidget(text_, 1);
}

void NoticeBox::setText(const QString& text) { text_->setText(text); }

// The leading :: selects the free function; the bare name would find this method.
void NoticeBox::bindText(UiText text) { ::bindText(*text_, std::move(text)); }
