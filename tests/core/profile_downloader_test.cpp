/*
 * Downloads profiles from a small local server and checks the stored file, the profile's new
 * fields and the error texts. The body goes into a temporary file, the fake core validates it, and
 * only then does it replace the stored profile. Most tests therefore check two things after a
 * failure: the old file is unchanged and the temporary folder is empty. The fixture shares the
 * server, the running core and a user agent that tests may change between requests.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "base/file_write_fault.h"
#include "core/profile_downloader.h"
#include "core/profile_files.h"
#include "core/request_service.h"
#include "core/text_error.h"
#include "disk_faults.h"
#include "fake_core_fixture.h"
#include "tiny_server.h"

namespace {

const QByteArray goodYaml = "proxies: []\nrules:\n  - MATCH,DIRECT\n";

class ProfileDownloadTest : public FakeCoreTest {
 protected:
  // A download needs a running core for its validation and an existing temporary folder. EXPECT is
  // used because the ASSERT macros return from the function, which a constructor does not allow.
  ProfileDownloadTest() {
    EXPECT_EQ(startCore(), QString());
    QDir(home.path()).mkpath(QStringLiteral("tmp"));
  }

  // The user agent is read from the fixture at the time of each call, so a test can change it
  // after the service is built. The route is copied and stays fixed.
  RequestServiceOptions options(ProxyRoute route = {}) {
    RequestServiceOptions options;
    options.transferTimeout = 500ms;
    options.sizeCap = 4096;
    options.userAgent = [this] { return userAgent; };
    options.route = [route] { return route; };
    return options;
  }

  QString temporaryDirectory() const { return home.filePath(QStringLiteral("tmp")); }

  Profile download(RequestService& requests, Profile profile) {
    ProfileDownloader downloader(requests, *client, home.path(), temporaryDirectory());
    return await(downloader.downloadProfile(std::move(profile)));
  }

  QString failureOf(Profile profile, RequestServiceOptions serviceOptions) {
    RequestService requests(std::move(serviceOptions));
    return failureText<TextError>([&] { download(requests, std::move(profile)); });
  }

  // The marker keeps a missing file apart from an empty one.
  QByteArray storedBytes(const Profile& profile) const {
    QFile file(profileFile(home.path(), profile, false));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
  }

  // Hidden entries count too, so a leftover with a dot name is not missed.
  bool temporaryFolderEmpty() const {
    return QDir(temporaryDirectory())
        .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  // The fixed id gives all these profiles one stored file, whatever their path. A failed download
  // of "/bad" can so be checked against the file that "/good" left.
  Profile profileAt(const QByteArray& path, QString label = {}) const {
    Profile profile;
    profile.id = 77;
    profile.label = std::move(label);
    profile.url = server.url(QStringLiteral("127.0.0.1"), path);
    return profile;
  }

  TinyServer server;
  QString userAgent = QStringLiteral("Agent/1");
};

TEST_F(ProfileDownloadTest, HeadersGiveLabelAndUsageAndTheFileIsStored) {
  // The file name is percent-encoded, so My%20Plan.yaml must become "My Plan.yaml". The usage
  // header ends in a semicolon, which must not upset the parsing.
  server.routes["/named"] = {
      200,
      "content-disposition: attachment; filename*=UTF-8''My%20Plan.yaml\r\n"
      "subscription-userinfo: upload=10; download=20; total=100; expire=900;\r\n",
      goodYaml};
  server.routes["/bare"] = {200, {}, goodYaml};
  RequestService requests(options());

  const QDateTime before = QDateTime::currentDateTimeUtc();
  const Profile named = download(requests, profileAt("/named"));
  EXPECT_EQ(named.label, QStringLiteral("My Plan.yaml"));
  EXPECT_EQ(named.subscriptionInfo, (SubscriptionInfo{10, 20, 100, 900}));
  ASSERT_TRUE(named.lastUpdateDate);
  EXPECT_GE(*named.lastUpdateDate, before);
  EXPECT_EQ(storedBytes(named), goodYaml);
  EXPECT_TRUE(server.heads.last().contains("User-Agent: Agent/1"));

  // A label the profile already has wins over the header's name and is trimmed.
  EXPECT_EQ(download(requests, profileAt("/named", QStringLiteral("  Kept  "))).label,
            QStringLiteral("Kept"));
  // A blank user agent is not sent, and the service built earlier picks up the change.
  userAgent = QStringLiteral("  ");
  const Profile bare = download(requests, profileAt("/bare"));
  // With neither a label nor a file name in the headers, the id becomes the label.
  EXPECT_EQ(bare.label, QStringLiteral("77"));
  EXPECT_EQ(bare.subscriptionInfo, SubscriptionInfo{});
  EXPECT_FALSE(server.heads.last().contains("Agent/1"));
  EXPECT_TRUE(temporaryFolderEmpty());
}

TEST_F(ProfileDownloadTest, RejectedOrUnansweredBodyKeepsTheOldFile) {
  server.routes["/bad"] = {200, {}, "- not\n- a map\n"};
  server.routes["/good"] = {200, {}, goodYaml};
  RequestService requests(options());
  download(requests, profileAt("/good"));

  EXPECT_NE(failureOf(profileAt("/bad"), options()), QString());
  EXPECT_EQ(storedBytes(profileAt("/good")), goodYaml);
  EXPECT_TRUE(temporaryFolderEmpty());

  makeClient(quickTiming());
  // From here on the core takes the validation request but never replies to it.
  ASSERT_EQ(startCore({{"methods", {{"validateConfig", {{"reply", "none"}}}}}}), QString());
  // The new body is valid but differs, so the stored bytes show whether it was taken over without
  // an answer.
  server.routes["/good"].body = goodYaml + "# newer\n";
  EXPECT_EQ(failureOf(profileAt("/good"), options()),
            QStringLiteral("The core did not answer the validation"));
  EXPECT_EQ(storedBytes(profileAt("/good")), goodYaml);
  EXPECT_TRUE(temporaryFolderEmpty());
}

TEST_F(ProfileDownloadTest, TheBodyWaitsForTheCoreInAnOwnerOnlyFileThatGoesEitherWay) {
  makeClient(CoreTiming{});
  // The delayed answer keeps the body in the temporary folder long enough for the test to look at
  // it.
  ASSERT_EQ(startCore({{"methods", {{"validateConfig", {{"delayMs", 400}}}}}}), QString());
  server.routes["/good"] = {200, {}, goodYaml};
  server.routes["/bad"] = {200, {}, "- not\n- a map\n"};
  RequestService requests(options());
  ProfileDownloader downloader(requests, *client, home.path(), temporaryDirectory());
  for (const QByteArray& path : {QByteArray("/good"), QByteArray("/bad")}) {
    SCOPED_TRACE(path.toStdString());
    // The download starts with this call and goes on while waitUntil runs, so the file can be seen
    // before the task is awaited.
    auto download = downloader.downloadProfile(profileAt(path));
    ASSERT_TRUE(waitUntil([&] { return !temporaryFolderEmpty(); }));
    const QFileInfoList waiting = QDir(temporaryDirectory()).entryInfoList(QDir::Files);
    ASSERT_EQ(waiting.size(), 1);
    // Qt also reports the rights of the current user, which depend on who runs the test, so those
    // bits are masked out. What remains must be the owner's read and write, with nothing for group
    // or others.
    EXPECT_EQ(waiting[0].permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    try {
      await(std::move(download));
    } catch (const TextError&) {
      // The rejected body: its file goes all the same.
    }
    EXPECT_TRUE(temporaryFolderEmpty());
  }
  EXPECT_EQ(storedBytes(profileAt("/good")), goodYaml);
}

TEST_F(ProfileDownloadTest, AFullDiskAtAnyWriteStepKeepsTheOldProfileFile) {
  server.routes["/good"] = {200, {}, goodYaml};
  RequestService requests(options());
  download(requests, profileAt("/good"));
  server.routes["/good"].body = goodYaml + "# newer\n";
  const QString target = profileFile(home.path(), profileAt("/good"), false);
  // Every write step fails once for the temporary file and once for the file in the profiles
  // folder.
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    for (const QString& part : {QStringLiteral("/tmp/"), QStringLiteral("/profiles/")}) {
      // The fault covers only paths with this part in them and lasts until the end of the loop
      // body.
      const FileWriteFault fault(step, part);
      const QString failure = failureOf(profileAt("/good"), options());
      EXPECT_TRUE(failure.endsWith(QStringLiteral(": ") + diskFullReason()))
          << failure.toStdString();
      EXPECT_EQ(storedBytes(profileAt("/good")), goodYaml);
      EXPECT_TRUE(temporaryFolderEmpty());
    }
  }
  // No half-written file, hidden or not, may stay beside the stored profile.
  EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("77.yaml")});
}

TEST_F(ProfileDownloadTest, FailuresMapToTheirTexts) {
  server.routes["/slow"] = {200, {}, goodYaml, true};
  // 5000 bytes exceed the cap of 4096 set in options().
  server.routes["/big"] = {200, {}, QByteArray(5000, '#')};
  server.routes["/forbidden"] = {403, {}, "no"};
  const QString networkException =
      QStringLiteral("Network exception, please check your connection and try again");
  const QString unknown =
      QStringLiteral("Unknown network error, please check your connection and try again");

  EXPECT_EQ(failureOf(profileAt("/absent"), options()), networkException);
  EXPECT_EQ(failureOf(profileAt("/forbidden"), options()), networkException);
  EXPECT_TRUE(failureOf(profileAt("/slow"), options()).contains(QStringLiteral("timed out")));
  EXPECT_TRUE(failureOf(profileAt("/big"), options()).contains(QStringLiteral("larger than 4096")));
  Profile notWeb = profileAt("/x");
  // An address that is not a web one is refused, and nothing is stored for it.
  notWeb.url = QStringLiteral("file:///etc/passwd");
  EXPECT_EQ(failureOf(notWeb, options()), unknown);
  EXPECT_EQ(storedBytes(profileAt("/x")), QByteArray("<absent>"));
  EXPECT_TRUE(temporaryFolderEmpty());
}

TEST_F(ProfileDownloadTest, AServerTricklingBytesMeetsTheOverallDeadline) {
  // The body has 36 + 40 = 76 bytes. At one every 100 ms it would take about 7.6 s, far beyond the
  // overall limit of 1.5 s, though no single gap reaches the stall limit.
  server.routes["/trickle"] = {200, {}, goodYaml + QByteArray(40, '#'), false, 100ms};
  RequestServiceOptions trickled = options();
  trickled.overallTimeout = 1500ms;  // each byte comes well within the 500 ms stall limit
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(failureOf(profileAt("/trickle"), trickled),
            QStringLiteral("The download did not finish within 1.5 s"));
  // Well below 7.6 s, so the deadline ended the download, not the end of the body.
  EXPECT_LT(clock.elapsed(), 4000);
  EXPECT_EQ(storedBytes(profileAt("/trickle")), QByteArray("<absent>"));
}

TEST_F(ProfileDownloadTest, LocalhostGoesThroughTheProxyWhileItRuns) {
  server.routes["/good"] = {200, {}, goodYaml};
  // The test server plays the proxy here.
  RequestService requests(options({true, int(server.serverPort())}));
  Profile profile = profileAt("/good");
  // The request names port 1, not the server's port, so it can arrive here only through the proxy.
  // The full address in the request line is the form a client sends to a proxy.
  profile.url = QStringLiteral("http://localhost:1/good");
  download(requests, profile);
  EXPECT_TRUE(server.heads.last().startsWith("GET http://localhost:1/good"));

  download(requests, profileAt("/good"));
  EXPECT_TRUE(server.heads.last().startsWith("GET /good"));
}

TEST_F(ProfileDownloadTest, CheckProfileFileDownloadsOnlyWhatIsMissing) {
  server.routes["/good"] = {200, {}, goodYaml};
  RequestService requests(options());
  ProfileDownloader downloader(requests, *client, home.path(), temporaryDirectory());
  Profile local = profileAt("/good");
  // Without an address there is nothing to download, and the answer is false although the file is
  // missing.
  local.url.clear();
  EXPECT_FALSE(await(downloader.checkProfileFile(local)));
  EXPECT_TRUE(await(downloader.checkProfileFile(profileAt("/good"))));
  EXPECT_EQ(server.heads.size(), 1);
  // The file now exists, so the answer is false and the server sees no second request.
  EXPECT_FALSE(await(downloader.checkProfileFile(profileAt("/good"))));
  EXPECT_EQ(server.heads.size(), 1);
}

}  // namespace
