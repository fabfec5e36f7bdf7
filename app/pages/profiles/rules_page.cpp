/*
 * Builds the rules page and keeps its two lists in step with the providers. The added rules come
 * from the model, and edits, deletions and drags go to the store, not to the rows; changes in the
 * row count or the selection lead back to showRules, which refreshes the visibility, the check
 * marks and the bar's buttons. The original rules are read from the core for the current profile,
 * with a request number deciding which answer may be shown. The coroutines hold a QPointer to the
 * page and test it after waiting, before they touch a member.
 */
#include "pages/profiles/rules_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/editor_row_delegate.h"
#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/page_scaffold.h"
#include "controls/pop_guard.h"
#include "controls/selectable_list_tile.h"
#include "controls/tip_dialog.h"
#include "core/request_id.h"
#include "l10n/message_catalogue.h"
#include "model/page_providers.h"
#include "model/settings_providers.h"
#include "model/setup_providers.h"
#include "pages/profiles/fitted_list_view.h"
#include "pages/profiles/monospace_font.h"
#include "pages/profiles/original_rules.h"
#include "pages/profiles/profile_icons.h"
#include "pages/profiles/rule_edit_dialog.h"
#include "pages/profiles/rule_list_model.h"
#include "state/provider_container.h"

namespace {

QLabel* sectionTitle(UiText text, QMargins margins) {
  QLabel* label = textLabel(std::move(text));
  bindFont(*label, TextRole::titleSmall, QFont::Bold);
  label->setContentsMargins(margins);
  return label;
}

}  // namespace

