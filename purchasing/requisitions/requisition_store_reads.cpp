// The requisition store's reads and changes for the record form, the console, the substitution
// and the link to a purchase order.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/requisition_store.h"

namespace purchasing::requisition_store {

namespace {

using db::Value;

std::string text(const db::Recordset& rs, const char* column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}
vb::Currency amount(const db::Recordset& rs, const char* column) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}
Value text_or_null(const std::string& s) {
  return vb::Trim(s).empty() ? Value::null() : Value(vb::Trim(s));
}

// The default warehouse whose stock the console shows.
constexpr const char* kDefaultWarehouse = "11111111-1111-1111-1111-111111111111";

}  // namespace

StoredRequisition load(db::Connection& conn, const std::string& requisition) {
  db::Recordset rs = conn.open(
      "SELECT r.*, p.prod_bar__code, u.cuse_desc, v.vivi_docu_numb, c.cust_alia,"
      " o.pror_docu_numb, op.prod_desc AS op_prod_desc, j.proj_nome FROM Requisition r LEFT JOIN"
      " Product p ON r.requ_prod_fkey = p.prod_pkey LEFT JOIN VOQ_User u ON r.requ_cuse_fkey ="
      " u.cuse_pkey LEFT JOIN Sell_Order v ON r.requ_vivi_fkey = v.vivi_pkey LEFT JOIN Customer c"
      " ON v.vivi_cust_fkey = c.cust_pkey LEFT JOIN Production_Order o ON r.requ_pror_fkey ="
      " o.pror_pkey LEFT JOIN Product op ON o.pror_prod_fkey = op.prod_pkey LEFT JOIN Projetos j"
      " ON j.proj_pkey = r.requ_proj_id WHERE r.requ_pkey = $1",
      {Value(requisition)});
  StoredRequisition s;
  s.key = requisition;
  if (rs.EOF_()) return s;
  s.found = true;
  s.site = text(rs, "requ_site");
  s.number = text(rs, "requ_docu_numb");
  s.document = text(rs, "requ_documento");
  s.product = text(rs, "requ_prod_fkey");
  s.product_code = text(rs, "prod_bar__code");
  s.free_text = text(rs, "requ_prod_desc_avulso");
  s.sell_order = text(rs, "requ_vivi_fkey");
  s.sell_order_number = text(rs, "vivi_docu_numb");
  s.customer_alias = text(rs, "cust_alia");
  s.production_order = text(rs, "requ_pror_fkey");
  s.production_number = text(rs, "pror_docu_numb");
  s.production_product = text(rs, "op_prod_desc");
  s.memo = text(rs, "requ_memo");
  s.requester_name = text(rs, "cuse_desc");
  s.project_id = text(rs, "requ_proj_id");
  s.project_name = text(rs, "proj_nome");
  const db::Value reg = rs.Fields("requ_regi_date").Value();
  if (!reg.is_null()) s.registered = reg.to_date();
  const db::Value exp = rs.Fields("requ_data_esperada").Value();
  if (!exp.is_null()) s.expected = exp.to_date();
  s.quantity = amount(rs, "requ_qtde");
  const db::Value st = rs.Fields("requ_stat").Value();
  s.status = st.is_null() ? 0 : st.to_long();
  return s;
}

std::vector<ReleaseLine> releases_of(db::Connection& conn, const std::string& requisition) {
  db::Recordset rs = conn.open(
      "SELECT l.relh_memo, l.relh_qtde_liberada, l.relh_qtde_pendente, u.cuse_alia FROM"
      " Requisition_Liberation l LEFT JOIN VOQ_User u ON l.relh_cuse_fkey = u.cuse_pkey WHERE"
      " l.relh_requ_fkey = $1 ORDER BY l.relh_regi_date, l.relh_pkey",
      {Value(requisition)});
  std::vector<ReleaseLine> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "relh_memo"), amount(rs, "relh_qtde_liberada"),
                   amount(rs, "relh_qtde_pendente"), text(rs, "cuse_alia")});
  return out;
}

