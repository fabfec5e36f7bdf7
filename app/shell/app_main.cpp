#include "shell/app_main.h"

#include <QWidget>

#include "shell/app_session.h"

void appMain(QWidget& view) { new AppSession(&view); }
