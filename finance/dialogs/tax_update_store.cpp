#include "finance/dialogs/tax_update_store.h"

#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::dialogs {

std::string overdue_titles_sql(const std::string& order) {
  // The order comes from a fixed list, never from the user's text.
  const std::string by = order == "Juros_Dias DESC"  ? "juros_dias DESC"
                         : order == "tore_docu_numb" ? "tore_docu_numb"
                         : order == "tore_valu_liqu" ? "tore_valu_liqu"
                                                     : "tore_due__date";
  // The days since the last interest movement come from one grouped read of the movements, so
  // the list stays one pass over the open titles however many there are.
  return "WITH interest AS (SELECT m.remo_tore_fkey AS title, max(m.remo_movi_date) AS last"
         " FROM Account_ToReceive_Moviment m JOIN Moviment_Finance_Type f ON f.mofi_pkey ="
         " m.remo_mofi_fkey WHERE f.mofi_juros = 1 GROUP BY m.remo_tore_fkey),"
         " listed AS (SELECT t.tore_pkey, t.tore_docu_numb, t.tore_due__date, btrim(c.cust_desc) AS"
         " customer, t.tore_valu_liqu, (GETDATE()::date - t.tore_due__date::date) AS dias,"
         " COALESCE(GETDATE()::date - i.last::date, GETDATE()::date - t.tore_due__date::date) AS"
         " juros_dias, i.last FROM Account_ToReceive t JOIN Customer c ON c.cust_pkey ="
         " t.tore_cust_fkey LEFT JOIN interest i ON i.title = t.tore_pkey WHERE t.tore_valu_liqu > "
         "0"
         " AND t.tore_due__date < GETDATE()::date)"
         " SELECT tore_pkey, tore_docu_numb, tore_due__date, customer, tore_valu_liqu, dias,"
         " juros_dias FROM listed WHERE last IS NULL OR last < GETDATE()::date ORDER BY " +
         by + ", tore_pkey";
}

std::vector<OverdueTitle> overdue_titles(const std::string& order) {
  db::Recordset rs = Session().Connection().open(overdue_titles_sql(order));
  std::vector<OverdueTitle> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    OverdueTitle t;
    t.key = rs.Fields(0).Value().text_or_empty();
    t.document = vb::Trim(rs.Fields(1).Value().text_or_empty());
    t.due = rs.Fields(2).Value().as_date();
    t.customer = rs.Fields(3).Value().text_or_empty();
    t.net = engine::money(rs.Fields(4).Value());
    t.days = static_cast<long>(rs.Fields(5).Value().as_integer());
    t.interest_days = static_cast<long>(rs.Fields(6).Value().as_integer());
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace finance::dialogs
