/*
 * Shows run time, download rate and upload rate as three pairs of icon and label. Two
 * subscriptions, one to the run time and one to the traffic samples, store the new value in a
 * member and call refresh, which sets texts and visibility from those members alone. Without a run
 * time the icons and labels are hidden and paintEvent draws nothing, though the widget keeps its
 * fixed height.
 */
#include "pages/proxy/run_time_pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "controls/derived_colors.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "model/runtime_providers.h"
#include "model/traffic_show.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/dashboard_texts.h"

// Both providers are read before anything is subscribed, so the refresh at the end shows the
// present values without waiting for a change. The labels are children of the pill, which deletes
// them.
RunTimePill::RunTimePill(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      runTime_(container.read(runTimeProvider)),
      rate_(sampleDifference(container.read(trafficsProvider))),
      time_(new QLabel(this)),
      down_(new QLabel(this)),
      up_(new QLabel(this)) {
  setObjectName(QStringLiteral("runTimePill"));
  setFixedHeight(36);
  // The upload and download marks: the containers darkened (lightened in a dark theme).
  using MarkColor = QColor (*)(const Look&);
  // The three colour functions capture nothing, so they convert to the plain function pointer
  // MarkColor and can be copied into the look followers.
  const MarkColor timer = [](const Look& look) { return look.color(&ColorScheme::primary); };
  const MarkColor download = [](const Look& look) {
    return DerivedColors(look.scheme).darken2SecondaryContainer();
  };
  const MarkColor upload = [](const Look& look) {
    return DerivedColors(look.scheme).darken3PrimaryContainer();
  };
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(2);
  // Together with the stretch after the last pair this keeps the row centred.
  row->addStretch();
  const auto add = [&](char32_t icon, MarkColor color, QLabel* label, int gapBefore) {
    if (gapBefore) row->addSpacing(gapBefore);
    auto* mark = new QLabel(this);
    // Captures by value because the callback runs again after the constructor has returned; each
    // new look needs a newly coloured pixmap.
    followLook(*mark, [mark, icon, color](const Look& look) {
      mark->setPixmap(MaterialIcon::pixmap(icon, color(look), 14));
    });
    // Remembered because refresh has to hide the icons along with their labels.
    icons_.push_back(mark);
    row->addWidget(mark);
    bindPixelFont(*label, 12, QFont::Medium);
    row->addWidget(label);
  };
  add(DashboardIcons::timer, timer, time_, 0);
  add(DashboardIcons::download, download, down_, 4);
  add(DashboardIcons::upload, upload, up_, 2);
  row->addStretch();
  time_->setObjectName(QStringLiteral("runTime"));
  down_->setObjectName(QStringLiteral("downloadRate"));
  up_->setObjectName(QStringLiteral("uploadRate"));

  subscriptions_.push_back(container.listen(
      runTimeProvider, [this](const std::optional<qint64>&, const std::optional<qint64>& next) {
        runTime_ = next;
        refresh();
      }));
  subscriptions_.push_back(container.listen(
      trafficsProvider, [this](const CappedList<Traffic>&, const CappedList<Traffic>& next) {
        const Traffic rate = sampleDifference(next);
        // Samples may arrive without changing the rate; leaving early here saves setting the
        // labels and repainting.
        if (rate == rate_) return;
        rate_ = rate;
        refresh();
      }));
  refresh();
}

// The text is empty while stopped, whereas the two rate texts below are made from rate_ in either
// state.
QString RunTimePill::runTimeText() const { return runTime_ ? formatRunTime(*runTime_) : QString(); }
QString RunTimePill::downloadText() const { return compactRatePart(rate_.down); }
QString RunTimePill::uploadText() const { return compactRatePart(rate_.up); }

void RunTimePill::refresh() {
  const bool running = runTime_.has_value();
  // The icons carry no text that could be emptied, so they must be hidden for the pill to look
  // empty.
  for (QLabel* icon : icons_) icon->setVisible(running);
  time_->setVisible(running);
  down_->setVisible(running);
  up_->setVisible(running);
  time_->setText(runTimeText());
  down_->setText(downloadText());
  up_->setText(uploadText());
  // The background depends on runTime_ as well, so the pill itself must be repainted, not just its
  // labels.
  update();
}

void RunTimePill::paintEvent(QPaintEvent*) {
  if (!runTime_) return;
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor border = QColor::fromRgba(scheme.outlineVariant);
  border.setAlphaF(0.4F);
  painter.setPen(QPen(border, 1));
  painter.setBrush(QColor::fromRgba(scheme.surface));
  // The radius of 18 is half the fixed height of 36, which makes the ends round.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}
