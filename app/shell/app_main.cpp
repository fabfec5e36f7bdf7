#include "shell/app_main.h"

#include <QWidget>

#include "shell/app_session.h"

void appMain(BinaryMessenger& messenger, QWidget& view) { new AppSession(messenger, &view); }
