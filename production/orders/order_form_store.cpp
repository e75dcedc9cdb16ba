#include "production/orders/order_form_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "stock/repair/stock_repair_store.h"

namespace production::order_form {

namespace {

double num(const db::Recordset& rs, int field) { return sql::number(rs, field); }
std::string txt(const db::Recordset& rs, int field) { return core::trimmed(rs, field); }
bool flag(const db::Recordset& rs, int field) { return core::flag(rs, field); }
vb::DateTime date_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::DateTime{} : v.to_date();
}
db::Value date_or_null(vb::DateTime d) {
  return d.micros() == 0 ? db::Value::null() : db::Value(d);
}
db::Value text_or_null(const std::string& s) {
  return vb::Trim(s).empty() ? db::Value::null() : db::Value(vb::Trim(s));
}

std::vector<Choice> choices(db::Connection& conn, const std::string& statement) {
  std::vector<Choice> out;
  for (db::Recordset rs = conn.open(statement); !rs.EOF_(); rs.MoveNext())
    out.push_back({txt(rs, 0), txt(rs, 1)});
  return out;
}

std::optional<ProductRef> product_where(db::Connection& conn, const std::string& condition,
                                        const std::string& value) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc, prod_type, (prod_prmo_fkey IS NOT NULL OR"
      " prod_prco_fkey IS NOT NULL), prod_progr_id FROM Product WHERE " +
          condition + " ORDER BY prod_pkey LIMIT 1",
      {db::Value(value)});
  if (rs.EOF_()) return std::nullopt;
  return ProductRef{txt(rs, 0), txt(rs, 1), txt(rs, 2), txt(rs, 3), flag(rs, 4), txt(rs, 5)};
}

}  // namespace