std::vector<ShareLine> shares_of(db::Connection& conn, const std::string& requisition) {
  db::Recordset rs = conn.open(
      "SELECT a.acco_classificacao, a.acco_desc, s.rqacc_percent, s.rqacc_acco_fkey FROM"
      " Requisition_Account s JOIN Account a ON s.rqacc_acco_fkey = a.acco_pkey WHERE"
      " s.rqacc_requ_fkey = $1 ORDER BY s.rqacc_id",
      {Value(requisition)});
  std::vector<ShareLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string cls = text(rs, "acco_classificacao");
    const std::string desc = text(rs, "acco_desc");
    out.push_back({cls.empty() ? desc : cls + " - " + desc, amount(rs, "rqacc_percent"),
                   text(rs, "rqacc_acco_fkey")});
  }
  return out;
}

long count_of_day(db::Connection& conn, vb::DateTime day) {
  return conn
      .open(
          "SELECT COUNT(*) AS n FROM Requisition WHERE requ_regi_date >= $1 AND"
          " requ_regi_date < $2",
          {Value(day.date_part()), Value(vb::DateAdd("d", 1, day.date_part()))})
      .Fields("n")
      .Value()
      .to_long();
}

void save_change(db::Connection& conn, const Change& c) {
  Marn_Generic::TransactionScope tx(conn, "frmBuyRequisition.cmdSave_Click()");
  conn.execute("DELETE FROM Requisition_Account WHERE rqacc_requ_fkey = $1",
               {Value(c.requisition)});
  for (const Share& s : c.shares) add_share(conn, c.requisition, s);
  conn.execute(
      "UPDATE Requisition SET requ_documento = $2, requ_regi_date = $3, requ_data_esperada = $4,"
      " requ_qtde = $5::numeric, requ_cuse_fkey = $6, requ_memo = $7, requ_proj_id ="
      " $8::integer, requ_expo_date = NULL WHERE requ_pkey = $1",
      {Value(c.requisition), Value(vb::Trim(c.document)), Value(c.registered),
       c.expected ? Value(*c.expected) : Value::null(), Value(c.quantity.to_string()),
       text_or_null(c.user), Value(vb::Trim(c.memo)), text_or_null(c.project_id)});
  tx.commit();
}

bool sell_order_number_exists(db::Connection& conn, const std::string& number) {
  return !conn.open("SELECT 1 FROM Sell_Order WHERE vivi_docu_numb = $1 LIMIT 1", {Value(number)})
              .EOF_();
}

std::optional<SellOrderLink> find_sell_order_item(db::Connection& conn, const std::string& number,
                                                  const std::string& product_code) {
  db::Recordset rs = conn.open(
      "SELECT v.vivi_pkey, s.seli_pkey, v.vivi_docu_numb, c.cust_alia FROM Sell_Order_Iten s JOIN"
      " Sell_Order v ON s.seli_vivi_fkey = v.vivi_pkey JOIN Customer c ON v.vivi_cust_fkey ="
      " c.cust_pkey WHERE s.seli_prod_fkey = (SELECT prod_pkey FROM Product WHERE prod_bar__code"
      " = $2 ORDER BY prod_pkey LIMIT 1) AND v.vivi_docu_numb = $1 ORDER BY s.seli_pkey LIMIT 1",
      {Value(number), Value(product_code)});
  if (rs.EOF_()) return std::nullopt;
  return SellOrderLink{text(rs, "vivi_pkey"), text(rs, "seli_pkey"), text(rs, "vivi_docu_numb"),
                       text(rs, "cust_alia")};
}

std::string sell_order_of_item(db::Connection& conn, const std::string& item) {
  db::Recordset rs =
      conn.open("SELECT seli_vivi_fkey FROM Sell_Order_Iten WHERE seli_pkey = $1", {Value(item)});
  return rs.EOF_() ? std::string() : text(rs, "seli_vivi_fkey");
}

