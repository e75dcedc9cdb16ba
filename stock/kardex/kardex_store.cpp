#include "stock/kardex/kardex_store.h"

#include <charconv>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace stock {

namespace {

std::string text(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? std::string() : vb::Trim(v.text_or_empty());
}

KardexProduct product_where(db::Connection& conn, const char* column, const std::string& value) {
  KardexProduct p;
  if (vb::Trim(value).empty()) return p;
  db::Recordset rs = conn.open(std::string("SELECT prod_pkey, prod_bar__code, prod_desc, prod_unit"
                                           " FROM Product WHERE ") +
                                   column + " = $1 ORDER BY prod_pkey LIMIT 1",
                               {db::Value(vb::Trim(value))});
  if (rs.EOF_()) return p;
  p.key = text(rs, "prod_pkey");
  p.code = text(rs, "prod_bar__code");
  p.description = text(rs, "prod_desc");
  p.unit = text(rs, "prod_unit");
  return p;
}

// Entry and exit of a row by the movement type's kind, the row's direction, the warehouse's
// third-party flag and the type's production flag; a combination not listed is neither (a NULL
// flag included, which no branch matches). The type's kind is tested once, then the row's
// direction under it: the kinds exclude each other, so this is the flat list of combinations.
// The one-letter kinds are compared as text in either case: a case-blind comparison would fold
// both sides to lower case at every test of every row. Two plain equalities cost the server less
// than a test against a list.
#define VOQ_MT(u, l) "(m.moty_tipo::text = '" u "' OR m.moty_tipo::text = '" l "')"
#define VOQ_KT(u, l) "(k.kard_tipo::text = '" u "' OR k.kard_tipo::text = '" l "')"
constexpr const char* kEntry =
    "CASE WHEN " VOQ_MT("E", "e") " THEN"
    "  CASE WHEN " VOQ_KT("E", "e") " THEN k.kard_qtde"
    "  WHEN " VOQ_KT("C", "c") " AND a.almx_terceiros THEN k.kard_qtde ELSE 0 END"
    " WHEN " VOQ_MT("S", "s") " THEN"
    "  CASE WHEN " VOQ_KT("E", "e") " AND a.almx_terceiros THEN k.kard_qtde"
    "  WHEN " VOQ_KT("C", "c") " AND NOT a.almx_terceiros THEN k.kard_qtde"
    "  WHEN " VOQ_KT("C", "c") " AND a.almx_terceiros AND m.moty_producao = 1 THEN k.kard_qtde"
    "  ELSE 0 END"
    " ELSE 0 END";
constexpr const char* kExit =
    "CASE WHEN " VOQ_MT("E", "e") " THEN"
    "  CASE WHEN " VOQ_KT("S", "s") " AND a.almx_terceiros THEN k.kard_qtde"
    "  WHEN " VOQ_KT("C", "c") " AND NOT a.almx_terceiros THEN k.kard_qtde ELSE 0 END"
    " WHEN " VOQ_MT("S", "s") " THEN"
    "  CASE WHEN " VOQ_KT("S", "s") " THEN k.kard_qtde"
    "  WHEN " VOQ_KT("C", "c") " AND a.almx_terceiros AND m.moty_producao = 0 THEN k.kard_qtde"
    "  ELSE 0 END"
    " ELSE 0 END";
#undef VOQ_MT
#undef VOQ_KT

// Half-open: from the start day at midnight to the day after the end day (the start day alone
// without an end); nothing without a start.
void add_period(std::string& sql, std::vector<db::Value>& params,
                const std::optional<vb::DateTime>& start, const std::optional<vb::DateTime>& end) {
  if (!start) return;
  const vb::DateTime from = start->date_part();
  const vb::DateTime last = end ? end->date_part() : from;
  params.emplace_back(from);
  sql += " AND k.kard_data >= $" + std::to_string(params.size());
  params.emplace_back(vb::DateTime::from_day_number(last.day_number() + 1));
  sql += " AND k.kard_data < $" + std::to_string(params.size());
}

}  // namespace