std::vector<MovementTypeChoice> production_movement_types(db::Connection& conn) {
  std::vector<MovementTypeChoice> out;
  for (db::Recordset rs = conn.open(
           "SELECT moty_pkey, moty_desc, btrim(COALESCE(moty_tipo, '')) FROM Moviment_Type"
           " WHERE moty_producao = 1 ORDER BY moty_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({txt(rs, 0), txt(rs, 1), vb::UCase(txt(rs, 2))});
  return out;
}

std::vector<WarehouseChoice> free_warehouses(db::Connection& conn) {
  std::vector<WarehouseChoice> out;
  for (db::Recordset rs = conn.open(
           "SELECT almx_pkey, almx_desc, COALESCE(almx_wip, false), COALESCE(almx_terceiros,"
           " false), COALESCE(almx_wip_picking, false), COALESCE(almx_quarentena, false) FROM"
           " Almoxarifados WHERE COALESCE(btrim(almx_pror_fkey), '') = '' ORDER BY almx_desc,"
           " almx_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({txt(rs, 0), txt(rs, 1), rs.Fields(2).Value().to_bool(),
                   rs.Fields(3).Value().to_bool(), rs.Fields(4).Value().to_bool(),
                   rs.Fields(5).Value().to_bool()});
  }
  return out;
}

std::vector<Choice> order_types(db::Connection& conn) {
  return choices(conn,
                 "SELECT poty_pkey, poty_desc FROM Production_Order_Type ORDER BY poty_desc,"
                 " poty_pkey");
}

std::vector<Choice> order_statuses(db::Connection& conn) {
  return choices(conn,
                 "SELECT post_pkey, post_desc FROM Production_Order_Status ORDER BY post_desc,"
                 " post_pkey");
}

std::vector<std::string> inspection_types(db::Connection& conn) {
  std::vector<std::string> out;
  for (db::Recordset rs =
           conn.open("SELECT btrim(COALESCE(sett_valu, '')) FROM VOQ_Setting WHERE sett_pkey LIKE"
                     " 'OP\\_TIPO\\_INSPECAO\\_%' ESCAPE '\\' ORDER BY 1");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(txt(rs, 0));
  return out;
}

std::optional<OrderHeader> load_header(db::Connection& conn, const std::string& order) {
  db::Recordset rs = conn.open(
      "SELECT p.pror_data_criacao, u.cuse_desc, p.pror_regi_date, p.pror_prev_date,"
      " p.pror_docu_numb, p.pror_classificacao, p.pror_prod_fkey, pr.prod_bar__code,"
      " pr.prod_desc, p.pror_qty, p.pror_desc_tecn, p.pror_memo, p.pror_inspecao_memo,"
      " p.pror_referencia_memo, p.pror_inspecao_tipo, p.pror_atende_norma, p.pror_desenho,"
      " p.pror_inspecao, p.pror_rqt, p.pror_desenho_aprv_cli, p.pror_ignorar_quarentena,"
      " p.pror_lead_time_previsto, p.pror_proj_id, pj.proj_nome, p.pror_custo_sugerido,"
      " p.pror_entrada_moty_fkey, p.pror_saida_moty_fkey, p.pror_mp_almx_fkey, mp.almx_desc,"
      " p.pror_pa_almx_fkey, pa.almx_desc, p.pror_wip_almx_fkey, wip.almx_desc,"
      " p.pror_poty_fkey, p.pror_post_fkey"
      " FROM Production_Order p"
      " JOIN Almoxarifados mp ON mp.almx_pkey = p.pror_mp_almx_fkey"
      " JOIN Almoxarifados pa ON pa.almx_pkey = p.pror_pa_almx_fkey"
      " JOIN Almoxarifados wip ON wip.almx_pkey = p.pror_wip_almx_fkey"
      " LEFT JOIN VOQ_User u ON u.cuse_pkey = p.pror_cuse_fkey"
      " LEFT JOIN Product pr ON pr.prod_pkey = p.pror_prod_fkey"
      " LEFT JOIN Projetos pj ON pj.proj_pkey::text = btrim(p.pror_proj_id)"
      " WHERE p.pror_pkey = $1",
      {db::Value(order)});
  if (rs.EOF_()) return std::nullopt;
  OrderHeader h;
  h.created = date_of(rs, 0);
  h.creator_name = txt(rs, 1);
  h.issued = date_of(rs, 2);
  h.forecast = date_of(rs, 3);
  h.number = txt(rs, 4);
  h.classification = txt(rs, 5);
  h.product_key = txt(rs, 6);
  h.product_code = txt(rs, 7);
  h.product_desc = txt(rs, 8);
  h.quantity = num(rs, 9);
  h.desc_tecn = txt(rs, 10);
  h.memo = txt(rs, 11);
  h.inspection_memo = txt(rs, 12);
  h.reference = txt(rs, 13);
  h.inspection_type = txt(rs, 14);
  h.standard = txt(rs, 15);
  h.drawing = txt(rs, 16);
  h.inspection = flag(rs, 17);
  h.rqt = flag(rs, 18);
  h.drawing_approved = flag(rs, 19);
  h.ignore_quarantine = flag(rs, 20);
  h.lead_time = num(rs, 21);
  h.project_id = txt(rs, 22);
  h.project_name = txt(rs, 23);
  h.cost_basis = txt(rs, 24);
  h.entry_type = txt(rs, 25);
  h.exit_type = txt(rs, 26);
  h.mp_key = txt(rs, 27);
  h.mp_desc = txt(rs, 28);
  h.pa_key = txt(rs, 29);
  h.pa_desc = txt(rs, 30);
  h.wip_key = txt(rs, 31);
  h.wip_desc = txt(rs, 32);
  h.order_type = txt(rs, 33);
  h.status = txt(rs, 34);
  return h;
}

std::optional<ProductRef> product_by_code(db::Connection& conn, const std::string& code) {
  return product_where(conn, "btrim(prod_bar__code) = btrim($1::text)", code);
}

std::optional<ProductRef> product_by_key(db::Connection& conn, const std::string& key) {
  return product_where(conn, "prod_pkey = $1", key);
}

bool order_number_exists(db::Connection& conn, const std::string& number) {
  return !conn.open("SELECT 1 FROM Production_Order WHERE btrim(pror_docu_numb) = $1 LIMIT 1",
                    {db::Value(vb::Trim(number))})
              .EOF_();
}

double programmed_total(db::Connection& conn, const std::string& order) {
  return num(conn.open("SELECT COALESCE(SUM(prom_qty), 0) FROM Production_Order_Moviment WHERE"
                       " prom_pror_fkey = $1",
                       {db::Value(order)}),
             0);
}

long programming_count(db::Connection& conn, const std::string& order) {
  return static_cast<long>(
      num(conn.open("SELECT COUNT(*) FROM Production_Order_Moviment WHERE prom_pror_fkey = $1",
                    {db::Value(order)}),
          0));
}

long loading_list_count(db::Connection& conn, const std::string& order) {
  return static_cast<long>(num(conn.open("SELECT COUNT(*) FROM Production_Order_Moviment WHERE"
                                         " prom_pror_fkey = $1 AND prom_tipo = 3",
                                         {db::Value(order)}),
                               0));
}

std::vector<ComponentRow> component_rows(db::Connection& conn, const std::string& order) {
  // One statement for the whole grid: the stock sums are lateral subqueries per line, so a
  // long list costs one round trip instead of four per line.
  db::Recordset rs = conn.open(
      "WITH o AS (SELECT pror_pkey, COALESCE(btrim(pror_mp_almx_fkey), '') AS mp,"
      "  (SELECT COALESCE(SUM(prom_qty_produzido), 0) FROM Production_Order_Moviment"
      "   WHERE prom_pror_fkey = pror_pkey) AS produced FROM Production_Order WHERE pror_pkey = $1)"
      " SELECT i.poit_pkey, i.poit_prod_fkey, p.prod_bar__code, p.prod_desc, p.prod_unit,"
      " p.prod_type, i.poit_tipo_produto, (i.poit_prom_fkey IS NOT NULL AND"
      " btrim(i.poit_prom_fkey) <> '') AS added, COALESCE(i.poit_qty_estrutura, 0),"
      " COALESCE(i.poit_qty_requisitado, 0), COALESCE(i.poit_qty_separado, 0),"
      " COALESCE(i.poit_custo_unitario, 0), COALESCE(i.poit_custo_unitario_previsto, 0),"
      " COALESCE(o.produced, 0), s.free, s.locked, q.qty, r.qty"
      " FROM Production_Order_Moviment_Itens i JOIN Product p ON p.prod_pkey = i.poit_prod_fkey"
      " LEFT JOIN o ON true"
      " CROSS JOIN LATERAL (SELECT COALESCE(SUM(stoc_actu_qty), 0) AS free,"
      "  COALESCE(SUM(stoc_lock_qty), 0) AS locked FROM Stock WHERE stoc_prod_fkey ="
      "  i.poit_prod_fkey AND (COALESCE(o.mp, '') = '' OR (i.poit_prom_fkey IS NOT NULL AND"
      "  btrim(i.poit_prom_fkey) <> '') OR stoc_almx_fkey = o.mp)) s"
      " CROSS JOIN LATERAL (SELECT COALESCE(SUM(COALESCE(st.stoc_lock_qty, 0) +"
      "  COALESCE(st.stoc_actu_qty, 0)), 0) AS qty FROM Stock st JOIN Almoxarifados a ON"
      "  a.almx_pkey = st.stoc_almx_fkey WHERE st.stoc_prod_fkey = i.poit_prod_fkey AND"
      "  COALESCE(a.almx_quarentena, false)) q"
      " CROSS JOIN LATERAL (SELECT COALESCE(SUM((COALESCE(m.prom_qty, 0) -"
      "  COALESCE(m.prom_qty_produzido, 0)) * COALESCE(l.poit_qty_estrutura, 0)), 0) AS qty"
      "  FROM Production_Order_Moviment_Itens l JOIN Production_Order_Moviment m ON"
      "  m.prom_pror_fkey = l.poit_pror_fkey WHERE l.poit_prod_fkey = i.poit_prod_fkey) r"
      " WHERE i.poit_pror_fkey = $1 ORDER BY added, p.prod_desc, i.poit_pkey",
      {db::Value(order)});
  std::vector<ComponentRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ComponentRow c;
    c.line = txt(rs, 0);
    c.product = txt(rs, 1);
    c.code = txt(rs, 2);
    c.desc = txt(rs, 3);
    c.unit = txt(rs, 4);
    c.situation = txt(rs, 5);
    c.product_type = txt(rs, 6);
    c.added = rs.Fields(7).Value().to_bool();
    c.per_unit = num(rs, 8);
    c.required = num(rs, 9);
    c.separated = num(rs, 10);
    c.unit_cost = num(rs, 11);
    c.planned_cost = num(rs, 12);
    c.used = c.added ? c.required : num(rs, 13) * c.per_unit;
    c.available = num(rs, 14);
    c.reserved = num(rs, 15);
    c.quarantine = num(rs, 16);
    c.programmed = num(rs, 17);
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<ProgrammingRow> programmings(db::Connection& conn, const std::string& order) {
  db::Recordset rs = conn.open(
      "SELECT m.prom_pkey, m.prom_regi_date, m.prom_prev_date, m.prom_end__date,"
      " COALESCE(m.prom_tipo, 0), m.prom_qty_sequencia, u.cuse_desc, COALESCE(m.prom_qty, 0),"
      " COALESCE(m.prom_qty_produzido, 0), COALESCE(m.prom_perc_produto_acabado, 0),"
      " (SELECT COALESCE(SUM(rrqd_qtde), 0) FROM RQD WHERE rrqd_origem_prom_fkey = m.prom_pkey"
      "  AND rrqd_prod_fkey = o.pror_prod_fkey AND rrqd_registro_ocorrencia = 0),"
      " COALESCE(m.prom_qty_desvio, 0), COALESCE(m.prom_romaneio_cancelado, 0),"
      " COALESCE(btrim(m.prom_romaneio_fiou_fkey), '') <> '',"
      " EXISTS (SELECT 1 FROM Production_Order_Moviment_Detail d WHERE d.prmd_prom_fkey ="
      "  m.prom_pkey)"
      " FROM Production_Order_Moviment m JOIN Production_Order o ON o.pror_pkey = m.prom_pror_fkey"
      " LEFT JOIN VOQ_User u ON u.cuse_pkey = m.prom_cuse_fkey"
      " WHERE m.prom_pror_fkey = $1 ORDER BY m.prom_regi_date, m.prom_pkey",
      {db::Value(order)});
  std::vector<ProgrammingRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ProgrammingRow p;
    p.key = txt(rs, 0);
    p.registered = date_of(rs, 1);
    p.forecast = date_of(rs, 2);
    p.finished = date_of(rs, 3);
    p.kind = static_cast<int>(num(rs, 4));
    p.sequence = txt(rs, 5);
    p.user_name = txt(rs, 6);
    p.quantity = num(rs, 7);
    p.produced = num(rs, 8);
    p.percent = num(rs, 9);
    p.in_rqd = num(rs, 10);
    p.deviation = num(rs, 11);
    p.cancelled = num(rs, 12) != 0;
    p.invoiced = rs.Fields(13).Value().to_bool();
    p.has_appointment = rs.Fields(14).Value().to_bool();
    out.push_back(std::move(p));
  }
  return out;
}

db::Recordset abc_rows(db::Connection& conn, const std::string& order) {
  return conn.open(
      "WITH t AS (SELECT COALESCE(SUM(COALESCE(poit_qty_requisitado, 0) *"
      " COALESCE(poit_custo_unitario, 0)), 0) AS total FROM Production_Order_Moviment_Itens"
      " WHERE poit_pror_fkey = $1)"
      " SELECT btrim(p.prod_bar__code) AS \"Código\", p.prod_desc AS \"Produto\","
      " COALESCE(i.poit_qty_requisitado, 0) AS \"Quantidade\", COALESCE(i.poit_custo_unitario,"
      " 0) AS \"Custo\", COALESCE(i.poit_qty_requisitado, 0) * COALESCE(i.poit_custo_unitario,"
      " 0) AS \"Custo Total\", CASE WHEN t.total <= 0 THEN COALESCE(i.poit_qty_requisitado, 0)"
      " * COALESCE(i.poit_custo_unitario, 0) ELSE COALESCE(i.poit_qty_requisitado, 0) *"
      " COALESCE(i.poit_custo_unitario, 0) / t.total * 100 END AS \"Representa\","
      " CASE WHEN t.total <= 0 THEN COALESCE(i.poit_qty_requisitado, 0) *"
      " COALESCE(i.poit_custo_unitario, 0) ELSE 100 - COALESCE(i.poit_qty_requisitado, 0) *"
      " COALESCE(i.poit_custo_unitario, 0) / t.total * 100 END AS \"Acumulado\","
      " i.poit_curva_abc AS \"ABC\""
      " FROM Production_Order_Moviment_Itens i JOIN Product p ON p.prod_pkey = i.poit_prod_fkey"
      " CROSS JOIN t WHERE i.poit_pror_fkey = $1 ORDER BY 5 DESC, i.poit_pkey",
      {db::Value(order)});
}

db::Recordset attachment_rows(db::Connection& conn, const std::string& order) {
  return conn.open(
      "SELECT btrim(p.prod_bar__code) AS \"Código\", p.prod_desc AS \"Componente\","
      " t.prte_title AS \"Nome do Anexo\", t.prte_anexo_name AS \"Arquivo\", u.cuse_desc AS"
      " \"Anexado Por\", t.prte_regi_date AS \"Anexado Em\", '' AS \" \", '' AS \"  \","
      " t.prte_pkey, i.poit_prod_fkey FROM Production_Order_Moviment_Itens i JOIN Product p ON"
      " p.prod_pkey = i.poit_prod_fkey JOIN Product_Techinical t ON t.prte_prod_fkey ="
      " i.poit_prod_fkey JOIN VOQ_User u ON u.cuse_pkey = t.prte_cuse_fkey WHERE"
      " i.poit_pror_fkey = $1 ORDER BY p.prod_desc, t.prte_anexo_name, t.prte_pkey",
      {db::Value(order)});
}

std::optional<std::string> attachment_file(db::Connection& conn, const std::string& note) {
  db::Recordset rs = conn.open("SELECT prte_anexo FROM Product_Techinical WHERE prte_pkey = $1",
                               {db::Value(note)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return std::nullopt;
  const db::Value v = rs.Fields(0).Value();
  const vb::Bytes bytes = v.as_bytes();
  return std::string(bytes.begin(), bytes.end());
}

std::optional<std::vector<DependentRow>> dependents(db::Connection& conn,
                                                    const std::string& order) {
  db::Recordset rs = conn.open(
      "SELECT d.podp_pkey, COALESCE(btrim(d.podp_vivi_fkey), ''), COALESCE(btrim("
      "d.podp_dep_pror_fkey), ''), v.vivi_docu_numb, v.vivi_regi_date, si.seli_orde,"
      " si.seli_deli_date, si.seli_entrega_fabrica, si.seli_criticidade, c.cust_alia,"
      " u.cuse_desc, dp.pror_docu_numb, dp.pror_regi_date, dp.pror_prev_date"
      " FROM Production_Order o LEFT JOIN Production_Order_Dependency d ON d.podp_pror_fkey ="
      " o.pror_pkey LEFT JOIN Sell_Order v ON v.vivi_pkey = d.podp_vivi_fkey LEFT JOIN Customer c"
      " ON c.cust_pkey = v.vivi_cust_fkey LEFT JOIN VOQ_User u ON u.cuse_pkey ="
      " v.vivi_owne_cuse_fkey LEFT JOIN Sell_Order_Iten si ON si.seli_pkey = d.podp_seli_fkey"
      " LEFT JOIN Production_Order dp ON dp.pror_pkey = d.podp_dep_pror_fkey"
      " WHERE o.pror_pkey = $1 ORDER BY d.podp_pkey",
      {db::Value(order)});
  if (rs.EOF_()) return std::nullopt;
  std::vector<DependentRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string link = txt(rs, 0);
    if (!txt(rs, 1).empty()) {
      DependentRow r;
      r.sales_order = true;
      r.document = txt(rs, 3) + " | IT: " + txt(rs, 5);
      r.issued = date_of(rs, 4);
      r.delivery = date_of(rs, 6);
      r.factory = date_of(rs, 7);
      r.criticality = taken2(num(rs, 8));
      r.customer = txt(rs, 9);
      r.creator = txt(rs, 10);
      r.key = txt(rs, 1);
      r.link = link;
      out.push_back(std::move(r));
    }
    if (!txt(rs, 2).empty()) {
      DependentRow r;
      r.document = txt(rs, 11);
      r.issued = date_of(rs, 12);
      r.delivery = date_of(rs, 13);
      r.factory_na = true;
      r.customer = txt(rs, 9);
      r.creator = txt(rs, 10);
      r.key = txt(rs, 2);
      r.link = link;
      out.push_back(std::move(r));
    }
  }
  return out;
}

std::optional<TypeSuggestions> type_suggestions(db::Connection& conn, const std::string& type) {
  if (vb::Trim(type).empty()) return std::nullopt;
  db::Recordset rs = conn.open(
      "SELECT poty_sugerir_almx_mp, poty_sugerir_almx_wip, poty_sugerir_almx_pa FROM"
      " Production_Order_Type WHERE poty_pkey = $1",
      {db::Value(type)});
  if (rs.EOF_()) return std::nullopt;
  return TypeSuggestions{txt(rs, 0), txt(rs, 1), txt(rs, 2)};
}

std::string supplier_warehouse(db::Connection& conn, const std::string& supplier) {
  db::Recordset rs = conn.open(
      "SELECT almx_pkey FROM Almoxarifados WHERE almx_dist_fkey = $1 ORDER BY almx_pkey LIMIT 1",
      {db::Value(supplier)});
  return rs.EOF_() ? std::string() : txt(rs, 0);
}

std::string open_supplier_warehouse(db::Connection& conn, const std::string& supplier) {
  const std::string key = stock::new_warehouse_key();
  const std::string name = vb::UCase(vb::Trim(stock::holder_alias(false, supplier)));
  const std::string desc =
      "TERCEIROS | " + (supplier.size() > 2 ? supplier.substr(2) : std::string()) + " - " + name;
  const db::Value session(Session().SessionId);
  Marn_Generic::TransactionScope tx(conn, "frmOP.cmdAlmx_Terceiros_Click()");
  // The supplier's one warehouse is guarded by a unique index: the loser of a race inserts
  // nothing and takes the winner's.
  if (stock::insert_holder_warehouse({key, Session().BranchCode,
                                      Voq_Proc::ZeroFill(vb::Trim(supplier), 10), desc, supplier,
                                      false, vb::IsNumeric(session) ? session.to_long() : 0}))
    stock::seed_warehouse_balances(key);
  tx.commit();
  return supplier_warehouse(conn, supplier);
}

bool remove_link(db::Connection& conn, const std::string& order, const std::string& link) {
  return conn.execute(
             "DELETE FROM Production_Order_Dependency WHERE podp_pkey = $1 AND podp_pror_fkey = $2",
             {db::Value(link), db::Value(order)}) > 0;
}

LinkTarget link_target(db::Connection& conn, const std::string& link) {
  db::Recordset rs = conn.open(
      "SELECT podp_dep_pror_fkey, podp_vivi_fkey FROM Production_Order_Dependency WHERE podp_pkey"
      " = $1",
      {db::Value(link)});
  if (rs.EOF_()) return {};
  return {txt(rs, 0), txt(rs, 1)};
}

std::string project_name(db::Connection& conn, const std::string& project) {
  db::Recordset rs = conn.open("SELECT proj_nome FROM Projetos WHERE proj_pkey::text = $1",
                               {db::Value(vb::Trim(project))});
  return rs.EOF_() ? std::string() : txt(rs, 0);
}

db::Recordset sales_order_items(db::Connection& conn, const std::string& product,
                                const std::string& text, ItemSearch by) {
  const bool by_number = by == ItemSearch::ByNumber;
  return conn.open(
      std::string("SELECT i.seli_orde AS \"Item\", v.vivi_docu_numb AS \"Pedido\","
                  " i.seli_prod_desc AS \"Produto\", COALESCE(i.seli_qty_total, 0) AS \"Qtde\","
                  " i.seli_pkey FROM Sell_Order_Iten i JOIN Sell_Order v ON v.vivi_pkey ="
                  " i.seli_vivi_fkey WHERE i.seli_prod_fkey = $1 AND ") +
          (by_number ? "btrim(v.vivi_docu_numb) = btrim($2::text)"
                     : "strpos(COALESCE(i.seli_cust_invo, '')::text, btrim($2::text)) > 0") +
          " ORDER BY i.seli_orde, i.seli_pkey",
      {db::Value(product), db::Value(text)});
}

std::optional<FoundOrder> order_by_number(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT o.pror_pkey, btrim(p.prod_bar__code), p.prod_desc, COALESCE(o.pror_qty, 0),"
      " o.pror_regi_date FROM Production_Order o LEFT JOIN Product p ON p.prod_pkey ="
      " o.pror_prod_fkey WHERE btrim(o.pror_docu_numb) = btrim($1::text) ORDER BY o.pror_pkey"
      " LIMIT 1",
      {db::Value(number)});
  if (rs.EOF_()) return std::nullopt;
  return FoundOrder{txt(rs, 0), txt(rs, 1), txt(rs, 2), num(rs, 3), date_of(rs, 4)};
}

bool add_links(db::Connection& conn, const std::string& order, const std::vector<NewLink>& links) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_Dependency.cmdSalvar_Click()");
  if (conn.open("SELECT 1 FROM Production_Order WHERE pror_pkey = $1 FOR UPDATE",
                {db::Value(order)})
          .EOF_())
    return false;
  for (const NewLink& l : links) {
    if (!l.other_order.empty() && vb::UCase(l.other_order) == vb::UCase(order)) {
      tx.rollback();
      return false;
    }
    conn.execute(
        "INSERT INTO Production_Order_Dependency (podp_pkey, podp_pror_fkey, podp_seli_fkey,"
        " podp_vivi_fkey, podp_dep_pror_fkey, podp_qty) SELECT NEWID(), $1, $2::citext,"
        " (SELECT seli_vivi_fkey FROM Sell_Order_Iten WHERE seli_pkey = $2::citext), $3::citext,"
        " $4",
        {db::Value(order), sql::key_or_null(l.item), sql::key_or_null(l.other_order),
         db::Value(taken2(l.quantity))});
  }
  tx.commit();
  return true;
}

std::string sales_order_customer(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT c.cust_alia FROM Sell_Order v JOIN Customer c ON c.cust_pkey = v.vivi_cust_fkey"
      " WHERE btrim(v.vivi_docu_numb) = btrim($1::text) ORDER BY v.vivi_pkey LIMIT 1",
      {db::Value(number)});
  return rs.EOF_() ? std::string() : txt(rs, 0);
}

