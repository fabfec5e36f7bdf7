#pragma once

#include <functional>

#include "model/clash_config.h"

// Reads and replaces one field of a record, so that a row can show it and write a changed copy.
template <typename T, typename V>
struct FieldLens {
  std::function<V(const T&)> get;
  std::function<void(T&, const V&)> set;
};

template <typename T, typename V>
FieldLens<T, V> field(V T::*member) {
  return {[member](const T& record) { return record.*member; },
          [member](T& record, const V& value) { record.*member = value; }};
}

// A field of the patch's DNS section.
template <typename V>
FieldLens<ClashConfig, V> dnsField(V Dns::*member) {
  return {[member](const ClashConfig& patch) { return patch.dns.*member; },
          [member](ClashConfig& patch, const V& value) { patch.dns.*member = value; }};
}

// A field of the fallback filter inside the patch's DNS section.
template <typename V>
FieldLens<ClashConfig, V> fallbackField(V FallbackFilter::*member) {
  return {
      [member](const ClashConfig& patch) { return patch.dns.fallbackFilter.*member; },
      [member](ClashConfig& patch, const V& value) { patch.dns.fallbackFilter.*member = value; }};
}

// A field of the patch's TUN section.
template <typename V>
FieldLens<ClashConfig, V> tunField(V Tun::*member) {
  return {[member](const ClashConfig& patch) { return patch.tun.*member; },
          [member](ClashConfig& patch, const V& value) { patch.tun.*member = value; }};
}