double kardex_display_number(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::vector<KardexWarehouse> kardex_warehouses(db::Connection& conn) {
  std::vector<KardexWarehouse> out;
  db::Recordset rs =
      conn.open("SELECT almx_pkey, almx_desc FROM Almoxarifados ORDER BY almx_desc, almx_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({text(rs, "almx_pkey"), text(rs, "almx_desc")});
  return out;
}

KardexProduct kardex_product_by_code(db::Connection& conn, const std::string& code) {
  return product_where(conn, "prod_bar__code", code);
}

KardexProduct kardex_product_by_key(db::Connection& conn, const std::string& key) {
  return product_where(conn, "prod_pkey", key);
}

std::string kardex_product_location(db::Connection& conn, const std::string& product_key) {
  db::Recordset rs = conn.open("SELECT prod_localizacao FROM Product WHERE prod_pkey = $1",
                               {db::Value(product_key)});
  return rs.EOF_() ? std::string() : text(rs, "prod_localizacao");
}

bool kardex_own_consumption(db::Connection& conn, const std::string& product_key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(prod_consumo_proprio, 0) <> 0 AS own FROM Product WHERE prod_pkey = $1",
      {db::Value(product_key)});
  return !rs.EOF_() && rs.Fields("own").Value().as_bool();
}

KardexMovementType kardex_movement_type(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT moty_code, moty_desc FROM Moviment_Type WHERE moty_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return {};
  return {text(rs, "moty_code"), text(rs, "moty_desc")};
}

KardexStockFigures kardex_stock_figures(db::Connection& conn, const std::string& product_key,
                                        const std::string& warehouse_key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(SUM(stoc_lock_qty), 0)::text AS reserved,"
      " COALESCE(SUM(stoc_actu_qty), 0)::text AS available,"
      " COALESCE(SUM(COALESCE(stoc_lock_qty, 0) + COALESCE(stoc_actu_qty, 0)), 0)::text AS physical"
      " FROM Stock WHERE stoc_prod_fkey = $1 AND ($2 = '' OR stoc_almx_fkey = $2)",
      {db::Value(product_key), db::Value(warehouse_key)});
  return {text(rs, "reserved"), text(rs, "available"), text(rs, "physical")};
}