RulesPage::RulesPage(PageContext& context, AppDatabase& database, QWidget* parent)
    : QWidget(parent),
      context_(context),
      store_(context.container, database),
      selection_(context.container, makeRequestIdSuffix()),
      addedTitle_(sectionTitle(&AppMessages::addedRules, {16, 16, 16, 4})),
      rules_(new FittedListView),
      model_(new RuleListModel(
          context.container, [this](int from, int to) { reorder(from, to); }, this)),
      originalCount_(new QLabel),
      originalLoading_(new QLabel(QStringLiteral("…"))),
      originals_(new FittedListView),
      originalModel_(new QStringListModel(this)),
      originalEmpty_(textLabel([] { return appMessages().nullTip(appMessages().rule()); })) {
  setObjectName(QStringLiteral("rulesPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scaffold_ = new PageScaffold(&AppMessages::addedRules, scroll, true, this);
  layout->addWidget(scaffold_);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(addedTitle_);
  rules_->setObjectName(QStringLiteral("addedRules"));
  rules_->setFont(monospaceFont(font()));
  SelectableListTile::Actions tile;
  // The new check state passed in is ignored: toggle flips the stored selection, and the
  // provider's change then redraws the mark.
  tile.onCheckboxChanged = [this](const QModelIndex& index, bool) {
    selection_.toggle(model_->item(index.row()).id);
  };
  tile.onTap = [this](const QModelIndex& index) {
    auto editing = editRule(model_->item(index.row()));
  };
  rules_->setItemDelegate(new SelectableListTile(std::move(tile), rules_));
  rules_->setModel(model_);
  rules_->setDragEnabled(true);
  rules_->setAcceptDrops(true);
  rules_->setDropIndicatorShown(true);
  rules_->setDragDropMode(QAbstractItemView::InternalMove);
  rules_->setDefaultDropAction(Qt::MoveAction);
  // Single selection keeps a drag to one row, which is all that RuleListModel::moveRows accepts.
  // The rules ticked for deletion are held in selection_, apart from the view's own selection.
  rules_->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* rulesBox = new QWidget;
  auto* rulesLayout = new QVBoxLayout(rulesBox);
  rulesLayout->setContentsMargins(16, 0, 16, 0);
  rulesLayout->addWidget(rules_);
  column->addWidget(rulesBox);

  auto* header = new QWidget;
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 20, 16, 4);
  headerRow->setSpacing(6);
  headerRow->addWidget(sectionTitle(&AppMessages::getOriginRules, {}));
  originalLoading_->setObjectName(QStringLiteral("originalRulesLoading"));
  originalCount_->setObjectName(QStringLiteral("originalRulesCount"));
  headerRow->addWidget(originalLoading_);
  headerRow->addWidget(originalCount_);
  headerRow->addStretch(1);
  column->addWidget(header);
  originals_->setObjectName(QStringLiteral("originalRules"));
  originals_->setFont(monospaceFont(font()));
  originals_->setItemDelegate(new EditorRowDelegate(originals_));
  originals_->setModel(originalModel_);
  originals_->setSelectionMode(QAbstractItemView::NoSelection);
  originals_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* originalBox = new QWidget;
  auto* originalLayout = new QVBoxLayout(originalBox);
  originalLayout->setContentsMargins(16, 4, 16, 24);
  originalLayout->addWidget(originals_);
  originalEmpty_->setObjectName(QStringLiteral("originalRulesEmpty"));
  originalLayout->addWidget(originalEmpty_);
  column->addWidget(originalBox);
  column->addStretch(1);
  scroll->setWidget(body);

  // With two rules ticked, the first back request clears the ticks and is refused; the next one
  // finds nothing selected and leaves the page.
  new PopGuard(
      this,
      [this]() -> QCoro::Task<bool> {
        const bool leave = selection_.allowBack();
        co_return leave;
      },
      &context_.navigator.backBlock());
  ProviderContainer& container = context.container;
  container.listen(selectedItemsProvider(selection_.key()), this,
                   [this](const QSet<QString>&, const QSet<QString>&) { showRules(); });
  // Visibility depends on whether there are rows at all, so insertions, removals and resets matter
  // here. A move changes no count and needs no refresh.
  connect(model_, &QAbstractItemModel::rowsInserted, this, &RulesPage::showRules);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &RulesPage::showRules);
  connect(model_, &QAbstractItemModel::modelReset, this, &RulesPage::showRules);
  // Each change of profile starts a new load, even while an earlier one is still waiting.
  container.listen(currentProfileIdProvider, this,
                   [this](const std::optional<qint64>&, const std::optional<qint64>& id) {
                     auto loading = loadOriginalRules(id);
                   });
  showRules();
  showOriginalRules(std::nullopt);
  auto loading = loadOriginalRules(container.read(currentProfileIdProvider));
}

// Brings the upper half of the page up to date and may be called at any time. setSelected emits
// dataChanged, which is not among the signals connected to this method, so the call cannot loop.
void RulesPage::showRules() {
  const bool any = model_->rowCount() > 0;
  addedTitle_->setVisible(any);
  rules_->setVisible(any);
  model_->setSelected(selection_.selected());
  showActions();
}

// Makes new buttons on each call and hands them to the scaffold. With nothing selected the bar
// offers adding; with a selection it offers deleting and selecting all instead.
void RulesPage::showActions() {
  QList<QWidget*> actions;
  if (!selection_.isEmpty()) {
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deleteSelectedRules"));
    bindAccessibleName(*remove, &AppMessages::delete_);
    remove->setIconSize(MaterialIcon::barButtonIconSize);
    bindIcon(*remove, profile_icons::remove, &ColorScheme::onSurfaceVariant);
    connect(remove, &QToolButton::clicked, this, [this] { auto deleting = deleteSelected(); });
    actions.append(remove);
    auto* all = textButton(&AppMessages::selectAll);
    all->setObjectName(QStringLiteral("selectAllRules"));
    // The rules are read from the store at the moment of the click, so rules added since the
    // button was made are included.
    connect(all, &QPushButton::clicked, this,
            [this] { selection_.toggleSelectAll(store_.rulesOrEmpty()); });
    actions.append(all);
  } else {
    auto* add = textButton(&AppMessages::add);
    add->setObjectName(QStringLiteral("addRule"));
    connect(add, &QPushButton::clicked, this, [this] { auto adding = editRule(std::nullopt); });
    actions.append(add);
  }
  scaffold_->setActions(actions);
}

