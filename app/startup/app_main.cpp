/*
 * Creates the session as a child of the view, which deletes it.
 */
#include "startup/app_main.h"

#include <QWidget>

#include "startup/app_session.h"

void appMain(BinaryMessenger& messenger, QWidget& view) { new AppSession(messenger, &view); }