bool line_in_shipping_list(db::Connection& conn, const std::string& line) {
  return !conn.open(
                  "SELECT 1 FROM Production_Order_Moviment_History h JOIN"
                  " Production_Order_Moviment m ON m.prom_pkey = h.prhy_prom_fkey WHERE"
                  " h.prhy_poit_fkey = $1 AND m.prom_tipo = 3 LIMIT 1",
                  {db::Value(line)})
              .EOF_();
}

ManualOutcome add_manual_component(db::Connection& conn, const ManualComponent& c) {
  Marn_Generic::TransactionScope tx(conn, "frmOP.tbrItens_ButtonClick()");
  if (conn.open("SELECT 1 FROM Production_Order WHERE pror_pkey = $1 FOR UPDATE",
                {db::Value(c.order)})
          .EOF_())
    return ManualOutcome::Refused;
  if (!conn.open("SELECT 1 FROM Production_Order_Moviment_Itens WHERE poit_pror_fkey = $1 AND"
                 " poit_prod_fkey = $2 LIMIT 1",
                 {db::Value(c.order), db::Value(c.product)})
           .EOF_())
    return ManualOutcome::AlreadyListed;
  const bool use_children =
      !conn.open(
               "SELECT 1 FROM Product p JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey"
               " WHERE p.prod_pkey = $1 AND COALESCE(m.prmo_use_child, 0) <> 0",
               {db::Value(c.product)})
           .EOF_();
  Cls_OP op;
  if (use_children) {
    ExplosionRequest x;
    x.sProrPkey = c.order;
    x.sProd_Pkey = c.product;
    // Each exploded line needs its sheet quantity for every unit of the component, and the
    // component is needed `per_unit` times for every unit of the order.
    x.dQtde = c.per_unit * c.order_qty;
    x.dMultiplicador = c.per_unit;
    x.sWIP_Almx_Pkey = c.wip;
    x.sMP_Almx_Pkey = c.mp;
    x.sPA_Almx_Pkey = c.pa;
    x.eValorizacao = c.valuation;
    x.sNew_Classificacao = c.classification;
    x.bIgnorar_Quarentena = c.ignore_quarantine;
    x.sProjeto_ID = c.project;
    if (!op.Add_Itens_Recursive(x)) {
      tx.rollback();
      return ManualOutcome::Refused;
    }
  } else {
    op.Add_Itens_New(c.order, "", c.product, c.per_unit, c.per_unit * c.order_qty, c.wip,
                     c.valuation, c.mp);
  }
  op.Ajustar_Empenho(c.order, "");
  tx.commit();
  return ManualOutcome::Added;
}

