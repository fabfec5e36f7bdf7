/*
 * Checks how the core gets its administrator rights on macOS: stat tells whether they are there,
 * and osascript asks for them when they are not. A fake set of tools gives prepared answers and
 * records each call, so no real prompt appears. The expected commands are compared word for word.
 */
#include "core/core_authorizer.h"

#include <gtest/gtest.h>

#include "fake_tools.h"
#include "test_support.h"

namespace {

using Call = FakeTools::Call;

// Quotes, a blank and a $ sign in one path: each would break the command or change its meaning if
// it were quoted wrongly.
const QString kPath = QStringLiteral("/Applications/My \"App\" $HOME/Contents/MacOS/pelwickCore");

TEST(CoreAuthorizer, AnAuthorisedCoreShowsNoPrompt) {
  FakeTools fake;
  fake.setAnswers(QStringLiteral("stat"), R"([{"stdout": "root:admin -rwsr-x---\n"}])");
  CoreAuthorizer authorizer(fake.tools(), kPath);
  EXPECT_EQ(await(authorizer.authorizeCore()), AuthorizeCode::none);
  // stat is the whole list of calls, which proves that osascript was not run.
  EXPECT_EQ(fake.calls(), (QList<Call>{{"stat", {"-f", "%Su:%Sg %Sp", kPath}}}));
}

TEST(CoreAuthorizer, GrantsThroughOneQuotedStatement) {
  FakeTools fake;
  fake.setAnswers(QStringLiteral("stat"), R"([{"stdout": "me:staff -rwxr-xr-x\n"}])");
  CoreAuthorizer authorizer(fake.tools(), kPath);
  EXPECT_EQ(await(authorizer.authorizeCore()), AuthorizeCode::success);
  // Two layers of quoting: the backslashes guard the quotes inside the AppleScript string, and
  // "quoted form of" then quotes the path for the shell, so $HOME is not expanded.
  const QString quoted = QStringLiteral(
      "quoted form of \"/Applications/My \\\"App\\\" $HOME/Contents/MacOS/pelwickCore\"");
  // Mode 4750 is the set-uid bit with rwxr-x---, which stat shows as the -rwsr-x--- of the first
  // test.
  EXPECT_EQ(fake.calls().last(),
            (Call{"osascript",
                  {"-e", QStringLiteral("do shell script \"chown root:admin \" & ") + quoted +
                             QStringLiteral(" & \" && chmod 4750 \" & ") + quoted +
                             QStringLiteral(" with administrator privileges")}}));
}

TEST(CoreAuthorizer, ARefusedPromptIsAnError) {
  FakeTools fake;
  fake.setAnswers(QStringLiteral("osascript"), R"([{"stderr": "User canceled.", "exit": 1}])");
  fake.setAnswers(QStringLiteral("stat"),
                  R"([{"stdout": "root:admin -rwxr-xr-x\n"}])");  // no set-uid bit
  CoreAuthorizer authorizer(fake.tools(), QStringLiteral("/opt/core"));
  EXPECT_EQ(await(authorizer.authorizeCore()), AuthorizeCode::error);
}

TEST(CoreAuthorizer, AFailingStatIsNotAuthorised) {
  FakeTools fake;
  // The text alone would pass as authorised; the exit code has to overrule it.
  fake.setAnswers(QStringLiteral("stat"), R"([{"stdout": "root:admin -rwsr-x---", "exit": 1}])");
  CoreAuthorizer authorizer(fake.tools(), QStringLiteral("/opt/core"));
  EXPECT_FALSE(await(authorizer.isCoreAuthorized()));
}

}  // namespace
