#include "pages/proxy/private/titled_scroll_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/page_title_bar.h"

void layOutTitledScrollPage(QWidget& page, const QString& title, bool showBack, QWidget* body) {
  auto* scroll = new QScrollArea(&page);
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new PageTitleBar(title, showBack, &page));
  layout->addWidget(scroll, 1);
}
