#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "app_process.h"
#include "base/json.h"
#include "disk_faults.h"
#include "file_access_trace.h"
#include "gnome_settings_fixture.h"
#include "test_support.h"

namespace {

// The Quorvane executable with a home of its own, offscreen, starting the stand-in core (the
// test build's core), whose action log is kept in the home.
class AssembledApp : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home.isValid()); }

  // A process that was never started counts as not running, so tests that use only one need
  // nothing special. A copy left paused by SIGSTOP ends too, because SIGKILL also works on stopped
  // processes.
  void TearDown() override {
    killIfRunning(first);
    killIfRunning(second);
  }

  QString supportPath() const { return appSupportPath(home.path()); }
  QString coreLog() const { return home.filePath(QStringLiteral("core.log")); }

  // Replaces the whole store. The file is flushed and closed on return, so a process started next
  // reads all of the text.
  void writePreferences(const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(supportPath()));
    QFile file(supportPath() + QStringLiteral("/preferences.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  void start(QProcess& app) { start(app, appEnvironment(home.path())); }
  void start(QProcess& app, QProcessEnvironment environment) {
    // Added here and not in the callers, so that every environment passed in leads to the log that
    // coreMethods() reads.
    environment.insert("QUORVANE_FAKE_CORE_LOG", coreLog());
    app.setProcessEnvironment(environment);
    app.start(QUORVANE_EXECUTABLE, {});
    ASSERT_TRUE(app.waitForStarted());
  }

  // The environment of a run without a session bus, so without a credential service: no
  // sign-in another test left in a shared keyring opens the home route.
  QProcessEnvironment withoutSessionBus() const {
    QProcessEnvironment environment = appEnvironment(home.path());
    // Names a socket that nothing listens on. Merely removing the variable would not do, since
    // D-Bus clients may then fall back to a default address.
    environment.insert("DBUS_SESSION_BUS_ADDRESS",
                       QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
    return environment;
  }

  // A database file that SQLite reads, of some 40 KB, with the given schema version.
  static void makeDatabase(const QString& path, int version) {
    SQLite::Database database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    database.exec("CREATE TABLE filler (text TEXT)");
    // Each row holds 50 random bytes as 100 hex digits, so 400 rows make about 40,000 characters.
    // That spreads the table over many pages, and cutting the file in half really loses data.
    for (int row = 0; row < 400; ++row)
      database.exec("INSERT INTO filler VALUES (hex(randomblob(50)))");
    database.exec("PRAGMA user_version = " + std::to_string(version));
  }

  // The core socket folder whose lock the process holds.
  static QString socketFolderOf(qint64 pid) {
    // Each entry here is a link to what the process has open, so this works only while the process
    // lives. QDir::System keeps links to sockets and pipes in the listing. A target such as
    // /tmp/quorvane-core-x/owner.lock gives /tmp/quorvane-core-x; without a match the result is
    // empty.
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& descriptor :
         descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
      const QString target = descriptor.symLinkTarget();
      if (target.contains(QStringLiteral("/quorvane-core-")) &&
          target.endsWith(QStringLiteral("/owner.lock")))
        return QFileInfo(target).absolutePath();
    }
    return QString();
  }

  // The methods the stand-in core received, in order.
  QStringList coreMethods() const {
    // The log is read afresh on each call, which lets waitUntil() poll this. A log that does not
    // exist yet gives an empty list, and a line still being written is passed over until a later
    // call can parse it.
    QFile file(coreLog());
    QStringList methods;
    if (!file.open(QIODevice::ReadOnly)) return methods;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const std::optional<Json> action = parseJson(line.toStdString());
      if (action && action->is_object() && action->contains("method"))
        methods.append(QString::fromStdString((*action)["method"].get<std::string>()));
    }
    return methods;
  }

  // Reading drains the process's buffer, so the text is gathered in `seen` and returned whole.
  // Without that, a poll that came too early would swallow lines that a later check needs.
  QString output(QProcess& app) {
    seen += QString::fromUtf8(app.readAllStandardOutput());
    return seen;
  }

  // Declared before the processes, so it is destroyed, and its folder removed, after them.
  QTemporaryDir home;
  QProcess first;
  QProcess second;
  QString seen;
};

