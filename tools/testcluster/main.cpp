// Starts and removes the throwaway cluster of a test run (the CTest fixture).
#include <cstdio>
#include <exception>
#include <string>

#include "platform/testing/test_cluster.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: %s set-up|tear-down <arquivo de estado>\n", argv[0]);
    return 2;
  }
  std::string cmd = argv[1];
  try {
    if (cmd == "set-up") {
      voq::test::TestCluster::set_up_run(argv[2]);
    } else if (cmd == "tear-down") {
      voq::test::TestCluster::tear_down_run(argv[2]);
    } else {
      std::fprintf(stderr, "comando desconhecido: %s\n", cmd.c_str());
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
