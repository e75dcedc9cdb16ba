/*
 * Generates the CASE expressions and joins that turn an event's keys into the number and the kind
 * it is shown by. Both expressions walk the same table of bindings, so number and kind always
 * speak of the same key. They name aliases that exist only when the query also includes
 * event_joins and calls the event f.
 */
#include "crm/events/event_sql.h"

namespace crm {
namespace {

struct Binding {
  const char* column;
  const char* number;
  const char* relation;
};
// In the order an event with several keys is shown by.
const Binding kBindings[] = {
    {"crmf_oser_fkey", "o.oser_docu_numb", "ORDEM DE SERVIÇO"},
    {"crmf_vivi_fkey", "v.vivi_docu_numb", "PEDIDO DE VENDA"},
    {"crmf_sebu_fkey", "b.sebu_docu_numb", "ORÇAMENTO"},
    {"crmf_fiou_fkey", "n.fiou_docu_numb", "NOTA FISCAL"},
    {"crmf_buyo_fkey", "p.buyo_docu_numb", "PEDIDO DE COMPRA"},
    {"crmf_pror_fkey", "r.pror_docu_numb", "ORDEM DE PRODUÇÃO"},
    {"crmf_cust_fkey", "cu.cust_code", "CLIENTE"},
    {"crmf_dist_fkey", "d.dist_code", "FORNECEDOR"},
};

// NULL and blank keys both count as not bound.
std::string bound(const char* column) {
  return std::string("btrim(COALESCE(f.") + column + ", '')) <> ''";
}

}  // namespace

// A bound document with no number, or whose row is gone, gives an empty text; N/A is kept for
// events with no binding.
std::string document_number_sql() {
  std::string sql = "btrim(CASE";
  for (const Binding& b : kBindings)
    sql += std::string(" WHEN ") + bound(b.column) + " THEN COALESCE(" + b.number + ", '')";
  return sql + " ELSE 'N/A' END)";
}

std::string relation_sql(const char* free_text) {
  std::string sql = "CASE";
  for (const Binding& b : kBindings)
    sql += std::string(" WHEN ") + bound(b.column) + " THEN '" + b.relation + "'";
  // free_text lands between quotes as it stands, so it must be a constant without an apostrophe.
  return sql + " ELSE '" + free_text + "' END";
}

const char* event_joins() {
  return " LEFT JOIN OS o ON o.oser_pkey = f.crmf_oser_fkey"
         " LEFT JOIN Sell_Order v ON v.vivi_pkey = f.crmf_vivi_fkey"
         " LEFT JOIN Sell_Order_Budget b ON b.sebu_pkey = f.crmf_sebu_fkey"
         " LEFT JOIN Fiscal_Document_Out n ON n.fiou_pkey = f.crmf_fiou_fkey"
         " LEFT JOIN Buy_Order p ON p.buyo_pkey = f.crmf_buyo_fkey"
         " LEFT JOIN Production_Order r ON r.pror_pkey = f.crmf_pror_fkey"
         " LEFT JOIN Customer cu ON cu.cust_pkey = f.crmf_cust_fkey"
         " LEFT JOIN Distributor d ON d.dist_pkey = f.crmf_dist_fkey";
}

}  // namespace crm
