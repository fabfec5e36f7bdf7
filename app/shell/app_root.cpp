/*
 * Shows one route at a time in a stacked area, with the navigator and overlays opening above it.
 * The constructor puts up a blank page and starts restoreSession, which ends in replaceRoute with
 * the restored route or the login one; a sign-out comes back to replaceRoute through the
 * login-screen callback. makeRoute builds the home page here and leaves other names to registry_,
 * which is given this object in context_. Pushed pages and sheets go through navigator_ and leave
 * route_ alone. The update check awaits a release and then a dialog's answer, looking at a
 * QPointer before it touches members again.
 */
#include "shell/app_root.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "base/app_logger.h"
#include "controls/dialog_frame.h"
#include "controls/locale_binding.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/route_layer.h"
#include "controls/theme_binding.h"
#include "controls/tip_dialog.h"
#include "core/app_shell.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "platform/platform_name.h"
#include "shell/home_page.h"
#include "shell/page_registry.h"
#include "shell/update_check.h"
#include "state/provider_container.h"

namespace {

// The blank start screen: the window's surface while the session is restored.
QWidget* launchBlankScreen(QWidget* parent) {
  auto* blank = new QWidget(parent);
  blank->setObjectName(QStringLiteral("launchBlankScreen"));
  // Without the fill the Base role would not be painted and the parent's surface would show
  // instead.
  blank->setAutoFillBackground(true);
  blank->setBackgroundRole(QPalette::Base);
  return blank;
}

// The update dialog: "Cancel" (not when forced) answers false, "Go to download" true.
DialogFrame* updateDialog(const Release& release) {
  // A forced release changes the title here and loses the cancel button below; showUpdatePrompt
  // sets the matching dialog options.
  auto* dialog = new DialogFrame(release.forced() ? UiText(&AppMessages::forceUpdateTitle)
                                                  : UiText(&AppMessages::discoverNewVersion));
  dialog->setObjectName(QStringLiteral("updateDialog"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  auto* version = new QLabel(release.version + QStringLiteral(" (") + platformName() + u')');
  version->setObjectName(QStringLiteral("updateVersion"));
  version->setForegroundRole(QPalette::PlaceholderText);
  column->addWidget(version);
  auto* notes = new QLabel(release.body);
  notes->setObjectName(QStringLiteral("updateNotes"));
  notes->setWordWrap(true);
  notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* scroll = new QScrollArea;
  scroll->setWidget(notes);
  // The label follows the scroll area's width, so its lines wrap and long notes scroll only up and
  // down within the 200 pixels.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMaximumHeight(200);
  column->addWidget(scroll);
  content->setMaximumWidth(452);
  dialog->setContent(content);
  if (!release.forced()) {
    QPushButton* cancel = dialog->addAction(&AppMessages::cancel);
    cancel->setObjectName(QStringLiteral("updateCancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog,
                     [dialog] { OverlayRoute::close(dialog, false); });
  }
  QPushButton* download = dialog->addAction(&AppMessages::goDownload);
  download->setObjectName(QStringLiteral("updateDownload"));
  QObject::connect(download, &QPushButton::clicked, dialog,
                   [dialog] { OverlayRoute::close(dialog, true); });
  return dialog;
}

}  // namespace

// Members are initialised in the order the header declares them. context_ is built from
// *navigator_ and *overlay_, and registry_ from context_, so moving one of these declarations
// could read a member that is not built yet.
AppRoot::AppRoot(Services services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      area_(new QWidget(this)),
      stack_(new QStackedLayout(area_)),
      overlay_(std::make_unique<OverlayHost>(this, services.container)),
      navigator_(std::make_unique<Navigator>(*overlay_)),
      theme_(std::make_unique<ThemeBinding>(services.container)),
      locale_(std::make_unique<LocaleBinding>(services.container)),
      context_{services.container,
               services.controller,
               services.core,
               *navigator_,
               *overlay_,
               *this,
               services.shell,
               services.panel,
               services.session,
               services.signIn,
               services.accountData,
               services.runtime,
               *this,
               *this,
               services.maintenance,
               *this},
      registry_(std::make_unique<PageRegistry>(context_, services_.fetchUrlText)) {
  setObjectName(QStringLiteral("appRoot"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area_);
  // The blank page counts as the first route_, so replaceRoute disposes of it like any other;
  // routeName_ stays "/" until then.
  route_ = launchBlankScreen(area_);
  stack_->addWidget(route_);
  // Every sign-out ends on the login screen, once the stored account is cleared; a sign-out
  // after the root is gone shows nothing.
  services_.signIn.setLoginScreen([root = QPointer<AppRoot>(this)] {
    if (root) root->replaceRoute(QStringLiteral("/login"));
  });
  // Started last, because it leads to replaceRoute, which needs the stack, the overlays and
  // registry_. The coroutine goes on after this local task is gone.
  auto restore = restoreSession();
}

AppRoot::~AppRoot() = default;

// A restore that throws leads to the login screen rather than leaving the blank page up. The route
// is held in the coroutine itself, so nothing of the root is read until self has shown that it
// still exists.
QCoro::Task<> AppRoot::restoreSession() {
  QPointer<AppRoot> self(this);
  QString route = QStringLiteral("/login");
  try {
    route = co_await services_.session.restoreStartRoute();
  } catch (...) {
    route = QStringLiteral("/login");
  }
  if (!self) co_return;
  replaceRoute(route);
}

// The new page is a child of area_ but is not shown here; the caller places it in the stack or
// hands it to the navigator. Callers treat a null result as a name without a page.
QWidget* AppRoot::makeRoute(const QString& name) {
  if (name == QLatin1String("/home")) {
    auto* home =
        new HomePage(services_.container, *registry_, services_.homeSync, *overlay_, area_);
    connect(home, &HomePage::settingsRequested, this, [this] {
      SidePageOptions options;
      options.maxWidth = 350;
      options.blurBackground = true;
      auto open = navigator_->showSidePage(
          options, [this](SheetType type) { return registry_->makeSettingsPage(type, nullptr); },
          this);
    });
    // The home route itself is never popped: its back hides the window or ends the app.
    connect(navigator_.get(), &Navigator::backAtRoute, home, [this] {
      // The home page is this connection's context object, so the connection goes when that page
      // is deleted, and a back on the login route does not end up here.
      if (services_.closeWindow) services_.closeWindow();
    });
    return home;
  }
  return registry_->makeRoute(name, area_);
}

// The new page is built before anything is taken down: a name that yields no page leaves the
// current route, its overlays and routeName_ as they were, and no signal is sent.
void AppRoot::replaceRoute(const QString& name) {
  QWidget* next = makeRoute(name);
  if (!next) return;
  // Dialogs and pages opened over the old route must not stay above the new one.
  overlay_->layer().closeAll();
  QWidget* previous = route_;
  route_ = next;
  routeName_ = name;
  appLog(QStringLiteral("route ") + name);
  stack_->addWidget(next);
  // Adding a widget to a stacked layout that already has one does not bring it to the front, so it
  // is made current explicitly.
  stack_->setCurrentWidget(next);
  // The old page may itself have asked for this change and still be running its handler, so it is
  // deleted only once control is back in the event loop.
  if (previous) previous->deleteLater();
  emit routeReplaced(name);
}

// The page goes on top of the current route: route_ and routeName_ keep their values and
// routeReplaced is not emitted.
void AppRoot::pushRoute(const QString& name) {
  QWidget* page = makeRoute(name);
  if (!page) return;
  auto push = navigator_->pushPage(page, this);
}

void AppRoot::popRoute() { navigator_->pop(); }

// An empty builder tells the caller that there is no such section, before any sheet is opened. A
// filled one captures this object and must not be run after the root is gone.
SheetBuilder AppRoot::settingsPage(SettingsPage page) {
  if (!registry_->hasSettingsSection(page)) return {};
  return
      [this, page](SheetType type) { return registry_->makeSettingsSection(page, type, nullptr); };
}

QWidget* AppRoot::makeLanguageRow(QWidget* parent) { return registry_->makeLanguageRow(parent); }

SheetBuilder AppRoot::appPage(AppPage page, const QString& argument) {
  if (!registry_->hasAppPage(page)) return {};
  // The argument is captured as a copy, since the builder may run after the caller's string is
  // gone.
  return [this, page, argument](SheetType type) {
    return registry_->makeAppPage(page, argument, type);
  };
}

void AppRoot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A zero width or height is not passed on, so the providers keep the last usable size.
  if (width() > 0 && height() > 0)
    services_.container.notifier(viewSizeProvider)
        .setState(Size{double(width()), double(height())});
}

// On the home route, a back that the navigator reports as backAtRoute ends in closeWindow.
// Returning without the base class keeps the key event accepted, so it does not travel on to a
// parent widget.
void AppRoot::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    navigator_->back();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A release found leads to the prompt for both kinds of check. Without one, an automatic check
// ends silently, while a manual one reports either the failure or, when there was none, the plain
// checkUpdateError text.
QCoro::Task<> AppRoot::checkForUpdates(bool manual) {
  QPointer<AppRoot> self(this);
  const UpdateCheckOutcome outcome = co_await services_.updateCheck.fetchLatestRelease();
  if (!self) co_return;
  if (outcome.release) {
    co_await showUpdatePrompt(*outcome.release, manual);
    co_return;
  }
  if (!manual) co_return;
  // What the manual check found asks nothing: one button closes it.
  UiText text = &AppMessages::checkUpdateError;
  // The failure is appended to the translated text: a failure of "timeout" gives that text
  // followed by ": timeout".
  if (outcome.failure)
    text = UiText::fixed(appMessages().checkError() + QStringLiteral(": ") + *outcome.failure);
  auto* dialog =
      new TipDialog(std::move(text), &AppMessages::checkUpdate, TipDialog::Answers::confirmOnly);
  dialog->setObjectName(QStringLiteral("updateCheckResult"));
  co_await overlay_->showDialog<bool>(dialog, this);
}

// A check asked for through the UpdateChecker interface counts as manual, so it gets an answer
// even when nothing is found.
void AppRoot::checkForUpdates() { auto check = checkForUpdates(true); }

QString AppRoot::installedVersion() const { return services_.updateCheck.installedVersion(); }

// The release is taken by value because it is read again after the dialog closes, when the
// caller's reference could no longer be relied on.
QCoro::Task<> AppRoot::showUpdatePrompt(Release release, bool manual) {
  QPointer<AppRoot> self(this);
  // A forced update leaves no way on but the download.
  DialogOptions options;
  // Together with the missing cancel button, this closes the ways around a forced update: a click
  // outside does not dismiss the dialog.
  options.barrierDismissible = !release.forced();
  options.mandatory = release.forced();
  const std::optional<bool> chosen =
      co_await overlay_->showDialog<bool>(updateDialog(release), this, options);
  // An empty optional is unequal to true, so a dialog that closed without an answer stops here
  // just as cancel does.
  if (!self || chosen != true) co_return;
  // A missing address and an empty one are treated alike and get the message below.
  const QString url = release.downloadUrl.value_or(QString());
  if (url.isEmpty()) {
    overlay_->showMessage(appMessages().updateApiNoDownloadLink(platformName()), this);
    co_return;
  }
  // Only web addresses are opened from the update document.
  const QUrl link(url);
  const QString scheme = link.scheme().toLower();
  const bool web =
      link.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
  // The test stops at a non-web link, so a file: or ftp: address is never handed to the desktop.
  // It gets the same message as a web link the desktop could not open.
  if (!web || !QDesktopServices::openUrl(link))
    overlay_->showMessage(appMessages().unableToOpenLink(), this);
  Q_UNUSED(manual);
}
