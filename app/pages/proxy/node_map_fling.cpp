/*
 * Turns pointer samples into a glide. Samples are tracked during the drag, release takes the speed
 * between the oldest and newest kept, and advance is then called with elapsed times until the
 * glide is no longer active.
 */
#include "pages/proxy/node_map_fling.h"

#include <cmath>

namespace {

constexpr qint64 windowMs = 100;
constexpr double minSpeed = 40;  // pixels a second
constexpr double maxSpeed = 6000;
constexpr double decayPerSecond = 4;  // speed falls by e^-4 each second

double length(const QPointF& v) { return std::hypot(v.x(), v.y()); }

}  // namespace

void NodeMapFling::track(const QPointF& position, qint64 ms) {
  active_ = false;
  samples_.append({position, ms});
  while (samples_.size() > 2 && ms - samples_.first().ms > windowMs) samples_.removeFirst();
}

bool NodeMapFling::release(qint64 ms) {
  active_ = false;
  // A pointer held still for more than 100 ms before the release starts no glide.
  if (samples_.size() < 2 || ms - samples_.last().ms > windowMs) {
    samples_.clear();
    return false;
  }
  const Sample first = samples_.first();
  const Sample last = samples_.last();
  samples_.clear();
  const qint64 span = last.ms - first.ms;
  if (span <= 0) return false;
  // 20 pixels in 50 ms make 400 pixels a second.
  velocity_ = (last.position - first.position) * (1000.0 / static_cast<double>(span));
  const double speed = length(velocity_);
  if (speed < minSpeed) return false;
  if (speed > maxSpeed) velocity_ *= maxSpeed / speed;
  active_ = true;
  return true;
}

void NodeMapFling::stop() {
  active_ = false;
  samples_.clear();
}

QPointF NodeMapFling::advance(double seconds) {
  if (!active_) return {};
  const double keep = std::exp(-decayPerSecond * seconds);
  // The integral of the decaying speed, so step length does not change the path; 1000 pixels a
  // second can cover at most 250.
  const QPointF moved = velocity_ * ((1 - keep) / decayPerSecond);
  velocity_ *= keep;
  if (length(velocity_) < minSpeed) active_ = false;
  return moved;
}