bool remove_component(db::Connection& conn, const std::string& order, const std::string& line,
                      const std::string& product) {
  Marn_Generic::TransactionScope tx(conn, "frmOP.tbrItens_ButtonClick()");
  if (conn.open("SELECT 1 FROM Production_Order_Moviment_Itens WHERE poit_pkey = $1 AND"
                " poit_pror_fkey = $2 FOR UPDATE",
                {db::Value(line), db::Value(order)})
          .EOF_())
    return false;
  if (!Cls_OP().Delete_Component(line, product)) {
    tx.rollback();
    return false;
  }
  tx.commit();
  return true;
}

std::optional<double> last_separated(db::Connection& conn, const std::string& line) {
  db::Recordset rs = conn.open(
      "SELECT prsl_separado FROM Production_Order_Moviment_Separation_Log WHERE prsl_poit_fkey ="
      " $1 ORDER BY prsl_regi_date DESC, prsl_pkey DESC LIMIT 1",
      {db::Value(line)});
  if (rs.EOF_()) return std::nullopt;
  return num(rs, 0);
}

db::Recordset programming_rqds(db::Connection& conn, const std::string& programming) {
  // A key is not set when it is NULL or the zero key.
  const auto set = [](const char* column) {
    return std::string("COALESCE(NULLIF(btrim(") + column +
           "), '00000000-0000-0000-0000-000000000000'), '') <> ''";
  };
  return conn.open(
      "SELECT r.rrqd_docu_numb AS \"Nº RQD\", r.rrqd_regi_date AS \"Emissão\", r.rrqd_qtde AS"
      " \"Qtde\", CASE WHEN COALESCE(btrim(r.rrqd_ncon_fkey), '') = '' THEN"
      " r.rrqd_problema_detectado ELSE n.ncon_pkey || '-' || n.ncon_desc END AS"
      " \"Não Conformidade\", CASE WHEN r.rrqd_registro_ocorrencia = 1 THEN"
      " 'REGISTRO DE OCORRÊCIA' WHEN NOT (" +
          set("d.rqdd_pkey") + ") THEN 'PENDENTE' WHEN " + set("d.rqdd_fiot_fkey") +
          " THEN 'NOTA FISCAL DE SAÍDA' WHEN " + set("d.rqdd_pror_fkey") +
          " AND COALESCE(d.rqdd_sequencia_retrabalho, -1) <> -1 THEN 'OP SEQ RETRABALHO' WHEN " +
          set("d.rqdd_pror_fkey") + " THEN 'OP RETRABALHO' WHEN " + set("d.rqdd_almx_saida_fkey") +
          " AND COALESCE(d.rqdd_moty_saida_fkey, '') <> '' THEN 'SUCATA' WHEN NOT (" +
          set("d.rqdd_almx_saida_fkey") +
          ") AND COALESCE(d.rqdd_moty_saida_fkey, '') = ''"
          " THEN 'SUCATA' ELSE '??ERRO??' END AS \"Disposição\", e.empl_desc AS"
          " \"Aberto Por\", r.rrqd_pkey FROM RQD r LEFT JOIN RQD_Disposicao d ON"
          " d.rqdd_rrqd_fkey = r.rrqd_pkey JOIN Employee e ON e.empl_pkey ="
          " r.rrqd_abertura_empl_fkey LEFT JOIN Nao_Conformidades n ON n.ncon_pkey ="
          " r.rrqd_ncon_fkey WHERE r.rrqd_origem_prom_fkey = $1 ORDER BY r.rrqd_docu_numb,"
          " d.rqdd_pkey",
      {db::Value(programming)});
}

