#include "registers/customer/customer_history_store.h"

#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace registers {
namespace {

using A = HistoryAlignment;

// The columns every document history shows (the number's caption its own), then its own.
std::vector<CustomerHistoryColumn> document_columns(const char* number,
                                                    std::vector<CustomerHistoryColumn> extra) {
  std::vector<CustomerHistoryColumn> columns = {
      {"Emissão", "dd/MM/yyyy", A::Centre, 90, false},
      {number, "", A::Centre, 100, false},
      {"Produto ou Serviço", "", A::Default, 220, false},
      {"Qtde", "#,##0.000#", A::Right, 70, false},
      {"Unitário", "CURRENCY", A::Right, 110, false},
      {"Total Produto", "CURRENCY", A::Right, 110, false},
      {"Vendedor", "", A::Default, 110, false},
  };
  columns.insert(columns.end(), extra.begin(), extra.end());
  return columns;
}

const std::vector<CustomerHistoryColumn> kInvoiceColumns = document_columns("Nota", {});
const std::vector<CustomerHistoryColumn> kBudgetColumns =
    document_columns("Nota", {{"Posição", "", A::Default, 110, false}});
const std::vector<CustomerHistoryColumn> kOrderColumns = document_columns(
    "Pedido",
    {{"Cond. Pagto.", "", A::Default, 110, false}, {"Transportadora", "", A::Default, 110, false}});

const std::vector<CustomerHistoryColumn> kContractPriceColumns = {
    {"Código", "", A::Default, 150, false},
    {"Produto", "", A::Default, 250, false},
    {"Preço Contrato", "CURRENCY", A::Right, 150, false},
};

const std::vector<CustomerHistoryColumn> kVoucherColumns = {
    {"Vale", "", A::Centre, 110, false},
    {"Emissão", "dd/MM/yyyy", A::Centre, 110, false},
    {"Código", "", A::Default, 110, false},
    {"Produto", "", A::Default, 250, false},
    {"Qtde Pendente", "STANDARD", A::Right, 150, false},
};

const std::vector<CustomerHistoryColumn> kReceivableColumns = {
    {"Emissão", "dd/MM/yyyy", A::Centre, 110, false},
    {"Documento", "", A::Centre, 110, false},
    {"Vencimento", "dd/MM/yyyy", A::Centre, 110, false},
    {"Valor Líquido", "CURRENCY", A::Right, 120, true},
    {"Carteira", "", A::Default, 130, false},
};

const std::vector<CustomerHistoryColumn> kFinancialColumns = {
    {"Emissão", "dd/MM/yyyy", A::Centre, 110, false},
    {"Documento", "", A::Centre, 110, false},
    {"Vencimento", "dd/MM/yyyy", A::Centre, 110, false},
    {"Pagamento", "dd/MM/yyyy", A::Centre, 110, false},
    {"Carteira", "", A::Default, 130, false},
    {"Valor Emissão", "CURRENCY", A::Right, 120, true},
    {"Valor Líquido", "CURRENCY", A::Right, 120, true},
    {"Valor Quitado", "CURRENCY", A::Right, 120, true},
};

// $1 the customer, $2 the limit (NULL: every row). The document histories list equal item
// lines once, newest first; NULL dates sort as the server the card was written for sorts them
// (first ascending, last descending).
constexpr const char* kInvoicesSql =
    "SELECT DISTINCT fiou_date AS \"Emissão\", fiou_docu_numb AS \"Nota\","
    " fiot_prod_desc AS \"Produto ou Serviço\", fiot_qty AS \"Qtde\","
    " fiot_unit_pric AS \"Unitário\", fiot_qty * fiot_unit_pric AS \"Total Produto\","
    " btrim(sell_alia::text) AS \"Vendedor\""
    " FROM Fiscal_Document_Out_Item"
    " INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
    " INNER JOIN Seller ON fiou_sell_fkey = sell_pkey"
    " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
    " WHERE fiou_stat = '4' AND ($3 = 0 OR moty_venda = 1) AND fiou_cust_fkey = $1"
    " ORDER BY 1 DESC NULLS LAST, 2 DESC NULLS LAST, 3, 4, 5, 7"
    " LIMIT $2";

constexpr const char* kBudgetsSql =
    "SELECT DISTINCT sebu_regi_date AS \"Emissão\", sebu_docu_numb AS \"Nota\","
    " sebi_prod_desc AS \"Produto ou Serviço\", sebi_qty_total AS \"Qtde\","
    " sebi_unit_pric AS \"Unitário\", sebi_qty_total * sebi_unit_pric AS \"Total Produto\","
    " btrim(sell_alia::text) AS \"Vendedor\", COALESCE(bupo_desc::text, '') AS \"Posição\""
    " FROM Sell_Order_Budget_Iten"
    " INNER JOIN Sell_Order_Budget ON sebi_sebu_fkey = sebu_pkey"
    " INNER JOIN Budget_Position ON sebu_bupo_fkey = bupo_pkey"
    " INNER JOIN Seller ON sebu_sell_fkey = sell_pkey"
    " INNER JOIN Moviment_Type ON sebu_moty_fkey = moty_pkey"
    " WHERE sebu_cust_fkey = $1 AND ($3 = 0 OR moty_venda = 1)"
    " ORDER BY 1 DESC NULLS LAST, 2 DESC NULLS LAST, 3, 4, 5, 7, 8"
    " LIMIT $2";

// $4 the seller the user is restricted to; empty: every seller.
constexpr const char* kOrdersSql =
    "SELECT DISTINCT vivi_regi_date AS \"Emissão\", vivi_docu_numb AS \"Pedido\","
    " seli_prod_desc AS \"Produto ou Serviço\", seli_qty_total AS \"Qtde\","
    " seli_unit_pric AS \"Unitário\", seli_qty_total * seli_unit_pric AS \"Total Produto\","
    " btrim(sell_alia::text) AS \"Vendedor\", btrim(tall_desc::text) AS \"Cond. Pagto.\","
    " btrim(carr_desc::text) AS \"Transportadora\""
    " FROM Sell_Order_Iten"
    " INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
    " INNER JOIN Seller ON vivi_sell_fkey = sell_pkey"
    " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey"
    " LEFT JOIN Installmenting ON vivi_tall_fkey = tall_pkey"
    " LEFT JOIN Carrier ON vivi_carr_fkey = carr_pkey"
    " WHERE vivi_cust_fkey = $1 AND ($3 = 0 OR moty_venda = 1)"
    " AND ($4 = '' OR vivi_sell_fkey = $4)"
    " ORDER BY 1 DESC NULLS LAST, 2 DESC NULLS LAST, 3, 4, 5, 7, 8, 9"
    " LIMIT $2";

constexpr const char* kContractPricesSql =
    "SELECT btrim(prod_bar__code::text) AS \"Código\", prod_desc AS \"Produto\","
    " cupr_pric AS \"Preço Contrato\""
    " FROM Customer_Price INNER JOIN Product ON cupr_prod_fkey = prod_pkey"
    " WHERE cupr_cust_fkey = $1"
    " ORDER BY prod_desc NULLS FIRST, cupr_pkey";

constexpr const char* kVouchersSql =
    "SELECT buac_code AS \"Vale\", buac_regi_date AS \"Emissão\","
    " btrim(buai_prod_bar__code::text) AS \"Código\", buai_prod_desc AS \"Produto\","
    " buai_qty - (buai_qty_fechado + buai_qty_cancelado) AS \"Qtde Pendente\""
    " FROM Buyer_Account"
    " INNER JOIN Buyer_Account_Iten ON buac_pkey = buai_buac_fkey"
    " INNER JOIN Customer ON buac_cust_fkey = cust_pkey"
    " INNER JOIN Seller ON buac_sell_fkey = sell_pkey"
    " WHERE buac_cust_fkey = $1 AND buai_qty > buai_qty_fechado + buai_qty_cancelado"
    " ORDER BY buac_code NULLS FIRST, buac_regi_date NULLS FIRST, buai_pkey";

// A title is open while it has a net value, or while it lies in a discounting position.
constexpr const char* kTitlesFrom =
    " FROM Account_ToReceive LEFT JOIN Account_Position ON tore_acpo_fkey = acpo_pkey"
    " WHERE tore_cust_fkey = $1"
    " AND (tore_valu_liqu > 0 OR COALESCE(acpo_desconto_titulo, 0) = 1)";

constexpr const char* kReceivablesSelect =
    "SELECT tore_prin_date AS \"Emissão\", tore_docu_numb AS \"Documento\","
    " tore_due__date AS \"Vencimento\","
    " CASE WHEN tore_valu_liqu > 0 THEN tore_valu_liqu ELSE tore_valu END AS \"Valor Líquido\","
    " COALESCE(acpo_desc::text, '') AS \"Carteira\"";

// The financial history lists the titles due latest first, so that a count keeps the latest
// titles, as its caption says.
constexpr const char* kFinancialSelect =
    "SELECT tore_prin_date AS \"Emissão\", tore_docu_numb AS \"Documento\","
    " tore_due__date AS \"Vencimento\","
    " (SELECT max(remo_movi_date) FROM Account_ToReceive_Moviment"
    " INNER JOIN Moviment_Finance_Type ON remo_mofi_fkey = mofi_pkey"
    " WHERE remo_tore_fkey = tore_pkey AND mofi_quit) AS \"Pagamento\","
    " COALESCE(acpo_desc::text, '') AS \"Carteira\", tore_valu AS \"Valor Emissão\","
    " tore_valu_liqu AS \"Valor Líquido\", tore_paid_valu AS \"Valor Quitado\"";

}  // namespace

