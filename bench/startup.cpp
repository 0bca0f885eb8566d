// Times the application's start-up, as a user starts it with a folder to
// scan, and prints one line per program:
//   shown_s=S scan_s=S warm_shown_s=S warm_scan_s=S runs=N load=A-B
// Each run starts PROGRAM with "pathToScan:" and a small folder on Qt's
// offscreen platform, in a private home, and measures from just before the
// exec to
//   shown: the main window's first frame, which the program reports on its
//          standard error when TREVANT_STARTUP_TIMESTAMPS is set (a
//          CLOCK_MONOTONIC time stamp, the clock this program reads too);
//   scan:  the first open of the folder, which inotify reports the moment
//          the scan's walker opens it (nothing else opens it).
// Then the program is asked to quit (SIGTERM, as at the end of a session),
// which saves its settings. A fresh run has a new, empty home; the warm run
// after it starts again in that home, with the settings the fresh run left.
// Figures are medians over the rounds; load is the one-minute load average
// before and after. With several programs (an old and a new build) they take
// turns in every round, so a change of load hits them alike, and each line
// starts with program=PATH. A program that writes no time stamps (a build
// from before they existed) gets shown_s=- once its scan has been waiting
// for a first frame for a few seconds.
//   bench_startup ROUNDS PROGRAM...
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using StartupClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kTimestampsVariable = "TREVANT_STARTUP_TIMESTAMPS";
constexpr const char* kShownMark = "trevant-startup shown ";
constexpr auto kRunLimit = std::chrono::seconds(60);
constexpr auto kQuitLimit = std::chrono::seconds(10);
constexpr auto kShownGrace = std::chrono::seconds(3);

[[noreturn]] void failStartup(const std::string& message) {
  std::fprintf(stderr, "bench_startup: %s\n", message.c_str());
  std::exit(1);
}

struct StartupRun {
  double shownSeconds = 0;  // NaN when the program wrote no time stamp
  double scanSeconds = 0;
};

std::string oneMinuteLoad() {
  std::ifstream file("/proc/loadavg");
  std::string load;
  file >> load;
  return load;
}

double startupMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The environment of a run: ours, with the home and the user's folders in
// `home`, the offscreen platform and the program's time stamps.
std::vector<std::string> runEnvironment(const fs::path& home, const fs::path& runtime) {
  const std::vector<std::pair<std::string, std::string>> replaced = {
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / ".config").string()},
      {"XDG_DATA_HOME", (home / ".local/share").string()},
      {"XDG_CACHE_HOME", (home / ".cache").string()},
      {"XDG_STATE_HOME", (home / ".local/state").string()},
      {"XDG_RUNTIME_DIR", runtime.string()},
      {"QT_QPA_PLATFORM", "offscreen"},
      {kTimestampsVariable, "1"},
  };
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable(*entry);
    const std::string name = variable.substr(0, variable.find('='));
    const bool isReplaced = std::any_of(replaced.begin(), replaced.end(),
                                        [&](const auto& pair) { return pair.first == name; });
    if (!isReplaced) environment.push_back(variable);
  }
  for (const auto& [name, value] : replaced) environment.push_back(name + "=" + value);
  return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

double secondsBetween(StartupClock::time_point start, StartupClock::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

// Whether the inotify events in `buffer` include an open of the watched
// folder itself (an event with no name).
bool holdsFolderOpen(const char* buffer, ssize_t length) {
  for (ssize_t offset = 0; offset < length;) {
    const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
    if ((event->mask & IN_OPEN) && event->len == 0) return true;
    offset += ssize_t(sizeof(inotify_event) + event->len);
  }
  return false;
}

// A started program: its process and the read end of its standard error.
class StartedProgram {
 public:
  StartedProgram(const std::string& program, const std::string& folder, std::vector<std::string> environment) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) failStartup("pipe: " + std::string(std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = {program, "pathToScan:" + folder};
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    start_ = StartupClock::now();
    const int error = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    errors_ = pipeEnds[0];
    if (error != 0) failStartup("cannot start " + program + ": " + std::strerror(error));
  }
  ~StartedProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (errors_ >= 0) ::close(errors_);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  StartupClock::time_point start() const { return start_; }
  int errors() const { return errors_; }
  const std::string& output() const { return output_; }

  // Reads what the program wrote; false at its end.
  bool readErrors() {
    char buffer[4096];
    const ssize_t length = ::read(errors_, buffer, sizeof buffer);
    if (length <= 0) return false;
    output_.append(buffer, size_t(length));
    return true;
  }

  // The first frame's time stamp, once the program has written it.
  std::optional<StartupClock::time_point> shownAt() const {
    const size_t mark = output_.find(kShownMark);
    if (mark == std::string::npos) return std::nullopt;
    const size_t end = output_.find('\n', mark);
    if (end == std::string::npos) return std::nullopt;
    const long long nanoseconds = std::atoll(output_.c_str() + mark + std::strlen(kShownMark));
    return StartupClock::time_point(std::chrono::nanoseconds(nanoseconds));
  }

  // Asks the program to quit and waits for it, killing it if it hangs.
  void quit() {
    ::kill(pid_, SIGTERM);
    const auto limit = StartupClock::now() + kQuitLimit;
    while (StartupClock::now() < limit) {
      pollfd descriptor{errors_, POLLIN, 0};
      if (::poll(&descriptor, 1, 100) > 0 && !readErrors()) break;
    }
    int status = 0;
    while (StartupClock::now() < limit) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return;
      }
      ::usleep(10000);
    }
    failStartup("the program did not quit on SIGTERM");
  }

 private:
  pid_t pid_ = 0;
  int errors_ = -1;
  StartupClock::time_point start_;
  std::string output_;
};

