/*
 * Shows the theme settings as controls and writes each change back to them. A control calls
 * changeTheme(), the settings provider reports the change to the page's listener, and refresh()
 * reads the settings again and redraws the controls from them. The mark for deletion is not part
 * of the settings, so the code that changes it calls refresh() itself. Choices that need a dialog
 * are coroutines: they wait for the answer, check that the page still exists, and only then change
 * the settings. Palette cells are numbered alike throughout: 0 is the system palette, 1 and up are
 * the stored colours, and the cell after the last colour adds one.
 */
#include "pages/settings/theme_settings_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/disabled_container.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/options_dialog.h"
#include "controls/overlay_host.h"
#include "controls/palette_color_dialog.h"
#include "controls/pop_guard.h"
#include "controls/tip_dialog.h"
#include "l10n/message_catalogue.h"
#include "model/color_scheme_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "pages/settings/member_text.h"
#include "pages/settings/palette_grid.h"
#include "pages/settings/settings_icons.h"
#include "pages/settings/settings_rows.h"
#include "pages/settings/theme_operations.h"

namespace {

constexpr int blockGap = 16;
constexpr int endGap = 32;
constexpr int sideInset = 16;
constexpr int cardHeight = 56;
// A QSlider holds whole numbers only, so the scale is mapped onto 0 to 1000; one step is 0.6 /
// 1000 = 0.0006 of scale.
constexpr int sliderSteps = 1000;
constexpr int sliderHeight = 28;
constexpr double lowestScale = 0.8;
constexpr double highestScale = 1.4;

const QList<SchemeVariant> kVariants{
    SchemeVariant::tonalSpot, SchemeVariant::fidelity, SchemeVariant::monochrome,
    SchemeVariant::neutral,   SchemeVariant::vibrant,  SchemeVariant::expressive,
    SchemeVariant::content,   SchemeVariant::rainbow,  SchemeVariant::fruitSalad};

// The variant's label, found under its name followed by "Scheme".
QString variantLabel(const SchemeVariant& variant) {
  const QString name = memberText(variant);
  return lookupMessage(name, name + QStringLiteral("Scheme"));
}

// A section's header: its icon and title, then its buttons at the right end.
QWidget* sectionHeader(char32_t glyph, UiText title, const QList<QWidget*>& buttons) {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(sideInset, 0, sideInset, 0);
  row->setSpacing(8);
  auto* mark = new QLabel;
  mark->setObjectName(QStringLiteral("sectionIcon"));
  bindIcon(*mark, glyph, &ColorScheme::onSurface);
  row->addWidget(mark);
  auto* text = new QLabel;
  text->setObjectName(QStringLiteral("sectionTitle"));
  bindText(*text, std::move(title));
  bindFont(*text, TextRole::bodyMedium, QFont::Bold);
  // The title takes the stretch, which pushes the buttons to the right end.
  row->addWidget(text, 1);
  for (QWidget* button : buttons) row->addWidget(button);
  return header;
}

}  // namespace

// The context is kept by reference and read on every refresh and change, so it must outlive the
// page.
ThemeSettingsPage::ThemeSettingsPage(PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("themeSettingsPage"));
  SettingsRows rows(context);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, endGap);
  column->setSpacing(blockGap);
  // The sections come before the listeners and the look follower below, because refresh() uses the
  // buttons, grid and slider that they create.
  column->addWidget(modeSection());
  column->addWidget(colorSection());
  column->addWidget(
      rows.switchRow(SettingsRows::text(&AppMessages::pureBlackMode, {}, settings_icons::contrast),
                     themeSettingProvider, field(&ThemeProps::pureBlack)));
  column->addWidget(textScaleBlock(rows));
  column->addStretch(1);
  ProviderContainer& container = context.container;
  // The reported values are ignored since refresh() reads everything anew; the generic parameters
  // let one lambda serve three providers of different types.
  const auto onChange = [this](const auto&, const auto&) { refresh(); };
  // As children of the page the owners end their listening when the page goes, so no change calls
  // refresh() on a destroyed page.
  new SubscriptionOwner(container.listen(themeSettingProvider, onChange), this);
  new SubscriptionOwner(container.listen(systemBrightnessProvider, onChange), this);
  new SubscriptionOwner(container.listen(systemColorsProvider, onChange), this);
  new PopGuard(this, [this]() -> QCoro::Task<bool> {
    // The first back request with a mark set clears it and answers false; the next one finds no
    // mark and answers true.
    if (!marked_) co_return true;
    mark(std::nullopt);
    co_return false;
  });
  // The swatches and the variant's label follow the look and language.
  followLook(*this, [this](const Look&) { refresh(); });
}

