#pragma once

#include <QList>
#include <QString>

#include "model/profile.h"

// The label as given when no other profile (another id) has it; otherwise the next free copy
// label of the trimmed label (or of the id, when the label is blank): Office(1), Office(2), ...
QString uniqueProfileLabel(const QList<Profile>& profiles, const QString& label, qint64 id);

// "Name(n)" becomes "Name(n+1)"; any other label gets "(1)" appended.
QString nextCopyLabel(const QString& label);
