// Test support for the start-up: the user's configuration and runtime folders moved to a fresh
// temporary folder for one test, and put back afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace voq::test {

class UserFolders {
 public:
  UserFolders() {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() /
            ("voq_user_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    fs::create_directories(root_ / "run");
    save("XDG_CONFIG_HOME", root_.string());
    save("XDG_RUNTIME_DIR", (root_ / "run").string());
  }
  ~UserFolders() {
    for (auto& [name, value, had] : saved_) {
      if (had) {
        ::setenv(name.c_str(), value.c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // $XDG_CONFIG_HOME/voqmarn
  std::filesystem::path config() const { return root_ / "voqmarn"; }
  std::filesystem::path runtime() const { return root_ / "run"; }
  void write_setup(const std::string& text) const {
    std::filesystem::create_directories(config());
    std::ofstream(config() / "SETUP.VOQ", std::ios::binary) << text;
  }

 private:
  struct Saved {
    std::string name, value;
    bool had;
  };
  void save(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? old : "", old != nullptr});
    ::setenv(name, value.c_str(), 1);
  }
  static inline int counter_ = 0;
  std::filesystem::path root_;
  std::vector<Saved> saved_;
};

}  // namespace voq::test
