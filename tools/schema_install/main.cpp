// Installs or upgrades the schema of a configured database:
//   voq_schema_install <server> <database> <user>
// The password, when the server needs one, comes from the VOQ_DB_PASSWORD environment
// variable, never from the command line where other users could read it.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/db/schema_installer.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "uso: %s <servidor> <banco> <usuário>\n", argv[0]);
    return 2;
  }
  const char* password = std::getenv("VOQ_DB_PASSWORD");
  db::ConnectionParams params{argv[1], argv[2], argv[3], password ? password : ""};
  try {
    db::Connection conn(params);
    auto report = db::install_schema(conn, db::schema_bundle(),
                                     [](std::size_t i, std::size_t n, const std::string& name) {
                                       std::printf("(%zu/%zu) %s\n", i, n, name.c_str());
                                     });
    for (const auto& name : report.changed) {
      std::fprintf(stderr, "aviso: %s mudou depois de aplicado e não foi reaplicado\n",
                   name.c_str());
    }
    std::printf("%zu arquivo(s) aplicado(s), %zu função(ões) reaplicada(s).\n",
                report.applied.size(), report.functions.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
