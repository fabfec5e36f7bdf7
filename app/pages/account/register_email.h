#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The e-mail field of the registration form: the typed text, and with allowed domains the
// domain chosen in the picker in place of anything typed after the first "@".
class RegisterEmail {
 public:
  void setSuffixes(const QStringList& suffixes);
  void update(const QString& typed);
  void selectSuffix(const QString& suffix);

  const QStringList& suffixes() const { return suffixes_; }
  const std::optional<QString>& selectedSuffix() const { return selectedSuffix_; }
  const QString& typed() const { return typed_; }
  // The address that is sent.
  const QString& address() const { return address_; }
  // The field's check of the typed text; none when valid.
  std::optional<QString> validate() const;

 private:
  bool suffixMode() const { return !suffixes_.isEmpty() && selectedSuffix_.has_value(); }

  QStringList suffixes_;
  std::optional<QString> selectedSuffix_;
  QString typed_;
  QString localPart_;
  QString address_;
};
