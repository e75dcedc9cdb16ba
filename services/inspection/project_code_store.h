// The store of the extinguisher project codes (Extin_Codigo_Projeto): the console's list by
// manufacturer, one code for its dialog, its saving (a manufacturer, or the codes kept without
// one, never holds one code twice) and its deletion, refused while identified units use it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace services::inspection {

struct ProjectCodeRow {
  std::string fabricante, codigo, carga, agente, capacidade, pkey;
  double pressao_teste = 0, pressao_normal = 0;
};
// The codes whose agent type exists: all (filter ""), those of no manufacturer ("NULL") or of
// one manufacturer (its key); by manufacturer name (none first), then code.
std::vector<ProjectCodeRow> project_code_rows(db::Connection& c, const std::string& filter);

struct ProjectCodeRecord {
  std::string pkey;  // empty for a new code
  std::string fact_fkey, codigo, carga, tage_fkey, capacidade, nbrt_fkey;
  double pressao_teste = 0, pressao_normal = 0;
};
std::optional<ProjectCodeRecord> load_project_code(db::Connection& c, const std::string& pkey);

struct ProjectCodeOutcome {
  bool saved = false;
  std::string message;  // why nothing was saved
};
// Inserts (no key) or updates the code in one transaction; refuses a code its manufacturer (or
// the codes kept without one) already has.
ProjectCodeOutcome save_project_code(db::Connection& c, const ProjectCodeRecord& r);
// Deletes the code unless identified units refer to it.
ProjectCodeOutcome delete_project_code(db::Connection& c, const std::string& pkey);

}  // namespace services::inspection