Statement console_statement(const ConsoleFilter& f) {
  Statement st;
  std::vector<std::string> where;
  auto param = [&st](Value v) {
    st.params.push_back(std::move(v));
    return "$" + std::to_string(st.params.size());
  };
  if (!f.site.empty()) where.push_back("r.requ_site = " + param(f.site));
  if (!f.products.empty()) {
    std::string in;
    for (const std::string& p : f.products) in += (in.empty() ? "" : ", ") + param(p);
    where.push_back("r.requ_prod_fkey IN (" + in + ")");
  }
  if (!vb::Trim(f.number).empty())
    where.push_back("r.requ_docu_numb = " + param(vb::Trim(f.number)));
  if (!vb::Trim(f.batch).empty()) where.push_back("r.requ_documento = " + param(vb::Trim(f.batch)));
  if (f.from) {
    // The end date covers its whole day.
    const std::string from = param(f.from->date_part());
    const std::string to = param(vb::DateAdd("d", 1, (f.to ? *f.to : *f.from).date_part()));
    where.push_back("r.requ_regi_date >= " + from + " AND r.requ_regi_date < " + to);
  }
  if (!f.statuses.empty()) {
    std::string in;
    for (int s : f.statuses) in += (in.empty() ? "" : ", ") + std::to_string(s);
    where.push_back("r.requ_stat IN (" + in + ")");
  }
  if (f.supervised == 1) where.push_back("r.requ_supervisionada = 1");
  if (f.supervised == 0) where.push_back("r.requ_supervisionada = 0");
  if (f.linked == 1) where.push_back("r.requ_buyo_fkey IS NOT NULL");
  if (f.linked == 0) where.push_back("r.requ_buyo_fkey IS NULL");
  if (!vb::Trim(f.requester).empty())
    where.push_back("r.requ_cuse_fkey = " + param(vb::Trim(f.requester)));
  if (!vb::Trim(f.buy_order_number).empty())
    where.push_back("b.buyo_docu_numb = " + param(vb::Trim(f.buy_order_number)));

  std::string condition;
  for (const std::string& w : where) condition += (condition.empty() ? "" : " AND ") + w;
  st.sql = fmt::format(
      "SELECT '' AS \"S\", r.requ_supervisionada AS \"P\", r.requ_docu_numb AS \"Documento\","
      " r.requ_documento AS \"Lote\", r.requ_regi_date AS \"Emissão\", CASE WHEN"
      " COALESCE(r.requ_prod_fkey, '') = '' THEN '<ITEM AVULSO>' ELSE btrim(p.prod_bar__code) END"
      " AS \"Código\", CASE WHEN COALESCE(r.requ_prod_fkey, '') = '' THEN r.requ_prod_desc_avulso"
      " ELSE p.prod_desc END AS \"Descrição\", r.requ_qtde AS \"Qtde\", r.requ_data_esperada AS"
      " \"Data Esperada\", (SELECT COUNT(q.relh_proq_fkey) FROM Requisition_Liberation q WHERE"
      " q.relh_requ_fkey = r.requ_pkey) AS \"Cotacoes\", r.requ_stat AS \"Situação\","
      " btrim(e.empl_desc) AS \"PC Comprador\", b.buyo_regi_date AS \"Data Compra\","
      " btrim(d.dist_alia) AS \"PC Fornecedor Fant\", btrim(b.buyo_docu_numb) AS \"Pedido Compra\","
      " COALESCE(p.prod_unit, '') AS \"UN\", btrim(c.cust_alia) AS \"PV Cliente Fant\","
      " si.seli_unit_pric AS \"PV Preço Venda\", COALESCE(p.prod_min__qty, 0) AS \"Mínimo\","
      " COALESCE(p.prod_max__qty, 0) AS \"Máximo\", r.requ_memo AS \"Observações\","
      " COALESCE(p.prod_alia, r.requ_prod_desc_avulso) AS \"Produto Fantasia\", st.available AS"
      " \"Saldo Disponível\", st.available + st.reserved AS \"Saldo Físico\", st.reserved AS"
      " \"Saldo Empenhado\", COALESCE(p.prod_localizacao, '') AS \"Localização\","
      " COALESCE(c.cust_desc, '') AS \"PV Cliente Rzs\", COALESCE(d.dist_desc, '') AS \"PC"
      " Fornecedor Rzs\", COALESCE(r.requ_supervisionada_data, TIMESTAMP '1900-01-01') AS \"Data"
      " Supervisão\", bi.buoi_deli_date AS \"PC Entrega Prevista\", btrim(u.cuse_alia) AS"
      " \"Usuário Requisitor\", COALESCE((SELECT btrim(pd.dist_code) || '-' || btrim(pd.dist_desc)"
      " FROM Product_Quotation pq JOIN Distributor pd ON pq.proq_dist_fkey = pd.dist_pkey WHERE"
      " pq.proq_prod_fkey = r.requ_prod_fkey AND pq.proq_preferencial ORDER BY pq.proq_pkey"
      " LIMIT 1), '') AS \"Fornecedor Preferencial\", COALESCE(lp.fiit_unit_pric, 0) AS \"Preço"
      " Última Compra\", COALESCE(lp.fiin_date, TIMESTAMP '1900-01-01') AS \"Data Última Compra\","
      " r.requ_prod_fkey AS requ_prod_fkey, r.requ_pkey AS requ_pkey FROM Requisition r LEFT JOIN"
      " Product p ON r.requ_prod_fkey = p.prod_pkey LEFT JOIN Buy_Order b ON r.requ_buyo_fkey ="
      " b.buyo_pkey LEFT JOIN Buy_Order_Iten bi ON r.requ_buoi_fkey = bi.buoi_pkey LEFT JOIN"
      " Employee e ON b.buyo_buye_empl_fkey = e.empl_pkey LEFT JOIN Distributor d ON"
      " b.buyo_dist_fkey = d.dist_pkey LEFT JOIN Sell_Order_Iten si ON r.requ_seli_fkey ="
      " si.seli_pkey LEFT JOIN Sell_Order v ON r.requ_vivi_fkey = v.vivi_pkey LEFT JOIN Customer c"
      " ON v.vivi_cust_fkey = c.cust_pkey LEFT JOIN VOQ_User u ON r.requ_cuse_fkey = u.cuse_pkey"
      // One figure per product even where the warehouse keeps several rows (one per serial).
      " LEFT JOIN LATERAL (SELECT SUM(s.stoc_actu_qty) AS available, SUM(s.stoc_lock_qty) AS"
      " reserved FROM Stock s WHERE s.stoc_prod_fkey = r.requ_prod_fkey AND s.stoc_almx_fkey ="
      " '{}') st ON true LEFT JOIN LATERAL (SELECT i.fiit_unit_pric, f.fiin_date FROM"
      " Fiscal_Document_In_Item i JOIN Fiscal_Document_In f ON i.fiit_fiin_fkey = f.fiin_pkey"
      " JOIN Distributor fd ON f.fiin_dist_fkey = fd.dist_pkey JOIN Moviment_Type m ON"
      " f.fiin_moty_fkey = m.moty_pkey WHERE i.fiit_prod_fkey = r.requ_prod_fkey AND"
      " m.moty_compra = 1 ORDER BY f.fiin_date DESC, i.fiit_pkey LIMIT 1) lp ON true{} ORDER BY"
      " r.requ_regi_date, r.requ_pkey",
      kDefaultWarehouse, condition.empty() ? "" : " WHERE " + condition);
  return st;
}

