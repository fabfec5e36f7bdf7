/*
 * Weaves the given rows into one flat list with a header and dividers, which are made without a
 * parent, so the caller has to place them in a layout or delete them.
 */
#include "controls/settings_section.h"

#include <QFrame>

#include "controls/section_header.h"

QList<QWidget*> buildSection(const QList<QWidget*>& rows, UiText title) {
  QList<QWidget*> section;
  if (rows.isEmpty()) return section;
  if (title) section.append(new SectionHeader(std::move(title)));
  for (qsizetype index = 0; index < rows.size(); ++index) {
    // The divider goes before each row but the first: three rows get two, and none trails.
    if (index > 0) {
      auto* divider = new QFrame;
      divider->setObjectName(QStringLiteral("rowDivider"));
      divider->setFrameShape(QFrame::HLine);
      divider->setFrameShadow(QFrame::Plain);
      divider->setForegroundRole(QPalette::Midlight);
      divider->setFixedHeight(1);
      section.append(divider);
    }
    section.append(rows.at(index));
  }
  return section;
}
