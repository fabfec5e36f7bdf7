#include "pages/proxy/resources_page.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/page_title_bar.h"
#include "l10n/message_catalogue.h"
#include "pages/proxy/geo_data_file.h"
#include "pages/proxy/geo_data_item.h"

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
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new PageTitleBar(appMessages().resources(), false, this));
  layout->addWidget(scroll, 1);
}
