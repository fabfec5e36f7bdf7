#include <gtest/gtest.h>

#include <QTextDocument>

#include "controls/rich_content_view.h"
#include "fake_panel.h"
#include "panel_test_support.h"
#include "test_support.h"

namespace {

const char* kPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" )"
    R"(height="20" fill="#3366cc"/></svg>)";

QImage resourceOf(RichContentView& view, const QString& url) {
  return view.document()->resource(QTextDocument::ImageResource, QUrl(url)).value<QImage>();
}

TEST(RichContentView, LoadsWebPicturesAndShowsErrorBoxesForTheRest) {
  FakePanel panel;
  panel.script(Json::array(
      {{{"method", "GET"},
        {"path", "/img/good.svg"},
        {"headers", {{"Content-Type", "image/svg+xml"}}},
        {"body", kPicture}},
       {{"method", "GET"}, {"path", "/img/bad.png"}, {"status", 404}, {"body", "gone"}}}));
  const QString good = panel.url(QStringLiteral("/img/good.svg"));
  const QString bad = panel.url(QStringLiteral("/img/bad.png"));
  const QString content =
      QStringLiteral(
          "# Pictures\n\nA **good** picture and two that fail:\n\n![Good](%1)\n\n![Logo](%2)\n\n"
          "![Local](file:///etc/hosts)\n")
          .arg(good, bad);
  RichContentView view(content, RichContentProfile::article);
  view.resize(400, 300);
  view.show();
  ASSERT_TRUE(waitUntil([&] {
    return resourceOf(view, good).width() == 40 && resourceOf(view, bad).height() == 48;
  }));
  EXPECT_EQ(resourceOf(view, good).height(), 20);
  EXPECT_EQ(resourceOf(view, QStringLiteral("file:///etc/hosts")).height(), 48);
  EXPECT_TRUE(panel.requestsTo(QStringLiteral("/etc/hosts")).empty());
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/img/bad.png")).size(), 1u);
  // QUORVANE_SCREENSHOT names a file for a picture of the view (the docs' screenshot).
  if (const QString path = qEnvironmentVariable("QUORVANE_SCREENSHOT"); !path.isEmpty()) {
    view.resize(400, view.heightForWidth(400));
    view.grab().save(path);
  }
}

}  // namespace