db::Recordset kardex_ledger(db::Connection& conn, const KardexFilter& filter) {
  std::vector<db::Value> params{db::Value(filter.product_key)};
  std::string sql =
      "SELECT a.almx_desc AS \"Almoxarifado\", lots.n AS \"Lotes\", k.kard_data AS \"Data\","
      " substr(k.kard_moty_fkey, 3, 4) AS \"COD\", k.kard_moty_desc AS \"Movimento\","
      " btrim(k.kard_docu_numb) AS \"Documento\", k.kard_tipo AS \"T\",";
  // The quantities as the columns hold them (six decimals at most): a cast would only make the
  // server round and write out zeros the values do not have.
  sql += std::string(" ") + kEntry + " AS \"Entrada\",";
  sql += std::string(" ") + kExit + " AS \"Saída\",";
  sql +=
      " COALESCE(k.kard_actu_qtde, 0) + COALESCE(k.kard_lock_qtde, 0) AS \"Saldo Físico\","
      " k.kard_custo AS \"Custo\", k.kard_custo_medio AS \"Custo Médio\","
      // The inbound document's and the service order's names are looked up only for the rows
      // that name one (one row at most each), not joined for every row. A NULL key fails its
      // test as an empty one does.
      " CASE WHEN k.kard_fiou_fkey::text <> '' THEN fo.fiou_cust_desc"
      "  WHEN k.kard_fiin_fkey::text <> '' THEN"
      "   (SELECT CASE WHEN COALESCE(fi.fiin_cust_fkey::text, '') = '' THEN di.dist_desc"
      "    ELSE cu.cust_desc END"
      "    FROM Fiscal_Document_In fi"
      "    LEFT JOIN Distributor di ON di.dist_pkey = fi.fiin_dist_fkey"
      "    LEFT JOIN Customer cu ON cu.cust_pkey = fi.fiin_cust_fkey"
      "    WHERE fi.fiin_pkey = k.kard_fiin_fkey)"
      "  WHEN k.kard_osit_fkey::text <> '' THEN"
      "   (SELECT os.cust_desc FROM OS_Itens i INNER JOIN OS o ON o.oser_pkey = i.osit_oser_fkey"
      "    INNER JOIN Customer os ON os.cust_pkey = o.oser_cust_fkey"
      "    WHERE i.osit_pkey = k.kard_osit_fkey) END"
      " AS \"Emitente/Destinatário\","
      " u.cuse_desc AS \"Usuário\", k.kard_memo AS \"Observacoes\","
      // The production chain's cells (kCellOpPedido to kCellOpUn) are the screen's to fill.
      " COALESCE(fo.fiou_memo, '') AS \"NF Observações\","
      " COALESCE(tec.fiot_prod_desc_tecn, '') AS \"NF Item Descr. Tecnica\","
      " k.kard_pkey AS \"ID\", k.kard_transf_almx_chave AS \"Chave Transf\","
      " k.kard_fiou_fkey, k.kard_buac_fkey, k.kard_fiin_fkey, k.kard_pror_fkey, k.kard_acer_fkey,"
      " m.moty_tipo"
      " FROM Kardex k"
      " INNER JOIN VOQ_User u ON u.cuse_pkey = k.kard_cuse_fkey"
      " INNER JOIN Moviment_Type m ON m.moty_pkey = k.kard_moty_fkey"
      " INNER JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
      " LEFT JOIN Fiscal_Document_Out fo ON fo.fiou_pkey = k.kard_fiou_fkey"
      " CROSS JOIN LATERAL (SELECT count(*) AS n FROM Kardex_Lote l"
      "  WHERE l.klot_kard_fkey = k.kard_pkey) lots"
      " LEFT JOIN LATERAL (SELECT t.fiot_prod_desc_tecn FROM Fiscal_Document_Out_Item t"
      "  WHERE t.fiot_kard_fkey = k.kard_pkey::text ORDER BY t.fiot_pkey LIMIT 1) tec ON true"
      " WHERE k.kard_prod_fkey = $1";
  if (!filter.warehouse_key.empty()) {
    params.emplace_back(filter.warehouse_key);
    sql += " AND k.kard_almx_fkey = $" + std::to_string(params.size());
  }
  add_period(sql, params, filter.start, filter.end);
  if (!filter.movement_types.empty()) {
    std::string joined;
    for (const std::string& t : filter.movement_types) joined += (joined.empty() ? "" : "\x1f") + t;
    params.emplace_back(joined);
    sql += " AND k.kard_moty_fkey::text = ANY(string_to_array($" + std::to_string(params.size()) +
           "::text, chr(31)))";
  }
  sql += " ORDER BY k.kard_data, k.kard_orde";
  return conn.open(sql, params);
}

void write_sheet_counterparts(db::Connection& conn,
                              const std::vector<std::pair<std::string, std::string>>& rows) {
  if (rows.empty()) return;
  std::string keys, texts;
  for (const auto& [key, text] : rows) {
    keys += (keys.empty() ? "" : "\x1f") + key;
    texts += (texts.empty() ? "" : "\x1f") + text;
  }
  Marn_Generic::TransactionScope tx(conn, "frmKardex.cmdPrint_Ficha_Click()");
  conn.execute(
      "UPDATE Kardex k SET kard_joker_varchar_01 = r.counterpart"
      " FROM unnest(string_to_array($1::text, chr(31))::bigint[],"
      "  string_to_array($2::text, chr(31))) AS r(kard_pkey, counterpart)"
      " WHERE k.kard_pkey = r.kard_pkey",
      {db::Value(keys), db::Value(texts)});
  tx.commit();
}

