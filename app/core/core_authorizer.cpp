/*
 * Checks and grants the ownership and mode that the core executable needs on macOS. The check
 * reads them with stat; the grant runs an AppleScript statement that brings up the administrator
 * prompt, and only when the check has failed. No result is kept, so each call looks at the file
 * anew.
 */
#include "core/core_authorizer.h"

#include <QFileInfo>
#include <stdexcept>

#include "platform/system_tools.h"

namespace {

// The tool that shows the administrator prompt.
QString rightsTool() { return QStringLiteral("/usr/bin/osascript"); }

// A text as an AppleScript string literal.
QString appleScriptString(const QString& text) {
  // Backslashes go first; otherwise those added before the quotes would be doubled. The text a"b
  // becomes "a\"b" with its outer quotes.
  QString escaped = text;
  escaped.replace(u'\\', QLatin1String("\\\\"));
  escaped.replace(u'"', QLatin1String("\\\""));
  return u'"' + escaped + u'"';
}

}  // namespace

CoreAuthorizer::CoreAuthorizer(SystemTools& tools, QString coreExecutablePath)
    : tools_(tools), path_(std::move(coreExecutablePath)) {}

QString CoreAuthorizer::grantStatement(const QString& path) {
  const QString quotedPath = QStringLiteral("quoted form of ") + appleScriptString(path);
  // The mode follows the owner because a change of owner can clear the set-user-id bit, and "&&"
  // skips chmod when chown fails.
  return QStringLiteral("do shell script \"chown root:admin \" & ") + quotedPath +
         QStringLiteral(" & \" && chmod 4750 \" & ") + quotedPath +
         QStringLiteral(" with administrator privileges");
}

bool CoreAuthorizer::canGrantRights() const {
  const QString tool = tools_.resolve(rightsTool());
  return !tool.isEmpty() && QFileInfo(tool).isExecutable();
}

QCoro::Task<bool> CoreAuthorizer::isCoreAuthorized() const {
  const QStringList arguments{QStringLiteral("-f"), QStringLiteral("%Su:%Sg %Sp"), path_};
  const ToolResult result = co_await tools_.run(QStringLiteral("/usr/bin/stat"), arguments);
  if (!result.started) throw std::runtime_error("stat could not be started");
  const QString output = QString::fromUtf8(result.standardOutput).trimmed();
  // Mode 4750 prints as "root:admin -rwsr-x---", where the "s" is the set-user-id bit. A missing
  // file makes stat exit with an error, which counts as not authorized.
  co_return result.exitCode == 0 && output.startsWith(QLatin1String("root:admin")) &&
      output.contains(QLatin1String("rws"));
}

QCoro::Task<AuthorizeCode> CoreAuthorizer::authorizeCore() const {
  if (co_await isCoreAuthorized()) co_return AuthorizeCode::none;
  const QStringList arguments{QStringLiteral("-e"), grantStatement(path_)};
  // Ten minutes leave the user time to answer the prompt. A dismissed prompt ends osascript with a
  // non-zero code and so gives error.
  const ToolResult result = co_await tools_.run(rightsTool(), arguments, std::chrono::minutes(10));
  if (!result.started) throw std::runtime_error("osascript could not be started");
  co_return result.exitCode == 0 ? AuthorizeCode::success : AuthorizeCode::error;
}
