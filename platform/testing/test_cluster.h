// The throwaway PostgreSQL cluster of a test run. CTest starts it once before the database
// tests (the voq_cluster fixture) and removes it after them; a test program started by hand
// without it makes a private one for its own life. The template database in it holds the
// prelude and every schema file, and each test clones a fresh database from it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/db/connection.h"

namespace voq::test {

inline constexpr const char* kTemplateDatabase = "voq_template";

class TestCluster {
 public:
  // For the fixture tool: removes what an earlier, interrupted run left, makes a new cluster
  // under /tmp, builds the template and records the cluster in `state_file`.
  static void set_up_run(const std::filesystem::path& state_file);
  // Stops and removes the cluster recorded in `state_file`, then the file itself.
  static void tear_down_run(const std::filesystem::path& state_file);

  // The cluster this test program uses (the run's, else a private one made on first use).
  static TestCluster& current();

  db::ConnectionParams params(const std::string& database) const;
  // Creates a database cloned from the template and returns its name.
  std::string create_database();
  // Creates an empty database (no prelude, no schema) and returns its name.
  std::string create_empty_database();
  void drop_database(const std::string& name);

 private:
  explicit TestCluster(std::filesystem::path socket_dir) : socket_dir_(std::move(socket_dir)) {}
  db::Connection& admin();

  std::filesystem::path socket_dir_;
  std::unique_ptr<db::Connection> admin_;
};

}  // namespace voq::test
