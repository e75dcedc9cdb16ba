// The store of the cylinder part numbers (Extin_Part_Number_Cilindro): the console's list by
// manufacturer, one part number for its dialog, its saving (a manufacturer holds each code
// once) and its deletion with its check profile, refused while identified cylinders use it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace services::inspection {

struct PartNumberRow {
  std::string fabricante, codigo, trabalho_un, ensaio_un, leak, pkey;
  double min_lbs = 0, min_kg = 0, max_lbs = 0, max_kg = 0, trabalho = 0, ensaio = 0;
};
// The part numbers of manufacturers that exist (of one, when its key is given), by manufacturer
// name and code.
std::vector<PartNumberRow> part_number_rows(db::Connection& c, const std::string& fact_pkey);

struct PartNumberRecord {
  std::string pkey;  // empty for a new part number
  std::string fact_fkey, codigo, nbrt_fkey, trabalho_un = "PSI", ensaio_un = "PSI",
                                            envase_un = "PSI";
  std::optional<long> insmd_id;
  double min_lbs = 0, min_kg = 0, max_lbs = 0, max_kg = 0, trabalho = 0, ensaio = 0, envase = 0;
};
std::optional<PartNumberRecord> load_part_number(db::Connection& c, const std::string& pkey);

struct PartNumberOutcome {
  bool saved = false;
  std::string message;
};
PartNumberOutcome save_part_number(db::Connection& c, const PartNumberRecord& r);
PartNumberOutcome delete_part_number(db::Connection& c, const std::string& pkey);

}  // namespace services::inspection
