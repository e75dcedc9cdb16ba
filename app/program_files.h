// The files the program finds beside itself, the same for the launcher (voqmarn) and the
// program proper (voqmarn-desktop), which lie in one folder.
#pragma once

#include <filesystem>

#include "platform/db/embedded_setup.h"

namespace app {

inline std::filesystem::path program_folder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

// "SETUP.VOQ" beside the program wins; otherwise the user's own.
inline std::filesystem::path setup_file() {
  const std::filesystem::path beside = program_folder() / "SETUP.VOQ";
  return std::filesystem::exists(beside) ? beside : db::user_setup_file();
}

// Whether a graphical session is there for the desktop: an X or Wayland display, or a Qt
// platform named outright (the offscreen one of the tests and benches).
inline bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  return (x && *x) || (w && *w) || (qpa && *qpa);
}

}  // namespace app