std::string kardex_balance_before(db::Connection& conn, const std::string& kard_pkey) {
  db::Recordset rs = conn.open(
      "SELECT (COALESCE(p.kard_actu_qtde, 0) + COALESCE(p.kard_lock_qtde, 0))::text AS balance"
      " FROM Kardex k INNER JOIN Kardex p ON p.kard_prod_fkey = k.kard_prod_fkey"
      "  AND p.kard_almx_fkey = k.kard_almx_fkey"
      "  AND (p.kard_data, p.kard_orde) < (k.kard_data, k.kard_orde)"
      " WHERE k.kard_pkey = $1::bigint ORDER BY p.kard_data DESC, p.kard_orde DESC LIMIT 1",
      {db::Value(kard_pkey)});
  return rs.EOF_() ? std::string("0") : text(rs, "balance");
}

std::optional<KardexProductionChain> kardex_production_chain(db::Connection& conn,
                                                             const std::string& pror_pkey) {
  db::Recordset rs = conn.open(
      "SELECT v.vivi_docu_numb, f.fiou_docu_numb, f.fiou_cust_desc, f.fiou_date,"
      " p.prod_bar__code, p.prod_desc, COALESCE(o.pror_qty, 0)::text AS pror_qty,"
      " COALESCE(t.fiot_qty, 0)::text AS fiot_qty,"
      " COALESCE(t.fiot_unit_pric, 0)::text AS fiot_unit_pric,"
      " (COALESCE(t.fiot_qty, 0) * COALESCE(t.fiot_unit_pric, 0))::text AS subtotal, p.prod_unit"
      " FROM Production_Order o INNER JOIN Product p ON p.prod_pkey = o.pror_prod_fkey"
      " LEFT JOIN Production_Order_Dependency d ON d.podp_pror_fkey = o.pror_pkey"
      " LEFT JOIN Sell_Order v ON v.vivi_pkey = d.podp_vivi_fkey"
      " LEFT JOIN Fiscal_Document_Out_Sell_Order s ON s.fise_vivi_fkey = v.vivi_pkey"
      " LEFT JOIN Fiscal_Document_Out f ON f.fiou_pkey = s.fise_fiou_fkey"
      " LEFT JOIN Fiscal_Document_Out_Item t ON t.fiot_fiou_fkey = f.fiou_pkey"
      "  AND t.fiot_prod_fkey = o.pror_prod_fkey"
      " WHERE o.pror_pkey = $1"
      " ORDER BY d.podp_pkey, f.fiou_pkey, t.fiot_pkey LIMIT 1",
      {db::Value(pror_pkey)});
  if (rs.EOF_()) return std::nullopt;
  KardexProductionChain c;
  c.sell_order = text(rs, "vivi_docu_numb");
  c.invoice_number = text(rs, "fiou_docu_numb");
  c.invoice_customer = text(rs, "fiou_cust_desc");
  const db::Value date = rs.Fields("fiou_date").Value();
  if (!date.is_null() && !date.is_empty()) c.invoice_date = date.as_date();
  c.product = "[" + text(rs, "prod_bar__code") + "]-[" + text(rs, "prod_desc") + "]";
  c.quantity = text(rs, "pror_qty");
  c.invoice_quantity = text(rs, "fiot_qty");
  c.invoice_unit_price = text(rs, "fiot_unit_pric");
  c.invoice_subtotal = text(rs, "subtotal");
  c.unit = text(rs, "prod_unit");
  return c;
}

