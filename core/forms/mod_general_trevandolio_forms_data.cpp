#include "core/forms/mod_general_trevandolio_forms_data.h"

#include <algorithm>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/session/session_context.h"
#include "platform/db/procedure.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace mod_General_Trevandolio {

namespace {

// A value as SqlNumber writes it, its decimals cut (not rounded) to two.
double two_decimals(const db::Value& v) {
  std::string text = Marn_Generic::SqlNumber(v, 2);
  const size_t mark = text.find('.');
  if (mark != std::string::npos && text.size() > mark + 3) text.resize(mark + 3);
  return vb::Val(text);
}

constexpr const char* kLinesSelect =
    "SELECT i.prmi_pkey, i.prmi_prod_fkey, i.prmi_qty, i.prmi_sell_price,"
    " COALESCE(i.prmi_offline_prmo_fkey, '') AS offline_sheet, c.prod_prmo_fkey AS child_sheet,"
    " COALESCE(cm.prmo_use_child, 0) AS use_child,"
    " (SELECT COUNT(*) FROM Product_Mount_Iten x"
    "   WHERE x.prmi_prmo_fkey = c.prod_prmo_fkey) AS child_lines"
    " FROM Product_Mount_Iten i"
    " LEFT JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey"
    " LEFT JOIN Product_Mount cm ON cm.prmo_pkey = c.prod_prmo_fkey";

db::Recordset sheet_lines(std::string_view product_key, std::string_view sheet_key,
                          std::string_view type_filter) {
  std::string sql = kLinesSelect;
  std::vector<db::Value> params;
  if (sheet_key.empty()) {
    sql +=
        " JOIN Product_Mount m ON m.prmo_pkey = i.prmi_prmo_fkey"
        " JOIN Product p ON p.prod_prmo_fkey = m.prmo_pkey WHERE p.prod_pkey = $1";
    params.emplace_back(std::string(product_key));
    if (!type_filter.empty()) {
      sql += " AND c.prod_tipr_fkey = $2";
      params.emplace_back(std::string(type_filter));
    }
  } else {
    sql += " WHERE i.prmi_prmo_fkey = $1";
    params.emplace_back(std::string(sheet_key));
  }
  sql += " ORDER BY i.prmi_order, i.prmi_pkey";
  return Marn_Generic::ExecuteSQL(sql, params);
}

bool explode(std::vector<Cls_Boom_List>& list, std::string_view product_key,
             std::string_view sheet_key, double quantity, double factor,
             std::string_view type_filter, bool force, std::vector<std::string>& path) {
  const std::string product = vb::UCase(vb::Trim(product_key));
  if (std::find(path.begin(), path.end(), product) != path.end()) return false;
  path.push_back(product);
  db::Recordset rs = sheet_lines(product_key, sheet_key, type_filter);
  bool ok = true;
  for (; ok && !rs.EOF_(); rs.MoveNext()) {
    const double line_qty = vb::Val(Marn_Generic::SqlNumber(rs.Fields("prmi_qty").Value(), 8));
    // Each level's quantity is the product cut to two decimals (3 x 0.335 gives 1.00).
    const double level_qty = vb::truncate_to(quantity * line_qty, 2);
    const std::string child = vb::Trim(rs.Fields("prmi_prod_fkey").Value().text_or_empty());
    const bool use_child = vb::CBool(rs.Fields("use_child").Value());
    const bool child_has_sheet =
        !vb::Trim(rs.Fields("child_sheet").Value().text_or_empty()).empty() &&
        vb::CLng(rs.Fields("child_lines").Value()) > 0;
    if (use_child || (force && child_has_sheet)) {
      ok = explode(list, child, vb::Trim(rs.Fields("offline_sheet").Value().text_or_empty()),
                   level_qty, factor * line_qty, type_filter, force, path);
      continue;
    }
    Cls_Boom_List line;
    line.Prmi_Pkey = vb::Trim(rs.Fields("prmi_pkey").Value().text_or_empty());
    line.Prod_Pkey = child;
    line.Qtde = level_qty;
    line.Unitario = vb::CCur(vb::Variant(two_decimals(rs.Fields("prmi_sell_price").Value())));
    list.push_back(std::move(line));
  }
  path.pop_back();
  return ok;
}

}  // namespace

bool ExplodeProductKit(std::vector<Cls_Boom_List>& list, std::string_view product_key,
                       std::string_view sheet_key, double quantity, double factor,
                       std::string_view type_filter, bool force) {
  std::vector<std::string> path;
  return explode(list, product_key, sheet_key, quantity, factor, type_filter, force, path);
}

std::string CallFlowProcedure(std::string_view procedure_name, std::string_view origin) {
  if (vb::UCase(vb::Trim(procedure_name)) != "SP_FLUXO_SELLER_V01") return {};
  std::string answer;
  try {
    SessionContext& s = Session();
    db::Connection& conn = s.Connection();
    conn.with_savepoint([&] {
      db::ProcedureCall call("SP_FLUXO_SELLER_V01");
      call.input("@fonte_modulo", db::ParamType::VarChar, db::Value(std::string("VOQMARN")), 120)
          .input("@fonte_local", db::ParamType::VarChar, db::Value(std::string(origin)), 120)
          .input("@sessa_id", db::ParamType::Integer,
                 db::Value(static_cast<long>(vb::Val(s.SessionId))))
          .input("@cuse_pkey", db::ParamType::VarChar, db::Value(s.UserKey), 10)
          .input("@sell_pkey", db::ParamType::VarChar, db::Value(s.EmployeeKey), 12);
      db::Recordset rs = call.execute(conn);
      if (rs.is_open() && !rs.EOF_()) {
        answer = vb::Trim(rs.Fields("Retorno").Value().text_or_empty());
      }
    });
  } catch (const std::exception&) {
    answer.clear();
  }
  return answer;
}

}  // namespace mod_General_Trevandolio