// Without a rule the dialog starts a new one. The result goes to putRule in both cases, and a
// dismissed dialog changes nothing.
QCoro::Task<> RulesPage::editRule(std::optional<Rule> rule) {
  QPointer<RulesPage> self(this);
  RuleEditDialog* dialog = nullptr;
  try {
    dialog = new RuleEditDialog(context_.container, context_.overlay, std::move(rule));
  } catch (const std::exception& unreadable) {
    // A stored line that cannot be read gives the editor nothing to start from.
    context_.overlay.showMessage(QString::fromUtf8(unreadable.what()), this);
    co_return;
  }
  QCoro::Task<std::optional<Rule>> editing = context_.overlay.showDialog<Rule>(dialog, this);
  const std::optional<Rule> edited = co_await std::move(editing);
  // The page may have been destroyed while the dialog was open, so self is tested before store_ is
  // used.
  if (self && edited) store_.putRule(*edited);
}

// Asks first, then deletes what is selected when the answer arrives, not what was selected when
// the question was put.
QCoro::Task<> RulesPage::deleteSelected() {
  QPointer<RulesPage> self(this);
  auto* dialog = new TipDialog([] { return appMessages().deleteMultipTip(appMessages().rule()); });
  QCoro::Task<std::optional<bool>> asking = context_.overlay.showDialog<bool>(dialog, this);
  const std::optional<bool> answer = co_await std::move(asking);
  // A dismissed dialog gives no value, which differs from true just as a refusal does, so both
  // leave the rules alone.
  if (!self || answer != true) co_return;
  // The ids have to be read before clear, which empties the set they come from.
  store_.deleteRules(selection_.selected());
  selection_.clear();
}

// Gives the model the plain void function it expects; the coroutine goes on after its task object
// is dropped here.
void RulesPage::reorder(int from, int to) { auto moving = reorderLater(from, to); }

// Dragging the first of three rules to the end arrives as from 0 and to 3, the destination counted
// before the row is taken out. The store answers with an error text, and an empty one means
// success.
QCoro::Task<> RulesPage::reorderLater(int from, int to) {
  QPointer<RulesPage> self(this);
  QCoro::Task<QString> moving = store_.reorderGlobalRules(from, to);
  const QString error = co_await std::move(moving);
  if (self && !error.isEmpty()) context_.overlay.showMessage(error, this);
}

// Shows the loading state at once, then the lines. A failed read also comes back as an empty list,
// so it looks the same as a profile without rules.
QCoro::Task<> RulesPage::loadOriginalRules(std::optional<qint64> profileId) {
  QPointer<RulesPage> self(this);
  // Marks this call as the newest. If profile A starts request 1 and a switch to B starts request
  // 2, a late answer for A compares 1 with 2 and is dropped, so it cannot replace B's lines.
  const quint64 request = ++originalRequest_;
  showOriginalRules(std::nullopt);
  QCoro::Task<QStringList> reading = originalRules(context_.core, profileId);
  const QStringList lines = co_await std::move(reading);
  if (self && request == originalRequest_) showOriginalRules(lines);
}

// Three states share this method: no value means loading, an empty list shows the empty text, and
// a filled list shows the rows with their count, such as "12". The old lines are removed while
// loading, so they are not taken for the new profile's.
void RulesPage::showOriginalRules(const std::optional<QStringList>& lines) {
  originalLoading_->setVisible(!lines);
  originalCount_->setVisible(lines && !lines->isEmpty());
  originalCount_->setText(lines ? QString::number(lines->size()) : QString());
  originalModel_->setStringList(lines.value_or(QStringList()));
  originals_->setVisible(lines && !lines->isEmpty());
  originalEmpty_->setVisible(lines && lines->isEmpty());
}
