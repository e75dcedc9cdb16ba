/*
 * Reads and writes the equipment register and its links to customers and products through the
 * session's connection. One set of link functions serves both kinds of owner: table_of picks the
 * table and column names, these are joined into the SQL text, and the values travel as parameters.
 * Races between workstations are settled inside single statements, so callers learn from the row
 * count or the bool whether their write took effect. Nothing here opens a transaction, so each
 * call stands alone unless its caller has one open.
 */
#include "products/equipment/equipment_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace products::equipment {
namespace {

// Asked for again at every call and never kept, so the functions follow the session's current
// connection.
db::Connection& conn() { return Session().Connection(); }

// The names of one owner's link table; fixed here, never taken from input.
struct LinkTable {
  const char* table;
  const char* owner;
  const char* equipment;
  const char* owners;      // the owners' table
  const char* owner_key;   // its key
  const char* owner_code;  // its code
  const char* owner_name;  // its name
};
// Any owner other than Customer is treated as Product, so a new kind of owner needs its own branch
// here. The tables are static, which keeps the returned reference valid.
const LinkTable& table_of(Owner owner) {
  static const LinkTable customer{"Customer_Equipment", "cueq_cust_fkey", "cueq_equi_fkey",
                                  "Customer",           "cust_pkey",      "cust_code",
                                  "cust_desc"};
  static const LinkTable product{"Product_Equipment", "preq_prod_fkey", "preq_equi_fkey", "Product",
                                 "prod_pkey",         "prod_bar__code", "prod_desc"};
  return owner == Owner::Customer ? customer : product;
}

// Reads by position: the query must select key, code, description and notes in that order. Only
// the description is trimmed.
Equipment equipment_of_row(const db::Recordset& rs) {
  return {core::text_of(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 2), core::text_of(rs, 3)};
}

}  // namespace

// For company "01" the code "7" gives "010007". Lookups must build the key the same way or they
// miss the row.
std::string equipment_key(const std::string& code) {
  return Session().CompanyCode + Voq_Proc::ZeroFill(vb::Trim(code), 4);
}

std::optional<Equipment> load_equipment(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT equi_pkey, COALESCE(equi_code::text, ''), COALESCE(equi_desc::text, ''),"
      " COALESCE(equi_memo::text, '') FROM Equipments WHERE equi_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return equipment_of_row(rs);
}

// Description and notes are trimmed on both paths. The key inside e is not read: current_key alone
// decides between insert and update.
std::int64_t save_equipment(const std::string& current_key, const Equipment& e) {
  const std::string desc = vb::Trim(e.desc);
  const std::string memo = vb::Trim(e.memo);
  if (current_key.empty()) {
    // The filled code is stored and also passed to equipment_key, where filling it again changes
    // nothing, so the column always matches the end of the key.
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(e.code), 4);
    // If another workstation has taken the key, the insert does nothing and returns 0, and the
    // existing equipment is not overwritten.
    return conn().execute(
        "INSERT INTO Equipments (equi_pkey, equi_ente, equi_code, equi_desc, equi_memo)"
        " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (equi_pkey) DO NOTHING",
        {db::Value(equipment_key(code)), db::Value(Session().CompanyCode), db::Value(code),
         db::Value(desc), db::Value(memo)});
  }
  // The code is left alone because the key is built from it. A different code in e is ignored on
  // an update.
  return conn().execute("UPDATE Equipments SET equi_desc = $2, equi_memo = $3 WHERE equi_pkey = $1",
                        {db::Value(current_key), db::Value(desc), db::Value(memo)});
}

std::int64_t delete_equipment(const std::string& key) {
  return conn().execute("DELETE FROM Equipments WHERE equi_pkey = $1", {db::Value(key)});
}

