#include "purchasing/requisitions/requisition_store.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace purchasing::requisition_store {

namespace {

using db::Value;

Value text_or_null(const std::string& s) { return vb::Trim(s).empty() ? Value::null() : Value(s); }

std::string text(const db::Recordset& rs, const char* column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}

vb::Currency amount(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}
vb::Currency amount(const db::Recordset& rs, const char* column) {
  return amount(rs.Fields(column).Value());
}

// Cut (never rounded) to two decimals.
vb::Currency cut2(vb::Currency c) { return vb::Currency::from_raw(c.raw() / 100 * 100); }

Value quantity(vb::Currency c) { return Value(c.to_string()); }

// The released total of the requisition `r` as a lateral column "released".
constexpr const char* kReleased =
    " LEFT JOIN LATERAL (SELECT SUM(relh_qtde_liberada) AS released FROM Requisition_Liberation"
    " WHERE relh_requ_fkey = r.requ_pkey) l ON true";
constexpr const char* kPendingExpr =
    "TRUNC(COALESCE(r.requ_qtde, 0), 2) - TRUNC(COALESCE(l.released, 0), 2)";

}  // namespace

std::string status_caption(long status) {
  switch (status) {
    case kAwaiting:
      return "Aguardando Atendimento";
    case kAttended:
      return "Requisição Atendida";
    case kRejected:
      return "Requisição Rejeitada";
    default:
      return std::to_string(status);
  }
}

std::string create(db::Connection& conn, NewRequisition& r) {
  if (vb::Trim(r.site).empty()) r.site = "001";
  Marn_Generic::TransactionScope tx(conn, "Cls_Buy_Requisition.Add_Requisition_New()");
  core::lock_numbering(conn, "Requisition");
  const vb::DateTime today = vb::Date();
  const std::string prefix =
      fmt::format("{:02}{:02}{:02}", today.day(), today.month(), today.year() % 100);
  const Value site(vb::Trim(r.site));
  const long count =
      conn.open(
              "SELECT COUNT(*) AS n FROM Requisition WHERE requ_site = $1 AND requ_regi_date >= $2"
              " AND requ_regi_date < $3",
              {site, Value(today), Value(vb::DateAdd("d", 1, today))})
          .Fields("n")
          .Value()
          .to_long();
  std::string number;
  for (long n = 1; n <= 100 && number.empty(); ++n) {
    const std::string candidate = prefix + std::to_string(count + n);
    if (conn.open("SELECT 1 FROM Requisition WHERE requ_site = $1 AND requ_docu_numb = $2",
                  {site, Value(candidate)})
            .EOF_())
      number = candidate;
  }
  if (number.empty())
    throw vb::RuntimeError(5,
                           "Não foi possível numerar a requisição: todos os números do dia estão "
                           "em uso.",
                           "Cls_Buy_Requisition.Add_Requisition_New()");

  std::string document = vb::Trim(r.document);
  if (!vb::Trim(r.sell_order).empty() && document.empty()) {
    db::Recordset so = conn.open("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1",
                                 {Value(vb::Trim(r.sell_order))});
    if (!so.EOF_()) document = text(so, "vivi_docu_numb");
  }
  const std::string key = text(conn.open("SELECT NEWID() AS k"), "k");
  const bool has_product = !vb::Trim(r.product).empty();
  const bool sales_link = !vb::Trim(r.sell_item).empty() && !vb::Trim(r.sell_order).empty();
  const std::string project = vb::Trim(r.project_id);
  conn.execute(
      "INSERT INTO Requisition (requ_pkey, requ_site, requ_docu_numb, requ_documento,"
      " requ_regi_date, requ_data_esperada, requ_prod_fkey, requ_prod_desc_avulso, requ_qtde,"
      " requ_vivi_fkey, requ_seli_fkey, requ_pror_fkey, requ_stat, requ_cuse_fkey, requ_memo,"
      " requ_proj_id) VALUES ($1, $2, $3, $4, GETDATE(), $5, $6, $7, $8::numeric, $9, $10, $11, 1,"
      " $12, $13, $14::integer)",
      {Value(key), site, Value(number), Value(document),
       r.expected ? Value(r.expected->date_part()) : Value::null(),
       has_product ? Value(vb::Trim(r.product)) : Value::null(),
       has_product ? Value::null() : Value(r.free_text), quantity(r.quantity),
       sales_link ? Value(vb::Trim(r.sell_order)) : Value::null(),
       sales_link ? Value(vb::Trim(r.sell_item)) : Value::null(),
       !sales_link ? text_or_null(vb::Trim(r.production_order)) : Value::null(),
       text_or_null(r.user), Value(vb::Trim(r.memo)),
       project.empty() ? Value::null() : Value(project)});
  for (const Share& s : r.shares) add_share(conn, key, s);
  tx.commit();
  return key;
}

