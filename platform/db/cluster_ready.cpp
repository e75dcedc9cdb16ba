// Waiting for the server of a LocalCluster to answer: the part of the cluster that speaks to
// the server through libpq, apart from the rest, which the launcher links without libpq.
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/cluster.h"

namespace db {

void LocalCluster::start(const ClusterSettings& settings, const std::string& database) {
  wait_for_start(spawn_start(settings));
  wait_until_ready(std::chrono::seconds(60), database);
}

LocalCluster::Answer LocalCluster::ping(const std::string& database) const {
  const std::string host = socket_dir().string();
  const char* const keywords[] = {"host", "dbname", "user", "connect_timeout", nullptr};
  const char* const values[] = {host.c_str(), database.c_str(), "voq", "2", nullptr};
  switch (PQpingParams(keywords, values, 0)) {
    case PQPING_OK:
      return Answer::ready;
    case PQPING_NO_ATTEMPT:
      return Answer::refused;
    default:
      return Answer::not_yet;
  }
}

void LocalCluster::wait_until_ready(std::chrono::milliseconds limit,
                                    const std::string& database) const {
  wait_until(limit, [&] { return ping(database); });
}

void LocalCluster::wait_until(std::chrono::milliseconds limit,
                              const std::function<Answer()>& attempt) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  bool pid_seen = false;
  for (int tried = 0;; ++tried) {
    const Answer answer = attempt();
    if (answer == Answer::ready) return;
    if (answer == Answer::refused) break;
    // Now and then: a server whose process is gone will not answer.
    if (tried % 20 == 0) {
      const auto [pid, alive] = lock_file_process();
      if (pid > 0 && alive) {
        pid_seen = true;
      } else if (pid > 0 || pid_seen) {
        break;
      }
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  throw std::runtime_error(fmt::format("O servidor do banco de dados local não iniciou em {}:\n{}",
                                       root_.string(), log_tail()));
}

}  // namespace db
