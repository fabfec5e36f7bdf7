/*
 * Builds a Json value from libyaml's event stream by recursive descent. EventReader hands out one
 * event at a time, and DocumentBuilder consumes them in order, typing plain scalars by the core
 * schema and collecting plain keys. Failures travel as exceptions up to readWithLibyaml, which
 * turns them into an error text.
 */
#include "libyaml_reader.h"

#include <yaml.h>

#include <memory>
#include <stdexcept>

#include "core_schema.h"

namespace {

using Event = std::unique_ptr<yaml_event_t, void (*)(yaml_event_t*)>;

// The parser reads from the caller's string without copying it, so that string must outlive the
// reader. Copying is off because two readers would free the same parser buffers.
class EventReader {
 public:
  explicit EventReader(const std::string& yaml) {
    yaml_parser_initialize(&parser_);
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(yaml.data()),
                                 yaml.size());
  }
  ~EventReader() { yaml_parser_delete(&parser_); }
  EventReader(const EventReader&) = delete;
  EventReader& operator=(const EventReader&) = delete;

  Event next() {
    Event event(new yaml_event_t{}, [](yaml_event_t* e) {
      yaml_event_delete(e);
      delete e;
    });
    // libyaml counts lines from zero, hence the + 1.
    if (!yaml_parser_parse(&parser_, event.get()))
      throw std::runtime_error(std::string(parser_.problem ? parser_.problem : "unknown error") +
                               " at line " + std::to_string(parser_.problem_mark.line + 1));
    return event;
  }

 private:
  yaml_parser_t parser_;
};

std::string scalarText(const yaml_event_t& event) {
  return {reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length};
}

// A tag rules out schema typing: !!str 1 stays the text "1".
bool isPlain(const yaml_event_t& event) {
  return event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE && !event.data.scalar.tag;
}

class DocumentBuilder {
 public:
  explicit DocumentBuilder(const std::string& yaml) : events_(yaml) {}

  // Exactly one document is accepted. Empty text has no document start and a second document comes
  // where the stream end is due, so both are refused.
  Json document() {
    expect(YAML_STREAM_START_EVENT);
    expect(YAML_DOCUMENT_START_EVENT);
    Json value = node(events_.next());
    expect(YAML_DOCUMENT_END_EVENT);
    expect(YAML_STREAM_END_EVENT);
    return value;
  }

  std::vector<std::string> plainKeys;

 private:
  void expect(yaml_event_type_t type) {
    if (events_.next()->type != type) throw std::runtime_error("unexpected event");
  }

  // Takes an event already read, because the loops below must read one to see whether their
  // collection ends. A nested call consumes its own end event, so each loop meets only its own.
  Json node(Event event) {
    switch (event->type) {
      case YAML_SCALAR_EVENT:
        return isPlain(*event) ? coreSchemaScalar(scalarText(*event)) : Json(scalarText(*event));
      case YAML_SEQUENCE_START_EVENT: {
        Json list = Json::array();
        for (Event item = events_.next(); item->type != YAML_SEQUENCE_END_EVENT;
             item = events_.next())
          list.push_back(node(std::move(item)));
        return list;
      }
      case YAML_MAPPING_START_EVENT: {
        Json map = Json::object();
        for (Event key = events_.next(); key->type != YAML_MAPPING_END_EVENT;
             key = events_.next()) {
          const std::string text = keyText(*key);
          if (map.contains(text)) throw std::runtime_error("the key " + text + " is repeated");
          map[text] = node(events_.next());
        }
        return map;
      }
      default:
        throw std::runtime_error("an alias or an unexpected event");
    }
  }

  std::string keyText(const yaml_event_t& key) {
    if (key.type != YAML_SCALAR_EVENT) throw std::runtime_error("a key that is not a scalar");
    const std::string text = scalarText(key);
    if (!isPlain(key)) return text;
    // A plain 1 or true would be typed as a number or boolean, so it cannot be a key; in quotes it
    // can.
    if (!coreSchemaScalar(text).is_string())
      throw std::runtime_error("the plain key " + text + " is not read as text");
    plainKeys.push_back(text);
    return text;
  }

  EventReader events_;
};

}  // namespace

LibyamlRead readWithLibyaml(const std::string& yaml) {
  LibyamlRead read;
  DocumentBuilder builder(yaml);
  try {
    read.document = builder.document();
  } catch (const std::exception& e) {
    read.error = e.what();
  }
  // This stands after the try block so that keys read before a failure are returned too.
  read.plainKeys = std::move(builder.plainKeys);
  return read;
}
