#include "TreeListing.h"

#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// find's output for `root`: each entry as four NUL-ended fields.
std::string runFind(const std::string& root) {
  QProcess find;
  find.start("find", {QString::fromStdString(root), "-printf", "%y\\0%m %s %n %U:%G %T@\\0%l\\0%P\\0"});
  find.waitForFinished(-1);
  return find.readAllStandardOutput().toStdString();
}

std::string withoutFolderSize(const std::string& type, const std::string& details) {
  if (type != "d") return details;
  std::istringstream fields(details);
  std::string mode, size, links, owner, time;
  fields >> mode >> size >> links >> owner >> time;
  return mode + " - - " + owner + " " + time;
}

bool sameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream left(a, std::ios::binary), right(b, std::ios::binary);
  if (!left || !right) return false;
  return std::equal(std::istreambuf_iterator<char>(left), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(right), std::istreambuf_iterator<char>());
}

}  // namespace

namespace TreeListing {

std::vector<std::string> of(const std::string& root) {
  const std::string output = runFind(root);
  std::vector<std::string> fields;
  for (size_t from = 0, end; (end = output.find('\0', from)) != std::string::npos; from = end + 1)
    fields.push_back(output.substr(from, end - from));
  std::vector<std::string> lines;
  for (size_t at = 0; at + 3 < fields.size(); at += 4)
    lines.push_back(fields[at + 3] + " " + fields[at] + " " + withoutFolderSize(fields[at], fields[at + 1]) + " " +
                    fields[at + 2]);
  std::sort(lines.begin(), lines.end());
  return lines;
}

bool sameContents(const std::string& a, const std::string& b) {
  std::error_code error;
  const fs::file_status start = fs::symlink_status(a);
  if (fs::is_regular_file(start)) return sameBytes(a, b);
  if (!fs::is_directory(start)) return true;  // no bytes of its own
  for (auto it = fs::recursive_directory_iterator(a, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (!fs::is_regular_file(it->symlink_status())) continue;
    if (!sameBytes(it->path(), fs::path(b) / it->path().lexically_relative(a))) return false;
  }
  return !error;
}

}  // namespace TreeListing
