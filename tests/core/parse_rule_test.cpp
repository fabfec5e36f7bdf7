/*
 * Feeds rule lines to parseRule and compares every part of the result with a table. A second test
 * covers lines from which no target can be read, which must throw CoreConfigError.
 */
#include "core/parse_rule.h"

#include <gtest/gtest.h>

#include "core/core_config_error.h"

namespace {

// The expected values stand in the order action, content, target, provider, sub-rule, no-resolve
// flag, src flag.
struct RuleCase {
  const char* line;
  ParsedRule parsed;
};

// Lets GoogleTest show a failing case by its line instead of its raw bytes. It is found through
// the namespace of RuleCase, so it has to stay in the same one.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.line; }

class ParseRule : public testing::TestWithParam<RuleCase> {};

TEST_P(ParseRule, ReadsTheParts) {
  const ParsedRule parsed = parseRule(QString::fromUtf8(GetParam().line));
  EXPECT_EQ(parsed, GetParam().parsed) << textForm(parsed).toStdString();
}

using S = QString;

// Commas inside parentheses do not split a rule, "srcset" is not taken for the src flag, and
// spaces around a part are kept. An unknown type is read as DOMAIN.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseRule,
    testing::Values(
        RuleCase{"IP-CIDR,10.0.0.0/8,DIRECT,no-resolve",
                 {RuleAction::IP_CIDR, S("10.0.0.0/8"), S("DIRECT"), {}, {}, true, false}},
        RuleCase{"IP-CIDR,10.0.0.0/8,DIRECT,src,no-resolve",
                 {RuleAction::IP_CIDR, S("10.0.0.0/8"), S("DIRECT"), {}, {}, true, true}},
        RuleCase{"SUB-RULE,(NETWORK,tcp),sub1",
                 {RuleAction::SUB_RULE, S("(NETWORK,tcp)"), {}, {}, S("sub1"), false, false}},
        RuleCase{"RULE-SET,provider1,Proxy",
                 {RuleAction::RULE_SET, {}, S("Proxy"), S("provider1"), {}, false, false}},
        RuleCase{"DOMAIN-KEYWORD,srcset,DIRECT",
                 {RuleAction::DOMAIN_KEYWORD, S("srcset"), S("DIRECT"), {}, {}, false, false}},
        RuleCase{"AND,((DOMAIN,a.com),(NETWORK,udp)),REJECT",
                 {RuleAction::AND,
                  S("((DOMAIN,a.com),(NETWORK,udp))"),
                  S("REJECT"),
                  {},
                  {},
                  false,
                  false}},
        RuleCase{"MATCH,Proxy", {RuleAction::MATCH, S(""), S("Proxy"), {}, {}, false, false}},
        RuleCase{"MATCH,,DIRECT", {RuleAction::MATCH, S(""), S("DIRECT"), {}, {}, false, false}},
        RuleCase{"UNKNOWN-TYPE,x,DIRECT",
                 {RuleAction::DOMAIN, S("x"), S("DIRECT"), {}, {}, false, false}},
        RuleCase{"DOMAIN-SUFFIX, spaced ,DIRECT",
                 {RuleAction::DOMAIN_SUFFIX, S(" spaced "), S("DIRECT"), {}, {}, false, false}}));

// In "DOMAIN,src" the last part counts as a flag, which leaves the type alone.
TEST(ParseRule, FailsWhenNoTargetIsLeft) {
  for (const char* line : {"MATCH", "", "DOMAIN,src", "no-resolve,src"})
    EXPECT_THROW(parseRule(QString::fromUtf8(line)), CoreConfigError) << line;
}

}  // namespace