TEST_F(AssembledApp, AStoredSessionOpensHomeTheCoreStartsAndSigtermExitsOnce) {
  Json config = Json::object();
  config["appSettingProps"] = {{"autoRun", true}};
  // The settings are stored as a JSON text inside a string of the outer object, hence the separate
  // dump() of `config`.
  const Json stored = {{"auth_token", "demo-token"}, {"config", config.dump()}, {"version", 1}};
  writePreferences(QByteArray::fromStdString(stored.dump()));
  start(first);

  ASSERT_TRUE(waitUntil([&] { return output(first).contains("[APP] route /home"); }, 20s))
      << seen.toStdString();
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("startListener"); }, 20s))
      << coreMethods().join(' ').toStdString();
  const QStringList methods = coreMethods();
  EXPECT_LT(methods.indexOf("getIsInit"), methods.indexOf("initClash"));
  EXPECT_LT(methods.indexOf("initClash"), methods.indexOf("setupConfig"));
  EXPECT_LT(methods.indexOf("setupConfig"), methods.indexOf("startListener"));

  // Past the controller's start-up, a signal takes the whole exit sequence.
  spinFor(1500ms);
  first.terminate();
  EXPECT_EQ(exitCodeOf(first), 0);
  // Read once the process has ended, so the counts cover the whole run and a repeated exit
  // sequence would show as 2.
  const QString log = output(first);
  EXPECT_EQ(log.count("[APP] received SIGTERM, cleaning up...\n"), 1) << log.toStdString();
  EXPECT_EQ(log.count("[APP] exit\n"), 1) << log.toStdString();
  const QString warnings = QString::fromUtf8(first.readAllStandardError());
  EXPECT_FALSE(warnings.contains(QStringLiteral("QObject::connect"))) << warnings.toStdString();
  // The settings stay stored, in the current format.
  QFile preferences(supportPath() + QStringLiteral("/preferences.json"));
  ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
  const std::optional<Json> saved = parseJson(preferences.readAll().toStdString());
  ASSERT_TRUE(saved && saved->contains("config"));
  // A missing version reads as 0 and fails here too.
  EXPECT_EQ(saved->value("version", 0), 1);
}

// A terminal's Ctrl+C or a log-out signals the whole process group: the core ends with the app,
// which is expected on the way out, and nothing that did not change is stored (no credential
// service is reachable here at all).
TEST_F(AssembledApp, ASignalToTheWholeProcessGroupEndsQuietly) {
  Json config = Json::object();
  config["appSettingProps"] = {{"autoRun", true}};
  writePreferences(
      QByteArray::fromStdString(Json{{"config", config.dump()}, {"version", 1}}.dump()));
  // Runs in the child before the executable is loaded and makes it the leader of a new group whose
  // id is its own process id. Without it the child would share the test runner's group, and the
  // kill() below would find no group of that id.
  first.setChildProcessModifier([] { ::setpgid(0, 0); });
  start(first, withoutSessionBus());
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("startListener"); }, 20s))
      << coreMethods().join(' ').toStdString() << output(first).toStdString();
  spinFor(1500ms);

  // A negative id addresses the whole group, which the core belongs to as well by inheriting it
  // from the app.
  ASSERT_EQ(::kill(-pid_t(first.processId()), SIGTERM), 0);
  EXPECT_EQ(exitCodeOf(first), 0);
  const QString log = output(first);
  EXPECT_EQ(log.count("[APP] exit\n"), 1) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("The core ended: "))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("stopped unexpectedly"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("Could not store the WebDAV password")))
      << log.toStdString();
  // Nor does the framework complain on the way out.
  const QString warnings = QString::fromUtf8(first.readAllStandardError());
  EXPECT_FALSE(warnings.contains(QStringLiteral("QObject::connect"))) << warnings.toStdString();
}

