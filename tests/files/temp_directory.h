// A directory of its own for a test, removed with everything in it afterwards.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace veldaru {

class TempDirectory {
 public:
  TempDirectory() {
    char pattern[] = "/tmp/veldaru-test-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A fifo, or a character device node of the null device's numbers (so that nothing
  // written into it could go anywhere): false where the node may not be made.
  bool MakeFifo(const std::string& name) const { return mkfifo(Path(name).c_str(), 0644) == 0; }
  bool MakeDeviceNode(const std::string& name) const {
    return mknod(Path(name).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  }
  // The type and numbers of the entry at name, links not followed: to see that a node
  // is left as it was.
  std::string NodeOf(const std::string& name) const {
    struct stat st {};
    if (lstat(Path(name).c_str(), &st) != 0) return "none";
    return std::to_string(st.st_mode & S_IFMT) + ":" + std::to_string(st.st_rdev) + ":" +
           std::to_string(st.st_ino);
  }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      names.insert(e.path().filename().string());
    }
    return names;
  }

 private:
  std::string path_;
};

}  // namespace veldaru
