/*
 * Shows the language and theme buttons and runs the menus behind them. A click opens a popup panel
 * as a coroutine, which resumes with the chosen row's value, or with nothing, and passes it to
 * login_quick_settings. The buttons are not updated by the menu code: the changed setting comes
 * back through the provider listeners, which call showSettings(). Two theme entries lead on to a
 * second dialog before anything is stored. After each wait the coroutines test that the row still
 * exists before using its members.
 */
#include "pages/account/login_quick_settings_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/options_dialog.h"
#include "controls/overlay_host.h"
#include "controls/overlay_placement.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"
#include "controls/toggle_switch.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/account/account_icons.h"
#include "pages/account/login_color_dialog.h"
#include "pages/account/login_menu_option.h"
#include "pages/account/login_quick_settings.h"
#include "pages/account/quick_menu_panel.h"
#include "pages/account/quick_tile_button.h"
#include "state/provider_container.h"

namespace {

const QColor kLightDot(0xFF, 0xB3, 0x00);
const QColor kDarkDot(0x3F, 0x51, 0xB5);

// Created without a parent; the caller hands it to a panel row.
QLabel* checkMark() {
  auto* mark = new QLabel;
  bindIcon(*mark, MaterialIcon::check, &ColorScheme::primary, 20);
  return mark;
}

}  // namespace

namespace qs = login_quick_settings;

