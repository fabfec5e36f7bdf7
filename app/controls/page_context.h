#pragma once

class AccountData;
class AppController;
class AppRoutes;
class AppShell;
class CoreClient;
class Navigator;
class OverlayHost;
class PanelApiClient;
class ProviderContainer;
class SessionStore;
class SignIn;

// What every page is given: the state, the controller, the window's navigator and overlays,
// the app root's routes and the panel session.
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
};
