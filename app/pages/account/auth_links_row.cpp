/*
 * Builds a centred question and link. The owner is parent of both widgets and context of the click
 * connection, but the returned layout has no parent, so the caller must add it to one.
 */
#include "pages/account/auth_links_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/look_bindings.h"

QHBoxLayout* backToLoginRow(UiText question, QWidget* owner, std::function<void()> back) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* label = new QLabel(owner);
  bindText(*label, std::move(question));
  row->addWidget(label);
  auto* link = new QPushButton(owner);
  bindText(*link, &AppMessages::backToLogin);
  link->setObjectName(QStringLiteral("backToLogin"));
  link->setFlat(true);
  QObject::connect(link, &QPushButton::clicked, owner, std::move(back));
  row->addWidget(link);
  row->addStretch();
  return row;
}
