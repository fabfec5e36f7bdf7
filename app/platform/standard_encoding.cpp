/*
 * Encoding appends to one growing byte array: appendValue dispatches to ValueWriter, which calls
 * appendValue again for the items of lists and maps. Decoding mirrors this with a Reader whose
 * position moves forward over the input; a failed step returns nullopt, and the public decoders
 * then give up the whole message. They also require the position to end exactly at the last byte,
 * so a valid value followed by extra bytes is refused. Writer and reader share the kind and
 * envelope numbers and the field order, so a change to one side needs the same change on the
 * other.
 */
#include "platform/standard_encoding.h"

#include <QtEndian>
#include <cstring>

namespace {

// These numbers are part of the byte format, so they must not be renumbered. True and false are
// kinds of their own and carry no payload.
enum Kind : quint8 {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInteger = 3,
  kFloat = 4,
  kText = 5,
  kBytes = 6,
  kList = 7,
  kMap = 8,
};

enum Envelope : quint8 { kSuccess = 0, kError = 1 };

// The type of the argument decides how many bytes are written, so callers cast to the width the
// format needs: quint32(5) becomes 05 00 00 00 on any host.
template <typename T>
void appendNumber(QByteArray& out, T number) {
  char bytes[sizeof(T)];
  qToLittleEndian(number, bytes);
  out.append(bytes, sizeof(T));
}

// Four bytes whatever the width of qsizetype, to match the number<quint32>() that chunk and count
// read back.
void appendSize(QByteArray& out, qsizetype size) { appendNumber(out, quint32(size)); }

// Declared ahead because ValueWriter and appendValue call each other for nested values.
void appendValue(QByteArray& out, const ChannelValue& value);

struct ValueWriter {
  QByteArray& out;

  void operator()(std::monostate) { out.append(char(kNull)); }
  void operator()(bool truth) { out.append(char(truth ? kTrue : kFalse)); }
  void operator()(qint64 number) {
    out.append(char(kInteger));
    appendNumber(out, number);
  }
  void operator()(double number) {
    out.append(char(kFloat));
    quint64 bits;
    // Copies the bit pattern, where a cast would convert the number. 1.0 has the bits
    // 0x3FF0000000000000 and is written as 04 00 00 00 00 00 00 F0 3F.
    std::memcpy(&bits, &number, sizeof bits);
    appendNumber(out, bits);
  }
  void operator()(const QString& text) {
    // The size counts UTF-8 bytes, not the characters of the QString: "é" has length 1 but is
    // written as 05 02 00 00 00 C3 A9.
    const QByteArray utf8 = text.toUtf8();
    out.append(char(kText));
    appendSize(out, utf8.size());
    out.append(utf8);
  }
  void operator()(const QByteArray& bytes) {
    out.append(char(kBytes));
    appendSize(out, bytes.size());
    out.append(bytes);
  }
  void operator()(const ChannelList& list) {
    out.append(char(kList));
    appendSize(out, qsizetype(list.size()));
    for (const ChannelValue& item : list) appendValue(out, item);
  }
  void operator()(const ChannelMap& map) {
    out.append(char(kMap));
    // Counts entries, not values: a map with one entry has the count 1 followed by two values, key
    // first.
    appendSize(out, qsizetype(map.size()));
    for (const auto& [key, item] : map) {
      appendValue(out, key);
      appendValue(out, item);
    }
  }
};

void appendValue(QByteArray& out, const ChannelValue& value) {
  std::visit(ValueWriter{out}, static_cast<const ChannelValue::variant&>(value));
}

// Reads values from a byte array; every read checks the remaining length first.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

  bool atEnd() const { return position_ == bytes_.size(); }

  std::optional<quint8> byte() {
    if (remaining() < 1) return std::nullopt;
    return quint8(bytes_[position_++]);
  }

  template <typename T>
  std::optional<T> number() {
    if (remaining() < qsizetype(sizeof(T))) return std::nullopt;
    // The position can be at any offset, such as 1 after a kind byte; qFromLittleEndian reads from
    // unaligned addresses.
    const T value = qFromLittleEndian<T>(bytes_.constData() + position_);
    position_ += sizeof(T);
    return value;
  }

  // A failure after the size was read does not move the position back, so a caller must give up
  // and not try another read.
  std::optional<QByteArray> chunk() {
    const std::optional<quint32> size = number<quint32>();
    if (!size || qsizetype(*size) > remaining()) return std::nullopt;
    QByteArray data = bytes_.mid(position_, *size);
    position_ += *size;
    return data;
  }

  std::optional<ChannelValue> value(int depth = 0) {
    // The outermost value has depth 0 and items one more than their container, so depth 64 is
    // still read and 65 is refused. This bounds the recursion between value, list and map, however
    // long the input is.
    if (depth > StandardEncoding::kMaxDepth) return std::nullopt;
    const std::optional<quint8> kind = byte();
    if (!kind) return std::nullopt;
    switch (*kind) {
      case kNull:
        return ChannelValue{};
      case kTrue:
        return ChannelValue{true};
      case kFalse:
        return ChannelValue{false};
      case kInteger:
        if (auto integer = number<qint64>()) return ChannelValue{*integer};
        return std::nullopt;
      case kFloat:
        if (auto bits = number<quint64>()) {
          double floating;
          std::memcpy(&floating, &*bits, sizeof floating);
          return ChannelValue{floating};
        }
        return std::nullopt;
      case kText:
        // Malformed UTF-8 does not fail the decoding: fromUtf8 puts replacement characters in its
        // place.
        if (auto utf8 = chunk()) return ChannelValue{QString::fromUtf8(*utf8)};
        return std::nullopt;
      case kBytes:
        if (auto data = chunk()) return ChannelValue{*data};
        return std::nullopt;
      case kList:
        return list(depth);
      case kMap:
        return map(depth);
      default:
        // The payload length of an unknown kind cannot be known, so there is no way to skip it and
        // read on.
        return std::nullopt;
    }
  }

