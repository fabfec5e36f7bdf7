#include "core/config_yaml.h"

#include <QtConcurrent>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <future>
#include <thread>
#include <vector>

#include "core/private/subtree_freer.h"
#include "core/private/yaml_scalar.h"

namespace {

template <typename Number>
void appendNumber(std::string& out, Number value) {
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
  out.append(digits, written.ptr);
}

// Numbers and flags go straight in, without the JSON writer's locale lookups; real numbers keep
// the JSON form (".0" on whole values, its exponent style).
void appendScalar(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      appendQuotedYamlText(out, value.get_ref<const std::string&>());
      break;
    case Json::value_t::object:
      out += "{}";
      break;
    case Json::value_t::array:
      out += "[]";
      break;
    case Json::value_t::null:
      out += "null";
      break;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case Json::value_t::number_integer:
      appendNumber(out, value.get<Json::number_integer_t>());
      break;
    case Json::value_t::number_unsigned:
      appendNumber(out, value.get<Json::number_unsigned_t>());
      break;
    default:
      out += value.dump();
  }
}

void appendIndent(std::string& out, int indent) { out.append(size_t(indent), ' '); }

// A list as it is written: the items added ahead of it, its own, then those added after it.
struct ListItems {
  const Json::array_t* own = nullptr;
  const AddedYamlItems* ahead = nullptr;
  const AddedYamlItems* after = nullptr;

  size_t aheadCount() const { return ahead ? ahead->count : 0; }
  size_t size() const { return aheadCount() + own->size() + (after ? after->count : 0); }
  // The list's own items among [from, to).
  std::pair<size_t, size_t> ownRange(size_t from, size_t to) const {
    const size_t first = aheadCount();
    const auto at = [&](size_t i) { return std::clamp(i, first, first + own->size()) - first; };
    return {at(from), at(to)};
  }
};

// Writes the map's YAML with the items added to its lists.
class YamlWriter {
 public:
  explicit YamlWriter(const std::vector<AddedYamlItems>& added) : added_(added) {}

  ListItems itemsOf(const Json& list) const {
    ListItems items{&list.get_ref<const Json::array_t&>()};
    for (const AddedYamlItems& added : added_) {
      if (added.list != items.own) continue;
      (added.ahead ? items.ahead : items.after) = &added;
    }
    return items;
  }

  bool isNonEmptyContainer(const Json& value) const {
    if (value.is_object()) return !value.empty();
    return value.is_array() && itemsOf(value).size() > 0;
  }

  // A value after "key:" or "- ": on the same line when scalar, below it otherwise.
  void appendValue(std::string& out, const Json& value, int indent) const {
    if (value.is_string() && literalBlockHolds(value.get_ref<const std::string&>())) {
      out += ' ';
      appendLiteralBlock(out, value.get_ref<const std::string&>(), indent);
    } else if (isNonEmptyContainer(value)) {
      out += '\n';
      appendNode(out, value, indent);
    } else {
      out += ' ';
      appendScalar(out, value);
      out += '\n';
    }
  }

  void appendItems(std::string& out, const ListItems& list, size_t from, size_t to,
                   int indent) const {
    const size_t ahead = list.aheadCount();
    const size_t own = list.own->size();
    for (size_t i = from; i < to; ++i) {
      if (i < ahead)
        appendItem(out, list.ahead->make(i), indent);
      else if (i - ahead < own)
        appendItem(out, (*list.own)[i - ahead], indent);
      else
        appendItem(out, list.after->make(i - ahead - own), indent);
    }
  }

  void appendNode(std::string& out, const Json& node, int indent) const {
    if (node.is_array()) {
      const ListItems items = itemsOf(node);
      return appendItems(out, items, 0, items.size(), indent);
    }
    for (const auto& [key, value] : node.items()) {
      appendIndent(out, indent);
      appendYamlKey(out, key, indent);
      appendValue(out, value, indent + 2);
    }
  }

 private:
  void appendItem(std::string& out, const Json& item, int indent) const {
    if (isNonEmptyContainer(item)) {
      // Written as a block two deeper, then its first indentation becomes "- ".
      const size_t start = out.size();
      appendNode(out, item, indent + 2);
      out[start + size_t(indent)] = '-';
    } else {
      appendIndent(out, indent);
      out += '-';
      appendValue(out, item, indent + 2);
    }
  }

  const std::vector<AddedYamlItems>& added_;
};

// Lists of a map this long are written in slices of this many items on threads of their own;
// every item's text depends only on the item and the indentation, so the bytes are the same.
constexpr size_t kSliceItems = 256;

struct ListSlice {
  ListItems list;
  size_t from;
  size_t to;
  int indent;
};

// The document as the texts around the slices of its long lists: texts[i], slice i,
// texts[i + 1], ... with one text more than slices.
struct YamlPlan {
  std::vector<std::string> texts{1};
  std::vector<ListSlice> slices;

  std::string& text() { return texts.back(); }
};

