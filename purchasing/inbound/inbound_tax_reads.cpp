#include "purchasing/inbound/inbound_tax_reads.h"

#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "registers/movement_type/moviment_type_lookups.h"

namespace purchasing::inbound {

BranchCredits InboundTaxReads::branch_credits(const std::string& site_code) {
  db::Recordset rs = Session().Connection().open(
      "SELECT site_aproveita_cred_pis, site_aproveita_cred_cofins, site_aliquota_pis,"
      " site_aliquota_cofins FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
      {db::Value(site_code)});
  BranchCredits credits;
  if (rs.EOF_()) return credits;
  credits.credit_pis = core::flag(rs, "site_aproveita_cred_pis");
  credits.credit_cofins = core::flag(rs, "site_aproveita_cred_cofins");
  credits.pis_rate = rs.Fields("site_aliquota_pis").Value().to_double();
  credits.cofins_rate = rs.Fields("site_aliquota_cofins").Value().to_double();
  return credits;
}

const InboundMovementType& InboundTaxReads::movement_type(const std::string& moty_pkey) {
  auto it = types_.find(moty_pkey);
  if (it != types_.end()) return it->second;
  InboundMovementType type;
  db::Recordset rs = registers::moviment_type_row(Session().Connection(), moty_pkey);
  if (!rs.EOF_()) {
    type.found = true;
    type.calc_pis = core::flag(rs, "moty_calc_pis");
    type.calc_cofins = core::flag(rs, "moty_calc_cofins");
    type.cost_formula = vb::UCase(core::trimmed(rs, "moty_mov_custo_formula"));
  }
  return types_.emplace(moty_pkey, std::move(type)).first->second;
}

bool InboundTaxReads::net_entry_cost() {
  return Marn_Generic::GetSetting("CUSTO_LIQUIDO_ENTRADA") == "1";
}

std::string InboundTaxReads::issuer_state(bool supplier, const std::string& code) {
  const db::Value key(Session().CompanyCode + code);
  const db::Value state =
      supplier ? Marn_Generic::LookupValue("dist_stat", "Distributor", "dist_pkey", key)
               : Marn_Generic::LookupValue("cust_stat", "Customer", "cust_pkey", key);
  return vb::UCase(vb::Trim(state.text_or_empty()));
}

}  // namespace purchasing::inbound