TEST_F(AssembledApp, AnUnusableStoredFileIsKeptAsideNamedAndTheAppStarts) {
  const QString unreadableStore =
      QStringLiteral("The settings file could not be read; it is kept beside the new one as");
  const QString damagedDatabase =
      QStringLiteral("The profile database could not be opened; it is kept beside the new one as");
  const QString database = QStringLiteral("database.sqlite");
  struct Case {
    const char* name;
    std::function<void()> damage;
    QString keptPrefix;  // the kept file's name starts so; empty: kept inside the store
    QString message;
    // Compared only where keptPrefix is empty. The default suits settings text that is intact; the
    // row with the cut text gives its own.
    std::string keptText = R"({"overrideDns": true})";  // what the store keeps aside
  };
  const QList<Case> cases{
      {"a store that is not JSON", [&] { writePreferences("{ not json"); },
       QStringLiteral("preferences.json.unreadable-"), unreadableStore},
      {"a store nested too deep",
       [&] {
         // The brackets balance, 300,000 of each, so the text is well-formed JSON and only its
         // depth makes it unusable.
         writePreferences("{\"config\": " + QByteArray(300000, '[') + QByteArray(300000, ']') +
                          "}");
       },
       QStringLiteral("preferences.json.unreadable-"), unreadableStore},
      {"a version that is not a whole number",
       [&] { writePreferences(R"({"version": "one", "config": "{\"overrideDns\": true}"})"); },
       QString(), QStringLiteral("The stored settings could not be read in full")},
      {"settings text cut in half",
       [&] { writePreferences(R"({"version": 1, "config": "{\"overrideDns\": tr"})"); }, QString(),
       QStringLiteral("The stored settings could not be read in full"), R"({"overrideDns": tr)"},
      {"a database of random bytes",
       [&] { putFile(supportPath() + u'/' + database, QByteArray(16384, '\x5a')); },
       database + QStringLiteral(".damaged-"), damagedDatabase},
      {"a database cut in half",
       [&] {
         const QString path = supportPath() + u'/' + database;
         // Version 1 and a complete file first, so that the cut below is the only damage. The
         // connection is closed when makeDatabase() returns, before the bytes are read back.
         makeDatabase(path, 1);
         putFile(path, fileBytes(path).left(QFileInfo(path).size() / 2));
       },
       database + QStringLiteral(".damaged-"), damagedDatabase},
      {"a database of an unknown schema", [&] { makeDatabase(supportPath() + u'/' + database, 9); },
       database + QStringLiteral(".damaged-"), damagedDatabase}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one home, so the data folder, the log and the gathered output are cleared
    // each round; otherwise an earlier case's kept file or message could satisfy this one.
    // Removing a folder that does not exist counts as success, which covers the first round.
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral("data"))).removeRecursively());
    QFile::remove(coreLog());
    seen.clear();
    ASSERT_TRUE(QDir().mkpath(supportPath()));
    c.damage();
    // A prefix that starts with "database.sqlite" means the database was damaged; the others, the
    // empty one included, mean the preference store.
    const QString damagedPath =
        supportPath() +
        (c.keptPrefix.startsWith(database) ? u'/' + database : QStringLiteral("/preferences.json"));
    // Taken before the start, because the app puts a new file in this place.
    const QByteArray damaged = fileBytes(damagedPath);
    // Signed out, so the login route names them at once (no dashboard prompts come first).
    start(first, withoutSessionBus());
    // The message alone would not show that start-up went on; setupConfig in the core's log does.
    EXPECT_TRUE(waitUntil(
        [&] { return output(first).contains(c.message) && coreMethods().contains("setupConfig"); },
        20s))
        << seen.toStdString();
    first.terminate();
    EXPECT_EQ(exitCodeOf(first), 0);
    if (c.keptPrefix.isEmpty()) {
      const std::optional<Json> store = parseJson(fileBytes(damagedPath).toStdString());
      ASSERT_TRUE(store);
      bool kept = false;
      // The key has a varying ending, so all entries are searched for one with the prefix that
      // holds the unreadable text unchanged.
      for (const auto& [key, value] : store->items())
        kept |= key.starts_with("config_unreadable_") && value == c.keptText;
      EXPECT_TRUE(kept) << store->dump();
    } else {
      const QStringList keptFiles =
          QDir(supportPath()).entryList({c.keptPrefix + u'*'}, QDir::Files);
      // Exactly one copy, byte for byte what was there before the start.
      ASSERT_EQ(keptFiles.size(), 1);
      EXPECT_EQ(fileBytes(supportPath() + u'/' + keptFiles[0]), damaged);
    }
  }
}

TEST_F(AssembledApp, WhatAKilledRunLeftIsGoneAfterTheNextStart) {
  start(first);
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("setupConfig"); }, 20s))
      << seen.toStdString();
  // Has to be found before the kill, as the process's descriptor list disappears with it.
  const QString socketFolder = socketFolderOf(first.processId());
  ASSERT_FALSE(socketFolder.isEmpty());
  const QStringList leftovers{
      supportPath() + QStringLiteral("/tmp/temp1740000000000000abcdefgh"),
      supportPath() + QStringLiteral("/.preferences.json.part-0123456789abcdef")};
  for (const QString& path : leftovers) ASSERT_TRUE(putFile(path, "a subscription's nodes"));
  // SIGKILL cannot be caught, so the run gets no chance to tidy up.
  first.kill();
  first.waitForFinished();
  // Shows that the folder did outlive the killed run; otherwise its absence later would prove
  // nothing.
  EXPECT_TRUE(QFileInfo::exists(socketFolder));

  start(second);
  // The log still holds the first run's setupConfig, so the second run's makes two.
  ASSERT_TRUE(waitUntil([&] { return coreMethods().count("setupConfig") == 2; }, 20s))
      << seen.toStdString();
  EXPECT_FALSE(QFileInfo::exists(socketFolder));
  for (const QString& path : leftovers) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
  // None of the three bits may be set: mode 0700 passes, while 0755 would leave all three.
  EXPECT_EQ(QFileInfo(supportPath() + QStringLiteral("/tmp")).permissions() &
                (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
            QFile::Permissions());
  second.terminate();
  EXPECT_EQ(exitCodeOf(second), 0);
}

