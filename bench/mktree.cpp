// Makes a benchmark's folder tree (see TreeGenerator.h) and prints one line:
//   files=N folders=N hard_links=N symlinks=N data_bytes=N deepest=N
// usage: bench_mktree FOLDER FILES [--seed N] [--data-every K]
// FOLDER must not exist yet; on a failure nothing of it is left.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TreeGenerator.h"

namespace {

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s FOLDER FILES [--seed N] [--data-every K]\n", program);
  return 2;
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
  if (argc < 3) return usage(argv[0]);
  TreeGenerator::Options options;
  long long number = 0;
  if (!parseCount(argv[2], 0, number)) return usage(argv[0]);
  options.files = static_cast<long>(number);
  for (int at = 3; at < argc; at += 2) {
    const std::string option = argv[at];
    if (at + 1 >= argc || !parseCount(argv[at + 1], option == "--data-every" ? 1 : 0, number)) return usage(argv[0]);
    if (option == "--seed")
      options.seed = static_cast<uint64_t>(number);
    else if (option == "--data-every")
      options.dataEvery = static_cast<long>(number);
    else
      return usage(argv[0]);
  }
  TreeGenerator::Made made;
  std::string error;
  if (!TreeGenerator::make(argv[1], options, made, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("files=%ld folders=%ld hard_links=%ld symlinks=%ld data_bytes=%lld deepest=%d\n", made.files, made.folders,
              made.hardLinks, made.symlinks, made.dataBytes, made.deepest);
  return 0;
}
