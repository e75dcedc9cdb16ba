#include "forms/search/product_search_store.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/services/stock_services.h"
#include "platform/vb/strings.h"

namespace forms::search::product {

namespace {

bool blank(const std::string& text) { return vb::Trim(text).empty(); }

std::string quoted(const std::string& text) {
  return "'" + mod_General_Trevandolio::SqlQuote(text) + "'";
}

// One supplier reference of the product: the first by the reference's key.
constexpr const char* kSupplierReference =
    "COALESCE((SELECT btrim(disp_refe) FROM Distributor_Product"
    " WHERE disp_prod_fkey = prod_pkey ORDER BY disp_pkey LIMIT 1), '')";

bool is_customer_mode(const std::string& mode) {
  return mode == "cusp_refe" || mode == "cusp_prod_desc";
}
bool is_supplier_mode(const std::string& mode) {
  return mode == "disp_refe" || mode == "disp_prod_desc";
}

}  // namespace

std::string kind_condition(const ProductKinds& d) {
  std::string sql;
  if (d.Normal) {
    if (!d.VendaDireta) sql += " AND prod_fal3_fkey <> '01999999'";
    if (!d.Inativo) sql += " AND prod_type <> '4'";
    if (!d.Serie) sql += " AND prod_prca_fkey IS NULL";
    if (!d.Confeccionado) sql += " AND prod_prco_fkey IS NULL";
    if (!d.Receituario) {
      sql +=
          " AND prod_pkey NOT IN (SELECT prre_prod_fkey FROM Product_Receita"
          " WHERE prre_prod_fkey IS NOT NULL)";
    }
    if (!d.Montado) sql += " AND prod_prmo_fkey IS NULL";
    return sql;
  }
  std::vector<std::string> any;
  if (d.VendaDireta) any.emplace_back("prod_fal3_fkey = '01999999'");
  if (d.Inativo) any.emplace_back("prod_type = '4'");
  if (d.Serie) any.emplace_back("NOT prod_prca_fkey IS NULL");
  if (d.Confeccionado) any.emplace_back("NOT prod_prco_fkey IS NULL");
  if (d.Receituario) any.emplace_back("prod_pkey IN (SELECT prre_prod_fkey FROM Product_Receita)");
  if (d.Montado) any.emplace_back("NOT prod_prmo_fkey IS NULL");
  if (any.empty()) return {};
  sql = " AND (";
  for (std::size_t i = 0; i < any.size(); ++i) sql += (i ? " OR " : "") + any[i];
  return sql + ")";
}

Statement direct_lookup(const std::string& field, const std::string& return_field,
                        const std::string& complement, const ProductKinds& defaults,
                        const std::string& additional_where, const std::string& value) {
  Statement st;
  st.sql = "SELECT " + field + ", prod_prca_fkey";
  st.sql += blank(complement) ? ", " : ", " + complement + " , ";
  st.sql += return_field + " FROM Product WHERE " + field + " = $1";
  st.sql += kind_condition(defaults);
  if (!additional_where.empty()) st.sql += " AND  (" + additional_where + ")";
  st.sql += " ORDER BY prod_pkey LIMIT 1";
  st.params.emplace_back(vb::Trim(value));
  return st;
}

std::string filter_condition(const Filters& f) {
  std::string sql;
  if (f.produto_acabado) sql += "prod_acabado = 1 AND ";
  if (f.composto) sql += "((NOT prod_prmo_fkey IS NULL) OR (NOT prod_prco_fkey IS NULL)) AND ";
  if (f.consumo_proprio) sql += "prod_consumo_proprio = 1 AND ";
  sql += f.descartavel ? "prod_fal3_fkey = '01999999' AND " : "prod_fal3_fkey <> '01999999' AND ";
  if (f.importado) sql += "prod_importado = 1 AND ";
  if (f.materia_prima) sql += "prod_materia_prima = 1 AND ";
  if (f.natureza == Natureza::Produto) sql += "prod_service = 0 AND ";
  if (f.natureza == Natureza::Servico) sql += "prod_service = 1 AND ";
  if (f.situacao == Situacao::Ativos) sql += "prod_type = '2' AND ";
  if (f.situacao == Situacao::Inativos) sql += "prod_type = '4' AND ";
  if (f.sem_tipo) {
    sql += "COALESCE(prod_tipr_fkey, '') = '' AND ";
  } else if (!f.tipo_code.empty()) {
    sql += "prod_tipr_fkey = " + quoted(f.tipo_code) + " AND ";
  }
  if (!f.unit_code.empty()) sql += "prod_unit = " + quoted(f.unit_code) + " AND ";
  if (f.ignorar_compostos) sql += "prod_prmo_fkey IS NULL AND prod_prco_fkey IS NULL AND ";
  if (!blank(f.complement)) sql += "(" + f.complement + ") AND ";
  return sql.substr(0, sql.size() - 5);  // the last " AND "
}

namespace {

// The grid's order: the description, then the key. A text column compares its lower-cased
// text under the database's collation, so lower(prod_desc::text) gives exactly the same order;
// no index walks that expression, so a search whose matches an index finds collects them and
// sorts only those. The column itself lets the planner walk the description's index instead,
// which pays when the matches are spread over the whole list (no text, or a short word no
// index finds). A prefix's matches never are: they sit together wherever the text sorts,
// after every product that sorts before it.
constexpr const char* kWalkedOrder = "prod_desc, prod_pkey";
constexpr const char* kSortedOrder = "lower(prod_desc::text), prod_pkey";

// The columns whose folded text a trigram index reads for a word anywhere inside.
bool has_word_index(const std::string& column) {
  for (const char* c : {"prod_desc", "prod_alia", "prod_bar__code", "prod_codigo_gtin",
                        "prod_codigo_fabricante", "disp_refe"}) {
    if (column == c) return true;
  }
  return false;
}

// Whether a LIKE pattern holds three characters in a row that are not wildcards: the least a
// trigram index needs to narrow the rows.
bool has_trigram(const std::string& pattern) {
  int run = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' || c == '_') {
      run = 0;
    } else if (c == '\\' && i + 1 < pattern.size()) {
      ++i, ++run;  // an escaped character stands for itself
    } else {
      ++run;
    }
    if (run >= 3) return true;
  }
  return false;
}

