/*
 * Runs parameterised SQL on the session's connection and copies the rows into plain structs, so
 * callers hold no open recordset. Queries that match nothing give an empty vector, an empty string
 * or nullopt. The result queries filter on the workstation name, since the work tables hold the
 * rows of several workstations side by side. The keys that commission_lines hands out are what
 * delete_commission_lines expects back.
 */
#include "finance/commissions/receipt_commission_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace finance::commissions {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Keeps a database null apart from a stored zero: null becomes nullopt, while 0 comes back as an
// amount of zero.
std::optional<vb::Currency> amount(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_currency();
}

}  // namespace

std::vector<KeyedText> commissionable_types() {
  std::vector<KeyedText> out;
  for (db::Recordset rs = conn().open(
           "SELECT mofi_pkey, mofi_desc FROM Moviment_Finance_Type WHERE mofi_comissionado = 1"
           " ORDER BY mofi_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "mofi_pkey"), core::trimmed(rs, "mofi_desc")});
  return out;
}

// Repeats the commissionable condition of the list, so the key of an existing but
// non-commissionable type also yields an empty string. A type with a blank description gives the
// same result, so empty alone does not prove the key is unknown.
std::string commissionable_type(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT mofi_desc FROM Moviment_Finance_Type WHERE mofi_pkey = $1 AND mofi_comissionado = 1",
      {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "mofi_desc");
}

std::vector<KeyedText> result_sellers(const std::string& workstation, bool items) {
  // substr(..., 6, 7) takes characters 6 to 12 of the seller key, and ORDER BY 1 sorts on that
  // part. The inner join leaves out rows whose seller has no Seller record.
  const std::string sql =
      items ? "SELECT DISTINCT substr(acci_sell_fkey, 6, 7) AS Codigo, sell_alia FROM"
              " Account_Comission_Item INNER JOIN Seller ON acci_sell_fkey = sell_pkey WHERE"
              " acci_comp_name = $1 ORDER BY 1"
            : "SELECT DISTINCT substr(acom_sell_fkey, 6, 7) AS Codigo, sell_alia FROM"
              " Account_Comission INNER JOIN Seller ON acom_sell_fkey = sell_pkey WHERE"
              " acom_comp_name = $1 ORDER BY 1";
  std::vector<KeyedText> out;
  for (db::Recordset rs = conn().open(sql, {db::Value(workstation)}); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "Codigo"), core::trimmed(rs, "sell_alia")});
  return out;
}

// The seller is compared with the whole acom_sell_fkey, so the shortened code from result_sellers
// does not fit here unless the caller completes it. Lines settled on the same date follow in key
// order, which keeps the listing stable.
std::vector<CommissionLine> commission_lines(const std::string& seller,
                                             const std::string& workstation) {
  std::vector<CommissionLine> out;
  for (db::Recordset rs = conn().open(
           "SELECT acom_pkey, acom_tipo, acom_data_quit, acom_docu_numb, acom_cust_desc,"
           " acom_mofi_desc, acom_base_comi, acom_aliq_comi, acom_valo_comi FROM"
           " Account_Comission WHERE acom_sell_fkey = $1 AND acom_comp_name = $2 ORDER BY"
           " acom_data_quit, acom_pkey",
           {db::Value(seller), db::Value(workstation)});
       !rs.EOF_(); rs.MoveNext()) {
    CommissionLine l;
    l.key = core::text_of(rs, "acom_pkey");
    l.kind = core::trimmed(rs, "acom_tipo");
    l.settled = core::date_of(rs, "acom_data_quit");
    l.document = core::trimmed(rs, "acom_docu_numb");
    l.customer = core::trimmed(rs, "acom_cust_desc");
    l.movement = core::trimmed(rs, "acom_mofi_desc");
    l.base = amount(rs, "acom_base_comi");
    l.rate = amount(rs, "acom_aliq_comi");
    l.value = amount(rs, "acom_valo_comi");
    out.push_back(std::move(l));
  }
  return out;
}

void delete_commission_lines(const std::vector<std::string>& keys, const std::string& workstation) {
  // With no keys, returns before a transaction is opened.
  if (keys.empty()) return;
  Marn_Generic::TransactionScope tx("frmSeller_Comission_Account_New.tbrComis_ButtonClick()");
  // One statement takes all keys as a single array. The workstation condition keeps a key
  // belonging to another workstation's line from deleting it, and keys that match nothing are
  // passed over silently.
  conn().execute(
      "DELETE FROM Account_Comission WHERE acom_pkey = ANY($1::citext[]) AND acom_comp_name = $2",
      {db::Value(core::text_array(keys)), db::Value(workstation)});
  tx.commit();
}

// nullopt means no such customer; a customer with blank fields still gives an entry.
std::optional<CustomerEntry> customer_entry(const std::string& key) {
  db::Recordset rs = conn().open("SELECT cust_code, cust_desc FROM Customer WHERE cust_pkey = $1",
                                 {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CustomerEntry{core::trimmed(rs, "cust_code"), core::trimmed(rs, "cust_desc")};
}

}  // namespace finance::commissions
