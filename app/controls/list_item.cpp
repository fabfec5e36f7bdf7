/*
 * Draws a settings row with a title, an optional subtitle and decorations chosen by its delegate.
 * Mouse, keyboard and switch clicks all end in one tap step, which either calls the delegate's
 * callback directly or starts a coroutine that opens a dialog or page and reports its outcome. The
 * row changes what it shows through its setters, which update the stored settings first and then
 * the widgets.
 */
#include "controls/list_item.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "controls/look_follower.h"
#include "controls/navigator.h"
#include "controls/options_dialog.h"
#include "controls/palette_colors.h"
#include "controls/radio_mark.h"
#include "controls/text_input_dialog.h"
#include "controls/toggle_switch.h"
#include "model/layout_providers.h"
#include "state/provider_container.h"

namespace {

constexpr int defaultTitleGap = 16;
constexpr int oneLineHeight = 56;
constexpr int twoLineHeight = 72;
constexpr int hoverAlpha = 20;
constexpr int pressAlpha = 31;

}  // namespace

ListItem::ListItem(Settings settings, Navigator* navigator, QWidget* parent)
    : QWidget(parent),
      settings_(std::move(settings)),
      navigator_(navigator),
      row_(new QHBoxLayout(this)),
      title_(new QLabel(this)),
      subtitle_(new QLabel(this)) {
  // The row takes focus by keyboard but not by click, so a click does not leave the focus tint
  // behind.
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  const QMargins& p = settings_.padding;
  row_->setContentsMargins(p.left(), p.top() + settings_.minVerticalPadding, p.right(),
                           p.bottom() + settings_.minVerticalPadding);
  row_->setSpacing(settings_.horizontalTitleGap.value_or(defaultTitleGap));
  title_->setObjectName(QStringLiteral("rowTitle"));
  title_->setWordWrap(true);
  subtitle_->setObjectName(QStringLiteral("rowSubtitle"));
  subtitle_->setWordWrap(true);
  subtitle_->setForegroundRole(QPalette::PlaceholderText);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  if (settings_.leading) {
    // The row becomes the parent and so owns the leading widget. Mouse events pass through it, so
    // a press on it counts as a press on the row.
    settings_.leading->setParent(this);
    settings_.leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    row_->addWidget(settings_.leading, 0, Qt::AlignVCenter);
  }
  // The stretch gives the texts all spare width, which pushes a trailing control to the far edge.
  row_->addLayout(texts, 1);
  setSubtitle(settings_.subtitle);
  buildDecorations();
  followLook(*this, [this](const Look&) { showTexts(); });
}

QString ListItem::title() const { return settings_.title(); }

void ListItem::setSubtitle(UiText subtitle) {
  settings_.subtitle = std::move(subtitle);
  const bool shown = static_cast<bool>(settings_.subtitle);
  subtitle_->setVisible(shown);
  // Unless the settings fix a height, showing or clearing the subtitle switches the minimum
  // between 72 and 56.
  setMinimumHeight(settings_.minTileHeight.value_or(shown ? twoLineHeight : oneLineHeight));
  showTexts();
}

void ListItem::showTexts() {
  // Title and subtitle are called anew each time, so running this again picks up whatever they
  // return now.
  const QString title = settings_.title();
  title_->setText(title);
  setAccessibleName(title);
  subtitle_->setText(settings_.subtitle());
  // The trailing switch is a separate widget for assistive tools, so it repeats the row's title as
  // its name.
  if (trailing_) trailing_->setAccessibleName(title);
}

void ListItem::setDelegate(ListItemDelegate delegate) {
  settings_.delegate = std::move(delegate);
  buildDecorations();
}

void ListItem::buildDecorations() {
  const auto* toggle = std::get_if<SwitchDelegate>(&settings_.delegate);
  // A new value of a switch row arrives while the switch is still reporting its click.
  if (auto* shown = qobject_cast<ToggleSwitch*>(trailing_); shown && toggle) {
    // Only a change from switch to switch keeps the widget; other delegate changes go on to
    // rebuild the decorations.
    shown->setValue(toggle->value);
    return;
  }
  // The members are emptied before the old widgets go, so nothing here can reach a dying one.
  // Deletion waits for the event loop, as an old widget may be the sender of the signal being
  // handled; hiding it takes it out of the layout meanwhile.
  for (QWidget* old : {std::exchange(radio_, nullptr), std::exchange(trailing_, nullptr)}) {
    if (!old) continue;
    old->hide();
    old->deleteLater();
  }
  if (const auto* radio = std::get_if<RadioDelegate>(&settings_.delegate)) {
    radio_ = new RadioMark(radio->checked, this);
    // Index 0 places the mark ahead of the leading widget and the texts.
    row_->insertWidget(0, radio_, 0, Qt::AlignVCenter);
  } else if (toggle) {
    auto* control = new ToggleSwitch(toggle->value, this);
    control->setAccessibleName(settings_.title());
    // A click on the switch takes the same path as a tap on the row, so the callback has one
    // source.
    connect(control, &ToggleSwitch::clicked, this, &ListItem::tap);
    trailing_ = control;
    row_->addWidget(trailing_, 0, Qt::AlignVCenter);
  }
}

