#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstring>

// A request body that can be read once only. The network layer cannot rewind it, so it cannot
// send a request that may have reached the server a second time on its own.
class OneShotBody : public QIODevice {
  Q_OBJECT

 public:
  OneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), data_(std::move(data)) {
    open(QIODevice::ReadOnly);
  }

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override {
    return data_.size() - position_ + QIODevice::bytesAvailable();
  }
  qint64 size() const override { return data_.size(); }

 protected:
  qint64 readData(char* out, qint64 maxSize) override {
    const qint64 count = qMin(maxSize, qint64(data_.size()) - position_);
    std::memcpy(out, data_.constData() + position_, size_t(count));
    position_ += count;
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray data_;
  qint64 position_ = 0;
};
