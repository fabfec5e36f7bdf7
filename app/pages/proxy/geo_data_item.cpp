/*
 * Shows one geodata file with its size, age and download address, and lets the user change the
 * address or fetch the file again. The address lives in the clash configuration: an edit writes it
 * there, and the listener from the constructor brings it back through showUrl(). A sync goes
 * through safeRun(), which is given hooks that swap the sync button for the progress ring, and the
 * file details are read again afterwards. Both actions are coroutines that may outlast the widget,
 * so they hold a QPointer to it and test that after waiting.
 */
#include "pages/proxy/geo_data_item.h"

#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/text_input_dialog.h"
#include "controls/theme.h"
#include "controls/tip_dialog.h"
#include "core/app_shell.h"
#include "core/core_client.h"
#include "core/safe_run.h"
#include "core/text_error.h"
#include "core/update_geo_data_params.h"
#include "model/settings_providers.h"
#include "pages/proxy/proxy_page_icons.h"
#include "pages/proxy/relative_time.h"
#include "state/provider_container.h"

namespace {

constexpr int kUrlAlpha = 204;
// The row's progress shows at least this long, so a core that answers at once still shows that
// the file was fetched before the new size and age appear.
constexpr std::chrono::milliseconds kLeastSyncShown(600);

// Sends the request and waits out the rest of the least display time; a non-empty reply is treated
// as the error text.
QCoro::Task<> sendUpdateGeoData(CoreClient& core, UpdateGeoDataParams params) {
  QElapsedTimer running;
  running.start();
  const QString reply = co_await core.updateGeoData(std::move(params));
  // A reply after 150 ms leaves 450 ms to wait; after 800 ms the rest is -200 and the wait is
  // skipped.
  const std::chrono::milliseconds left =
      kLeastSyncShown - std::chrono::milliseconds(running.elapsed());
  if (left.count() > 0) co_await QCoro::sleepFor(left);
  // Thrown only after the wait, so a quick failure shows the progress for the same least time.
  if (!reply.isEmpty()) throw TextError(reply);
}

}  // namespace

// Most child widgets take details_ as parent, so details_ must be initialised before them. Members
// are initialised in the order the class declares them, not the order of this list, so keep it
// first there too.
GeoDataItem::GeoDataItem(PageContext& context, GeoDataFile file, QString homeDirectory,
                         QWidget* parent)
    : QWidget(parent),
      context_(context),
      file_(std::move(file)),
      home_(std::move(homeDirectory)),
      details_(new QWidget(this)),
      info_(new QLabel(details_)),
      infoPlaceholder_(new QWidget(details_)),
      url_(new QLabel(details_)),
      edit_(textButton(&AppMessages::edit, details_)),
      sync_(textButton(&AppMessages::sync, details_)),
      progress_(new CircularProgress(26, 2, details_)) {
  setObjectName(QStringLiteral("geoItem_") + file_.label);
  info_->setObjectName(QStringLiteral("geoFileInfo"));
  url_->setObjectName(QStringLiteral("geoUrl"));
  url_->setWordWrap(true);
  url_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  edit_->setObjectName(QStringLiteral("geoEdit"));
  sync_->setObjectName(QStringLiteral("geoSync"));
  for (QPushButton* chip : {edit_, sync_}) chip->setFlat(true);
  bindIcon(*edit_, proxyPageIcons::edit, &ColorScheme::primary, 18);
  bindIcon(*sync_, proxyPageIcons::sync, &ColorScheme::primary, 18);
  bindTextColor(*url_, &ColorScheme::onSurface, kUrlAlpha);
  progress_->hide();

  auto* title = new QLabel(file_.label, this);
  title->setObjectName(QStringLiteral("geoLabel"));
  bindFont(*title, TextRole::titleMedium, QFont::Normal);
  // A square as high as one line of the info text stands in for it when the file is absent, so the
  // address below stays at about the same height.
  followLook(*infoPlaceholder_, [this](const Look&) {
    infoPlaceholder_->setFixedSize(info_->fontMetrics().height(), info_->fontMetrics().height());
  });
  auto* actions = new QHBoxLayout;
  actions->setSpacing(12);
  actions->addWidget(edit_);
  actions->addWidget(sync_);
  actions->addWidget(progress_);
  actions->addStretch(1);
  auto* details = new QVBoxLayout(details_);
  details->setContentsMargins(0, 6, 0, 6);
  details->setSpacing(0);
  details->addWidget(info_);
  details->addWidget(infoPlaceholder_);
  details->addSpacing(4);
  details->addWidget(url_);
  details->addSpacing(12);
  details->addLayout(actions);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 4, 16, 4);
  column->setSpacing(0);
  column->addWidget(title);
  column->addWidget(details_);

  QPointer<GeoDataItem> self(this);
  // A QCoro task starts at once and runs on after its handle is destroyed, so a local variable is
  // enough here.
  connect(edit_, &QPushButton::clicked, this, [this] { auto editing = editGeoUrl(); });
  connect(sync_, &QPushButton::clicked, this, [this] { auto syncing = runGeoSyncAction(); });
  config_ = context_.container.listen(patchClashConfigProvider,
                                      [this](const auto&, const auto&) { showUrl(); });
  showUrl();
}

