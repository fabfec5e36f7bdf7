#pragma once

#include <QString>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>

#include "l10n/app_messages.h"

// A text a widget shows, produced anew whenever the widget follows a change of language: a
// message of the catalogue (&AppMessages::login), a function of messages, or a fixed text (a
// name, a number, a string literal). A QString does not convert: a text already looked up would
// stay in the old language.
class UiText {
 public:
  using Message = QString (AppMessages::*)() const;

  UiText() = default;
  UiText(Message message);
  template <std::size_t N>
  UiText(const char (&fixedText)[N]) : UiText(fixed(QString::fromUtf8(fixedText, N - 1))) {}
  template <typename F>
  requires(std::is_invocable_r_v<QString, const F&> && !std::same_as<std::decay_t<F>, UiText>)
      UiText(F text)
      : text_(std::move(text)) {}

  static UiText fixed(const QString& text);

  QString operator()() const { return text_ ? text_() : QString(); }
  // False for the empty text made without arguments.
  explicit operator bool() const { return static_cast<bool>(text_); }

 private:
  std::function<QString()> text_;
};
