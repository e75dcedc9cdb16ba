#include "production/orders/order_posting.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "production/programming/posting_store.h"
#include "products/pricing/Cls_Product.h"

namespace production {

std::string posting_destination(db::Connection& conn, const std::string& order,
                                const std::string& finished_goods) {
  db::Recordset rs = conn.open(
      "SELECT (NOT COALESCE(p.pror_ignorar_quarentena, 0) <> 0)"
      " AND COALESCE(t.poty_habilitar_quarentena, 0) <> 0"
      " AND COALESCE((SELECT almx_exige_quarentena FROM Almoxarifados WHERE almx_pkey = $2),"
      " false),"
      " (SELECT almx_pkey FROM Almoxarifados WHERE COALESCE(almx_quarentena, false)"
      "  ORDER BY almx_pkey LIMIT 1)"
      " FROM Production_Order p LEFT JOIN Production_Order_Type t ON t.poty_pkey ="
      " btrim(p.pror_poty_fkey) AND btrim(p.pror_poty_fkey) <> '' WHERE p.pror_pkey = $1",
      {db::Value(order), db::Value(finished_goods)});
  if (rs.EOF_() || !rs.Fields(0).Value().to_bool()) return finished_goods;
  const std::string quarantine = core::trimmed(rs, 1);
  return quarantine.empty() ? finished_goods : quarantine;
}

namespace {

// Locks the programming and, when it was not posted meanwhile (on another workstation), writes
// the components' used quantities and posts the production through the core, inside the
// caller's transaction. Without `partial` any posting already made refuses it; with it, only
// one made since the dialog loaded. False when refused or the core refused.
bool post_locked(db::Connection& conn, const std::string& programming, const PostingAnswer& answer,
                 const std::string& work_in_process, std::string destination, bool partial) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(prom_qty_produzido, 0), COALESCE(prom_qty_perdido, 0) FROM"
      " Production_Order_Moviment WHERE prom_pkey = $1 FOR UPDATE",
      {db::Value(programming)});
  if (rs.EOF_()) return false;
  const double produced = taken2(sql::number(rs, 0));
  if (partial ? taken2(produced + sql::number(rs, 1)) != taken2(answer.posted_at_load)
              : produced > 0)
    return false;
  // The components' used quantities go with the stock posting: kept together or not at all.
  posting::apply_history(conn, answer.history);
  const double manual = answer.method == 3 ? answer.unit_cost : 0;
  Cls_OP op;
  if (partial) op.Expect_Posted(answer.posted_at_load);
  return op.Produzir(answer.finished, programming, answer.produced, answer.lost, answer.finished,
                     answer.unit_cost, answer.method, work_in_process, destination, manual);
}

}  // namespace

bool post_programming(db::Connection& conn, const PostingRequest& q) {
  Marn_Generic::TransactionScope tx(conn, "frmOP.CommandBars_Progr.Execute()", "Produzir");
  if (!post_locked(conn, q.programming, q.answer, q.work_in_process,
                   posting_destination(conn, q.order, q.finished_goods), false)) {
    tx.rollback();
    return false;
  }
  // The replacement cost follows the posting inside its transaction, so that a posting is
  // never kept without it nor the cost without the posting.
  // The order's product by the code the form shows; none found (no code) sets no cost.
  db::Recordset found = conn.open(
      "SELECT prod_pkey FROM Product WHERE btrim(prod_bar__code) = $1 ORDER BY"
      " prod_pkey LIMIT 1",
      {db::Value(q.product_code)});
  const std::string product = found.EOF_() ? std::string() : core::trimmed(found, 0);
  if (!product.empty() && Session().DatabaseUpper() != "RUVO" &&
      Session().CustomizationId != "GDR") {
    conn.execute("UPDATE Product SET prod_buy__pric = $2 WHERE prod_pkey = $1",
                 {db::Value(product), db::Value(q.answer.unit_cost)});
    std::string source = "Ordem de Produção";
    products::Cls_Product().Gerar_Log_Custo_Reposicao(
        product, q.answer.unit_cost, source,
        "frmOP.CommandBars_Progr.Execute() | Prom_Pkey = " + q.programming);
  }
  tx.commit();
  return true;
}

bool post_console_programming(db::Connection& conn, const std::string& programming,
                              const PostingAnswer& answer, const std::string& work_in_process,
                              const std::string& finished_goods) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_Maintenance.Baixar_Programacao()", "Produzir");
  if (!post_locked(conn, programming, answer, work_in_process, finished_goods, true)) {
    tx.rollback();
    return false;
  }
  tx.commit();
  return true;
}

}  // namespace production
