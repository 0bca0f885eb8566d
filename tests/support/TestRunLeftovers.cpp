#include "TestRunLeftovers.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "RunningProcess.h"
#include "TempDir.h"
#include "TestRunId.h"
#include "TestRunNames.h"

namespace fs = std::filesystem;

namespace {

// How long the processes of a run that ended on its own may take to end
// after it: the last ones a test killed may still be on their way out.
constexpr auto kGrace = std::chrono::seconds(2);
constexpr auto kPoll = std::chrono::milliseconds(20);
// userdel's exit status when a process of the account still runs (a
// killed one its parent has not reaped yet).
constexpr int kAccountInUse = 8;
// userdel's exit statuses when it cannot update the account files, the
// group files or the subordinate id files (/etc/subuid, /etc/subgid, where
// useradd gives each account a range): among other causes, another program
// holds their lock (a useradd of another run, an administrator's vipw),
// which it lets go soon.
constexpr int kAccountFilesNotUpdated = 1;
constexpr int kGroupFilesNotUpdated = 10;
constexpr int kSubordinateUidsNotUpdated = 16;
constexpr int kSubordinateGidsNotUpdated = 18;
// How long the sweep waits for another program to let go of those files.
constexpr auto kLockWait = std::chrono::seconds(20);
// A gone run's processes may hold runs of their own (a test program a test
// started), which are gone once those processes are killed.
constexpr int kSweepRounds = 3;

std::string textOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// An account of a test run: named as test runs name their accounts, and
// marked by the run in its comment (see TestRunNames::accountComment).
struct RunAccount {
  std::string name;
  std::string run;
  unsigned uid = 0;
  unsigned gid = 0;
};

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream parts(line);
  for (std::string field; std::getline(parts, field, ':');) fields.push_back(field);
  return fields;
}

bool isNumber(const std::string& text) {
  return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The accounts of /etc/passwd that a test run made: named as a run's and
// marked by a run, which is theirs. An account that only has such a name
// is someone else's.
std::vector<RunAccount> runAccounts() {
  std::vector<RunAccount> accounts;
  std::istringstream lines(textOf("/etc/passwd"));
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() < 5 || !isNumber(fields[2]) || !isNumber(fields[3])) continue;
    std::string run = TestRunNames::runOfAccountComment(fields[4]);
    if (run.empty() || TestRunNames::runOfAccount(fields[0]).empty()) continue;
    accounts.push_back({fields[0], std::move(run), unsigned(std::stoul(fields[2])), unsigned(std::stoul(fields[3]))});
  }
  return accounts;
}

std::vector<RunAccount> accountsOf(const std::string& run) {
  std::vector<RunAccount> accounts = runAccounts();
  accounts.erase(std::remove_if(accounts.begin(), accounts.end(), [&](const RunAccount& account) { return account.run != run; }),
                 accounts.end());
  return accounts;
}

std::set<unsigned> uidsOf(const std::vector<RunAccount>& accounts) {
  std::set<unsigned> uids;
  for (const RunAccount& account : accounts) uids.insert(account.uid);
  return uids;
}

bool listsAny(const std::string& members, const std::vector<RunAccount>& accounts) {
  std::istringstream names(members);
  for (std::string name; std::getline(names, name, ',');) {
    if (std::any_of(accounts.begin(), accounts.end(), [&](const RunAccount& account) { return account.name == name; }))
      return true;
  }
  return false;
}

// The groups of /etc/group that go with `accounts`: the own group of one of
// them (named as it, its primary group), as useradd made it, and a group
// named as a run's that lists one of them as a member. A group that only
// has a run's name is someone else's.
std::vector<std::string> groupsOf(const std::vector<RunAccount>& accounts) {
  std::vector<std::string> groups;
  std::istringstream lines(textOf("/etc/group"));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() < 3 || !isNumber(fields[2])) continue;
    fields.resize(4);
    const unsigned gid = unsigned(std::stoul(fields[2]));
    const bool own = std::any_of(accounts.begin(), accounts.end(),
                                 [&](const RunAccount& account) { return account.name == fields[0] && account.gid == gid; });
    const bool joined = !TestRunNames::runOfAccount(fields[0]).empty() && listsAny(fields[3], accounts);
    if (own || joined) groups.push_back(fields[0]);
  }
  return groups;
}

// The sudoers drop-in (or its draft) `name` of /etc/sudoers.d, and the run
// it belongs to: the one its first line marks (see
// TestRunNames::dropInMark), or for an empty draft (one a run killed as it
// began to write it left) the one its name says.
struct RunDropIn {
  std::string path;
  std::string run;
};

