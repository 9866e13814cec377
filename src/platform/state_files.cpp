/*
 * Builds the path of a per-user state folder, creates it, and lists the files kept there by the
 * time stamp in their names. An empty path from StateDirectory means no usable folder, and
 * MakeDirectories fails on it. KeptFiles orders by name alone, through KeptNameOf, so the stamp
 * TimeStamp writes must stay as long as kStampLength.
 */
#include "platform/state_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/files.h"

namespace veldaru {

std::string StateDirectory(const char* xdgStateHome, const char* home, std::string_view folder) {
  if (xdgStateHome != nullptr && xdgStateHome[0] == '/') {
    return std::string(xdgStateHome) + "/veldaru/" + std::string(folder);
  }
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.local/state/veldaru/" + std::string(folder);
  }
  return "";
}

std::string StateDirectory(std::string_view folder) {
  return StateDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"), folder);
}

bool MakeDirectories(const std::string& path, std::string& why) {
  // Starting at 1 skips the root slash: "/a/b" makes "/a", then the whole path on the pass where
  // slash is npos.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      why = part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
  }
  // EEXIST also comes back for a plain file, so the end of the path is checked; stat follows a
  // link to a folder.
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = path + ": not a directory";
    return false;
  }
  return true;
}

std::string TimeStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &local);
  return stamp;
}

namespace {

// A kept file's name as it sorts: the time stamp it begins with, its number in that
// second (1, or the N of -N at its end), and the rest.
struct KeptName {
  std::string_view time;
  long number = 1;
  std::string_view rest;
  auto operator<=>(const KeptName&) const = default;
};

KeptName KeptNameOf(std::string_view stem) {
  constexpr std::size_t kStampLength = sizeof "2026-12-22T19-58-03" - 1;
  KeptName k;
  k.time = stem.substr(0, std::min(stem.size(), kStampLength));
  k.rest = stem.substr(k.time.size());
  const std::size_t dash = k.rest.rfind('-');
  const std::string_view digits = dash == std::string_view::npos ? "" : k.rest.substr(dash + 1);
  // At most eight digits keep stol from overflowing. "2026-12-22T19-58-03-2" gives number 2 and an
  // empty rest; without the suffix the number stays 1, so -10 sorts as newer than -2.
  if (!digits.empty() && digits.size() < 9 &&
      digits.find_first_not_of("0123456789") == std::string_view::npos) {
    k.number = std::stol(std::string(digits));
    k.rest = k.rest.substr(0, dash);
  }
  return k;
}

}  // namespace

std::vector<std::string> KeptFiles(const std::string& directory, std::string_view extension) {
  FileList list = ListFilesByExtension(directory, extension, 1 << 20);
  const auto key = [extension](const std::string& name) {
    return KeptNameOf(std::string_view(name).substr(0, name.size() - extension.size()));
  };
  std::sort(list.names.begin(), list.names.end(),
            [&key](const std::string& a, const std::string& b) { return key(a) > key(b); });
  for (std::string& name : list.names) name = directory + "/" + name;
  return list.names;
}

std::string WithHomeAsTilde(const std::string& path, const char* home) {
  if (home == nullptr || home[0] != '/') return path;
  std::string prefix = home;
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  // The added slash keeps "/home/ann" from matching "/home/anna/x"; the home directory itself,
  // without a slash after it, also stays as it is.
  if (prefix == "/" || !path.starts_with(prefix + "/")) return path;
  return "~" + path.substr(prefix.size());
}

}  // namespace veldaru
