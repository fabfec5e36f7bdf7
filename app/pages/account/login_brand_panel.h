#pragma once

#include <QString>
#include <QWidget>

// The brand of the wide sign-in layouts: a round translucent badge with the app's icon over a
// title ("Quorvane" unless given) in bold white.
class LoginBrandPanel : public QWidget {
  Q_OBJECT

 public:
  explicit LoginBrandPanel(const QString& title = QStringLiteral("Quorvane"),
                           QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
};
