/*
 * Decides how far the session user may move three price parameters and turns values beyond that
 * into pending authorisations. A dialog first asks formation_limits for the ranges, then passes
 * its fields to within_limits_or_released. That collects the pending items of all the checks in
 * one Cls_Security and ends in limits_released, whose answer tells the dialog whether to go on.
 */
#include "sales/screens/price_formation/formation_limits.h"

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "sales/order_entry/store/price_formation_store.h"

namespace sales::price_formation {

FormationLimits formation_limits(const std::string& free_setting,
                                 const std::string& restricted_setting, double base_markup,
                                 double base_quotation, double shown_negotiation) {
  // The free group is tested first, so a user in both groups gets the wide ranges.
  if (in_group_of_setting(free_setting)) return {{0, 999999}, {0, 999999}, {0, 999999}};
  // With a base markup of 40 and a quotation of 5, the ranges are 35 to 45, 4.75 to 5.25 and 0 to
  // 5.
  if (in_group_of_setting(restricted_setting))
    return {
        {base_markup - 5, base_markup + 5}, {base_quotation * 0.95, base_quotation * 1.05}, {0, 5}};
  // Minimum equals maximum, so a changed value falls outside its range.
  return {{base_markup, base_markup},
          {base_quotation, base_quotation},
          {shown_negotiation, shown_negotiation}};
}

bool in_group_of_setting(const std::string& setting) {
  return order_entry::user_in_group(Session().UserKey, Marn_Generic::GetSetting(setting));
}

void check_limit(Cls_Security& security, const std::string& label, double value, Range range) {
  // Both bounds count as inside: 45 passes a range of 35 to 45.
  if (value >= range.min && value <= range.max) return;
  security.AddPendencia("O parâmetro " + label + " excede os limites mínimos e máximos (" +
                            vb::CStr(vb::Variant(range.min)) + " - " +
                            vb::CStr(vb::Variant(range.max)) + ")",
                        1, "TRESKFIRE: AUTORIZAR FORMACAO PRECO");
}

bool limits_released(Cls_Security& security) {
  if (security.CountPendencias() < 1) return true;
  std::string event;
  return security.VerifyPendencias(
      "Liberação de parâmetros bloqueados na tela customizada de formação de preços", "", "",
      event);
}

bool within_limits_or_released(const LimitedFields& f, const FormationLimits& limits) {
  // A new object per attempt keeps pending items of an earlier attempt out of this request.
  Cls_Security security;
  check_limit(security, f.markup_label, f.markup.Value(), limits.markup);
  if (!f.quotation.ReadOnly())
    check_limit(security, f.quotation_label, f.quotation.Value(), limits.quotation);
  check_limit(security, f.negotiation_label, f.negotiation.Value(), limits.negotiation);
  return limits_released(security);
}

}  // namespace sales::price_formation
