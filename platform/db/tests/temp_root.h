// A fresh folder for one test's embedded cluster, its server stopped and the folder removed
// afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/db/cluster.h"

namespace voq::test {

class TempRoot {
 public:
  TempRoot() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "voq-embedded-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it gets the string's own buffer.
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = tmpl;
    // mkdtemp makes the folder with mode 0700; the added bit lets other accounts pass through it
    // without listing it.
    std::filesystem::permissions(dir_, std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
  }
  ~TempRoot() {
    // The cluster goes before its files do. Nothing may be thrown from here, so errors are
    // dropped.
    try {
      db::LocalCluster(cluster()).destroy();
    } catch (const std::exception&) {
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path cluster() const { return dir_ / "cluster"; }
  std::filesystem::path setup() const { return dir_ / "SETUP.VOQ"; }

 private:
  std::filesystem::path dir_;
};

}  // namespace voq::test
