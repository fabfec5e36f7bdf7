#include "controls/empty_state_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/derived_colors.h"
#include "controls/text_style.h"
#include "controls/theme.h"

EmptyStateView::EmptyStateView(const QString& label, QWidget* illustration, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("emptyState"));
  auto* column = new QVBoxLayout(this);
  // Free space 3 : 5 above and below puts the run's centre a quarter above the middle.
  column->addStretch(3);
  column->addWidget(illustration, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  auto* text = new QLabel(label, this);
  text->setObjectName(QStringLiteral("emptyLabel"));
  text->setAlignment(Qt::AlignHCenter);
  text->setWordWrap(true);
  QFont font = textStyle(TextRole::titleMedium, this->font()).font;
  font.setWeight(QFont::Bold);
  text->setFont(font);
  QPalette palette = text->palette();
  palette.setColor(QPalette::WindowText,
                   withAlpha80(QColor::fromRgba(themeSchemeOf(*this).onSurface)));
  text->setPalette(palette);
  column->addWidget(text);
  column->addStretch(5);
}
