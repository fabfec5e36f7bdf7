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

bool isNonEmptyContainer(const Json& value) {
  return (value.is_object() || value.is_array()) && !value.empty();
}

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

void appendNode(std::string& out, const Json& node, int indent);

// A value after "key:" or "- ": on the same line when scalar, below it otherwise.
void appendValue(std::string& out, const Json& value, int indent) {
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

void appendItems(std::string& out, const Json& list, size_t from, size_t to, int indent) {
  for (size_t i = from; i < to; ++i) {
    const Json& item = list[i];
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
}

void appendNode(std::string& out, const Json& node, int indent) {
  if (node.is_array()) return appendItems(out, node, 0, node.size(), indent);
  for (const auto& [key, value] : node.items()) {
    appendIndent(out, indent);
    appendYamlKey(out, key, indent);
    appendValue(out, value, indent + 2);
  }
}

// Lists of a map this long are written in slices of this many items on threads of their own;
// every item's text depends only on the item and the indentation, so the bytes are the same.
constexpr size_t kSliceItems = 256;

struct ListSlice {
  const Json* list;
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

void planNode(YamlPlan& plan, const Json& node, int indent);

void planValue(YamlPlan& plan, const Json& value, int indent) {
  if (isNonEmptyContainer(value)) {
    plan.text() += '\n';
    planNode(plan, value, indent);
  } else {
    appendValue(plan.text(), value, indent);
  }
}

// Maps all the way down are planned; a list that is not long is written whole.
void planNode(YamlPlan& plan, const Json& node, int indent) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      appendIndent(plan.text(), indent);
      appendYamlKey(plan.text(), key, indent);
      planValue(plan, value, indent + 2);
    }
    return;
  }
  if (node.size() < kSliceItems) return appendItems(plan.text(), node, 0, node.size(), indent);
  for (size_t from = 0; from < node.size(); from += kSliceItems) {
    plan.slices.push_back({&node, from, std::min(from + kSliceItems, node.size()), indent});
    plan.texts.emplace_back();
  }
}

using PartSink = std::function<void(std::string_view part)>;

// Hands the plan's text to the sink in order, while workers write the slices ahead of it;
// `written(i)` runs on a worker once slice i is written. A failure of a slice reaches the caller.
void writePlan(const YamlPlan& plan, const PartSink& sink,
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
        appendItems(part, *slice.list, slice.from, slice.to, slice.indent);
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
  if (!isNonEmptyContainer(configuration)) {
    writeScalarDocument(configuration, sink);
    return out;
  }
  YamlPlan plan;
  planNode(plan, configuration, 0);
  out.reserve(std::max<size_t>(configuration.size() * 64, 1 << 20));
  writePlan(plan, sink, [](size_t) {});
  return out;
}

void writeConfigYaml(Json configuration, const PartSink& sink) {
  if (!isNonEmptyContainer(configuration)) return writeScalarDocument(configuration, sink);
  YamlPlan plan;
  planNode(plan, configuration, 0);
  // Freed beside the writing, slice by slice as soon as their text is written, the rest after.
  SubtreeFreer freer;
  const auto written = [&](size_t i) {
    const ListSlice& slice = plan.slices[i];
    // The map is this function's own; nothing reads these items any more.
    freer.freeItems(const_cast<Json&>(*slice.list), slice.from, slice.to);
  };
  // The freer may still be at slices it was given: the map goes to it, after them, also when
  // the writing fails.
  try {
    writePlan(plan, sink, written);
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
