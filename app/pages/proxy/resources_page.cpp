#include "pages/proxy/resources_page.h"

#include <QFrame>
#include <QVBoxLayout>

#include "pages/proxy/geo_data_file.h"
#include "pages/proxy/geo_data_item.h"
#include "pages/proxy/private/titled_scroll_page.h"

ResourcesPage::ResourcesPage(PageContext& context, const QString& homeDirectory, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("resourcesPage"));
  auto* body = new QWidget;
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(0, 0, 0, 16);
  rows->setSpacing(0);
  for (const GeoDataFile& file : GeoDataFile::all()) {
    auto* item = new GeoDataItem(context, file, homeDirectory, body);
    items_.append(item);
    rows->addWidget(item);
  }
  rows->addStretch(1);
  // Only ever opened over another page (the tools page's More section): it has a back button.
  layOutTitledScrollPage(*this, &AppMessages::resources, true, body);
}
