/*
 * Turns the screen's filters into parameterised queries over purchase-order items and inbound
 * document items, and totals purchases and returns by period. For the item queries, `conditions`
 * builds the WHERE text and its parameters together, and each query adds its own columns, joins
 * and sort. The inbound list and the inbound report share one set of conditions, so the same
 * filter selects the same items in both. The report is returned as a statement instead of being
 * run, and `inlined` can turn it into plain text. The inbound viewer is kept in session state.
 */
#include "purchasing/supplier_rating/purchase_analysis_store.h"

#include <cctype>

#include "core/session/session_context.h"
#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace purchasing::purchase_analysis {

// `ItemFilter::sort` is a position in this list, so reordering entries changes what a given index
// sorts by. The expressions go into ORDER BY as they stand and must stay constants that are valid
// in the query of `order_items`.
const std::vector<SortChoice> kOrderSorts = {
    {"Emissao", "buyo_regi_date"},      {"Entrega", "buoi_deli_date"},
    {"Pedido", "buyo_docu_numb"},       {"Descrição", "prod_desc"},
    {"Qtde Entregue", "buoi_deli_qty"}, {"Qtde Pendente", "(buoi_qty - buoi_deli_qty)"},
    {"Qtde Pedida", "buoi_qty"},
};
const std::vector<SortChoice> kInboundSorts = {
    {"Emissao", "fiin_date"},
    {"Nota", "fiin_code"},
    {"Distribuidor", "dist_desc"},
    {"Quantidade", "fiit_qty"},
};

namespace {

// The condition text and its values, which must travel together: `$n` in `sql` stands for
// `params[n - 1]`.
struct Conditions {
  std::string sql;
  std::vector<db::Value> params;
  // Stores the value and returns its placeholder in one step, so the first call gives "$1" and the
  // second "$2". Two calls in one expression stay correct whichever runs first, since each
  // placeholder belongs to the value just stored.
  std::string next(db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  }
};

// The conditions shared by both pages: supplier, product, period (whole days, the end day
// included to its last instant) and delivery status.
Conditions conditions(const ItemFilter& f, const char* product_column, const char* date_column,
                      const char* done, const char* none, const char* partial) {
  Conditions c;
  // The supplier condition is added in every case; an empty key doesn't widen the search to all
  // suppliers as it does in `period_totals`.
  c.sql = " WHERE dist_pkey = " + c.next(f.supplier_key);
  // The keys travel as one parameter joined by character 0x1f, which chr(31) splits again, so the
  // placeholder count doesn't depend on the number of products. An empty list adds no condition.
  if (!f.partial && !f.products.empty())
    c.sql += " AND " + std::string(product_column) + " = ANY(string_to_array(" +
             c.next(vb::Join(f.products, "\x1f")) + "::text, chr(31))::citext[])";
  // In partial mode the chosen products are ignored and the description must begin with the text.
  // Blank text adds no condition, so all the supplier's products match.
  const std::string text = vb::Trim(f.partial_text);
  if (f.partial && !text.empty()) c.sql += " AND prod_desc LIKE " + c.next(text + "%");
  // Without an end the period is the start day alone. The upper bound is exclusive: from 1 to 3
  // March gives >= 1 March and < 4 March, so an entry at 23:59 on the 3rd still counts.
  if (f.start && date_column) {
    const vb::DateTime end = f.end.value_or(*f.start);
    c.sql += " AND " + std::string(date_column) + " >= " + c.next(f.start->date_part()) +
             "::timestamp AND " + date_column + " < " + c.next(end.date_part()) +
             "::timestamp + interval '1 day'";
  }
  switch (f.status) {
    case Status::All:
      break;
    case Status::Delivered:
      c.sql += std::string(" AND ") + done;
      break;
    case Status::Pending:
      c.sql += std::string(" AND ") + none;
      break;
    case Status::Partial:
      c.sql += std::string(" AND ") + partial;
      break;
  }
  return c;
}

// An index outside the list, such as -1, falls back to the first entry, so `sorts` must not be
// empty. The caller's number only picks a constant and never becomes SQL text itself.
const char* sort_of(const std::vector<SortChoice>& sorts, int index) {
  return index >= 0 && index < static_cast<int>(sorts.size()) ? sorts[index].expression
                                                              : sorts.front().expression;
}

// The supplier's reference of the item's product: its first `Distributor_Product` row.
std::string reference(const char* product_column) {
  // LIMIT 1 keeps this usable as a single column: several reference rows neither fail the query
  // nor repeat the item, and none gives NULL. The outer query must supply `dist_pkey`.
  return "(SELECT btrim(disp_refe) FROM Distributor_Product WHERE disp_dist_fkey = dist_pkey"
         " AND disp_prod_fkey = " +
         std::string(product_column) + " ORDER BY disp_pkey LIMIT 1)";
}

// These columns count what is pending, whereas order items count what is delivered, so the tests
// run the other way round. For a quantity of 10, a pending value of 0 or NULL is delivered, 10 is
// pending and 4 is partial.
Conditions inbound_conditions(const ItemFilter& f) {
  return conditions(f, "fiit_prod_fkey", "fiin_date", "COALESCE(fiit_qtde_pend, 0) = 0",
                    "COALESCE(fiit_qtde_pend, 0) = fiit_qty",
                    "fiit_qtde_pend > 0 AND fiit_qtde_pend < fiit_qty");
}

struct Hooks {
  InboundViewer inbound_viewer;
};
Hooks& hooks() { return Session().State<Hooks>(); }

}  // namespace