void ListItem::tap() {
  std::visit(
      [this](const auto& delegate) {
        using D = std::decay_t<decltype(delegate)>;
        if constexpr (std::is_same_v<D, PlainDelegate>) {
          if (settings_.onTap) settings_.onTap();
        } else if constexpr (std::is_same_v<D, InputDelegate>) {
          editInput(delegate);
        } else if constexpr (std::is_same_v<D, OptionsDelegate>) {
          chooseOption(delegate);
        } else if constexpr (std::is_same_v<D, OpenPageDelegate>) {
          openPage(delegate);
        } else if constexpr (std::is_same_v<D, SwitchDelegate>) {
          // The callback gets the opposite of the held value: true when the value is false. The
          // held value stays as it is until setDelegate brings a new one.
          if (delegate.onChanged) delegate.onChanged(!delegate.value);
        } else if constexpr (std::is_same_v<D, RadioDelegate>) {
          if (delegate.onTap) delegate.onTap();
        }
      },
      settings_.delegate);
}

// The delegate is taken by value because the coroutine outlives the call, and setDelegate may
// replace the stored one during the wait.
QCoro::Task<> ListItem::editInput(InputDelegate delegate) {
  if (!navigator_) co_return;
  // Becomes null if the row is destroyed while the dialog is open, in which case the callback is
  // not run.
  const QPointer<ListItem> self(this);
  TextInputDialog::Settings settings;
  settings.title = delegate.title;
  settings.value = delegate.value;
  settings.suffix = delegate.suffix;
  settings.resetValue = delegate.resetValue;
  settings.validator = delegate.validator;
  auto* dialog = new TextInputDialog(settings);
  QCoro::Task<std::optional<QString>> asking =
      navigator_->overlays().showDialog<QString>(dialog, this);
  const std::optional<QString> text = co_await std::move(asking);
  if (!self) co_return;
  // Runs even when the dialog closes without a text, so the callback must accept an empty
  // optional.
  if (delegate.onChanged) delegate.onChanged(text);
}

QCoro::Task<> ListItem::chooseOption(OptionsDelegate delegate) {
  if (!navigator_) co_return;
  const QPointer<ListItem> self(this);
  auto* dialog = new OptionsDialog(delegate.title, delegate.options, delegate.current);
  QCoro::Task<std::optional<int>> asking = navigator_->overlays().showDialog<int>(dialog, this);
  const std::optional<int> index = co_await std::move(asking);
  if (!self) co_return;
  // As with the text input, an empty optional is passed on when no option was chosen.
  if (delegate.onChanged) delegate.onChanged(index);
}

QCoro::Task<> ListItem::openPage(OpenPageDelegate delegate) {
  if (!navigator_ || !delegate.page) co_return;
  const QPointer<ListItem> self(this);
  // These options reach only the side page. The mobile branch builds the page at once and pushes
  // it without them, while the side page is handed the builder itself.
  SidePageOptions options;
  options.maxWidth = delegate.maxWidth;
  options.blurBackground = delegate.blurBackground;
  options.forcePage = delegate.forcePage;
  // On the mobile layout the row grows into its page.
  QCoro::Task<std::optional<QVariant>> opening =
      navigator_->overlays().container().read(isMobileViewProvider)
          ? navigator_->pushPage(delegate.page(SheetType::page), this, this)
          : navigator_->showSidePage(options, delegate.page, this);
  const std::optional<QVariant> result = co_await std::move(opening);
  if (!self) co_return;
  // The callback also hears of a page that closed without a result.
  if (delegate.onChanged) delegate.onChanged(result);
}

void ListItem::mousePressEvent(QMouseEvent* event) {
  // Other buttons go to the base class. A left press does not, so it stays accepted and the
  // matching release comes to this row.
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
}

void ListItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  // The release arrives here even when the pointer has moved off the row, and lifting the button
  // outside cancels the tap.
  if (rect().contains(event->position().toPoint())) tap();
}

void ListItem::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ListItem::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void ListItem::leaveEvent(QEvent*) {
  hovered_ = false;
  // Leaving also drops a pending press, so a release that follows does not tap.
  pressed_ = false;
  update();
}

void ListItem::paintEvent(QPaintEvent*) {
  // At rest the row paints nothing of its own. The tint lies under the labels, because child
  // widgets are drawn after their parent.
  if (!hovered_ && !pressed_ && !hasFocus()) return;
  QPainter painter(this);
  const int alpha = pressed_ ? pressAlpha : hoverAlpha;
  painter.fillRect(rect(), PaletteColors::withAlpha(palette().color(QPalette::WindowText), alpha));
}
