/*
 * Takes a comparable picture of a tree: of() turns find's output into sorted lines of metadata,
 * and contents() reads the files' bytes. Neither follows links, so a link shows its target text in
 * the lines and is absent from the bytes. permissionBits() looks at a single entry by the same
 * rule.
 */
#include "TreeListing.h"

#include <sys/stat.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// find's output for `root`: each entry as four NUL-ended fields.
std::string runFind(const std::string& root) {
  QProcess find;
  // The doubled backslashes leave \0 for find to turn into NUL bytes, which no path can hold, so
  // newlines in names do no harm.
  find.start("find", {QString::fromStdString(root), "-printf", "%y\\0%m %s %n %U:%G %T@\\0%l\\0%P\\0"});
  find.waitForFinished(-1);
  return find.readAllStandardOutput().toStdString();
}

// For a folder, "755 4096 3 0:0 1.5" becomes "755 - - 0:0 1.5".
std::string withoutFolderSize(const std::string& type, const std::string& details) {
  if (type != "d") return details;
  std::istringstream fields(details);
  std::string mode, size, links, owner, time;
  fields >> mode >> size >> links >> owner >> time;
  return mode + " - - " + owner + " " + time;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

namespace TreeListing {

std::vector<std::string> of(const std::string& root) {
  const std::string output = runFind(root);
  std::vector<std::string> fields;
  for (size_t from = 0, end; (end = output.find('\0', from)) != std::string::npos; from = end + 1)
    fields.push_back(output.substr(from, end - from));
  std::vector<std::string> lines;
  // The path, last in find's output, moves to the front so that it leads the sort. A group cut
  // short is dropped.
  for (size_t at = 0; at + 3 < fields.size(); at += 4)
    lines.push_back(fields[at + 3] + " " + fields[at] + " " + withoutFolderSize(fields[at], fields[at + 1]) + " " +
                    fields[at + 2]);
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::map<std::string, std::string> contents(const std::string& root) {
  std::map<std::string, std::string> files;
  // For a link, or where nothing exists, the map stays empty.
  const fs::file_status start = fs::symlink_status(root);
  if (fs::is_regular_file(start)) files[""] = bytesOf(root);
  if (!fs::is_directory(start)) return files;
  // is_regular_file() follows links, so the second test leaves out links to files.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && !entry.is_symlink())
      files[entry.path().lexically_relative(root).string()] = bytesOf(entry.path());
  return files;
}

mode_t permissionBits(const std::string& path) {
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) return 0;
  return entry.st_mode & 07777;
}

}  // namespace TreeListing
