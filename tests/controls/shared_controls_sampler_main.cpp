// Renders the page scaffold and the small shared controls: shared_controls_sampler <png>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/color_scheme_preview.h"
#include "controls/common_card.h"
#include "controls/common_chip.h"
#include "controls/emoji_text.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/grid_layout.h"
#include "controls/group_tab_chip.h"
#include "controls/material_icon.h"
#include "controls/page_scaffold.h"
#include "controls/scaffold_search.h"
#include "controls/theme.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/color_scheme_generator.h"

namespace {

// Returns the widget without a parent; adding it to the column in main hands it over. The cells
// are given as columns, then rows, and fill a block of four by two: 2 + 1 + 1 columns in the first
// row, then 3 beside the lower half of the two-row Rules tile.
QWidget* cardGrid() {
  auto* grid = new QWidget;
  auto* layout = new GridLayout(4, 8, 8, grid);
  layout->setContentsMargins(16, 8, 16, 8);
  const QList<std::pair<QString, GridCell>> tiles{
      {"Traffic", {2, 1}}, {"Memory", {1, 1}}, {"Rules", {1, 2}}, {"Network", {3, 1}}};
  for (const auto& [label, cell] : tiles) {
    CommonCard::Options options;
    options.info = CardInfo{UiText::fixed(label), MaterialIcon::restore};
    layout->addCell(new CommonCard(new QLabel, options, [] {}), cell);
  }
  return grid;
}

QWidget* chipRow() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->addWidget(new GroupTabChip("Proxy", true, [] {}));
  layout->addWidget(new GroupTabChip("Auto", false, [] {}));
  layout->addWidget(new CommonChip(
      "Reset", [] {}, ChipType::action));
  layout->addStretch(1);
  // Comparing with the first seed sets both flags on the first preview and clears both on the
  // second, so the image shows the two looks side by side.
  for (quint32 seed : {0xFF6750A4u, 0xFF386A20u}) {
    auto* preview = new ColorSchemePreview(
        generateColorScheme(seed, Brightness::light, SchemeVariant::tonalSpot), seed == 0xFF6750A4u,
        seed == 0xFF6750A4u, [] {});
    preview->setFixedSize(64, 64);
    layout->addWidget(preview);
  }
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Checked after QApplication is built, because its constructor takes out the arguments Qt
  // handles itself, such as -platform, and lowers argc.
  if (argc != 2) return 2;
  loadMessages(*parseLocale(QStringLiteral("en")));
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4u, Brightness::light, SchemeVariant::tonalSpot));

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(cardGrid());
  column->addWidget(chipRow());
  // The flag is a pair of regional indicators and the keycap a digit with two combining code
  // points, so each must come out as one symbol among plain text.
  auto* emoji = new EmojiText(
      QString::fromUtf8("Hong Kong \U0001F1ED\U0001F1F0 01 \u2014 fast 1\uFE0F\u20E3"));
  emoji->setContentsMargins(16, 0, 16, 0);
  column->addWidget(emoji);
  // The stretch of 1 gives this view the height the rows above leave over.
  column->addWidget(
      new EmptyStateView("No logs yet", new EmptyIllustration(EmptyIllustration::Kind::log)), 1);

  PageScaffold scaffold("Logs", body, true);
  auto* action = new QToolButton;
  action->setIcon(MaterialIcon::icon(MaterialIcon::deleteSweep, Qt::darkGray));
  action->setAutoRaise(true);
  scaffold.setActions({action});
  scaffold.setSearchState(AppBarSearchState{{}, true, std::nullopt});
  scaffold.setLoading(true);
  scaffold.addKeyword("dns");
  scaffold.addKeyword("timeout");
  scaffold.resize(460, 820);
  scaffold.show();
  // No event loop is started with exec, so pending show, layout and deferred work has to be run
  // here before the grab.
  QApplication::processEvents();
  QApplication::processEvents();
  scaffold.grab().save(QString::fromLocal8Bit(argv[1]));
  return 0;
}
