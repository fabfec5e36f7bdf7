#pragma once

#include "controls/web_engine.h"

// The module's engine: the URL schemes the pages use are declared once, before its first
// profile; without OpenGL its views draw through Qt Quick's software renderer.
class ModuleWebEngine final : public WebEngine {
 public:
  explicit ModuleWebEngine(const WebEngineStart& start);

  WebView* createView(WebViewOptions options, QWidget* parent) override;
};
