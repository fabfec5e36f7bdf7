/*
 * Ties each DNS mode to its member name and its wire value, which differ for fakeIp ("fake-ip")
 * and redirHost ("redir-host").
 */
#pragma once

#include "base/enum_table.h"

enum class DnsMode { normal, fakeIp, redirHost, hosts };

template <>
struct EnumTraits<DnsMode> {
  static constexpr std::string_view name = "DnsMode";
  static constexpr std::array entries{
      EnumEntry<DnsMode>{DnsMode::normal, "normal", "normal"},
      EnumEntry<DnsMode>{DnsMode::fakeIp, "fakeIp", "fake-ip"},
      EnumEntry<DnsMode>{DnsMode::redirHost, "redirHost", "redir-host"},
      EnumEntry<DnsMode>{DnsMode::hosts, "hosts", "hosts"}};
};
