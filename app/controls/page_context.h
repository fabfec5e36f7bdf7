#pragma once

class AccountData;
class AppController;
class AppPages;
class AppRoutes;
class AppShell;
class CoreClient;
class CoreRuntime;
class MaintenanceActions;
class Navigator;
class OverlayHost;
class PanelApiClient;
class ProviderContainer;
class SessionStore;
class SettingsPages;
class SignIn;
class UpdateChecker;

// What every page is given: the state, the controller, the window's navigator and overlays,
// the app root's routes, the panel session, the core's runtime, the update check, the settings
// pages other areas open, the developer options' maintenance and the pages of other areas.
struct PageContext {
  ProviderContainer& container;
  AppController& controller;
  CoreClient& core;
  Navigator& navigator;
  OverlayHost& overlay;
  AppRoutes& routes;
  AppShell& shell;
  PanelApiClient& panel;
  SessionStore& session;
  SignIn& signIn;
  AccountData& accountData;
  CoreRuntime& runtime;
  UpdateChecker& updates;
  SettingsPages& settingsPages;
  MaintenanceActions& maintenance;
  AppPages& appPages;
};