std::optional<OrderSummary> order_summary(db::Connection& conn, const std::string& order,
                                          const std::string& programming) {
  db::Recordset rs = conn.open(
      "SELECT o.pror_docu_numb, o.pror_regi_date, o.pror_desc_tecn, btrim(p.prod_bar__code),"
      " p.prod_desc, o.pror_memo, COALESCE(o.pror_qty, 0), (SELECT v.vivi_docu_numb || ' | ' ||"
      " btrim(c.cust_alia) FROM Production_Order_Dependency d JOIN Sell_Order_Iten i ON"
      " i.seli_pkey = d.podp_seli_fkey JOIN Sell_Order v ON v.vivi_pkey = i.seli_vivi_fkey JOIN"
      " Customer c ON c.cust_pkey = v.vivi_cust_fkey WHERE d.podp_pror_fkey = o.pror_pkey ORDER"
      " BY d.podp_pkey LIMIT 1) FROM Production_Order o JOIN Product p ON p.prod_pkey ="
      " o.pror_prod_fkey WHERE o.pror_pkey = $1",
      {db::Value(order)});
  if (rs.EOF_()) return std::nullopt;
  OrderSummary s;
  s.number = txt(rs, 0);
  s.issued = date_of(rs, 1);
  s.desc_tecn = txt(rs, 2);
  s.product = vb::Trim(txt(rs, 3) + " | " + txt(rs, 4));
  s.memo = txt(rs, 5);
  s.quantity = num(rs, 6);
  s.linked_sale = txt(rs, 7);
  if (!vb::Trim(programming).empty()) {
    s.programming_asked = true;
    db::Recordset p = conn.open(
        "SELECT prom_qty_sequencia, COALESCE(prom_qty, 0) FROM Production_Order_Moviment WHERE"
        " prom_pkey = $1 ORDER BY prom_regi_date LIMIT 1",
        {db::Value(vb::Trim(programming))});
    if (!p.EOF_()) {
      s.programming_found = true;
      s.sequence = txt(p, 0);
      s.quantity = num(p, 1);
    }
  }
  return s;
}

