#include "TestRunLeftovers.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr char kRunVariable[] = "TREVANT_TEST_RUN_ID";
// How long the processes of a run that ended on its own may take to end
// after it: the last ones a test killed may still be on their way out.
constexpr auto kGrace = std::chrono::seconds(2);
constexpr auto kPoll = std::chrono::milliseconds(20);

std::string textOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `name` is "trv<letter><run>" or "trv<letter><run>x<number>".
bool isRunAccountName(const std::string& name, pid_t run) {
  if (name.size() < 5 || name.compare(0, 3, "trv") != 0 || name[3] < 'a' || name[3] > 'z') return false;
  const std::string rest = name.substr(4);
  const std::string id = std::to_string(run);
  if (rest.compare(0, id.size(), id) != 0) return false;
  const std::string tail = rest.substr(id.size());
  return tail.empty() || (tail[0] == 'x' && allDigits(tail.substr(1)));
}

// The run's entries of a colon-separated database (/etc/passwd,
// /etc/group): name and number.
std::map<std::string, unsigned> runEntries(const char* database, pid_t run) {
  std::map<std::string, unsigned> entries;
  std::istringstream lines(textOf(database));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, ':');) fields.push_back(field);
    if (fields.size() >= 3 && isRunAccountName(fields[0], run) && allDigits(fields[2])) {
      entries[fields[0]] = unsigned(std::stoul(fields[2]));
    }
  }
  return entries;
}

struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  char state = '?';
  std::set<unsigned> uids;  // real, effective, saved and file system
};

std::vector<ProcessEntry> processes() {
  std::vector<ProcessEntry> all;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (!allDigits(name)) continue;
    ProcessEntry process;
    process.pid = pid_t(std::stol(name));
    // The command may hold spaces and parentheses: the fields follow the
    // last ')'.
    const std::string stat = textOf("/proc/" + name + "/stat");
    const size_t end = stat.rfind(')');
    if (end == std::string::npos) continue;
    std::istringstream fields(stat.substr(end + 1));
    fields >> process.state >> process.parent;
    std::istringstream status(textOf("/proc/" + name + "/status"));
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("Uid:", 0) != 0) continue;
      std::istringstream ids(line.substr(4));
      for (unsigned uid = 0; ids >> uid;) process.uids.insert(uid);
    }
    all.push_back(process);
  }
  return all;
}

// The live processes of the run: this process's descendants and every
// process of the run's accounts.
std::vector<pid_t> runProcesses(const std::set<unsigned>& accountUids) {
  const std::vector<ProcessEntry> all = processes();
  std::map<pid_t, pid_t> parents;
  for (const ProcessEntry& process : all) parents[process.pid] = process.parent;
  const pid_t self = ::getpid();
  auto descends = [&](pid_t pid) {
    for (int depth = 0; depth < 4096 && pid > 1; ++depth) {
      const auto parent = parents.find(pid);
      if (parent == parents.end()) return false;
      if (parent->second == self) return true;
      pid = parent->second;
    }
    return false;
  };
  std::vector<pid_t> found;
  for (const ProcessEntry& process : all) {
    if (process.pid == self || process.state == 'Z') continue;
    const bool ofAnAccount = std::any_of(process.uids.begin(), process.uids.end(),
                                         [&](unsigned uid) { return accountUids.count(uid) != 0; });
    if (ofAnAccount || descends(process.pid)) found.push_back(process.pid);
  }
  return found;
}

