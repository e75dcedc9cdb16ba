// The connector stand-in (tools/companion_sim) for the tests that need its fixed or failing
// answers (COMPANION_SIM_MODE and the like): the build links it as
// build/standin/ZIROK/VOQCONECTOR.EXE, apart from the program's own connector (build/ZIROK).
// A test chooses it explicitly; without it, the exchange finds what the program would.
#pragma once

#include <filesystem>

#include "core/interop/Cls_Interop.h"

namespace voq::test {

inline std::filesystem::path connector_standin() {
  return std::filesystem::path(VOQ_BUILD_ROOT) / "standin" / "ZIROK" / "VOQCONECTOR.EXE";
}

// While it lives, every exchange of the test process finds the stand-in as its connector.
class ConnectorStandin {
 public:
  ConnectorStandin() {
    Cls_Interop::set_default_program_folder(std::filesystem::path(VOQ_BUILD_ROOT) / "standin" /
                                            "app");
  }
  ~ConnectorStandin() { Cls_Interop::set_default_program_folder({}); }
  ConnectorStandin(const ConnectorStandin&) = delete;
  ConnectorStandin& operator=(const ConnectorStandin&) = delete;
};

}  // namespace voq::test