std::optional<RunDropIn> runDropIn(const std::string& name) {
  const std::string named = TestRunNames::runOfDropIn(name);
  if (named.empty()) return std::nullopt;
  const std::string path = "/etc/sudoers.d/" + name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::string text(256, '\0');
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const ssize_t got = regular ? ::read(fd, text.data(), text.size()) : -1;
  ::close(fd);
  if (got < 0) return std::nullopt;
  text.resize(size_t(got));
  const bool draft = name.size() > 6 && name.compare(name.size() - 6, 6, ".draft") == 0;
  if (draft && text.empty()) return RunDropIn{path, named};
  std::string run = TestRunNames::runOfDropInMark(text.substr(0, text.find('\n')));
  if (run.empty()) return std::nullopt;
  return RunDropIn{path, std::move(run)};
}

std::vector<RunDropIn> runDropIns() {
  std::vector<RunDropIn> dropIns;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/etc/sudoers.d", error)) {
    if (std::optional<RunDropIn> dropIn = runDropIn(entry.path().filename().string())) dropIns.push_back(*dropIn);
  }
  return dropIns;
}

// This process and its ancestors, which no cleanup ends.
std::set<pid_t> selfAndAncestors(const std::map<pid_t, pid_t>& parents) {
  std::set<pid_t> line;
  for (pid_t pid = ::getpid(); pid > 0 && line.insert(pid).second;) {
    const auto parent = parents.find(pid);
    if (parent == parents.end()) break;
    pid = parent->second;
  }
  return line;
}

// The users whose processes and folders may be a run's: this process's own
// user (a run's leftovers are swept by runs of the same user; another
// user's are left to that user's) and the run's accounts.
std::set<unsigned> runUsers(const std::set<unsigned>& accountUids) {
  std::set<unsigned> users = accountUids;
  users.insert(::geteuid());
  return users;
}

// Whether the process runs as the run's users alone: a process of another
// user that carries a run's id only claims to be the run's.
bool runsAsRunUsers(const RunningProcess& process, const std::set<unsigned>& users) {
  return !process.uids.empty() &&
         std::all_of(process.uids.begin(), process.uids.end(), [&](unsigned uid) { return users.count(uid) != 0; });
}