// The condition of a single-column mode on `column` and the order that serves it. `folded` is
// the typed text as AccentInsensitivePattern gives it; `param` binds a value.
template <class Param>
std::pair<std::string, const char*> text_condition(const std::string& column,
                                                   const std::string& folded, Param param) {
  const std::string pattern = folded + "%";
  if (pattern.find_first_not_of('%') == std::string::npos) {
    return {column + " IS NOT NULL", kWalkedOrder};  // LIKE '%' takes every value but NULL
  }
  const std::string value = "voq_unaccent((" + column + ")::text)";
  if (pattern[0] == '%' || pattern[0] == '_') {
    const bool found = has_word_index(column) && has_trigram(pattern);
    return {value + " LIKE " + param(pattern), found ? kSortedOrder : kWalkedOrder};
  }
  // A plain prefix (no wildcard, no escape) ending in a printable ASCII character is the byte
  // range [prefix, prefix with its last character raised by one): the pattern index serves it
  // whole, and no row is read again to test the pattern.
  const unsigned char last = static_cast<unsigned char>(folded.back());
  if (folded.find_first_of("%_\\") == std::string::npos && last >= 0x20 && last < 0x7e) {
    std::string upper = folded;
    upper.back() = static_cast<char>(last + 1);
    return {value + " ~>=~ " + param(folded) + " AND " + value + " ~<~ " + param(upper),
            kSortedOrder};
  }
  return {value + " LIKE " + param(pattern), kSortedOrder};
}

}  // namespace

