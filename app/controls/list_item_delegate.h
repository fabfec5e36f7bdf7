#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <variant>

#include "controls/sheet_builder.h"
#include "controls/ui_text.h"
#include "controls/validator.h"

// What a row does on tap and which control it shows; the values shown come from the caller.

// The row's own onTap, no trailing control.
struct PlainDelegate {};

// Edits a text in the text input dialog; onChanged gets the entered text, or none when the
// dialog was dismissed (callers then keep their value).
struct InputDelegate {
  UiText title;
  QString value;
  std::optional<QString> suffix;
  std::function<void(std::optional<QString>)> onChanged;
  Validator validator;
  std::optional<QString> resetValue;
};

// Picks one option in the options dialog; onChanged gets the chosen index, or none.
struct OptionsDelegate {
  UiText title;
  QList<UiText> options;
  int current = -1;
  std::function<void(std::optional<int>)> onChanged;

  template <typename T>
  static OptionsDelegate of(const QList<T>& options, UiText title, const T& value,
                            const std::function<QString(const T&)>& textOf,
                            const std::function<void(std::optional<T>)>& onChanged) {
    OptionsDelegate delegate;
    delegate.title = std::move(title);
    for (const T& option : options)
      delegate.options.append(UiText([textOf, option] { return textOf(option); }));
    delegate.current = options.indexOf(value);
    delegate.onChanged = [options, onChanged](std::optional<int> index) {
      if (index && *index >= 0 && *index < options.size())
        onChanged(options.at(*index));
      else
        onChanged(std::nullopt);
    };
    return delegate;
  }
};

// Opens a page: a side sheet on the desktop layout, a full page on the mobile one or when
// forced; onChanged, when set, gets what the page closed with (also none).
struct OpenPageDelegate {
  SheetBuilder page;
  std::optional<int> maxWidth;
  bool blurBackground = false;
  bool forcePage = false;
  std::function<void(std::optional<QVariant>)> onChanged;
};

// A switch showing value; the switch and a tap on the row both hand over the opposite.
struct SwitchDelegate {
  bool value = false;
  std::function<void(bool)> onChanged;
};

// A compact radio before the title, checked when the row's value is the group's value.
struct RadioDelegate {
  bool checked = false;
  std::function<void()> onTap;
};

using ListItemDelegate = std::variant<PlainDelegate, InputDelegate, OptionsDelegate,
                                      OpenPageDelegate, SwitchDelegate, RadioDelegate>;
