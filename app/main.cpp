// The voqmarn executable. With no database configured it prepares the embedded one first.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/db/embedded_database.h"

namespace fs = std::filesystem;

namespace {

fs::path program_folder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// "SETUP.VOQ" beside the program wins; otherwise the user's own.
fs::path setup_file() {
  fs::path beside = program_folder() / "SETUP.VOQ";
  return fs::exists(beside) ? beside : db::user_setup_file();
}

bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  return (x && *x) || (w && *w) || (qpa && *qpa);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf("uso: voqmarn\n  Sem banco configurado em SETUP.VOQ, cria e usa o banco local "
                  "em %s.\n", db::user_data_folder().string().c_str());
      return 0;
    }
  }
  try {
    fs::path setup = setup_file();
    auto embedded = std::make_unique<db::EmbeddedDatabase>();
    if (embedded->wanted_by(setup)) {
      auto params = embedded->ensure(setup, [](const std::string& m) {
        std::printf("%s\n", m.c_str());
        std::fflush(stdout);
      });
      std::printf("Banco de dados local pronto: %s (em %s), registrado em %s.\n",
                  params.database.c_str(), params.server.c_str(), setup.string().c_str());
    } else {
      embedded.reset();
      std::printf("Bancos de dados configurados em %s.\n", setup.string().c_str());
    }
    if (!has_display()) {
      std::printf(
          "Não há tela gráfica (DISPLAY e WAYLAND_DISPLAY não definidos). A janela do "
          "programa precisa de uma sessão gráfica: execute-o nela, ou com um servidor X "
          "virtual: xvfb-run scripts/run\n");
      return 0;
    }
    std::printf("A janela principal ainda não faz parte desta versão.\n");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "voqmarn: %s\n", e.what());
    return 1;
  }
}
