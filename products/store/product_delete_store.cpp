/*
 * Deletes one product in three steps that have to run in the order lock, kept_by, delete_rows,
 * within one transaction. The first step also fills the list of installed columns that the other
 * two consult; without it the list is empty, so no reference would be found and the dependent
 * tables would be skipped. The two constant tables drive the work: one names what keeps a product,
 * the other what goes with it.
 */
#include "products/store/product_delete_store.h"

#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace products {

namespace {

// Rows of other tables that keep a product: while one exists the product is not deleted.
struct Reference {
  const char* table;
  const char* column;
  const char* what;  // shown to the user
};
// The order decides which reason is reported when several apply. A table added here also has to be
// named in installed_columns, or it counts as not installed and is passed over.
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
// The entry without a table marks the point where delete_rows calls the stock callback. Tables
// added here need naming in installed_columns too.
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
  // One catalog read answers for all the tables, in place of a query for each.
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

// The comparison is exact, so the constant tables have to spell names in lower case as the catalog
// does.
bool has(const std::vector<std::string>& columns, const std::string& table_column) {
  for (const std::string& c : columns)
    if (c == table_column) return true;
  return false;
}

}  // namespace

ProductDeletion::ProductDeletion(db::Connection& conn, std::string product_key)
    : conn_(conn), key_(std::move(product_key)) {}

void ProductDeletion::lock() {
  // The row lock lasts until the transaction ends. A key that matches no product locks nothing and
  // raises no error here.
  conn_.execute("SELECT 1 FROM Product WHERE prod_pkey = $1 FOR UPDATE", {db::Value(key_)});
  columns_ = installed_columns(conn_);
}

std::optional<std::string> ProductDeletion::kept_by() {
  for (const Reference& r : kReferences) {
    // A SELECT on a table that does not exist would fail and, in PostgreSQL, abort the whole
    // transaction, so it is skipped beforehand.
    if (!has(columns_, std::string(r.table) + "." + r.column)) continue;
    db::Recordset rs =
        conn_.open(std::string("SELECT 1 FROM ") + r.table + " WHERE " + r.column + " = $1 LIMIT 1",
                   {db::Value(key_)});
    // The first hit ends the search: a product in both sales orders and lots gives "pedidos de
    // venda".
    if (!rs.EOF_()) return std::string(r.what);
  }
  return std::nullopt;
}

// Does not call kept_by itself, so the caller has to have checked it first. An empty
// `delete_stock` would throw when its turn comes, after the earlier deletes have run.
void ProductDeletion::delete_rows(const std::function<void()>& delete_stock) {
  for (const Dependant& d : kDependants) {
    if (d.table == nullptr) {
      delete_stock();
      continue;
    }
    if (!has(columns_, std::string(d.table) + "." + d.column)) continue;
    conn_.execute(std::string("DELETE FROM ") + d.table + " WHERE " + d.column + " = $1",
                  {db::Value(key_)});
  }
  // The product goes last, once the rows that point to it are gone.
  conn_.execute("DELETE FROM Product WHERE prod_pkey = $1", {db::Value(key_)});
}

}  // namespace products
