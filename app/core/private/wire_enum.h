// Reading the protocol's enum fields, with the error texts that name the supported values.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

#include "base/enum_table.h"

template <TabledEnum E>
QString supportedWireValues() {
  QStringList names;
  for (const auto& entry : EnumTraits<E>::entries)
    names.append(QString::fromUtf8(entry.wire.data(), qsizetype(entry.wire.size())));
  return names.join(QStringLiteral(", "));
}

inline std::invalid_argument missingValueError(const QString& supported) {
  return std::invalid_argument(QStringLiteral("A value must be provided. Supported values: %1")
                                   .arg(supported)
                                   .toStdString());
}

inline std::invalid_argument unsupportedValueError(const QString& value, const QString& supported) {
  return std::invalid_argument(QStringLiteral("`%1` is not one of the supported values: %2")
                                   .arg(value, supported)
                                   .toStdString());
}

// The member named by j[key]; throws std::invalid_argument when the key is missing or null, or
// when its value is not one of the wire names.
template <TabledEnum E>
E readWireEnum(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) throw missingValueError(supportedWireValues<E>());
  if (it->is_string()) {
    if (const auto value = enumFromWire<E>(std::string_view(it->get_ref<const std::string&>())))
      return *value;
    throw unsupportedValueError(QString::fromStdString(it->get<std::string>()),
                                supportedWireValues<E>());
  }
  throw unsupportedValueError(QString::fromStdString(it->dump()), supportedWireValues<E>());
}
