#include "analytics/pivots/pivot_store.h"

#include <fmt/format.h>

#include "core/data/key_order.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/sql_arrays.h"
#include "stock/posting/Cls_Stock.h"

namespace analytics::pivots {

namespace {

// What one grouping selects and joins beyond the tables every pivot joins.
struct Shape {
  std::string key;                  // the row key expression, grouped by
  std::vector<std::string> fields;  // f0 ..
  std::string order;                // the groups' order
  std::string joins;                // after the shared joins
  bool customer_required = false;   // items of documents without a customer never count
  bool factory_required = false;    // items of products without a manufacturer never count
};

constexpr const char* kItemValue = "ROUND(SUM(fiot_qty * fiot_unit_pric), 4)";

// A label grouped on itself: groups that show the same text fill one row with their sum.
Shape by_label(std::string label, std::string joins) {
  Shape s;
  s.key = label;
  s.fields = {label};
  s.order = label;
  s.joins = std::move(joins);
  s.customer_required = true;
  s.factory_required = true;
  return s;
}

Shape family_shape(int level) {
  const char* prefix = level == 1 ? "fal1" : level == 2 ? "fal2" : "fal3";
  Shape s;
  s.key = fmt::format("{}_pkey", prefix);
  s.fields = {fmt::format("substr(MAX({}_pkey), 3, 10)", prefix),
              fmt::format("MAX({}_desc)", prefix)};
  s.order = s.key;
  s.joins =
      " INNER JOIN FamilyL3 ON prod_fal3_fkey = fal3_pkey"
      " INNER JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey"
      " INNER JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey";
  return s;
}

Shape shape_of(const PivotSource& source) {
  Shape s;
  switch (source.grouping) {
    case Grouping::ProductValue:
    case Grouping::ProductQuantity:
      s.key = "fiot_prod_fkey";
      s.fields = {"btrim(MAX(prod_bar__code))",
                  "COALESCE((SELECT disp_refe FROM Distributor_Product WHERE disp_prod_fkey ="
                  " fiot_prod_fkey ORDER BY disp_pkey LIMIT 1), '')",
                  "MAX(prod_desc)",
                  "MAX(prod_unit)",
                  "btrim(MAX(fact_desc))",
                  "COALESCE(MAX(tipr_desc), '<NÃO DEFINIDO>')"};
      // Their joins and order are product_item_source's and open_product_pivot's.
      return s;
    case Grouping::Customer:
      s.key = "fiou_cust_fkey";
      s.fields = {"btrim(MAX(cust_code))", "MAX(cust_desc)", "MAX(cust_stat)",
                  "btrim(MAX(cust_city))"};
      s.order = s.key;
      s.customer_required = s.factory_required = true;
      return s;
    case Grouping::Manufacturer:
      s.key = "prod_fact_fkey";
      s.fields = {"btrim(MAX(fact_code))", "MAX(fact_desc)"};
      s.order = s.key;
      s.factory_required = true;
      return s;
    case Grouping::ProductType:
      s.key = "COALESCE(prod_tipr_fkey, 'N/A')";
      s.fields = {"COALESCE(MAX(tipr_code), 'N/A')",
                  "COALESCE(MAX(tipr_desc), '<NÃO CLASSIFICADO>')"};
      s.order = s.key;
      s.joins = " LEFT JOIN Product_Type ON prod_tipr_fkey = tipr_code";
      return s;
    case Grouping::Family:
      return family_shape(source.family_level);
    case Grouping::City: {
      Shape c =
          by_label("COALESCE(NULLIF(btrim(fiou_deli_city), ''), '<SEM CIDADE DEFINIDA>')", "");
      c.fields.push_back("COALESCE(MAX(fiou_deli_stat), '')");
      return c;
    }
    case Grouping::State:
      // One state row per code, so a code listed for two countries counts its items once.
      return by_label(
          "(fiou_deli_stat || ' - ' || COALESCE(btrim(uf.stap_desc), ''))",
          " INNER JOIN (SELECT DISTINCT ON (stap_alia) stap_alia, stap_desc FROM State_Province"
          " ORDER BY stap_alia, stap_ibge_code) uf ON fiou_deli_stat = uf.stap_alia");
    case Grouping::DocumentSeller:
      return by_label("COALESCE(btrim(sell_alia), '<SEM VENDEDOR ATRELADO>')",
                      " INNER JOIN Seller ON fiou_sell_fkey = sell_pkey");
    case Grouping::CustomerSeller:
      return by_label("COALESCE(btrim(sell_alia), '<SEM VENDEDOR ATRELADO>')",
                      " LEFT JOIN Seller ON cust_sell_fkey = sell_pkey");
    // The document's seller is joined so that a filter may name it; documents without one
    // are billing too and count.
    case Grouping::Region:
      return by_label("COALESCE(btrim(regi_desc), '<SEM REGIÃO DEFINIDA>')",
                      " LEFT JOIN Region ON cust_regi_fkey = regi_pkey"
                      " LEFT JOIN Seller ON fiou_sell_fkey = sell_pkey");
    case Grouping::Carrier:
      return by_label("COALESCE(btrim(carr_desc), '<SEM TRANSPORTADORA DEFINIDA>')",
                      " LEFT JOIN Carrier ON fiou_carr_fkey = carr_pkey"
                      " LEFT JOIN Seller ON fiou_sell_fkey = sell_pkey");
    case Grouping::LineOfBusiness:
      return by_label("COALESCE(btrim(ramo_desc), '<SEM RAMO DEFINIDO>')",
                      " LEFT JOIN Ramos ON cust_ramo_fkey = ramo_pkey"
                      " LEFT JOIN Seller ON fiou_sell_fkey = sell_pkey");
  }
  return s;
}

std::string measure_of(const PivotSource& source) {
  if (source.grouping == Grouping::ProductQuantity) return "SUM(fiot_qty)";
  if (source.grouping == Grouping::Family && source.replacement_cost)
    return "ROUND(SUM(fiot_qty * COALESCE(prod_buy__pric, 0)), 4)";
  return kItemValue;
}

// The shared joins of every pivot, the grouping's own after them, and the caller's filter.
std::string item_source(const Shape& s, const Filter& filter) {
  return fmt::format(
      " FROM Fiscal_Document_Out_Item"
      " INNER JOIN Fiscal_Document_Out Fiou ON fiot_fiou_fkey = Fiou.fiou_pkey"
      " LEFT JOIN Fiscal_Document_Out_Ex ON fiex_fiou_fkey = Fiou.fiou_pkey"
      " {} JOIN Customer ON fiou_cust_fkey = cust_pkey"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " INNER JOIN Product ON fiot_prod_fkey = prod_pkey"
      " {} JOIN Factory ON prod_fact_fkey = fact_pkey{}{}",
      s.customer_required ? "INNER" : "LEFT", s.factory_required ? "INNER" : "LEFT", s.joins,
      filter.text.empty() ? "" : " WHERE " + filter.text);
}

// The product pivots' source: the shared joins, the sellers and the product type, nested so
// that the documents meet their customers and movement types, and the products their makers
// and types, before either meets the items. Run with the planner held to that order: left to
// itself it joins the makers to every item.
std::string product_item_source(const Filter& filter) {
  return " FROM Fiscal_Document_Out_Item"
         " INNER JOIN (Fiscal_Document_Out Fiou"
         " LEFT JOIN Fiscal_Document_Out_Ex ON fiex_fiou_fkey = Fiou.fiou_pkey"
         " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
         " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
         " LEFT JOIN Seller Seller_Fiou ON fiou_sell_fkey = Seller_Fiou.sell_pkey"
         " LEFT JOIN Seller Seller_Cli ON cust_sell_fkey = Seller_Cli.sell_pkey)"
         " ON fiot_fiou_fkey = Fiou.fiou_pkey"
         " INNER JOIN (Product INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
         " LEFT JOIN Product_Type ON prod_tipr_fkey = tipr_code) ON fiot_prod_fkey = prod_pkey" +
         (filter.text.empty() ? std::string() : " WHERE " + filter.text);
}

// The product pivots sum the items by month and product first, on the product's key as
// bytes, and read the product's texts once per product afterwards: a year's items are a million
// rows, and carrying the products' case-insensitive texts through their grouping and sort is
// what costs. The product key is unique, so each group is one product (the items' keys are
// matched to it case-insensitively by the join) and the texts the same as the greatest of its
// items'. The products are ranked once in the grid's order (description, then key), and the
// groups sorted by that rank and the month.
//
// The statement runs in a transaction of its own with the planner set for a year's items: a
// nested loop into the items of each document folds the case of the keys at every level of the
// index, which the planner does not count, and takes twice as long as hashing the documents
// and reading the items once, over more workers; the server's expression compiler costs more
// than it saves on it; and the sorts of the groups fit in memory.
db::Recordset open_product_pivot(db::Connection& conn, const PivotSource& source,
                                 const Filter& filter) {
  const std::string sql =
      "WITH g AS MATERIALIZED (SELECT date_trunc('month', fiou_date) AS m, prod_pkey::text"
      " COLLATE \"C\" AS k, " +
      measure_of(source) + " AS v" + product_item_source(filter) +
      " GROUP BY 1, 2), t AS MATERIALIZED (SELECT p.prod_pkey::text COLLATE \"C\" AS k,"
      " row_number() OVER (ORDER BY " +
      core::citext_order_by({"p.prod_desc", "p.prod_pkey"}) +
      ") AS r, btrim(p.prod_bar__code)::text AS f0, COALESCE((SELECT disp_refe FROM"
      " Distributor_Product WHERE disp_prod_fkey = p.prod_pkey ORDER BY disp_pkey LIMIT 1),"
      " '')::text AS f1, p.prod_desc::text AS f2, p.prod_unit::text AS f3,"
      " btrim(f.fact_desc)::text AS f4, COALESCE(tp.tipr_desc, '<NÃO DEFINIDO>')::text AS f5"
      " FROM Product p INNER JOIN Factory f ON p.prod_fact_fkey = f.fact_pkey"
      " LEFT JOIN Product_Type tp ON p.prod_tipr_fkey = tp.tipr_code"
      " WHERE p.prod_pkey::text COLLATE \"C\" IN (SELECT k FROM g))"
      " SELECT EXTRACT(YEAR FROM g.m)::int AS Ano, EXTRACT(MONTH FROM g.m)::int AS Mes,"
      " g.k AS row_key, t.f0, t.f1, t.f2, t.f3, t.f4, t.f5, g.v AS measure"
      " FROM g INNER JOIN t ON t.k = g.k ORDER BY t.r, g.m";
  Marn_Generic::TransactionScope tx(conn, "Cls_Qry.Qry_Media_Faturamento");
  conn.execute(
      "SET LOCAL enable_nestloop = off; SET LOCAL join_collapse_limit = 1;"
      " SET LOCAL max_parallel_workers_per_gather = 4; SET LOCAL jit = off;"
      " SET LOCAL work_mem = '16MB'");
  db::Recordset rs = conn.open(sql, filter.params);
  tx.commit();
  return rs;
}

}  // namespace

int text_fields(Grouping grouping) {
  PivotSource s;
  s.grouping = grouping;
  return static_cast<int>(shape_of(s).fields.size());
}

db::Recordset open_pivot(db::Connection& conn, const PivotSource& source, const Filter& filter) {
  if (source.grouping == Grouping::ProductValue || source.grouping == Grouping::ProductQuantity)
    return open_product_pivot(conn, source, filter);
  const Shape s = shape_of(source);
  std::string select =
      "SELECT EXTRACT(YEAR FROM fiou_date)::int AS Ano,"
      " EXTRACT(MONTH FROM fiou_date)::int AS Mes, (" +
      s.key + ")::text AS row_key";
  for (std::size_t i = 0; i < s.fields.size(); ++i)
    select += fmt::format(", ({})::text AS f{}", s.fields[i], i);
  select += ", " + measure_of(source) + " AS measure";
  const std::string sql = fmt::format("{}{} GROUP BY 1, 2, ({}) ORDER BY {}, 1, 2", select,
                                      item_source(s, filter), s.key, s.order);
  return conn.open(sql, filter.params);
}

db::Recordset stock_balances(db::Connection& conn, const std::vector<std::string>& product_keys,
                             const std::string& warehouse) {
  return conn.open("SELECT k::text AS k, " + stock::Cls_Stock::total_qty_sql("k", "$2::citext") +
                       " AS qty FROM unnest($1::citext[]) AS k",
                   {db::Value(core::text_array(product_keys)), db::Value(warehouse)});
}

}  // namespace analytics::pivots

