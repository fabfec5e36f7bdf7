#pragma once

#include <QString>
#include <functional>

#include "controls/common_card.h"

// A selectable card holding one label, for choosing a group.
class GroupTabChip : public CommonCard {
  Q_OBJECT

 public:
  GroupTabChip(const QString& label, bool selected, std::function<void()> onTap,
               QWidget* parent = nullptr);
};
