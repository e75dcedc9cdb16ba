// The voqmarn executable users run: a small launcher in front of the program proper,
// voqmarn-desktop, beside it. A desktop start with the embedded database begins with its
// server's start (most of a start's time), and the program then loads its libraries and
// brings its desktop up while the server starts: the launcher starts the server, then runs
// the program in its place with the same arguments, handing it the start (start_ahead.h).
// The jobs ("/QUENDA", "/CONECTOR") and every other start go to the program unchanged.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/program_files.h"
#include "platform/db/start_ahead.h"

namespace {

// Whether the command line is a desktop start: no job and no help asked for. Any mention of a
// job's switch counts, so that the program, which reads the line itself, never receives a
// start it does not take up.
bool desktop_start(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return false;
    for (const char c : arg) line += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    line += ' ';
  }
  return line.find("/QUENDA") == std::string::npos && line.find("/CONECTOR") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path program = app::program_folder() / "voqmarn-desktop";
  if (desktop_start(argc, argv) && app::has_display()) {
    db::start_server_ahead(app::setup_file(), db::embedded_cluster_root());
  }
  ::execv(program.c_str(), argv);
  std::fprintf(stderr, "voqmarn: não foi possível executar %s: %s\n", program.c_str(),
               std::strerror(errno));
  return 127;
}
