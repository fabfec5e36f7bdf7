/*
 * Runs one sequence of write, read, overwrite and remove against two store implementations,
 * waiting for each asynchronous result. The parameter is a factory, so the store is built inside
 * the running test, and the in-memory store has to meet the same expectations as the one backed by
 * the system's credential service.
 */
#include <gtest/gtest.h>

#include <QUuid>
#include <memory>

#include "platform/memory_secret_store.h"
#include "platform/secret_service_store.h"
#include "test_support.h"

namespace {

using StoreFactory = std::unique_ptr<SecretStore> (*)();

class SecretStoreContract : public testing::TestWithParam<StoreFactory> {};

TEST_P(SecretStoreContract, WritesReadsAndRemovesByKey) {
  const std::unique_ptr<SecretStore> store = GetParam()();
  // A random key keeps this run apart from entries that another run may have left in a persistent
  // store.
  const QString key = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

  const SecretStatus written = await(store->write(key, QStringLiteral("s3cret+&=")));
  if (SecretServiceStore::isBackendMissing(written.error))
    GTEST_SKIP() << "No credential service runs on this machine: " << written.error.toStdString();
  ASSERT_TRUE(written.ok()) << written.error.toStdString();

  const SecretRead read = await(store->read(key));
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  EXPECT_EQ(read.value, QStringLiteral("s3cret+&="));

  EXPECT_TRUE(await(store->write(key, QStringLiteral("second"))).ok());
  EXPECT_EQ(await(store->read(key)).value, QStringLiteral("second"));

  EXPECT_TRUE(await(store->remove(key)).ok());
  // A missing key is a successful read without a value, so callers can tell it from a failed read.
  const SecretRead gone = await(store->read(key));
  EXPECT_TRUE(gone.ok());
  EXPECT_FALSE(gone.value.has_value());
  EXPECT_TRUE(await(store->remove(key)).ok());  // removing nothing succeeds
}

// The unary plus turns each captureless lambda into a plain function pointer, which gives both
// values the type StoreFactory. The names go by index, so they must follow the order of the
// values.
INSTANTIATE_TEST_SUITE_P(
    Stores, SecretStoreContract,
    testing::Values(
        +[]() -> std::unique_ptr<SecretStore> { return std::make_unique<MemorySecretStore>(); },
        +[]() -> std::unique_ptr<SecretStore> {
          return std::make_unique<SecretServiceStore>(QStringLiteral("QuorvaneTests"));
        }),
    [](const testing::TestParamInfo<StoreFactory>& info) {
      return info.index == 0 ? std::string("Memory") : std::string("SecretService");
    });

}  // namespace
