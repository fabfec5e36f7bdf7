#pragma once

#include <QIcon>
#include <QWidget>
#include <functional>

enum class ChipType { action, delete_ };

// A small rounded label: an action chip that runs onTap when pressed, or a delete chip whose
// close mark runs onTap.
class CommonChip : public QWidget {
  Q_OBJECT

 public:
  CommonChip(const QString& label, std::function<void()> onTap, ChipType type,
             const QIcon& avatar = {}, QWidget* parent = nullptr);

  QString label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString label_;
  std::function<void()> onTap_;
  ChipType type_;
};
