/*
 * Keeps the single Preferences window and switches its tabs, both for the static show calls and
 * for key presses. window() and mainView() load the window on demand; loadWindow creates window
 * and view, joins them, and only then runs windowDidLoad, which uses both. Key presses return from
 * the window through its handler to keyDown, which asks tabForKeyDown for a tab and selects it.
 */
#include "windows/PreferencesWC.h"

#include "appstyle/VSLUIConstants.h"
#include "uikit/AttachedSheets.h"
#include "uikit/KeyDownModifiersFlagsChecker.h"
#include "uikit/RoundedCornersClip.h"
#include "uikit/WindowCentering.h"
#include "windows/PreferencesMainView.h"
#include "windows/PreferencesWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

const QRect kPreferencesContentRect(0, 0, 640, 460);
constexpr double kControlsTop = 18.0;
constexpr double kControlsLeading = 24.0;
constexpr quint32 kScanCodeKey1 = 10;
constexpr quint32 kScanCodeKey2 = 11;

// A function-local static is built on the first call, so the factory can be set at any time, even
// before the controller exists. It starts empty.
PreferencesWC::GrantAccessPanelFactory& grantAccessPanelFactory() {
  static PreferencesWC::GrantAccessPanelFactory factory;
  return factory;
}

}  // namespace

void PreferencesWC::setGrantAccessPanelFactory(GrantAccessPanelFactory factory) {
  grantAccessPanelFactory() = std::move(factory);
}

PreferencesWC::PreferencesWC() = default;

PreferencesWC& PreferencesWC::shared() {
  // Allocated and never deleted, so no destructor runs during static destruction, when the
  // application object may already be gone.
  static PreferencesWC* instance = new PreferencesWC;
  return *instance;
}

void PreferencesWC::showPreferences(int) { show(PreferencesMainViewTab::general); }

void PreferencesWC::showPreferencesFullDiskAccess() { show(PreferencesMainViewTab::diskAccess); }

// The tab argument counts only when the window was hidden. With General on screen,
// showPreferencesFullDiskAccess() brings the window forward and leaves General selected; after a
// close, the same call opens on Disk Access.
void PreferencesWC::show(PreferencesMainViewTab tab) {
  PreferencesWC& controller = shared();
  QWidget* window = controller.window();
  if (window->isVisible()) {
    window->raise();
    window->activateWindow();
    return;
  }
  if (!controller.placed_) {
    // Centred at its first showing; afterwards it stays where the user put it.
    controller.placed_ = true;
    WindowCentering::placeInTheCenterOfTheScreen(*window);
  }
  window->show();
  window->raise();
  window->activateWindow();
  controller.mainView()->selectTab(tab);
}

bool PreferencesWC::isVisible() { return shared().window()->isVisible(); }

QWidget* PreferencesWC::window() {
  // The QPointer is null before the first load and again if the window is ever deleted, so this
  // one test covers both. The view is set in the same load, which is why mainView() tests the
  // window too.
  if (!window_) loadWindow();
  return window_;
}

PreferencesMainView* PreferencesWC::mainView() {
  if (!window_) loadWindow();
  return mainView_;
}

void PreferencesWC::loadWindow() {
  window_ = new PreferencesWindow(kPreferencesContentRect);
  RoundedCornersClip::installOnWindowWithoutCompositing(*window_, VSLUIConstants::popupCornerRadius);
  // The panel factory is read on every rebuild, so one set later still counts.
  mainView_ = new PreferencesMainView([]() -> QWidget* {
    const GrantAccessPanelFactory& factory = grantAccessPanelFactory();
    // Calling an empty std::function would throw, so an unset factory answers null instead.
    return factory ? factory() : nullptr;
  });
  window_->setContentView(mainView_);
  // Capturing this is sound because the only instance is never deleted.
  window_->setKeyHandler([this](const QKeyEvent& event) { return keyDown(event); });
  windowDidLoad();
}

void PreferencesWC::windowDidLoad() {
  // The tabs load their defaults once here, not at each showing.
  mainView_->loadDefaultInformationForAllTabs();
  window_->setControlsTop(kControlsTop);
  window_->setControlsLeading(kControlsLeading);
  // Sheets hang from the lower edge of the title and toolbar band.
  AttachedSheets::setSheetTopOffset(*window_, static_cast<int>(mainView_->titleBarHeight()));
}

bool PreferencesWC::windowSystemGivesScanCodes() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

std::optional<PreferencesMainViewTab> PreferencesWC::tabForKeyDown(const QKeyEvent& event, bool useNativeScanCodes) {
  if (!KeyDownModifiersFlagsChecker::isCommandModifierPresent(event)) return std::nullopt;
  // A scan code of 0 means the event carries none, as with synthesized key events, and the choice
  // falls through to the key tests below. On xcb with a French layout the unshifted 1 key yields
  // an ampersand, yet its code 10 still selects General.
  if (useNativeScanCodes && event.nativeScanCode() != 0) {
    if (event.nativeScanCode() == kScanCodeKey1) return PreferencesMainViewTab::general;
    if (event.nativeScanCode() == kScanCodeKey2) return PreferencesMainViewTab::diskAccess;
    // A known but different scan code ends the search, so a key that merely produces the digit 1
    // elsewhere on the keyboard selects nothing.
    return std::nullopt;
  }
  // Keypad digits report the same Qt::Key_1 and Qt::Key_2 and are told apart only by this
  // modifier.
  if (event.modifiers() & Qt::KeypadModifier) return std::nullopt;
  if (event.key() == Qt::Key_1) return PreferencesMainViewTab::general;
  if (event.key() == Qt::Key_2) return PreferencesMainViewTab::diskAccess;
  return std::nullopt;
}

// False hands the key back to the window, which then gives it to its base class.
bool PreferencesWC::keyDown(const QKeyEvent& event) {
  const std::optional<PreferencesMainViewTab> tab = tabForKeyDown(event, windowSystemGivesScanCodes());
  if (!tab) return false;
  mainView()->selectTab(*tab);
  return true;
}
