/*
 * Applies one set of changes to many suppliers with a single UPDATE, and reads the lists of lines
 * of business and payment terms to choose from. In Changes, a field that is not set leaves its
 * column alone, while a field set to an empty key, or to an empty inner optional, clears the
 * column to NULL. apply checks the edit right, builds the SET list with its parameters side by
 * side, and runs the statement in a transaction.
 */
#include "registers/suppliers/supplier_mass_change_store.h"

#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "platform/vb/strings.h"
#include "registers/suppliers/Cls_Distributor.h"
#include "registers/suppliers/supplier_browser_query.h"
#include "security/record_rights.h"

namespace registers::supplier_mass_change {

namespace {

// The reference columns must hold NULL, not an empty text, when nothing is chosen.
db::Value key_value(const std::string& key) {
  return key.empty() ? db::Value::null() : db::Value(key);
}

// The query has to give the shown text first and the key second.
std::vector<Entry> entries(const char* sql) {
  std::vector<Entry> out;
  for (db::Recordset rs = Session().Connection().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                   vb::Trim(rs.Fields(1).Value().text_or_empty())});
  return out;
}

}  // namespace

bool Changes::empty() const {
  return !status && !line_of_business && !carrier && !payment_term && !birth_date && !criticality &&
         !ipi && !icms && !lead_time;
}

long apply(const Changes& c, const std::vector<std::string>& keys, const std::string& user_key) {
  security::require_record_right(registers::kSupplierForm, security::RecordChange::Edit, user_key);
  std::vector<db::Value> params = {db::Value(supplier_browser::text_array(keys)),
                                   db::Value(user_key)};
  // These three columns are written whatever was chosen, so a call with empty Changes still stamps
  // the suppliers; empty() lets a caller find that out beforehand.
  std::string set = "dist_upda_date = GETDATE(), dist_cuse_fkey = $2, dist_expo_date = NULL";
  auto add = [&](const char* column, db::Value value, const char* cast) {
    // The value is pushed first, so the new size is its placeholder number. $1 and $2 are taken by
    // the keys and the user: with just status and ipi set, they become $3 and $4.
    params.push_back(std::move(value));
    set += std::string(", ") + column + " = CAST($" + std::to_string(params.size()) + " AS " +
           cast + ")";
  };
  if (c.status) add("dist_status", db::Value(*c.status), "citext");
  if (c.line_of_business) add("dist_ramo_fkey", key_value(*c.line_of_business), "citext");
  if (c.carrier) add("dist_carr_fkey", key_value(*c.carrier), "citext");
  if (c.payment_term) add("dist_tall_fkey", key_value(*c.payment_term), "citext");
  // The outer optional says whether to write the date, the inner one whether there is a date to
  // write.
  if (c.birth_date)
    add("dist_birt_date", *c.birth_date ? db::Value(**c.birth_date) : db::Value::null(),
        "timestamp");
  if (c.criticality)
    add("dist_criticidade",
        *c.criticality ? db::Value(static_cast<long>(**c.criticality)) : db::Value::null(),
        "integer");
  if (c.ipi) add("dist_ipi_padrao", db::Value(*c.ipi), "numeric");
  if (c.icms) add("dist_icms_padrao", db::Value(*c.icms), "numeric");
  if (c.lead_time) add("dist_lead_time", db::Value(*c.lead_time), "numeric");

  Marn_Generic::TransactionScope tx("frmDistributor_Mass_Change.cmdSalvar_Click()");
  // Keys that no supplier has match no row and raise no error, so the result can be lower than the
  // number of keys.
  const long changed = static_cast<long>(Session().Connection().execute(
      "UPDATE Distributor SET " + set + " WHERE dist_pkey = ANY(CAST($1 AS citext[]))", params));
  tx.commit();
  return changed;
}

std::vector<Entry> lines_of_business() {
  return entries("SELECT ramo_desc, ramo_pkey FROM Ramos ORDER BY ramo_desc, ramo_pkey");
}
std::vector<Entry> payment_terms() {
  // Sorted by the code, which is not among the columns read, so the descriptions may look
  // unordered.
  return entries("SELECT tall_desc, tall_pkey FROM Installmenting ORDER BY tall_code, tall_pkey");
}

}  // namespace registers::supplier_mass_change
