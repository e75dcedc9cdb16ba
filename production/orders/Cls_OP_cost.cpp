// The cost of a finished schedule recomputed from its consumed components, and the child
// orders of an existing order's manufactured components.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "products/pricing/Cls_Product.h"
#include "stock/posting/Cls_Stock.h"

namespace production {

using sql::conn;
using sql::number;

// Keeps one entry for each pair of product and warehouse. A repeated pair keeps the earliest start
// and, once marked as an entry, stays marked: day 10 without the mark followed by day 5 with it
// leaves day 5, marked.
void KardexReplays::add(const std::string& product, const std::string& warehouse, vb::DateTime from,
                        bool entry) {
  const auto [it, added] = pending_.try_emplace({product, warehouse}, Pending{from, entry});
  if (added) return;
  if (from < it->second.from) it->second.from = from;
  it->second.entry = it->second.entry || entry;
}

// Replays a pair ahead of run(), but only when an entry of the product is among its changes. Other
// pairs stay in the list and wait for run().
void KardexReplays::flush(const std::string& product, const std::string& warehouse) {
  const auto it = pending_.find({product, warehouse});
  if (it == pending_.end() || !it->second.entry) return;
  // Copied out first, because the erase that follows ends the life of what the iterator points to.
  const vb::DateTime from = it->second.from;
  pending_.erase(it);
  stock::Cls_Stock().Recalculate_Kardex(product, from, warehouse);
}

void KardexReplays::run() {
  stock::Cls_Stock stock;
  // The list is cleared only after the whole loop, so an exception in a replay leaves the entries
  // in place.
  for (const auto& [key, p] : pending_) stock.Recalculate_Kardex(key.first, p.from, key.second);
  pending_.clear();
}

// Reprices what a finished schedule consumed, then sets the cost of its finished product from the
// new total. When the caller passes its own replays list, the kardex replays are only noted there
// and the caller must call run() on it; several schedules can then share one replay for each
// product and warehouse.
bool Cls_OP::Update_Cust_Prom(const std::string& sProm_Pkey, bool bCusto_Medio,
                              KardexReplays* replays) {
  vb::BusyPointer busy;
  db::Recordset head = conn().open(
      "SELECT m.prom_qty_produzido, m.prom_end__date, p.pror_wip_almx_fkey, p.pror_pa_almx_fkey,"
      " p.pror_prod_fkey FROM Production_Order_Moviment m JOIN Production_Order p"
      " ON p.pror_pkey = m.prom_pror_fkey WHERE m.prom_pkey = $1",
      {db::Value(sProm_Pkey)});
  // A schedule that is missing, produced nothing or has no end date is turned away before the
  // first write.
  if (head.EOF_() || number(head, 0) <= 0 || head.Fields(1).Value().is_null()) return false;
  const vb::DateTime day = head.Fields(1).Value().to_date();
  const std::string wip = core::trimmed(head, 2);
  const std::string finished = core::trimmed(head, 3);
  const std::string product = core::trimmed(head, 4);
  stock::Cls_Stock stock;

  Marn_Generic::TransactionScope tx("Cls_OP.Update_Cust_Prom()");
  // Each component's kardex is replayed once, after all its rows were repriced.
  KardexReplays own;
  KardexReplays& pending = replays ? *replays : own;
  db::Recordset records = conn().open(
      "SELECT prhy_pkey, prhy_prod_fkey, prhy_baixa_kard_fkey FROM"
      " Production_Order_Moviment_History WHERE prhy_prom_fkey = $1 ORDER BY prhy_id",
      {db::Value(sProm_Pkey)});
  for (; !records.EOF_(); records.MoveNext()) {
    const std::string component = core::trimmed(records, 1);
    const std::string write_off = core::text_of(records, 2);
    double cost = 0;
    if (bCusto_Medio) {
      // With average cost, this component may be the finished product of a schedule repriced
      // earlier into the same list. Its entry has to be replayed before the average is read, or
      // the old average would be used.
      pending.flush(component, wip);
      double last = 0;
      stock.GetTotal_Qty_Retroative(component, day, wip, last, cost, write_off, "23:59:59");
    } else {
      std::string invoice;
      cost =
          products::Cls_Product().Get_Custo_Ultima_Entrada(component, day, invoice, false, false);
    }
    // The record keeps the cost together with how it was found: M for the average, R for the last
    // entry.
    conn().execute(
        "UPDATE Production_Order_Moviment_History SET prhy_custo = $2, prhy_tipo_valorizacao = $3"
        " WHERE prhy_pkey = $1",
        {db::Value(core::text_of(records, 0)), db::Value(cost),
         db::Value(bCusto_Medio ? "M" : "R")});
    // A record that wrote nothing off has no kardex row to reprice.
    if (write_off.empty()) continue;
    conn().execute("UPDATE Kardex SET kard_custo = $2 WHERE kard_pkey = $1::bigint",
                   {db::Value(write_off), db::Value(cost)});
    // Consumption is noted without the entry mark, so it does not make flush() replay the pair
    // early.
    pending.add(component, wip, day, false);
  }
  // Read after the loop, because it adds up the costs just written. 3 units at 2.00 and 5 at 1.20
  // make 12.00, and a finished row of 4 units then gets 3.00 each.
  const double total = sql::scalar_number(
      "SELECT COALESCE(SUM(prhy_saldo_utilizado * prhy_custo), 0) FROM"
      " Production_Order_Moviment_History WHERE prhy_prom_fkey = $1",
      {db::Value(sProm_Pkey)});
  // A row of no quantity keeps its cost: there is nothing to divide by.
  conn().execute(
      "UPDATE Kardex SET kard_custo = $3 / kard_qtde WHERE kard_prom_fkey = $1 AND"
      " kard_prod_fkey = $2 AND COALESCE(kard_qtde, 0) <> 0",
      {db::Value(sProm_Pkey), db::Value(product), db::Value(taken2(total))});
  // Marked as an entry, so a later schedule in the same list that consumes this product makes
  // flush() replay it first.
  pending.add(product, finished, day, true);
  // A private list is replayed here, before the commit; a shared one is left to its owner.
  if (!replays) own.run();
  conn().execute(
      "UPDATE Production_Order_Moviment SET prom_baseado_custo_medio = $2 WHERE prom_pkey = $1",
      {db::Value(sProm_Pkey), db::Value(bCusto_Medio ? 1 : 0)});
  tx.commit();
  return true;
}

// Goes through the component lines of an existing order that belong to no schedule and creates a
// child order for each manufactured one that is not covered. Nothing to do counts as success, so
// an unknown order returns true as well.
bool Cls_OP::Add_Cascata(const std::string& sProrPkey, bool bCascataIntegral,
                         const std::string& sLOG_Mensagem) {
  db::Recordset order = conn().open(
      "SELECT pror_prev_date, pror_entrada_moty_fkey, pror_saida_moty_fkey, pror_mp_almx_fkey,"
      " pror_pa_almx_fkey, pror_wip_almx_fkey, pror_poty_fkey, pror_classificacao,"
      " pror_post_fkey, pror_proj_id FROM Production_Order WHERE pror_pkey = $1",
      {db::Value(sProrPkey)});
  if (order.EOF_()) return true;
  // An order without a due date gives its children none to count back from: nothing is made.
  if (order.Fields(0).Value().is_null()) return true;
  const vb::DateTime due = order.Fields(0).Value().to_date();
  moty_entrada_ = core::trimmed(order, 1);
  moty_saida_ = core::trimmed(order, 2);
  refresh_moves_stock(sProrPkey);
  cascata_integral_ = bCascataIntegral;
  const std::string mp = core::trimmed(order, 3), pa = core::trimmed(order, 4),
                    wip = core::trimmed(order, 5), type = core::trimmed(order, 6),
                    classification = core::trimmed(order, 7), status = core::trimmed(order, 8),
                    project = core::trimmed(order, 9);

  // The reservation is brought up to date before the loop, because the available balances read
  // there depend on it.
  Ajustar_Empenho(sProrPkey, "");
  db::Recordset lines = conn().open(
      "SELECT i.poit_prod_fkey, i.poit_qty_requisitado, btrim(COALESCE(p.prod_prmo_fkey, '')),"
      " COALESCE(p.prod_lead_time, 0) FROM Production_Order_Moviment_Itens i JOIN Product p"
      " ON p.prod_pkey = i.poit_prod_fkey WHERE i.poit_pror_fkey = $1 AND i.poit_prom_fkey IS NULL"
      " ORDER BY p.prod_desc, i.poit_pkey",
      {db::Value(sProrPkey)});
  // Add() below runs on this same object, and Add_Itens_New sets movimenta_estoque_ from the order
  // it writes. The copy holds this order's value for the whole loop.
  const bool moves = movimenta_estoque_;
  stock::Cls_Stock stock;
  for (; !lines.EOF_(); lines.MoveNext()) {
    // A component without a technical sheet of its own is not manufactured and gets no child
    // order.
    if (!moves || core::text_of(lines, 2).empty()) continue;
    const std::string component = core::trimmed(lines, 0);
    const double required = taken2(number(lines, 1));
    // The requirement is added back to the available balance, then what is already in production
    // is added. Required 10, available -4 and 1 in production give a cover of 7, which leaves 3 to
    // make. A full cascade ignores all cover.
    const double covered = bCascataIntegral ? 0
                                            : required + stock.GetActual_Qty(component, "", wip) +
                                                  Get_Saldo_EmProducao(component);
    double q = required;
    // Cover of zero or less leaves the full requirement. Subtracting it would inflate the order:
    // required 10 with a cover of -5 would come to 15.
    if (covered > 0) q = required > covered ? required - covered : 0;
    if (q <= 0) continue;
    OrderRequest child;
    child.sProdPkey = component;
    child.dQtde = q;
    // The child is due the component's lead time before the parent. Fractions of a day count: 1.5
    // days go back 36 hours.
    child.dtData_Prevista = vb::DateTime::from_micros(
        due.micros() - static_cast<std::int64_t>(number(lines, 3) * vb::DateTime::kMicrosPerDay));
    child.sMoty_Entrada = moty_entrada_;
    child.sMoty_Saida = moty_saida_;
    child.sDEP_Pror_Fkey = sProrPkey;
    child.dDep_Qtde = q;
    child.dEmissao = Marn_Generic::GetServerDate();
    child.sMP_Almx_Fkey = mp;
    child.sPA_Almx_Fkey = pa;
    child.sWIP_Almx_Fkey = wip;
    child.eValorizacao = 1;
    child.sPoty_Pkey = type;
    child.sPost_Pkey = status;
    child.sClassificacao = classification;
    child.bForcar_Cascata = true;
    child.sProjeto_ID = project;
    child.sLOG_Mensagem = sLOG_Mensagem;
    Add(child);
  }
  return true;
}

}  // namespace production
