#include "SideBySidePoints.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace {

// What one check of a point found, as it crosses from the point's process
// to the test's: its kind, line, file and message.
struct Finding {
  testing::TestPartResult::Type type;
  int line;
  std::string file;
  std::string message;
};

void appendNumber(std::string& record, int64_t number) { record.append(reinterpret_cast<const char*>(&number), sizeof number); }

void appendText(std::string& record, const std::string& text) {
  appendNumber(record, static_cast<int64_t>(text.size()));
  record += text;
}

// The findings, then a last record (kind -1) that says the point finished.
std::string recordOf(const testing::TestPartResultArray& results) {
  std::string record;
  for (int index = 0; index < results.size(); ++index) {
    const testing::TestPartResult& result = results.GetTestPartResult(index);
    if (result.type() == testing::TestPartResult::kSuccess) continue;
    appendNumber(record, result.type());
    appendNumber(record, result.line_number());
    appendText(record, result.file_name() ? result.file_name() : "");
    appendText(record, result.message());
  }
  appendNumber(record, -1);
  return record;
}

// Reads a record back: the findings, and whether the point finished.
bool readRecord(const std::string& record, std::vector<Finding>& findings) {
  size_t at = 0;
  const auto number = [&](int64_t& value) {
    if (record.size() - at < sizeof value) return false;
    std::memcpy(&value, record.data() + at, sizeof value);
    at += sizeof value;
    return true;
  };
  const auto text = [&](std::string& value) {
    int64_t size = 0;
    if (!number(size) || size < 0 || record.size() - at < static_cast<size_t>(size)) return false;
    value.assign(record, at, static_cast<size_t>(size));
    at += static_cast<size_t>(size);
    return true;
  };
  for (;;) {
    int64_t type = 0;
    int64_t line = 0;
    Finding finding{};
    if (!number(type)) return false;
    if (type == -1) return true;
    if (!number(line) || !text(finding.file) || !text(finding.message)) return false;
    finding.type = static_cast<testing::TestPartResult::Type>(type);
    finding.line = static_cast<int>(line);
    findings.push_back(std::move(finding));
  }
}

// Runs the point, an exception it throws counted as its failure.
void runCaught(int point, const std::function<void(int)>& body) {
  try {
    body(point);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the point threw: " << error.what();
  } catch (...) {
    ADD_FAILURE() << "the point threw";
  }
}

std::string pointOf(int index, int count) {
  return "point " + std::to_string(index) + " of " + std::to_string(count);
}

// The slice of the points this run takes: every `of`-th from `first`.
struct Slice {
  int first = 1;
  int of = 1;
  int after(int point) const { return point + of; }
};

// The slice TREVANT_TEST_POINTS names ("<k>/<n>"); all points without it.
Slice sliceOfThisRun() {
  const char* named = std::getenv("TREVANT_TEST_POINTS");
  Slice slice;
  if (named == nullptr || std::sscanf(named, "%d/%d", &slice.first, &slice.of) != 2 || slice.of < 1 ||
      slice.first < 1 || slice.first > slice.of)
    return {};
  return slice;
}

// The points one after another in this process, each failure traced to its
// point.
void runOneAfterAnother(int count, const Slice& slice, const std::function<void(int)>& point) {
  for (int index = slice.first; index <= count; index = slice.after(index)) {
    SCOPED_TRACE("In " + pointOf(index, count));
    runCaught(index, point);
  }
}

// In the point's process: runs the point with its checks caught, hands
// them to the test's process on `fd`, and ends without running anything
// of the test's (no destructor, no tear-down).
[[noreturn]] void runPoint(int point, const std::function<void(int)>& body, int fd) {
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter catcher(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    runCaught(point, body);
  }
  const std::string record = recordOf(results);
  size_t written = 0;
  while (written < record.size()) {
    const ssize_t count = ::write(fd, record.data() + written, record.size() - written);
    if (count <= 0) break;
    written += static_cast<size_t>(count);
  }
  std::cout.flush();
  std::fflush(nullptr);
  ::_exit(written == record.size() ? 0 : 1);
}

// How many points run at once: the processors this process may use.
int pointsAtOnce() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