void planNode(const YamlWriter& writer, YamlPlan& plan, const Json& node, int indent);

void planValue(const YamlWriter& writer, YamlPlan& plan, const Json& value, int indent) {
  if (writer.isNonEmptyContainer(value)) {
    plan.text() += '\n';
    planNode(writer, plan, value, indent);
  } else {
    writer.appendValue(plan.text(), value, indent);
  }
}

// Maps all the way down are planned; a list that is not long is written whole.
void planNode(const YamlWriter& writer, YamlPlan& plan, const Json& node, int indent) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      appendIndent(plan.text(), indent);
      appendYamlKey(plan.text(), key, indent);
      planValue(writer, plan, value, indent + 2);
    }
    return;
  }
  const ListItems list = writer.itemsOf(node);
  const size_t size = list.size();
  if (size < kSliceItems) return writer.appendItems(plan.text(), list, 0, size, indent);
  for (size_t from = 0; from < size; from += kSliceItems) {
    plan.slices.push_back({list, from, std::min(from + kSliceItems, size), indent});
    plan.texts.emplace_back();
  }
}

using PartSink = std::function<void(std::string_view part)>;

// Hands the plan's text to the sink in order, while workers write the slices ahead of it;
// `written(i)` runs on a worker once slice i is written. A failure of a slice reaches the caller.
void writePlan(const YamlWriter& writer, const YamlPlan& plan, const PartSink& sink,
               const std::function<void(size_t slice)>& written) {
  const size_t count = plan.slices.size();
  std::vector<std::promise<std::string>> parts(count);
  std::vector<std::future<std::string>> ready;
  ready.reserve(count);
  for (auto& part : parts) ready.push_back(part.get_future());
  std::atomic<size_t> next{0};
  const auto work = [&](std::stop_token stop) {
    for (size_t i = 0; !stop.stop_requested() && (i = next++) < count;) {
      const ListSlice& slice = plan.slices[i];
      try {
        std::string part;
        part.reserve((slice.to - slice.from) * 256);
        writer.appendItems(part, slice.list, slice.from, slice.to, slice.indent);
        parts[i].set_value(std::move(part));
        written(i);
      } catch (...) {
        parts[i].set_exception(std::current_exception());
      }
    }
  };
  const size_t workers =
      std::min<size_t>(count, std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 4) - 1);
  // Declared last: asked to stop and joined before what they use goes, also on a failure.
  std::vector<std::jthread> threads;
  for (size_t i = 0; i < workers; ++i) threads.emplace_back(work);
  for (size_t i = 0; i < count; ++i) {
    sink(plan.texts[i]);
    const std::string part = ready[i].get();
    sink(part);
  }
  sink(plan.texts[count]);
}

void writeScalarDocument(const Json& configuration, const PartSink& sink) {
  std::string out;
  appendScalar(out, configuration);
  out += '\n';
  sink(out);
}

}  // namespace

std::string configYamlText(const Json& configuration) {
  std::string out;
  const PartSink sink = [&out](std::string_view part) { out += part; };
  const std::vector<AddedYamlItems> none;
  const YamlWriter writer(none);
  if (!writer.isNonEmptyContainer(configuration)) {
    writeScalarDocument(configuration, sink);
    return out;
  }
  YamlPlan plan;
  planNode(writer, plan, configuration, 0);
  out.reserve(std::max<size_t>(configuration.size() * 64, 1 << 20));
  writePlan(writer, plan, sink, [](size_t) {});
  return out;
}

void writeConfigYaml(Json configuration, const PartSink& sink,
                     const std::vector<AddedYamlItems>& added) {
  const YamlWriter writer(added);
  if (!writer.isNonEmptyContainer(configuration)) return writeScalarDocument(configuration, sink);
  YamlPlan plan;
  planNode(writer, plan, configuration, 0);
  // Freed beside the writing, slice by slice as soon as their text is written, the rest after.
  SubtreeFreer freer;
  const auto written = [&](size_t i) {
    const ListSlice& slice = plan.slices[i];
    const auto [from, to] = slice.list.ownRange(slice.from, slice.to);
    // The map is this function's own; nothing reads these items any more.
    if (from < to) freer.freeItems(const_cast<Json::array_t&>(*slice.list.own), from, to);
  };
  // The freer may still be at slices it was given: the map goes to it, after them, also when
  // the writing fails.
  try {
    writePlan(writer, plan, sink, written);
  } catch (...) {
    freer.free(std::move(configuration));
    throw;
  }
  freer.free(std::move(configuration));
}

QFuture<QByteArray> encodeConfigYamlBytes(Json configuration) {
  return QtConcurrent::run([configuration = std::move(configuration)] {
    const std::string text = configYamlText(configuration);
    return QByteArray(text.data(), qsizetype(text.size()));
  });
}

QFuture<QString> encodeConfigYaml(Json configuration) {
  return QtConcurrent::run([configuration = std::move(configuration)] {
    return QString::fromStdString(configYamlText(configuration));
  });
}
