/*
 * Covers the path of a method call from encoding to reply. StandardEncoding turns values, calls
 * and results into bytes and must reject damaged input; MethodChannel puts calls and handlers on
 * top of it; MessengerLink joins an app end and a host end in one process. A call made on one end
 * reaches the handler set on the other end under the same channel name. Delivery happens from the
 * event loop, so tests must spin it before looking at replies.
 */
#include <gmock/gmock.h>

#include <optional>

#include "platform/messenger_link.h"
#include "platform/method_channel.h"
#include "platform/standard_encoding.h"
#include "test_support.h"

namespace {

// Calls a method and runs the event loop until its reply is in.
MethodResult callAndWait(MethodChannel& channel, const QString& method,
                         const ChannelValue& arguments = {}) {
  // If no reply arrives in time, the helper records a failure and returns an error result, so the
  // caller never reads an empty optional.
  std::optional<MethodResult> result;
  channel.invokeMethod(method, arguments, [&](const MethodResult& reply) { result = reply; });
  EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
  return result.value_or(MethodResult::error("noReply", "no reply"));
}

// One value that mixes the awkward cases: map keys of three kinds, a null inside a map and a list,
// an integer beyond 32 bits, text outside ASCII, bytes with an embedded zero, and an empty list.
ChannelValue nestedValue() {
  ChannelMap inner{{ChannelValue("flag"), ChannelValue(true)},
                   {ChannelValue(7), ChannelValue("seven")},
                   {ChannelValue(true), ChannelValue()}};
  return ChannelList{ChannelValue(),
                     ChannelValue(false),
                     ChannelValue(qint64(1) << 53),
                     ChannelValue(-1.5),
                     ChannelValue(QStringLiteral("日本語 ✓")),
                     ChannelValue(QByteArray("\0\xff", 2)),
                     ChannelValue(inner),
                     ChannelValue(ChannelList{})};
}

TEST(StandardEncoding, RoundTripsEveryKindOfValue) {
  for (const ChannelValue& value :
       {ChannelValue(), ChannelValue(true), ChannelValue(false),
        ChannelValue(std::numeric_limits<qint64>::min()), ChannelValue(0.1),
        ChannelValue(QString()), ChannelValue(QByteArray()), nestedValue()}) {
    EXPECT_EQ(StandardEncoding::decodeValue(StandardEncoding::encodeValue(value)), value);
  }
}

TEST(StandardEncoding, RejectsMalformedInput) {
  const QByteArray good = StandardEncoding::encodeValue(nestedValue());
  // Each round appends a header that opens one more level. With i running from 0 to kMaxDepth + 1,
  // that makes kMaxDepth + 2 levels, which is past the limit. The explicit length of 5 is needed
  // because the bytes contain zeros, where a plain C string would end.
  QByteArray tooDeep;
  for (int i = 0; i <= StandardEncoding::kMaxDepth + 1; ++i)
    tooDeep.append("\x07\x01\x00\x00\x00", 5);
  tooDeep.append('\0');
  // The header claims a huge element count with no data behind it; decoding must fail rather than
  // trust the count.
  const QByteArray hugeList("\x07\xff\xff\xff\xff", 5);
  // The literal is split because a, b and c are hex digits and would otherwise be read as part of
  // the last \x escape. The length is 8: five header bytes and three of text, fewer than the
  // header announces.
  const QByteArray overlongText(
      "\x05\x10\x00\x00\x00"
      "abc",
      8);

  // Dropping the last byte of a good message and adding one after it must both fail, so the
  // decoder has to consume its input exactly.
  for (const QByteArray& bytes : {QByteArray(), good.left(good.size() - 1), good + '\0',
                                  QByteArray("\x09"), tooDeep, hugeList, overlongText}) {
    EXPECT_FALSE(StandardEncoding::decodeValue(bytes).has_value()) << bytes.toHex().left(40).data();
  }
  // A well-formed value is still not a method call; the decoder checks the shape as well as the
  // bytes.
  EXPECT_FALSE(StandardEncoding::decodeMethodCall(StandardEncoding::encodeValue(7)).has_value());
  EXPECT_FALSE(StandardEncoding::decodeResult(QByteArray("\x02\x00", 2)).has_value());
}

TEST(StandardEncoding, RoundTripsCallsAndReplies) {
  const MethodCall call{QStringLiteral("setLoginItemEnabled"),
                        ChannelMap{{ChannelValue("openAtLogin"), ChannelValue(true)}}};
  EXPECT_EQ(StandardEncoding::decodeMethodCall(StandardEncoding::encodeMethodCall(call)), call);

  for (const MethodResult& result :
       {MethodResult::success(), MethodResult::success(nestedValue()),
        MethodResult::error("code", "message", ChannelValue(3)), MethodResult::notImplemented()}) {
    EXPECT_EQ(StandardEncoding::decodeResult(StandardEncoding::encodeResult(result)), result);
  }
  // An empty message stands for not implemented, so success has to encode to at least one byte to
  // stay distinct from it.
  EXPECT_TRUE(StandardEncoding::encodeResult(MethodResult::notImplemented()).isEmpty());
}

TEST(MethodChannel, CallsReachTheHandlerOfTheOtherEndAndRepliesComeBack) {
  MessengerLink link;
  QList<MethodCall> received;
  // The channel object is a temporary that dies at the end of this statement. The handler stays
  // registered with the messenger, so it must not rely on the channel.
  MethodChannel("calc", link.host())
      .setMethodCallHandler([&](const MethodCall& call, MethodReply reply) {
        received.append(call);
        if (call.method == QLatin1String("double")) {
          reply(MethodResult::success(*call.arguments.as<qint64>() * 2));
        } else if (call.method == QLatin1String("fail")) {
          reply(MethodResult::error("bad", "It failed.", ChannelValue("why")));
        } else {
          reply(MethodResult::notImplemented());
        }
      });

  MethodChannel app("calc", link.app());
  EXPECT_EQ(callAndWait(app, "double", 21), MethodResult::success(42));
  EXPECT_EQ(callAndWait(app, "fail"),
            MethodResult::error("bad", "It failed.", ChannelValue("why")));
  // Method names are case-sensitive: "Double" does not match "double" and falls through to the
  // last branch.
  EXPECT_TRUE(callAndWait(app, "Double", 1).isNotImplemented());
  // Calls arrive in the order they were made, including the one that the handler turned down.
  EXPECT_THAT(received, testing::ElementsAre(MethodCall{"double", 21}, MethodCall{"fail", {}},
                                             MethodCall{"Double", 1}));
}

TEST(MethodChannel, WorksFromTheHostToTheAppAsWell) {
  MessengerLink link;
  MethodChannel("echo", link.app())
      .setMethodCallHandler([](const MethodCall& call, MethodReply reply) {
        reply(MethodResult::success(call.arguments));
      });
  MethodChannel host("echo", link.host());
  EXPECT_EQ(callAndWait(host, "echo", nestedValue()), MethodResult::success(nestedValue()));
  // The host's end has no handler of its own under that name.
  MethodChannel app("echo", link.app());
  EXPECT_TRUE(callAndWait(app, "echo").isNotImplemented());
}

TEST(MethodChannel, ChannelWithoutHandlerAnswersNotImplemented) {
  MessengerLink link;
  MethodChannel channel("nobody", link.app());
  EXPECT_TRUE(callAndWait(channel, "anything", ChannelList{1, 2}).isNotImplemented());

  // The handler is looked up when a message is delivered, so the existing channel object finds one
  // that was registered later.
  MethodChannel("nobody", link.host())
      .setMethodCallHandler(
          [](const MethodCall&, MethodReply reply) { reply(MethodResult::success(true)); });
  EXPECT_EQ(callAndWait(channel, "anything"), MethodResult::success(true));
  // Setting an empty handler removes the registration, and the channel answers as it did at first.
  MethodChannel("nobody", link.host()).setMethodCallHandler({});
  EXPECT_TRUE(callAndWait(channel, "anything").isNotImplemented());
}

TEST(MethodChannel, DeliversFromTheEventLoopAndKeepsOnlyTheFirstReply) {
  MessengerLink link;
  int handled = 0;
  MethodChannel("twice", link.host())
      .setMethodCallHandler([&](const MethodCall&, MethodReply reply) {
        ++handled;
        reply(MethodResult::success(1));
        reply(MethodResult::success(2));
      });

  MethodChannel app("twice", link.app());
  QList<MethodResult> replies;
  app.invokeMethod("go", {}, [&](const MethodResult& result) { replies.append(result); });
  // Still zero here: invokeMethod returns before the handler has run, so callers can finish their
  // own setup first.
  EXPECT_EQ(handled, 0);
  // A fixed spin instead of waiting for the first reply gives a wrongly forwarded second reply
  // time to show up.
  spinFor(50ms);
  EXPECT_EQ(handled, 1);
  EXPECT_THAT(replies, testing::ElementsAre(MethodResult::success(1)));
}

TEST(MethodChannel, AnswersMessagesThatAreNoCallsAndRepliesThatCannotBeRead) {
  MessengerLink link;
  MethodChannel("strict", link.host())
      .setMethodCallHandler(
          [](const MethodCall&, MethodReply reply) { reply(MethodResult::success()); });
  std::optional<MethodResult> result;
  // The bytes go straight through the messenger, because a MethodChannel would encode a valid
  // call.
  link.app().send("strict", QByteArray("junk"),
                  [&](const QByteArray& reply) { result = StandardEncoding::decodeResult(reply); });
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->errorCode, "malformedCall");

  // This raw handler answers with a byte that does not decode as a result. The calling channel
  // must turn that into an error and still complete the call.
  link.host().setMessageHandler(
      "garbled", [](const QByteArray&, BinaryReply reply) { reply(QByteArray("\x05", 1)); });
  MethodChannel garbled("garbled", link.app());
  EXPECT_EQ(callAndWait(garbled, "any").errorCode, "malformedReply");
}

TEST(MessengerLink, DropsWhatIsStillQueuedWhenTheLinkIsGone) {
  // Declared outside the block because the callback refers to it and the link is destroyed first.
  bool replied = false;
  {
    MessengerLink link;
    MethodChannel("late", link.host())
        .setMethodCallHandler(
            [](const MethodCall&, MethodReply reply) { reply(MethodResult::success()); });
    // The call is only queued here. The link goes away at the end of the block, before the event
    // loop runs, so nothing is delivered.
    MethodChannel("late", link.app()).invokeMethod("go", {}, [&](const MethodResult&) {
      replied = true;
    });
  }
  spinFor(30ms);
  EXPECT_FALSE(replied);
}

}  // namespace
