/*
 * Checks how the program finds out whether an X server has a compositor, and how a shaped window
 * draws itself in either case. The detection runs against a real virtual server, on which the test
 * claims and gives up the compositor's selection itself. The window tests need no server: they put
 * a fixed answer in the shared slot before the window is made.
 */
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>

#include "uikit/CompositingManager.h"
#include "uikit/ShapedWindow.h"
#include "uikit/X11CompositingManager.h"

namespace {

struct FixedCompositingManager : CompositingManager {
  explicit FixedCompositingManager(bool running) : running(running) {}
  bool isRunning() const override { return running; }
  bool running;
};

// Puts a double in the shared slot for one test.
struct SharedCompositor {
  explicit SharedCompositor(bool running) {
    CompositingManager::setShared(std::make_shared<FixedCompositingManager>(running));
  }
  // Empties the slot when the scope ends, even if the test stops early, so later tests do not see
  // the double.
  ~SharedCompositor() { CompositingManager::setShared(nullptr); }
};

// A window shaped as a circle.
struct RoundWindow : ShapedWindow {
  RoundWindow() : ShapedWindow(Qt::Tool) {}
  QPainterPath windowShape() const override {
    QPainterPath shape;
    shape.addEllipse(QRectF(rect()));
    return shape;
  }
};

// A virtual X server of the test's own, on a display number it picks.
class OwnXServer {
 public:
  // Any failure leaves display_ empty: program not found, not started within five seconds, or no
  // number reported. Callers have to check display() before they connect.
  OwnXServer() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) return;
    // With "-displayfd 1" the server picks a free display number and writes it to its standard
    // output. This avoids clashes with servers that already run.
    server_.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("64x64x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
    if (!server_.waitForStarted(5000)) return;
    // The number may arrive in pieces, so it counts as complete when the newline is there. A
    // trimmed "12\n" then gives the display ":12".
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(10000)) number += server_.readAllStandardOutput();
    if (!number.contains('\n')) return;
    display_ = ":" + number.trimmed();
  }
  ~OwnXServer() {
    server_.terminate();
    server_.waitForFinished(5000);
  }
  const QByteArray& display() const { return display_; }

 private:
  QProcess server_;
  QByteArray display_;
};

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
  // The 0 asks the server to create the atom if it does not know the name yet. The reply is
  // allocated by xcb and must be freed by the caller; without a reply the result is XCB_NONE.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

}  // namespace

TEST(CompositingManager, TheScreenComesFromTheDisplayName) {
  // The screen is the number after the dot that follows the display number: ":1.2" gives 2, and
  // the colons inside "[::1]" do not confuse it. An absent or unreadable number gives 0.
  const struct {
    const char* display;
    int screen;
  } cases[] = {{":0", 0}, {":1.2", 2}, {"host:0.1", 1}, {"[::1]:3.4", 4}, {"", 0}, {":0.x", 0}, {"/tmp/x:0", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(X11CompositingManager::screenOfDisplay(c.display), c.screen) << c.display;
  }
}

TEST(CompositingManager, OffX11WindowsAlwaysBlend) {
  // The test programs run on the offscreen platform.
  EXPECT_TRUE(X11CompositingManager().isRunning());
}

TEST(CompositingManager, AnXServerComposesWhileSomeoneOwnsTheScreensSelection) {
  OwnXServer server;
  if (server.display().isEmpty()) GTEST_SKIP() << "no Xvfb";
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(server.display().constData(), &screenNumber);
  ASSERT_EQ(xcb_connection_has_error(connection), 0);
  // The same manager is asked before, during and after the ownership, so it has to look up the
  // owner on each call and not remember an answer.
  const X11CompositingManager manager(connection, screenNumber);
  EXPECT_FALSE(manager.isRunning()) << "a bare server has no compositor";

  // Claim the selection as a compositing manager does.
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  // This window exists just to own the selection and is not mapped.
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  // The number at the end of the name is the screen, so a manager for screen 1 looks at a
  // different selection.
  xcb_set_selection_owner(connection, window, atomNamed(connection, "_NET_WM_CM_S0"), XCB_CURRENT_TIME);
  xcb_flush(connection);
  EXPECT_TRUE(manager.isRunning());
  EXPECT_FALSE(X11CompositingManager(connection, 1).isRunning()) << "another screen's selection";

  // An X server clears a selection when the window that owns it is destroyed.
  xcb_destroy_window(connection, window);
  xcb_flush(connection);
  EXPECT_FALSE(manager.isRunning()) << "the owner went away";
  xcb_disconnect(connection);
}

TEST(ShapedWindow, SeeThroughUnderACompositorAndCutByAMaskWithoutOne) {
  for (const bool compositing : {true, false}) {
    SCOPED_TRACE(compositing ? "compositor" : "none");
    // Declared before the window, so the answer is in place when the window is made and is removed
    // after the window is gone.
    SharedCompositor compositor(compositing);
    RoundWindow window;
    window.resize(100, 60);
    window.show();
    EXPECT_EQ(window.isTranslucent(), compositing);
    EXPECT_EQ(window.testAttribute(Qt::WA_TranslucentBackground), compositing);
    // Without a compositor nothing can blend the window with what is behind it, so the alpha of
    // 100 is raised to the opaque 255.
    EXPECT_EQ(window.shownColor(QColor(10, 20, 30, 100)).alpha(), compositing ? 100 : 255);
    if (compositing) {
      EXPECT_TRUE(window.mask().isEmpty());
    } else {
      EXPECT_TRUE(window.mask().contains(QPoint(50, 30)));
      EXPECT_FALSE(window.mask().contains(QPoint(1, 1))) << "a corner outside the shape";
      window.resize(200, 60);
      // The point lies beyond the old width of 100, so it can be inside only if the mask was built
      // again.
      EXPECT_TRUE(window.mask().contains(QPoint(150, 30))) << "the mask follows the size";
    }
  }
}
