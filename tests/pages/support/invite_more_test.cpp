/*
 * Checks the state behind the invite, links and traffic log pages against an imitation panel.
 * Dialogs, the link opener and the clock are supplied by the fixtures, so a test sets what the
 * user would choose and moves time by hand. Results are read from the state, its message signals
 * and the requests that the panel kept. Coroutines are awaited to their end before anything is
 * compared.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

#include "base/file_write_fault.h"
#include "disk_faults.h"
#include "pages/support/invite_page_state.h"
#include "pages/support/more_page_state.h"
#include "pages/support/traffic_log_page_state.h"
#include "support_fixture.h"

namespace {

using namespace std::chrono_literals;

class Support : public SupportPanel {
 protected:
  // Dialogs that finish at once and record what they were offered, so a button press runs through
  // without a user.
  InviteDialogs inviteDialogs() {
    InviteDialogs d;
    d.withdraw = [this](QList<QString> methods) -> QCoro::Task<> {
      offeredMethods = methods;
      co_return;
    };
    d.transfer = []() -> QCoro::Task<> { co_return; };
    d.chooseSavePath = [this](QString name, QString) -> QCoro::Task<std::optional<QString>> {
      suggested = name;
      const std::optional<QString> chosen = savePath;
      co_return chosen;
    };
    return d;
  }

  // The state is also the receiver, so the connection ends with it.
  template <typename State>
  void record(State& state) {
    QObject::connect(&state, &State::message, &state,
                     [this](const QString& text) { messages.append(text); });
  }

  QList<QString> offeredMethods;
  QString suggested;
  // The path that the save dialog returns; unset stands for no choice.
  std::optional<QString> savePath;
  QList<QString> messages;
};

TEST_F(Support, TransfersAreExactCentsWithinTheBalance) {
  InvitePageState state(client, inviteDialogs(), timing());
  record(state);
  await(state.loadInviteData());
  // Cents, so the balance is 3.00.
  ASSERT_EQ(state.commissionBalance(), 300);
  const auto open = [] { return true; };
  // A third decimal, a non-number, a negative amount and zero are refused with the same message.
  for (const char* refused : {"10.005", "nan", "-5", "0"}) {
    EXPECT_FALSE(await(state.submitTransfer(QString::fromUtf8(refused), open))) << refused;
    EXPECT_EQ(messages.last(), QStringLiteral("Please input the amount"));
  }
  // 301 cents against 300: one cent over is already too much.
  EXPECT_FALSE(await(state.submitTransfer(QStringLiteral("3.01"), open)));
  EXPECT_EQ(
      messages.last(),
      QStringLiteral("Amount to transfer cannot be greater than the current commission balance"));
  EXPECT_TRUE(await(state.submitTransfer(QStringLiteral("1.25"), open)));
  EXPECT_EQ(messages.last(), QStringLiteral("Transfer success"));
  // "1.25" is sent as 125 cents.
  const Json sent = panel.requestsTo(QStringLiteral("/api/v1/user/transfer")).back();
  EXPECT_NE(sent.dump().find("transfer_amount=125"), std::string::npos) << sent.dump();
  // 300 - 125 = 175; the new balance may arrive after the transfer has returned, so it is waited
  // for.
  EXPECT_TRUE(waitUntil([&] { return state.commissionBalance() == 175; }));
}

TEST_F(Support, TheTwoSecondGatesAndTheWithdrawMethods) {
  InvitePageState state(client, inviteDialogs(), timing());
  QList<QString> floating;
  QObject::connect(&state, &InvitePageState::floatingMessage,
                   [&](const QString& text) { floating.append(text); });
  await(state.onWithdrawPressed());
  EXPECT_EQ(offeredMethods, QList<QString>{QStringLiteral("Alipay")});
  EXPECT_FALSE(state.withdrawBusy());
  // 1.5 s after the first press is too early. The next step makes it exactly 2 s, which is
  // allowed, so the refused press in between did not restart the wait.
  nowMicros += 1'500'000;
  offeredMethods.clear();
  await(state.onWithdrawPressed());
  EXPECT_EQ(floating,
            QList<QString>{QStringLiteral("Operation too frequent, please try again later")});
  EXPECT_TRUE(offeredMethods.isEmpty());
  nowMicros += 500'000;
  await(state.onWithdrawPressed());
  EXPECT_FALSE(offeredMethods.isEmpty());
  // The count stays at 1: a withdrawal just before does not hold back a transfer.
  await(state.onTransferPressed());  // its own gate
  EXPECT_EQ(floating.size(), 1);

  // Connected this late so that the list holds messages from the submissions alone.
  record(state);
  QList<QString> fieldErrors;
  QObject::connect(&state, &InvitePageState::fieldError,
                   [&](const QString& text) { fieldErrors.append(text); });
  // Spaces alone count as an empty account and give a field error.
  EXPECT_FALSE(await(state.submitWithdrawal(QStringLiteral("   "), "Alipay", [] { return true; })));
  EXPECT_EQ(fieldErrors.size(), 1);
  // The dialog is reported as closed, so no message appears, yet the request has been sent. The
  // account is trimmed and its @ encoded; the & in the search text shows that no trailing space
  // was sent.
  EXPECT_FALSE(
      await(state.submitWithdrawal(QStringLiteral(" me@pay "), "Alipay", [] { return false; })));
  EXPECT_TRUE(messages.isEmpty());
  const Json sent = panel.requestsTo(QStringLiteral("/api/v1/user/ticket/withdraw")).back();
  EXPECT_NE(sent.dump().find("withdraw_account=me%40pay&"), std::string::npos) << sent.dump();
}

TEST_F(Support, CodesCreationGateCopyAndTheQrImage) {
  InvitePageState state(client, inviteDialogs(), timing());
  record(state);
  await(state.loadInviteData());
  ASSERT_EQ(state.inviteData()->codes.size(), 1);
  await(state.requestNewInviteCode());
  EXPECT_EQ(state.inviteData()->codes.size(), 2);
  EXPECT_EQ(messages.last(), QStringLiteral("Invitation code created successfully"));
  // One microsecond short of 3 s is refused; the next step reaches the limit exactly and creates
  // the third code.
  nowMicros += 2'999'999;
  await(state.requestNewInviteCode());
  EXPECT_EQ(messages.last(), QStringLiteral("Do not create invitation codes frequently"));
  nowMicros += 1;
  await(state.requestNewInviteCode());
  EXPECT_EQ(state.inviteData()->codes.size(), 3);

  // The link needs an address from the remote configuration, which is not loaded yet.
  state.copyInviteText(QStringLiteral("DEMO2024"));
  EXPECT_EQ(
      messages.last(),
      QStringLiteral("Failed to copy invitation code: Cannot get config, please try again later"));
  loadRemoteConfig();
  state.copyInviteText(QStringLiteral("DEMO2024"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            panel.url(QStringLiteral("/invite?code=DEMO2024")));

  QTemporaryDir dir;
  // Plays the part of the QR dialog: the state asks whether it is open and closes it when done.
  bool open = true;
  const auto isOpen = [&] { return open; };
  const auto close = [&] { open = false; };
  // Slashes in the code become "_", so the suggested name cannot lead into another folder. With no
  // path chosen the save fails, but the dialog still closes.
  await(state.saveInviteQrImage("png", QStringLiteral("a/../b"), isOpen, close));
  EXPECT_EQ(suggested, QStringLiteral("invite_code_a_.._b.png"));
  EXPECT_EQ(messages.last(), QStringLiteral("Save失败"));
  EXPECT_FALSE(open);
  open = true;
  // The folder "sub" does not exist yet, so saving has to create it.
  savePath = dir.filePath(QStringLiteral("sub/qr.png"));
  await(state.saveInviteQrImage("png", QStringLiteral("DEMO2024"), isOpen, close));
  EXPECT_EQ(messages.last(), QStringLiteral("Save成功"));
  QFile saved(*savePath);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray("png"));

  // Lets the write fail at one step after another. The reason must reach the user and the earlier
  // file must keep its old bytes, so the new content may not touch it before the write is
  // complete.
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    const FileWriteFault fault(step, QStringLiteral("qr.png"));
    open = true;
    await(state.saveInviteQrImage("new png", QStringLiteral("DEMO2024"), isOpen, close));
    EXPECT_EQ(messages.last(), QStringLiteral("Save失败: ") + diskFullReason());
    EXPECT_EQ(fileBytes(*savePath), QByteArray("png"));
  }
}

class MoreLinks : public SupportPanel {
 protected:
  // Two carousel entries, one with an empty image address; the page is expected to keep just the
  // other.
  Json configWithMore(const QString& more) {
    Json config = configListing({panel.url()});
    config["More"] = more.toStdString();
    config["Carousel"] = Json::parse(
        R"([{"Carouselimages": "", "Carouseladdress": "x"}, {"Carouselimages": "https://i.test/a.png", "Carouseladdress": "https://a.test"}])");
    return config;
  }

  QList<QUrl> opened;
  // Records the address instead of starting a browser, and reports success.
  UrlOpener opener = [this](const QUrl& url) {
    opened.append(url);
    return true;
  };
};

TEST_F(MoreLinks, FromHttpAndFromTheTxtPairAlike) {
  // One source is an HTTP address and the other a bare name looked up in DNS; both must give the
  // same links.
  for (const QString& source : {
           panel.url(QStringLiteral("/more/links.json")),
           QStringLiteral("links.quorvane.test"),
       }) {
    loadRemoteConfig(configWithMore(source));
    MorePageState state(client, opener, timing());
    await(state.refreshMoreLinks());
    ASSERT_TRUE(state.linksConfig()) << source.toStdString();
    EXPECT_FALSE(state.errorText());
    const MoreLinkGroup& group = state.linksConfig()->groups[0];
    // One of the five links is not meant to be listed, so the two counts differ.
    EXPECT_EQ(group.list.size(), 5);
    EXPECT_EQ(group.listedLinks().size(), 4);
    ASSERT_EQ(state.carouselItems().size(), 1);
    EXPECT_FALSE(state.carouselLoading());
  }
  // The scheme test is case-sensitive: capitals go to the TXT lookup.
  loadRemoteConfig(configWithMore(QStringLiteral("HTTP://") + panel.url().mid(7)));
  MorePageState state(client, opener, timing());
  // The loop above has already made lookups, so the increase is compared and not the total.
  const int lookups = requestCount("/resolve");
  await(state.refreshMoreLinks());
  EXPECT_EQ(requestCount("/resolve"), lookups + 1);
  EXPECT_EQ(state.errorText(), QStringLiteral("Cannot get config, please try again later"));
}

TEST_F(MoreLinks, FailuresThrottleAndOpening) {
  loadRemoteConfig(configWithMore(panel.url(QStringLiteral("/absent.json"))));
  MorePageState state(client, opener, timing());
  QList<QString> floating;
  QObject::connect(&state, &MorePageState::floatingMessage,
                   [&](const QString& text) { floating.append(text); });
  await(state.refreshMoreLinksThrottled());
  EXPECT_EQ(state.errorText(), QStringLiteral("Cannot get config, please try again later"));
  const int asked = requestCount("/absent.json");
  // The failed attempt also starts the one-second wait: at 999,999 microseconds there is a notice
  // and no request, at 1,000,000 the panel is asked again.
  nowMicros += 999'999;
  await(state.refreshMoreLinksThrottled());
  EXPECT_EQ(floating.size(), 1);
  EXPECT_EQ(requestCount("/absent.json"), asked);
  nowMicros += 1;
  await(state.refreshMoreLinksThrottled());
  EXPECT_EQ(requestCount("/absent.json"), asked + 1);

  QList<QString> shown;
  QObject::connect(&state, &MorePageState::message,
                   [&](const QString& text) { shown.append(text); });
  // A file address is refused before it gets to the opener, and the user is told.
  state.openMoreLink({QStringLiteral("a"), {}, QStringLiteral("file:///etc/passwd"), true});
  state.openMoreLink({QStringLiteral("b"), {}, QStringLiteral("https://ok.test/"), true});
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://ok.test/"))});
  EXPECT_EQ(shown, QList<QString>{QStringLiteral("Unable to open link")});
}

TEST_F(Support, TrafficLogAndTheHeldRefresh) {
  TrafficLogPageState state(client, timing());
  await(state.loadTrafficLog());
  ASSERT_EQ(state.logs().size(), 3);
  EXPECT_EQ(state.logs()[0].serverRate, QStringLiteral("1.0"));
  // Both refreshes start before either is awaited. With the first load that makes two requests in
  // total, so the overlapping pair cost just one.
  auto first = state.refreshTrafficLog();
  auto second = state.refreshTrafficLog();
  await(std::move(first));
  await(std::move(second));
  EXPECT_EQ(requestCount("/api/v1/user/stat/getTrafficLog"), 2);
  // A row holding nothing but a numeric rate is not accepted. The error is set while the three
  // earlier rows stay in view.
  panel.script(Json::array({{{"path", "/api/v1/user/stat/getTrafficLog"},
                             {"json", {{"data", {{{"server_rate", 2}}}}}}}}));
  await(state.loadTrafficLog());
  EXPECT_TRUE(state.errorText());
  EXPECT_EQ(state.logs().size(), 3);
  // A missing login has its own message, set apart from a failed request.
  client.setAuthToken(std::nullopt);
  await(state.loadTrafficLog());
  EXPECT_EQ(state.errorText(), QStringLiteral("Not logged in, unable to get traffic log"));
}

}  // namespace