QWidget* ThemeSettingsPage::modeSection() {
  auto* section = new QWidget;
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(sectionHeader(settings_icons::themeMode, &AppMessages::themeMode, {}));
  auto* cards = new QWidget;
  auto* row = new QHBoxLayout(cards);
  row->setContentsMargins(sideInset, 0, sideInset, 0);
  row->setSpacing(blockGap);
  const QList<std::tuple<ThemeMode, UiText, char32_t>> modes{
      {ThemeMode::system, &AppMessages::auto_, settings_icons::auto_},
      {ThemeMode::light, &AppMessages::light, settings_icons::light},
      {ThemeMode::dark, &AppMessages::dark, settings_icons::dark}};
  for (const auto& [mode, label, glyph] : modes) {
    auto* card = new QToolButton;
    // refresh() recognises the card of the current mode by this name, so both places must build it
    // the same way.
    card->setObjectName(QStringLiteral("themeMode_") + memberText(mode));
    bindAccessibleName(*card, label);
    bindText(*card, label);
    bindIcon(*card, glyph, &ColorScheme::onSurface);
    card->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    card->setCheckable(true);
    card->setMinimumHeight(cardHeight);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The click handler outlives the list of modes, so it captures a copy of the mode and not the
    // binding, which refers into that list.
    const ThemeMode chosen = mode;
    connect(card, &QToolButton::clicked, this, [this, chosen] {
      changeTheme([chosen](ThemeProps theme) {
        theme.themeMode = chosen;
        return theme;
      });
    });
    row->addWidget(card);
    modeCards_.append(card);
  }
  // Lets the row of cards scroll sideways when the page is too narrow for them. The fixed height
  // leaves 4 pixels beyond a card's minimum height.
  auto* scroll = new QScrollArea;
  scroll->setWidget(cards);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(cardHeight + 4);
  column->addWidget(scroll);
  return section;
}

QWidget* ThemeSettingsPage::colorSection() {
  variantButton_ = new QPushButton;
  variantButton_->setObjectName(QStringLiteral("schemeVariant"));
  // The coroutine starts at once and keeps running after the local task is destroyed, because
  // dropping a QCoro task does not cancel its work. The reset and delete handlers below rely on
  // this too.
  connect(variantButton_, &QPushButton::clicked, this,
          [this] { auto choosing = chooseSchemeVariant(); });
  resetButton_ = new QToolButton;
  resetButton_->setObjectName(QStringLiteral("themeColorReset"));
  bindAccessibleName(*resetButton_, &AppMessages::reset);
  bindToolTip(*resetButton_, &AppMessages::reset);
  bindIcon(*resetButton_, MaterialIcon::restore, &ColorScheme::onSurface);
  connect(resetButton_, &QToolButton::clicked, this,
          [this] { auto resetting = resetThemeColors(); });
  cancelButton_ = new QPushButton;
  bindText(*cancelButton_, &AppMessages::cancel);
  cancelButton_->setObjectName(QStringLiteral("deleteModeCancel"));
  connect(cancelButton_, &QPushButton::clicked, this, [this] { mark(std::nullopt); });
  auto* section = new QWidget;
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(sectionHeader(settings_icons::palette, &AppMessages::themeColor,
                                  {variantButton_, resetButton_, cancelButton_}));
  grid_ = new PaletteGrid;
  connect(grid_, &PaletteGrid::tapped, this, &ThemeSettingsPage::tapCell);
  connect(grid_, &PaletteGrid::longPressed, this, [this](int cell) {
    // Only stored colours can be marked. With three colours there are four schemes, so cells 1 to
    // 3 pass, while cell 0, the system palette, and cell 4, the adding one, do not.
    if (cell > 0 && cell < grid_->cells().schemes.size()) mark(cell);
  });
  connect(grid_, &PaletteGrid::deleteTapped, this,
          [this] { auto deleting = deletePaletteColor(); });
  auto* inset = new QWidget;
  auto* box = new QVBoxLayout(inset);
  box->setContentsMargins(sideInset, 0, sideInset, 0);
  box->addWidget(grid_);
  column->addWidget(inset);
  return section;
}

