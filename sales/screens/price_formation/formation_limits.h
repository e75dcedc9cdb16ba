// The limits within which a user may change the parameters of a sale-price dialog on his own:
// the free group changes anything, the restricted group moves the markup by 5 points, the
// quotation by 5 % and the negotiation margin up to 5, everyone else keeps the base values.
// A value outside its limits becomes a pending authorisation for an authorised user to release.
#pragma once

#include <string>

#include "platform/ui/numeric_edit.h"
#include "security/rights/Cls_Security.h"

namespace sales::price_formation {

struct Range {
  double min = 0, max = 0;
};
struct FormationLimits {
  Range markup, quotation, negotiation;
};
// The limits of the session user, from the group keys kept in the two settings.
FormationLimits formation_limits(const std::string& free_setting,
                                 const std::string& restricted_setting, double base_markup,
                                 double base_quotation, double shown_negotiation);
// Whether the session user belongs to the group whose key the setting holds.
bool in_group_of_setting(const std::string& setting);
// Adds "O parâmetro <label> excede os limites mínimos e máximos (<min> - <max>)" to the
// request when the value lies outside the range.
void check_limit(Cls_Security& security, const std::string& label, double value, Range range);
// Accepts when nothing is pending, or when an authorised user released the pending items.
bool limits_released(Cls_Security& security);

// The three limited fields of a dialog and the labels their pending items name.
struct LimitedFields {
  const ui::NumericEdit &markup, &quotation, &negotiation;
  std::string markup_label, quotation_label, negotiation_label;
};
// Checks markup, quotation (only while its field is not locked) and negotiation margin against
// the limits with a fresh security object; true when within them or released.
bool within_limits_or_released(const LimitedFields& fields, const FormationLimits& limits);

}  // namespace sales::price_formation