namespace analytics::pivots {

namespace {

constexpr const char* kItemJoins =
    " FROM Fiscal_Document_Out_Item"
    " INNER JOIN Fiscal_Document_Out Fiou ON fiot_fiou_fkey = Fiou.fiou_pkey"
    " LEFT JOIN Fiscal_Document_Out_Ex ON fiex_fiou_fkey = Fiou.fiou_pkey"
    " LEFT JOIN Customer ON fiou_cust_fkey = cust_pkey"
    " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
    " INNER JOIN Product ON fiot_prod_fkey = prod_pkey"
    " INNER JOIN Factory ON prod_fact_fkey = fact_pkey";

// The products assembled with a component of the manufacturer, not its own, read first so
// that the item statements match them by key (a plan the server keeps for every period).
std::vector<std::string> assembled_with(db::Connection& conn, const std::string& maker) {
  std::vector<std::string> keys;
  for (db::Recordset rs = conn.open(
           "SELECT prod_pkey::text FROM Product WHERE prod_prmo_fkey IN (SELECT prmi_prmo_fkey"
           " FROM Product_Mount_Iten INNER JOIN Product Comp ON prmi_prod_fkey = Comp.prod_pkey"
           " WHERE Comp.prod_fact_fkey = $1::citext) AND prod_fact_fkey IS DISTINCT FROM"
           " $1::citext ORDER BY prod_pkey",
           {db::Value(maker)});
       !rs.EOF_(); rs.MoveNext())
    keys.push_back(rs.Fields(0).Value().text_or_empty());
  return keys;
}

// A work table of this session, named after a new GUID's digits, dropped when the read ends
// (an error included), so a failing filter leaves nothing behind.
class WorkTable {
 public:
  explicit WorkTable(db::Connection& conn) : conn_(conn) {
    db::Recordset rs =
        conn.open("SELECT 'temp_' || regexp_replace(gen_random_uuid()::text, '[^0-9]', '', 'g')");
    name_ = rs.Fields(0).Value().text_or_empty();
  }
  ~WorkTable() {
    try {
      conn_.execute("DROP TABLE IF EXISTS " + name_);
    } catch (...) {  // the connection is gone: its temporary tables went with it
    }
  }
  WorkTable(const WorkTable&) = delete;
  WorkTable& operator=(const WorkTable&) = delete;
  const std::string& name() const { return name_; }

