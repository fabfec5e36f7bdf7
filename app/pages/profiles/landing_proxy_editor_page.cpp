/*
 * Builds the fields and copies each user edit straight into form_, which does the checks and makes
 * the entry; the widgets themselves are not read on saving. An edit of the server or port, or a
 * press on save, runs showErrors(), and from then on the messages are also refreshed when the look
 * changes. submit() asks form_ for the finished entry and closes the overlay with it, or leaves
 * the page open when a check fails.
 */
#include "pages/profiles/landing_proxy_editor_page.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overlay_route.h"
#include "controls/page_title_bar.h"
#include "l10n/message_catalogue.h"

namespace {

// Starts hidden, so it takes no room in the column until there is something to say.
QLabel* errorLabel(const QString& name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setWordWrap(true);
  bindFont(*label, TextRole::bodySmall);
  bindTextColor(*label, &ColorScheme::error);
  label->setVisible(false);
  return label;
}

void showError(QLabel* label, const QString& text) {
  label->setText(text);
  label->setVisible(!text.isEmpty());
}

}  // namespace

LandingProxyEditorPage::LandingProxyEditorPage(std::optional<LandingProxy> proxy, QWidget* parent)
    : QWidget(parent),
      form_(std::move(proxy)),
      label_(nullptr),
      protocol_(new QComboBox),
      server_(nullptr),
      serverError_(errorLabel(QStringLiteral("proxyServerError"))),
      port_(nullptr),
      portError_(errorLabel(QStringLiteral("proxyPortError"))),
      username_(nullptr),
      password_(nullptr),
      reveal_(nullptr) {
  setObjectName(QStringLiteral("landingProxyEditor"));
  // proxy has been moved into form_, so from here on only form_ tells whether this is a new entry.
  auto* bar = new PageTitleBar(form_.isNew() ? UiText(&AppMessages::landingProxyAddTitle)
                                             : UiText(&AppMessages::landingProxyEditTitle),
                               true, this);
  auto* save = textButton(&AppMessages::save);
  save->setObjectName(QStringLiteral("proxySave"));
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, &LandingProxyEditorPage::submit);
  bar->setActions({save});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll, 1);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(6);
  scroll->setWidget(body);

  label_ = field(QStringLiteral("proxyName"), &AppMessages::landingProxyNameOptional,
                 &AppMessages::landingProxyNameHint, form_.label);
  column->addWidget(textLabel(&AppMessages::landingProxyNameOptional));
  column->addWidget(label_);
  column->addWidget(textLabel(&AppMessages::landingProxyProtocol));
  protocol_->setObjectName(QStringLiteral("proxyProtocol"));
  protocol_->addItem(QStringLiteral("SOCKS5"), QStringLiteral("socks5"));
  protocol_->addItem(QStringLiteral("HTTP"), QStringLiteral("http"));
  // findData() gives -1 for a protocol not in the list; the first one, SOCKS5, is then shown.
  protocol_->setCurrentIndex(std::max(0, protocol_->findData(form_.protocol)));
  column->addWidget(protocol_);
  server_ = field(QStringLiteral("proxyServer"), &AppMessages::landingProxyServer,
                  &AppMessages::landingProxyServerHint, form_.server);
  column->addWidget(textLabel(&AppMessages::landingProxyServer));
  column->addWidget(server_);
  column->addWidget(serverError_);
  port_ = field(QStringLiteral("proxyPort"), &AppMessages::landingProxyPort,
                &AppMessages::landingProxyPortHint, form_.port);
  // A hint for on-screen keyboards only; other characters can still be entered and are caught by
  // the port check.
  port_->setInputMethodHints(Qt::ImhDigitsOnly);
  column->addWidget(textLabel(&AppMessages::landingProxyPort));
  column->addWidget(port_);
  column->addWidget(portError_);
  auto* auth = textLabel(&AppMessages::landingProxyAuthOptional);
  bindFont(*auth, TextRole::bodyMedium, QFont::DemiBold);
  bindTextColor(*auth, &ColorScheme::onSurfaceVariant);
  auth->setContentsMargins(0, 12, 0, 0);
  column->addWidget(auth);
  username_ = field(QStringLiteral("proxyUsername"), &AppMessages::landingProxyUsername,
                    UiText::fixed(QString()), form_.username);
  column->addWidget(textLabel(&AppMessages::landingProxyUsername));
  column->addWidget(username_);
  password_ = field(QStringLiteral("proxyPassword"), &AppMessages::landingProxyPassword,
                    UiText::fixed(QString()), form_.password);
  password_->setEchoMode(QLineEdit::Password);
  // The icon starts empty because showReveal() picks it, from both the hidden state and the look's
  // colour.
  reveal_ = password_->addAction(QIcon(), QLineEdit::TrailingPosition);
  reveal_->setObjectName(QStringLiteral("proxyPasswordReveal"));
  followLook(*password_, [this](const Look&) { showReveal(); });
  connect(reveal_, &QAction::triggered, this, [this] {
    // The flag changes first, as the echo mode and the icon are both derived from it.
    form_.passwordHidden = !form_.passwordHidden;
    password_->setEchoMode(form_.passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    showReveal();
  });
  column->addWidget(textLabel(&AppMessages::landingProxyPassword));
  column->addWidget(password_);
  column->addStretch(1);

  // textEdited comes from the user's typing, not from setText(), so form_ already has to hold the
  // initial values.
  connect(label_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.label = t; });
  connect(protocol_, &QComboBox::currentIndexChanged, this,
          [this] { form_.protocol = protocol_->currentData().toString(); });
  connect(server_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.server = t;
    showErrors();
  });
  connect(port_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.port = t;
    // Both fields are checked, so typing a port on a new page also shows that the server is
    // missing.
    showErrors();
  });
  connect(username_, &QLineEdit::textEdited, this,
          [this](const QString& t) { form_.username = t; });
  connect(password_, &QLineEdit::textEdited, this,
          [this](const QString& t) { form_.password = t; });
  // Shown messages follow the language.
  followLook(*this, [this](const Look&) {
    // Without the flag a new page would complain about its empty server before the user has done
    // anything.
    if (errorsShown_) showErrors();
  });
}

QLineEdit* LandingProxyEditorPage::field(const QString& name, UiText label, UiText hint,
                                         const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  // The visible caption is a separate label, so the field carries the same text as its own name
  // for screen readers.
  bindAccessibleName(*edit, std::move(label));
  bindPlaceholder(*edit, std::move(hint));
  return edit;
}

void LandingProxyEditorPage::showReveal() {
  // The icon stands for what a press does, so visibility goes with a hidden password.
  reveal_->setIcon(MaterialIcon::icon(
      form_.passwordHidden ? MaterialIcon::visibility : MaterialIcon::visibilityOff,
      lookOf(*this).color(&ColorScheme::onSurfaceVariant)));
}

void LandingProxyEditorPage::showErrors() {
  errorsShown_ = true;
  showError(serverError_, form_.serverError());
  showError(portError_, form_.portError());
}

void LandingProxyEditorPage::submit() {
  // Shown first, so that a refused save tells the user why.
  showErrors();
  // The clock is handed over as a function and read only when a new entry needs an id.
  const std::optional<LandingProxy> proxy =
      form_.submit([] { return QDateTime::currentMSecsSinceEpoch(); });
  if (proxy) OverlayRoute::close(this, QVariant::fromValue(*proxy));
}
