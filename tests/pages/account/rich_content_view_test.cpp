/*
 * Serves small pictures from a scripted panel and checks what two widgets do with the picture
 * addresses they are given. The RichContentView tests read the images out of the view's text
 * document through resourceOf, while the CoverImage test asks the widget for its state. Loading is
 * asynchronous, so the panel is scripted first, the widget is built with addresses from that
 * panel, and the test then waits for a condition before it checks the rest.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTextDocument>

#include "controls/rich_content_view.h"
#include "fake_panel.h"
#include "pages/account/cover_image.h"
#include "panel_test_support.h"
#include "test_support.h"

namespace {

const char* kPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" )"
    R"(height="20" fill="#3366cc"/></svg>)";

// A real picture on the disk, at a file: address.
QString localPicture(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("local.svg"));
  // The file object closes on return, so the whole picture is on the disk before a widget gets its
  // address. The folder goes with `dir`, which the caller must keep for as long as the address is
  // in use.
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kPicture);
  return QUrl::fromLocalFile(path).toString();
}

QImage resourceOf(RichContentView& view, const QString& url) {
  // An address without an image gives a null QImage of width and height 0, so the tests can poll
  // this before anything has loaded.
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
  QTemporaryDir dir;
  const QString local = localPicture(dir);
  const QString content =
      QStringLiteral(
          "# Pictures\n\nA **good** picture and two that fail:\n\n![Good](%1)\n\n![Logo](%2)\n\n"
          "![Local](%3)\n")
          .arg(good, bad, local);
  RichContentView view(content, RichContentProfile::article);
  view.resize(400, 300);
  view.show();
  // The two answers may arrive in either order, so one condition waits for both: width 40 for the
  // decoded picture, height 48 for the error box.
  ASSERT_TRUE(waitUntil([&] {
    return resourceOf(view, good).width() == 40 && resourceOf(view, bad).height() == 48;
  }));
  EXPECT_EQ(resourceOf(view, good).height(), 20);
  // The decodable picture on the disk is refused: only web pictures load.
  EXPECT_EQ(resourceOf(view, local).height(), 48);
  // The failed address was asked for once and not tried again.
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/img/bad.png")).size(), 1u);
  // QUORVANE_SCREENSHOT names a file for a picture of the view (the docs' screenshot).
  if (const QString path = qEnvironmentVariable("QUORVANE_SCREENSHOT"); !path.isEmpty()) {
    view.resize(400, view.heightForWidth(400));
    view.grab().save(path);
  }
}

// While a picture loads, a ring turns in its place; then the picture takes it.
TEST(RichContentView, ALoadingPictureShowsAProgressRing) {
  FakePanel panel;
  // The delay holds the answer back long enough for the ring to be seen before the picture
  // replaces it.
  panel.script(Json::array({{{"method", "GET"},
                             {"path", "/img/slow.svg"},
                             {"delay", 0.6},
                             {"headers", {{"Content-Type", "image/svg+xml"}}},
                             {"body", kPicture}}}));
  const QString slow = panel.url(QStringLiteral("/img/slow.svg"));
  for (const RichContentProfile profile :
       {RichContentProfile::article, RichContentProfile::notice}) {
    RichContentView view(QStringLiteral("![Slow](%1)").arg(slow), profile);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !resourceOf(view, slow).isNull(); }));
    // The first image that is not null is the ring. This copy stays as it is when the picture
    // later takes its place in the document.
    const QImage ring = resourceOf(view, slow);
    EXPECT_EQ(ring.height(), profile == RichContentProfile::article ? 120 : 72);
    // Counts the pixels that are not fully transparent, since an empty image of the right height
    // would pass the size check.
    int painted = 0;
    for (int x = 0; x < ring.width(); ++x)
      for (int y = 0; y < ring.height(); ++y) painted += qAlpha(ring.pixel(x, y)) > 0;
    EXPECT_GT(painted, 50);
    ASSERT_TRUE(waitUntil([&] { return resourceOf(view, slow).width() == 40; }));
  }
}

TEST(CoverImage, LoadsWebPicturesOnly) {
  FakePanel panel;
  panel.script(Json::array({{{"method", "GET"},
                             {"path", "/img/cover.svg"},
                             {"headers", {{"Content-Type", "image/svg+xml"}}},
                             {"body", kPicture}}}));
  // Declared before both covers, which take it by reference, so it is destroyed after them.
  QNetworkAccessManager network;
  CoverImage web(QUrl(panel.url(QStringLiteral("/img/cover.svg"))), network, 180);
  QTemporaryDir dir;
  CoverImage local(QUrl(localPicture(dir)), network, 180);
  EXPECT_TRUE(waitUntil([&] { return web.hasImage(); }));
  // Gives the local cover time to load by mistake; hasFailed then tells a refusal from a load
  // still under way.
  spinFor(200ms);
  EXPECT_FALSE(local.hasImage());
  EXPECT_TRUE(local.hasFailed());
}

}  // namespace
