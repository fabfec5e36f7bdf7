// Renders a sampler page of settings rows in a light and a dark palette:
// controls_sampler <light.png> <dark.png>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "controls/list_item.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/settings_section.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "state/provider_container.h"

namespace {

// Fixed colours keep the pictures independent of the desktop's own theme. Window and Button share
// one colour, so buttons blend into the page, and the three main text roles share another.
QPalette samplerPalette(bool dark) {
  QPalette palette;
  const QColor window = dark ? QColor(0x14, 0x13, 0x18) : QColor(0xFD, 0xF7, 0xFF);
  const QColor text = dark ? QColor(0xE6, 0xE0, 0xE9) : QColor(0x1D, 0x1B, 0x20);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::Base, dark ? QColor(0x21, 0x1F, 0x26) : QColor(0xF7, 0xF2, 0xFA));
  palette.setColor(QPalette::AlternateBase,
                   dark ? QColor(0x2B, 0x29, 0x30) : QColor(0xEC, 0xE6, 0xF0));
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::PlaceholderText,
                   dark ? QColor(0xCA, 0xC4, 0xD0) : QColor(0x49, 0x45, 0x4F));
  palette.setColor(QPalette::Highlight, dark ? QColor(0xD0, 0xBC, 0xFF) : QColor(0x67, 0x50, 0xA4));
  palette.setColor(QPalette::HighlightedText, dark ? QColor(0x38, 0x1E, 0x72) : Qt::white);
  palette.setColor(QPalette::Mid, dark ? QColor(0x93, 0x8F, 0x99) : QColor(0x79, 0x74, 0x7E));
  palette.setColor(QPalette::Midlight, dark ? QColor(0x49, 0x45, 0x4F) : QColor(0xCA, 0xC4, 0xD0));
  return palette;
}

// The row is created without a parent; the layout it is added to in render takes it over. A
// missing subtitle leaves the setting at its default, which differs from passing an empty one.
ListItem* row(const QString& title, std::optional<QString> subtitle, ListItemDelegate delegate,
              Navigator& navigator) {
  ListItem::Settings settings;
  settings.title = UiText::fixed(title);
  if (subtitle) settings.subtitle = UiText::fixed(*subtitle);
  settings.delegate = std::move(delegate);
  return new ListItem(settings, &navigator);
}

// Builds the whole page anew for each palette and saves one picture. The container is declared
// first and so destroyed last, after the overlay host that was given it. The messages must be
// loaded before the call, since the rows read the unit for seconds from them.
void render(bool dark, const QString& path) {
  ProviderContainer container;
  QWidget window;
  window.setPalette(samplerPalette(dark));
  window.setAutoFillBackground(true);
  window.resize(420, 720);
  auto* page = new QWidget(&window);
  // The window has no layout of its own, so the page gets its size by hand, after the resize
  // above.
  page->setGeometry(window.rect());
  OverlayHost overlays(&window, container);
  Navigator navigator(overlays);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  InputDelegate interval;
  interval.title = "Interval";
  interval.value = "120";
  interval.suffix = appMessages().seconds();
  // The subtitles are plain text and do not follow the delegates, so keep them in step: 120
  // matches the interval's value, and "info" is place 1 in the list of levels, counted from 0.
  const QList<QWidget*> general = buildSection(
      {row("Auto launch", std::nullopt, SwitchDelegate{true, {}}, navigator),
       row("Silent launch", std::nullopt, SwitchDelegate{false, {}}, navigator),
       row("Test URL interval", "120 " + appMessages().seconds(), interval, navigator),
       row("Log level", "info",
           OptionsDelegate{"Log level", {"debug", "info", "warning", "error"}, 1, {}}, navigator)},
      "General");
  const QList<QWidget*> dns =
      buildSection({row("Nameserver", "tls://1.1.1.1, 8.8.8.8", OpenPageDelegate{}, navigator),
                    row("Hosts", "2 entries", OpenPageDelegate{}, navigator)},
                   "DNS");
  const QList<QWidget*> mode =
      buildSection({row("Rule", std::nullopt, RadioDelegate{true, {}}, navigator),
                    row("Global", std::nullopt, RadioDelegate{false, {}}, navigator)},
                   "Mode");
  for (const QList<QWidget*>& section : {general, dns, mode})
    for (QWidget* widget : section) layout->addWidget(widget);
  // Takes up the spare height, so the rows stay at the top instead of spreading over the window.
  layout->addStretch(1);
  window.show();
  // Lets the pending show and layout events run before the picture is taken.
  QApplication::processEvents();
  // Showing the window may give a row the focus, which would then be drawn into the picture.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  window.grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Checked after QApplication is built, because it removes the options it knows from argc and
  // argv. A call with "-platform offscreen" before the two paths therefore still counts 3 here.
  if (argc != 3) return 2;
  loadMessages(*parseLocale(QStringLiteral("en")));
  render(false, QString::fromLocal8Bit(argv[1]));
  render(true, QString::fromLocal8Bit(argv[2]));
  return 0;
}
