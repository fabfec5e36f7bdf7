/*
 * Checks how a parsed rule is written as a comma-separated line and how the 64-bit ids are built.
 * An id holds the milliseconds since the start of 2024 from bit 22 up, a fixed 0x1000, and a
 * sequence in the low 12 bits. The generator takes its clock as a function, so the test can feed
 * it chosen readings and count them.
 */
#include "profiles/rule_text.h"

#include <gtest/gtest.h>

#include <deque>

#include "database_fixture.h"
#include "profiles/snowflake_id_generator.h"

namespace {

ParsedRule parsed(RuleAction action, std::optional<QString> content,
                  std::optional<QString> target) {
  ParsedRule rule;
  rule.ruleAction = action;
  rule.content = std::move(content);
  rule.ruleTarget = std::move(target);
  return rule;
}

TEST(RuleText, WritesTheRuleLine) {
  const QString direct = QStringLiteral("DIRECT");
  ParsedRule suffix = parsed(RuleAction::DOMAIN_SUFFIX, QStringLiteral("local"), direct);
  // Both flags are set on a type that takes no options, so neither may appear in the line.
  suffix.src = suffix.noResolve = true;
  ParsedRule cidr = parsed(RuleAction::IP_CIDR, QStringLiteral("10.0.0.0/8"), direct);
  cidr.src = cidr.noResolve = true;
  ParsedRule geoip = parsed(RuleAction::GEOIP, QStringLiteral("CN"), direct);
  geoip.noResolve = true;
  ParsedRule ruleSet =
      parsed(RuleAction::RULE_SET, QStringLiteral("ignored"), QStringLiteral("Proxy"));
  // The provider's name replaces the content, just as the sub-rule's name below replaces the
  // target.
  ruleSet.ruleProvider = QStringLiteral("ads");
  ParsedRule subRule = parsed(RuleAction::SUB_RULE, QStringLiteral("(NETWORK,tcp)"), direct);
  subRule.subRule = QStringLiteral("sub");

  struct Case {
    ParsedRule rule;
    QString line;
  };
  // MATCH with empty content still writes the empty field, hence the two commas.
  const QList<Case> cases{
      {suffix, QStringLiteral("DOMAIN-SUFFIX,local,DIRECT")},
      {cidr, QStringLiteral("IP-CIDR,10.0.0.0/8,DIRECT,src,no-resolve")},
      {geoip, QStringLiteral("GEOIP,CN,DIRECT,no-resolve")},
      {ruleSet, QStringLiteral("RULE-SET,ads,Proxy")},
      {subRule, QStringLiteral("SUB-RULE,(NETWORK,tcp),sub")},
      {parsed(RuleAction::MATCH, QString(), direct), QStringLiteral("MATCH,,DIRECT")},
      {parsed(RuleAction::AND, QStringLiteral("((DOMAIN,a.test),(NETWORK,udp))"),
              QStringLiteral("REJECT")),
       QStringLiteral("AND,((DOMAIN,a.test),(NETWORK,udp)),REJECT")},
  };
  for (const Case& c : cases) EXPECT_EQ(ruleToText(c.rule), c.line);
}

TEST(RuleText, SevenTypesTakeOptions) {
  int count = 0;
  // Each true adds one, so a new rule type that takes options changes the count.
  for (const auto& entry : EnumTraits<RuleAction>::entries) count += ruleTakesOptions(entry.value);
  EXPECT_EQ(count, 7);
  EXPECT_TRUE(ruleTakesOptions(RuleAction::SRC_IP_ASN));
  EXPECT_FALSE(ruleTakesOptions(RuleAction::SRC_IP_CIDR));
}

TEST(SnowflakeIdGenerator, LayoutSequenceWaitAndClockGoingBack) {
  // Milliseconds after 2024-01-01T00:00:00Z, read in turn; the last stays.
  std::deque<qint64> readings{1000};
  int reads = 0;
  SnowflakeIdGenerator generator([&] {
    ++reads;
    const qint64 reading = readings.front();
    if (readings.size() > 1) readings.pop_front();
    return SnowflakeIdGenerator::kEpochMillis + reading;
  });
  const qint64 first = generator.nextId();
  EXPECT_EQ(first, (qint64(1000) << 22) + 0x1000);
  EXPECT_EQ(generator.nextId(), first + 1);
  qint64 last = 0;
  // With the two ids above this makes 4096, the sequences 0 to 4095 that one millisecond can hold.
  for (int i = 2; i < 4096; ++i) last = generator.nextId();
  EXPECT_EQ(last, first + 4095);

  // The 4097th id of the millisecond waits for the clock to move on and has sequence 0.
  readings = {1000, 1000, 1000, 1001};
  reads = 0;
  EXPECT_EQ(generator.nextId(), (qint64(1001) << 22) + 0x1000);
  EXPECT_EQ(reads, 4);

  // The last id was made at 1001, so a reading of 995 is 6 milliseconds behind.
  readings = {995};
  try {
    generator.nextId();
    FAIL() << "a clock going back must fail";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Clock moved backwards. Refusing to generate id for 6 milliseconds");
  }
  // The failed call must leave the time and sequence alone, so the next id at 1001 has sequence 1.
  readings = {1001};
  EXPECT_EQ(generator.nextId(), (qint64(1001) << 22) + 0x1000 + 1);  // nothing changed
}

TEST(SnowflakeIdGenerator, ProcessIdsIncrease) {
  const qint64 a = nextId();
  const qint64 b = nextId();
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a);
}

}  // namespace
