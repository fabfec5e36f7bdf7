#pragma once

#include <QCoroTask>
#include <QObject>
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/back_block.h"

// Guards the route of the widget it belongs to: a back request there pops only when onPop
// answers true. With several guards in one route the innermost is asked first and the first
// refusal stops the back; the route is then popped once, by its navigator or host, never by a
// guard. While a guard lives it holds the window's back block when given one.
class PopGuard : public QObject {
  Q_OBJECT

 public:
  using OnPop = std::function<QCoro::Task<bool>()>;

  PopGuard(QWidget* guarded, OnPop onPop, BackBlock* block = nullptr);

  // Whether every guard inside the route lets it pop.
  static QCoro::Task<bool> allowPop(QWidget* route);

 private:
  OnPop onPop_;
  std::optional<BackBlock::Hold> hold_;
};