TEST_F(AssembledApp, ASecondInstanceOpensNothingButTheLockAndExitsWithZero) {
  start(first);
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("setupConfig"); }, 20s))
      << seen.toStdString();
  // The first copy holds the lock, paused so that only the second can touch the files; a
  // connection of the test's own holds the database busy.
  ASSERT_EQ(::kill(pid_t(first.processId()), SIGSTOP), 0);
  SQLite::Database database((supportPath() + QStringLiteral("/database.sqlite")).toStdString(),
                            SQLite::OPEN_READWRITE);
  // An exclusive transaction keeps other connections from writing, and it begins before the
  // snapshot so that its own effects on the folder are not taken for changes.
  database.exec("BEGIN EXCLUSIVE");
  const QString lockName = QStringLiteral("pelwickCore.lock");
  const FileSnapshot before = FileSnapshot::of(supportPath(), {lockName});
  ASSERT_FALSE(before.files.isEmpty());
  // Starts after the snapshot, which opens each file and would fill the trace with its own events.
  // For the same reason the events are collected before the second snapshot is taken.
  FileAccessTrace trace(supportPath());
  ASSERT_TRUE(trace.isValid());

  start(second);
  EXPECT_EQ(exitCodeOf(second), 0);

  QStringList touched = trace.events();
  // Drops what is allowed: events on the lock file, and those on the support folder itself, whose
  // lines end with the folder's path.
  touched.removeIf([&](const QString& line) {
    return line.endsWith(u'/' + lockName) || line.endsWith(supportPath());
  });
  EXPECT_TRUE(touched.isEmpty()) << touched.join(u'\n').toStdString();
  EXPECT_TRUE(before.differencesTo(FileSnapshot::of(supportPath(), {lockName})).isEmpty());
  // Releases the database before the first copy wakes, so that it does not meet the lock.
  database.exec("ROLLBACK");
  ASSERT_EQ(::kill(pid_t(first.processId()), SIGCONT), 0);
  // It never reached the core: the stand-in's log names one start only.
  EXPECT_EQ(coreMethods().count("getIsInit"), 1);
  EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(AssembledApp, TheSystemProxyOfAKilledRunIsGivenBackAtTheNextStartAtAnotherPort) {
  // The user's own automatic proxy and a manual one set aside, in GNOME's settings.
  GnomeSettingsFixture gnome(home.path() + QStringLiteral("/config"));
  const QString proxy = QStringLiteral("org.gnome.system.proxy");
  const QString http = QStringLiteral("org.gnome.system.proxy.http");
  gnome.set(proxy, QStringLiteral("mode"), QStringLiteral("auto"));
  gnome.set(proxy, QStringLiteral("autoconfig-url"), QStringLiteral("'http://wpad.corp/wpad.dat'"));
  gnome.set(http, QStringLiteral("host"), QStringLiteral("'corp.proxy'"));
  gnome.set(http, QStringLiteral("port"), QStringLiteral("3128"));
  // The whole listing is the reference, so a setting changed anywhere in it counts, not just the
  // mode.
  const QString listing = gnome.listing();

  // Replaces only the settings and keeps whatever else the killed run stored. The fallback object
  // serves the first call, when no store exists yet.
  const auto storeSettings = [this](bool autoRun, int mixedPort) {
    QFile file(supportPath() + QStringLiteral("/preferences.json"));
    std::optional<Json> stored =
        file.open(QIODevice::ReadOnly) ? parseJson(file.readAll().toStdString()) : std::nullopt;
    // Closed before writePreferences() truncates the same file through another handle.
    file.close();
    if (!stored) stored = Json{{"auth_token", "demo-token"}, {"version", 1}};
    Json config = Json::object();
    config["appSettingProps"] = {{"autoRun", autoRun}};
    config["patchClashConfig"] = {{"mixed-port", mixedPort}};
    (*stored)["config"] = config.dump();
    writePreferences(QByteArray::fromStdString(stored->dump()));
  };
  storeSettings(true, 7892);
  start(first);
  ASSERT_TRUE(waitUntil(
      [&] {
        // Values come back in GNOME's text form, where strings carry single quotes and numbers do
        // not.
        return gnome.get(proxy, QStringLiteral("mode")) == QLatin1String("'manual'") &&
               gnome.get(http, QStringLiteral("port")) == QLatin1String("7892");
      },
      20s))
      << output(first).toStdString();
  first.kill();
  first.waitForFinished();
  ASSERT_NE(gnome.listing(), listing);

  // The new port differs from the 7892 left in GNOME's settings, so the leftover cannot be
  // recognised by comparing it with the current port.
  storeSettings(false, 7893);
  start(second);
  EXPECT_TRUE(waitUntil([&] { return gnome.listing() == listing; }, 20s))
      << gnome.listing().toStdString();
  second.terminate();
  EXPECT_EQ(exitCodeOf(second), 0);
}

}  // namespace
