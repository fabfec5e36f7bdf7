/*
 * Checks how a profile label is made unique: a free label is kept, and a taken one gets a number
 * in brackets that counts up until it is free. nextCopyLabel is also tested alone, as a single
 * counting step.
 */
#include "model/profile_label.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace {

Profile makeProfile(qint64 id, const QString& label) {
  Profile profile;
  profile.id = id;
  profile.label = label;
  return profile;
}

TEST(ProfileLabel, UniqueLabelsTakeTheNextFreeCopySuffix) {
  // Office with 1 and 9 is taken but 2 is free. A new Office therefore becomes Office(2), while a
  // new Office(9) counts on from its own number to Office(10).
  const QList<Profile> profiles{
      makeProfile(1, QStringLiteral("Office")), makeProfile(2, QStringLiteral("Office(1)")),
      makeProfile(3, QStringLiteral("Plan (3)")), makeProfile(4, QStringLiteral("77")),
      makeProfile(5, QStringLiteral("Office(9)"))};
  struct Case {
    QString label;
    qint64 id;
    QString expected;
  };
  const QList<Case> cases{
      {QStringLiteral("Office"), 1, QStringLiteral("Office")},       // its own label
      {QStringLiteral("Office"), 9, QStringLiteral("Office(2)")},    // (1) is taken too
      {QStringLiteral(" Office "), 9, QStringLiteral("Office(2)")},  // trimmed, then suffixed
      {QStringLiteral(" Home "), 9, QStringLiteral(" Home ")},       // free: kept as given
      {QStringLiteral("Plan (3)"), 9, QStringLiteral("Plan (4)")},
      {QStringLiteral("Office(9)"), 9, QStringLiteral("Office(10)")},
      {QStringLiteral("  "), 77, QStringLiteral("77(1)")},      // blank: the id stands in
      {QString(), 78, QString()},                               // blank and free
      {QStringLiteral("office"), 9, QStringLiteral("office")},  // case-sensitive
  };
  // The id tells a profile from its rivals: id 1 may keep Office, id 9 may not.
  for (const Case& c : cases)
    EXPECT_EQ(uniqueProfileLabel(profiles, c.label, c.id), c.expected) << c.label.toStdString();
}

TEST(ProfileLabel, NextCopyLabelCountsUp) {
  EXPECT_EQ(nextCopyLabel(QStringLiteral("Plan")), QStringLiteral("Plan(1)"));
  EXPECT_EQ(nextCopyLabel(QStringLiteral("Plan(99)")), QStringLiteral("Plan(100)"));
  EXPECT_EQ(nextCopyLabel(QStringLiteral("Plan(100)")), QStringLiteral("Plan(101)"));
  // Brackets without a number are ordinary text, so a fresh (1) is added behind them.
  EXPECT_EQ(nextCopyLabel(QStringLiteral("Plan(x)")), QStringLiteral("Plan(x)(1)"));
}
}  // namespace
