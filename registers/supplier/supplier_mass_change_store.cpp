#include "registers/supplier/supplier_mass_change_store.h"

#include "registers/party/party_store.h"

namespace registers::supplier_mass_change {

bool Changes::empty() const {
  return !status && !line_of_business && !carrier && !payment_term && !birth_date && !criticality &&
         !ipi && !icms && !lead_time;
}

long apply(const Changes& c, const std::vector<std::string>& keys, const std::string& user_key) {
  // The export date is cleared, so the table transfer sends the suppliers again.
  party::MassUpdate update(party::kSuppliers, keys, user_key, ", dist_expo_date = NULL");
  const auto key_value = [](const std::string& key) {
    return key.empty() ? db::Value::null() : db::Value(key);
  };
  if (c.status) update.set("dist_status", db::Value(*c.status), "citext");
  if (c.line_of_business) update.set("dist_ramo_fkey", key_value(*c.line_of_business), "citext");
  if (c.carrier) update.set("dist_carr_fkey", key_value(*c.carrier), "citext");
  if (c.payment_term) update.set("dist_tall_fkey", key_value(*c.payment_term), "citext");
  if (c.birth_date)
    update.set("dist_birt_date", *c.birth_date ? db::Value(**c.birth_date) : db::Value::null(),
               "timestamp");
  if (c.criticality)
    update.set("dist_criticidade",
               *c.criticality ? db::Value(static_cast<long>(**c.criticality)) : db::Value::null(),
               "integer");
  if (c.ipi) update.set("dist_ipi_padrao", db::Value(*c.ipi), "numeric");
  if (c.icms) update.set("dist_icms_padrao", db::Value(*c.icms), "numeric");
  if (c.lead_time) update.set("dist_lead_time", db::Value(*c.lead_time), "numeric");
  return update.apply("frmDistributor_Mass_Change.cmdSalvar_Click()");
}

std::vector<Entry> lines_of_business() {
  return party::lines_of_business(party::ListText::Trimmed);
}
std::vector<Entry> payment_terms() { return party::payment_terms(party::ListText::Trimmed); }

}  // namespace registers::supplier_mass_change
