/*
 * Exercises the state objects behind the ticket list and the ticket detail without any widgets.
 * Tests await a load or an action, then read the state, the badges and the recorded messages.
 * Scripted panel answers supply the failures and changes, dialogs are replaced by values held in
 * the fixture, and the two-second gate on actions is passed by moving the fixture's clock. Polling
 * runs on real timers, so tests that count loads or messages mostly set it to an hour.
 */
#include "pages/support/ticket_detail_page_state.h"
#include "pages/support/tickets_page_state.h"
#include "panel/account_badges.h"
#include "support_fixture.h"

namespace {

using namespace std::chrono_literals;

class Tickets : public SupportPanel {
 protected:
  // The callbacks read confirm and form when they are called, so a test can change the answers
  // after the state has been built.
  TicketListDialogs dialogs() {
    TicketListDialogs d;
    d.confirmClose = [this]() -> QCoro::Task<bool> { co_return confirm; };
    d.create = [this]() -> QCoro::Task<std::optional<TicketForm>> {
      ++createDialogs;
      co_return form;
    };
    return d;
  }

  // Works for both state types, as each has a message signal. The state is also the context
  // object, so the connection ends with it; the tone is dropped.
  template <typename State>
  void record(State& state) {
    QObject::connect(&state, &State::message, &state,
                     [this](const QString& text, MessageTone) { messages.append(text); });
  }