void add_share(db::Connection& conn, const std::string& requisition, const Share& share) {
  conn.execute(
      "INSERT INTO Requisition_Account (rqacc_requ_fkey, rqacc_acco_fkey, rqacc_percent)"
      " VALUES ($1, $2, $3::numeric)",
      {Value(requisition), Value(share.account), quantity(share.percent)});
}

void add_release(db::Connection& conn, const Release& release) {
  Marn_Generic::TransactionScope tx(conn, "Cls_Buy_Requisition.Add_Requisition_Liberation_New()");
  // The row lock keeps two releases of one requisition from judging its status on the same sum.
  db::Recordset r =
      conn.open("SELECT requ_vivi_fkey, requ_qtde FROM Requisition WHERE requ_pkey = $1 FOR UPDATE",
                {Value(release.requisition)});
  const bool sales_order = !r.EOF_() && !text(r, "requ_vivi_fkey").empty();
  const vb::Currency pending_part =
      release.status != 3 && sales_order ? release.quantity : vb::Currency();
  if (release.status == -1) {
    const vb::Currency released = amount(conn.open("SELECT SUM(relh_qtde_liberada) AS s FROM"
                                                   " Requisition_Liberation WHERE"
                                                   " relh_requ_fkey = $1",
                                                   {Value(release.requisition)}),
                                         "s");
    const vb::Currency requested = r.EOF_() ? vb::Currency() : amount(r, "requ_qtde");
    if (!r.EOF_() && cut2(requested) <= cut2(released) + release.quantity)
      conn.execute("UPDATE Requisition SET requ_stat = 2 WHERE requ_pkey = $1",
                   {Value(release.requisition)});
  } else {
    conn.execute("UPDATE Requisition SET requ_stat = 3 WHERE requ_pkey = $1",
                 {Value(release.requisition)});
  }
  conn.execute(
      "INSERT INTO Requisition_Liberation (relh_pkey, relh_regi_date, relh_requ_fkey,"
      " relh_qtde_liberada, relh_qtde_pendente, relh_fiit_fkey, relh_cuse_fkey, relh_memo,"
      " relh_proq_fkey, relh_buyo_fkey) VALUES (NEWID(), GETDATE(), $1, $2::numeric,"
      " $3::numeric, $4, $5, $6, $7, $8)",
      {Value(release.requisition), quantity(release.quantity), quantity(pending_part),
       text_or_null(release.inbound_item), text_or_null(release.user), Value(release.memo),
       release.quotation.empty() ? Value::null() : Value(release.quotation),
       release.buy_order.empty() ? Value::null() : Value(release.buy_order)});
  tx.commit();
}

void remove(db::Connection& conn, const std::string& requisition) {
  Marn_Generic::TransactionScope tx(conn, "Cls_Buy_Requisition.Delete()");
  const Value key(requisition);
  conn.execute("DELETE FROM Requisition_Liberation WHERE relh_requ_fkey = $1", {key});
  conn.execute("DELETE FROM Requisition_Account WHERE rqacc_requ_fkey = $1", {key});
  conn.execute("DELETE FROM Requisition WHERE requ_pkey = $1", {key});
  tx.commit();
}