// The key breaks ties, so equipment with the same description keeps a steady order between calls.
std::vector<Equipment> all_equipment() {
  std::vector<Equipment> out;
  for (db::Recordset rs = conn().open(
           "SELECT equi_pkey, COALESCE(equi_code::text, ''), COALESCE(equi_desc::text, ''),"
           " COALESCE(equi_memo::text, '') FROM Equipments ORDER BY equi_desc, equi_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(equipment_of_row(rs));
  }
  return out;
}

// The inner join leaves out links whose owner is not in the owners' table. ORDER BY 2, 1 sorts by
// the trimmed code and then by the key.
std::vector<Linked> links_of_equipment(Owner owner, const std::string& equipment) {
  const LinkTable& t = table_of(owner);
  std::vector<Linked> out;
  for (db::Recordset rs =
           conn().open(std::string("SELECT ") + t.owner + ", btrim(COALESCE(" + t.owner_code +
                           "::text, '')), btrim(COALESCE(" + t.owner_name + "::text, '')) FROM " +
                           t.table + " INNER JOIN " + t.owners + " ON " + t.owner + " = " +
                           t.owner_key + " WHERE " + t.equipment + " = $1 ORDER BY 2, 1",
                       {db::Value(equipment)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  }
  return out;
}

// The flag only switches between EXISTS and NOT EXISTS, so for one owner the two calls split the
// register into two lists that share no equipment.
std::vector<Equipment> equipment_of(Owner owner, const std::string& owner_key, bool linked) {
  const LinkTable& t = table_of(owner);
  std::vector<Equipment> out;
  for (db::Recordset rs = conn().open(
           std::string("SELECT equi_pkey, COALESCE(equi_code::text, ''),"
                       " COALESCE(equi_desc::text, ''), COALESCE(equi_memo::text, '')"
                       " FROM Equipments WHERE ") +
               (linked ? "" : "NOT ") + "EXISTS (SELECT 1 FROM " + t.table + " WHERE " +
               t.equipment + " = equi_pkey AND " + t.owner + " = $1) ORDER BY equi_desc, equi_pkey",
           {db::Value(owner_key)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(equipment_of_row(rs));
  }
  return out;
}

// The SELECT yields a row only when both the equipment and the owner exist, and the conflict
// clause skips a link already stored. Checking and writing in one statement leaves no gap between
// them for another workstation.
bool add_link(Owner owner, const std::string& owner_key, const std::string& equipment) {
  const LinkTable& t = table_of(owner);
  return conn().execute(std::string("INSERT INTO ") + t.table + " (" + t.owner + ", " +
                            t.equipment + ") SELECT $1, equi_pkey FROM Equipments" +
                            " WHERE equi_pkey = $2 AND EXISTS (SELECT 1 FROM " + t.owners +
                            " WHERE " + t.owner_key + " = $1) ON CONFLICT DO NOTHING",
                        {db::Value(owner_key), db::Value(equipment)}) > 0;
}

// Returns 0 when the link was already gone, which is not an error.
std::int64_t remove_link(Owner owner, const std::string& owner_key, const std::string& equipment) {
  const LinkTable& t = table_of(owner);
  return conn().execute(std::string("DELETE FROM ") + t.table + " WHERE " + t.owner + " = $1 AND " +
                            t.equipment + " = $2",
                        {db::Value(owner_key), db::Value(equipment)});
}

std::int64_t remove_all_links(Owner owner, const std::string& owner_key) {
  // An owner that is not known has no links to discard: no empty key ever deletes a row.
  if (vb::Trim(owner_key).empty()) return 0;
  const LinkTable& t = table_of(owner);
  // Rows of this owner that have no equipment are kept, since the condition asks for a filled
  // equipment column.
  return conn().execute(std::string("DELETE FROM ") + t.table + " WHERE " + t.owner + " = $1 AND " +
                            t.equipment + " IS NOT NULL",
                        {db::Value(owner_key)});
}

// Code and name come back trimmed, with an empty text in place of a null, while the key is
// returned as stored.
std::optional<Linked> owner_of(Owner owner, const std::string& key) {
  const LinkTable& t = table_of(owner);
  db::Recordset rs =
      conn().open(std::string("SELECT ") + t.owner_key + ", btrim(COALESCE(" + t.owner_code +
                      "::text, '')), btrim(COALESCE(" + t.owner_name + "::text, '')) FROM " +
                      t.owners + " WHERE " + t.owner_key + " = $1",
                  {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Linked{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

}  // namespace products::equipment
