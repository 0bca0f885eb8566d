#pragma once

#include <functional>

// Runs the points of a table (a kill at each call, a case of many) side by
// side: point(1) .. point(count), each in a forked copy of this process, as
// many at once as this process may use processors. A point must share
// nothing it changes with another: it makes what it needs itself, in
// folders of its own (see PointFolderTest). What a point's checks found is
// reported in the running test at their own file and line, with the
// point's traces, in the order of the points; a point that skips skips the
// test, and one that ends without finishing fails it.
// A forked copy has only the thread that forked (see runUnprivileged()): fit
// for a core test program, whose other threads wait idle.
// A test too slow to run its whole table within CTest's limit is several
// entries (POINT_SLICES in trevant_add_tests): TREVANT_TEST_POINTS=<k>/<n>
// in the environment runs only points k, k + n, k + 2n and so on of each
// table, each still reported by its own number.
// Under ThreadSanitizer, whose runtime cannot follow a copy of a program
// with threads that starts threads of its own, the points are shared among
// new runs of this program that run only the test, side by side, each run
// running its share of the points one after another in its own process,
// each failure naming its point the same way.
class SideBySidePoints {
 public:
  static void run(int count, const std::function<void(int point)>& point);
  // Whether each point runs in a forked copy (false under ThreadSanitizer).
  static bool inForkedCopies();
};