vb::Currency pending(db::Connection& conn, const std::string& product, const std::string& sell_item,
                     const std::string& requisition) {
  return amount(
      conn.open(fmt::format("SELECT SUM({}) AS p FROM Requisition r{} WHERE"
                            " r.requ_prod_fkey = $1 AND ($2 = '' OR r.requ_seli_fkey ="
                            " $2) AND ($3 = '' OR r.requ_pkey = $3)",
                            kPendingExpr, kReleased),
                {Value(product), Value(vb::Trim(sell_item)), Value(vb::Trim(requisition))}),
      "p");
}

vb::Currency pending_of(db::Connection& conn, const std::string& requisition) {
  return amount(
      conn.open(fmt::format("SELECT SUM({}) AS p FROM Requisition r{} WHERE r.requ_pkey = $1",
                            kPendingExpr, kReleased),
                {Value(requisition)}),
      "p");
}

std::optional<vb::Currency> free_of_item(db::Connection& conn, const std::string& sell_item) {
  if (conn.open("SELECT 1 FROM Requisition WHERE requ_seli_fkey = $1 LIMIT 1", {Value(sell_item)})
          .EOF_())
    return std::nullopt;
  return amount(conn.open("SELECT SUM(l.relh_qtde_liberada) AS f FROM Requisition_Liberation l"
                          " JOIN Requisition r ON l.relh_requ_fkey = r.requ_pkey WHERE"
                          " r.requ_seli_fkey = $1 AND l.relh_qtde_pendente > 0",
                          {Value(sell_item)}),
                "f");
}

vb::Currency consume(db::Connection& conn, const std::vector<std::string>& sell_orders,
                     const std::string& product, vb::Currency quantity_left) {
  if (sell_orders.empty() || quantity_left <= vb::Currency()) return quantity_left;
  std::vector<Value> params{Value(product)};
  std::string in;
  for (const std::string& o : sell_orders) {
    params.emplace_back(o);
    in += (in.empty() ? "$" : ", $") + std::to_string(params.size());
  }
  Marn_Generic::TransactionScope tx(conn, "Cls_Buy_Requisition.Set_Requisition_Use()");
  db::Recordset rs = conn.open(
      "SELECT l.relh_pkey, l.relh_qtde_pendente FROM Requisition_Liberation l JOIN"
      " Requisition r ON l.relh_requ_fkey = r.requ_pkey WHERE r.requ_prod_fkey = $1 AND"
      " r.requ_vivi_fkey IN (" +
          in +
          ") AND l.relh_qtde_pendente > 0 ORDER BY l.relh_regi_date, l.relh_pkey"
          " FOR UPDATE OF l",
      params);
  for (; !rs.EOF_() && quantity_left > vb::Currency(); rs.MoveNext()) {
    const vb::Currency part = amount(rs, "relh_qtde_pendente");
    const Value key = rs.Fields("relh_pkey").Value();
    if (quantity_left > part) {
      quantity_left -= part;
      conn.execute("UPDATE Requisition_Liberation SET relh_qtde_pendente = 0 WHERE relh_pkey = $1",
                   {key});
    } else {
      conn.execute(
          "UPDATE Requisition_Liberation SET relh_qtde_pendente = relh_qtde_pendente -"
          " $2::numeric WHERE relh_pkey = $1",
          {key, quantity(cut2(quantity_left))});
      quantity_left = vb::Currency();
    }
  }
  tx.commit();
  return quantity_left;
}

std::vector<WaitingRequisition> waiting_for(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open(
      fmt::format("SELECT r.requ_pkey, r.requ_docu_numb, r.requ_regi_date, c.cust_desc, {0} AS p"
                  " FROM Requisition r LEFT JOIN Sell_Order v ON r.requ_vivi_fkey = v.vivi_pkey"
                  " LEFT JOIN Customer c ON v.vivi_cust_fkey = c.cust_pkey{1} WHERE"
                  " r.requ_prod_fkey = $1 AND {0} > 0 ORDER BY r.requ_regi_date, r.requ_pkey",
                  kPendingExpr, kReleased),
      {Value(product)});
  std::vector<WaitingRequisition> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value date = rs.Fields("requ_regi_date").Value();
    out.push_back({text(rs, "requ_pkey"), text(rs, "requ_docu_numb"),
                   date.is_null() ? vb::DateTime() : date.to_date(), text(rs, "cust_desc"),
                   amount(rs, "p")});
  }
  return out;
}