db::Recordset open_console(db::Connection& conn, const ConsoleFilter& filter) {
  const Statement st = console_statement(filter);
  return conn.open(st.sql, st.params);
}

RowFacts facts_of(db::Connection& conn, const std::string& requisition) {
  db::Recordset rs = conn.open(
      "SELECT requ_buyo_fkey, requ_prod_fkey, requ_supervisionada, requ_id, requ_cuse_fkey FROM"
      " Requisition WHERE requ_pkey = $1",
      {Value(requisition)});
  RowFacts f;
  if (rs.EOF_()) return f;
  f.found = true;
  f.buy_order = text(rs, "requ_buyo_fkey");
  f.product = text(rs, "requ_prod_fkey");
  f.supervised = rs.Fields("requ_supervisionada").Value().to_long();
  f.id = rs.Fields("requ_id").Value().to_long();
  f.requester = text(rs, "requ_cuse_fkey");
  return f;
}

void toggle_supervision(db::Connection& conn, const std::string& requisition) {
  conn.execute(
      "UPDATE Requisition SET requ_supervisionada = CASE WHEN requ_supervisionada = 0 THEN 1 ELSE"
      " 0 END, requ_supervisionada_data = CASE WHEN requ_supervisionada = 0 THEN GETDATE() ELSE"
      " NULL END WHERE requ_pkey = $1",
      {Value(requisition)});
}

bool may_supervise(db::Connection& conn, const std::string& user, const std::string& requester) {
  return conn.open(
                 "SELECT COUNT(*) AS n FROM VOQ_User_Requisition_Auth_User WHERE curau_cuse_fkey"
                 " = $1 AND CAST(DECRYPTBYPASSPHRASE(upper(curau_cuse_fkey::text),"
                 " curau_autoriza_cuse_fkey) AS citext) = $2",
                 {Value(user), Value(requester)})
             .Fields("n")
             .Value()
             .to_long() > 0;
}