db::Recordset kardex_reservations(db::Connection& conn, const std::string& product_key,
                                  const std::string& warehouse_key) {
  return conn.open(
      "SELECT a.almx_desc AS \"Almoxarifado\", l.stol_regi_date AS \"Empenho Em\","
      " l.stol_qty AS \"Saldo Empenhado\","
      " CASE WHEN l.stol_seli_fkey IS NOT NULL THEN COALESCE(v.vivi_docu_numb, '')"
      "  WHEN l.stol_poit_fkey IS NOT NULL THEN COALESCE(o.pror_docu_numb, '')"
      "  WHEN l.stol_osit_fkey IS NOT NULL THEN COALESCE(os.oser_docu_numb, '')"
      "  ELSE '?? ERRO ??' END AS \"Documento\","
      " CASE WHEN l.stol_seli_fkey IS NOT NULL THEN 'Pedido de Venda'"
      "  WHEN l.stol_poit_fkey IS NOT NULL THEN 'Ordem de Produção'"
      "  WHEN l.stol_osit_fkey IS NOT NULL THEN 'Ordem de Serviço'"
      "  ELSE '?? ERRO ??' END AS \"Entidade\","
      " l.stol_comp_name AS \"PC de Origem\","
      " CASE WHEN l.stol_seli_fkey IS NOT NULL THEN COALESCE(v.vivi_docu_numb, '')"
      "  WHEN l.stol_poit_fkey IS NOT NULL THEN COALESCE(dep.vivi_docu_numb, '')"
      "  ELSE '' END AS \"Pedido Venda\","
      " CASE WHEN l.stol_seli_fkey IS NOT NULL THEN COALESCE(c.cust_desc, '')"
      "  WHEN l.stol_poit_fkey IS NOT NULL THEN COALESCE(dep.cust_desc, '')"
      "  ELSE '' END AS \"PV Cliente\","
      " CASE WHEN l.stol_seli_fkey IS NOT NULL THEN si.seli_deli_date"
      "  WHEN l.stol_poit_fkey IS NOT NULL THEN dep.seli_deli_date END AS \"PV Entrega\","
      " CASE WHEN l.stol_seli_fkey IS NOT NULL THEN si.seli_entrega_fabrica"
      "  WHEN l.stol_poit_fkey IS NOT NULL THEN dep.seli_entrega_fabrica END"
      " AS \"PV Entrega PCP\","
      " CASE WHEN l.stol_seli_fkey IS NULL AND l.stol_poit_fkey IS NOT NULL THEN"
      "  CASE WHEN EXISTS (SELECT 1 FROM Production_Order_Moviment pm"
      "   WHERE pm.prom_pror_fkey = o.pror_pkey) THEN 'SIM' ELSE 'NÃO' END ELSE '' END"
      " AS \"OP Progr\","
      " 0::numeric AS \"#SEQ Consumo Físico\", l.stol_pkey AS \"ID\","
      " CASE WHEN l.stol_seli_fkey IS NOT NULL THEN v.vivi_pkey END AS vivi_pkey,"
      " CASE WHEN l.stol_seli_fkey IS NULL AND l.stol_poit_fkey IS NOT NULL THEN o.pror_pkey END"
      " AS pror_pkey"
      " FROM Stock_Lock l INNER JOIN Stock s ON s.stoc_pkey = l.stol_stoc_fkey"
      " INNER JOIN Almoxarifados a ON a.almx_pkey = s.stoc_almx_fkey"
      " LEFT JOIN Sell_Order_Iten si ON si.seli_pkey = l.stol_seli_fkey"
      " LEFT JOIN Sell_Order v ON v.vivi_pkey = si.seli_vivi_fkey"
      " LEFT JOIN Customer c ON c.cust_pkey = v.vivi_cust_fkey"
      " LEFT JOIN Production_Order_Moviment_Itens pi ON pi.poit_pkey = l.stol_poit_fkey"
      " LEFT JOIN Production_Order o ON o.pror_pkey = pi.poit_pror_fkey"
      " LEFT JOIN LATERAL (SELECT dv.vivi_docu_numb, dc.cust_desc, ds.seli_deli_date,"
      "  ds.seli_entrega_fabrica FROM Production_Order_Dependency d"
      "  LEFT JOIN Sell_Order dv ON dv.vivi_pkey = d.podp_vivi_fkey"
      "  LEFT JOIN Customer dc ON dc.cust_pkey = dv.vivi_cust_fkey"
      "  LEFT JOIN Sell_Order_Iten ds ON ds.seli_pkey = d.podp_seli_fkey"
      "  WHERE d.podp_pror_fkey = o.pror_pkey ORDER BY d.podp_pkey LIMIT 1) dep ON true"
      " LEFT JOIN OS_Itens oi ON oi.osit_pkey = l.stol_osit_fkey"
      " LEFT JOIN OS os ON os.oser_pkey = oi.osit_oser_fkey"
      " WHERE s.stoc_prod_fkey = $1 AND ($2 = '' OR s.stoc_almx_fkey = $2)"
      " ORDER BY l.stol_regi_date, l.stol_pkey",
      {db::Value(product_key), db::Value(warehouse_key)});
}