std::vector<InboundItem> inbound_items(db::Connection& conn, const std::string& document) {
  // An item offered before (the document saved again before its goods were received) only
  // offers what its earlier releases left.
  db::Recordset rs = conn.open(
      "SELECT i.fiit_pkey, i.fiit_prod_fkey, d.fiin_code, t.dist_desc, i.fiit_qtde_pend -"
      " COALESCE((SELECT SUM(x.relh_qtde_liberada) FROM Requisition_Liberation x WHERE"
      " x.relh_fiit_fkey = i.fiit_pkey), 0) AS balance FROM Fiscal_Document_In_Item i JOIN"
      " Fiscal_Document_In d ON i.fiit_fiin_fkey = d.fiin_pkey JOIN Distributor t ON"
      " d.fiin_dist_fkey = t.dist_pkey WHERE i.fiit_fiin_fkey = $1 AND i.fiit_qtde_pend > 0"
      " ORDER BY i.fiit_id, i.fiit_pkey",
      {Value(document)});
  std::vector<InboundItem> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "fiit_pkey"), text(rs, "fiit_prod_fkey"), text(rs, "fiin_code"),
                   text(rs, "dist_desc"), amount(rs, "balance")});
  return out;
}

void fill_release_summary(db::Connection& conn, const std::string& document,
                          const std::string& workstation) {
  Marn_Generic::TransactionScope tx(conn, "Cls_Buy_Requisition.Report_Free_Requisition()");
  const Value w(vb::Trim(workstation));
  conn.execute("DELETE FROM Report_Requisition_Free WHERE rprq_comp_name = $1", {w});
  conn.execute(
      "INSERT INTO Report_Requisition_Free SELECT NEWID(), i.fiit_pkey, i.fiit_prod_desc,"
      " i.fiit_fiin_fkey, r.requ_vivi_fkey, 1, s.seli_localizacao, l.relh_qtde_liberada,"
      " v.vivi_docu_numb, i.fiit_qty, e.sell_alia, v.vivi_regi_date, d.fiin_code, d.fiin_dist_fkey,"
      " t.dist_desc, v.vivi_cust_fkey, c.cust_desc, $2 FROM Requisition_Liberation l JOIN"
      " Fiscal_Document_In_Item i ON l.relh_fiit_fkey = i.fiit_pkey JOIN Fiscal_Document_In d ON"
      " i.fiit_fiin_fkey = d.fiin_pkey JOIN Distributor t ON d.fiin_dist_fkey = t.dist_pkey JOIN"
      " Requisition r ON l.relh_requ_fkey = r.requ_pkey JOIN Sell_Order_Iten s ON r.requ_seli_fkey"
      " = s.seli_pkey JOIN Sell_Order v ON s.seli_vivi_fkey = v.vivi_pkey JOIN Seller e ON"
      " v.vivi_sell_fkey = e.sell_pkey JOIN Customer c ON v.vivi_cust_fkey = c.cust_pkey WHERE"
      " i.fiit_fiin_fkey = $1",
      {Value(document), w});
  // An order is incomplete while any of its products still waits for a requisition quantity.
  conn.execute(fmt::format("UPDATE Report_Requisition_Free w SET rprq_complete = 0 WHERE"
                           " w.rprq_comp_name = $1 AND EXISTS (SELECT 1 FROM Sell_Order_Iten s"
                           " WHERE s.seli_vivi_fkey = w.rprq_vivi_fkey AND (SELECT SUM({}) FROM"
                           " Requisition r{} WHERE r.requ_prod_fkey = s.seli_prod_fkey) > 0)",
                           kPendingExpr, kReleased),
               {w});
  tx.commit();
}

}  // namespace purchasing::requisition_store
