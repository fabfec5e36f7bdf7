// The blurred backdrop of a route over a 1280 x 800 window, offscreen: the one picture taken
// when a dialog or sheet opens (the layer below rendered, halved and blurred with sigma 5), the
// blur alone, and a repaint of the open route, which only draws the picture it keeps.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "controls/backdrop_blur.h"
#include "controls/gaussian_blur.h"
#include "controls/theme.h"
#include "model/color_scheme_generator.h"
#include "slice_report.h"

namespace {

constexpr int kRuns = 50;

void measure(const char* what, int runs, const std::function<void()>& step) {
  std::vector<qint64> slices;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer clock;
    clock.start();
    step();
    slices.push_back(clock.nsecsElapsed());
  }
  reportSlices(what, slices);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
  QWidget window;
  window.resize(1280, 800);
  auto* page = new QWidget(&window);
  page->setGeometry(window.rect());
  auto* column = new QVBoxLayout(page);
  for (int i = 0; i < 30; ++i) column->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
  auto* route = new QWidget(&window);
  route->setGeometry(window.rect());
  window.show();
  QCoreApplication::processEvents();

  measure("backdrop of a route (render, halve, blur)", kRuns,
          [&] { benchmark::DoNotOptimize(BackdropBlur::of(*route)); });
  const QImage half(640, 400, QImage::Format_ARGB32_Premultiplied);
  measure("blur alone, 640 x 400, sigma 2.5", kRuns,
          [&] { benchmark::DoNotOptimize(gaussianBlurred(half, 2.5)); });
  const QPixmap picture = BackdropBlur::of(*route);
  QImage target(window.size(), QImage::Format_ARGB32_Premultiplied);
  measure("repaint over the kept picture", kRuns * 4, [&] {
    QPainter painter(&target);
    painter.drawPixmap(target.rect(), picture);
  });
  return 0;
}