const std::vector<CustomerHistoryColumn>& customer_history_columns(CustomerHistory history) {
  switch (history) {
    case CustomerHistory::SalesInvoices:
      return kInvoiceColumns;
    case CustomerHistory::SalesOrders:
      return kOrderColumns;
    case CustomerHistory::Budgets:
      return kBudgetColumns;
    case CustomerHistory::ContractPrices:
      return kContractPriceColumns;
    case CustomerHistory::PendingVouchers:
      return kVoucherColumns;
    case CustomerHistory::OpenReceivables:
      return kReceivableColumns;
    case CustomerHistory::Financial:
      break;
  }
  return kFinancialColumns;
}

bool customer_history_counted(CustomerHistory history) {
  return customer_history_sales_filtered(history) || history == CustomerHistory::Financial;
}

bool customer_history_sales_filtered(CustomerHistory history) {
  return history == CustomerHistory::SalesInvoices || history == CustomerHistory::SalesOrders ||
         history == CustomerHistory::Budgets;
}

std::optional<long> customer_history_limit(std::string_view count_text) {
  if (count_text == "TODOS") return std::nullopt;
  const std::string digits = vb::Trim(count_text);
  long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    if (n > 1000000000L) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool customer_orders_restricted(db::Connection& conn, std::string_view employee_key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(sell_inativo, 0) AS inativo, COALESCE(sell_free_pv, 0) AS livre"
      " FROM Seller WHERE sell_pkey = $1",
      {db::Value(std::string(employee_key))});
  if (rs.EOF_()) return false;
  if (rs.Fields("inativo").Value().to_long() != 0) return true;
  return rs.Fields("livre").Value().to_long() == 0;
}