db::Recordset order_items(db::Connection& conn, const ItemFilter& f) {
  // Works on a copy, because clearing the start is how `conditions` is told to leave the period
  // out.
  ItemFilter period = f;
  if (f.no_period_option) period.start.reset();
  Conditions c =
      conditions(period, "buoi_prod_fkey", f.by_delivery ? "buoi_deli_date" : "buyo_regi_date",
                 "buoi_deli_qty = buoi_qty", "buoi_deli_qty = 0",
                 "buoi_deli_qty > 0 AND buoi_deli_qty < buoi_qty");
  // The item key ends the ORDER BY so that rows with equal sort values keep a fixed order.
  const std::string sql =
      "SELECT buyo_docu_numb AS Pedido, buyo_regi_date AS Emissao, buoi_deli_date AS Entrega,"
      " dist_desc AS Fornecedor, buoi_deli_qty AS Entregue, buoi_qty - buoi_deli_qty AS Pendente,"
      " buoi_unit_pric AS Unitario, empl_alia AS Comprador, buoi_pkey, buoi_prod_fkey, buyo_pkey,"
      " prod_desc AS Produto, " +
      reference("buoi_prod_fkey") +
      " AS Referencia FROM buy_order_iten"
      " JOIN buy_order ON buoi_buyo_fkey = buyo_pkey"
      " JOIN employee ON buyo_buye_empl_fkey = empl_pkey"
      " JOIN distributor ON buyo_dist_fkey = dist_pkey"
      " JOIN product ON prod_pkey = buoi_prod_fkey" +
      c.sql + " ORDER BY " + sort_of(kOrderSorts, f.sort) + ", buoi_pkey";
  return conn.open(sql, c.params);
}

// Only the start date decides whether the period applies here; `no_period_option` and
// `by_delivery` have no effect on inbound items.
db::Recordset inbound_items(db::Connection& conn, const ItemFilter& f) {
  Conditions c = inbound_conditions(f);
  const std::string sql =
      "SELECT fiin_code AS Nota, fiin_date AS Emissao, dist_desc AS Distribuidor, fiit_qty AS Qtde,"
      " fiit_unit_pric AS Unitario, fiit_qty * fiit_unit_pric AS Total, fiit_pkey, fiit_prod_fkey,"
      " fiin_pkey, prod_desc AS Produto, " +
      reference("fiit_prod_fkey") +
      " AS Referencia FROM Fiscal_Document_In_Item"
      " JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
      " JOIN Distributor ON fiin_dist_fkey = dist_pkey"
      " JOIN Product ON prod_pkey = fiit_prod_fkey" +
      c.sql + " ORDER BY " + sort_of(kInboundSorts, f.sort) + ", fiit_pkey";
  return conn.open(sql, c.params);
}

Statement inbound_report(const ItemFilter& f) {
  Conditions c = inbound_conditions(f);
  // The reference comes from a LEFT JOIN, so an item gives one row per matching
  // `Distributor_Product` row, where `inbound_items` takes only the first. Items without a
  // reference stay in.
  std::string sql =
      "SELECT Fiscal_Document_In.fiin_code, Fiscal_Document_In.fiin_date,"
      " Fiscal_Document_In_Item.fiit_qty, Fiscal_Document_In_Item.fiit_unit_pric,"
      " Distributor.dist_pkey, Distributor.dist_code, Distributor.dist_desc,"
      " Distributor_Product.disp_refe, Product.prod_desc FROM Fiscal_Document_In_Item"
      " JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
      " JOIN Distributor ON fiin_dist_fkey = dist_pkey"
      " JOIN Product ON prod_pkey = fiit_prod_fkey"
      " LEFT JOIN Distributor_Product ON disp_dist_fkey = dist_pkey AND disp_prod_fkey ="
      " fiit_prod_fkey" +
      c.sql + " ORDER BY " + sort_of(kInboundSorts, f.sort) + ", fiit_pkey";
  return {std::move(sql), std::move(c.params)};
}