// The page of products is chosen first (match, filters, order and limit) and only its rows
// get the stock sums and the supplier reference, so a short text matching thousands of
// products costs no more than its first page.
Statement grid_statement(const GridQuery& q) {
  Statement st;
  const bool latest = q.mode == kModeCriados || q.mode == kModeAtualizados;
  auto param = [&st](db::Value value) {
    st.params.push_back(std::move(value));
    return "$" + std::to_string(st.params.size());
  };
  // The typed text folded as voq_unaccent folds the columns (the expression indexes' form).
  const std::string folded = mod_General_Trevandolio::AccentInsensitivePattern(q.text);

  std::string order;
  std::string page =
      "SELECT Product.*, fact_desc, fal3_desc FROM Product"
      " INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
      " INNER JOIN FamilyL3 ON prod_fal3_fkey = fal3_pkey"
      " INNER JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey"
      " INNER JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey";
  if (is_customer_mode(q.mode)) {
    page += " LEFT JOIN Customer_Product ON (prod_pkey = cusp_prod_fkey";
    if (!q.party_key.empty()) page += " AND cusp_cust_fkey = " + param(q.party_key);
    page += ")";
  } else if (is_supplier_mode(q.mode)) {
    page += " LEFT JOIN Distributor_Product ON (prod_pkey = disp_prod_fkey";
    if (!q.party_key.empty()) page += " AND disp_dist_fkey = " + param(q.party_key);
    page += ")";
  }
  page += " WHERE prod_sc_produto = 0";
  if (latest) {
    // The latest products take no text, but the same filters and the caller's restrictions.
    order = q.mode == kModeCriados ? "prod_regi_date DESC NULLS LAST, prod_pkey"
                                   : "prod_upda_date DESC NULLS LAST, prod_pkey";
  } else if (q.mode == kModeCodigos) {
    // Containing match of every code: the pattern is wrapped in "%" on both sides. One
    // branch per column, so that each reads its own trigram index.
    const std::string p = param(folded + "%");
    auto contains = [&p](const char* table, const char* key, const char* column) {
      return std::string("SELECT ") + key + " FROM " + table + " WHERE voq_unaccent((" + column +
             ")::text) LIKE '%' || " + p;
    };
    page += " AND prod_pkey IN (" + contains("Product", "prod_pkey", "prod_desc") + " UNION " +
            contains("Product", "prod_pkey", "prod_alia") + " UNION " +
            contains("Product", "prod_pkey", "prod_bar__code") + " UNION " +
            contains("Product", "prod_pkey", "prod_codigo_gtin") + " UNION " +
            contains("Product", "prod_pkey", "prod_codigo_fabricante") + " UNION " +
            contains("Distributor_Product", "disp_prod_fkey", "disp_refe") + ")";
    order = "btrim(prod_desc), prod_pkey";
  } else {
    const auto [condition, text_order] = text_condition(q.mode, folded, param);
    page += " AND " + condition;
    order = text_order;
  }
  if (!blank(q.condition)) page += " AND " + q.condition;
  if (!q.grade_pai) page += " AND prod_progr_id IS NULL";
  if (!q.grade_filho) page += " AND prod_grade_pai_prod_fkey IS NULL";
  page += " ORDER BY " + order;
  if (q.limit >= 0) page += " LIMIT " + std::to_string(q.limit);

  std::string sql =
      "SELECT btrim(prod_bar__code) AS \"Código\","
      " CASE WHEN COALESCE(prod_codigo_fabricante, '') <> ''"
      " THEN prod_codigo_fabricante || ' | ' || ";
  sql += kSupplierReference;
  sql += " ELSE ";
  sql += kSupplierReference;
  sql +=
      " END AS \"Referência\", btrim(prod_desc) AS \"Descrição\", prod_unit AS \"UN\","
      " fact_desc AS \"Fabricante\", prod_defa_tax1 AS \"ICMS\", prod_defa_tax2 AS \"IPI\","
      " fal3_desc AS \"Família\", COALESCE(prod_localizacao, '') AS \"Localização\",";
  const core::StockGridPart stock = core::require_stock_service(
      core::stock_services().product_grid_stock, "O estoque da pesquisa de produtos")(
      q.warehouse_key, q.user_key, st.params);
  sql += stock.columns;
  sql +=
      " prod_sell_price AS \"Preço 1\", prod_sell_pric2 AS \"Preço 2\","
      " prod_sell_pric3 AS \"Preço 3\", prod_sell_pric4 AS \"Preço 4\","
      " prod_fisc_clas AS \"NCM\", btrim(prod_alia) AS \"Fantasia\","
      " prod_min__qty AS \"Mínimo\", prod_max__qty AS \"Máximo\", prod_pkey, prod_prco_fkey"
      " FROM (" +
      page + ") page";
  sql += stock.join;
  sql += " ORDER BY " + order;
  st.sql = std::move(sql);
  return st;
}

