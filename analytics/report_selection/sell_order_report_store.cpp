/*
 * Reads the choices for the form's filters, and the order a typed number stands for, from the
 * session's database. Lists of pairs share one local reader that takes the text from column 0 and
 * the key from column 1; lists of plain values walk their own recordset. Each call opens a fresh
 * query and holds no state.
 */
#include "analytics/report_selection/sell_order_report_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The values are passed on as the database gives them, without trimming; a statement over padded
// columns has to trim them itself, as the one for the visit types does with its key.
std::vector<ListEntry> entries(const char* sql) {
  std::vector<ListEntry> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()});
  return out;
}

}  // namespace

std::vector<ListEntry> invoicing_movement_types() {
  return entries(
      "SELECT COALESCE(moty_code::text, '') || ' - ' || COALESCE(moty_desc::text, ''), moty_pkey"
      " FROM Moviment_Type WHERE moty_tipo = 'S' AND moty_gera_nota = 1 ORDER BY moty_pkey");
}

// Sorting by the code and then by the key keeps positions with equal codes in the same order on
// each call.
std::vector<ListEntry> order_positions() {
  return entries(
      "SELECT COALESCE(sopo_code::text, '') || ' - ' || COALESCE(sopo_desc::text, ''), sopo_pkey"
      " FROM Sell_Order_Position ORDER BY sopo_code, sopo_pkey");
}

std::vector<ListEntry> sales_channels() {
  return entries(
      "SELECT cana_pkey::text || ' - ' || btrim(COALESCE(cana_desc::text, '')), cana_pkey"
      " FROM Canais ORDER BY cana_desc, cana_pkey");
}

std::vector<ListEntry> lines_of_business() {
  return entries(
      "SELECT COALESCE(ramo_desc::text, ''), ramo_pkey FROM Ramos ORDER BY ramo_desc, ramo_pkey");
}

// The trim is applied before DISTINCT, so 'A' and 'A ' give one entry, and types that are NULL or
// only blanks are left out.
std::vector<std::string> order_item_types() {
  std::vector<std::string> out;
  for (db::Recordset rs =
           conn().open("SELECT DISTINCT btrim(seli_tipo::text) AS tipo FROM Sell_Order_Iten"
                       " WHERE btrim(COALESCE(seli_tipo::text, '')) <> '' ORDER BY 1");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

std::vector<std::string> sale_movement_types() {
  std::vector<std::string> out;
  for (db::Recordset rs =
           conn().open("SELECT moty_pkey FROM Moviment_Type WHERE moty_venda = 1 ORDER BY 1");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

// The number is bound as a parameter and compared whole; when orders share it, the lowest key
// wins.
std::string order_key_by_number(const std::string& number) {
  db::Recordset rs = conn().open(
      "SELECT vivi_pkey FROM Sell_Order WHERE vivi_docu_numb = $1 ORDER BY vivi_pkey LIMIT 1",
      {number});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace analytics::report_selection

namespace analytics::report_selection {

std::vector<ListEntry> visit_types() {
  return entries(
      "SELECT COALESCE(tyde_desc::text, ''), btrim(tyde_pkey::text) FROM voq_typedescription"
      " WHERE tyde_tabl = 'sein' ORDER BY tyde_desc, tyde_pkey");
}

}  // namespace analytics::report_selection
