// The program side of a start made ahead, for the tests: run through exec by a process that
// called db::start_server_ahead, as the launcher runs the program. It takes the start up, makes
// the database ready under it and ends, which stops the server: 0 when the start was handed
// over (or, with a third argument "any", whether or not it was) and the database answered.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>

#include "platform/db/embedded_database.h"
#include "platform/db/start_ahead.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  const bool any = argc == 4 && std::string_view(argv[3]) == "any";
  const std::filesystem::path root = argv[1], setup = argv[2];
  db::HandedStart handed = db::take_handed_start(db::LocalCluster(root).start_lock_file());
  if (!handed && !any) {
    std::fprintf(stderr, "no start was handed over\n");
    return 3;
  }
  if (std::getenv(db::kStartedAheadVariable) != nullptr) {
    std::fprintf(stderr, "the variable is still there for the programs this one runs\n");
    return 4;
  }
  try {
    db::EmbeddedDatabase embedded(root);
    embedded.hand_start(std::move(handed));
    db::Connection conn(embedded.ensure(setup));
    conn.open("SELECT 1");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 5;
  }
  return 0;
}
