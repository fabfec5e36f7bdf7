/*
 * Paints a script card onto a device that records text instead of pixels, then looks for the
 * button's complete label among the recorded texts. The painter passes each piece of text to the
 * device's engine, which appends it to a list. The test repeats this for both states of a script
 * and for a range of font sizes, with a fresh device each time.
 */
#include "pages/profiles/script_card_delegate.h"

#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"

namespace {

// A paint device that keeps the texts drawn on it and draws nothing else.
class DrawnTexts : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  const QStringList& texts() const { return engine_.texts; }

 protected:
  // Reports 96 dots per inch and a pixel ratio of 1, so that sizes given in pixels are not scaled.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return 800;
      case PdmHeight:
        return 200;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // Qt expects the ratio multiplied by this factor, so the factor alone means a ratio of
        // exactly 1.
        return int(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  struct Engine : QPaintEngine {
    // Claims all features, so that the painter hands its work to this engine instead of emulating
    // parts of it.
    Engine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
    Type type() const override { return User; }
    QStringList texts;
  };
  // paintEngine is const but has to return a pointer that the painter can change things through.
  mutable Engine engine_;
};

// The action button's label is drawn whole wherever the button has room for it, whatever
// fraction of a pixel its width ends in.
TEST(ScriptCardDelegate, TheActionLabelIsWholeWhileItFits) {
  // The expected label and the painted one both come from the loaded messages, so a language is
  // loaded first.
  loadMessages(*parseLocale(QStringLiteral("en")));
  QStandardItemModel model;
  auto* item = new QStandardItem(QStringLiteral("Script"));
  model.appendRow(item);
  ScriptCardDelegate delegate;
  for (const bool applied : {false, true}) {
    item->setData(applied, ScriptCardDelegate::AppliedRole);
    // The button offers the opposite of the current state: an applied script gets the label for
    // removing it.
    const QString label =
        applied ? appMessages().removeApplication() : appMessages().applyToSubscription();
    for (int size = 9; size <= 24; ++size) {
      QStyleOptionViewItem option;
      option.rect = QRect(0, 0, 600, 140);
      option.font.setPixelSize(size);
      DrawnTexts device;
      QPainter painter(&device);
      delegate.paint(&painter, option, model.index(0, 0));
      painter.end();
      // Compares complete strings, so a label cut short with an ellipsis does not count as found.
      EXPECT_TRUE(device.texts().contains(label))
          << size << " px: " << device.texts().join(QStringLiteral(" | ")).toStdString();
    }
  }
}

}  // namespace
