/*
 * Wraps the body in a frameless scroll area, which takes ownership of it, and fills the page with
 * a scaffold around that; the page must not have a layout yet.
 */
#include "pages/proxy/private/titled_scroll_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/page_scaffold.h"

void layOutTitledScrollPage(QWidget& page, UiText title, bool showBack, QWidget* body) {
  auto* scroll = new QScrollArea;
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PageScaffold(std::move(title), scroll, showBack, &page));
}
