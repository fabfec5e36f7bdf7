#pragma once

// The pull of a list's refresh gesture, made of the overscroll at the top of the list: the pull
// value is the overscroll over a quarter of the list's height (1 arms the refresh, at most 1.5),
// scrolling back down takes the pull back, and letting go runs the refresh when it is armed. No
// second pull starts while a refresh runs.
class RefreshPull {
 public:
  enum class Phase { idle, pulling, refreshing };

  static constexpr double armingShare = 0.25;
  static constexpr double maxValue = 1.5;

  Phase phase() const { return phase_; }
  // 0 at rest, 1 armed, up to maxValue; 1 while refreshing.
  double value() const;
  bool isArmed() const { return value() >= 1; }

  // Starts a pull over a list of the height; false while a refresh runs.
  bool begin(double listHeight);
  // dy pixels further past the top (negative: back towards it). The pull ends when it is taken
  // all the way back.
  void pull(double dy);
  // Let go: true when the refresh runs now; otherwise the pull is over.
  bool release();
  // The refresh ended.
  void finish();

 private:
  Phase phase_ = Phase::idle;
  double listHeight_ = 0;
  double distance_ = 0;
};
