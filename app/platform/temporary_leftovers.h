#pragma once

#include <QString>

// The start-up clean-up of what killed runs left behind, run once the single-instance lock is
// held (no other run of the app uses these files then): the private temporary folder is made
// (0700) or emptied, and the temporary files of atomic writes are removed from the support
// directory's tree. Nothing else is touched.
void removeTemporaryLeftovers(const QString& supportDirectory, const QString& temporaryFolder);

// The exit's clean-up, once nothing uses them: the private temporary folder's files go.
void emptyTemporaryFolder(const QString& temporaryFolder);
