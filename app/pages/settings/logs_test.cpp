/*
 * Fills the log with random entries of mixed ASCII and CJK text. The entries go through the
 * notifier's `addLog` one at a time, so a run also exercises a thousand separate additions.
 */
#include "pages/settings/logs_test.h"

#include <random>

#include "model/runtime_providers.h"
#include "state/provider_container.h"

namespace {

constexpr int entryCount = 1000;
constexpr int shortest = 20;
constexpr int longestExtra = 180;
constexpr char16_t firstIdeograph = 0x4E00;
// The last offset is 20901, so the characters run from 0x4E00 to 0x9FA5. They all fit one UTF-16
// unit, which keeps the text's size equal to the drawn length.
constexpr int ideographCount = 20902;
const QString kAscii =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

}  // namespace

QString randomLogText() {
  std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> extra(0, longestExtra);
  std::uniform_int_distribution<int> half(0, 1);
  // Both bounds of this distribution are inclusive, hence the minus one: 62 characters give the
  // indexes 0 to 61.
  std::uniform_int_distribution<int> ascii(0, int(kAscii.size()) - 1);
  std::uniform_int_distribution<int> ideograph(0, ideographCount - 1);
  const int length = shortest + extra(random);
  QString text;
  text.reserve(length);
  for (int index = 0; index < length; ++index)
    text.append(half(random) == 0 ? kAscii.at(ascii(random))
                                  : QChar(char16_t(firstIdeograph + ideograph(random))));
  return text;
}

void addTestLogs(ProviderContainer& container) {
  LogsNotifier& logs = container.notifier(logsProvider);
  for (int index = 0; index < entryCount; ++index) {
    Log log;
    log.logLevel = LogLevel::info;
    log.payload = u'[' + QString::number(index) + u']' + randomLogText();
    log.dateTime = logTimestampNow();
    logs.addLog(log);
  }
}
