#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QElapsedTimer>

#include "bare_bus.h"
#include "locked_secret_service.h"
#include "platform/private/secret_service_client.h"
#include "platform/private/secret_service_secret.h"
#include "platform/secret_service_store.h"
#include "test_support.h"

namespace {

using PromptEnd = LockedSecretService::PromptEnd;

const QString kDismissed = QStringLiteral("The credential service's prompt was dismissed.");

// However the unlock prompt ends, the operation ends with it, well within a call's time-out:
// a service that leaves the bus or changes hands while its prompt is open counts as a dismissal.
TEST(SecretServicePrompt, UnlocksThroughThePromptOrReportsItsDismissal) {
  registerSecretServiceTypes();
  const struct {
    const char* name;
    PromptEnd end;
    bool unlocks;
  } cases[] = {
      {"completed after the reply", PromptEnd::completed, true},
      {"completed before the reply", PromptEnd::completedBeforeReply, true},
      {"dismissed", PromptEnd::dismissed, false},
      {"the service leaves the bus", PromptEnd::serviceLeaves, false},
      {"the service changes hands", PromptEnd::serviceChangesHands, false},
  };
  for (const auto& c : cases) {
    BareBus bus;
    LockedSecretService service(bus, c.end);
    ASSERT_TRUE(service.isRegistered()) << c.name;
    SecretServiceStore store(QStringLiteral("QuorvaneTests"),
                             bus.connection(QStringLiteral("app")));
    QElapsedTimer clock;
    clock.start();
    const SecretStatus removed = await(store.remove(QStringLiteral("token")));

    EXPECT_EQ(service.promptWindowIds(), QStringList{QString()}) << c.name;  // no parent window
    EXPECT_EQ(service.itemDeleted(), c.unlocks) << c.name;
    EXPECT_EQ(removed.error, c.unlocks ? QString() : kDismissed) << c.name;
    EXPECT_FALSE(SecretServiceStore::isBackendMissing(removed.error)) << c.name;
    EXPECT_LT(clock.elapsed(), SecretServiceClient::kCallTimeoutMs) << c.name;
  }
}

// A read of a locked item whose service exits while the unlock prompt is open fails with the
// dismissed prompt's text, within a call's time-out.
TEST(SecretServicePrompt, AReadFailsWhenTheServiceExitsWhileItsPromptIsOpen) {
  registerSecretServiceTypes();
  BareBus bus;
  LockedSecretService service(bus, PromptEnd::serviceLeaves);
  ASSERT_TRUE(service.isRegistered());
  SecretServiceStore store(QStringLiteral("QuorvaneTests"), bus.connection(QStringLiteral("app")));
  QElapsedTimer clock;
  clock.start();
  const SecretRead read = await(store.read(QStringLiteral("webdav/password")));
  EXPECT_EQ(read.error, kDismissed);
  EXPECT_EQ(read.value, std::nullopt);
  EXPECT_LT(clock.elapsed(), SecretServiceClient::kCallTimeoutMs);
}

}  // namespace
