#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>

#include "base/ordered_map.h"
#include "controls/list_editor_page.h"
#include "controls/list_item.h"
#include "controls/map_editor_page.h"
#include "controls/page_context.h"
#include "pages/settings/field_lens.h"
#include "pages/settings/subscription_owner.h"
#include "state/provider_container.h"

// Builds settings rows that each show one field of a provider's record and write only that
// field: a change hands the provider's notifier a copy of the current record with the one field
// replaced. A row is redrawn only when its field changes.
class SettingsRows {
 public:
  explicit SettingsRows(PageContext& context) : context_(context) {}

  PageContext& context() const { return context_; }

  // Settings of a row with a title, an optional fixed second line and an optional icon.
  static ListItem::Settings text(UiText title, UiText subtitle = {},
                                 std::optional<char32_t> icon = std::nullopt);

  // Hands show the field's value now and after every change of the field, while owner lives.
  template <typename P, typename V>
  static void watch(ProviderContainer& container, const P& provider, QObject* owner,
                    std::function<V(const typename P::Value&)> get,
                    std::function<void(const V&)> show) {
    show(get(container.read(provider)));
    new SubscriptionOwner(container.listen(provider,
                                           [get, show](const auto& previous, const auto& next) {
                                             const V value = get(next);
                                             if (get(previous) != value) show(value);
                                           }),
                          owner);
  }

  // The row's present step runs now and after every change of the field.
  template <typename P, typename V>
  ListItem* fieldRow(ListItem::Settings settings, const P& provider,
                     std::function<V(const typename P::Value&)> get,
                     std::function<void(ListItem&, const V&)> present) {
    auto* row = new ListItem(std::move(settings), &context_.navigator);
    watch<P, V>(context_.container, provider, row, get,
                [row, present](const V& value) { present(*row, value); });
    return row;
  }

  // Writes one field: a copy of the current record with the field replaced.
  template <typename P, typename V>
  static void write(ProviderContainer& container, const P& provider,
                    const FieldLens<typename P::Value, V>& lens, const V& value) {
    using T = typename P::Value;
    container.notifier(provider).updateNotifierState([lens, value](T record) {
      lens.set(record, value);
      return record;
    });
  }

  template <typename P>
  ListItem* switchRow(ListItem::Settings settings, const P& provider,
                      FieldLens<typename P::Value, bool> lens) {
    ProviderContainer* container = &context_.container;
    return fieldRow<P, bool>(
        std::move(settings), provider, lens.get,
        [container, &provider, lens](ListItem& row, const bool& value) {
          row.setDelegate(SwitchDelegate{value, [container, &provider, lens](bool on) {
                                           write(*container, provider, lens, on);
                                         }});
        });
  }

  // A text dialog over a field shown as text; submitted texts are parsed back by fromText.
  template <typename V>
  struct Input {
    std::function<QString(const V&)> toText;
    std::function<V(const QString&)> fromText;
    // The second line; none for no second line.
    std::function<std::optional<QString>(const V&)> subtitle;
    std::optional<QString> suffix;
    Validator validator;
    std::optional<QString> resetValue;
  };

  template <typename P, typename V>
  ListItem* inputRow(ListItem::Settings settings, const P& provider,
                     FieldLens<typename P::Value, V> lens, Input<V> input) {
    ProviderContainer* container = &context_.container;
    const UiText title = settings.title;
    return fieldRow<P, V>(
        std::move(settings), provider, lens.get,
        [container, &provider, lens, input, title](ListItem& row, const V& value) {
          if (input.subtitle) {
            const auto subtitle = input.subtitle;
            row.setSubtitle(subtitle(value) ? UiText([subtitle, value] { return *subtitle(value); })
                                            : UiText());
          }
          InputDelegate delegate;
          delegate.title = title;
          delegate.value = input.toText(value);
          delegate.suffix = input.suffix;
          delegate.validator = input.validator;
          delegate.resetValue = input.resetValue;
          delegate.onChanged = [container, &provider, lens, input](std::optional<QString> text) {
            if (text) write(*container, provider, lens, input.fromText(*text));
          };
          row.setDelegate(delegate);
        });
  }

  // An options dialog over the listed values, each shown by textOf; the second line shows the
  // current value.
  template <typename P, typename V>
  ListItem* optionsRow(ListItem::Settings settings, const P& provider,
                       FieldLens<typename P::Value, V> lens, QList<std::type_identity_t<V>> options,
                       std::function<QString(const std::type_identity_t<V>&)> textOf) {
    ProviderContainer* container = &context_.container;
    const UiText title = settings.title;
    return fieldRow<P, V>(
        std::move(settings), provider, lens.get,
        [container, &provider, lens, options, textOf, title](ListItem& row, const V& value) {
          row.setSubtitle(UiText([textOf, value] { return textOf(value); }));
          row.setDelegate(OptionsDelegate::of<V>(
              options, title, value, textOf, [container, &provider, lens](std::optional<V> chosen) {
                if (chosen) write(*container, provider, lens, *chosen);
              }));
        });
  }

  // Opens the list editor over the field; the list it closes with is written.
  template <typename P>
  ListItem* listRow(ListItem::Settings settings, const P& provider,
                    FieldLens<typename P::Value, QList<QString>> lens, bool fullPage,
                    UiText editorTitle = {}) {
    ProviderContainer* container = &context_.container;
    PageContext* context = &context_;
    const UiText title = editorTitle ? editorTitle : settings.title;
    return fieldRow<P, QList<QString>>(
        std::move(settings), provider, lens.get,
        [container, context, &provider, lens, fullPage, title](ListItem& row,
                                                               const QList<QString>& items) {
          OpenPageDelegate delegate = editorPage(fullPage, [context, title, items](SheetType) {
            return new ListEditorPage(title, items, context->navigator, context->container);
          });
          delegate.onChanged = [container, &provider, lens](std::optional<QVariant> result) {
            if (result && result->canConvert<QStringList>())
              write(*container, provider, lens, QList<QString>(result->value<QStringList>()));
          };
          row.setDelegate(delegate);
        });
  }

  // Opens the key/value editor over the field in a side sheet; the map it closes with is
  // written unless the editor is read-only.
  template <typename P>
  ListItem* mapRow(ListItem::Settings settings, const P& provider,
                   FieldLens<typename P::Value, OrderedMap<QString>> lens) {
    ProviderContainer* container = &context_.container;
    PageContext* context = &context_;
    const UiText title = settings.title;
    return fieldRow<P, OrderedMap<QString>>(
        std::move(settings), provider, lens.get,
        [container, context, &provider, lens, title](ListItem& row,
                                                     const OrderedMap<QString>& entries) {
          OpenPageDelegate delegate = editorPage(false, [context, title, entries](SheetType) {
            return new MapEditorPage(title, entries, false, context->navigator, context->container);
          });
          delegate.onChanged = [container, &provider, lens](std::optional<QVariant> result) {
            if (result && result->canConvert<OrderedMap<QString>>())
              write(*container, provider, lens, result->value<OrderedMap<QString>>());
          };
          row.setDelegate(delegate);
        });
  }

  // A row that opens a page in a side sheet at most 400 wide (a full page on the mobile layout).
  ListItem* pageRow(ListItem::Settings settings, SheetBuilder page);
  // A row whose tap runs the action on it.
  ListItem* tapRow(ListItem::Settings settings, std::function<void(ListItem&)> onTap);

  // An editor's delegate: a full page when asked, else a side sheet at most 400 wide.
  static OpenPageDelegate editorPage(bool fullPage, SheetBuilder page);

 private:
  PageContext& context_;
};
