/*
 * Collects a ticket's subject, priority and message and hands them to whoever opened the dialog as
 * its closing result. The dialog sends nothing itself: cancelling closes it with false, and a
 * valid form closes it with a map of the three values.
 */
#include "pages/support/create_ticket_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/form_field.h"
#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"

namespace {

constexpr int kContentLines = 3;

}  // namespace

CreateTicketDialog::CreateTicketDialog(QWidget* parent)
    : DialogFrame(&AppMessages::createTicket, parent) {
  const AppMessages& m = appMessages();
  auto* form = new QWidget(this);
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  title_ = new FormField({m.ticketTitle(), {}, {}, 1, false}, {}, form);
  layout->addWidget(title_);
  layout->addWidget(textLabel(&AppMessages::priority, form));
  level_ = new QComboBox(form);
  // The number stored with each item is what submit() returns as the level, so the result depends
  // neither on the translated label nor on the row's position.
  level_->addItem(m.low(), 0);
  level_->addItem(m.medium(), 1);
  level_->addItem(m.high(), 2);
  layout->addWidget(level_);
  content_ = new FormField({m.ticketContent(), {}, {}, kContentLines, false}, {}, form);
  layout->addWidget(content_);
  form->setMinimumWidth(320);
  setContent(form);
  connect(addAction(&AppMessages::cancel), &QPushButton::clicked, this,
          [this] { OverlayRoute::close(this, false); });
  connect(addAction(&AppMessages::create, ActionStyle::filled), &QPushButton::clicked, this,
          &CreateTicketDialog::submit);
}

// Both texts are trimmed first, so one made only of blanks counts as empty, and the result carries
// the trimmed form.
void CreateTicketDialog::submit() {
  const AppMessages& m = appMessages();
  const QString subject = title_->text().trimmed();
  const QString message = content_->text().trimmed();
  // Both fields are checked before returning, so two empty ones show their errors together.
  // Passing no text clears an error left from an earlier try.
  title_->showError(subject.isEmpty() ? std::optional(m.pleaseInputTicketTitle()) : std::nullopt);
  content_->showError(message.isEmpty() ? std::optional(m.pleaseInputTicketContent())
                                        : std::nullopt);
  if (subject.isEmpty() || message.isEmpty()) return;
  OverlayRoute::close(this, QVariantMap{{QStringLiteral("subject"), subject},
                                        {QStringLiteral("level"), level_->currentData()},
                                        {QStringLiteral("message"), message}});
}
