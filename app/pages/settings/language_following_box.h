#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

// Holds one widget and builds it again when the app's language changes.
class LanguageFollowingBox : public QWidget {
  Q_OBJECT

 public:
  explicit LanguageFollowingBox(std::function<QWidget*()> build, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();

  std::function<QWidget*()> build_;
  QPointer<QWidget> content_;
};
