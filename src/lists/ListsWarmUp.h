#pragma once

// A list's first refresh pays once per process for what its rows need: the
// MIME database, the set of system paths, the style's file icon and the image
// loaders behind it, the row fonts' shaping and glyphs, and the style's first
// scroll bar. Warming them ahead keeps that cost out of the first scan's
// refreshes: the thread-safe part in the background, the rest on the main
// thread once that part is done and the event loop turns.
class ListsWarmUp {
 public:
  // Once per process; later calls do nothing. Main thread, with an
  // application object.
  static void start();

 private:
  static void warmOffMainThread();
  static void warmOnMainThread();
  static void warmScrollBar();
};
