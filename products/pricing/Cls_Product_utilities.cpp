// Cls_Product: the copy statement, the transparency-law rate, the tinted colour's cost and
// price, the whole-quantity check and the deletion of a product with its dependants.
#include <cmath>

#include "core/marn_generic_transaction.h"
#include "core/mod_general_trevandolio_sql.h"
#include "core/session_context.h"
#include "core/stock_services.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/pricing/product_copy.h"
#include "security/record_rights.h"

namespace products {

namespace {

constexpr const char* kDeleteSource = "Cls_Product.Delete()";

std::string only_digits(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

// Rows of other tables that keep a product: while one exists the product is not deleted.
struct Reference {
  const char* table;
  const char* column;
  const char* what;  // shown to the user
};
constexpr Reference kReferences[] = {
    {"fiscal_document_in_item", "fiit_prod_fkey", "notas fiscais de entrada"},
    {"fiscal_document_out_item", "fiot_prod_fkey", "notas fiscais de saída"},
    {"sell_order_iten", "seli_prod_fkey", "pedidos de venda"},
    {"sell_order_budget_iten", "sebi_prod_fkey", "orçamentos"},
    {"buyer_account_iten", "buai_prod_fkey", "contas de cliente"},
    {"buy_order_iten", "buoi_prod_fkey", "pedidos de compra"},
    {"quotation_distributor_iten", "qdit_prod_fkey", "cotações de compra"},
    {"product_mount_iten", "prmi_prod_fkey", "fichas técnicas de outros produtos"},
    {"product_composition", "prco_prod_fkey", "fichas de confecção"},
    {"product_composition_iten", "prit_prod_fkey", "fichas de confecção"},
    {"customer_contract_product", "cctp_prod_fkey", "contratos de clientes"},
    {"lote", "lote_prod_fkey", "lotes"},
};

// The dependent rows deleted with the product, in order.
struct Dependant {
  const char* table;
  const char* column;
};
constexpr Dependant kDependants[] = {
    {"customer_price", "cupr_prod_fkey"},
    {"customer_product", "cusp_prod_fkey"},
    {"distributor_product", "disp_prod_fkey"},
    {"product_historicos_fiscais", "prhi_prod_fkey"},
    {"product_quotation", "proq_prod_fkey"},
    {"product_similar", "prsi_prod_fkey"},
    {"product_techinical", "prte_prod_fkey"},
    {"product_price_parameters", "pppr_prod_fkey"},
    {nullptr, nullptr},  // the product's reservations, stock rows and kardex, by the stock engine
    {"produto_custo_log", "prclg_prod_fkey"},
    {"product_extensao", "prext_prod_fkey"},
};

// "table.column" of every column installed, of the tables named.
std::vector<std::string> installed_columns(db::Connection& conn) {
  std::vector<std::string> found;
  db::Recordset rs = conn.open(
      "SELECT table_name::text || '.' || column_name::text FROM information_schema.columns"
      " WHERE table_schema = current_schema() AND table_name IN ('product_price_parameters', "
      "'product_techinical', 'product_similar',"
      " 'product_quotation', 'product_historicos_fiscais', 'distributor_product',"
      " 'customer_product', 'customer_price', 'produto_custo_log', 'product_extensao',"
      " 'fiscal_document_in_item', 'fiscal_document_out_item', 'sell_order_iten',"
      " 'sell_order_budget_iten', 'buyer_account_iten', 'buy_order_iten',"
      " 'quotation_distributor_iten', 'product_mount_iten', 'product_composition',"
      " 'product_composition_iten', 'customer_contract_product', 'lote')");
  for (; !rs.EOF_(); rs.MoveNext()) found.push_back(rs.Fields(0).Value().text_or_empty());
  return found;
}

bool has(const std::vector<std::string>& columns, const std::string& table_column) {
  for (const std::string& c : columns)
    if (c == table_column) return true;
  return false;
}

}  // namespace

void Cls_Product::Get_Sql_Duplicate(const std::string& sProd_Pkey, std::string& sSql_New_Insert,
                                    std::string& sSql_New_Select) {
  const ProductCopy copy(Session().Connection());
  std::string names;
  for (const std::string& column : copy.columns()) names += (names.empty() ? "" : ", ") + column;
  sSql_New_Insert = "INSERT INTO Product (" + names + ") ";
  sSql_New_Select = " SELECT " + names + " FROM Product WHERE prod_pkey = '" +
                    mod_General_Trevandolio::SqlQuote(sProd_Pkey) + "'";
}

void Cls_Product::Atualizar_Perc_Lei_Transparencia_IBPT(const std::string& sProd_Pkey,
                                                        std::string& sNCM,
                                                        const std::string& sCST_Origem) {
  sNCM = only_digits(sNCM);
  if (sNCM.empty()) return;
  const std::string origin = vb::Trim(sCST_Origem);
  const bool national = origin == "0" || origin == "3" || origin == "4" || origin == "5";
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT trunc(CASE WHEN $2 THEN COALESCE(ltra_aliquota_federal_nacional, 0)"
      " ELSE COALESCE(ltra_aliquota_federal_importado, 0) END"
      " + COALESCE(ltra_aliquota_estadual, 0) + COALESCE(ltra_aliquota_municipal, 0), 2)"
      " FROM Tabela_Lei_Transparencia WHERE ltra_codigo = $1 AND ltra_tipo = 0"
      " ORDER BY ltra_pkey LIMIT 1",
      {db::Value(sNCM), db::Value(national)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return;
  const db::Value rate = rs.Fields(0).Value();
  if (rate.to_double() <= 0) return;
  conn.execute("UPDATE Product SET prod_aliquota_transparencia = $2 WHERE prod_pkey = $1",
               {db::Value(sProd_Pkey), rate});
}

void Cls_Product::Atualiza_Custo_Preco_SelfColor_Cor(const std::string& sPrmo_Pkey) {
  Session().Connection().execute(
      "UPDATE Product SET prod_sell_price = trunc(s.preco, 3), prod_buy__pric = trunc(s.custo, 3)"
      " FROM (SELECT COALESCE(SUM(prmi_qty * prod_sell_price), 0) AS preco,"
      "  COALESCE(SUM(prmi_qty * prod_buy__pric), 0) AS custo"
      "  FROM Product_Mount_Iten INNER JOIN Product ON prmi_prod_fkey = prod_pkey"
      "  WHERE prmi_prmo_fkey = $1) s"
      " WHERE prod_prmo_fkey = $1",
      {db::Value(sPrmo_Pkey)});
}

bool Cls_Product::Get_Aceita_Qtde_Fracionada_ByCode(const std::string& sCodigo, double dValor) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(unme_only_int, 0) FROM Product"
      " LEFT JOIN Unit_Measure ON prod_unit = unme_pkey"
      " WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(vb::Trim(sCodigo))});
  if (rs.EOF_() || rs.Fields(0).Value().to_double() == 0) return true;
  return std::floor(dValor) == dValor;
}

bool Cls_Product::Delete(const std::string& sProd_Pkey, std::string& sErr_Msg) {
  sErr_Msg.clear();
  db::Connection& conn = Session().Connection();
  try {
    security::require_record_right(kProductForm, security::RecordChange::Delete);
    Marn_Generic::TransactionScope tx(kDeleteSource);
    // The product's row is locked first, so no document can take it while it is checked.
    conn.execute("SELECT 1 FROM Product WHERE prod_pkey = $1 FOR UPDATE", {db::Value(sProd_Pkey)});
    const std::vector<std::string> columns = installed_columns(conn);
    for (const Reference& r : kReferences) {
      if (!has(columns, std::string(r.table) + "." + r.column)) continue;
      db::Recordset rs = conn.open(
          std::string("SELECT 1 FROM ") + r.table + " WHERE " + r.column + " = $1 LIMIT 1",
          {db::Value(sProd_Pkey)});
      if (!rs.EOF_()) {
        sErr_Msg = std::string("O produto não pode ser excluído porque é usado em ") + r.what +
                   ". Torne o produto inativo ao invés de excluí-lo.";
        // Nothing was changed: closing the level keeps a caller's transaction usable.
        tx.commit();
        return false;
      }
    }
    for (const Dependant& d : kDependants) {
      if (d.table == nullptr) {
        core::require_stock_service(core::stock_services().delete_product_stock,
                                    "A exclusão do estoque do produto")(conn, sProd_Pkey);
        continue;
      }
      if (!has(columns, std::string(d.table) + "." + d.column)) continue;
      conn.execute(std::string("DELETE FROM ") + d.table + " WHERE " + d.column + " = $1",
                   {db::Value(sProd_Pkey)});
    }
    conn.execute("DELETE FROM Product WHERE prod_pkey = $1", {db::Value(sProd_Pkey)});
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    sErr_Msg = e.what();
    return false;
  }
}

}  // namespace products
