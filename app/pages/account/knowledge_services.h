#pragma once

class Navigator;
class PanelApiClient;
class ProviderContainer;

// What the knowledge pages use: the panel, the settings (for the language) and the navigator
// that opens the articles.
struct KnowledgeServices {
  PanelApiClient& panel;
  ProviderContainer& container;
  Navigator& navigator;
};
