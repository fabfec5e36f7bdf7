#pragma once

#include <QLibrary>
#include <QString>

// A module of the app that comes into the process when it is first needed, and stays: the first
// call of `entry` loads it and resolves its exported function; a failure is logged once and
// every call gives nothing.
class OnDemandModule {
 public:
  // `what` names the module in the log.
  OnDemandModule(QString path, QString what);

  template <typename Entry>
  Entry entry(const char* name) {
    return reinterpret_cast<Entry>(resolve(name));
  }

 private:
  QFunctionPointer resolve(const char* name);

  QLibrary library_;
  QString what_;
  bool tried_ = false;
  QFunctionPointer entry_ = nullptr;
};
