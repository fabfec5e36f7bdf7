/*
 * Stacks a title bar over the proxies view without margins or spacing; the stretch of 1 gives the
 * view the height the bar leaves.
 */
#include "pages/proxy/proxies_page.h"

#include <QVBoxLayout>

#include "controls/page_title_bar.h"
#include "pages/proxy/proxies_view.h"

ProxiesPage::ProxiesPage(PageContext& context, QWidget* parent)
    : QWidget(parent), view_(new ProxiesView(context, this)) {
  setObjectName(QStringLiteral("proxiesPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new PageTitleBar(&AppMessages::proxies, false, this));
  layout->addWidget(view_, 1);
}
