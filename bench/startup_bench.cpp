// The executable as a user runs it: on an X display of its own (Xvfb, the xcb platform with its
// OpenGL), against the stand-in panel, with the keyring of the session bus the bench runs in and
// a stored session, so that the home route shows at start. Per run: the first painted frame, the
// first frame painted with the home route, resident memory 5 s later, again 5 s after the
// payment web page was opened and closed as a user does it, and the time from SIGTERM to exit.
//
//   scripts/with-keyring build/test/keyring build/test/bench/startup
//
// QUORVANE_BENCH_APP names the executable (the Release one for real figures; default: this
// build's), QUORVANE_BENCH_PANEL_PORT the port its configuration sources name (default 18480),
// QUORVANE_BENCH_RUNS the number of runs (5); QUORVANE_BENCH_MAPPINGS=N prints the first run's N
// largest resident mappings at home.
//
// The build's own libraries are first dropped from the page cache, so that the runs map them as
// read back from disk, as after an install and a restart: straight after a link the kernel can map
// the linker's page-cache blocks whole, and the App library then shows up to 2 MB more resident.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app_process.h"
#include "window_paint_watch.h"
#include "xvfb_server.h"

namespace {

struct RunFigures {
  qint64 firstFrameMs = -1;
  qint64 homeFrameMs = -1;
  double residentHomeMb = 0;
  double residentAfterPaymentMb = 0;
  QList<QPair<QString, double>> homeMappings;
  qint64 exitMs = -1;
  QString failure;
};

// A click of the payment walk: where, at the window's first size (750 x 600), and the output
// line to wait for afterwards, if any.
struct Step {
  int x;
  int y;
  int pauseMs;
  const char* waitFor = nullptr;
};

// Past the two sign-in popups (notice, then check-in) to the plans, the first plan's purchase
// with the web payment method, then back out of the page: the leave dialog gives up the payment,
// the paid-check answers that it is not paid, and cancelling the order closes the page.
const std::vector<Step> kPaymentWalk = {
    {628, 433, 600},                                  // notice: close
    {294, 414, 600},                                  // check-in: "Later"
    {44, 272, 1500},                                  // navigation: Plans (below Home)
    {260, 256, 1500},                                 // first plan: Buy
    {420, 564, 2000},                                 // Buy now
    {420, 378, 600},                                  // Web payment
    {420, 440, 6000, "opening in built-in browser"},  // Pay now: the payment web page
    {113, 27, 1500},                                  // back: the leave dialog
    {375, 379, 1500},                                 // leave dialog: give up the payment
    {311, 362, 1500},                                 // not paid yet: think again
    {453, 380, 1500},                                 // cancel the order: the page closes
};

// One start of the executable with a fresh home, watched over X and its output.
class AppRun {
 public:
  AppRun(const QByteArray& display, const QString& executable)
      : watch_(display, clock_), app_(executable, display) {}

  RunFigures run() {
    RunFigures figures;
    if (!watch_.isReady()) {
      figures.failure = QStringLiteral("no X display with the Damage extension");
      return figures;
    }
    app_.writePreferences(R"({"auth_token": "demo-token"})");
    clock_.start();
    app_.start();
    if (!waitFor([&] { return homeShownMs_ >= 0 && watch_.firstPaintFrom(homeShownMs_) >= 0; },
                 20000)) {
      figures.failure = QStringLiteral("the home route was never painted");
      figures.exitMs = app_.terminate();
      return figures;
    }
    figures.firstFrameMs = watch_.paintsMs().front();
    figures.homeFrameMs = watch_.firstPaintFrom(homeShownMs_);
    idle(5000);
    figures.residentHomeMb = app_.residentMegabytes();
    figures.homeMappings = app_.residentByMapping();
    if (walk(kPaymentWalk)) {
      idle(5000);
      figures.residentAfterPaymentMb = app_.residentMegabytes();
    }
    figures.exitMs = app_.terminate();
    return figures;
  }