db::Recordset open_grid(const Statement& statement) {
  // A plan kept for the statement and made without the pattern's value cannot read the
  // pattern index; each search is planned for its own text.
  Marn_Generic::TransactionScope scope("product_search_store.open_grid");
  Marn_Generic::ExecuteSQL("SET LOCAL plan_cache_mode = force_custom_plan", nullptr,
                           Marn_Generic::adExecuteNoRecords);
  db::Recordset rs = Marn_Generic::ExecuteSQL(statement.sql, statement.params);
  scope.commit();
  return rs;
}

std::vector<Warehouse> user_warehouses(db::Connection& conn, const std::string& user_key,
                                       const std::string& branch) {
  return core::require_stock_service(core::stock_services().user_warehouses,
                                     "A lista de almoxarifados")(conn, user_key, branch);
}

Statement balances_statement(const std::string& product_key, const std::string& user_key) {
  return core::require_stock_service(core::stock_services().balances_statement,
                                     "A consulta dos saldos do produto")(product_key, user_key);
}

Statement lots_statement(const std::string& warehouse_key, const std::string& product_key) {
  return core::require_stock_service(core::stock_services().lots_statement,
                                     "A consulta dos lotes do produto")(warehouse_key, product_key);
}

Statement quotations_statement(const std::string& product_key) {
  return {
      "SELECT proq_data_cotacao AS \"Cotado Em\", btrim(dist_alia) AS \"Fornecedor\","
      " proq_unit_pric AS \"Unitário\", proq_cust_sem_imposto AS \"Preço NET\","
      " proq_ipi AS \"IPI\", proq_icms AS \"ICMS\", proq_entrega AS \"Entrega\","
      " proq_preferencial"
      " FROM Product_Quotation INNER JOIN Distributor ON proq_dist_fkey = dist_pkey"
      " WHERE proq_prod_fkey = $1"
      " ORDER BY dist_desc ASC, proq_data_cotacao DESC NULLS LAST, proq_pkey",
      {db::Value(product_key)}};
}

Statement pending_purchases_statement(const std::string& product_key) {
  return {
      "SELECT btrim(buyo_docu_numb) AS \"Pedido\", buyo_regi_date AS \"Emissão\","
      " dist_desc AS \"Fornecedor\","
      " buoi_qty - (COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0))"
      " AS \"Saldo Pendente\", buoi_deli_date AS \"Entrega\""
      " FROM Buy_Order_Iten INNER JOIN Buy_Order ON buoi_buyo_fkey = buyo_pkey"
      " INNER JOIN Distributor ON buyo_dist_fkey = dist_pkey"
      " WHERE buoi_prod_fkey = $1"
      " AND buoi_qty > (COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0))"
      " ORDER BY buoi_deli_date NULLS FIRST, buoi_pkey",
      {db::Value(product_key)}};
}

Statement composition_statement(const std::string& composition_key) {
  return {"SELECT * FROM Product_Composition WHERE prco_pkey = $1", {db::Value(composition_key)}};
}

Statement composition_items_statement(const std::string& composition_key) {
  return {"SELECT * FROM Product_Composition_Iten WHERE prit_prco_fkey = $1 ORDER BY prit_pkey",
          {db::Value(composition_key)}};
}

vb::Currency exact(const db::Value& value) {
  if (value.is_null()) return {};
  return vb::Currency::parse(Marn_Generic::SqlNumber(value, 4)).value_or(vb::Currency());
}

vb::Currency shown_figure(const std::string& text) {
  if (vb::Trim(text).empty()) return {};
  std::string number = Marn_Generic::SqlNumber(db::Value(text), 2);
  if (const std::size_t mark = number.find('.'); mark != std::string::npos) {
    number = number.substr(0, mark + 3);  // cut, not rounded
  }
  return vb::Currency::parse(number).value_or(vb::Currency());
}

