#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

class RequestService;

// The body of a GET of the address through the download client; throws its TextError.
QCoro::Task<QByteArray> fetchUrlBody(RequestService& requests, QString url);
