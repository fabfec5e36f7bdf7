/*
 * Lays out colour swatches in a scrolling grid and reports the choice through the overlay route.
 * The theme settings are read once, at construction, and a tap changes no setting here: the code
 * that opened the dialog applies the value it closes with.
 */
#include "pages/account/login_color_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "model/settings_providers.h"
#include "pages/account/login_menu_option.h"
#include "state/provider_container.h"

LoginColorDialog::LoginColorDialog(ProviderContainer& container, bool wide)
    : DialogFrame(&AppMessages::themeColor) {
  setObjectName(QStringLiteral("loginColorDialog"));
  const ThemeProps theme = container.read(themeSettingProvider);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  auto* description = new QLabel(content);
  bindText(*description, &AppMessages::themeDesc);
  description->setForegroundRole(QPalette::PlaceholderText);
  column->addWidget(description);
  auto* grid = new QWidget;
  auto* cells = new QGridLayout(grid);
  const int columns = wide ? 8 : 4;
  // The empty option comes first, so colorOption0 is the one for no own colour and the theme's
  // colours start at 1.
  QList<std::optional<quint32>> options{std::nullopt};
  for (quint32 color : theme.primaryColors) options.append(color);
  for (int i = 0; i < options.size(); ++i) {
    const std::optional<quint32> option = options.at(i);
    auto* swatch = new LoginMenuOption(option, option == theme.primaryColor, grid);
    swatch->setObjectName(QStringLiteral("colorOption%1").arg(i));
    // Widening to qint64 keeps colours apart from noColor: 0xFFFFFFFF becomes 4294967295, where 32
    // signed bits would make it -1.
    connect(swatch, &QAbstractButton::clicked, this,
            [this, option] { OverlayRoute::close(this, option ? qint64(*option) : noColor); });
    // Fills row by row: with 4 columns, option 5 lands in row 1, column 1.
    cells->addWidget(swatch, i / columns, i % columns);
  }
  auto* scroll = new QScrollArea(content);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(grid);
  if (wide)
    scroll->setFixedSize(440, 200);
  else
    scroll->setFixedHeight(280);
  column->addWidget(scroll);
  setContent(content);
  QPushButton* cancel = addAction(&AppMessages::cancel);
  cancel->setObjectName(QStringLiteral("colorCancel"));
  // Goes back instead of closing with a value, so that cancelling differs from choosing noColor.
  connect(cancel, &QPushButton::clicked, this, [this] { OverlayRoute::back(this); });
}
