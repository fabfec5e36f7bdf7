/*
 * Connects termination requests to the exit sequence, which outlives the subscription by member
 * order.
 */
#include "startup/app_session.h"

AppSession::AppSession(BinaryMessenger& messenger, QObject* parent)
    : QObject(parent),
      windowExt_(messenger),
      terminationListening_(windowExt_.addListener([this] { exitSequence_.handleExit(); })) {}
