#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class CodeCountdown;
struct AccountServices;

// Sends the e-mail code to the address. When it was sent and the page still exists, starts the
// page's countdown and shows the sent message. Gives the text to show when sending failed.
QCoro::Task<std::optional<QString>> sendEmailCode(AccountServices& services, QString address,
                                                  CodeCountdown& countdown, QPointer<QObject> page);
