/*
 * Turns checklist answers between their typed, stored and shown forms, and reads and writes them
 * for one customer. Both conversions branch on the item's type and share one number-cutting
 * helper, so a number is treated the same way in each direction. Loading joins the active items
 * with the customer's answers and carries the id of each answer row; saving uses that id to choose
 * between updating and inserting. The items passed to a save must therefore come from a load for
 * the same customer.
 */
#include "crm/profile/profile_store.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace crm {
namespace {

// The typed number cut (never rounded) to two decimals; 0 for a text without a number.
vb::Currency cut_number(const std::string& typed) {
  // The raw value counts ten-thousandths, so dividing and multiplying by 100 in whole numbers
  // drops the third and fourth decimals: 12.3456 is raw 123456, becomes 123400 and reads 12.34.
  // The cut goes toward zero, also for negatives.
  const std::string text = Marn_Generic::SqlNumber(db::Value(vb::Trim(typed)), 4);
  const std::optional<vb::Currency> c = vb::Currency::parse(text);
  if (!c) return vb::Currency();
  return vb::Currency::from_raw(c->raw() / 100 * 100);
}

// A number in the workstation's form: its decimal mark, no thousands mark, no trailing zeros.
std::string regional_text(vb::Currency c) {
  std::string t = c.to_string();
  const std::size_t dot = t.find('.');
  if (dot != std::string::npos) t[dot] = vb::regional().decimal_separator;
  return t;
}

}  // namespace

// An unusable "BO" or "DT" answer gives an empty text, while nullopt is kept for an unknown type.
// save() treats them differently: the empty text overwrites an existing answer, nullopt leaves it
// alone.
std::optional<std::string> stored_answer(const std::string& type, const std::string& typed) {
  const std::string t = vb::UCase(vb::Trim(type));
  const std::string v = vb::Trim(typed);
  if (t == "OK") return v == "1" ? "1" : "0";
  if (t == "BO") return vb::UCase(v) == "SIM" ? "1" : vb::UCase(v) == "NÃO" ? "0" : "";
  if (t == "DT") {
    if (v.empty()) return std::string();
    const std::optional<vb::DateTime> d = vb::parse_date(v);
    return d ? vb::Format(db::Value(*d), "yyyy-mm-dd") : std::string();
  }
  if (t == "DC") return regional_text(cut_number(v));
  // Whole-number division leaves the integer part: 12.99 is raw 129900 and gives "12".
  if (t == "IT") return std::to_string(cut_number(v).raw() / 10000);
  if (t == "TX") return v;
  return std::nullopt;
}

std::string shown_answer(const std::string& type, const std::string& stored) {
  const std::string t = vb::UCase(vb::Trim(type));
  // An item with no answer yet is loaded as an empty text and so shows "NÃO" too.
  if (t == "BO") return vb::Trim(stored) == "1" ? "SIM" : "NÃO";
  if (t == "DT") {
    const std::optional<vb::DateTime> d = vb::parse_date(vb::Trim(stored));
    // A stored text that does not parse as a date is shown as it is instead of being hidden.
    return d ? vb::Format(db::Value(*d), "dd/mm/yyyy") : vb::Trim(stored);
  }
  if (t == "DC") return regional_text(cut_number(stored));
  if (t == "IT") return std::to_string(cut_number(stored).raw() / 10000);
  if (t == "TX") return vb::Trim(stored);
  return stored;
}

std::vector<ProfileItem> ProfileStore::load(const std::string& cust_pkey) const {
  // The customer is matched in the join condition, not in WHERE, so items this customer has not
  // answered still come back, with an empty answer and id 0.
  db::Recordset rs = Session().Connection().open(
      "SELECT d.crmdc_id, btrim(COALESCE(d.crmdc_nome, '')), btrim(COALESCE(d.crmdc_grupo, '')),"
      " btrim(COALESCE(d.crmdc_tipo, '')), COALESCE(a.ccrmd_valor, ''), COALESCE(a.ccrmd_id, 0)"
      " FROM CRM_Dicionario d LEFT JOIN Customer_CRM_Dicionario a ON a.ccrmd_crmdc_id ="
      " d.crmdc_id AND a.ccrmd_cust_fkey = $1 WHERE COALESCE(d.crmdc_inativo, 0) = 0"
      " ORDER BY d.crmdc_ordem, d.crmdc_id",
      {db::Value(cust_pkey)});
  std::vector<ProfileItem> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<long>(rs.Fields(0).Value().to_long()), core::text_of(rs, 1),
                   core::text_of(rs, 2), core::text_of(rs, 3), core::text_of(rs, 4),
                   static_cast<long>(rs.Fields(5).Value().to_long())});
  return out;
}

void ProfileStore::save(const std::string& cust_pkey, const std::vector<ProfileItem>& items,
                        const std::vector<std::optional<std::string>>& answers) const {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmCustomer_CRM_Dicionario.cmdSave_Click()");
  // The loop ends at the shorter of the two lists; items beyond the last answer are not written.
  for (std::size_t i = 0; i < items.size() && i < answers.size(); ++i) {
    const ProfileItem& item = items[i];
    const db::Value value = answers[i] ? db::Value(*answers[i]) : db::Value::null();
    if (item.answer_id != 0) {
      if (answers[i])
        conn.execute("UPDATE Customer_CRM_Dicionario SET ccrmd_valor = $2 WHERE ccrmd_id = $1",
                     {db::Value(item.answer_id), value});
      continue;
    }
    // An item without a row gets one even when its answer is nullopt; the value is then null.
    const std::int64_t id =
        core::next_number(conn, {.table = "Customer_CRM_Dicionario", .column = "ccrmd_id"});
    conn.execute(
        "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id,"
        " ccrmd_valor) VALUES ($1, $2, $3, $4)",
        {db::Value(static_cast<long long>(id)), db::Value(cust_pkey), db::Value(item.item_id),
         value});
  }
  tx.commit();
}

}  // namespace crm
