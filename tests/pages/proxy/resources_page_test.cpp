/*
 * Checks the geo data page and its text helpers, first as plain functions and then as rows on a
 * shown page. Tests that need a local copy write GEOIP.dat into the home folder before building
 * the page, and the row describes that copy. Syncing and editing an address run as tasks, so a
 * test starts one and polls with waitUntil for the flag, dialog or notice. Addresses come from
 * patchClashConfigProvider, which tests read to prove nothing was stored or set to see a row
 * follow.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "controls/growing_text_field.h"
#include "controls/overlay_route.h"
#include "controls/text_input_dialog.h"

#include "pages/proxy/geo_data_file.h"
#include "pages/proxy/geo_data_item.h"
#include "pages/proxy/relative_time.h"
#include "pages/proxy/resources_page.h"
#include "proxy_pages_fixture.h"

namespace {

// Ages round down to whole units: 330 seconds reads as 5 minutes, and 45 days as 1 month. The 364
// and 400 day cases sit on either side of the change from months to years. The current time is
// passed in, so the results don't depend on the real clock.
TEST(ResourcesTexts, RelativeTimesAndSizes) {
  const QDateTime now = QDateTime::fromString("2024-03-05T12:00:00", Qt::ISODate);
  const struct {
    qint64 secondsAgo;
    const char* text;
  } cases[] = {{45, "Just now"},
               {5 * 60 + 30, "5 minutes ago"},
               {2 * 3600 + 59, "2 hours ago"},
               {3 * 86400, "3 days ago"},
               {45 * 86400, "1 months ago"},
               {364 * 86400, "12 months ago"},
               {400 * 86400, "1 years ago"}};
  for (const auto& c : cases)
    EXPECT_EQ(relativeTimeText(now.addSecs(-c.secondsAgo), now), c.text) << c.secondsAgo;
  // 1536 / 1024 is 1.5, while a whole number such as 1024 / 1024 shows no decimals.
  EXPECT_EQ(fileSizeText(1536), "1.5KB");
  EXPECT_EQ(fileSizeText(0), "0B");
  EXPECT_EQ(fileSizeText(1024), "1KB");
  EXPECT_TRUE(isDownloadUrl("https://example.net/geoip.dat"));
  // The scheme is matched without regard to case, and an address with no scheme is refused.
  EXPECT_TRUE(isDownloadUrl("FTP://mirror/geo"));
  EXPECT_FALSE(isDownloadUrl("file:///etc/passwd"));
  EXPECT_FALSE(isDownloadUrl("example.net/geoip.dat"));
}

TEST(ResourcesTexts, TheFourFilesInOrderWithTheirAddresses) {
  QStringList labels;
  for (const GeoDataFile& file : GeoDataFile::all())
    labels.append(file.label + "=" + file.fileName);
  // The order matters beyond this test: the page tests pick rows by position, with GEOIP first and
  // MMDB at index 2.
  EXPECT_EQ(labels, (QStringList{"GEOIP=GEOIP.dat", "GEOSITE=GEOSITE.dat", "MMDB=GEOIP.metadb",
                                 "ASN=ASN.mmdb"}));
  const GeoDataFile& asn = GeoDataFile::all().last();
  // The result is a changed copy in which the other addresses keep their defaults.
  const GeoXUrl changed = asn.withUrl(GeoXUrl{}, "https://mirror.test/asn.mmdb");
  EXPECT_EQ(changed.asn, "https://mirror.test/asn.mmdb");
  EXPECT_EQ(changed.geoip, GeoXUrl{}.geoip);
}

class ResourcesPageTest : public ProxyPagesTest {};

TEST_F(ResourcesPageTest, RowsShowTheLocalCopyAndAFailedSyncKeepsIt) {
  QFile file(home.filePath("GEOIP.dat"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1536, 'x'));
  file.close();
  connect({{"methods", {{"updateGeoData", {{"data", "download failed: 404"}}}}}});
  auto* page = new ResourcesPage(context, home.path());
  show(page);
  ASSERT_EQ(page->items().size(), 4);
  GeoDataItem* geoip = page->items().first();
  EXPECT_EQ(geoip->fileInfoText(), "1.5KB  ·  Just now");
  EXPECT_EQ(geoip->urlText(), GeoXUrl{}.geoip);
  // No file was written for the second row, so its info is empty.
  EXPECT_EQ(page->items().at(1)->fileInfoText(), "");

  auto sync = geoip->runGeoSyncAction();
  // The flag must be set by the time the call returns, before any events are processed.
  EXPECT_TRUE(geoip->syncing());
  EXPECT_FALSE(geoip->findChild<QPushButton*>("geoSync")->isVisible());
  EXPECT_TRUE(waitUntil([&] { return !geoip->syncing(); }));
  EXPECT_EQ(shell.dialogs, QStringList{"download failed: 404"});
  EXPECT_TRUE(geoip->findChild<QPushButton*>("geoSync")->isVisible());
  EXPECT_EQ(geoip->fileInfoText(), "1.5KB  ·  Just now");
  const QList<Json> sent = received("updateGeoData");
  ASSERT_EQ(sent.size(), 1);
  // The data field is itself a JSON string, so it needs a second parse before comparing.
  EXPECT_EQ(Json::parse(sent[0]["data"].get<std::string>()),
            (Json{{"geo-type", "GEOIP"}, {"geo-name", "GEOIP.dat"}}));
}

// A sync that succeeds shows its progress and then the fetched file's age; an address without a
// download scheme, sent with Return, is refused in a notice that asks nothing (one button) and
// stores nothing.
TEST_F(ResourcesPageTest, ASyncShowsTheFetchedFileAndAWrongAddressIsANotice) {
  QFile file(home.filePath("GEOIP.dat"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1536, 'x'));
  // The bytes must reach the disk before the time is set, since a later write would move the
  // modification time back to now.
  ASSERT_TRUE(file.flush());
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-3),
                               QFileDevice::FileModificationTime));
  file.close();
  connect();
  auto* page = new ResourcesPage(context, home.path());
  show(page);
  GeoDataItem* geoip = page->items().first();
  EXPECT_EQ(geoip->fileInfoText(), "1.5KB  ·  3 days ago");
  auto sync = geoip->runGeoSyncAction();
  EXPECT_TRUE(geoip->syncing());
  EXPECT_TRUE(waitUntil([&] { return !geoip->syncing(); }));
  EXPECT_EQ(geoip->fileInfoText(), "1.5KB  ·  Just now");
  EXPECT_TRUE(shell.dialogs.isEmpty());

  const ClashConfig before = container.read(patchClashConfigProvider);
  auto editing = geoip->editGeoUrl();
  TextInputDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    // Each poll looks the dialog up afresh, because the task may not have opened it yet and the
    // top route can be null.
    dialog = overlay->topRoute() ? qobject_cast<TextInputDialog*>(overlay->topRoute()->content())
                                 : nullptr;
    return dialog && dialog->isVisible();
  }));
  auto* field = dialog->findChild<GrowingTextField*>();
  ASSERT_TRUE(field);
  field->setFocus();
  // With the old address selected, typing replaces it instead of adding to it.
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("example.net/geoip.dat"));
  // Return sends the address: the dialog gives way to the notice (a new line would keep it).
  QTest::keyClick(field, Qt::Key_Return);
  QWidget* notice = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    // The dialog may still be on top for some polls, so the notice is recognised by its object
    // name.
    notice = overlay->topRoute() ? overlay->topRoute()->content() : nullptr;
    return notice && notice->objectName() == QStringLiteral("invalidGeoUrl");
  }));
  const QList<QPushButton*> buttons = notice->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  buttons.first()->click();
  EXPECT_TRUE(waitUntil([&] { return overlay->topRoute() == nullptr; }));
  EXPECT_EQ(container.read(patchClashConfigProvider), before);
}

TEST_F(ResourcesPageTest, TheAddressFollowsTheSettings) {
  auto* page = new ResourcesPage(context, home.path());
  show(page);
  ClashConfig config = container.read(patchClashConfigProvider);
  config.geoXUrl.mmdb = QStringLiteral("https://mirror.test/geoip.metadb");
  // The new state must reach the row that is already built, with no reload of the page.
  container.notifier(patchClashConfigProvider).setState(config);
  EXPECT_EQ(page->items().at(2)->urlText(), "https://mirror.test/geoip.metadb");
}

}  // namespace
