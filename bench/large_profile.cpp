/*
 * Builds the YAML text of a large profile by plain string appending, with no randomness, so equal
 * arguments give equal bytes. Proxies come first, then the groups that name them, then the rules
 * that name the groups.
 */
#include "large_profile.h"

namespace {

constexpr int kProxies = 10000;
constexpr int kGroups = 500;
constexpr int kMembers = 20;
constexpr int kRules = 5000;

QByteArray proxyName(int i) { return "Node " + QByteArray::number(i).rightJustified(5, '0'); }
QByteArray groupName(int g) { return "Group " + QByteArray::number(g).rightJustified(3, '0'); }

}  // namespace

QByteArray largeProfileYaml(const QByteArray& rulesKey) {
  QByteArray yaml = "mixed-port: 7890\nmode: rule\nproxies:\n";
  for (int i = 0; i < kProxies; ++i)
    yaml += "  - {name: \"" + proxyName(i) + "\", type: ss, server: node-" + QByteArray::number(i) +
            ".relay.example.net, port: " + QByteArray::number(10000 + i) +
            ", cipher: aes-128-gcm, password: pw-" + QByteArray::number(i) + ", udp: true}\n";
  yaml += "proxy-groups:\n";
  for (int g = 0; g < kGroups; ++g) {
    yaml += "  - name: \"" + groupName(g) + "\"\n    type: " +
            (g % 3 == 0   ? "select"
             : g % 3 == 1 ? "url-test"
                          : "fallback") +
            "\n";
    if (g % 3) yaml += "    url: https://probe.example/generate_204\n    interval: 300\n";
    yaml += "    proxies:\n";
    // 500 groups of 20 use each of the 10,000 proxies once: group 1 takes 20 to 39.
    for (int m = 0; m < kMembers; ++m)
      yaml += "      - \"" + proxyName((g * kMembers + m) % kProxies) + "\"\n";
    // Group 0 holds group 1, group 5 holds group 6. The held groups are never multiples of five,
    // so nesting stays one level deep and cannot loop.
    if (g % 5 == 0 && g + 1 < kGroups) yaml += "      - \"" + groupName(g + 1) + "\"\n";
    yaml += "      - DIRECT\n";
  }
  yaml += rulesKey + ":\n";
  // One short of kRules, because MATCH takes the last place; it matches everything, so rules after
  // it would never apply.
  for (int r = 0; r < kRules - 1; ++r)
    yaml += "  - DOMAIN-SUFFIX,site-" + QByteArray::number(r) + ".example.com," +
            groupName(r % kGroups) + "\n";
  yaml += "  - MATCH," + groupName(0) + "\n";
  return yaml;
}
