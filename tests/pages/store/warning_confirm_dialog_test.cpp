/*
 * Shows the confirmation dialog at a fixed width with a short and a long pair of button labels,
 * and checks from the laid-out geometry whether the buttons share a row or stack.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "controls/theme.h"
#include "model/color_scheme_generator.h"
#include "pages/store/warning_confirm_dialog.h"
#include "test_support.h"

namespace {

struct ButtonsCase {
  const char* confirm;
  const char* refuse;
  bool sideBySide;
};

// The two answers stand side by side, equally wide, while both labels fit; longer labels
// stack instead of running past the dialog's edge or over each other.
TEST(WarningConfirmDialog, AnswersSitSideBySideOnlyWhileTheyFit) {
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
  const ButtonsCase cases[] = {{"Continue cancel", "Return", true},
                               {"Продолжить отмену заказа", "Вернуться назад", false}};
  for (const ButtonsCase& c : cases) {
    // Both cases ask for sideBySide, so stacking in the second is the dialog's own fallback when
    // the labels don't fit in 360 pixels.
    WarningConfirmDialog dialog({QStringLiteral("Confirm to cancel order?"),
                                 QStringLiteral("System did not detect payment success."),
                                 QString::fromUtf8(c.confirm), QString::fromUtf8(c.refuse)},
                                WarningConfirmDialog::Buttons::sideBySide, QSize(360, 400));
    dialog.resize(360, dialog.sizeHint().height());
    dialog.show();
    // Geometry is read only once the dialog is visible, when its layout has been applied.
    ASSERT_TRUE(waitUntil([&] { return dialog.isVisible(); }));
    const auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("confirm"));
    const auto* refuse = dialog.findChild<QPushButton*>(QStringLiteral("refuse"));
    ASSERT_TRUE(confirm && refuse);
    // Stacked buttons share the same x; buttons in one row differ in it.
    EXPECT_EQ(confirm->x() != refuse->x(), c.sideBySide) << c.confirm;
    EXPECT_EQ(confirm->width(), refuse->width()) << c.confirm;
    EXPECT_FALSE(confirm->geometry().intersects(refuse->geometry())) << c.confirm;
    for (const QPushButton* button : {confirm, refuse}) {
      EXPECT_TRUE(dialog.rect().contains(button->geometry())) << c.confirm;
      // A button narrower than its size hint would cut off its label.
      EXPECT_GE(button->width(), button->sizeHint().width()) << c.confirm;
    }
  }
}

}  // namespace
