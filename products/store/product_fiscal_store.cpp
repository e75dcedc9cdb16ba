/*
 * Reads fiscal histories and the links that tie them to a product, and replaces those links when
 * the product is saved. One column list and one row reader serve both the links and the look-up of
 * a single history, so the two give the same view of it. The links' statement is separate from the
 * reading of its rows, which lets a caller run it along with others. A small look-up of an
 * extinguishing agent's unit is here as well.
 */
#include "products/store/product_fiscal_store.h"

#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace products {
namespace {

db::Value text(std::string_view s) { return db::Value(std::string(s)); }

// history_of reads these by position, 0 to 9, and the links' statement adds its own two as 10 and
// 11. A column added here moves those two, so all three places change together.
constexpr const char* kHistoryColumns =
    "h.hifs_id, h.hifs_code, h.hifs_nome, h.hifs_desc, h.hifs_cfop_alternativo, "
    "h.hifs_cfop_outs, h.hifs_trib_situ_a, h.hifs_trib_situ_b, h.hifs_icms, h.hifs_base_icms";

// Keeps NULL apart from blank: NULL gives no value, a text of blanks gives an empty string.
std::optional<std::string> optional_text(const db::Recordset& rs, int field) {
  const db::Value& v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return vb::Trim(v.text_or_empty());
}

// A NULL rate stays distinct from a rate of 0.
std::optional<double> optional_number(const db::Recordset& rs, int field) {
  const db::Value& v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_double();
}

FiscalHistoryView history_of(const db::Recordset& rs) {
  FiscalHistoryView h;
  h.id = rs.Fields(0).Value().to_long();
  h.code = core::text_of(rs, 1);
  h.name = core::trimmed(rs, 2);
  h.text = core::trimmed(rs, 3);
  h.cfop_alternative = core::trimmed(rs, 4);
  h.cfop_outside = core::trimmed(rs, 5);
  h.situation_a = optional_text(rs, 6);
  h.situation_b = optional_text(rs, 7);
  h.icms_rate = optional_number(rs, 8);
  h.icms_base = optional_number(rs, 9);
  return h;
}

}  // namespace

// The inner join drops a link whose history is no longer in Historicos_Fiscais.
db::Connection::Read fiscal_history_links_read(std::string_view product_key) {
  return {std::string("SELECT ") + kHistoryColumns +
              ", l.prhi_uso, l.prhi_moty_fkey "
              "FROM Product_Historicos_Fiscais l "
              "JOIN Historicos_Fiscais h ON h.hifs_id = l.prhi_hifs_id "
              "WHERE l.prhi_prod_fkey = $1 ORDER BY l.prhi_seq",
          {text(product_key)}};
}

std::vector<FiscalHistoryLink> load_fiscal_history_links(db::Connection& conn,
                                                         std::string_view product_key) {
  const db::Connection::Read read = fiscal_history_links_read(product_key);
  return fiscal_history_links_of(conn.open(read.sql, read.params));
}

// Fields 10 and 11 are the link's usage and movement key, after the ten columns of the history.
std::vector<FiscalHistoryLink> fiscal_history_links_of(db::Recordset rs) {
  std::vector<FiscalHistoryLink> links;
  for (; !rs.EOF_(); rs.MoveNext())
    links.push_back({history_of(rs), core::trimmed(rs, 10), core::trimmed(rs, 11)});
  return links;
}

// Histories with a NULL or blank code are left out by the server, so they cannot be chosen from
// this list, though find_fiscal_history still finds them by id.
std::vector<FiscalHistoryChoice> fiscal_history_choices(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT hifs_id, hifs_code, hifs_nome, hifs_desc FROM Historicos_Fiscais"
      " WHERE btrim(COALESCE(hifs_code::text, '')) <> '' ORDER BY hifs_id");
  std::vector<FiscalHistoryChoice> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().to_long(), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 3)});
  return out;
}

std::optional<FiscalHistoryView> find_fiscal_history(db::Connection& conn, long long history_id) {
  db::Recordset rs = conn.open(
      std::string("SELECT ") + kHistoryColumns + " FROM Historicos_Fiscais h WHERE h.hifs_id = $1",
      {db::Value(static_cast<std::int64_t>(history_id))});
  if (rs.EOF_()) return std::nullopt;
  return history_of(rs);
}

// Replaces all the links, so the delete and the insert belong in one transaction. The insert does
// not set prhi_seq, the column the links are later read back by, and leaves it to the table.
void save_fiscal_history_links(db::Connection& conn, std::string_view product_key,
                               const std::vector<FiscalHistoryLinkRow>& links) {
  conn.execute("DELETE FROM Product_Historicos_Fiscais WHERE prhi_prod_fkey = $1",
               {text(product_key)});
  // An empty list means the product keeps no links; an INSERT without a VALUES row would be a
  // syntax error.
  if (links.empty()) return;
  // One statement for every link, in the grid's order.
  std::string sql =
      "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso, "
      "prhi_moty_fkey) VALUES ";
  std::vector<db::Value> params{text(product_key)};
  for (std::size_t i = 0; i < links.size(); ++i) {
    // Counted before this link's three values are pushed: the first link uses $2 to $4 and the
    // second $5 to $7, while $1 is the product in every row.
    const std::size_t n = params.size();
    if (i > 0) sql += ", ";
    sql += "($1, $" + std::to_string(n + 1) + "::integer, $" + std::to_string(n + 2) + ", $" +
           std::to_string(n + 3) + ")";
    params.push_back(db::Value(static_cast<std::int64_t>(links[i].history_id)));
    params.push_back(text(links[i].usage));
    // No movement type is stored as NULL and not as an empty key.
    params.push_back(links[i].movement_key.empty() ? db::Value::null()
                                                   : text(links[i].movement_key));
  }
  conn.execute(sql, std::span<const db::Value>(params.data(), params.size()));
}

// The key is trimmed before the comparison. An unknown agent gives an empty text, the same as an
// agent whose unit is blank, so the caller cannot tell them apart.
std::string extinguishing_agent_unit(db::Connection& conn, std::string_view agent_key) {
  db::Recordset rs =
      conn.open("SELECT tage_unidade FROM Extin_Tipo_Agente_Extintor WHERE tage_pkey = $1",
                {text(vb::Trim(agent_key))});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace products