std::optional<SaleHeading> sale_heading(db::Connection& conn, const std::string& sale) {
  db::Recordset rs = conn.open(
      "SELECT v.vivi_docu_numb, c.cust_alia FROM Sell_Order v JOIN Customer c ON c.cust_pkey ="
      " v.vivi_cust_fkey WHERE v.vivi_pkey = $1",
      {db::Value(sale)});
  if (rs.EOF_()) return std::nullopt;
  return SaleHeading{txt(rs, 0), txt(rs, 1)};
}

db::Recordset sale_items(db::Connection& conn, const std::string& sale) {
  return conn.open(
      "SELECT btrim(i.seli_prod_bar__code) AS \"Código\", i.seli_prod_desc AS \"Produto\","
      " i.seli_qty_total AS \"Qtde\", i.seli_pkey FROM Sell_Order_Iten i JOIN Product p ON"
      " p.prod_pkey = i.seli_prod_fkey WHERE i.seli_vivi_fkey = $1 ORDER BY i.seli_orde,"
      " i.seli_pkey",
      {db::Value(sale)});
}

db::Recordset item_orders(db::Connection& conn, const std::string& item) {
  // The linked orders in the order of their links, each followed by its descendants (by their
  // place below it); an order both linked and below another linked one is listed twice.
  return conn.open(
      "WITH linked AS (SELECT o.*, row_number() OVER (ORDER BY d.podp_pkey) AS rank FROM"
      " Production_Order_Dependency d JOIN Production_Order o ON o.pror_pkey = d.podp_pror_fkey"
      " WHERE d.podp_seli_fkey = $1), rows AS (SELECT l.rank, 0 AS below, 0 AS place, l.pror_pkey,"
      " l.pror_docu_numb, l.pror_classificacao, l.pror_qty, l.pror_entrada_moty_fkey,"
      " l.pror_saida_moty_fkey FROM linked l UNION ALL SELECT l.rank, 1,"
      " COALESCE(c.pror_classificacao_ordem, 0), c.pror_pkey, c.pror_docu_numb,"
      " c.pror_classificacao, c.pror_qty, c.pror_entrada_moty_fkey, c.pror_saida_moty_fkey FROM"
      " linked l JOIN Production_Order c ON c.pror_classificacao LIKE replace(replace(replace("
      "btrim(l.pror_classificacao), '\\', '\\\\'), '%', '\\%'), '_', '\\_') || '.%' AND"
      " c.pror_pkey <> l.pror_pkey)"
      " SELECT r.pror_docu_numb AS \"OP\", r.pror_classificacao AS \"Classificação\","
      " r.pror_qty AS \"Qtde\", CASE WHEN pa.moty_movi_esto = 1 THEN 'MOVIMENTA' ELSE"
      " 'NÃO MOVIMENTA' END AS \"Estoque PA\", CASE WHEN mp.moty_movi_esto = 1 THEN"
      " 'MOVIMENTA' ELSE 'NÃO MOVIMENTA' END AS \"Estoque MP\", btrim(r.pror_pkey) AS pror_pkey"
      " FROM rows r JOIN Moviment_Type pa ON pa.moty_pkey = r.pror_entrada_moty_fkey JOIN"
      " Moviment_Type mp ON mp.moty_pkey = r.pror_saida_moty_fkey ORDER BY r.rank, r.below,"
      " r.place, r.pror_docu_numb",
      {db::Value(item)});
}