// The live processes of the run: those that carry its id and run as its
// users, those of its accounts and, with `descendants`, this process's
// descendants.
std::vector<pid_t> runProcesses(const std::string& run, const std::set<unsigned>& accountUids, bool descendants) {
  const std::vector<RunningProcess> all = RunningProcess::all();
  std::map<pid_t, pid_t> parents;
  for (const RunningProcess& process : all) parents[process.pid] = process.parent;
  const std::set<pid_t> spared = selfAndAncestors(parents);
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
  const std::set<unsigned> users = runUsers(accountUids);
  std::vector<pid_t> found;
  for (const RunningProcess& process : all) {
    if (spared.count(process.pid) != 0 || process.ended()) continue;
    const bool ofAnAccount = std::any_of(process.uids.begin(), process.uids.end(),
                                         [&](unsigned uid) { return accountUids.count(uid) != 0; });
    const bool carriesTheRun = process.run == run && runsAsRunUsers(process, users);
    if (carriesTheRun || ofAnAccount || (descendants && descends(process.pid))) found.push_back(process.pid);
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

// Kills the run's processes; a process may start another while the others
// are killed: again until none is left.
void killRunProcesses(const std::string& run, const std::set<unsigned>& accountUids, bool descendants) {
  for (int round = 0; round < 100; ++round) {
    const std::vector<pid_t> alive = runProcesses(run, accountUids, descendants);
    if (alive.empty()) break;
    for (const pid_t pid : alive) ::kill(pid, SIGKILL);
    reapChildren();
    std::this_thread::sleep_for(kPoll);
  }
  reapChildren();
}

// Runs a system tool with `argument` to its end, quietly: its exit status.
int runTool(const char* program, const std::string& argument) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::freopen("/dev/null", "w", stdout);
    ::freopen("/dev/null", "w", stderr);
    ::execl(program, program, argument.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether userdel's exit status `status` asks for another try: a killed
// process of the account counts as its use until it is reaped, and another
// program may hold the lock of the files userdel updates for a moment.
bool worthAnotherTry(int status, std::chrono::steady_clock::time_point started) {
  const auto waited = std::chrono::steady_clock::now() - started;
  if (status == kAccountInUse) return waited < kGrace;
  const bool filesHeld = status == kAccountFilesNotUpdated || status == kGroupFilesNotUpdated ||
                         status == kSubordinateUidsNotUpdated || status == kSubordinateGidsNotUpdated;
  return filesHeld && waited < kLockWait;
}

void removeAccounts(const std::vector<RunAccount>& accounts) {
  // Their groups are known only while the accounts are there.
  const std::vector<std::string> groups = groupsOf(accounts);
  for (const RunAccount& account : accounts) {
    const auto started = std::chrono::steady_clock::now();
    while (worthAnotherTry(runTool("/usr/sbin/userdel", account.name), started)) {
      reapChildren();
      std::this_thread::sleep_for(kPoll);
    }
  }
  // userdel removes an account's own group itself, unless another account
  // has it as its primary group; a group it joined stays.
  for (const std::string& group : groups) runTool("/usr/sbin/groupdel", group);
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

std::vector<std::string> mountPoints() {
  std::vector<std::string> points;
  std::ifstream table("/proc/self/mountinfo");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    fields >> id >> parent >> device >> root >> point;
    points.push_back(unescaped(point));
  }
  return points;
}

// The loop devices' names and the files they hold.
std::map<std::string, std::string> loopBackings() {
  std::map<std::string, std::string> backings;
  std::error_code error;
  for (const fs::directory_entry& loop : fs::directory_iterator("/sys/block", error)) {
    const std::string name = loop.path().filename().string();
    if (name.rfind("loop", 0) != 0) continue;
    std::string backing = textOf(loop.path().string() + "/loop/backing_file");
    while (!backing.empty() && backing.back() == '\n') backing.pop_back();
    if (!backing.empty()) backings[name] = backing;
  }
  return backings;
}

// The folders named as runs' right in one of `bases` that hold `path` (or
// are it), by run: more than one where a run's temporary folder lies in
// another's. A folder named as a run's elsewhere is someone else's.
std::map<std::string, std::string> runFoldersHolding(const std::string& path, const std::vector<std::string>& bases) {
  std::map<std::string, std::string> folders;
  for (const std::string& base : bases) {
    std::error_code error;
    for (const std::string& form : {base, fs::weakly_canonical(base, error).string()}) {
      if (form.empty() || path.rfind(form + "/", 0) != 0) continue;
      const std::string rest = path.substr(form.size() + 1);
      const std::string name = rest.substr(0, rest.find('/'));
      const std::string run = TestRunNames::runOfFolder(name);
      if (!run.empty()) folders.emplace(run, form + "/" + name);
    }
  }
  return folders;
}

// Whether `path` is a folder (not a link to one) of the run's users: a
// folder of another user that only has a run's name is that user's.
bool isRunsOwnFolder(const std::string& path, const std::set<unsigned>& users) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && users.count(status.st_uid) != 0;
}

bool liesInRunFolder(const std::string& path, const std::string& run, const std::vector<std::string>& bases,
                     const std::set<unsigned>& users) {
  const std::map<std::string, std::string> folders = runFoldersHolding(path, bases);
  const auto folder = folders.find(run);
  return folder != folders.end() && isRunsOwnFolder(folder->second, users);
}

// Unmounts what is mounted in the run's folders (an image a killed test
// left mounted), the deepest first, and detaches the loop devices of
// images kept there.
void unmountRunMounts(const std::string& run, const std::vector<std::string>& bases, const std::set<unsigned>& users) {
  std::vector<std::string> points;
  for (const std::string& point : mountPoints()) {
    if (liesInRunFolder(point, run, bases, users)) points.push_back(point);
  }
  std::sort(points.begin(), points.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  // A path read from the table may lead through a link made since (in a
  // folder mounted over the run's): the last one is never followed.
  for (const std::string& point : points) {
    if (::umount2(point.c_str(), UMOUNT_NOFOLLOW) != 0) ::umount2(point.c_str(), MNT_DETACH | UMOUNT_NOFOLLOW);
  }
  for (const auto& [loop, backing] : loopBackings()) {
    if (!liesInRunFolder(backing, run, bases, users)) continue;
    const int fd = ::open(("/dev/" + loop).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    ::ioctl(fd, LOOP_CLR_FD, 0);
    ::close(fd);
  }
}

// The entries of the temporary folders, by name.
std::vector<fs::path> entriesOfBases(const std::vector<std::string>& bases) {
  std::vector<fs::path> entries;
  for (const std::string& base : bases) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) entries.push_back(entry.path());
  }
  return entries;
}

void removeRunFolders(const std::string& run, const std::vector<std::string>& bases, const std::set<unsigned>& users) {
  for (const fs::path& entry : entriesOfBases(bases)) {
    if (TestRunNames::runOfFolder(entry.filename().string()) != run) continue;
    if (isRunsOwnFolder(entry.string(), users)) TempDir::removeTree(entry.string());
  }
}

// Removes all of the run; answers the processes that were left.
std::vector<std::string> removeRun(const std::string& run, const std::vector<std::string>& bases, bool graceful,
                                   bool descendants) {
  const std::vector<RunAccount> accounts = accountsOf(run);
  const std::set<unsigned> uids = uidsOf(accounts);
  const auto deadline = std::chrono::steady_clock::now() + kGrace;
  while (graceful && !runProcesses(run, uids, descendants).empty() && std::chrono::steady_clock::now() < deadline) {
    reapChildren();
    std::this_thread::sleep_for(kPoll);
  }
  std::vector<std::string> left;
  for (const pid_t pid : runProcesses(run, uids, descendants)) left.push_back(described(pid));
  killRunProcesses(run, uids, descendants);
  for (const RunDropIn& dropIn : runDropIns()) {
    if (dropIn.run == run) ::unlink(dropIn.path.c_str());
  }
  // The folders before the accounts: a folder of an account is known as the
  // run's only while the account is there.
  const std::set<unsigned> users = runUsers(uids);
  unmountRunMounts(run, bases, users);
  removeRunFolders(run, bases, users);
  removeAccounts(accounts);
  return left;
}

// Every run that something on the machine is named with or carries.
std::set<std::string> namedRuns(const std::vector<std::string>& bases) {
  std::set<std::string> runs;
  auto add = [&](const std::string& run) {
    if (!run.empty()) runs.insert(run);
  };
  for (const RunAccount& account : runAccounts()) add(account.run);
  for (const RunDropIn& dropIn : runDropIns()) add(dropIn.run);
  std::error_code error;
  for (const fs::path& entry : entriesOfBases(bases)) add(TestRunNames::runOfFolder(entry.filename().string()));
  std::vector<std::string> paths = mountPoints();
  for (const auto& loop : loopBackings()) paths.push_back(loop.second);
  for (const std::string& path : paths) {
    for (const auto& [run, folder] : runFoldersHolding(path, bases)) runs.insert(run);
  }
  for (const RunningProcess& process : RunningProcess::all()) {
    if (TestRunId::isId(process.run)) add(process.run);
  }
  return runs;
}

}  // namespace

std::string TestRunLeftovers::accountName(char kind, int number) {
  return TestRunNames::account(TestRunId::current(), kind, number);
}

std::string TestRunLeftovers::accountComment() { return TestRunNames::accountComment(TestRunId::current()); }

std::string TestRunLeftovers::sudoersDropIn() { return TestRunNames::sudoersDropIn(TestRunId::current()); }

std::string TestRunLeftovers::dropInMark() { return TestRunNames::dropInMark(TestRunId::current()); }

std::string TestRunLeftovers::temporaryFolderPattern(const std::string& base, const std::string& what) {
  return TestRunNames::temporaryFolderPattern(base, what, TestRunId::current());
}

void TestRunLeftovers::adoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

std::vector<std::string> TestRunLeftovers::temporaryBases() {
  std::vector<std::string> bases{"/tmp", "/dev/shm"};
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (!error && temporary != "/tmp" && temporary != "/dev/shm") bases.push_back(temporary.string());
  return bases;
}

std::vector<std::string> TestRunLeftovers::removeAll(const std::string& run,
                                                     const std::vector<std::string>& temporaryBases, bool graceful) {
  return removeRun(run, temporaryBases, graceful, true);
}

void TestRunLeftovers::removeGoneRuns(const std::vector<std::string>& temporaryBases) {
  if (TestRunId::isGuest()) return;
  for (int round = 0; round < kSweepRounds; ++round) {
    std::vector<std::string> gone;
    for (const std::string& run : namedRuns(temporaryBases)) {
      if (TestRunId::isGone(run)) gone.push_back(run);
    }
    if (gone.empty()) return;
    for (const std::string& run : gone) removeRun(run, temporaryBases, false, false);
  }
}

void TestRunLeftovers::removeGoneRunFolders(const std::string& base) {
  if (TestRunId::isGuest()) return;
  std::set<std::string> runs;
  for (const fs::path& entry : entriesOfBases({base})) runs.insert(TestRunNames::runOfFolder(entry.filename().string()));
  for (const std::string& run : runs) {
    if (TestRunId::isGone(run)) removeRunFolders(run, {base}, runUsers(uidsOf(accountsOf(run))));
  }
}
