#pragma once

#include <QObject>
#include <QPointer>

class ProviderContainer;

// Holds off window-level back and close handling (backBlockProvider) while any hold lives. Holds
// are counted, so nested guarded pages keep the block until the last one goes. Each change takes
// effect on the next turn of the event loop, after the frame in which the guard was shown or
// removed.
class BackBlock : public QObject {
  Q_OBJECT

 public:
  class Hold {
   public:
    Hold() = default;
    explicit Hold(BackBlock* block);
    Hold(Hold&& other) noexcept;
    Hold& operator=(Hold&& other) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();

   private:
    void release();
    QPointer<BackBlock> block_;
  };

  explicit BackBlock(ProviderContainer& container, QObject* parent = nullptr);

  Hold hold() { return Hold(this); }
  int holds() const { return holds_; }

 private:
  void change(int delta);

  ProviderContainer& container_;
  int holds_ = 0;
};