GeoDataItem::~GeoDataItem() = default;

// An empty address hides the whole details block, buttons included, and leaves only the title. The
// file is read again on each configuration change as well.
void GeoDataItem::showUrl() {
  const QString url = file_.urlIn(context_.container.read(patchClashConfigProvider).geoXUrl);
  details_->setVisible(!url.isEmpty());
  url_->setText(url);
  readFileInfo();
}

void GeoDataItem::readFileInfo() {
  const QFileInfo file(QDir(home_).filePath(file_.fileName));
  // A directory of the same name counts as absent.
  const bool present = file.exists() && file.isFile();
  info_->setVisible(present);
  infoPlaceholder_->setVisible(!present);
  info_->setText(present ? fileSizeText(file.size()) + QStringLiteral("  ·  ") +
                               relativeTimeText(file.lastModified(), QDateTime::currentDateTime())
                         : QString());
}

QString GeoDataItem::fileInfoText() const {
  // Asks whether the label would be visible if this item were, so the text is also returned while
  // the item itself is not on screen.
  return info_->isVisibleTo(this) ? info_->text() : QString();
}

QString GeoDataItem::urlText() const { return url_->text(); }

void GeoDataItem::setSyncing(bool syncing) {
  syncing_ = syncing;
  sync_->setVisible(!syncing);
  progress_->setVisible(syncing);
}

QCoro::Task<> GeoDataItem::runGeoSyncAction() {
  QPointer<GeoDataItem> self(this);
  CoreClient& core = context_.core;
  const UpdateGeoDataParams params{file_.label, file_.fileName};
  // Captures the core and a copy of the parameters but not this, so the request does not depend on
  // the widget staying alive.
  std::function<QCoro::Task<>()> run = [&core, params] { return sendUpdateGeoData(core, params); };
  SafeRunOptions options;
  options.silence = false;
  options.title = file_.label;
  options.before = [self] {
    if (self) self->setSyncing(true);
  };
  options.after = [self] {
    if (self) self->setSyncing(false);
  };
  co_await safeRun<void>(context_.shell, run, options);
  // The file may have been replaced, so its size and age are read again, after a failure too.
  if (self) self->readFileInfo();
}

QCoro::Task<> GeoDataItem::editGeoUrl() {
  QPointer<GeoDataItem> self(this);
  const QString current = urlText();
  // A default-constructed GeoXUrl supplies the address the dialog offers for a reset.
  const QString reset = file_.urlIn(GeoXUrl{});
  const std::optional<QString> entered = co_await context_.overlay.showDialog<QString>(
      TextInputDialog::geoUrl(UiText::fixed(file_.label), current, reset), this);
  // A dismissed dialog or an unchanged address writes nothing.
  if (!self || !entered || *entered == current) co_return;
  // An empty entry fails this test as well, so an address cannot be cleared from here.
  if (!isDownloadUrl(*entered)) {
    // A notice that asks nothing: one button closes it.
    auto* notice = new TipDialog(UiText::fixed(QStringLiteral("Invalid url")),
                                 UiText::fixed(file_.label), TipDialog::Answers::confirmOnly);
    notice->setObjectName(QStringLiteral("invalidGeoUrl"));
    co_await context_.overlay.showDialog<bool>(notice, this);
    co_return;
  }
  // Read only now, after the dialog has closed, so that settings changed while it was open are not
  // overwritten with old values.
  ClashConfig config = context_.container.read(patchClashConfigProvider);
  config.geoXUrl = file_.withUrl(config.geoXUrl, *entered);
  context_.container.notifier(patchClashConfigProvider).setState(config);
}
