#!/usr/bin/env python3
"""Writes large.json.z: a subscription of 10,000 proxies, 500 groups (20 members each plus nested
groups), 5,000 rules, providers, hosts and name-server policies, with a chain proxy. The file is
zlib-compressed behind a 4-byte big-endian length, as qUncompress reads it.
large.golden.json.z holds the map the builder made of it (chain proxy, then rewrite) as compact JSON."""
import json
import struct
import zlib
from pathlib import Path

PROXIES, GROUPS, MEMBERS, RULES = 10000, 500, 20, 5000
REGIONS = ["香港", "日本", "US", "新加坡", "台湾"]


def proxy(i):
    region = REGIONS[i % len(REGIONS)]
    entry = {"name": f"{region} {i:05d}", "type": ["ss", "vmess", "trojan"][i % 3],
             "server": f"node-{i}.relay.example.net", "port": 10000 + i % 50000}
    if entry["type"] == "ss":
        entry.update({"cipher": "aes-128-gcm", "password": f"pw-{i}", "udp": True})
    elif entry["type"] == "vmess":
        entry.update({"uuid": f"6f1f3c2a-8d8b-4b7e-9c7a-{i:012d}", "alterId": 0,
                      "network": "ws", "ws-opts": {"path": f"/ray/{i}", "headers": {"Host": "cdn.example"}}})
    else:
        entry.update({"password": f"trojan-{i}", "sni": "cdn.example", "skip-cert-verify": False})
    return entry


def main():
    proxies = [proxy(i) for i in range(PROXIES)]
    groups = []
    for g in range(GROUPS):
        members = [proxies[(g * MEMBERS + m) % PROXIES]["name"] for m in range(MEMBERS)]
        if g + 1 < GROUPS and g % 5 == 0:
            members.append(f"Group {g + 1:03d}")
        members.append("DIRECT")
        group = {"name": f"Group {g:03d}", "type": ["select", "url-test", "fallback"][g % 3],
                 "proxies": members}
        if g % 3:
            group.update({"url": "https://probe.example/generate_204", "interval": 300})
        groups.append(group)
    groups.append({"name": "global", "type": "select", "proxies": ["Group 000", "REJECT", "DIRECT"]})
    rules = [f"DOMAIN-SUFFIX,site-{r}.example.com,Group {r % GROUPS:03d}" for r in range(RULES - 2)]
    rules += ["MATCH,Group 001", "MATCH,Group 000"]
    raw = {
        "mixed-port": 7890,
        "mode": "rule",
        "proxies": proxies,
        "proxy-groups": groups,
        "proxy-providers": {f"remote-{p}": {"type": "http" if p % 2 == 0 else "file",
                                            "url": f"https://sub.example/nodes/{p}",
                                            "interval": 3600} for p in range(50)},
        "rule-providers": {f"rules-{p}": {"type": "http", "behavior": "domain",
                                          "url": f"https://rules.example/{p}.yaml"} for p in range(50)},
        "sniffer": {"enable": True, "sniff": {"HTTP": {"ports": [80, "8080-8880"]},
                                               "TLS": {"ports": [443, 8443]}}},
        "hosts": {f"host-{h}.lan": f"10.0.{h // 250}.{h % 250}" for h in range(1000)},
        "dns": {"enable": True, "nameserver": ["223.5.5.5"], "enhanced-mode": "fake-ip"},
        "tun": {"enable": False, "strict-route": True},
        "rules": rules,
    }
    patch = {
        "mixed-port": 7890, "port": 7891, "allow-lan": True, "mode": "rule", "log-level": "info",
        "external-controller": "127.0.0.1:9090",
        "tun": {"enable": True, "device": "utun9", "stack": "gvisor", "dns-hijack": ["any:53"],
                "auto-route": True, "route-address": []},
        # Every other host repeats one of the profile's, so keyed inserts must keep its place.
        "hosts": {f"host-{h * 2}.lan" if h % 2 else f"patch-{h}.lan":
                  f"10.1.{h // 250}.{h % 250}, 10.2.{h // 250}.{h % 250}" if h % 3 else f"10.1.0.{h % 250}"
                  for h in range(2000)},
        "dns": {"nameserver-policy": {f"+.policy-{p}.example": f"https://dns-{p}.example/dns-query;223.5.5.5"
                                      if p % 2 else f"tls://dns-{p}.example" for p in range(1000)}},
    }
    fixture = {
        "profilesPath": "/support/profiles", "profileId": 42, "overrideDns": True,
        "appendSystemDns": True, "defaultUA": "Ravelin/v1.0.0 clash-verge Platform/macos",
        "addedRules": [f"DOMAIN-KEYWORD,added-{a},{'MATCH' if a % 2 else 'DIRECT'}" for a in range(20)],
        "landingProxy": {"id": "1", "label": "Home", "ip": "203.0.113.7", "port": 1080,
                         "username": "me", "password": "secret", "protocol": "socks5"},
        "patch": patch,
        "rawConfig": raw,
    }
    data = json.dumps(fixture, ensure_ascii=False, indent=1).encode()
    out = Path(__file__).with_name("large.json.z")
    out.write_bytes(struct.pack(">I", len(data)) + zlib.compress(data, 9))


if __name__ == "__main__":
    main()
