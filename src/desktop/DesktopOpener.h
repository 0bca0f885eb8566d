#pragma once

#include <QUrl>
#include <chrono>
#include <functional>

// Opens an address with the handler the desktop has for it, through
// `xdg-open` found on the PATH and started directly (never through a shell),
// with the fully encoded address as its one argument.
//
// The answer says whether the address really opened: not when xdg-open is
// missing, cannot start, or ends with a failure within the grace time; yes
// when it ended successfully, or is still running when the grace time is
// over (some handlers stay in the foreground for as long as they show the
// address). A handler still running then is left running.
//
// `done` runs once, on the calling thread's event loop, never before open()
// returns; call from a thread with an event loop (the main thread).
namespace DesktopOpener {
using Completion = std::function<void(bool opened)>;

inline constexpr const char* kProgram = "xdg-open";
inline constexpr std::chrono::milliseconds kGraceTime{5000};

void open(const QUrl& url, Completion done = {}, std::chrono::milliseconds graceTime = kGraceTime);
}  // namespace DesktopOpener
