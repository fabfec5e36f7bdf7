/*
 * Counts live holds and publishes whether there are any; a Hold adds one when made and takes it
 * back when destroyed or assigned over.
 */
#include "controls/back_block.h"

#include <QTimer>
#include <utility>

#include "model/runtime_providers.h"

BackBlock::Hold::Hold(BackBlock* block) : block_(block) { block_->change(+1); }

// The source is left empty, so its destructor doesn't give the same hold back twice.
BackBlock::Hold::Hold(Hold&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}

BackBlock::Hold& BackBlock::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    release();
    block_ = std::exchange(other.block_, nullptr);
  }
  return *this;
}

BackBlock::Hold::~Hold() { release(); }

void BackBlock::Hold::release() {
  // The QPointer is null if the block was destroyed first, and the release then does nothing.
  if (BackBlock* block = std::exchange(block_, nullptr)) block->change(-1);
}

BackBlock::BackBlock(ProviderContainer& container, QObject* parent)
    : QObject(parent), container_(container) {}

void BackBlock::change(int delta) {
  QTimer::singleShot(0, this, [this, delta] {
    holds_ += delta;
    container_.notifier(backBlockProvider).setState(holds_ > 0);
  });
}