// Replaces each `$n` with the literal of parameter n, which may occur more than once. The
// statement's own text must not hold a `$` followed by a digit for any other purpose.
std::string inlined(const Statement& statement) {
  // One pass, so that a literal holding "$n" is never read as a placeholder.
  const std::string& sql = statement.sql;
  std::string out;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == '$' && i + 1 < sql.size() &&
        std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      // Takes the whole run of digits, so "$12" is parameter 12 and not parameter 1 followed by a
      // "2". A number without a parameter makes `at` throw.
      std::size_t j = i + 1;
      while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j]))) ++j;
      out += db::sql_literal(statement.params.at(std::stoul(sql.substr(i + 1, j - i - 1)) - 1));
      // Stops on the last digit, as the loop's own increment moves past it.
      i = j - 1;
    } else {
      out += sql[i];
    }
  }
  return out;
}

db::Recordset period_totals(db::Connection& conn, Period period, const PeriodFilter& f) {
  const char* unit = period == Period::Year ? "year" : period == Period::Month ? "month" : "day";
  // The numbers are fixed in the SQL text: $1 unit, $2 supplier, $3 and $4 the period. The
  // period's text and values both depend on `f.start`, and the two tests must stay alike or the
  // counts no longer match.
  std::vector<db::Value> params{db::Value(unit), db::Value(f.supplier_key)};
  // The same condition on either side, written with the side's column prefix.
  auto condition = [&](const std::string& prefix) {
    // Undated documents are left out, since `date_trunc` would gather them under a NULL period
    // that matches nothing in the join.
    std::string sql = " WHERE ($2::citext = '' OR " + prefix + "_dist_fkey = $2::citext) AND " +
                      prefix + "_date IS NOT NULL";
    if (f.start)
      sql += " AND " + prefix + "_date >= $3::timestamp AND " + prefix +
             "_date < $4::timestamp + interval '1 day'";
    return sql;
  };
  if (f.start) {
    params.emplace_back(f.start->date_part());
    params.emplace_back(f.end.value_or(*f.start).date_part());
  }
  // EXISTS counts a document's value once: 1000 with three purchase items adds 1000, not 3000. The
  // FULL JOIN keeps periods that have only purchases or only returns, with 0 on the other side.
  const std::string sql =
      "WITH compras AS (SELECT date_trunc($1::text, fiin_date) AS periodo,"
      " SUM(COALESCE(fiin_valu, 0)) AS valor FROM Fiscal_Document_In" +
      condition("fiin") +
      " AND EXISTS (SELECT 1 FROM Fiscal_Document_In_Item JOIN Moviment_Type ON"
      " fiit_moty_fkey = moty_pkey WHERE fiit_fiin_fkey = fiin_pkey AND moty_compra = 1)"
      " GROUP BY 1), devolucoes AS (SELECT date_trunc($1::text, fiou_date) AS periodo,"
      " SUM(COALESCE(fiou_valu, 0)) AS valor FROM Fiscal_Document_Out JOIN Moviment_Type ON"
      " fiou_moty_fkey = moty_pkey" +
      condition("fiou") +
      " AND moty_devo_compra = 1 AND COALESCE(fiou_stat, '') <> '6' GROUP BY 1)"
      " SELECT COALESCE(c.periodo, d.periodo) AS periodo, COALESCE(c.valor, 0) AS compras,"
      " COALESCE(d.valor, 0) AS devolucoes FROM compras c FULL JOIN devolucoes d"
      " ON c.periodo = d.periodo ORDER BY 1";
  return conn.open(sql, params);
}

std::string company_logo(db::Connection& conn) {
  db::Recordset rs = conn.open("SELECT ente_logo1_path FROM Enterprise WHERE ente_pkey = $1",
                               {db::Value(Session().CompanyCode)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

void install_inbound_viewer(InboundViewer viewer) { hooks().inbound_viewer = std::move(viewer); }
const InboundViewer& inbound_viewer() { return hooks().inbound_viewer; }

std::string unavailable_text(const std::string& caption) {
  return "A função \"" + caption + "\" não está disponível nesta versão.";
}

db::Recordset supplier_names(db::Connection& conn, const std::string& supplier_key) {
  return conn.open("SELECT dist_desc, dist_alia FROM Distributor WHERE dist_pkey = $1",
                   {db::Value(supplier_key)});
}

db::Recordset product_by_key(db::Connection& conn, const std::string& product_key) {
  return conn.open("SELECT prod_bar__code, prod_desc FROM product WHERE prod_pkey = $1",
                   {db::Value(product_key)});
}

// Where products share a bar code, the one with the lowest key is returned.
db::Recordset product_by_code(db::Connection& conn, const std::string& bar_code) {
  return conn.open(
      "SELECT prod_pkey, prod_desc FROM product WHERE prod_bar__code = $1 ORDER BY prod_pkey"
      " LIMIT 1",
      {db::Value(bar_code)});
}

}  // namespace purchasing::purchase_analysis
