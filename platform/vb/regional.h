// The workstation's regional conventions. The program shows everything in the Brazilian way
// (decimal comma, thousands dot, day first); the decimal separator is still a setting because
// several routines behave differently on a workstation whose separator is ".".
#pragma once

#include <string>

namespace vb {

struct Regional {
  char decimal_separator = ',';
  char thousands_separator = '.';
  bool day_first = true;  // short-date order of the workstation
  std::string currency_symbol = "R$";
};

// The process-wide conventions; tests may replace them (RegionalScope restores on exit).
const Regional& regional();
void set_regional(const Regional& r);

class RegionalScope {
 public:
  explicit RegionalScope(const Regional& r);
  ~RegionalScope();
  RegionalScope(const RegionalScope&) = delete;
  RegionalScope& operator=(const RegionalScope&) = delete;

 private:
  Regional saved_;
};

}  // namespace vb