LoginQuickSettingsRow::LoginQuickSettingsRow(ProviderContainer& container, OverlayHost& overlay,
                                             std::function<bool()> isWide, QWidget* parent)
    : QWidget(parent),
      container_(container),
      overlay_(overlay),
      isWide_(std::move(isWide)),
      language_(new QuickTileButton(account_icons::language, &AppMessages::language, this)),
      theme_(new QuickTileButton(account_icons::themeMode, &AppMessages::themeMode, this)) {
  setObjectName(QStringLiteral("quickSettings"));
  language_->setObjectName(QStringLiteral("languageButton"));
  theme_->setObjectName(QStringLiteral("themeButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(language_);
  row->addWidget(theme_);
  // The task handle is dropped at once; the coroutine runs on by itself until the menu closes.
  connect(language_, &QToolButton::clicked, this, [this] { auto open = openLanguageMenu(); });
  connect(theme_, &QToolButton::clicked, this, [this] { auto open = openThemeMenu(); });
  // The listeners ignore the values they are given, because showSettings() reads both settings
  // afresh and so serves every trigger.
  themeListening_ = container_.listen(
      themeSettingProvider, [this](const ThemeProps&, const ThemeProps&) { showSettings(); });
  languageListening_ =
      container_.listen(appSettingProvider,
                        [this](const AppSettingProps&, const AppSettingProps&) { showSettings(); });
  // The language's name comes from the catalogue of the language shown.
  followLook(*this, [this](const Look&) { showSettings(); });
}

void LoginQuickSettingsRow::showSettings() {
  const ThemeMode mode = container_.read(themeSettingProvider).themeMode;
  // Only light and dark get a dot; the system mode clears it.
  theme_->setDot(mode == ThemeMode::light  ? std::optional<QColor>(kLightDot)
                 : mode == ThemeMode::dark ? std::optional<QColor>(kDarkDot)
                                           : std::nullopt);
  language_->setLabel(qs::languageButtonText(container_));
  // The language name changes the button's width, so the row is fitted again after each update.
  adjustSize();
}

QCoro::Task<std::optional<QVariant>> LoginQuickSettingsRow::showMenu(QWidget* panel,
                                                                     QWidget* trigger) {
  QWidget* window = overlay_.window();
  const QPointer<QWidget> anchor(trigger);
  // The panel's top sits 4 pixels below the trigger. This first position is worked out now, so the
  // placer has one to use even if the trigger disappears.
  QPoint last = trigger->mapTo(window, QPoint(0, trigger->height() + 4));
  // The lambda is mutable because it remembers the latest position: while the trigger lives the
  // popup follows it, and afterwards it stays where it last was.
  OverlayRoute::Placer placer = [anchor, window, last](QSize area, const QWidget& content) mutable {
    if (anchor) last = anchor->mapTo(window, QPoint(0, anchor->height() + 4));
    const QSize size = content.sizeHint();
    // The point passed on is the trigger's left edge moved right by the panel's width: a trigger
    // at x 100 with a panel 180 wide gives x 280.
    return OverlayPlacement::popup(area, size, last + QPoint(size.width(), 0));
  };
  return overlay_.showPopup(panel, this, std::move(placer));
}

QCoro::Task<> LoginQuickSettingsRow::openThemeMenu() {
  QPointer<LoginQuickSettingsRow> self(this);
  // A snapshot: the marks in the menu show the settings as they were when it opened.
  const ThemeProps theme = container_.read(themeSettingProvider);
  const ColorRole plain = &ColorScheme::onSurfaceVariant;
  const ColorRole primary = &ColorScheme::primary;
  auto* panel = new QuickMenuPanel;
  const struct {
    ThemeMode mode;
    char32_t icon;
    UiText label;
  } modes[] = {{ThemeMode::system, account_icons::brightnessAuto, &AppMessages::auto_},
               {ThemeMode::light, account_icons::lightMode, &AppMessages::light},
               {ThemeMode::dark, account_icons::darkMode, &AppMessages::dark}};
  for (const auto& entry : modes) {
    const bool selected = entry.mode == theme.themeMode;
    // The row's value is the mode's wire name, which chooseThemeEntry() turns back into the mode.
    panel->addRow(enumToWire(entry.mode), entry.icon, selected ? primary : plain, entry.label,
                  selected, selected ? checkMark() : nullptr);
  }
  panel->addSeparator();
  auto* pureBlack = new ToggleSwitch(theme.pureBlack);
  pureBlack->setObjectName(QStringLiteral("pureBlackSwitch"));
  // Clicking the switch itself stores the opposite of its value and closes the menu from here.
  // Choosing the row around it instead returns "pureBlack", which chooseThemeEntry() flips. The
  // connection ends with the panel, its context object.
  connect(pureBlack, &ToggleSwitch::clicked, panel, [this, panel, pureBlack] {
    qs::setPureBlack(container_, !pureBlack->value());
    OverlayRoute::back(panel);
  });
  panel->addRow(QStringLiteral("pureBlack"), account_icons::contrast,
                theme.pureBlack ? primary : plain, &AppMessages::pureBlackMode, false, pureBlack);
  panel->addSeparator();
  // Serves as a colour sample in the row, not as a choice of its own.
  auto* disc = new LoginMenuOption(std::nullopt, false);
  disc->setFixedSize(24, 24);
  // Lets clicks on the disc through to the row beneath it.
  disc->setAttribute(Qt::WA_TransparentForMouseEvents);
  panel->addRow(QStringLiteral("color"), account_icons::palette, plain, &AppMessages::themeColor,
                false, disc);
  panel->addSeparator();
  // The variant is captured by value, so the label does not depend on the local `theme`.
  auto* variant =
      textLabel([variant = theme.schemeVariant] { return qs::schemeVariantLabel(variant); });
  bindTextColor(*variant, primary);
  panel->addRow(QStringLiteral("schemeVariant"), account_icons::style, plain,
                &AppMessages::colorSchemes, false, variant);
  const std::optional<QVariant> chosen = co_await showMenu(panel, theme_);
  // A menu closed without a choice ends here with nothing changed.
  if (!self || !chosen) co_return;
  const QString value = chosen->toString();
  // These two values open a further dialog; the remaining ones are settled at once by
  // chooseThemeEntry().
  if (value == QLatin1String("color")) {
    co_await chooseColor();
  } else if (value == QLatin1String("schemeVariant")) {
    co_await chooseScheme();
  } else {
    qs::chooseThemeEntry(container_, value);
  }
}

QCoro::Task<> LoginQuickSettingsRow::chooseColor() {
  QPointer<LoginQuickSettingsRow> self(this);
  auto* dialog = new LoginColorDialog(container_, isWide_());
  const std::optional<qint64> chosen = co_await overlay_.showDialog<qint64>(dialog, this);
  if (!self || !chosen) co_return;
  // There are three outcomes: a dismissed dialog has already returned above, noColor clears the
  // stored colour, and another value is narrowed to 32 bits and stored.
  qs::setPrimaryColor(container_, *chosen == LoginColorDialog::noColor
                                      ? std::nullopt
                                      : std::optional<quint32>(quint32(*chosen)));
}

QCoro::Task<> LoginQuickSettingsRow::chooseScheme() {
  QPointer<LoginQuickSettingsRow> self(this);
  QList<SchemeVariant> variants;
  // The options appear in the order of the enum's table, so a variant added there shows up here
  // too.
  for (const auto& entry : EnumTraits<SchemeVariant>::entries) variants.append(entry.value);
  const SchemeVariant current = container_.read(themeSettingProvider).schemeVariant;
  const std::function<QString(const SchemeVariant&)> textOf = [](const SchemeVariant& variant) {
    return qs::schemeVariantLabel(variant);
  };
  const std::optional<SchemeVariant> chosen = co_await chooseOption<SchemeVariant>(
      overlay_, this, &AppMessages::colorSchemes, variants, current, textOf);
  if (!self || !chosen) co_return;
  qs::setSchemeVariant(container_, *chosen);
}

QCoro::Task<> LoginQuickSettingsRow::openLanguageMenu() {
  QPointer<LoginQuickSettingsRow> self(this);
  const std::optional<QString> current = qs::currentLanguageValue(container_);
  auto* panel = new QuickMenuPanel;
  for (const QString& value : qs::languageValues()) {
    // `current` is empty for a stored locale outside the registry, and then no row is marked.
    const bool selected = value == current;
    // Rows that are not selected pass 0 as their icon. The label function copies `value`, since
    // the loop's reference does not outlive its iteration.
    panel->addRow(
        value, selected ? MaterialIcon::check : 0, &ColorScheme::primary,
        [value] { return qs::languageLabel(value); }, selected);
  }
  const std::optional<QVariant> chosen = co_await showMenu(panel, language_);
  if (!self || !chosen) co_return;
  // The row value goes on unchanged; "system" among them clears the stored locale.
  qs::chooseLanguage(container_, chosen->toString());
}