void authorise_supervisor(db::Connection& conn, const std::string& user,
                          const std::string& requester) {
  conn.execute(
      "INSERT INTO VOQ_User_Requisition_Auth_User (curau_cuse_fkey, curau_autoriza_cuse_fkey)"
      " VALUES ($1, ENCRYPTBYPASSPHRASE(upper($3::text), $2::text))",
      {Value(user), Value(requester), Value(user)});
}

void link_buy_order(db::Connection& conn, const std::string& requisition, const std::string& order,
                    const std::string& item) {
  conn.execute(
      "UPDATE Requisition SET requ_buyo_fkey = $2, requ_buoi_fkey = $3 WHERE requ_pkey = $1",
      {Value(requisition), text_or_null(order), text_or_null(item)});
}

std::vector<BuyOrderItem> buy_order_items(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT b.buyo_pkey, i.buoi_pkey, btrim(e.empl_desc) AS comprador, b.buyo_regi_date,"
      " btrim(d.dist_alia) AS fornecedor, i.buoi_prod_fkey FROM Buy_Order_Iten i JOIN Buy_Order b"
      " ON i.buoi_buyo_fkey = b.buyo_pkey LEFT JOIN Employee e ON b.buyo_buye_empl_fkey ="
      " e.empl_pkey LEFT JOIN Distributor d ON b.buyo_dist_fkey = d.dist_pkey WHERE"
      " b.buyo_docu_numb = $1 ORDER BY b.buyo_pkey, i.buoi_pkey",
      {Value(number)});
  std::vector<BuyOrderItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value d = rs.Fields("buyo_regi_date").Value();
    out.push_back({text(rs, "buyo_pkey"), text(rs, "buoi_pkey"), text(rs, "comprador"),
                   text(rs, "fornecedor"), text(rs, "buoi_prod_fkey"),
                   d.is_null() ? vb::DateTime() : d.to_date()});
  }
  return out;
}

SubstitutionFacts substitution_facts(db::Connection& conn, const std::string& requisition) {
  db::Recordset rs = conn.open(
      "SELECT r.requ_prod_fkey, p.prod_fal3_fkey FROM Requisition r LEFT JOIN Product p ON"
      " r.requ_prod_fkey = p.prod_pkey WHERE r.requ_pkey = $1",
      {Value(requisition)});
  if (rs.EOF_()) return {};
  return {true, text(rs, "requ_prod_fkey"), text(rs, "prod_fal3_fkey")};
}

std::string current_item_caption(db::Connection& conn, const std::string& requisition) {
  db::Recordset rs = conn.open(
      "SELECT r.requ_prod_desc_avulso, p.prod_bar__code, p.prod_desc FROM Requisition r LEFT JOIN"
      " Product p ON r.requ_prod_fkey = p.prod_pkey WHERE r.requ_pkey = $1",
      {Value(requisition)});
  if (rs.EOF_()) return {};
  const std::string desc = text(rs, "prod_desc");
  if (!desc.empty()) return text(rs, "prod_bar__code") + " - " + desc;
  return "ITEM SEM CADASTRO: " + text(rs, "requ_prod_desc_avulso");
}

void substitute(db::Connection& conn, const std::string& requisition, const std::string& product,
                const std::string& description, const std::string& source) {
  Marn_Generic::TransactionScope tx(conn, source);
  const Value key(requisition), prod(product);
  conn.execute("UPDATE Requisition SET requ_prod_fkey = $2 WHERE requ_pkey = $1", {key, prod});
  conn.execute(
      "UPDATE Quotation_Distributor_Iten SET qdit_prod_fkey = $2, qdit_prod_desc = $3 WHERE"
      " qdit_proq_id_atendido IN (SELECT q.proq_id FROM Requisition_Liberation l JOIN"
      " Product_Quotation q ON l.relh_proq_fkey = q.proq_pkey WHERE l.relh_requ_fkey = $1)",
      {key, prod, Value(description)});
  conn.execute(
      "UPDATE Product_Quotation SET proq_prod_fkey = $2 WHERE proq_pkey IN (SELECT relh_proq_fkey"
      " FROM Requisition_Liberation WHERE relh_requ_fkey = $1)",
      {key, prod});
  tx.commit();
}

