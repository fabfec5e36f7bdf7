/*
 * Checks the port dialog of the basic configuration page: its folded view with the mixed port
 * alone, its full view, its validation and its reset. Tests type straight into the line edits and
 * click the dialog's buttons, then compare the whole config. The dialog is the second route over
 * the page's sheet, and the reset question is a third.
 */
#include <QLineEdit>

#include "controls/form_field.h"
#include "model/settings_providers.h"
#include "pages/settings/port_settings_dialog.h"
#include "settings_page_fixture.h"

namespace {

using PortDialogTest = SettingsPageTest;

// The form field wraps its line edit, so the edit is found as a child. This works for folded
// fields too, since findChild ignores visibility.
QLineEdit* input(PortSettingsDialog* dialog, PortSettingsForm::Field field) {
  return dialog->field(field)->findChild<QLineEdit*>();
}

TEST_F(PortDialogTest, SubmitsTheMixedPortAloneOrAllFiveWithUnusedZeros) {
  QWidget* page = open(SettingsPage::basicConfig);
  click(row("Port", page));
  auto* dialog = qobject_cast<PortSettingsDialog*>(top());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->field(PortSettingsForm::mixed)->isVisible());
  EXPECT_FALSE(dialog->field(PortSettingsForm::socks)->isVisible());
  EXPECT_EQ(input(dialog, PortSettingsForm::mixed)->text(), "7892");

  // Every view submits with the four others left at 0.
  click(dialog->findChild<QToolButton*>("portToggle"));
  EXPECT_TRUE(dialog->field(PortSettingsForm::socks)->isVisible());
  // The mixed port still holds 7892, so the same number is refused here. 7891 is free, and the
  // mixed port then moves to 7893.
  input(dialog, PortSettingsForm::socks)->setText("7892");
  EXPECT_EQ(dialog->field(PortSettingsForm::socks)->findChild<QLabel*>("fieldError")->text(),
            "Please enter a different port");
  input(dialog, PortSettingsForm::socks)->setText("7891");
  input(dialog, PortSettingsForm::mixed)->setText("7893");
  click(dialog->findChild<QPushButton*>("portSubmit"));
  ASSERT_TRUE(waitForOverlays(1));
  ClashConfig expected;
  expected.mixedPort = 7893;
  expected.socksPort = 7891;
  EXPECT_EQ(container.read(patchClashConfigProvider), expected);
  // The row sums up the ports by the mixed one alone.
  EXPECT_EQ(row("Port", page)->findChild<QLabel*>("rowSubtitle")->text(), "7893");
}

TEST_F(PortDialogTest, AHiddenInvalidPortIsShownInsteadOfWritten) {
  open(SettingsPage::basicConfig);
  click(row("Port"));
  auto* dialog = qobject_cast<PortSettingsDialog*>(top());
  ASSERT_NE(dialog, nullptr);
  dialog->setShowAllPorts(true);
  input(dialog, PortSettingsForm::redir)->setText("80");
  // Folding hides the field but keeps its text, so the submit below still meets the 80, which is
  // under the lower limit of 1024. The dialog must unfold to show the error and stay open, leaving
  // two routes and an unchanged config.
  dialog->setShowAllPorts(false);
  click(dialog->findChild<QPushButton*>("portSubmit"));
  EXPECT_TRUE(dialog->showsAllPorts());
  EXPECT_EQ(dialog->field(PortSettingsForm::redir)->findChild<QLabel*>("fieldError")->text(),
            "Redir Port must be between 1024 and 49151");
  EXPECT_EQ(overlays->routeCount(), 2);
  EXPECT_EQ(container.read(patchClashConfigProvider), ClashConfig{});
}

TEST_F(PortDialogTest, ResetWritesTheDefaultPortsOnlyAfterConfirm) {
  ClashConfig patch;
  patch.mixedPort = 8000;
  patch.port = 8001;
  patch.ipv6 = false;
  container.notifier(patchClashConfigProvider).setState(patch);
  open(SettingsPage::basicConfig);
  click(row("Port"));
  auto* dialog = qobject_cast<PortSettingsDialog*>(top());
  ASSERT_NE(dialog, nullptr);
  input(dialog, PortSettingsForm::mixed)->setText("9000");
  click(dialog->findChild<QPushButton*>("portReset"));
  click(button("Cancel"));
  // Cancel closes only the question. The sheet and the port dialog remain, and the typed 9000 is
  // neither lost nor stored.
  ASSERT_TRUE(waitForOverlays(2));
  EXPECT_EQ(input(dialog, PortSettingsForm::mixed)->text(), "9000");
  EXPECT_EQ(container.read(patchClashConfigProvider), patch);

  click(dialog->findChild<QPushButton*>("portReset"));
  click(button("Confirm"));
  // Confirm closes the question and the port dialog together, from three routes down to one.
  ASSERT_TRUE(waitForOverlays(1));
  // Both changed ports return to their defaults and the typed 9000 is dropped, while ipv6 keeps
  // its false because it is no port.
  ClashConfig expected;
  expected.ipv6 = false;
  EXPECT_EQ(container.read(patchClashConfigProvider), expected);
}

}  // namespace
