#include "pages/account/auth_links_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "l10n/message_catalogue.h"

QHBoxLayout* backToLoginRow(const QString& question, QWidget* owner, std::function<void()> back) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(new QLabel(question, owner));
  auto* link = new QPushButton(appMessages().backToLogin(), owner);
  link->setObjectName(QStringLiteral("backToLogin"));
  link->setFlat(true);
  QObject::connect(link, &QPushButton::clicked, owner, std::move(back));
  row->addWidget(link);
  row->addStretch();
  return row;
}