db::Recordset order_appointments(db::Connection& conn, const std::string& order) {
  return conn.open(
      "SELECT m.prom_qty_sequencia AS \"Sequencia\", d.prmd_apon_date AS \"Data Apontamento\","
      " btrim(t.tcpr_alia) AS \"Operador\", btrim(a.oper_desc) AS \"Atividade\","
      " d.prmd_oper_code AS \"Oper\", CASE WHEN COALESCE(btrim(e.ouqu_memo), '') = '' THEN"
      " btrim(e.ouqu_desc) ELSE btrim(e.ouqu_desc) || ' [' || btrim(e.ouqu_memo) || ']' END AS"
      " \"Equipamento\", d.prmd_qtde AS \"Quantidade\" FROM Production_Order_Moviment_Detail d"
      " JOIN Production_Order_Moviment m ON m.prom_pkey = d.prmd_prom_fkey JOIN"
      " Operations_And_Activities a ON a.oper_pkey = d.prmd_oper_fkey JOIN Techinical_Production"
      " t ON t.tcpr_pkey = d.prmd_tcpr_fkey JOIN Our_Equipments e ON e.ouqu_pkey ="
      " d.prmd_ouqu_fkey WHERE m.prom_pror_fkey = $1 ORDER BY m.prom_qty_sequencia,"
      " d.prmd_apon_date, d.prmd_pkey",
      {db::Value(order)});
}

std::optional<RqdOrigin> rqd_origin(db::Connection& conn, const std::string& order) {
  db::Recordset rs = conn.open(
      "SELECT r.rrqd_pkey, r.rrqd_docu_numb, COALESCE(n.ncon_desc, '<NÃO ESPECIFICADO>') FROM"
      " RQD_Disposicao d JOIN RQD r ON r.rrqd_pkey = d.rqdd_rrqd_fkey LEFT JOIN"
      " Nao_Conformidades n ON n.ncon_pkey = r.rrqd_ncon_fkey WHERE d.rqdd_pror_fkey = $1"
      " ORDER BY r.rrqd_docu_numb, r.rrqd_pkey LIMIT 1",
      {db::Value(order)});
  if (rs.EOF_()) return std::nullopt;
  return RqdOrigin{txt(rs, 0), txt(rs, 1), txt(rs, 2)};
}

std::string sequence_label(double from, double to, double total) {
  const auto plain = [](double v) { return vb::Trim(vb::CStr(vb::Variant(taken2(v)))); };
  return plain(from) + "-" + plain(to) + "/" + plain(total);
}

