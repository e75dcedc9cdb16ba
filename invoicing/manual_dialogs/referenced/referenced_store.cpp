#include "invoicing/manual_dialogs/referenced/referenced_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"

namespace invoicing::referenced {

namespace {

db::Connection& conn() { return Session().Connection(); }

double number_at(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// Columns 0 key, 1 party, 2 state, 3 date, 4 value, 5 key of access, 6 model.
FoundNote found(const db::Recordset& rs) {
  FoundNote n;
  n.key = core::trimmed(rs, 0);
  n.party = core::trimmed(rs, 1);
  n.state = core::trimmed(rs, 2);
  const db::Value date = rs.Fields(3).Value();
  if (!date.is_null() && !date.is_empty()) n.date = date.to_date();
  const db::Value value = rs.Fields(4).Value();
  if (!value.is_null() && !value.is_empty()) n.value = value.to_currency();
  n.access_key = core::trimmed(rs, 5);
  n.model = core::trimmed(rs, 6);
  return n;
}

std::optional<PartyName> party(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  return PartyName{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

}  // namespace

std::optional<FoundNote> own_note(const std::string& series, const std::string& number) {
  db::Recordset rs = conn().open(
      "SELECT o.fiou_pkey, o.fiou_cust_desc, o.fiou_deli_stat, o.fiou_date, o.fiou_valu,"
      " o.fiou_nfe_chave_acesso, s.seri_modelo FROM Fiscal_Document_Out o"
      " LEFT JOIN Fiscal_Series s ON o.fiou_seri = s.seri_pkey"
      " WHERE o.fiou_seri = $1 AND o.fiou_docu_numb = $2 ORDER BY o.fiou_pkey LIMIT 1",
      {db::Value(series), db::Value(number)});
  if (rs.EOF_()) return std::nullopt;
  return found(rs);
}

std::optional<FoundNote> other_note(bool customer, const std::string& party_key,
                                    const std::string& series, const std::string& number) {
  std::string sql = customer ? "SELECT i.fiin_pkey, c.cust_desc, c.cust_stat,"
                             : "SELECT i.fiin_pkey, d.dist_desc, d.dist_stat,";
  sql +=
      " i.fiin_date, i.fiin_valu, i.fiin_nfe_chave_acesso, i.fiin_fimo_fkey"
      " FROM Fiscal_Document_In i LEFT JOIN Distributor d ON i.fiin_dist_fkey = d.dist_pkey"
      " LEFT JOIN Customer c ON i.fiin_cust_fkey = c.cust_pkey WHERE ";
  sql += customer ? "i.fiin_cust_fkey = $1" : "i.fiin_dist_fkey = $1";
  sql += " AND i.fiin_code = $2";
  std::vector<db::Value> params{db::Value(party_key), db::Value(number)};
  if (!series.empty()) {
    sql += " AND i.fiin_type = $3";
    params.emplace_back(series);
  }
  sql += " ORDER BY i.fiin_pkey LIMIT 1";
  db::Recordset rs = conn().open(sql, params);
  if (rs.EOF_()) return std::nullopt;
  return found(rs);
}

std::optional<PartyName> customer_name(const std::string& cust_pkey, bool alias) {
  return party(conn().open(alias ? "SELECT cust_code, cust_alia FROM Customer WHERE cust_pkey = $1"
                                 : "SELECT cust_code, cust_desc FROM Customer WHERE cust_pkey = $1",
                           {db::Value(cust_pkey)}));
}

std::optional<PartyName> supplier_alias(const std::string& dist_pkey) {
  return party(conn().open("SELECT dist_code, dist_alia FROM Distributor WHERE dist_pkey = $1",
                           {db::Value(dist_pkey)}));
}

std::vector<MovementEntry> note_movement_types() {
  db::Recordset rs = conn().open(
      "SELECT moty_code, moty_desc FROM Moviment_Type WHERE moty_stat = 0 AND moty_gera_nota = 1"
      " ORDER BY moty_desc, moty_pkey");
  std::vector<MovementEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return out;
}

std::vector<OpenItem> open_items(const std::vector<std::string>& fiit_keys) {
  db::Recordset rs = conn().open(
      "SELECT n.fiin_code, i.fiit_prod_bar__code, i.fiit_prod_desc, p.prod_unit, i.fiit_qty,"
      " COALESCE(r.qty, 0), i.fiit_pkey, i.fiit_prod_fkey, n.fiin_almx_fkey, i.fiit_unit_pric"
      " FROM Fiscal_Document_In_Item i"
      " JOIN Product p ON i.fiit_prod_fkey = p.prod_pkey"
      " JOIN Fiscal_Document_In n ON i.fiit_fiin_fkey = n.fiin_pkey"
      " LEFT JOIN (SELECT fddp_origem_fiit_fkey AS item, SUM(fddp_qtde) AS qty"
      "   FROM Fiscal_Document_Out_Dependency GROUP BY fddp_origem_fiit_fkey) r"
      "   ON r.item = i.fiit_pkey"
      " WHERE i.fiit_pkey = ANY($1::citext[]) AND COALESCE(r.qty, 0) <> COALESCE(i.fiit_qty, 0)"
      " ORDER BY n.fiin_code, i.fiit_pkey",
      {db::Value(core::text_array(fiit_keys))});
  std::vector<OpenItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    OpenItem item;
    item.note = core::trimmed(rs, 0);
    item.bar_code = core::trimmed(rs, 1);
    item.description = core::trimmed(rs, 2);
    item.unit = core::trimmed(rs, 3);
    item.quantity = number_at(rs, 4);
    item.referenced = number_at(rs, 5);
    item.fiit_pkey = core::trimmed(rs, 6);
    item.product = core::trimmed(rs, 7);
    item.warehouse = core::trimmed(rs, 8);
    item.unit_price = number_at(rs, 9);
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace invoicing::referenced
