#include "page_layout_fixture.h"

namespace {

const PageLayoutCase kProxyPages[] = {
    {"Dashboard",
     [](PageLayoutTest& test) { return test.showHomePage(QStringLiteral("dashboard")); }},
};

TEST_P(PageLayoutTable, TextsHaveTheirRoomAndLieApart) { expectTidyLayout(); }

INSTANTIATE_TEST_SUITE_P(ProxyPages, PageLayoutTable,
                         testing::Combine(testing::ValuesIn(kProxyPages),
                                          testing::ValuesIn(kLayoutSizes)),
                         layoutCaseName);

}  // namespace
