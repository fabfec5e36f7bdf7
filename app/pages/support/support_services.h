#pragma once

class Navigator;
class OverlayHost;
class PanelApiClient;
class ProviderContainer;
struct PageContext;

// What the support pages use of the page context; tests give their own.
struct SupportServices {
  PanelApiClient& panel;
  OverlayHost& overlay;
  Navigator& navigator;
  ProviderContainer& container;
};

SupportServices supportServicesOf(const PageContext& context);
