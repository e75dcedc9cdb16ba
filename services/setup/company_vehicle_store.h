// The odometer readings of the company's vehicles (the vehicles themselves are kept through the
// simple register store), and the employee a vehicle is used by.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace services::setup {

struct KmReading {
  std::string key;
  std::optional<vb::DateTime> date;
  double km = 0;
};
// The readings of the vehicle, by date then kilometres.
std::vector<KmReading> km_readings(const std::string& veic_pkey);
// Adds a reading of a stored vehicle; false when the vehicle does not exist (any more).
bool add_km_reading(const std::string& veic_pkey, vb::DateTime date, double km);
void remove_km_reading(const std::string& vekm_pkey);
// The name of the employee of that key; empty when there is none.
std::string employee_name(const std::string& empl_pkey);

}  // namespace services::setup
