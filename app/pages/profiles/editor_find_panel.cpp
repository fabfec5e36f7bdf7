/*
 * Shows the state of an EditorFind and passes the user's input to it. Each control changes the
 * search and then emits changed; the listener is expected to call refresh, which copies the state
 * back into the controls. The panel keeps no pattern or switch state beyond what its widgets
 * display.
 */
#include "pages/profiles/editor_find_panel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "l10n/message_catalogue.h"
#include "pages/profiles/editor_find.h"
#include "pages/profiles/profile_icons.h"

namespace {

constexpr int barHeight = 56;
constexpr int stackedBarHeight = 112;
// Part of both the panel's height and its bottom margin, so the two must agree: 56 + 8 less the
// margins 12 and 20 leaves 32 for the row, enough for the 28 high switches.
constexpr int gapBelow = 8;
constexpr int switchSize = 28;
constexpr int fieldWidth = 360;

QToolButton* switchButton(const QString& name, const QString& text) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setText(text);
  button->setCheckable(true);
  button->setFixedSize(switchSize, switchSize);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QToolButton* iconButton(const QString& name, char32_t icon) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setAutoRaise(true);
  bindIcon(*button, icon, &ColorScheme::onSurfaceVariant, 16);
  button->setIconSize({16, 16});
  return button;
}

}  // namespace

EditorFindPanel::EditorFindPanel(EditorFind& find, bool stacked, QWidget* parent)
    : QWidget(parent),
      find_(find),
      stacked_(stacked),
      field_(new QLineEdit),
      caseSwitch_(switchButton(QStringLiteral("findCase"), QStringLiteral("Aa"))),
      patternSwitch_(switchButton(QStringLiteral("findPattern"), QStringLiteral(".*"))),
      position_(new QLabel),
      previous_(iconButton(QStringLiteral("findPrevious"), profile_icons::arrowUp)),
      next_(iconButton(QStringLiteral("findNext"), profile_icons::arrowDown)),
      close_(iconButton(QStringLiteral("findClose"), MaterialIcon::close)),
      fieldGroup_(new QWidget(this)),
      buttons_(new QWidget(this)) {
  setObjectName(QStringLiteral("editorFindPanel"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::AlternateBase);
  field_->setObjectName(QStringLiteral("findField"));
  position_->setObjectName(QStringLiteral("findPosition"));
  auto* group = new QHBoxLayout(fieldGroup_);
  group->setContentsMargins(0, 0, 0, 0);
  group->setSpacing(8);
  group->addWidget(field_, 1);
  group->addWidget(caseSwitch_);
  group->addWidget(patternSwitch_);
  group->addSpacing(4);
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  row->addStretch(1);
  row->addWidget(previous_);
  row->addWidget(next_);
  row->addSpacing(2);
  row->addWidget(close_);

  // textEdited fires only for the user's typing, so the setText in refresh does not start another
  // search.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    find_.setPattern(text);
    emit changed();
  });
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    if (!find_.hasResult()) return;
    find_.next();
    emit changed();
    // The listeners of changed have run by now; the field takes the focus back so Return can be
    // pressed repeatedly.
    field_->setFocus();
  });
  // Uses clicked rather than toggled, because setChecked in refresh emits toggled and would flip
  // the switch again.
  connect(caseSwitch_, &QToolButton::clicked, this, [this] {
    find_.toggleCaseSensitive();
    emit changed();
  });
  connect(patternSwitch_, &QToolButton::clicked, this, [this] {
    find_.toggleRegularExpression();
    emit changed();
  });
  connect(previous_, &QToolButton::clicked, this, [this] {
    find_.previous();
    emit changed();
  });
  connect(next_, &QToolButton::clicked, this, [this] {
    find_.next();
    emit changed();
  });
  connect(close_, &QToolButton::clicked, this, &EditorFindPanel::closeRequested);
  layOut();
  refresh();
}

void EditorFindPanel::setStacked(bool stacked) {
  if (stacked == stacked_) return;
  stacked_ = stacked;
  layOut();
  // The fixed height depends on the arrangement, so it has to be set anew.
  refresh();
}

QSize EditorFindPanel::sizeHint() const {
  // A closed search takes no height, which refresh applies as the fixed height.
  if (!find_.isOpen()) return {0, 0};
  return {QWidget::sizeHint().width(), (stacked_ ? stackedBarHeight : barHeight) + gapBelow};
}

void EditorFindPanel::refresh() {
  setVisible(find_.isOpen());
  setFixedHeight(sizeHint().height());
  // Setting equal text would still move the cursor to the end while the user edits in the middle.
  if (field_->text() != find_.pattern()) field_->setText(find_.pattern());
  caseSwitch_->setChecked(find_.caseSensitive());
  patternSwitch_->setChecked(find_.regularExpression());
  position_->setText(find_.position(appMessages().none()));
  previous_->setEnabled(find_.hasResult());
  next_->setEnabled(find_.hasResult());
  updateGeometry();
}

void EditorFindPanel::layOut() {
  // A widget accepts a new layout only once the old one is gone. Deleting a layout leaves its
  // widgets alive, so the same ones are arranged again; on the first call there is none and the
  // delete does nothing.
  delete layout();
  fieldGroup_->setMaximumWidth(stacked_ ? QWIDGETSIZE_MAX : fieldWidth);
  if (stacked_) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12 + gapBelow);
    auto* top = new QHBoxLayout;
    top->addWidget(position_);
    top->addWidget(buttons_, 1);
    // Adding the nested layout to the column also makes the panel the parent of its widgets.
    column->addLayout(top);
    column->addSpacing(4);
    column->addWidget(fieldGroup_);
    return;
  }
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12 + gapBelow);
  row->setSpacing(0);
  // The field group grows up to its 360 maximum; the buttons take the remaining width and their
  // leading stretch keeps them at the right.
  row->addWidget(fieldGroup_, 1);
  row->addSpacing(12);
  row->addWidget(position_);
  row->addWidget(buttons_, 1);
}
