// Renders plan cards of three sample plans (periodic, yearly, one-time with features) to a PNG for
// docs/.
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/theme.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/color_scheme_generator.h"
#include "pages/store/plan_grid.h"

// Takes the path of the PNG as its single argument; a different number of arguments ends with exit
// code 2 before anything is drawn.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  loadMessages(*parseLocale(QStringLiteral("en")));
  // Prices are in hundredths, so 1000 means ¥10.00. The third plan's content is itself a JSON
  // array inside a string, which is why its quotes stay escaped within the raw literal.
  const Json demo = Json::parse(R"({"data": [
    {"id": 1, "name": "Demo monthly", "transfer_enable": 100, "month_price": 1000,
     "year_price": 10000, "content": "A plan of the <strong>stand-in</strong> panel"},
    {"id": 2, "name": "Demo yearly", "transfer_enable": 1000, "year_price": 50000,
     "content": "Another plan of the stand-in panel"},
    {"id": 3, "name": "Demo traffic pack", "transfer_enable": 50, "onetime_price": 1500,
     "content": "[{\"feature\": \"50 GB once\", \"support\": true}, {\"feature\": \"Renewal\", \"support\": false}]"}
  ]})");
  QWidget window;
  applyApplicationTheme(
      generateColorScheme(0xff6750a4, Brightness::light, SchemeVariant::tonalSpot));
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* grid = new PlanGrid(&window);
  grid->setPlans(planListResponseFromJson(demo).data, QStringLiteral("¥"));
  layout->addWidget(grid);
  window.resize(720, 420);
  window.show();
  // The events that follow show() must be handled before the grab, so that the layout has given
  // the cards their places.
  QApplication::processEvents();
  window.grab().save(QString::fromLocal8Bit(argv[1]));
  return 0;
}
