// The reason tables of the banks' CNAB 400 return occurrences (constant data).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace finance::banking {

struct ReasonTable {
  const char* bank;
  std::vector<const char*> occurrences;
  std::vector<std::pair<const char*, const char*>> rows;
};

const std::vector<ReasonTable>& reason_tables();

}  // namespace finance::banking
