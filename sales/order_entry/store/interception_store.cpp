#include "sales/order_entry/store/interception_store.h"

#include <cmath>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"

namespace sales::order_entry {
namespace {

db::Connection& conn() { return Session().Connection(); }

const char* header_table(int type) {
  return type == kBudget ? "Interceptacao_Fluxo_Sell_Order_Budget"
                         : "Interceptacao_Fluxo_Sell_Order";
}
const char* item_table(int type) {
  return type == kBudget ? "Interceptacao_Fluxo_Sell_Order_Budget_Iten"
                         : "Interceptacao_Fluxo_Sell_Order_Iten";
}

void insert(const char* table, const std::vector<StagedColumn>& columns) {
  std::string names, params;
  std::vector<db::Value> values;
  for (const StagedColumn& c : columns) {
    values.push_back(c.value);
    names += (names.empty() ? "" : ", ") + c.name;
    params += (params.empty() ? "$" : ", $") + std::to_string(values.size());
  }
  // The staging time is the server's.
  conn().execute(std::string("INSERT INTO ") + table + " (" + names + ", iflx_data) VALUES (" +
                     params + ", GETDATE())",
                 values);
}

db::Value session_number(const std::string& session_id) {
  const std::string id = vb::Trim(session_id);
  return id.empty() ? db::Value::null() : db::Value(id);
}

}  // namespace

std::string new_run_tag() { return core::text_of(conn().open("SELECT NEWID()"), 0); }

std::vector<StagedColumn> run_columns(const std::string& tag, const std::string& session_id) {
  return {{"iflx_tag", db::Value(tag)}, {"iflx_sessa_id", session_number(session_id)}};
}

std::string spare_column(const std::string& prefix, int n) {
  return prefix + (n < 9 ? "_joke_numeric_0" : "_joke_numeric_") + std::to_string(n + 1);
}

void clear_staging(int type, const std::string& session_id) {
  const db::Value id = session_number(session_id);
  conn().execute(
      std::string("DELETE FROM ") + header_table(type) + " WHERE iflx_sessa_id = $1::bigint", {id});
  conn().execute(
      std::string("DELETE FROM ") + item_table(type) + " WHERE iflx_sessa_id = $1::bigint", {id});
}

void stage_header(int type, const std::vector<StagedColumn>& columns) {
  insert(header_table(type), columns);
}

void stage_item(int type, const std::vector<StagedColumn>& columns) {
  insert(item_table(type), columns);
}

void call_interception(const std::string& procedure, const std::string& tag) {
  std::string qualified;
  for (const std::string& part : vb::Split(vb::Trim(procedure), ".")) {
    if (!db::is_plain_identifier(part)) {
      throw vb::RuntimeError(-1, "O nome do procedimento \"" + procedure + "\" é inválido.",
                             "frmPedVenda.Interceptar_Fluxo_Documento()");
    }
    qualified += (qualified.empty() ? "" : ".") + db::quote_identifier(part);
  }
  conn().open("SELECT " + qualified + "($1::uuid)", {db::Value(tag)});
}

std::vector<FlowEvent> flow_events(const std::string& tag) {
  std::vector<FlowEvent> out;
  db::Recordset rs = conn().open(
      "SELECT ifevt_tipo, ifevt_descricao, ifevt_diretiva FROM Interceptacao_Fluxo_Eventos"
      " WHERE ifevt_tag = $1 ORDER BY ifevt_id",
      {db::Value(tag)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)});
  }
  return out;
}

std::optional<std::pair<double, double>> staged_item_prices(int type, const std::string& tag) {
  const std::string i = type == kBudget ? "iflx_sebi" : "iflx_seli";
  db::Recordset rs =
      conn().open(std::string("SELECT ") + i + "_orig_pric, " + i + "_unit_pric FROM " +
                      item_table(type) + " WHERE iflx_tag = $1 ORDER BY iflx_id LIMIT 1",
                  {db::Value(tag)});
  if (rs.EOF_()) return std::nullopt;
  const auto number = [&](int n) {
    const db::Value v = rs.Fields(n).Value();
    return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
  };
  return std::make_pair(number(0), number(1));
}

std::vector<PriceListAnswer> price_list_answers(const std::string& tag) {
  std::vector<PriceListAnswer> out;
  db::Recordset rs = conn().open(
      "SELECT ifvlp_lista_numero, ifvlp_lista_nome FROM Interceptacao_Fluxo_Vendas_Lista_Preco"
      " WHERE ifvlp_tag = $1 ORDER BY ifvlp_id",
      {db::Value(tag)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value n = rs.Fields(0).Value();
    out.push_back(
        {n.is_null() || n.is_empty() ? 0 : static_cast<int>(n.to_long()), core::trimmed(rs, 1)});
  }
  return out;
}

double staged_formed_price(int type, const std::string& tag) {
  const std::string i = type == kBudget ? "iflx_sebi" : "iflx_seli";
  db::Recordset rs =
      conn().open(std::string("SELECT ") + i + "_prod_sell_price FROM " + item_table(type) +
                      " WHERE iflx_tag = $1 ORDER BY iflx_id LIMIT 1",
                  {db::Value(tag)});
  if (rs.EOF_()) return 0;
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

std::string connector_response(const std::string& message_id) {
  db::Recordset rs = conn().open(
      "SELECT itms_returned_value FROM VOQ_Interop_Messages WHERE itms_msg_id = $1 AND"
      " itms_type = 'RESPONSE' ORDER BY itms_datetime, itms_pkey LIMIT 1",
      {db::Value(message_id)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::vector<GeneratedLine> generated_budget_lines(const std::string& tag) {
  db::Recordset rs = conn().open(
      "SELECT iflx_sebi_prod_fkey, prod_bar__code, prod_desc, iflx_sebi_cust_invo,"
      " prod_trib_situ_a, prod_trib_situ, iflx_sebi_qty, iflx_sebi_unit_pric,"
      " iflx_sebi_orig_pric, prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2,"
      " prod_defa_tax3, iflx_sebi_deli_days, iflx_sebi_pric_list"
      " FROM Interceptacao_Fluxo_Sell_Order_Budget_Iten INNER JOIN Product"
      " ON prod_pkey = iflx_sebi_prod_fkey WHERE iflx_tag = $1 ORDER BY iflx_id",
      {db::Value(tag)});
  std::vector<GeneratedLine> out;
  const auto number = [&](int n) {
    const db::Value v = rs.Fields(n).Value();
    return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
  };
  for (; !rs.EOF_(); rs.MoveNext()) {
    GeneratedLine l;
    l.product_key = core::trimmed(rs, 0);
    l.code = core::trimmed(rs, 1);
    l.description = core::trimmed(rs, 2);
    l.customer_order = core::trimmed(rs, 3);
    l.trib_a = core::trimmed(rs, 4);
    l.trib_b = core::trimmed(rs, 5);
    l.qty = number(6);
    l.unit_price = number(7);
    l.list_price = number(8);
    l.icms = number(9);
    l.icms_base = number(10);
    l.ipi = number(11);
    l.iss = number(12);
    l.delivery_days = static_cast<int>(std::nearbyint(number(13)));
    l.price_list = static_cast<int>(std::nearbyint(vb::Val(core::trimmed(rs, 14))));
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace sales::order_entry
