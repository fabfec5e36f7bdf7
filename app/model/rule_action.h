/*
 * Pairs each rule type with the text that stands for it in rule lines. The enum gives the order,
 * and the EnumTraits specialization gives each member's name and wire text. Both lists hold the
 * same 33 members in the same order. The table is written out by hand, so a new type has to be
 * added to both.
 */
#pragma once

#include "base/enum_table.h"

// The rule types of rule text and of the rule editor, in the editor's order. The wire value is
// the member name with every "_" replaced by "-".
enum class RuleAction {
  // The values follow the position, from 0 for DOMAIN to 32 for MATCH. Moving a member changes its
  // number and its place in the editor, but not its wire text.
  DOMAIN,
  DOMAIN_SUFFIX,
  DOMAIN_KEYWORD,
  DOMAIN_REGEX,
  GEOSITE,
  IP_CIDR,
  IP_CIDR6,
  IP_SUFFIX,
  IP_ASN,
  GEOIP,
  SRC_GEOIP,
  SRC_IP_ASN,
  SRC_IP_CIDR,
  SRC_IP_SUFFIX,
  DST_PORT,
  SRC_PORT,
  IN_PORT,
  IN_TYPE,
  IN_USER,
  IN_NAME,
  PROCESS_PATH,
  PROCESS_PATH_REGEX,
  PROCESS_NAME,
  PROCESS_NAME_REGEX,
  UID,
  NETWORK,
  DSCP,
  RULE_SET,
  // The upper case matters: and, or and not in lower case are operator tokens in C++ and could not
  // be member names.
  AND,
  OR,
  NOT,
  SUB_RULE,
  MATCH
};

template <>
struct EnumTraits<RuleAction> {
  static constexpr std::string_view name = "RuleAction";
  // An entry holds the member, its name and its wire text: IP_CIDR6 has "IP_CIDR6" and "IP-CIDR6",
  // while GEOSITE, having no underscore, has the same text twice. The array's length is deduced
  // from the entries, so nothing in this declaration ties it to the number of members.
  static constexpr std::array entries{
      EnumEntry<RuleAction>{RuleAction::DOMAIN, "DOMAIN", "DOMAIN"},
      EnumEntry<RuleAction>{RuleAction::DOMAIN_SUFFIX, "DOMAIN_SUFFIX", "DOMAIN-SUFFIX"},
      EnumEntry<RuleAction>{RuleAction::DOMAIN_KEYWORD, "DOMAIN_KEYWORD", "DOMAIN-KEYWORD"},
      EnumEntry<RuleAction>{RuleAction::DOMAIN_REGEX, "DOMAIN_REGEX", "DOMAIN-REGEX"},
      EnumEntry<RuleAction>{RuleAction::GEOSITE, "GEOSITE", "GEOSITE"},
      EnumEntry<RuleAction>{RuleAction::IP_CIDR, "IP_CIDR", "IP-CIDR"},
      EnumEntry<RuleAction>{RuleAction::IP_CIDR6, "IP_CIDR6", "IP-CIDR6"},
      EnumEntry<RuleAction>{RuleAction::IP_SUFFIX, "IP_SUFFIX", "IP-SUFFIX"},
      EnumEntry<RuleAction>{RuleAction::IP_ASN, "IP_ASN", "IP-ASN"},
      EnumEntry<RuleAction>{RuleAction::GEOIP, "GEOIP", "GEOIP"},
      EnumEntry<RuleAction>{RuleAction::SRC_GEOIP, "SRC_GEOIP", "SRC-GEOIP"},
      EnumEntry<RuleAction>{RuleAction::SRC_IP_ASN, "SRC_IP_ASN", "SRC-IP-ASN"},
      EnumEntry<RuleAction>{RuleAction::SRC_IP_CIDR, "SRC_IP_CIDR", "SRC-IP-CIDR"},
      EnumEntry<RuleAction>{RuleAction::SRC_IP_SUFFIX, "SRC_IP_SUFFIX", "SRC-IP-SUFFIX"},
      EnumEntry<RuleAction>{RuleAction::DST_PORT, "DST_PORT", "DST-PORT"},
      EnumEntry<RuleAction>{RuleAction::SRC_PORT, "SRC_PORT", "SRC-PORT"},
      EnumEntry<RuleAction>{RuleAction::IN_PORT, "IN_PORT", "IN-PORT"},
      EnumEntry<RuleAction>{RuleAction::IN_TYPE, "IN_TYPE", "IN-TYPE"},
      EnumEntry<RuleAction>{RuleAction::IN_USER, "IN_USER", "IN-USER"},
      EnumEntry<RuleAction>{RuleAction::IN_NAME, "IN_NAME", "IN-NAME"},
      EnumEntry<RuleAction>{RuleAction::PROCESS_PATH, "PROCESS_PATH", "PROCESS-PATH"},
      EnumEntry<RuleAction>{RuleAction::PROCESS_PATH_REGEX, "PROCESS_PATH_REGEX",
                            "PROCESS-PATH-REGEX"},
      EnumEntry<RuleAction>{RuleAction::PROCESS_NAME, "PROCESS_NAME", "PROCESS-NAME"},
      EnumEntry<RuleAction>{RuleAction::PROCESS_NAME_REGEX, "PROCESS_NAME_REGEX",
                            "PROCESS-NAME-REGEX"},
      EnumEntry<RuleAction>{RuleAction::UID, "UID", "UID"},
      EnumEntry<RuleAction>{RuleAction::NETWORK, "NETWORK", "NETWORK"},
      EnumEntry<RuleAction>{RuleAction::DSCP, "DSCP", "DSCP"},
      EnumEntry<RuleAction>{RuleAction::RULE_SET, "RULE_SET", "RULE-SET"},
      EnumEntry<RuleAction>{RuleAction::AND, "AND", "AND"},
      EnumEntry<RuleAction>{RuleAction::OR, "OR", "OR"},
      EnumEntry<RuleAction>{RuleAction::NOT, "NOT", "NOT"},
      EnumEntry<RuleAction>{RuleAction::SUB_RULE, "SUB_RULE", "SUB-RULE"},
      EnumEntry<RuleAction>{RuleAction::MATCH, "MATCH", "MATCH"}};
};