db::Recordset open_linkable(db::Connection& conn, const std::string& order) {
  return conn.open(
      "SELECT '' AS \"S\", r.requ_supervisionada AS requ_supervisionada, u.cuse_alia AS"
      " \"Requisitante\", r.requ_docu_numb AS \"Requisição\", r.requ_regi_date AS \"Emissão\","
      " btrim(p.prod_bar__code) AS \"Código\", p.prod_desc AS \"Descrição\", r.requ_qtde AS"
      " \"Qtde\", r.requ_pkey AS requ_pkey, i.buoi_buyo_fkey AS buoi_buyo_fkey, i.buoi_pkey AS"
      " buoi_pkey, r.requ_prod_fkey AS requ_prod_fkey FROM Requisition r JOIN Product p ON"
      " r.requ_prod_fkey = p.prod_pkey JOIN Buy_Order_Iten i ON r.requ_prod_fkey ="
      " i.buoi_prod_fkey AND i.buoi_buyo_fkey = $1 JOIN VOQ_User u ON r.requ_cuse_fkey ="
      " u.cuse_pkey WHERE r.requ_cotacao = 0 AND r.requ_buoi_fkey IS NULL AND r.requ_buyo_fkey IS"
      " NULL UNION SELECT '', r.requ_supervisionada, u.cuse_alia, r.requ_docu_numb,"
      " r.requ_regi_date, '<ITEM AVULSO>', r.requ_prod_desc_avulso, r.requ_qtde, r.requ_pkey, '',"
      " '', r.requ_prod_fkey FROM Requisition r JOIN VOQ_User u ON r.requ_cuse_fkey = u.cuse_pkey"
      " WHERE r.requ_cotacao = 0 AND r.requ_buyo_fkey IS NULL AND COALESCE(r.requ_prod_fkey, '')"
      " = '' ORDER BY \"Descrição\", \"Requisição\", buoi_pkey",
      {Value(order)});
}

}  // namespace purchasing::requisition_store

namespace purchasing::requisition_store {

std::optional<CostCentre> default_cost_centre(db::Connection& conn, const std::string& site) {
  db::Recordset rs = conn.open(
      "SELECT a.acco_pkey, a.acco_desc FROM Account a WHERE a.acco_pkey = COALESCE((SELECT"
      " s.site_default_acco_fkey FROM Site s WHERE s.site_code = $1 ORDER BY s.site_pkey LIMIT 1), "
      "(SELECT acco_pkey FROM"
      " Account WHERE acco_default = 1 ORDER BY acco_pkey LIMIT 1))",
      {db::Value(site)});
  if (rs.EOF_()) return std::nullopt;
  return CostCentre{text(rs, "acco_pkey"), text(rs, "acco_desc")};
}

}  // namespace purchasing::requisition_store

namespace purchasing::requisition_store {

std::optional<ProductRef> product_by_key(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc, prod_unit FROM Product WHERE prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return ProductRef{text(rs, "prod_pkey"), text(rs, "prod_bar__code"), text(rs, "prod_desc"),
                    text(rs, "prod_unit")};
}

std::optional<ProductRef> product_by_code(db::Connection& conn, const std::string& code,
                                          bool exclude_disposable) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, CASE WHEN $2 AND (prod_fal3_fkey IS NULL OR"
      " prod_fal3_fkey = '01999999') THEN '' ELSE prod_desc END AS prod_desc, prod_unit FROM "
      "Product WHERE"
      " prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(code), db::Value(exclude_disposable)});
  if (rs.EOF_()) return std::nullopt;
  return ProductRef{text(rs, "prod_pkey"), text(rs, "prod_bar__code"), text(rs, "prod_desc"),
                    text(rs, "prod_unit")};
}

}  // namespace purchasing::requisition_store

namespace purchasing::requisition_store {

OrderCheck check_for_purchase_order(db::Connection& conn, const std::vector<std::string>& keys) {
  OrderCheck check;
  for (const std::string& k : keys) {
    const RowFacts f = facts_of(conn, k);
    if (!f.buy_order.empty()) {
      check.stop = OrderCheck::Stop::AlreadyOrdered;
      break;
    }
    if (f.product.empty()) {
      check.stop = OrderCheck::Stop::FreeText;
      break;
    }
    if (f.supervised == 0) check.unsupervised = true;
  }
  return check;
}

}  // namespace purchasing::requisition_store

namespace purchasing::requisition_store {

std::string project_name(db::Connection& conn, const std::string& project_id) {
  db::Recordset rs = conn.open("SELECT proj_nome FROM Projetos WHERE proj_pkey::text = $1",
                               {db::Value(vb::Trim(project_id))});
  return rs.EOF_() ? std::string() : text(rs, "proj_nome");
}

}  // namespace purchasing::requisition_store
