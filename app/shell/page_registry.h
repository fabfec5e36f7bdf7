#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>

#include "controls/app_page.h"
#include "controls/settings_page.h"
#include "model/page_label.h"
#include "model/sheet_type.h"
#include "shell/home_pages.h"

struct PageContext;
class QWidget;

// The pages and routes of the app, made for the shell from the page targets.
class PageRegistry : public HomePages {
 public:
  // The body of a GET through the app's download client, for texts imported from an address.
  using UrlTextFetch = std::function<QCoro::Task<QByteArray>(QString url)>;

  PageRegistry(PageContext& context, UrlTextFetch fetchUrlText)
      : context_(context), fetchUrlText_(std::move(fetchUrlText)) {}

  // The page of a navigation item; null when no page target provides it.
  QWidget* makePage(PageLabel label, QWidget* parent) const override;
  bool hasPage(PageLabel label) const override;
  // A route of the app root other than "/" and "/home"; null for an unknown name.
  QWidget* makeRoute(const QString& name, QWidget* parent) const;
  // The settings entry of the side column (the tools page); null when not provided.
  QWidget* makeSettingsPage(SheetType type, QWidget* parent) const;
  bool hasSettingsPage() const override;
  // A settings page in the form it opens in; null when no page target provides it.
  QWidget* makeSettingsSection(SettingsPage page, SheetType type, QWidget* parent) const;
  bool hasSettingsSection(SettingsPage page) const;
  // A page another area opens, in the form it opens in; null when no page target provides it.
  QWidget* makeAppPage(AppPage page, const QString& argument, SheetType type) const;
  bool hasAppPage(AppPage page) const;
  // The language row of the tools page's settings section.
  QWidget* makeLanguageRow(QWidget* parent) const;

  PageContext& context() const { return context_; }

 private:
  PageContext& context_;
  UrlTextFetch fetchUrlText_;
};
