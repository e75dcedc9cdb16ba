#include "finance/titles/dialogs/advance_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::titles {
namespace {

db::Connection& conn() { return Session().Connection(); }

vb::DateTime date_or_zero(const db::Value& v) { return v.is_null() ? vb::DateTime() : v.to_date(); }
vb::Currency money(const db::Value& v) { return v.is_null() ? vb::Currency() : v.to_currency(); }

}  // namespace

std::optional<AdvanceOrder> advance_order(const std::string& order) {
  db::Recordset rs = conn().open(
      "SELECT vivi_docu_numb, vivi_pedi_refe, round(COALESCE(vivi_valu, 0), 2)::text,"
      " vivi_tall_fkey FROM Sell_Order WHERE vivi_pkey = $1",
      {db::Value(order)});
  if (rs.EOF_()) return std::nullopt;
  return AdvanceOrder{vb::Trim(rs.Fields(0).Value().text_or_empty()),
                      vb::Trim(rs.Fields(1).Value().text_or_empty()),
                      rs.Fields(2).Value().text_or_empty(), rs.Fields(3).Value().text_or_empty()};
}

std::vector<AdvanceRow> advance_rows(const std::string& term, const std::string& order_value) {
  std::vector<AdvanceRow> rows;
  if (term.empty()) return rows;
  for (db::Recordset rs = conn().open(
           "SELECT a.inadv_dias AS Dias, CAST(GETDATE() AS date) + a.inadv_dias AS Vencimento,"
           " a.inadv_percentual AS Percentual,"
           " a.inadv_percentual * CAST($2 AS numeric) / 100.0 AS Valor"
           " FROM Installmenting_Advance a JOIN Installmenting t ON t.tall_pkey = a.inadv_tall_fkey"
           " WHERE a.inadv_tall_fkey = $1 ORDER BY a.inadv_dias, a.inadv_id",
           {db::Value(term), db::Value(order_value)});
       !rs.EOF_(); rs.MoveNext())
    rows.push_back({rs.Fields(0).Value().as_integer(), rs.Fields(1).Value().to_date(),
                    rs.Fields(2).Value().to_double(), rs.Fields(3).Value().to_double()});
  return rows;
}

std::vector<GeneratedAdvance> generated_advances(const std::string& order) {
  std::vector<GeneratedAdvance> rows;
  for (db::Recordset rs = conn().open(
           "SELECT tore_docu_numb, tore_prin_date, tore_due__date, tore_valu, tore_valu_liqu"
           " FROM Account_ToReceive WHERE tore_vivi_fkey = $1 AND tore_acpo_fkey = '01022'"
           " ORDER BY tore_due__date, tore_pkey",
           {db::Value(order)});
       !rs.EOF_(); rs.MoveNext())
    rows.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                    date_or_zero(rs.Fields(1).Value()), date_or_zero(rs.Fields(2).Value()),
                    money(rs.Fields(3).Value()), money(rs.Fields(4).Value())});
  return rows;
}

}  // namespace finance::titles
