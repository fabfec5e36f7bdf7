#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>
#include <functional>
#include <vector>

#include "controls/ui_text.h"
#include "model/mode.h"
#include "state/subscription.h"

class ModeOptionLabel;
class ProviderContainer;

// The two-way switch between rule and global: a track with a sliding highlight under the
// option the patch's mode holds (under global for direct, with neither option selected).
class OutboundModeSelector : public QWidget {
  Q_OBJECT

 public:
  OutboundModeSelector(ProviderContainer& container, std::function<void(Mode)> select,
                       QWidget* parent = nullptr);

  // 1.0 on a wide dashboard, 0.95 otherwise.
  void setLabelScale(double scale);
  QSize sizeHint() const override { return {240, 36}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showMode(Mode mode, bool animate);

  ModeOptionLabel* rule_;
  ModeOptionLabel* global_;
  QVariantAnimation slide_;
  std::vector<Subscription> subscriptions_;
};

// One option of the selector: icon and label, in the primary colour when selected.
class ModeOptionLabel : public QAbstractButton {
  Q_OBJECT

 public:
  ModeOptionLabel(char32_t icon, UiText label, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  void setLabelScale(double scale);
  QSize sizeHint() const override { return {100, 30}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
  bool selected_ = false;
  double scale_ = 1.0;
};