QWidget* ThemeSettingsPage::textScaleBlock(SettingsRows& rows) {
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The switch sits one level down, inside textScale, so the lens is written out with its own
  // getter and setter where the pure black row names a direct member.
  const FieldLens<ThemeProps, bool> enable{
      [](const ThemeProps& theme) { return theme.textScale.enable; },
      [](ThemeProps& theme, const bool& on) { theme.textScale.enable = on; }};
  column->addWidget(
      rows.switchRow(SettingsRows::text(&AppMessages::textScale, {}, settings_icons::textFields),
                     themeSettingProvider, enable));
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(sideInset, 0, sideInset, 0);
  scaleSlider_ = new QSlider(Qt::Horizontal);
  scaleSlider_->setObjectName(QStringLiteral("textScaleSlider"));
  scaleSlider_->setRange(0, sliderSteps);
  // Room for the round thumb, which stands out over the thin track.
  scaleSlider_->setMinimumHeight(sliderHeight);
  // Maps the position back to a scale: 500 gives 0.8 + 0.6 * 500 / 1000 = 1.1. refresh() moves the
  // slider with its signals blocked, so its own moves do not arrive here.
  connect(scaleSlider_, &QSlider::valueChanged, this, [this](int position) {
    const double scale =
        lowestScale + (highestScale - lowestScale) * double(position) / sliderSteps;
    changeTheme([scale](ThemeProps theme) {
      theme.textScale.scale = scale;
      return theme;
    });
  });
  scaleSliderLook_ = new DisabledContainer(scaleSlider_, false);
  row->addWidget(scaleSliderLook_, 1);
  scaleValue_ = new QLabel;
  scaleValue_->setObjectName(QStringLiteral("textScaleValue"));
  row->addWidget(scaleValue_);
  column->addWidget(line);
  return block;
}

// Settles which brightness the swatches are generated for. An explicit light or dark mode wins;
// the system's brightness counts only in system mode.
Brightness ThemeSettingsPage::brightness() const {
  const ThemeMode mode = context_.container.read(themeSettingProvider).themeMode;
  if (mode == ThemeMode::system) return context_.container.read(systemBrightnessProvider);
  return mode == ThemeMode::dark ? Brightness::dark : Brightness::light;
}