UpdateOutcome update_order(db::Connection& conn, const std::string& order, const OrderUpdate& u,
                           double loaded_quantity) {
  Marn_Generic::TransactionScope tx(conn, "frmOP.cmdSalvar_Click()");
  // The order's row is locked first, so that a programming saved meanwhile on another
  // workstation is counted before the quantity is checked.
  db::Recordset row = conn.open(
      "SELECT COALESCE(m.moty_movi_esto, 0) FROM Production_Order p LEFT JOIN Moviment_Type m ON"
      " m.moty_pkey = p.pror_saida_moty_fkey WHERE p.pror_pkey = $1 FOR UPDATE OF p",
      {db::Value(order)});
  if (row.EOF_()) return UpdateOutcome::Missing;
  const bool moves_stock = num(row, 0) != 0;
  const bool quantity_changed = u.quantity != loaded_quantity;
  if (quantity_changed) {
    if (u.quantity < programmed_total(conn, order)) return UpdateOutcome::BelowProgrammed;
    conn.execute(
        "UPDATE Production_Order_Moviment_Itens SET poit_qty_requisitado = COALESCE("
        "poit_qty_estrutura, 0) * $2 WHERE poit_pror_fkey = $1",
        {db::Value(order), db::Value(u.quantity)});
    double running = 0;
    db::Recordset rs = conn.open(
        "SELECT prom_pkey, COALESCE(prom_qty, 0) FROM Production_Order_Moviment WHERE"
        " prom_pror_fkey = $1 ORDER BY prom_regi_date, prom_pkey FOR UPDATE",
        {db::Value(order)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const double qty = taken2(num(rs, 1));
      conn.execute(
          "UPDATE Production_Order_Moviment SET prom_qty_sequencia = $2 WHERE prom_pkey = $1",
          {db::Value(txt(rs, 0)),
           db::Value(sequence_label(running + 1, running + qty, u.quantity))});
      running += num(rs, 1);
    }
  }
  conn.execute(
      "UPDATE Production_Order SET pror_regi_date = $2, pror_prev_date = $3, pror_qty = $4,"
      " pror_memo = $5, pror_poty_fkey = $6, pror_post_fkey = $7, pror_inspecao = $8,"
      " pror_inspecao_memo = $9, pror_lead_time_previsto = $10, pror_inspecao_tipo = $11,"
      " pror_atende_norma = $12, pror_desenho = $13, pror_referencia_memo = $14, pror_rqt = $15,"
      " pror_desenho_aprv_cli = $16, pror_proj_id = $17, pror_desc_tecn = $18"
      " WHERE pror_pkey = $1",
      {db::Value(order), date_or_null(u.issued), date_or_null(u.forecast), db::Value(u.quantity),
       db::Value(vb::Trim(u.memo)), sql::key_or_null(u.order_type), sql::key_or_null(u.status),
       db::Value(u.inspection ? 1 : 0), db::Value(vb::Trim(u.inspection_memo)),
       db::Value(u.lead_time), text_or_null(u.inspection_type), db::Value(vb::Trim(u.standard)),
       db::Value(vb::Trim(u.drawing)), db::Value(vb::Trim(u.reference)), db::Value(u.rqt ? 1 : 0),
       db::Value(u.drawing_approved ? 1 : 0), sql::key_or_null(u.project_id),
       db::Value(u.desc_tecn)});
  if (moves_stock) Cls_OP().Ajustar_Empenho(order, "");
  Cls_OP().Calcula_ABC(order);
  tx.commit();
  return UpdateOutcome::Saved;
}

void set_line_type(db::Connection& conn, const std::string& line, const std::string& text) {
  conn.execute(
      "UPDATE Production_Order_Moviment_Itens SET poit_tipo_produto = $2 WHERE poit_pkey = $1",
      {db::Value(line), db::Value(vb::Left(text, 100))});
}

void set_line_cost(db::Connection& conn, const std::string& line, bool planned, double cost) {
  conn.execute(std::string("UPDATE Production_Order_Moviment_Itens SET ") +
                   (planned ? "poit_custo_unitario_previsto" : "poit_custo_unitario") +
                   " = $2 WHERE poit_pkey = $1",
               {db::Value(line), db::Value(cost)});
}

bool replace_line_quantity(db::Connection& conn, const std::string& order, const std::string& line,
                           const std::string& product, double per_unit, double required,
                           const std::string& wip, long valuation, const std::string& mp) {
  Marn_Generic::TransactionScope tx(conn, "frmOP.TxtCell_KeyPress", "eListGridInsumo");
  // The line is locked so that two workstations editing it replace it once each, in turn.
  if (conn.open("SELECT 1 FROM Production_Order_Moviment_Itens WHERE poit_pkey = $1 AND"
                " poit_pror_fkey = $2 FOR UPDATE",
                {db::Value(line), db::Value(order)})
          .EOF_())
    return false;
  Cls_OP op;
  if (!op.Delete_Component(line, product)) {
    tx.rollback();
    return false;
  }
  op.Add_Itens_New(order, "", product, per_unit, required, wip, valuation, mp);
  tx.commit();
  return true;
}

vb::DateTime programming_finished(db::Connection& conn, const std::string& programming) {
  db::Recordset rs =
      conn.open("SELECT prom_end__date FROM Production_Order_Moviment WHERE prom_pkey = $1",
                {db::Value(programming)});
  return rs.EOF_() ? vb::DateTime{} : date_of(rs, 0);
}

ShippingState shipping_state(db::Connection& conn, const std::string& programming) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(btrim(prom_romaneio_fiou_fkey), '') <> '', COALESCE(prom_romaneio_cancelado,"
      " 0) FROM Production_Order_Moviment WHERE prom_pkey = $1",
      {db::Value(programming)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().to_bool(), num(rs, 1) != 0};
}

bool cancel_shipping_list(db::Connection& conn, const std::string& programming) {
  Marn_Generic::TransactionScope tx(conn, "frmOP.Cancelar_Romaneio()");
  db::Recordset rs = conn.open(
      "SELECT prom_pror_fkey FROM Production_Order_Moviment WHERE prom_pkey = $1 AND"
      " COALESCE(btrim(prom_romaneio_fiou_fkey), '') = '' AND COALESCE(prom_romaneio_cancelado, 0)"
      " <> 1 FOR UPDATE",
      {db::Value(programming)});
  if (rs.EOF_()) return false;
  const std::string order = txt(rs, 0);
  conn.execute(
      "UPDATE Production_Order_Moviment_History SET prhy_saldo_desvio = prhy_saldo_alocado * -1"
      " WHERE prhy_prom_fkey = $1",
      {db::Value(programming)});
  conn.execute(
      "UPDATE Production_Order_Moviment SET prom_romaneio_cancelado = 1, prom_end__date ="
      " GETDATE(), prom_perc_produto_acabado = 0 WHERE prom_pkey = $1",
      {db::Value(programming)});
  // The cancelled list gives its components back: the order's reservations are re-made from
  // what its lines still need (only this order's rows change).
  Cls_OP().Ajustar_Empenho(order, "");
  tx.commit();
  return true;
}

}  // namespace production::order_form