 private:
  // Reads the app's output and the display's events until the condition holds.
  bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    const qint64 until = clock_.elapsed() + timeoutMs;
    while (!done()) {
      if (clock_.elapsed() > until || !app_.running()) return false;
      pollfd display{watch_.descriptor(), POLLIN, 0};
      ::poll(&display, 1, 2);
      watch_.readEvents();
      if (homeShownMs_ < 0 && app_.output().contains("[APP] route /home"))
        homeShownMs_ = clock_.elapsed();
    }
    return true;
  }

  void idle(int ms) {
    waitFor([] { return false; }, ms);
  }

  bool walk(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      watch_.click(step.x, step.y);
      if (step.waitFor && !waitFor([&] { return app_.output().contains(step.waitFor); }, 10000)) {
        std::printf("the walk did not reach \"%s\"\n", step.waitFor);
        return false;
      }
      idle(step.pauseMs);
      if (!app_.running()) return false;
    }
    return true;
  }

  QElapsedTimer clock_;
  WindowPaintWatch watch_;
  AppProcess app_;
  qint64 homeShownMs_ = -1;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Drops the shared libraries under the executable's build folder from the page cache.
int dropBuildLibraries(const QString& executable) {
  const QString buildRoot = QFileInfo(QFileInfo(executable).absolutePath()).absolutePath();
  int dropped = 0;
  for (QDirIterator it(buildRoot, {QStringLiteral("*.so")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    const int fd = ::open(QFile::encodeName(it.next()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0) ++dropped;
    ::close(fd);
  }
  return dropped;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QString executable =
      environmentOr("QUORVANE_BENCH_APP", QStringLiteral(QUORVANE_EXECUTABLE));
  const int runs = environmentOr("QUORVANE_BENCH_RUNS", QStringLiteral("5")).toInt();
  const int mappingsShown = environmentOr("QUORVANE_BENCH_MAPPINGS", QStringLiteral("0")).toInt();
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
    std::printf("no session bus: run the bench under scripts/with-keyring for the keyring\n");
  StandInPanel panel(environmentOr("QUORVANE_BENCH_PANEL_PORT", QStringLiteral("18480")));
  if (!panel.running()) {
    std::printf("the stand-in panel did not start\n");
    return 1;
  }
  std::printf("%d libraries of the build dropped from the page cache\n",
              dropBuildLibraries(executable));
  std::vector<double> firstFrame, homeFrame, resident, afterPayment, exitTime;
  for (int i = 0; i < runs; ++i) {
    XvfbServer server;
    if (!server.start()) {
      std::printf("Xvfb did not start\n");
      return 1;
    }
    const RunFigures figures = AppRun(server.display(), executable).run();
    if (!figures.failure.isEmpty()) {
      std::printf("run %d: %s\n", i + 1, qPrintable(figures.failure));
      continue;
    }
    std::printf(
        "run %d: first frame %lld ms, home painted %lld ms, resident %.1f MB, after the payment "
        "page %.1f MB, exit %lld ms\n",
        i + 1, figures.firstFrameMs, figures.homeFrameMs, figures.residentHomeMb,
        figures.residentAfterPaymentMb, figures.exitMs);
    if (i == 0)
      for (const auto& [mapping, megabytes] : figures.homeMappings.mid(0, mappingsShown))
        std::printf("  %6.2f MB  %s\n", megabytes, qPrintable(mapping));
    firstFrame.push_back(double(figures.firstFrameMs));
    homeFrame.push_back(double(figures.homeFrameMs));
    resident.push_back(figures.residentHomeMb);
    afterPayment.push_back(figures.residentAfterPaymentMb);
    exitTime.push_back(double(figures.exitMs));
  }
  std::printf(
      "median of %zu runs: first frame %.0f ms, home painted %.0f ms, resident 5 s after home "
      "%.1f MB, after the payment page %.1f MB, exit %.0f ms\n",
      firstFrame.size(), median(firstFrame), median(homeFrame), median(resident),
      median(afterPayment), median(exitTime));
  return firstFrame.empty() ? 1 : 0;
}
