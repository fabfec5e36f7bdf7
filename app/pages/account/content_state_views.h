#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The views panel-content pages show while they load, after a failure and without content.
QWidget* makeBusyView(QWidget* parent);
// The error view: an icon, the heading when given, the text in the error colour and "Retry".
QWidget* makeLoadErrorView(const std::optional<QString>& heading, const QString& text,
                           std::function<void()> retry, QWidget* parent);
QWidget* makeEmptyView(char32_t icon, const QString& text,
                       const std::optional<QString>& description, QWidget* parent);
