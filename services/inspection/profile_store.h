// The store of the inspection check profiles: the checks an extinguisher of an agent type,
// activity and result has ticked by default, and those of a cylinder by agent type, cylinder
// service and result, or by part number. A tick adds its profile row once (two workstations
// ticking together keep one row); clearing removes it.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "services/inspection/unit_store.h"

namespace services::inspection {

// A cylinder profile: by part number (its key), or by agent type, service and result.
struct CylinderProfile {
  std::string epncl_pkey;
  std::string tage_pkey;
  long exsrc_id = 0;
  bool aprovado = false;
};

std::vector<Entry> cylinder_services(db::Connection& c);
std::vector<Entry> activities(db::Connection& c);
// The checks of the kind, ticked where the profile holds them: one query.
std::vector<Check> cylinder_profile_checks(db::Connection& c, const CylinderProfile& p);
void set_extinguisher_profile(db::Connection& c, const std::string& tage_pkey,
                              const std::string& oper_pkey, bool aprovado,
                              const std::string& chvr_pkey, bool ticked);
void set_cylinder_profile(db::Connection& c, const CylinderProfile& p, const std::string& chvr_pkey,
                          bool ticked);

}  // namespace services::inspection
