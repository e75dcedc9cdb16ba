#include "stock/inventory/saved_listing_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "stock/inventory/inventory_store.h"

namespace stock::inventory::saved {

namespace {

// A statement under construction whose values are all parameters.
struct Sql {
  std::string text;
  std::vector<db::Value> params;
  std::string param(db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  }
  // Several keys as one text parameter, read back as an array.
  std::string keys(const std::vector<std::string>& ks) {
    std::string joined;
    for (const std::string& k : ks) {
      if (!joined.empty()) joined += '\x1f';
      joined += k;
    }
    return "string_to_array(" + param(db::Value(joined)) + "::text, chr(31))::citext[]";
  }
};

vb::DateTime day_start(vb::DateTime d) { return d.date_part(); }
vb::DateTime next_day(vb::DateTime d) { return vb::DateTime::from_day_number(d.day_number() + 1); }

// The product's latest kardex row in the warehouse before `before` (half-open: the whole day
// ending there counts, the next day's first instant does not).
std::string latest_row(Sql& q, const std::string& alias, const std::string& warehouse,
                       vb::DateTime before) {
  return "LEFT JOIN LATERAL (SELECT COALESCE(kard_actu_qtde, 0) + COALESCE(kard_lock_qtde, 0) AS"
         " qty, COALESCE(kard_custo, 0) AS custo, COALESCE(kard_custo_medio, 0) AS medio FROM"
         " Kardex WHERE kard_prod_fkey = p.prod_pkey AND kard_almx_fkey = " +
         warehouse + " AND kard_data < " + q.param(db::Value(before)) +
         " ORDER BY kard_data DESC, kard_orde DESC LIMIT 1) " + alias + " ON true";
}

void product_filters(Sql& q, const ListingRequest& r) {
  q.text +=
      " WHERE COALESCE(p.prod_fal3_fkey, '') <> '01999999' AND COALESCE(p.prod_sc_produto, 0) = 0"
      " AND COALESCE(p.prod_service, 0) = 0";
  if (r.active_only) q.text += " AND p.prod_type = '2'";
  if (!r.kinds.empty() || r.without_kind) {
    const std::string kinds = q.keys(r.kinds);
    if (!r.kinds_excluded) {
      q.text += " AND (p.prod_tipr_fkey = ANY(" + kinds + ")";
      q.text += r.without_kind ? " OR p.prod_tipr_fkey IS NULL)" : ")";
    } else {
      q.text += " AND NOT (COALESCE(p.prod_tipr_fkey, '') = ANY(" + kinds + "))";
      if (r.without_kind) q.text += " AND COALESCE(p.prod_tipr_fkey, '') <> ''";
    }
  }
  if (r.positive_only) q.text += " AND k.qty > 0";
  if (!r.manufacturers.empty())
    q.text += " AND p.prod_fact_fkey = ANY(" + q.keys(r.manufacturers) + ")";
  if (!r.suppliers.empty())
    q.text +=
        " AND p.prod_pkey IN (SELECT proq_prod_fkey FROM Product_Quotation WHERE proq_dist_fkey"
        " = ANY(" +
        q.keys(r.suppliers) + ") AND proq_preferencial::int = 1)";
  if (!r.units.empty()) q.text += " AND p.prod_unit = ANY(" + q.keys(r.units) + ")";
  if (!vb::Trim(r.partial).empty())
    q.text += std::string(r.partial_by_code ? " AND p.prod_bar__code" : " AND p.prod_desc") +
              " LIKE " + q.param(db::Value(r.partial + "%"));
  if (r.product_line) q.text += " AND p.prod_lnprd_id = " + q.param(db::Value(*r.product_line));
}

}  // namespace

Created create_listing(db::Connection& conn, const ListingRequest& r,
                       const std::function<void(long long, long long)>& progress) {
  Created out;
  Marn_Generic::TransactionScope tx(conn, "frmInventario_Salvo_Novo.cmdProcessar_Click()");
  NewProcess header;
  header.description = vb::Trim(r.name);
  header.start = r.base;
  header.warehouse = r.warehouse;
  header.cost_suggestion = "M";
  header.memo = vb::Trim(r.memo);
  header.physical_count = false;
  const std::string key = create_process(conn, header);

  Sql q;
  const std::string wh = q.param(db::Value(r.warehouse));
  const std::string base = q.param(db::Value(r.base));
  const std::string user = q.param(db::Value(r.user));
  // The quantity: the running balance at the base date or, retroactively, the start date's
  // balance (never below zero) moved by the document movements of every warehouse between the
  // two days: after the earlier day, before the later one.
  std::string quantity = "COALESCE(k.qty, 0)";
  std::string retro;
  if (r.retroactive_start) {
    const vb::DateTime start = *r.retroactive_start;
    const bool after = start.date_part() > r.base.date_part();
    const vb::DateTime from = next_day(after ? r.base : start);
    const vb::DateTime to = day_start(after ? start : r.base);
    retro = " " + latest_row(q, "s", wh, next_day(start)) +
            " LEFT JOIN LATERAL (SELECT SUM(CAST(CASE WHEN m.kard_tipo = 'C' THEN CASE WHEN"
            " t.moty_tipo = 'S' THEN 1 ELSE -1 END ELSE CASE WHEN t.moty_tipo = 'S' THEN -1 ELSE 1"
            " END END * m.kard_qtde AS NUMERIC(15,4))) AS qty FROM Kardex m JOIN Moviment_Type t"
            " ON m.kard_moty_fkey = t.moty_pkey WHERE m.kard_prod_fkey = p.prod_pkey AND"
            " (m.kard_fiou_fkey IS NOT NULL OR m.kard_fiin_fkey IS NOT NULL OR m.kard_pror_fkey"
            " IS NOT NULL) AND m.kard_data >= " +
            q.param(db::Value(from)) + " AND m.kard_data < " + q.param(db::Value(to)) +
            ") d ON true";
    quantity = std::string("GREATEST(COALESCE(s.qty, 0), 0) ") + (after ? "-" : "+") +
               " COALESCE(d.qty, 0)";
  }
  // The kardex costs are those of the last movement up to the base date in both modes.
  const char* cost = r.cost == CostSource::Average        ? "COALESCE(k.medio, 0)"
                     : r.cost == CostSource::LastMovement ? "COALESCE(k.custo, 0)"
                     : r.cost == CostSource::Replacement  ? "COALESCE(p.prod_buy__pric, 0)"
                                                          : "0";
  q.text =
      "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_data_regi,"
      " ivt1_coun_date, ivt1_coun_qty, ivt1_cuse_fkey, ivt1_custo, ivt1_saldo_empenhado) SELECT " +
      q.param(db::Value(key)) + ", p.prod_pkey, " + base + "::timestamp, " + base +
      "::timestamp, " + quantity + ", " + user + ", " + cost + ", " +
      (r.base_is_today ? "COALESCE((SELECT SUM(stoc_lock_qty) FROM Stock WHERE stoc_prod_fkey ="
                         " p.prod_pkey AND stoc_almx_fkey = " +
                             wh + "), 0)"
                       : std::string("0")) +
      " FROM Product p " + latest_row(q, "k", wh, next_day(r.base)) + retro;
  product_filters(q, r);
  q.text += " RETURNING ivt1_pkey, ivt1_prod_fkey";
  db::Recordset rows = conn.open(q.text, q.params);
  std::vector<std::pair<std::string, std::string>> inserted;
  for (; !rows.EOF_(); rows.MoveNext())
    inserted.emplace_back(rows.Fields(0).Value().text_or_empty(),
                          rows.Fields(1).Value().text_or_empty());
  if (inserted.empty()) return out;  // rolled back: no listing without products
  if (r.cost == CostSource::LastPurchase) {
    products::Cls_Product product;
    long long n = 0;
    for (const auto& [row, prod] : inserted) {
      if (progress) progress(++n, static_cast<long long>(inserted.size()));
      std::string invoice;
      const double c = vb::round_by_rule(
          product.Get_Custo_Ultima_Entrada(prod, r.base, invoice, r.recompute_purchase,
                                           r.recompute_purchase && r.deduct_icms),
          2, vb::RoundingRule::Cut);
      if (c != 0)
        conn.execute("UPDATE Inventory_Count_1 SET ivt1_custo = $2 WHERE ivt1_pkey = $1",
                     {db::Value(row), db::Value(c)});
    }
  }
  tx.commit();
  out.key = key;
  out.rows = static_cast<long long>(inserted.size());
  return out;
}

db::Recordset list_listings(db::Connection& conn, vb::DateTime from, vb::DateTime to) {
  return conn.open(
      "SELECT ''::text AS \"S\", i.inve_desc::text AS \"Nome\", i.inve_star_date AS \"Data Base\","
      " a.almx_desc::text AS \"Almoxarifado\", (SELECT SUM(c.ivt1_coun_qty * c.ivt1_custo) FROM"
      " Inventory_Count_1 c WHERE c.ivt1_inve_fkey = i.inve_pkey) AS \"Total\","
      " CASE WHEN COALESCE(i.inve_visivel_sped, 0) = 0 THEN 'NÃO' ELSE 'SIM' END AS \"Bloco H\","
      " CASE WHEN COALESCE(i.inve_bloco_k, 0) = 0 THEN 'NÃO' ELSE 'SIM' END AS \"Bloco K\","
      " CASE WHEN COALESCE(a.almx_dist_fkey, '') <> '' THEN '1-PRÓPRIO EM POSSE DE TERCEIROS'"
      " WHEN COALESCE(a.almx_cust_fkey, '') <> '' THEN '2-TERCEIROS EM SUA POSSE'"
      " ELSE '0-PRÓPRIO EM SEU PODER' END AS \"Posse\", i.inve_memo::text AS \"Observações\","
      " i.inve_pkey::text AS inve_pkey FROM Inventory i JOIN Almoxarifados a ON i.inve_almx_fkey"
      " = a.almx_pkey WHERE i.inve_contagem_real = 0 AND i.inve_star_date >= $1 AND"
      " i.inve_star_date < $2 AND ($3 = '' OR COALESCE(i.inve_site, '') IN ('', $3))"
      " ORDER BY a.almx_desc, i.inve_star_date, i.inve_pkey",
      {db::Value(day_start(from)), db::Value(next_day(to)), db::Value(Session().BranchCode)});
}

namespace {
constexpr const char* kItemColumns =
    "SELECT ''::text AS \"S\", btrim(p.prod_bar__code)::text AS \"Código\","
    " p.prod_desc::text AS \"Descrição\", p.prod_unit::text AS \"UN\","
    " p.prod_fisc_clas::text AS \"NCM\", c.ivt1_coun_qty AS \"Qtde\", c.ivt1_custo AS \"Custo\","
    " c.ivt1_coun_qty * c.ivt1_custo AS \"Total\","
    " COALESCE(p.prod_cc_bloco_h, '')::text AS \"Bloco H CC\","
    " c.ivt1_prod_fkey::text AS ivt1_prod_fkey, c.ivt1_pkey::text AS ivt1_pkey, "
    "btrim(p.prod_alia)::text AS"
    " \"Fantasia\", p.prod_spti_fkey::text AS \"Tipo SPED\", COALESCE(btrim(t.tipr_desc),"
    " '')::text AS \"Tipo Produto\", btrim(fa.fact_alia)::text AS \"Fabricante\","
    " c.ivt1_saldo_empenhado AS \"Saldo Empenhado\", '???'::text AS \"#Origem Estoque\","
    " f1.fal1_desc::text AS \"Família N1\", f2.fal2_desc::text AS \"Família N2\","
    " f3.fal3_desc::text AS \"Família N3\", concat_ws(' \\ ', f1.fal1_desc, f2.fal2_desc,"
    " f3.fal3_desc)::text AS \"Família\", COALESCE((SELECT e.kard_data FROM Kardex e WHERE"
    " e.kard_prod_fkey = c.ivt1_prod_fkey AND e.kard_almx_fkey = i.inve_almx_fkey AND"
    " e.kard_tipo = 'E' ORDER BY e.kard_data, e.kard_orde LIMIT 1), '1900-01-01') AS"
    " \"Primeira Entrada\", COALESCE(l.lnprd_nome, '')::text AS \"Linha Produto\","
    " COALESCE((SELECT btrim(d.dist_desc) FROM Product_Quotation pq JOIN Distributor d ON"
    " pq.proq_dist_fkey = d.dist_pkey WHERE pq.proq_prod_fkey = c.ivt1_prod_fkey AND"
    " pq.proq_preferencial::int = 1 ORDER BY d.dist_pkey LIMIT 1), '')::text AS"
    " \"Fornecedor Preferencial\", p.prod_sell_price AS \"Preço Lista 1\", p.prod_gain_perc AS"
    " \"Markup Lista 1\", btrim(m.mone_desc)::text AS \"EX Moeda\","
    " COALESCE(c.ivt1_cotacao_moeda_exte, (SELECT mq.moqu_valu FROM Monetary_Quotation mq"
    " WHERE mq.moqu_mone_fkey = p.prod_mone_fkey ORDER BY mq.moqu_dia DESC LIMIT 1), 0) AS"
    " \"EX Cotação\", COALESCE(c.ivt1_prod_cust_exte, p.prod_cust_exte) AS \"EX Custo\","
    " COALESCE(c.ivt1_prod_nacionalizacao, p.prod_nacionalizacao) AS \"EX %Nacionalização\""
    " FROM Inventory_Count_1 c JOIN Inventory i ON c.ivt1_inve_fkey = i.inve_pkey"
    " JOIN Product p ON c.ivt1_prod_fkey = p.prod_pkey"
    " LEFT JOIN Factory fa ON p.prod_fact_fkey = fa.fact_pkey"
    " LEFT JOIN FamilyL3 f3 ON p.prod_fal3_fkey = f3.fal3_pkey"
    " LEFT JOIN FamilyL2 f2 ON f3.fal3_fal2_fkey = f2.fal2_pkey"
    " LEFT JOIN FamilyL1 f1 ON f2.fal2_fal1_fkey = f1.fal1_pkey"
    " LEFT JOIN Product_Type t ON p.prod_tipr_fkey = t.tipr_code"
    " LEFT JOIN Linha_Produto l ON p.prod_lnprd_id = l.lnprd_id"
    " LEFT JOIN Monetary m ON p.prod_mone_fkey = m.mone_pkey"
    " WHERE c.ivt1_inve_fkey = ";
}  // namespace

std::string listing_items_statement() {
  return std::string(kItemColumns) + "$1 ORDER BY p.prod_desc, c.ivt1_pkey";
}

db::Recordset listing_items(db::Connection& conn, const std::string& key, const ItemFilter& f) {
  Sql q;
  q.text = kItemColumns + q.param(db::Value(key));
  if (f.partial_applies && !vb::Trim(f.partial).empty())
    q.text += std::string(f.by_code ? " AND p.prod_bar__code" : " AND p.prod_desc") + " LIKE " +
              q.param(db::Value(f.partial + "%"));
  if (f.quantity)
    q.text += " AND c.ivt1_coun_qty BETWEEN " + q.param(db::Value(f.quantity->first)) + " AND " +
              q.param(db::Value(f.quantity->second));
  q.text += " ORDER BY p.prod_desc, c.ivt1_pkey";
  return conn.open(q.text, q.params);
}

bool delete_listing(db::Connection& conn, const std::string& key) {
  Marn_Generic::TransactionScope tx(conn, "frmInventario_Salvo_Maint.cmdExcluir_Click()");
  db::Recordset head = conn.open(
      "SELECT inve_pkey FROM Inventory WHERE inve_pkey = $1 AND inve_contagem_real = 0"
      " FOR UPDATE",
      {db::Value(key)});
  if (head.EOF_()) return false;
  conn.execute("DELETE FROM Inventory_Count_1 WHERE ivt1_inve_fkey = $1", {db::Value(key)});
  conn.execute("DELETE FROM Inventory WHERE inve_pkey = $1", {db::Value(key)});
  tx.commit();
  return true;
}

long long delete_items(db::Connection& conn, const std::string& key,
                       const std::vector<std::string>& rows) {
  Marn_Generic::TransactionScope tx(conn, "frmInventario_Salvo_Maint.cmdExcluir_Marcados()");
  Sql q;
  q.text = "DELETE FROM Inventory_Count_1 WHERE ivt1_inve_fkey = " + q.param(db::Value(key)) +
           " AND ivt1_pkey = ANY(" + q.keys(rows) + ")";
  const long long n = conn.execute(q.text, q.params);
  tx.commit();
  return n;
}

bool add_product(db::Connection& conn, const std::string& key, const std::string& product,
                 const std::string& user) {
  Marn_Generic::TransactionScope tx(conn, "frmInventario_Salvo_Maint.cmdNovo_Produto_Click()");
  const std::int64_t n = conn.execute(
      "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_data_regi,"
      " ivt1_coun_date, ivt1_coun_qty, ivt1_cuse_fkey, ivt1_custo, ivt1_saldo_empenhado)"
      " VALUES ($1, $2, GETDATE(), GETDATE(), 0, $3, 0, 0)"
      " ON CONFLICT (ivt1_inve_fkey, ivt1_prod_fkey) DO NOTHING",
      {db::Value(key), db::Value(product), db::Value(user)});
  tx.commit();
  return n == 1;
}

void update_row(db::Connection& conn, const std::string& row, const RowCost& c) {
  if (c.quotation) {
    conn.execute(
        "UPDATE Inventory_Count_1 SET ivt1_coun_qty = $2, ivt1_custo = $3,"
        " ivt1_cotacao_moeda_exte = $4, ivt1_prod_cust_exte = $5, ivt1_prod_nacionalizacao = $6"
        " WHERE ivt1_pkey = $1",
        {db::Value(row), db::Value(c.quantity), db::Value(c.cost), db::Value(*c.quotation),
         db::Value(c.foreign_cost.value_or(0)), db::Value(c.nationalisation.value_or(0))});
    return;
  }
  conn.execute(
      "UPDATE Inventory_Count_1 SET ivt1_coun_qty = $2, ivt1_custo = $3 WHERE ivt1_pkey = $1",
      {db::Value(row), db::Value(c.quantity), db::Value(c.cost)});
}

void update_product_ncm(db::Connection& conn, const std::string& product, const std::string& ncm) {
  std::string digits;
  for (char c : ncm)
    if (c >= '0' && c <= '9' && digits.size() < 8) digits += c;
  conn.execute("UPDATE Product SET prod_fisc_clas = $2 WHERE prod_pkey = $1",
               {db::Value(product), db::Value(digits)});
}

void update_product_account(db::Connection& conn, const std::string& product,
                            const std::string& account) {
  conn.execute("UPDATE Product SET prod_cc_bloco_h = $2 WHERE prod_pkey = $1",
               {db::Value(product), db::Value(account)});
}

std::vector<std::pair<std::string, double>> apportion_cost(db::Connection& conn,
                                                           const std::string& key,
                                                           const std::vector<std::string>& rows,
                                                           double amount) {
  std::vector<std::pair<std::string, double>> out;
  Marn_Generic::TransactionScope tx(conn, "frmInventario_Salvo_Maint.cmdRatear_Custo_Click()");
  Sql q;
  q.text =
      "SELECT ivt1_pkey::text, COALESCE(ivt1_coun_qty, 0)::float8, COALESCE(ivt1_custo,"
      " 0)::float8 FROM Inventory_Count_1 WHERE ivt1_inve_fkey = " +
      q.param(db::Value(key)) + " AND ivt1_pkey = ANY(" + q.keys(rows) +
      ") ORDER BY ivt1_pkey FOR UPDATE";
  struct Row {
    double qty = 0, cost = 0;
    bool found = false;
  };
  std::map<std::string, Row> locked;
  db::Recordset rs = conn.open(q.text, q.params);
  for (; !rs.EOF_(); rs.MoveNext())
    locked[vb::UCase(rs.Fields(0).Value().text_or_empty())] = {
        rs.Fields(1).Value().to_double(), rs.Fields(2).Value().to_double(), true};
  // The rows in the grid's order, as they stand under the lock.
  double total = 0;
  int last = -1;
  std::vector<std::pair<std::string, Row>> ordered;
  for (const std::string& r : rows) {
    const auto it = locked.find(vb::UCase(r));
    if (it == locked.end()) continue;
    ordered.emplace_back(r, it->second);
    total += it->second.qty * it->second.cost;
    if (it->second.qty > 0) last = static_cast<int>(ordered.size()) - 1;
  }
  if (total == 0 || last < 0) return out;
  double rest = amount;
  for (int i = 0; i <= last; ++i) {
    const auto& [row, r] = ordered[static_cast<std::size_t>(i)];
    if (r.qty <= 0) continue;
    const double share = i == last ? rest : amount * (r.qty * r.cost) / total;
    rest -= share;
    const double cost = r.cost + share / r.qty;
    conn.execute("UPDATE Inventory_Count_1 SET ivt1_custo = $2 WHERE ivt1_pkey = $1",
                 {db::Value(row), db::Value(cost)});
    out.emplace_back(row, cost);
  }
  tx.commit();
  return out;
}

void set_fiscal_book(db::Connection& conn, const std::string& key, FiscalBook book, bool released) {
  conn.execute(book == FiscalBook::BlocoH
                   ? "UPDATE Inventory SET inve_visivel_sped = $2 WHERE inve_pkey = $1"
                   : "UPDATE Inventory SET inve_bloco_k = $2 WHERE inve_pkey = $1",
               {db::Value(key), db::Value(released ? 1 : 0)});
}

std::map<std::string, std::string> stock_origins(db::Connection& conn,
                                                 const std::vector<std::string>& products) {
  std::map<std::string, std::string> out;
  Sql q;
  q.text =
      "SELECT upper(btrim(u.prod))::text, CASE WHEN e.kard_prod_fkey IS NULL THEN 'N/A'"
      " WHEN COALESCE(btrim(e.kard_fiin_fkey), '') <> '' THEN 'Nota Fiscal 3° (' ||"
      " COALESCE(f.fiin_code, '') || ')' WHEN COALESCE(btrim(t.poty_desc), '') <> '' THEN 'OP (' ||"
      " t.poty_desc || ')' ELSE 'OP' END FROM unnest(" +
      q.keys(products) +
      ") AS u(prod) LEFT JOIN LATERAL (SELECT k.kard_prod_fkey, k.kard_fiin_fkey, k.kard_pror_fkey"
      " FROM Kardex k WHERE k.kard_prod_fkey = u.prod AND k.kard_tipo = 'E' AND"
      " (COALESCE(btrim(k.kard_fiin_fkey), '') <> '' OR COALESCE(btrim(k.kard_pror_fkey), '') <>"
      " '') ORDER BY k.kard_data DESC, k.kard_orde DESC LIMIT 1) e ON true"
      " LEFT JOIN Fiscal_Document_In f ON e.kard_fiin_fkey = f.fiin_pkey"
      " LEFT JOIN Production_Order o ON e.kard_pror_fkey = o.pror_pkey"
      " LEFT JOIN Production_Order_Type t ON o.pror_poty_fkey = t.poty_pkey";
  db::Recordset rs = conn.open(q.text, q.params);
  for (; !rs.EOF_(); rs.MoveNext())
    out[rs.Fields(0).Value().text_or_empty()] = rs.Fields(1).Value().text_or_empty();
  return out;
}

db::Recordset compare_listings(db::Connection& conn, const std::vector<std::string>& keys,
                               std::vector<std::string>& captions) {
  // The listings by base date, earliest first.
  Sql order;
  order.text = "SELECT inve_pkey::text, inve_star_date FROM Inventory WHERE inve_pkey = ANY(" +
               order.keys(keys) + ") ORDER BY inve_star_date, inve_pkey";
  std::vector<std::pair<std::string, db::Value>> listings;
  db::Recordset rs = conn.open(order.text, order.params);
  for (; !rs.EOF_(); rs.MoveNext())
    listings.emplace_back(rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value());
  Sql q;
  q.text =
      "SELECT MAX(btrim(p.prod_bar__code))::text AS \"Código\", MAX(p.prod_desc)::text AS"
      " \"Descrição\", MAX(p.prod_unit)::text AS \"UN\", MAX(p.prod_fisc_clas)::text AS \"NCM\","
      " c.ivt1_prod_fkey::text AS ivt1_prod_fkey";
  std::string first;
  captions.clear();
  std::vector<std::string> in;
  for (std::size_t i = 0; i < listings.size(); ++i) {
    const std::string qty =
        "COALESCE(trunc(SUM(c.ivt1_coun_qty) FILTER (WHERE c.ivt1_inve_fkey = " +
        q.param(db::Value(listings[i].first)) + ")::numeric, 2), 0)";
    q.text += ", " + qty + " AS q" + std::to_string(i + 1);
    captions.push_back("Qtde: " + (listings[i].second.is_null()
                                       ? std::string()
                                       : vb::Format(listings[i].second, "dd/mm/yyyy")));
    if (i == 0) {
      first = qty;
    } else {
      q.text += ", " + qty + " - " + first + " AS d" + std::to_string(i + 1);
      captions.push_back("Diferença");
    }
    in.push_back(listings[i].first);
  }
  q.text +=
      " FROM Inventory_Count_1 c JOIN Product p ON c.ivt1_prod_fkey = p.prod_pkey"
      " WHERE c.ivt1_inve_fkey = ANY(" +
      q.keys(in) + ") GROUP BY c.ivt1_prod_fkey ORDER BY MAX(p.prod_desc), c.ivt1_prod_fkey";
  return conn.open(q.text, q.params);
}

std::map<std::string, double> icms_rates(db::Connection& conn,
                                         const std::vector<std::string>& products) {
  std::map<std::string, double> out;
  Sql q;
  q.text =
      "SELECT upper(btrim(prod_pkey))::text, COALESCE(prod_defa_tax1, 0) FROM Product"
      " WHERE prod_pkey = ANY(" +
      q.keys(products) + ")";
  db::Recordset rs = conn.open(q.text, q.params);
  for (; !rs.EOF_(); rs.MoveNext())
    out[rs.Fields(0).Value().text_or_empty()] = rs.Fields(1).Value().to_double();
  return out;
}

std::vector<std::pair<std::string, std::string>> units_of_measure(db::Connection& conn) {
  std::vector<std::pair<std::string, std::string>> out;
  db::Recordset rs = conn.open(
      "SELECT btrim(unme_pkey)::text, btrim(unme_desc)::text FROM Unit_Measure"
      " ORDER BY unme_desc, unme_pkey");
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty());
  return out;
}

std::vector<std::pair<long long, std::string>> product_lines(db::Connection& conn) {
  std::vector<std::pair<long long, std::string>> out;
  db::Recordset rs = conn.open(
      "SELECT lnprd_id, COALESCE(lnprd_nome, lnprd_desc, '')::text FROM Linha_Produto"
      " ORDER BY 2, lnprd_id");
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(rs.Fields(0).Value().to_long(), rs.Fields(1).Value().text_or_empty());
  return out;
}

std::string supplier_description(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT btrim(dist_desc)::text FROM Distributor WHERE dist_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
}

std::string supplier_code(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT btrim(dist_code)::text FROM Distributor WHERE dist_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
}

}  // namespace stock::inventory::saved
