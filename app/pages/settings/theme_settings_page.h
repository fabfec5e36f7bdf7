#pragma once

#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "model/brightness.h"
#include "model/theme_props.h"
#include "pages/settings/settings_page_content.h"

class PaletteGrid;
class QLabel;
class QPushButton;
class DisabledContainer;
class QSlider;
class QToolButton;
class SettingsRows;
struct PageContext;

// The theme page's body: theme mode cards, the colour palette with its scheme variant, pure
// black and text scaling, all written to the theme settings. It keeps one state of its own, the
// palette entry marked for deletion; while one is marked a back request only clears the mark.
class ThemeSettingsPage : public QWidget {
  Q_OBJECT

 public:
  explicit ThemeSettingsPage(PageContext& context, QWidget* parent = nullptr);

  std::optional<int> marked() const { return marked_; }
  PaletteGrid* grid() const { return grid_; }

  QCoro::Task<> chooseSchemeVariant();
  QCoro::Task<> addPaletteColor();
  QCoro::Task<> deletePaletteColor();
  QCoro::Task<> resetThemeColors();

 private:
  QWidget* modeSection();
  QWidget* colorSection();
  QWidget* textScaleBlock(SettingsRows& rows);
  void refresh();
  void tapCell(int index);
  void mark(std::optional<int> cell);
  Brightness brightness() const;
  template <typename F>
  void changeTheme(F change);

  PageContext& context_;
  std::optional<int> marked_;
  QList<QToolButton*> modeCards_;
  QPushButton* variantButton_ = nullptr;
  QToolButton* resetButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  PaletteGrid* grid_ = nullptr;
  QSlider* scaleSlider_ = nullptr;
  // Greys the slider out while text scaling is off.
  DisabledContainer* scaleSliderLook_ = nullptr;
  QLabel* scaleValue_ = nullptr;
};

// The theme page in its frame.
SettingsPageContent themeSettingsPage(PageContext& context);