 private:
  db::Connection& conn_;
  std::string name_;
};

// The filter's values, then the manufacturer and its assembled products.
std::vector<db::Value> with_maker(const Filter& f, const std::string& maker,
                                  const std::vector<std::string>& products) {
  std::vector<db::Value> p = f.params;
  p.emplace_back(maker);
  p.emplace_back(core::text_array(products));
  return p;
}
std::string where_and(const Filter& f, const std::string& more) {
  return " WHERE " + (f.text.empty() ? more : "(" + f.text + ") AND " + more);
}

}  // namespace

db::Recordset open_makers_pivot(db::Connection& conn, const MakerFilters& f) {
  WorkTable work(conn);
  const std::string sums =
      ", SUM(fiot_qty * fiot_unit_pric) AS v, SUM(COALESCE(fiot_cofins_valor, 0) +"
      " COALESCE(fiot_pis_valor, 0) + COALESCE(fiot_icms_valor, 0)) AS tax";
  const std::string months =
      "EXTRACT(YEAR FROM fiou_date)::int AS Ano, EXTRACT(MONTH FROM fiou_date)::int AS Mes";
  conn.execute("CREATE TEMP TABLE " + work.name() + " AS SELECT " + months +
                   ", prod_fact_fkey::text AS h" + sums + kItemJoins +
                   (f.with_makers.text.empty() ? "" : " WHERE " + f.with_makers.text) +
                   " GROUP BY 1, 2, 3",
               f.with_makers.params);
  const std::size_t n = f.without_makers.params.size();
  const std::string mark = "$" + std::to_string(n + 1) + "::citext";
  const std::string kits = "fiot_prod_fkey = ANY($" + std::to_string(n + 2) + "::citext[])";
  for (const std::string& maker : f.makers) {
    const std::vector<std::string> products = assembled_with(conn, maker);
    if (products.empty()) continue;
    conn.execute("INSERT INTO " + work.name() + " SELECT " + months + ", " + mark + "::text" +
                     sums + kItemJoins + where_and(f.without_makers, kits) + " GROUP BY 1, 2",
                 with_maker(f.without_makers, maker, products));
  }
  return conn.open(
      "SELECT Ano, Mes, h AS row_key, btrim(MAX(fact_code))::text AS f0,"
      " MAX(fact_desc)::text AS f1, ROUND(SUM(v), 4) AS measure, ROUND(SUM(tax), 4)"
      " AS tax FROM " +
      work.name() +
      " w INNER JOIN Factory ON w.h = fact_pkey GROUP BY Ano, Mes, h"
      " ORDER BY MAX(fact_desc), h, Ano, Mes");
}

db::Recordset open_makers_items(db::Connection& conn, const MakerFilters& f) {
  WorkTable work(conn);
  const std::string item =
      "fiou_date, fiou_docu_numb, fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric";
  conn.execute("CREATE TEMP TABLE " + work.name() + " AS SELECT " + item +
                   ", COALESCE(fiot_prod_buy__pric, 0) AS retro, COALESCE(prod_buy__pric, 0) AS"
                   " atual, fiot_prod_fact_fkey::text AS h, fiou_cust_fkey, 'D'::text AS tipo" +
                   kItemJoins + (f.with_makers.text.empty() ? "" : " WHERE " + f.with_makers.text),
               f.with_makers.params);
  const std::size_t n = f.without_makers.params.size();
  const std::string mark = "$" + std::to_string(n + 1) + "::citext";
  const std::string kits = "fiot_prod_fkey = ANY($" + std::to_string(n + 2) + "::citext[])";
  // What one unit of the sold product costs of the manufacturer's components: the sheet's unit
  // cost, or the component's replacement cost where the sheet has none; and now.
  const std::string components =
      " FROM Product_Mount_Iten INNER JOIN Product Comp ON prmi_prod_fkey = Comp.prod_pkey"
      " WHERE prmi_prmo_fkey = Product.prod_prmo_fkey AND Comp.prod_fact_fkey = " +
      mark;
  for (const std::string& maker : f.makers) {
    const std::vector<std::string> products = assembled_with(conn, maker);
    if (products.empty()) continue;
    conn.execute("INSERT INTO " + work.name() + " SELECT " + item +
                     ", (SELECT COALESCE(SUM(prmi_qty * CASE WHEN COALESCE(prmi_unit_cust, 0) = 0"
                     " THEN COALESCE(Comp.prod_buy__pric, 0) ELSE prmi_unit_cust END), 0)" +
                     components +
                     "), (SELECT COALESCE(SUM(prmi_qty * COALESCE(Comp.prod_buy__pric, 0)), 0)" +
                     components + "), " + mark + "::text, fiou_cust_fkey, 'I'" + kItemJoins +
                     where_and(f.without_makers, kits),
                 with_maker(f.without_makers, maker, products));
  }
  return conn.open(
      "SELECT fiou_date AS \"Emissão\", fiou_docu_numb::text AS \"Documento\","
      " COALESCE(btrim(cust_alia), '')::text AS \"CLiente\", btrim(fact_desc)::text AS"
      " \"Fabricante\", COALESCE(btrim(fiot_prod_bar__code), '')::text AS \"Código\","
      " COALESCE(fiot_prod_desc, '')::text AS \"Produto\", fiot_qty AS \"Qtde\", fiot_unit_pric"
      " AS \"Unitário\", ROUND(fiot_qty * fiot_unit_pric, 4) AS \"Total Produto\", ROUND(retro, 4)"
      " AS \"Custo Unitário\", ROUND(fiot_qty * retro, 4) AS \"Total Custo\", (CASE WHEN retro > 0"
      " THEN (fiot_unit_pric / retro - 1) * 100 ELSE 0 END)::numeric(15,2) AS \"Margem\","
      " ROUND(atual, 4) AS \"Custo Unitário Atual\", CASE tipo WHEN 'D' THEN 'Direto (Nota)' ELSE"
      " 'Indireto (Composição)' END AS \"Tipo Saída\" FROM " +
      work.name() +
      " w INNER JOIN Factory ON w.h = fact_pkey LEFT JOIN Customer ON w.fiou_cust_fkey ="
      " cust_pkey ORDER BY fiou_date, fiou_docu_numb");
}

}  // namespace analytics::pivots

