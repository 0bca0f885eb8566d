#pragma once

#include <string>

// Access lists given as setfacl gives them (Debian's acl package, which
// scripts/install-deps.sh installs).
namespace AccessListSetting {

// Whether the file system `path` is on keeps access lists.
bool isKeptAt(const std::string& path);
// Adds `entries` to the access lists of `path`, as `setfacl -m` takes them
// ("u:1000:r-x,m:r-x", "d:g:100:rwx"), the mask and the group bits then
// made as setfacl makes them: empty when done, else why not.
std::string add(const std::string& path, const std::string& entries);

}  // namespace AccessListSetting
