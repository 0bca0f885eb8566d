// Makes a benchmark's folder tree (see TreeGenerator.h) and prints one line:
//   files=N folders=N hard_links=N symlinks=N data_bytes=N deepest=N
// usage: bench/mktree FOLDER FILES [--seed N] [--data-every K]
// FOLDER must not exist yet; on a failure, and when a SIGINT, SIGTERM or
// SIGHUP stops it, nothing of it is left.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TreeGenerator.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: bench/mktree FOLDER FILES [--seed N] [--data-every K]\n");
  return 2;
}

volatile std::sig_atomic_t stopSignal = 0;

void stopMaking(int signal) { stopSignal = signal; }

// The generator stops at the next entry and removes what it made; the
// program then ends by the signal that stopped it.
void stopOnSignals() {
  struct sigaction stopping {};
  stopping.sa_handler = stopMaking;
  sigemptyset(&stopping.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &stopping, nullptr);
}

[[noreturn]] void endByStopSignal() {
  std::signal(stopSignal, SIG_DFL);
  std::raise(stopSignal);
  std::_Exit(128 + stopSignal);
}

// A whole number of at least `least` that is all of `text`.
bool parseCount(const char* text, long long least, long long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text, &end, 10);
  return *text != '\0' && *end == '\0' && errno == 0 && value >= least;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  TreeGenerator::Options options;
  long long number = 0;
  if (!parseCount(argv[2], 0, number)) return usage();
  options.files = static_cast<long>(number);
  for (int at = 3; at < argc; at += 2) {
    const std::string option = argv[at];
    if (at + 1 >= argc || !parseCount(argv[at + 1], option == "--data-every" ? 1 : 0, number)) return usage();
    if (option == "--seed")
      options.seed = static_cast<uint64_t>(number);
    else if (option == "--data-every")
      options.dataEvery = static_cast<long>(number);
    else
      return usage();
  }
  options.stop = &stopSignal;
  stopOnSignals();
  TreeGenerator::Made made;
  std::string error;
  if (!TreeGenerator::make(argv[1], options, made, error)) {
    if (stopSignal != 0) endByStopSignal();
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("files=%ld folders=%ld hard_links=%ld symlinks=%ld data_bytes=%lld deepest=%d\n", made.files, made.folders,
              made.hardLinks, made.symlinks, made.dataBytes, made.deepest);
  return 0;
}
