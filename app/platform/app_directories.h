#pragma once

#include <QString>

// The app's directories, resolved once through the platform path service. The support
// directory (home of the database, the core's files and the preference store) is created on
// first use, readable only by the user. The temporary directory is the app's own "tmp" folder
// inside it, private like it (see removeTemporaryLeftovers), never the shared system folder.
class AppDirectories {
 public:
  static const AppDirectories& instance();

  QString supportDirectory() const;
  QString downloadsDirectory() const;  // empty when the platform has none
  QString temporaryDirectory() const;
  QString cacheDirectory() const;

 private:
  AppDirectories();

  QString support_;
  QString downloads_;
  QString temporary_;
  QString cache_;
};

// The support directory's path as text.
QString appHomePath();
