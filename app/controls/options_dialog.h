#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "controls/dialog_frame.h"
#include "controls/overlay_host.h"
#include "controls/ui_text.h"

class QScrollArea;

// Picks one of the options: a tap on a line closes with its index (int), also for the current
// one. The current line is scrolled into view when the dialog is first shown.
class OptionsDialog : public DialogFrame {
  Q_OBJECT

 public:
  OptionsDialog(UiText title, const QList<UiText>& options, int current);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QScrollArea* scroll_;
  QWidget* currentRow_ = nullptr;
};

// The options dialog over values of any type: the chosen value, or none when dismissed.
template <typename T>
QCoro::Task<std::optional<T>> chooseOption(OverlayHost& overlays, QObject* owner, UiText title,
                                           QList<T> options, const T& current,
                                           const std::function<QString(const T&)>& textOf) {
  QList<UiText> texts;
  for (const T& option : options) texts.append(UiText([textOf, option] { return textOf(option); }));
  auto* dialog = new OptionsDialog(std::move(title), texts, options.indexOf(current));
  QCoro::Task<std::optional<int>> choosing = overlays.showDialog<int>(dialog, owner);
  const std::optional<int> index = co_await std::move(choosing);
  if (!index || *index < 0 || *index >= options.size()) co_return std::nullopt;
  T chosen = options.at(*index);
  co_return chosen;
}
