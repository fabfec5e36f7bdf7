#include <gtest/gtest.h>

#include "model/subscription_info.h"
#include "qt_printers.h"

namespace {

TEST(SubscriptionInfo, ReadsBothFormsWithMissingFiguresAsZero) {
  const auto own =
      Json::parse(R"({"upload": 10.9, "total": 100, "expire": null})").get<SubscriptionInfo>();
  EXPECT_EQ(own, (SubscriptionInfo{10, 0, 100, 0}));
  EXPECT_EQ(Json(own).dump(), R"({"upload":10,"download":0,"total":100,"expire":0})");

  EXPECT_EQ(
      SubscriptionInfo::fromCoreJson(Json::parse(R"({"Upload": 1, "Download": 2.5, "Expire": 4})")),
      (SubscriptionInfo{1, 2, 0, 4}));
  // Only the capitalised keys are the core's.
  EXPECT_EQ(SubscriptionInfo::fromCoreJson(Json::parse(R"({"upload": 1, "download": 2})")),
            SubscriptionInfo{});
  EXPECT_THROW(SubscriptionInfo::fromCoreJson(Json::parse(R"({"Upload": "1"})")), Json::exception);
  EXPECT_EQ(textForm(SubscriptionInfo{1, 2, 3, 4}),
            QStringLiteral("SubscriptionInfo(upload: 1, download: 2, total: 3, expire: 4)"));
}

}  // namespace