class StartupBench {
 public:
  explicit StartupBench(fs::path root) : root_(std::move(root)) {
    folder_ = root_ / "folder";
    runtime_ = root_ / "runtime";
    fs::create_directories(folder_ / "inner");
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
    for (int index = 0; index < 20; ++index) {
      std::ofstream(folder_ / ("file" + std::to_string(index))) << std::string(size_t(4096 * index), 'x');
    }
    watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ < 0 || ::inotify_add_watch(watch_, folder_.c_str(), IN_OPEN) < 0) {
      failStartup("inotify: " + std::string(std::strerror(errno)));
    }
  }
  ~StartupBench() { ::close(watch_); }

  fs::path newHome() {
    const fs::path home = root_ / ("home" + std::to_string(++homes_));
    fs::create_directories(home);
    return home;
  }

  StartupRun run(const std::string& program, const fs::path& home) {
    drainFolderEvents();
    StartedProgram started(program, folder_.string(), runEnvironment(home, runtime_));
    std::optional<StartupClock::time_point> scannedAt;
    const auto limit = started.start() + kRunLimit;
    const auto hasNoTimestamps = [&] { return scannedAt && StartupClock::now() > *scannedAt + kShownGrace; };
    while (!(scannedAt && (started.shownAt() || hasNoTimestamps()))) {
      if (StartupClock::now() > limit) failStartup("no first frame or scan within a minute:\n" + started.output());
      pollfd descriptors[2] = {{started.errors(), POLLIN, 0}, {watch_, POLLIN, 0}};
      if (::poll(descriptors, 2, 100) <= 0) continue;
      if ((descriptors[1].revents & POLLIN) && !scannedAt && folderOpened()) scannedAt = StartupClock::now();
      if ((descriptors[0].revents & (POLLIN | POLLHUP)) && !started.readErrors()) {
        failStartup("the program ended early:\n" + started.output());
      }
    }
    const std::optional<StartupClock::time_point> shownAt = started.shownAt();
    const StartupRun result{shownAt ? secondsBetween(started.start(), *shownAt) : std::nan(""),
                            secondsBetween(started.start(), *scannedAt)};
    started.quit();
    return result;
  }

 private:
  bool folderOpened() {
    char buffer[4096] __attribute__((aligned(__alignof__(inotify_event))));
    bool opened = false;
    ssize_t length;
    while ((length = ::read(watch_, buffer, sizeof buffer)) > 0) opened = opened || holdsFolderOpen(buffer, length);
    return opened;
  }
  void drainFolderEvents() { folderOpened(); }

  fs::path root_;
  fs::path folder_;
  fs::path runtime_;
  int watch_ = -1;
  int homes_ = 0;
};

struct ProgramFigures {
  std::vector<double> shown, scan, warmShown, warmScan;
};

// The median of the measured values, "-" when there are none.
std::string figure(std::vector<double> values) {
  std::erase_if(values, [](double value) { return std::isnan(value); });
  if (values.empty()) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", startupMedian(values));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: %s ROUNDS PROGRAM...\n", argv[0]);
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  const std::vector<std::string> programs(argv + 2, argv + argc);
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/bench-startup-XXXXXX";
  if (!::mkdtemp(pattern.data())) failStartup("mkdtemp: " + std::string(std::strerror(errno)));
  const fs::path root(pattern);
  std::vector<ProgramFigures> figures(programs.size());
  std::string loadBefore = oneMinuteLoad();
  {
    StartupBench bench(root);
    // One untimed start of each brings its libraries into the page cache.
    for (const std::string& program : programs) bench.run(program, bench.newHome());
    for (int round = 0; round < rounds; ++round) {
      for (size_t index = 0; index < programs.size(); ++index) {
        const fs::path home = bench.newHome();
        const StartupRun fresh = bench.run(programs[index], home);
        const StartupRun warm = bench.run(programs[index], home);
        figures[index].shown.push_back(fresh.shownSeconds);
        figures[index].scan.push_back(fresh.scanSeconds);
        figures[index].warmShown.push_back(warm.shownSeconds);
        figures[index].warmScan.push_back(warm.scanSeconds);
      }
    }
  }
  const std::string loadAfter = oneMinuteLoad();
  fs::remove_all(root);
  for (size_t index = 0; index < programs.size(); ++index) {
    const ProgramFigures& program = figures[index];
    const std::string prefix = programs.size() > 1 ? "program=" + programs[index] + " " : "";
    std::printf("%sshown_s=%s scan_s=%s warm_shown_s=%s warm_scan_s=%s runs=%d load=%s-%s\n", prefix.c_str(),
                figure(program.shown).c_str(), figure(program.scan).c_str(), figure(program.warmShown).c_str(),
                figure(program.warmScan).c_str(), rounds, loadBefore.c_str(), loadAfter.c_str());
  }
  return 0;
}