db::Recordset kardex_lots(db::Connection& conn, const std::string& product_key,
                          const std::string& warehouse_key, bool all_lots) {
  if (warehouse_key.empty() || all_lots)
    return conn.open(
        "SELECT lote_numero AS \"Lote\", lote_saldo AS \"Saldo\", lote_validade AS \"Validade\""
        " FROM Lote WHERE lote_prod_fkey = $1 AND ($2 OR COALESCE(lote_saldo, 0) <> 0)"
        " ORDER BY lote_numero",
        {db::Value(product_key), db::Value(all_lots)});
  return conn.open(
      "SELECT a.loax_numero AS \"Lote\", a.loax_saldo AS \"Saldo\", l.lote_validade AS \"Validade\""
      " FROM Lote_Almoxarifado a INNER JOIN Lote l ON l.lote_prod_fkey = a.loax_prod_fkey"
      "  AND l.lote_numero = a.loax_numero"
      " WHERE a.loax_prod_fkey = $1 AND a.loax_almx_fkey = $2 ORDER BY a.loax_numero",
      {db::Value(product_key), db::Value(warehouse_key)});
}

std::vector<KardexMonth> kardex_monthly_variation(db::Connection& conn,
                                                  const std::string& product_key,
                                                  std::optional<vb::DateTime> start,
                                                  std::optional<vb::DateTime> end) {
  std::vector<db::Value> params{db::Value(product_key)};
  std::string sql =
      "WITH months AS (SELECT date_trunc('month', k.kard_data) AS m,"
      " SUM(CASE WHEN m.moty_tipo = 'E' AND k.kard_tipo = 'E' THEN k.kard_qtde"
      "  WHEN m.moty_tipo = 'E' AND k.kard_tipo = 'C' THEN -k.kard_qtde ELSE 0 END) AS entries,"
      " SUM(CASE WHEN m.moty_tipo = 'S' AND k.kard_tipo = 'S' THEN k.kard_qtde"
      "  WHEN m.moty_tipo = 'S' AND k.kard_tipo = 'C' THEN -k.kard_qtde ELSE 0 END) AS exits"
      " FROM Kardex k INNER JOIN Moviment_Type m ON m.moty_pkey = k.kard_moty_fkey"
      " WHERE k.kard_prod_fkey = $1";
  add_period(sql, params, start, end);
  sql +=
      " GROUP BY 1)"
      " SELECT extract(year FROM m)::int AS y, extract(month FROM m)::int AS mo,"
      " COALESCE(entries, 0)::text AS entries, COALESCE(exits, 0)::text AS exits,"
      " (SELECT COALESCE(SUM(b.balance), 0) FROM (SELECT DISTINCT ON (p.kard_almx_fkey)"
      "   COALESCE(p.kard_actu_qtde, 0) + COALESCE(p.kard_lock_qtde, 0) AS balance"
      "   FROM Kardex p WHERE p.kard_prod_fkey = $1 AND p.kard_data < m + interval '1 month'"
      "   ORDER BY p.kard_almx_fkey, p.kard_data DESC, p.kard_orde DESC) b)::text AS physical"
      " FROM months ORDER BY m";
  std::vector<KardexMonth> out;
  for (db::Recordset rs = conn.open(sql, params); !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<int>(rs.Fields("y").Value().to_double()),
                   static_cast<int>(rs.Fields("mo").Value().to_double()), text(rs, "entries"),
                   text(rs, "exits"), text(rs, "physical")});
  return out;
}

