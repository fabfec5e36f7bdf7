/*
 * Hands core events to the registered listeners one after another, on the caller's own stack.
 * addCoreEvent passes an event to dispatchCoreEvent, and deliver converts its JSON into the type
 * that the matching handler takes. Listeners are held as bare pointers, so a listener must be
 * removed before it is destroyed. Closing is final: it empties the list and nothing here reopens
 * the stream.
 */
#include "core/core_event_stream.h"

#include "core/core_event_listener.h"
#include "base/app_logger.h"

namespace {

// A JSON string gives its bare text without quotes; another value, such as an object, gives its
// JSON text.
QString eventText(const Json& data) {
  return data.is_string() ? QString::fromStdString(data.get_ref<const std::string&>())
                          : QString::fromStdString(data.dump());
}

void deliver(CoreEventListener& listener, const CoreEvent& event) {
  switch (event.type) {
    case CoreEventType::log:
      listener.handleCoreLogEvent(event.data.get<Log>());
      break;
    case CoreEventType::delay:
      listener.handleCoreDelayEvent(event.data.get<Delay>());
      break;
    case CoreEventType::request:
      listener.handleCoreRequestEvent(event.data.get<TrackerInfo>());
      break;
    case CoreEventType::loaded:
      listener.handleCoreLoadedEvent(eventText(event.data));
      break;
    case CoreEventType::crash:
      listener.handleCoreCrashEvent(eventText(event.data));
      break;
  }
}

}  // namespace

CoreEventStream& CoreEventStream::instance() {
  // Never deleted, so that it can still be used while static objects are destroyed at exit.
  static CoreEventStream* stream = new CoreEventStream;
  return *stream;
}

void CoreEventStream::addCoreEvent(const CoreEvent& event) {
  if (closed_) return;
  dispatchCoreEvent(event);
}

void CoreEventStream::addCoreEventListener(CoreEventListener* listener) {
  if (closed_ || listeners_.contains(listener)) return;
  listeners_.append(listener);
}

void CoreEventStream::removeCoreEventListener(CoreEventListener* listener) {
  listeners_.removeAll(listener);
}

void CoreEventStream::closeCoreEventStream() {
  if (closed_) return;
  closed_ = true;
  listeners_.clear();
}

void CoreEventStream::dispatchCoreEvent(const CoreEvent& event) {
  // Walking a copy lets handlers add or remove listeners; one added now first hears the next
  // event.
  const QList<CoreEventListener*> listeners = listeners_;
  for (CoreEventListener* listener : listeners) {
    if (closed_) return;
    // A handler may have removed (and freed) another listener.
    if (!listeners_.contains(listener)) continue;
    // Data of the wrong shape makes get throw; catching inside the loop lets the remaining
    // listeners have their turn.
    try {
      deliver(*listener, event);
    } catch (const std::exception& error) {
      appLog(QStringLiteral("Core event %1 dropped: %2")
                 .arg(enumToWire(event.type), QString::fromUtf8(error.what())),
             LogLevel::warning);
    }
  }
}