// A point running in its own process, and what it has sent so far.
struct Running {
  pid_t pid;
  int fd;
  std::string record;
};

// Why a point's process ended as `status` without finishing.
std::string unfinished(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
  return "ended";
}

// The slices of the points of the running test, each in a new run of this
// program that runs only that test and only its slice (TREVANT_TEST_POINTS),
// side by side; each run's output follows this one's, and a run that fails
// fails the test. Under ThreadSanitizer, which follows a new program where
// it cannot a forked copy of one with threads.
void runSlicesInNewRuns(int count) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                             .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
  const int slices = std::min(count, pointsAtOnce());
  std::vector<std::unique_ptr<QProcess>> runs;
  for (int slice = 1; slice <= slices; ++slice) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TREVANT_TEST_POINTS"), QStringLiteral("%1/%2").arg(slice).arg(slices));
    auto run = std::make_unique<QProcess>();
    run->setProcessEnvironment(environment);
    run->setProcessChannelMode(QProcess::MergedChannels);
    run->start(QStringLiteral("/proc/self/exe"), {filter});
    runs.push_back(std::move(run));
  }
  bool skipped = false;
  for (size_t index = 0; index < runs.size(); ++index) {
    QProcess& run = *runs[index];
    run.waitForFinished(-1);
    const QByteArray output = run.readAll();
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    std::fflush(stdout);
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
      ADD_FAILURE() << "the run of points " << index + 1 << '/' << runs.size() << " failed (its output above)";
    } else {
      skipped |= output.contains("[  SKIPPED ]");
    }
  }
  if (skipped) GTEST_SKIP() << "a run of the points skipped (its output above)";
}

}  // namespace

bool SideBySidePoints::inForkedCopies() {
#if defined(__SANITIZE_THREAD__)
  return false;
#else
  return true;
#endif
}

void SideBySidePoints::run(int count, const std::function<void(int point)>& point) {
  const Slice slice = sliceOfThisRun();
  if (!inForkedCopies()) {
    if (slice.of == 1 && count > 1) {
      runSlicesInNewRuns(count);
    } else {
      runOneAfterAnother(count, slice, point);
    }
    return;
  }
  std::map<int, std::vector<Finding>> found;
  std::map<int, std::string> failed;
  std::map<int, Running> running;
  int next = slice.first;
  const int atOnce = pointsAtOnce();
  while (next <= count || !running.empty()) {
    while (next <= count && static_cast<int>(running.size()) < atOnce) {
      int channel[2];
      if (::pipe2(channel, O_CLOEXEC) != 0) {
        failed[next] = "no pipe for it";
        next = slice.after(next);
        continue;
      }
      // Nothing this process has yet to write is written twice.
      std::cout.flush();
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(channel[0]);
        runPoint(next, point, channel[1]);
      }
      ::close(channel[1]);
      if (pid < 0) {
        ::close(channel[0]);
        failed[next] = "could not be started";
        next = slice.after(next);
        continue;
      }
      running[next] = Running{pid, channel[0], {}};
      next = slice.after(next);
    }
    std::vector<pollfd> fds;
    std::vector<int> points;
    for (const auto& [index, run] : running) {
      fds.push_back({run.fd, POLLIN, 0});
      points.push_back(index);
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    for (size_t index = 0; index < fds.size(); ++index) {
      if (fds[index].revents == 0) continue;
      Running& run = running.at(points[index]);
      char buffer[65536];
      const ssize_t got = ::read(run.fd, buffer, sizeof buffer);
      if (got > 0) {
        run.record.append(buffer, static_cast<size_t>(got));
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      ::close(run.fd);
      int status = 0;
      ::waitpid(run.pid, &status, 0);
      if (!readRecord(run.record, found[points[index]])) failed[points[index]] = unfinished(status);
      running.erase(points[index]);
    }
  }
  for (int index = slice.first; index <= count; index = slice.after(index)) {
    for (const Finding& finding : found[index]) {
      const std::string message = "In " + pointOf(index, count) + ": " + finding.message;
      testing::internal::AssertHelper(finding.type, finding.file.c_str(), finding.line, message.c_str()) =
          testing::Message();
    }
    if (failed.count(index)) ADD_FAILURE() << "Point " << index << " of " << count << " " << failed[index];
  }
}
