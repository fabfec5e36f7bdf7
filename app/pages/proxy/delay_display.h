#pragma once

#include <QColor>
#include <QString>
#include <optional>

// What the delay box of a proxy card shows for a stored delay.
struct DelayDisplay {
  enum class Kind { measureButton, progress, text };

  Kind kind = Kind::measureButton;
  QString text;
  QColor color;

  // Absent: the measure button; 0: a running test; below 1 "Timeout" in red; then green up to
  // 599 and amber from 600.
  static DelayDisplay of(const std::optional<int>& delay);

  bool operator==(const DelayDisplay&) const = default;
};