vb::Currency base_quantity(const std::string& quantity, const std::string& width,
                           const std::string& length) {
  vb::Currency q = shown_figure(quantity);
  if (vb::Trim(width) != "N/A") q = q * shown_figure(width);
  if (vb::Trim(length) != "N/A") q = q * shown_figure(length);
  return q;
}

Reservation reserve_lot(db::Connection& conn, const std::string& product_key,
                        const std::string& lot_number, const std::string& user_key) {
  return core::require_stock_service(core::stock_services().reserve_lot, "A reserva de lotes")(
      conn, product_key, lot_number, user_key);
}

namespace {

std::vector<CodeEntry> code_list(const char* sql) {
  std::vector<CodeEntry> out;
  for (db::Recordset rs = Marn_Generic::ExecuteSQL(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()});
  return out;
}

std::string looked_up(const char* field, const char* table, const char* key_field,
                      const std::string& key) {
  return vb::Trim(
      Marn_Generic::LookupValue(field, table, key_field, db::Value(key)).text_or_empty());
}

std::string product_text(const char* field, const std::string& product_key) {
  return looked_up(field, "product", "prod_pkey", product_key);
}

db::Recordset run(const Statement& st) { return Marn_Generic::ExecuteSQL(st.sql, st.params); }

}  // namespace

std::vector<CodeEntry> units() {
  return code_list("SELECT unme_pkey, unme_desc FROM Unit_Measure ORDER BY unme_desc, unme_pkey");
}

std::vector<CodeEntry> product_types() {
  return code_list("SELECT tipr_code, tipr_desc FROM Product_Type ORDER BY tipr_code");
}

std::string product_alert_memo(const std::string& product_key) {
  return product_text("prod_memo_alerta", product_key);
}
std::string product_memo(const std::string& product_key) {
  return product_text("prod_memo", product_key);
}
std::string product_technical_description(const std::string& product_key) {
  return product_text("prod_desc_tecn", product_key);
}
std::string product_composition_key(const std::string& product_key) {
  return product_text("prod_prco_fkey", product_key);
}
std::string product_bar_code(const std::string& product_key) {
  return product_text("prod_bar__code", product_key);
}
std::string product_description(const std::string& product_key) {
  return product_text("prod_desc", product_key);
}
std::string product_factory_key(const std::string& product_key) {
  return product_text("prod_fact_fkey", product_key);
}
std::string product_unit(const std::string& product_key) {
  return product_text("prod_unit", product_key);
}
db::Value product_buy_price(const std::string& product_key) {
  return Marn_Generic::LookupValue("prod_buy__pric", "product", "prod_pkey",
                                   db::Value(product_key));
}
std::string factory_alias(const std::string& factory_key) {
  return looked_up("fact_alia", "factory", "fact_pkey", factory_key);
}

db::Recordset open_composition(const std::string& composition_key) {
  return run(composition_statement(composition_key));
}
db::Recordset open_composition_items(const std::string& composition_key) {
  return run(composition_items_statement(composition_key));
}
db::Recordset open_quotations(const std::string& product_key) {
  return run(quotations_statement(product_key));
}
db::Recordset open_pending_purchases(const std::string& product_key) {
  return run(pending_purchases_statement(product_key));
}
db::Recordset open_balances(const std::string& product_key, const std::string& user_key) {
  return run(balances_statement(product_key, user_key));
}
db::Recordset open_lots(const std::string& warehouse_key, const std::string& product_key) {
  return run(lots_statement(warehouse_key, product_key));
}

std::string party_code(bool customers, const std::string& party_key) {
  return customers ? looked_up("cust_code", "customer", "cust_pkey", party_key)
                   : looked_up("dist_code", "distributor", "dist_pkey", party_key);
}
std::string party_description(bool customers, const std::string& party_key) {
  return customers ? looked_up("cust_desc", "customer", "cust_pkey", party_key)
                   : looked_up("dist_desc", "distributor", "dist_pkey", party_key);
}

}  // namespace forms::search::product
