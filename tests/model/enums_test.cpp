/*
 * Checks that enum members and their wire names convert both ways and that unknown wire values are
 * refused. One template walks the table of a single enum and a second applies it to a list of
 * types, so a new enum is covered once it is added to that list. The other tests fix single
 * spellings, table sizes, orders and the second name table of the group types, which a round trip
 * alone would not notice if they changed.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "model/access_control_mode.h"
#include "model/access_sort_type.h"
#include "model/action_method.h"
#include "model/core_event_type.h"
#include "model/dashboard_widget.h"
#include "model/dns_mode.h"
#include "model/external_controller_status.h"
#include "model/find_process_mode.h"
#include "model/geodata_loader.h"
#include "model/group_type.h"
#include "model/mode.h"
#include "model/overwrite_type.h"
#include "model/proxies_icon_style.h"
#include "model/proxies_layout.h"
#include "model/proxies_sort_type.h"
#include "model/proxies_type.h"
#include "model/proxy_card_type.h"
#include "model/restore_strategy.h"
#include "model/result_type.h"
#include "model/route_mode.h"
#include "model/rule_action.h"
#include "model/rule_scene.h"
#include "model/scheme_variant.h"
#include "model/theme_mode.h"
#include "model/tun_stack.h"
#include "qt_printers.h"
#include "base/log_level.h"
#include "base/record.h"

namespace {

// Every member writes its wire value and reads back from it; member and wire names are unique.
template <typename E>
void expectWireTableRoundTrips() {
  // All enums run through these same lines within one test, so the trace is what tells which one
  // failed.
  SCOPED_TRACE(std::string(EnumTraits<E>::name));
  QSet<QString> members;
  QSet<QString> wires;
  for (const auto& entry : EnumTraits<E>::entries) {
    members.insert(QString::fromLatin1(entry.member));
    wires.insert(QString::fromLatin1(entry.wire));
    const Json written = entry.value;
    EXPECT_EQ(written.get<E>(), entry.value);
    EXPECT_EQ(textForm(entry.value),
              QLatin1String(EnumTraits<E>::name) + u'.' + QLatin1String(entry.member));
  }
  // A set drops duplicates, so a name used twice makes it smaller than the table. Two members with
  // one wire name could not be told apart on reading.
  EXPECT_EQ(members.size(), qsizetype(EnumTraits<E>::entries.size()));
  EXPECT_EQ(wires.size(), qsizetype(EnumTraits<E>::entries.size()));
  EXPECT_THROW(Json("no-such-value").get<E>(), Json::exception);
  // A fraction fits neither the enums written as text nor ResultType, whose wire values are whole
  // numbers.
  EXPECT_THROW(Json(1.5).get<E>(), Json::exception);
}

// The fold over the comma operator calls the check once for each type, in the order listed.
template <typename... E>
void expectWireTablesRoundTrip() {
  (expectWireTableRoundTrips<E>(), ...);
}

TEST(Enums, EveryTravellingEnumRoundTripsItsWireTable) {
  expectWireTablesRoundTrip<GroupType, Mode, LogLevel, ProxiesSortType, TunStack, AccessControlMode,
                            AccessSortType, ResultType, CoreEventType, FindProcessMode, ProxiesType,
                            ProxiesLayout, ProxyCardType, DnsMode, ExternalControllerStatus,
                            ProxiesIconStyle, RouteMode, ActionMethod, DashboardWidget,
                            GeodataLoader, OverwriteType, RestoreStrategy, RuleScene, ThemeMode,
                            SchemeVariant, RuleAction>();
}

TEST(Enums, FixedWireValues) {
  EXPECT_EQ(Json(DnsMode::fakeIp), "fake-ip");
  EXPECT_EQ(Json(DnsMode::redirHost), "redir-host");
  EXPECT_EQ(Json("fake-ip").get<DnsMode>(), DnsMode::fakeIp);
  // The match is exact: the member name, a different case and a trailing space are all refused.
  for (const char* unreadable : {"fakeIp", "Fake-IP", "fake-ip "})
    EXPECT_THROW(Json(unreadable).get<DnsMode>(), Json::exception) << unreadable;

  // The empty text is a proper wire value here and stands for close. An address reads as open.
  EXPECT_EQ(Json(ExternalControllerStatus::close), "");
  EXPECT_EQ(Json("").get<ExternalControllerStatus>(), ExternalControllerStatus::close);
  EXPECT_EQ(Json("127.0.0.1:9090").get<ExternalControllerStatus>(), ExternalControllerStatus::open);

  // This enum travels as a number, so the text "0" is refused although the number 0 is success,
  // and a number outside the table is refused too.
  EXPECT_EQ(Json(ResultType::error).dump(), "-1");
  EXPECT_EQ(Json::parse("0").get<ResultType>(), ResultType::success);
  EXPECT_EQ(Json::parse("-1").get<ResultType>(), ResultType::error);
  EXPECT_THROW(Json("0").get<ResultType>(), Json::exception);
  EXPECT_THROW(Json(1).get<ResultType>(), Json::exception);

  EXPECT_EQ(Json(RuleAction::DOMAIN_SUFFIX), "DOMAIN-SUFFIX");
  // Member names use underscores because a C++ identifier cannot contain the hyphens of the wire
  // form. This lookup reports an unknown name as nullopt, where the conversion from Json throws.
  EXPECT_EQ(enumFromWire<RuleAction>(QStringLiteral("SRC-IP-CIDR")), RuleAction::SRC_IP_CIDR);
  EXPECT_EQ(enumFromWire<RuleAction>(QStringLiteral("DOMAIN_SUFFIX")), std::nullopt);
  // The fixed sizes notice a dropped or added member, which the round trip cannot, since it walks
  // whatever the table holds.
  EXPECT_EQ(EnumTraits<RuleAction>::entries.size(), 33u);
  EXPECT_EQ(EnumTraits<ActionMethod>::entries.size(), 39u);
  EXPECT_EQ(enumWireName(ActionMethod::getCurrentProfileName), "getCurrentProfileName");

  // Member order is binding where code chooses by index.
  EXPECT_LT(int(Mode::rule), int(Mode::direct));
  EXPECT_EQ(EnumTraits<RuleAction>::entries.back().value, RuleAction::MATCH);
}

// The two name tables do not overlap in use: JSON takes Selector and refuses select, while the
// configuration table does the opposite.
TEST(Enums, GroupTypeHasMemberNamesAndConfigurationNames) {
  EXPECT_EQ(Json("Selector").get<GroupType>(), GroupType::Selector);
  EXPECT_THROW(Json("select").get<GroupType>(), Json::exception);
  EXPECT_EQ(fromWireIn(groupTypeConfigNames, "select"), GroupType::Selector);
  EXPECT_EQ(fromWireIn(groupTypeConfigNames, "load-balance"), GroupType::LoadBalance);
  EXPECT_EQ(fromWireIn(groupTypeConfigNames, "Selector"), std::nullopt);
  EXPECT_EQ(wireNameIn(groupTypeConfigNames, GroupType::URLTest), "url-test");
  // Every member has a configuration name.
  for (const auto& entry : EnumTraits<GroupType>::entries)
    EXPECT_FALSE(wireNameIn(groupTypeConfigNames, entry.value).empty()) << entry.member;
}

TEST(Enums, UnknownWireValueErrorNamesTheValueAndTheSupportedOnes) {
  try {
    // The result is dropped on purpose, since this line has to throw. If it does not, FAIL ends
    // the test with a failure.
    Json("turbo").get<Mode>();
    FAIL() << "no error";
  } catch (const Json::exception& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("\"turbo\""), std::string::npos) << text;
    // The supported values are listed in table order, each in quotes, so reordering the table
    // changes this text.
    EXPECT_NE(text.find("\"rule\", \"global\", \"direct\""), std::string::npos) << text;
  }
}

// Collects the widgets that have MacOS among their platforms. The outer loop runs over the table,
// so the expected list fixes the table order as well as the choice. It is not the default
// dashboard order, which puts systemProxyButton before tunButton.
TEST(Enums, DashboardWidgetsOfferedOnMacOs) {
  QList<DashboardWidget> offered;
  for (const auto& entry : EnumTraits<DashboardWidget>::entries)
    for (const SupportPlatform platform : dashboardWidgetPlatforms(entry.value))
      if (platform == SupportPlatform::MacOS) offered.append(entry.value);
  EXPECT_EQ(offered,
            (QList<DashboardWidget>{DashboardWidget::outboundMode, DashboardWidget::trafficUsage,
                                    DashboardWidget::tunButton, DashboardWidget::systemProxyButton,
                                    DashboardWidget::intranetIp, DashboardWidget::campusNetwork,
                                    DashboardWidget::landingProxyButton}));
}

}  // namespace
