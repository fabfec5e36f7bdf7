#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "model/clash_config.h"

// The logic of the port dialog: the five port texts (mixed, port, socks, redir, tproxy), their
// checks and the patch they make. The four ports besides the mixed one may be 0, which turns
// their listener off.
class PortSettingsForm {
 public:
  enum Field { mixed, http, socks, redir, tproxy };
  static constexpr int fieldCount = 5;

  explicit PortSettingsForm(const ClashConfig& patch);

  const QString& text(Field field) const { return texts_[field]; }
  void setText(Field field, const QString& text) { texts_[field] = text; }
  // The field's title: "Mixed Port", "Port", "Socks Port", "Redir Port", "Tproxy Port".
  static QString label(Field field);

  // The message for the field's text, or none when it is valid.
  std::optional<QString> validate(Field field) const;
  // The first field that fails its check, or none.
  std::optional<Field> firstInvalid() const;
  // The patch with the five ports; none while a field fails its check.
  std::optional<ClashConfig> apply(ClashConfig patch) const;
  // The patch with the default ports.
  static ClashConfig reset(ClashConfig patch);

 private:
  std::array<QString, fieldCount> texts_;
};
