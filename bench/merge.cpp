// Times the merge of a list kept in the settings that a save makes when
// another process changed it too, on two lists of 100,000 folders, and
// prints one line:
//   mine=N theirs=N merge_ms=X merged=N
// The baseline holds 100,000 paths; this process removed a tenth of them and
// added 10,000 of its own at the front, the other removed another tenth and
// added 10,000 spread through the list: two lists of 100,000. merge_ms is
// the best of three runs.
#include <QByteArray>
#include <QVariantList>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "settings/SettingsListMerge.h"

namespace {

constexpr int kItems = 100000;
constexpr int kAdded = 10000;

QVariant folder(const char* side, int number) {
  return QByteArray("/home/user/") + side + "/folder-" + QByteArray::number(number);
}

}  // namespace

int main() {
  QVariantList baseline, mine, theirs;
  for (int n = 0; n < kItems; ++n) baseline.append(folder("shared", n));
  for (int n = 0; n < kAdded; ++n) mine.append(folder("mine", n));
  for (int n = 0; n < kItems; ++n) {
    if (n % 10 != 0) mine.append(baseline[n]);
    if (n % 10 != 5) theirs.append(baseline[n]);
    if (n % (kItems / kAdded) == 0) theirs.append(folder("theirs", n));
  }
  double best = 0;
  qsizetype merged = 0;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    merged = SettingsListMerge::merged(baseline, mine, theirs).size();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = round == 0 ? ms : std::min(best, ms);
  }
  std::printf("mine=%lld theirs=%lld merge_ms=%.1f merged=%lld\n", static_cast<long long>(mine.size()),
              static_cast<long long>(theirs.size()), best, static_cast<long long>(merged));
  return 0;
}