 private:
  qsizetype remaining() const { return bytes_.size() - position_; }

  // Every item takes at least one byte, so a count beyond the remaining bytes is rejected
  // before anything is reserved.
  std::optional<quint32> count() {
    const std::optional<quint32> items = number<quint32>();
    // With 3 bytes left, a count of 1000 fails here. For a map this is a loose bound, as an entry
    // takes at least two bytes; a count that passes but is too large fails later in value().
    if (!items || qsizetype(*items) > remaining()) return std::nullopt;
    return items;
  }

  std::optional<ChannelValue> list(int depth) {
    const std::optional<quint32> items = count();
    if (!items) return std::nullopt;
    ChannelList list;
    list.reserve(*items);
    for (quint32 i = 0; i < *items; ++i) {
      std::optional<ChannelValue> item = value(depth + 1);
      if (!item) return std::nullopt;
      list.push_back(std::move(*item));
    }
    return ChannelValue{std::move(list)};
  }

  std::optional<ChannelValue> map(int depth) {
    const std::optional<quint32> entries = count();
    if (!entries) return std::nullopt;
    ChannelMap map;
    for (quint32 i = 0; i < *entries; ++i) {
      // A key may be of any kind, not just text, and counts as one level deeper, as the item does.
      std::optional<ChannelValue> key = value(depth + 1);
      if (!key) return std::nullopt;
      std::optional<ChannelValue> item = value(depth + 1);
      if (!item) return std::nullopt;
      // A repeated key keeps its last item, so the map can end up with fewer entries than the
      // count.
      map.insert_or_assign(std::move(*key), std::move(*item));
    }
    return ChannelValue{std::move(map)};
  }

  // A reference, not a copy: the array must outlive the reader.
  const QByteArray& bytes_;
  qsizetype position_ = 0;
};

}  // namespace

QByteArray StandardEncoding::encodeValue(const ChannelValue& value) {
  QByteArray out;
  appendValue(out, value);
  return out;
}

std::optional<ChannelValue> StandardEncoding::decodeValue(const QByteArray& bytes) {
  Reader reader(bytes);
  std::optional<ChannelValue> value = reader.value();
  if (!value || !reader.atEnd()) return std::nullopt;
  return value;
}

QByteArray StandardEncoding::encodeMethodCall(const MethodCall& call) {
  QByteArray out;
  // A call has no envelope byte: it is two values back to back, the method name as text and then
  // the arguments.
  appendValue(out, call.method);
  appendValue(out, call.arguments);
  return out;
}

std::optional<MethodCall> StandardEncoding::decodeMethodCall(const QByteArray& bytes) {
  Reader reader(bytes);
  std::optional<ChannelValue> method = reader.value();
  // as<QString>() gives a null pointer for a value of another kind, so a call whose name is not
  // text is refused before its arguments are read.
  if (!method || !method->as<QString>()) return std::nullopt;
  std::optional<ChannelValue> arguments = reader.value();
  if (!arguments || !reader.atEnd()) return std::nullopt;
  return MethodCall{*method->as<QString>(), std::move(*arguments)};
}

QByteArray StandardEncoding::encodeResult(const MethodResult& result) {
  QByteArray out;
  switch (result.kind) {
    case MethodResult::Kind::notImplemented:
      // Writes nothing, which is what tells this answer from a success with a null value: that one
      // is the two bytes 00 00.
      break;
    case MethodResult::Kind::success:
      out.append(char(kSuccess));
      appendValue(out, result.value);
      break;
    case MethodResult::Kind::error:
      out.append(char(kError));
      appendValue(out, result.errorCode);
      appendValue(out, result.errorMessage);
      // For an error, the result's value holds the details.
      appendValue(out, result.value);
      break;
  }
  return out;
}

std::optional<MethodResult> StandardEncoding::decodeResult(const QByteArray& bytes) {
  // Must come before the envelope is read: byte() gives nullopt for empty input, which would end
  // as malformed.
  if (bytes.isEmpty()) return MethodResult::notImplemented();
  Reader reader(bytes);
  const std::optional<quint8> envelope = reader.byte();
  if (envelope == kSuccess) {
    std::optional<ChannelValue> value = reader.value();
    if (!value || !reader.atEnd()) return std::nullopt;
    return MethodResult::success(std::move(*value));
  }
  if (envelope == kError) {
    std::optional<ChannelValue> code = reader.value();
    std::optional<ChannelValue> message = reader.value();
    std::optional<ChannelValue> details = reader.value();
    // The three reads above run even when an earlier one failed. Their results are checked
    // together here, so one failed part rejects the reply.
    if (!code || !message || !details || !reader.atEnd()) return std::nullopt;
    // Code and message must be text, so a null message is refused; the details may be of any kind.
    if (!code->as<QString>() || !message->as<QString>()) return std::nullopt;
    return MethodResult::error(*code->as<QString>(), *message->as<QString>(), std::move(*details));
  }
  return std::nullopt;
}
