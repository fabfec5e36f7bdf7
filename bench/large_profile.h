#pragma once

#include <QByteArray>

// A large subscription as YAML: 10,000 proxies, 500 groups of 20 members (select, url-test and
// fallback, every fifth with a nested group) and 5,000 rules under `rulesKey`.
QByteArray largeProfileYaml(const QByteArray& rulesKey = "rules");