namespace analytics::pivots {

db::Recordset open_ncm_cfop(db::Connection& conn, const Filter& filter, vb::DateTime first,
                            vb::DateTime last, const std::vector<std::string>& excluded) {
  std::vector<db::Value> params = filter.params;
  const std::size_t n = params.size();
  params.emplace_back(first.date_part());
  params.emplace_back(vb::DateTime::from_day_number(last.day_number() + 1));
  params.emplace_back(core::text_array(excluded));
  const std::string from = fmt::format("${}::timestamp", n + 1),
                    to = fmt::format("${}::timestamp", n + 2);
  const std::string codes = fmt::format("${}::text[]", n + 3);
  // A product without an NCM is left out while the list names any code.
  const std::string kept = fmt::format(
      "(cardinality({0}) = 0 OR (prod_fisc_clas IS NOT NULL AND NOT replace(prod_fisc_clas, '.',"
      " '')::text = ANY({0})))",
      codes);
  const std::string sql = fmt::format(
      "SELECT COALESCE(btrim(MAX(site_alia)), '')::text AS \"Formulário De\","
      " COALESCE(prod_fisc_clas, '')::text AS \"NCM\", COALESCE(fiot_clas_fkey, '')::text AS"
      " \"CFOP\", ROUND(SUM(fiot_qty * fiot_unit_pric), 4) AS \"Total Produto\","
      " SUM(fiot_icms_valor) AS \"Total ICMS\", SUM(fiot_icms_valor_subst_trib) AS"
      " \"Total ICMS-ST\", SUM(fiot_ipi_valor) AS \"Total IPI\", SUM(fiot_pis_valor) AS"
      " \"Total PIS\", SUM(fiot_cofins_valor) AS \"Total COFINS\""
      " FROM Fiscal_Document_Out_Item INNER JOIN Product ON fiot_prod_fkey = prod_pkey"
      " INNER JOIN Fiscal_Document_Out Fiou ON fiot_fiou_fkey = Fiou.fiou_pkey"
      " LEFT JOIN Fiscal_Document_Out_Ex ON fiex_fiou_fkey = Fiou.fiou_pkey"
      " LEFT JOIN Customer ON fiou_cust_fkey = cust_pkey"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " LEFT JOIN Seller seller_1 ON fiou_sell_fkey = seller_1.sell_pkey"
      " LEFT JOIN Seller seller_2 ON fiou_sell2_fkey = seller_2.sell_pkey"
      " LEFT JOIN (SELECT DISTINCT ON (site_site) site_site, site_alia FROM Site"
      " ORDER BY site_site, site_pkey) st ON st.site_site = Fiou.fiou_site"
      " WHERE {1}{0} GROUP BY Fiou.fiou_site, prod_fisc_clas, fiot_clas_fkey"
      " UNION"
      " SELECT 'De Terceiros', COALESCE(prod_fisc_clas, '')::text, COALESCE(fiit_clas_fkey, "
      "'')::text,"
      " ROUND(SUM(fiit_qty * fiit_unit_pric), 4), SUM(fiit_icms_credito_valor),"
      " SUM(fiit_subst_trib_rate), SUM(fiit_ipi_credito_valor), SUM(fiit_pis_credito_valor),"
      " SUM(fiit_cofins_credito_valor)"
      " FROM Fiscal_Document_In_Item INNER JOIN Product ON fiit_prod_fkey = prod_pkey"
      " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
      " INNER JOIN Moviment_Type ON fiit_moty_fkey = moty_pkey"
      " WHERE fiin_in___date >= {2} AND fiin_in___date < {3} AND moty_devo = 1 AND {0}"
      " GROUP BY prod_fisc_clas, fiit_clas_fkey ORDER BY 2, 3, 1",
      kept, filter.text.empty() ? "" : "(" + filter.text + ") AND ", from, to);
  return conn.open(sql, params);
}

}  // namespace analytics::pivots

namespace analytics::pivots {

db::Recordset open_where_am_i(db::Connection& conn) {
  return conn.open(
      "SELECT crmf_data_inicio, COALESCE(btrim(cuse_alia), '')::text AS cuse_alia,"
      " COALESCE(btrim(crmf_memo), '')::text AS crmf_memo, btrim(crmf_pkey)::text AS crmf_pkey"
      " FROM (SELECT DISTINCT ON (crmf_owner_cuse_fkey) crmf_owner_cuse_fkey, crmf_data_inicio,"
      " crmf_memo, crmf_pkey FROM CRM_Follow_Up WHERE crmf_crmc_fkey = 'AAA'"
      " ORDER BY crmf_owner_cuse_fkey, crmf_data_inicio DESC NULLS LAST, crmf_pkey) n"
      " INNER JOIN VOQ_User ON n.crmf_owner_cuse_fkey = cuse_pkey"
      " INNER JOIN Employee ON cuse_empl_fkey = empl_pkey WHERE empl_inativo = 0"
      " ORDER BY crmf_data_inicio DESC NULLS LAST, crmf_pkey");
}

}  // namespace analytics::pivots
