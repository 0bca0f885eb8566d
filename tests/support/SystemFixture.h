#pragma once

#include <QString>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TempDir.h"

// A small copy of the machine's /proc, /sys and /run in a temporary folder,
// laid out as the kernel and udev lay them out: block devices under
// sys/devices/..., reached through the sys/dev/block/MAJ:MIN and
// sys/class/block/NAME links, udev records in run/udev/data/bMAJ:MIN.
class SystemFixture {
 public:
  explicit SystemFixture(const TempDir& dir) : base_(dir.path()) {
    std::filesystem::create_directories(base_ + "/proc/self");
    std::filesystem::create_directories(base_ + "/sys/dev/block");
    std::filesystem::create_directories(base_ + "/sys/class/block");
    std::filesystem::create_directories(base_ + "/run/udev/data");
  }

  QString proc() const { return QString::fromStdString(base_ + "/proc"); }
  QString sys() const { return QString::fromStdString(base_ + "/sys"); }
  QString run() const { return QString::fromStdString(base_ + "/run"); }

  void setMountTable(const std::string& text) const { write("/proc/self/mountinfo", text); }

  // A device folder below sys/devices (for example
  // "pci0000:00/ata1/host0/target0:0:0/0:0:0:0/block/sda"), with its "dev"
  // number, further attribute files ("removable", "ro", "device/model") and
  // the two links that lead to it.
  void addDevice(const std::string& devicePath, const std::string& number,
                 const std::map<std::string, std::string>& attributes = {}) const {
    const std::string folder = "/sys/devices/" + devicePath;
    std::filesystem::create_directories(base_ + folder);
    write(folder + "/dev", number + "\n");
    for (const auto& [name, value] : attributes) write(folder + "/" + name, value + "\n");
    const std::string name = std::filesystem::path(devicePath).filename().string();
    link("../../devices/" + devicePath, "/sys/dev/block/" + number);
    link("../../devices/" + devicePath, "/sys/class/block/" + name);
  }
  // A partition inside a disk made with addDevice.
  void addPartition(const std::string& diskPath, const std::string& name, const std::string& number,
                    const std::map<std::string, std::string>& attributes = {}) const {
    std::map<std::string, std::string> withMarker = attributes;
    withMarker.emplace("partition", "1");
    addDevice(diskPath + "/" + name, number, withMarker);
  }
  // Makes `device` (a folder below sys/devices) sit on `slaveName`.
  void addSlave(const std::string& devicePath, const std::string& slaveName) const {
    std::filesystem::create_directories(base_ + "/sys/devices/" + devicePath + "/slaves");
    write("/sys/devices/" + devicePath + "/slaves/" + slaveName, "");
  }
  void setUdev(const std::string& number, const std::string& records) const {
    write("/run/udev/data/b" + number, records);
  }

 private:
  void write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(base_ + relative).parent_path());
    std::ofstream(base_ + relative, std::ios::binary | std::ios::trunc) << text;
  }
  void link(const std::string& target, const std::string& relative) const {
    std::error_code ignored;
    std::filesystem::remove(base_ + relative, ignored);
    std::filesystem::create_directory_symlink(target, base_ + relative);
  }

  std::string base_;
};
