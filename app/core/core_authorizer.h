#pragma once

#include <QCoroTask>
#include <QString>

#include "model/authorize_code.h"

class SystemTools;

// The rights TUN mode needs: the core executable owned by root:admin with the set-user-id bit
// (mode 4750: no set-group-id, nothing for others), granted once through the administrator
// prompt.
class CoreAuthorizer {
 public:
  CoreAuthorizer(SystemTools& tools, QString coreExecutablePath);

  // Whether this system has the tool that grants the rights (the administrator prompt); where
  // it has none, TUN cannot be had at all.
  bool canGrantRights() const;

  // Raises std::runtime_error when the tool cannot be started at all.
  QCoro::Task<bool> isCoreAuthorized() const;
  QCoro::Task<AuthorizeCode> authorizeCore() const;

  // The AppleScript statement that grants the rights; the path is quoted for AppleScript and,
  // through "quoted form of", for the shell, so no character of it can change the command.
  static QString grantStatement(const QString& path);

 private:
  SystemTools& tools_;
  QString path_;
};