// Brings every control in line with the stored settings and the mark. It writes no settings, so it
// may run at any time once the sections are built, and running it twice does no harm.
void ThemeSettingsPage::refresh() {
  ProviderContainer& container = context_.container;
  const ThemeProps theme = container.read(themeSettingProvider);
  for (QToolButton* card : modeCards_)
    card->setChecked(card->objectName() ==
                     QStringLiteral("themeMode_") + memberText(theme.themeMode));
  const bool deleting = marked_.has_value();
  variantButton_->setText(variantLabel(theme.schemeVariant));
  variantButton_->setVisible(!deleting);
  // Resetting is offered only when it would change something, and not while a colour is marked,
  // when the cancel button stands in for it.
  resetButton_->setVisible(!deleting && !theme_operations::hasDefaultColors(theme));
  cancelButton_->setVisible(deleting);
  PaletteGrid::Cells cells;
  const Brightness shown = brightness();
  // The scheme without a seed colour must come first: it is cell 0, and the colour at palette
  // index i follows as cell i + 1, the numbering that tapCell() and deletePaletteColor() undo.
  cells.schemes.append(
      container.read(genColorSchemeProvider(ColorSchemeRequest{shown, std::nullopt, true})));
  for (quint32 color : theme.primaryColors)
    cells.schemes.append(
        container.read(genColorSchemeProvider(ColorSchemeRequest{shown, color, true})));
  // No primary colour selects cell 0, and one at palette index 2 selects cell 3. A primary colour
  // missing from the palette gives -1 + 1 = 0, which would pass for the system palette, so the
  // next line turns it into -1.
  cells.selected =
      theme.primaryColor ? int(theme.primaryColors.indexOf(*theme.primaryColor)) + 1 : 0;
  if (theme.primaryColor && cells.selected == 0) cells.selected = -1;
  cells.marked = marked_;
  cells.showsAdd = !deleting;
  grid_->setCells(cells);
  // Without the blocker setValue() would run the slider's handler and write a rounded or clamped
  // scale into the settings: a stored 1.0 sits at position 333 and would come back as 0.9998.
  const QSignalBlocker quiet(scaleSlider_);
  // A stored scale outside 0.8 to 1.4 puts the slider at its nearer end, while the label below
  // shows the stored value: 2.0 gives position 1000 and "200%".
  const double scale = std::clamp(theme.textScale.scale, lowestScale, highestScale);
  scaleSlider_->setValue(
      int(std::lround((scale - lowestScale) / (highestScale - lowestScale) * sliderSteps)));
  scaleSlider_->setEnabled(theme.textScale.enable);
  scaleSliderLook_->setDisabledLook(!theme.textScale.enable);
  scaleValue_->setText(theme_operations::scalePercent(theme.textScale.scale));
}

// Takes a function of the settings instead of finished settings, so a control replaces its own
// fields and hands the others through as it found them.
template <typename F>
void ThemeSettingsPage::changeTheme(F change) {
  context_.container.notifier(themeSettingProvider).updateNotifierState(change);
}

// No provider reports a change of the mark, so the redraw is requested here.
void ThemeSettingsPage::mark(std::optional<int> cell) {
  marked_ = cell;
  refresh();
}

// The index must not be negative. With three colours, index 4 opens the colour dialog, index 2
// chooses the colour at list position 1, and index 0 clears the primary colour so that the system
// palette applies.
void ThemeSettingsPage::tapCell(int index) {
  const QList<quint32> colors = context_.container.read(themeSettingProvider).primaryColors;
  if (index > colors.size()) {
    auto adding = addPaletteColor();
    return;
  }
  const std::optional<quint32> color =
      index == 0 ? std::nullopt : std::optional<quint32>(colors.at(index - 1));
  // Choosing a colour also ends the deletion. The mark goes before the settings change, so that a
  // refresh set off by the change already draws without it.
  marked_.reset();
  changeTheme([color](ThemeProps theme) {
    theme.primaryColor = color;
    return theme;
  });
  // The mark's removal has to be drawn even if the chosen colour was already the primary one and
  // the settings stay the same.
  refresh();
}

