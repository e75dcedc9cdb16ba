// The main of every test program: GoogleTest with the program's own regional conventions, and a
// configuration folder of its own. The program saves window states and grid layouts in the
// user's configuration folder; a test starts from none, so neither the user's own settings nor
// those another test saved reach it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  std::string folder = (std::filesystem::temp_directory_path() / "voq-test-config-XXXXXX").string();
  const bool own_folder = ::mkdtemp(folder.data()) != nullptr;
  if (own_folder) ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (own_folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  return result;
}