db::Recordset customer_history(db::Connection& conn, const CustomerHistoryRequest& request) {
  const db::Value customer(request.customer_key);
  const db::Value limit = request.limit ? db::Value(*request.limit) : db::Value::null();
  const db::Value sales_only(request.sales_only ? 1 : 0);
  switch (request.history) {
    case CustomerHistory::SalesInvoices:
      return conn.open(kInvoicesSql, {customer, limit, sales_only});
    case CustomerHistory::Budgets:
      return conn.open(kBudgetsSql, {customer, limit, sales_only});
    case CustomerHistory::SalesOrders: {
      const std::string seller = customer_orders_restricted(conn, request.employee_key)
                                     ? request.employee_key
                                     : std::string();
      return conn.open(kOrdersSql, {customer, limit, sales_only, db::Value(seller)});
    }
    case CustomerHistory::ContractPrices:
      return conn.open(kContractPricesSql, {customer});
    case CustomerHistory::PendingVouchers:
      return conn.open(kVouchersSql, {customer});
    case CustomerHistory::OpenReceivables:
      return conn.open(std::string(kReceivablesSelect) + kTitlesFrom +
                           " ORDER BY tore_due__date NULLS FIRST, tore_pkey",
                       {customer});
    case CustomerHistory::Financial:
      break;
  }
  return conn.open(std::string(kFinancialSelect) + kTitlesFrom +
                       " ORDER BY tore_due__date DESC NULLS LAST, tore_pkey LIMIT $2",
                   {customer, limit});
}

std::pair<std::string, std::string> customer_code_and_name(db::Connection& conn,
                                                           const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT cust_code, cust_desc FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return {};
  return {vb::Trim(rs.Fields(0).Value().text_or_empty()),
          vb::Trim(rs.Fields(1).Value().text_or_empty())};
}

}  // namespace registers