bool kardex_warehouse_unused(db::Connection& conn, const std::string& product_key,
                             const std::string& warehouse_key) {
  db::Recordset rs = conn.open(
      "SELECT NOT EXISTS (SELECT 1 FROM Stock_Lock INNER JOIN Stock ON stol_stoc_fkey = stoc_pkey"
      " WHERE stoc_almx_fkey = $2 AND stoc_prod_fkey = $1) AND NOT EXISTS (SELECT 1 FROM Kardex"
      " WHERE kard_almx_fkey = $2 AND kard_prod_fkey = $1)",
      {db::Value(product_key), db::Value(warehouse_key)});
  return rs.Fields(0).Value().to_bool();
}

bool zero_unused_stock(db::Connection& conn, const std::string& product_key,
                       const std::string& warehouse_key) {
  Marn_Generic::TransactionScope tx(conn, "frmKardex.cmdRecalcular_Click()");
  conn.execute(
      "SELECT 1 FROM Stock WHERE stoc_almx_fkey = $2 AND stoc_prod_fkey = $1 ORDER BY stoc_pkey"
      " FOR UPDATE",
      {db::Value(product_key), db::Value(warehouse_key)});
  if (!kardex_warehouse_unused(conn, product_key, warehouse_key)) return false;
  conn.execute(
      "UPDATE Stock SET stoc_actu_qty = 0, stoc_lock_qty = 0 WHERE stoc_almx_fkey = $2 AND"
      " stoc_prod_fkey = $1",
      {db::Value(product_key), db::Value(warehouse_key)});
  tx.commit();
  return true;
}

namespace {

constexpr const char* kChangedColumns =
    "kard_pkey, kard_orde, kard_data, kard_moty_fkey, kard_moty_desc, kard_tipo, kard_prod_fkey,"
    " kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_fiou_fkey, kard_buac_fkey, kard_cuse_fkey,"
    " kard_fiin_fkey, kard_docu_numb, kard_custo_medio, kard_custo, kard_expo_date, kard_memo,"
    " kard_pror_fkey, kard_regi_date, kard_prom_fkey, kard_almx_fkey, kard_transf_almx_chave,"
    " kard_user_updt, kard_acer_fkey, kard_fiit_fkey, kard_osit_fkey, kard_joker_varchar_01,"
    " kard_oser_fkey, kard_joker_numeric_01";

// Locks the row; false when it is gone.
bool lock_entry(db::Connection& conn, const std::string& key) {
  return !conn.open("SELECT 1 FROM Kardex WHERE kard_pkey = $1 FOR UPDATE", {db::Value(key)})
              .EOF_();
}

void copy_to_changed(db::Connection& conn, const std::string& key, const std::string& session,
                     const char* operation) {
  conn.execute(std::string("INSERT INTO Kardex_Changed (") + kChangedColumns +
                   ", kard_sessa_id, kard_operacao) SELECT " + kChangedColumns +
                   ", NULLIF($2, '')::numeric, $3 FROM Kardex WHERE kard_pkey = $1",
               {db::Value(key), db::Value(session), db::Value(operation)});
}

}  // namespace

std::optional<KardexEntry> kardex_entry(db::Connection& conn, const std::string& kard_pkey) {
  db::Recordset rs = conn.open(
      "SELECT kard_data, kard_custo, kard_memo, kard_prod_fkey, kard_moty_fkey, kard_fiou_fkey,"
      " kard_fiin_fkey FROM Kardex WHERE kard_pkey = $1",
      {db::Value(kard_pkey)});
  if (rs.EOF_()) return std::nullopt;
  KardexEntry e;
  const db::Value date = rs.Fields(0).Value();
  if (!date.is_null()) e.date = date.to_date();
  e.cost = rs.Fields(1).Value();
  e.memo = text(rs, "kard_memo");
  e.product = text(rs, "kard_prod_fkey");
  e.movement_type = text(rs, "kard_moty_fkey");
  e.outgoing = text(rs, "kard_fiou_fkey");
  e.inbound = text(rs, "kard_fiin_fkey");
  return e;
}

