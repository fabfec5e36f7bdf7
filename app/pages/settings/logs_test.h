#pragma once

#include <QList>
#include <QString>

class ProviderContainer;

// The developer options' log test: 1000 info entries "[0]" to "[999]", each followed by 20 to
// 200 random characters, half of them ASCII letters and digits and half CJK ideographs.
void addTestLogs(ProviderContainer& container);
// One random text of the test, from a fresh generator.
QString randomLogText();