void reapChildren() {
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

std::string described(pid_t pid) {
  std::string command = textOf("/proc/" + std::to_string(pid) + "/cmdline");
  std::replace(command.begin(), command.end(), '\0', ' ');
  while (!command.empty() && command.back() == ' ') command.pop_back();
  return std::to_string(pid) + " " + command.substr(0, 120);
}

// Runs a system tool with `argument` to its end, quietly.
void runTool(const char* program, const std::string& argument) {
  const pid_t child = ::fork();
  if (child < 0) return;
  if (child == 0) {
    ::freopen("/dev/null", "w", stdout);
    ::freopen("/dev/null", "w", stderr);
    ::execl(program, program, argument.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Whether `path` lies in one of the run's temporary folders in `bases`.
bool inRunFolder(const std::string& path, pid_t run, const std::vector<std::string>& bases) {
  const std::string mark = "-" + std::to_string(run) + "-";
  for (const std::string& base : bases) {
    const std::string prefix = base + "/trevant-";
    if (path.rfind(prefix, 0) != 0) continue;
    const std::string folder = path.substr(0, path.find('/', prefix.size()));
    if (folder.find(mark, prefix.size()) != std::string::npos) return true;
  }
  return false;
}

// A mount point as /proc/self/mountinfo writes it, its octal escapes
// (a space is "\040") undone.
std::string unescaped(const std::string& field) {
  std::string path;
  for (size_t at = 0; at < field.size(); ++at) {
    if (field[at] == '\\' && at + 3 < field.size()) {
      path += char(std::stoi(field.substr(at + 1, 3), nullptr, 8));
      at += 3;
    } else {
      path += field[at];
    }
  }
  return path;
}

// Unmounts what the run mounted in its folders (an image a killed test
// left mounted), the deepest first, and detaches the loop devices of
// images kept there.
void unmountRunMounts(pid_t run, const std::vector<std::string>& bases) {
  std::vector<std::string> points;
  std::ifstream table("/proc/self/mountinfo");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    fields >> id >> parent >> device >> root >> point;
    point = unescaped(point);
    if (inRunFolder(point, run, bases)) points.push_back(point);
  }
  std::sort(points.begin(), points.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& point : points) {
    if (::umount2(point.c_str(), 0) != 0) ::umount2(point.c_str(), MNT_DETACH);
  }
  std::error_code error;
  for (const fs::directory_entry& loop : fs::directory_iterator("/sys/block", error)) {
    const std::string name = loop.path().filename().string();
    if (name.rfind("loop", 0) != 0) continue;
    std::string backing = textOf(loop.path().string() + "/loop/backing_file");
    while (!backing.empty() && backing.back() == '\n') backing.pop_back();
    if (backing.empty() || !inRunFolder(backing, run, bases)) continue;
    const int fd = ::open(("/dev/" + name).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    ::ioctl(fd, LOOP_CLR_FD, 0);
    ::close(fd);
  }
}

void removeRunFolders(pid_t run, const std::vector<std::string>& bases) {
  const std::string mark = "-" + std::to_string(run) + "-";
  for (const std::string& base : bases) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("trevant-", 0) != 0 || name.find(mark) == std::string::npos) continue;
      if (!fs::is_directory(fs::symlink_status(entry.path(), error))) continue;
      TempDir::removeTree(entry.path().string());
    }
  }
}

}  // namespace

pid_t TestRunLeftovers::id() {
  const char* named = std::getenv(kRunVariable);
  if (named != nullptr && allDigits(named)) return pid_t(std::stol(named));
  return ::getpid();
}

void TestRunLeftovers::nameThisProcessTheRun() { ::setenv(kRunVariable, std::to_string(::getpid()).c_str(), 1); }

std::string TestRunLeftovers::accountName(char kind, int number) {
  std::string name = std::string("trv") + kind + std::to_string(id());
  return number == 0 ? name : name + "x" + std::to_string(number);
}

std::string TestRunLeftovers::sudoersDropIn() { return "/etc/sudoers.d/trevant-test-" + std::to_string(id()); }

std::string TestRunLeftovers::temporaryFolderPattern(const std::string& base, const std::string& what) {
  return base + "/trevant-" + what + "-" + std::to_string(id()) + "-XXXXXX";
}

void TestRunLeftovers::adoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

std::vector<std::string> TestRunLeftovers::temporaryBases() {
  std::vector<std::string> bases{"/tmp", "/dev/shm"};
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (!error && temporary != "/tmp") bases.push_back(temporary.string());
  return bases;
}

std::vector<std::string> TestRunLeftovers::removeAll(pid_t run, const std::vector<std::string>& temporaryBases,
                                                     bool graceful) {
  const std::map<std::string, unsigned> accounts = runEntries("/etc/passwd", run);
  std::set<unsigned> uids;
  for (const auto& account : accounts) uids.insert(account.second);
  const auto deadline = std::chrono::steady_clock::now() + kGrace;
  while (graceful && !runProcesses(uids).empty() && std::chrono::steady_clock::now() < deadline) {
    reapChildren();
    std::this_thread::sleep_for(kPoll);
  }
  std::vector<std::string> left;
  for (const pid_t pid : runProcesses(uids)) left.push_back(described(pid));
  // A process may start another while the others are killed: again until
  // none is left.
  for (int round = 0; round < 100; ++round) {
    const std::vector<pid_t> alive = runProcesses(uids);
    if (alive.empty()) break;
    for (const pid_t pid : alive) ::kill(pid, SIGKILL);
    reapChildren();
    std::this_thread::sleep_for(kPoll);
  }
  reapChildren();
  const std::string dropIn = "/etc/sudoers.d/trevant-test-" + std::to_string(run);
  std::error_code ignored;
  fs::remove(dropIn, ignored);
  fs::remove(dropIn + ".draft", ignored);
  for (const auto& account : accounts) runTool("/usr/sbin/userdel", account.first);
  for (const auto& group : runEntries("/etc/group", run)) runTool("/usr/sbin/groupdel", group.first);
  unmountRunMounts(run, temporaryBases);
  removeRunFolders(run, temporaryBases);
  return left;
}
