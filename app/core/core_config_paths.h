#pragma once

#include <QFuture>
#include <QString>
#include <optional>

// <support>/profiles: the profile files and the providers' cache files.
QString profilesPath();

// <support>/scripts/<id>.js: the text of an override script.
QString scriptPathForId(qint64 scriptId);

// <support>/config.yaml: the enciphered configuration the core runs.
QString configFilePath();

// The script's text read on a background worker; absent when the file does not exist.
QFuture<std::optional<QString>> readScriptText(qint64 scriptId);