QCoro::Task<> ThemeSettingsPage::chooseSchemeVariant() {
  // The page may be destroyed while the dialog is open. The guarded pointer lives in the coroutine
  // and turns null then, so it must be tested after the wait before any member is used.
  const QPointer<ThemeSettingsPage> self(this);
  const SchemeVariant current = context_.container.read(themeSettingProvider).schemeVariant;
  const std::function<QString(const SchemeVariant&)> textOf = variantLabel;
  QCoro::Task<std::optional<SchemeVariant>> choosing = chooseOption<SchemeVariant>(
      context_.overlay, this, &AppMessages::colorSchemes, kVariants, current, textOf);
  const std::optional<SchemeVariant> chosen = co_await std::move(choosing);
  // The test of self comes first; a dialog that ends without a choice leaves the settings alone.
  if (!self || !chosen) co_return;
  const SchemeVariant variant = *chosen;
  changeTheme([variant](ThemeProps theme) {
    theme.schemeVariant = variant;
    return theme;
  });
}

QCoro::Task<> ThemeSettingsPage::addPaletteColor() {
  const QPointer<ThemeSettingsPage> self(this);
  QCoro::Task<std::optional<uint>> picking =
      context_.overlay.showDialog<uint>(new PaletteColorDialog, this);
  const std::optional<uint> picked = co_await std::move(picking);
  if (!self || !picked) co_return;
  const quint32 color = *picked;
  // The settings are read after the wait, so a colour that entered the palette while the dialog
  // was open counts as present. This result only decides whether to show the message; the change
  // below works out its own.
  const std::optional<ThemeProps> added =
      theme_operations::withPaletteColor(context_.container.read(themeSettingProvider), color);
  if (!added) {
    context_.overlay.showMessage(appMessages().existsTip(appMessages().colorSchemes()), nullptr);
    co_return;
  }
  changeTheme([color](const ThemeProps& theme) {
    // The test for a duplicate is repeated on the settings being changed; if they hold the colour,
    // they are returned as they are.
    return theme_operations::withPaletteColor(theme, color).value_or(theme);
  });
}

QCoro::Task<> ThemeSettingsPage::deletePaletteColor() {
  const QPointer<ThemeSettingsPage> self(this);
  if (!marked_) co_return;
  const QList<quint32> colors = context_.container.read(themeSettingProvider).primaryColors;
  // The palette may have become shorter since the cell was marked, so the mark is checked against
  // the current list. Cell 1 stands for list position 0.
  if (*marked_ < 1 || *marked_ > colors.size()) co_return;
  // The colour is carried across the wait, not the cell number, because a palette change while the
  // question is open could put another colour in that cell.
  const quint32 color = colors.at(*marked_ - 1);
  auto* question =
      new TipDialog([] { return appMessages().deleteTip(appMessages().colorSchemes()); });
  QCoro::Task<std::optional<bool>> asking = context_.overlay.showDialog<bool>(question, this);
  const std::optional<bool> answer = co_await std::move(asking);
  // An empty answer and a "no" both differ from true and stop here; the mark then stays set, so
  // the deletion can be tried again or cancelled.
  if (!self || answer != true) co_return;
  changeTheme([color](const ThemeProps& theme) {
    return theme_operations::withoutPaletteColor(theme, color);
  });
  // The marked number would now point at the next colour or past the end, so it is cleared along
  // with the removal.
  mark(std::nullopt);
}

QCoro::Task<> ThemeSettingsPage::resetThemeColors() {
  const QPointer<ThemeSettingsPage> self(this);
  auto* question = new TipDialog(&AppMessages::resetTip);
  QCoro::Task<std::optional<bool>> asking = context_.overlay.showDialog<bool>(question, this);
  const std::optional<bool> answer = co_await std::move(asking);
  if (!self || answer != true) co_return;
  // Only the primary colour, the palette and the variant go back; theme mode, pure black and text
  // scale are kept. The reset button then disappears, as refresh() finds the default colours.
  changeTheme([](const ThemeProps& theme) { return theme_operations::withDefaultColors(theme); });
}

SettingsPageContent themeSettingsPage(PageContext& context) {
  auto* scroll = new QScrollArea;
  // The page is created without a parent; setWidget() makes the scroll area its owner.
  scroll->setWidget(new ThemeSettingsPage(context));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return {&AppMessages::theme, scroll, {}};
}
