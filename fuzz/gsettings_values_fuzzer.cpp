// The values gsettings prints for GNOME's proxy settings (any program can write them): strings and
// lists of strings in GVariant's text form. What reads as a value must also read back, unchanged,
// from the text the app writes for it.
#include <cstdint>
#include <cstdlib>

#include "core/private/gvariant_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  if (const std::optional<QString> value = parseGVariantString(text)) {
    if (parseGVariantString(gvariantString(*value)) != value) std::abort();
  }
  if (const std::optional<QStringList> values = parseGVariantStringList(text)) {
    if (parseGVariantStringList(gvariantStringList(*values)) != values) std::abort();
  }
  (void)sameGVariantValue(text, text.sliced(0, text.size() / 2));
  return 0;
}