bool save_kardex_entry(db::Connection& conn, const std::string& kard_pkey, vb::DateTime date,
                       std::optional<vb::Currency> cost, const std::string& memo, bool by_hand) {
  Marn_Generic::TransactionScope tx(conn, "frmKardex_Edit.cmdSalvar_Click()");
  if (!lock_entry(conn, kard_pkey)) return false;
  conn.execute(
      "UPDATE Kardex SET kard_data = $2, kard_memo = $3,"
      " kard_custo = CASE WHEN $4::boolean THEN $5::numeric ELSE kard_custo END,"
      " kard_user_updt = kard_user_updt OR $6::boolean WHERE kard_pkey = $1",
      {db::Value(kard_pkey), db::Value(date), db::Value(memo), db::Value(cost.has_value()),
       cost ? db::Value(*cost) : db::Value(), db::Value(by_hand)});
  tx.commit();
  return true;
}

bool move_kardex_entry(db::Connection& conn, const std::string& kard_pkey,
                       const std::string& product_key, const std::string& session_id) {
  Marn_Generic::TransactionScope tx(conn, "frmKardex_Edit.cmdAlterar_Produto_Click()");
  if (!lock_entry(conn, kard_pkey)) return false;
  copy_to_changed(conn, kard_pkey, session_id, "ALTERADO");
  conn.execute("UPDATE Kardex SET kard_prod_fkey = $2 WHERE kard_pkey = $1",
               {db::Value(kard_pkey), db::Value(product_key)});
  // The row's lot movements go with it, so the lots stay on the product that moved them.
  conn.execute("UPDATE Kardex_Lote SET klot_prod_fkey = $2 WHERE klot_kard_fkey = $1",
               {db::Value(kard_pkey), db::Value(product_key)});
  tx.commit();
  return true;
}

bool delete_kardex_entry(db::Connection& conn, const std::string& kard_pkey,
                         const std::string& session_id) {
  Marn_Generic::TransactionScope tx(conn, "frmKardex_Edit.cmdExcluir_Click()");
  if (!lock_entry(conn, kard_pkey)) return false;
  copy_to_changed(conn, kard_pkey, session_id, "EXCLUÍDO");
  // No lot movement is left pointing at a row that no longer exists.
  conn.execute("DELETE FROM Kardex_Lote WHERE klot_kard_fkey = $1", {db::Value(kard_pkey)});
  conn.execute("DELETE FROM Kardex WHERE kard_pkey = $1", {db::Value(kard_pkey)});
  tx.commit();
  return true;
}

bool kardex_entry_in_inventory(db::Connection& conn, const std::string& kard_pkey) {
  return !conn.open(
                  "SELECT 1 FROM Inventory_Count_1 WHERE ivt1_reset_kard_fkey = $1 OR"
                  " ivt1_set_kard_fkey = $1 LIMIT 1",
                  {db::Value(kard_pkey)})
              .EOF_();
}

vb::DateTime kardex_replay_start(db::Connection& conn, const std::string& product_key,
                                 vb::DateTime day) {
  db::Recordset rs = conn.open(
      "SELECT kard_data FROM Kardex WHERE kard_prod_fkey = $1 AND kard_data < $2"
      " ORDER BY kard_data DESC, kard_orde DESC LIMIT 1",
      {db::Value(product_key), db::Value(day.date_part())});
  if (rs.EOF_() || rs.Fields(0).Value().is_null())
    return vb::DateTime::from_parts(1900, 1, 1, 0, 0, 0);
  return rs.Fields(0).Value().to_date().date_part();
}

}  // namespace stock