  AccountBadges badges;
  bool confirm = true;
  // Empty means that the dialog was cancelled.
  std::optional<TicketForm> form;
  int createDialogs = 0;
  QList<QString> messages;
};

TEST_F(Tickets, LoadMarksAnsweredTicketsSetsBadgesAndPollsWhileInTheForeground) {
  TicketsPageState state(client, badges, dialogs(), timing());
  await(state.loadTickets(true));
  ASSERT_EQ(state.tickets().size(), 1);
  // The list answer carries no conversation, which is different from an empty one.
  EXPECT_FALSE(state.tickets()[0].messages);
  EXPECT_TRUE(state.isMarkedReplied(1));
  EXPECT_EQ(badges.openTicketCount(), 1);
  EXPECT_TRUE(badges.hasRepliedTicket());
  EXPECT_TRUE(state.polling());
  const int before = requestCount("/api/v1/user/ticket/fetch");
  // Two more requests show that the poll repeats; at least is used because further rounds may slip
  // in before the check.
  EXPECT_TRUE(waitUntil([&] { return requestCount("/api/v1/user/ticket/fetch") >= before + 2; }));
  // Both background states must stop the poll, and coming to the front must start it again.
  state.handleLifecycle(Qt::ApplicationSuspended);
  EXPECT_FALSE(state.polling());
  state.handleLifecycle(Qt::ApplicationHidden);
  EXPECT_FALSE(state.polling());
  state.handleLifecycle(Qt::ApplicationActive);
  EXPECT_TRUE(state.polling());
}

// Opening a marked ticket takes its mark off at once; the loads after it (the one when its
// detail closes, the poll) keep it off until the panel reports a newer answer.
TEST_F(Tickets, AnOpenedTicketStaysUnmarkedUntilANewerAnswer) {
  // With the poll an hour away, only the loads requested below can touch the mark.
  TicketsPageState state(client, badges, dialogs(), timing(1h));
  int changes = 0;
  QObject::connect(&state, &TicketsPageState::changed, [&] { ++changes; });
  await(state.loadTickets(true));
  ASSERT_TRUE(state.isMarkedReplied(1));
  // Kept as the point of comparison: the answer scripted later must carry a later time than this
  // one.
  const qint64 seen = state.tickets()[0].updatedAt;
  const int before = changes;
  state.clearReplyMark(1);
  EXPECT_FALSE(state.isMarkedReplied(1));
  EXPECT_EQ(changes, before + 1) << "the list is told at once";
  // Both ways of loading bring the same update time as before, so neither may put the mark back.
  await(state.loadTickets());
  await(state.refreshTicketList());
  EXPECT_FALSE(state.isMarkedReplied(1));
  EXPECT_TRUE(badges.hasRepliedTicket()) << "the menu's dot still says an answer is open";

  // Same ticket and still answered, but updated 60 seconds after the time already seen, and that
  // is what brings the mark back.
  Json newer = {{"id", 1},
                {"subject", "Demo question"},
                {"status", 0},
                {"reply_status", 1},
                {"updated_at", seen + 60}};
  panel.script(Json::array(
      {{{"path", "/api/v1/user/ticket/fetch"}, {"json", {{"data", Json::array({newer})}}}}}));
  await(state.refreshTicketList());
  EXPECT_TRUE(state.isMarkedReplied(1));
}

TEST_F(Tickets, AnEmptyListStaysUnpolledAfterComingBack) {
  panel.script(
      Json::array({{{"path", "/api/v1/user/ticket/fetch"}, {"json", {{"data", Json::array()}}}}}));
  TicketsPageState state(client, badges, dialogs(), timing());
  await(state.loadTickets(true));
  EXPECT_EQ(badges.openTicketCount(), 0);
  EXPECT_FALSE(badges.hasRepliedTicket());
  // The first load starts the poll even for an empty list. Only the return to the foreground looks
  // at the list and leaves the poll off.
  EXPECT_TRUE(state.polling());
  state.handleLifecycle(Qt::ApplicationInactive);
  state.handleLifecycle(Qt::ApplicationActive);
  EXPECT_FALSE(state.polling());
}

TEST_F(Tickets, AFailedLaterLoadKeepsTheTicketsAndAnIdAsTextFailsTheList) {
  TicketsPageState state(client, badges, dialogs(), timing(1h));
  await(state.loadTickets(true));
  // An id sent as text can't be parsed, so this load fails as a whole. The error is set, yet the
  // ticket from the first load stays.
  panel.script(Json::array(
      {{{"path", "/api/v1/user/ticket/fetch"}, {"json", {{"data", {{{"id", "2"}}}}}}}}));
  await(state.loadTickets());
  EXPECT_TRUE(state.errorText());
  EXPECT_EQ(state.tickets().size(), 1);
}

TEST_F(Tickets, CreateAndCloseBehindTheTwoSecondGate) {
  TicketsPageState state(client, badges, dialogs(), timing(1h));
  record(state);
  await(state.loadTickets(true));
  await(state.createTicketFromDialog());  // cancelled: the slot is spent
  EXPECT_EQ(createDialogs, 1);
  form = TicketForm{QStringLiteral("Subject"), 0, QStringLiteral("Body")};
  // 1.5 s after the cancelled dialog is still inside the gate, so no second dialog opens. The next
  // 0.6 s bring it to 2.1 s and the attempt goes through.
  nowMicros += 1'500'000;
  await(state.createTicketFromDialog());
  EXPECT_EQ(createDialogs, 1);
  nowMicros += 600'000;
  await(state.createTicketFromDialog());
  // The demo ticket and the new one: a successful creation also refreshes the list.
  EXPECT_EQ(state.tickets().size(), 2);
  EXPECT_EQ(messages.last(), QStringLiteral("Ticket created successfully"));
  EXPECT_FALSE(state.creating());
  const Json sent = panel.requestsTo(QStringLiteral("/api/v1/user/ticket/save")).back();
  // Level 0 is a real choice and has to be sent, not dropped as if it were unset.
  EXPECT_NE(sent.dump().find("level=0"), std::string::npos) << sent.dump();

  nowMicros += 2'000'000;
  await(state.closeTicketFromList(state.tickets()[1]));
  EXPECT_EQ(messages.last(), QStringLiteral("Ticket closed"));
  EXPECT_FALSE(state.isMarkedReplied(1));
  EXPECT_EQ(badges.openTicketCount(), 1);
  EXPECT_FALSE(state.closing());
}

TEST_F(Tickets, FalseAnswersAreFailures) {
  TicketsPageState state(client, badges, dialogs(), timing(1h));
  record(state);
  await(state.loadTickets(true));
  // The panel answers both requests normally but with false as the data, which has to be treated
  // as a failure.
  panel.script(Json::array({{{"path", "/api/v1/user/ticket/close"}, {"json", {{"data", false}}}},
                            {{"path", "/api/v1/user/ticket/reply"}, {"json", {{"data", false}}}}}));
  await(state.closeTicketFromList(state.tickets()[0]));
  EXPECT_EQ(messages.last(), QStringLiteral("Failed to close ticket"));
  // The mark goes only when the close succeeds.
  EXPECT_TRUE(state.isMarkedReplied(1));

  TicketDetailPageState detail(client, 1, timing(1h));
  record(detail);
  bool closed = false;
  QObject::connect(&detail, &TicketDetailPageState::closed, [&] { closed = true; });
  await(detail.loadTicketDetail(true));
  detail.setReplyText(QStringLiteral("  still there  "));
  nowMicros += 2'000'000;
  await(detail.sendTicketReply());
  // The draft comes back exactly as typed, spaces included, so the user can send it again.
  EXPECT_EQ(detail.replyText(), QStringLiteral("  still there  "));
  EXPECT_EQ(messages.last(), QStringLiteral("Failed to reply:Failed to reply ticket"));
  EXPECT_FALSE(detail.sending());
  // Moves past the gate, so that the panel's false is what stops the close and not the time since
  // the reply.
  nowMicros += 2'000'000;
  await(detail.closeTicketFromDetail());
  EXPECT_FALSE(closed);
  // A close that failed leaves the ticket open, so its detail goes on polling.
  EXPECT_TRUE(detail.polling());
}

// The panel's false to a new ticket is a failure: its text is shown and the list is not
// reloaded as after a success.
TEST_F(Tickets, AFalseAnswerToANewTicketIsShownAsAFailure) {
  TicketsPageState state(client, badges, dialogs(), timing(1h));
  record(state);
  await(state.loadTickets(true));
  panel.script(Json::array({{{"path", "/api/v1/user/ticket/save"}, {"json", {{"data", false}}}}}));
  form = TicketForm{QStringLiteral("Subject"), 1, QStringLiteral("Body")};
  // Counted after the first load; with no poll due, a further request could only come from a
  // reload.
  const int loads = requestCount("/api/v1/user/ticket/fetch");
  await(state.createTicketFromDialog());
  // The whole list is compared, so a success message next to the failure would be caught as well.
  EXPECT_EQ(messages, QList<QString>{QStringLiteral("Failed to create ticket")});
  EXPECT_EQ(requestCount("/api/v1/user/ticket/fetch"), loads);
  EXPECT_EQ(state.tickets().size(), 1);
  EXPECT_FALSE(state.creating());
}

TEST_F(Tickets, DetailRepliesPollsAndStopsOnceClosed) {
  TicketDetailPageState detail(client, 1, timing());
  record(detail);
  int scrolls = 0;
  QObject::connect(&detail, &TicketDetailPageState::scrollToLatest, [&] { ++scrolls; });
  await(detail.loadTicketDetail(true));
  ASSERT_TRUE(detail.ticket());
  EXPECT_EQ(detail.ticket()->messageCount(), 2);
  EXPECT_TRUE(detail.polling());
  // The first load asks for one scroll to the latest message.
  EXPECT_EQ(scrolls, 1);
  detail.setReplyText(QStringLiteral("  thanks  "));
  await(detail.sendTicketReply());
  EXPECT_TRUE(detail.replyText().isEmpty());
  // The text is trimmed when it is sent, and the draft is cleared once the reply has gone through.
  EXPECT_EQ(detail.ticket()->messages->last().message, QStringLiteral("thanks"));
  detail.setReplyText(QStringLiteral("again"));
  await(detail.sendTicketReply());  // within 2 s: refused
  // The clock hasn't moved since the first reply, so the second is refused: two messages plus one
  // make 3, and the draft is kept.
  EXPECT_EQ(detail.ticket()->messageCount(), 3);
  EXPECT_EQ(detail.replyText(), QStringLiteral("again"));

  // The detail gets a single object from the path that gives the list an array. Status 1 means
  // closed, and the poll that reads it is the one that ends the polling.
  panel.script(Json::array(
      {{{"path", "/api/v1/user/ticket/fetch"}, {"json", {{"data", {{"id", 1}, {"status", 1}}}}}}}));
  EXPECT_TRUE(waitUntil([&] { return !detail.polling(); }));
  EXPECT_FALSE(detail.ticket()->isOpen());
  // Coming to the front must not restart the poll for a closed ticket.
  detail.handleLifecycle(Qt::ApplicationActive);
  EXPECT_FALSE(detail.polling());
  // Zero and negative times count as missing rather than as dates around 1970.
  EXPECT_EQ(formatTicketTime(0), QStringLiteral("Unknown time"));
  EXPECT_EQ(formatTicketTime(-5), QStringLiteral("Unknown time"));
}

}  // namespace
