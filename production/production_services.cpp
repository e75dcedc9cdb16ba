/*
 * Connects the sales and purchasing areas to the production order core by filling the function
 * slots they call, so that neither has to include Cls_OP. Installation only stores the functions;
 * the work happens when a slot is called, on the connection the caller passes or inside Cls_OP.
 * Most slots are thin calls or single queries, while program_and_post runs a whole production in
 * one transaction: lock, programming, component rows, unit cost, posting. The detail dialog goes
 * the other way: a higher area puts it into the session's ProductionForms, and it is looked up at
 * each use, so it may be installed after these services.
 */
#include "production/production_services.h"

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "production/orders/order_details.h"
#include "purchasing/production_link.h"
#include "sales/sell_orders/sell_order_services.h"
#include "stock/posting/Cls_Stock.h"

namespace production {

// Kept in the session and returned by reference, so that the area owning the forms can assign them
// here and later calls find them.
ProductionForms& production_forms() { return Session().State<ProductionForms>(); }

namespace {

// After the sales order's save: each listed item's production order gets the answers of its
// detail dialog, until the user applies one answer to every remaining item.
void ask_production_order_details(db::Connection& conn, const std::vector<std::string>& items) {
  // An empty slot means that the dialog is not there: nothing is asked and no order is touched.
  const auto& dialog = production_forms().order_detail_dialog;
  if (!dialog) return;
  // Declared outside the loop because the answers and the apply-to-all flag must survive from one
  // item to the next. With items A, B and C and the flag set while answering B, the dialog opens
  // for A and B, and C is written with B's answers.
  clsOP_Opcoes options;
  for (const std::string& item : items) {
    const std::optional<ItemProductionOrder> order = item_production_order(conn, item);
    // An item without a production order is passed over without a question.
    if (!order) continue;
    if (!options.Aplicar_Para_Todos)
      dialog("[" + vb::Trim(order->bar_code) + "] - [" + vb::Trim(order->description) + "]",
             options);
    // Runs for each order found, whether its dialog was shown or the earlier answers were reused.
    write_detail_options(conn, *order, options);
  }
}

}  // namespace

// Reaches the orders through their dependency links, so every order linked to the item gets the
// date, and an order shared by several items keeps the date written last. An item without links
// changes nothing.
void set_item_orders_forecast(db::Connection& conn, const std::string& seli_pkey,
                              const vb::DateTime& date) {
  conn.execute(
      "UPDATE Production_Order SET pror_prev_date = $1 WHERE pror_pkey IN (SELECT"
      " podp_pror_fkey FROM Production_Order_Dependency WHERE podp_seli_fkey = $2)",
      {db::Value(date), db::Value(seli_pkey)});
}

void install_production_engine_services() {
  purchasing::replenishment::ProductionLink& link = purchasing::replenishment::production_link();
  link.final_dependent = [](const std::string& order, std::string& item, std::string& top) {
    return Cls_OP().Get_Dependente_Final(order, item, top);
  };
  // The balance returned by Get_Saldo_EmProducao is dropped; what the caller gets is the text left
  // in the statement, which goes in as "1".
  link.in_production_statement = [](const std::string& product, const std::string& warehouse) {
    std::string statement = "1";
    Cls_OP().Get_Saldo_EmProducao(product, warehouse, 0, &statement);
    return statement;
  };
  sales::SellOrderServices& s = sales::sell_order_services();
  // Gives one entry per dependency link of the item, sorted by order number and then by key so
  // that equal numbers keep a fixed order. An order without programmings is still listed, with a
  // count of 0.
  s.line_production_orders = [](db::Connection& conn, const std::string& seli_pkey) {
    std::vector<sales::LineProductionOrder> out;
    db::Recordset rs = conn.open(
        "SELECT p.pror_pkey, p.pror_docu_numb, p.pror_qty, (SELECT COUNT(*) FROM"
        " Production_Order_Moviment m WHERE m.prom_pror_fkey = p.pror_pkey) FROM"
        " Production_Order_Dependency d JOIN Production_Order p ON p.pror_pkey = d.podp_pror_fkey"
        " WHERE d.podp_seli_fkey = $1 ORDER BY p.pror_docu_numb, p.pror_pkey",
        {db::Value(seli_pkey)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      out.push_back({.pror_pkey = core::text_of(rs, 0),
                     .pror_docu_numb = core::text_of(rs, 1),
                     .pror_qty = sql::number(rs, 2),
                     .programmings = static_cast<int>(sql::number(rs, 3))});
    }
    return out;
  };
  s.production_order_started = [](db::Connection&, const std::string& pror_pkey) {
    return Cls_OP().Was_Movimented(pror_pkey);
  };
  s.delete_production_order = [](db::Connection&, const std::string& pror_pkey,
                                 const std::string& log) { Cls_OP().Delete_OP(pror_pkey, log); };
  s.add_production_order = [](db::Connection&, const sales::ProductionOrderRequest& q,
                              std::string& pror_pkey) {
    OrderRequest r;
    r.sProdPkey = q.sProdPkey;
    r.dQtde = q.dQtde;
    r.dtData_Prevista = q.dtData_Prevista;
    r.sMoty_Entrada = q.sMoty_Entrada;
    r.sMoty_Saida = q.sMoty_Saida;
    r.sDEP_Vivi_Fkey = q.sDEP_Vivi_Fkey;
    r.sDEP_Seli_Fkey = q.sDEP_Seli_Fkey;
    // The link to the sales item covers the whole order: a request for 50 makes an order of 50
    // with 50 assigned to the item.
    r.dDep_Qtde = q.dQtde;
    r.dEmissao = q.dEmissao;
    r.sMP_Almx_Fkey = q.sMP_Almx_Fkey;
    r.sPA_Almx_Fkey = q.sPA_Almx_Fkey;
    r.sWIP_Almx_Fkey = q.sWIP_Almx_Fkey;
    r.eValorizacao = q.eValorizacao;
    r.sMemo = q.sMemo;
    r.bInspecao = q.bInspecao;
    r.sInspecaoMemo = q.sInspecaoMemo;
    r.sTipoInspecao = q.sTipoInspecao;
    r.sDesenho = q.sDesenho;
    r.bDesenho_Aprovado_Cliente = q.bDesenho_Aprovado_Cliente;
    r.bRQT = q.bRQT;
    r.bIgnorar_Quarentena = q.bIgnorar_Quarentena;
    r.sProjeto_ID = q.sProjeto_ID;
    r.sLOG_Mensagem = q.sLOG_Mensagem;
    Cls_OP op;
    // The caller's key is written only on success; after a refusal it keeps its former value.
    if (!op.Add(r)) return false;
    pror_pkey = op.Pror_Pkey();
    return true;
  };
  s.program_and_post = [](db::Connection& conn, const std::string& pror_pkey, double quantity,
                          const std::string& wip, const std::string& pa) {
    // One schedule of the whole quantity, each component line consumed at its structure
    // quantity, posted at average cost with the components' average cost as the unit cost.
    // The order is locked first: when another workstation programmed it meanwhile, its
    // production is that one and nothing is posted again.
    Marn_Generic::TransactionScope tx(conn, "Cls_Sell_Order.Generate_Suvinil_OP()");
    if (conn.open("SELECT 1 FROM Production_Order WHERE pror_pkey = $1 FOR UPDATE",
                  {db::Value(pror_pkey)})
            .EOF_())
      return false;
    // Must follow the lock, or two workstations could both find no programming and both post. The
    // result is true although this call wrote nothing, and the commit releases the order's row.
    if (!conn.open("SELECT 1 FROM Production_Order_Moviment WHERE prom_pror_fkey = $1 LIMIT 1",
                   {db::Value(pror_pkey)})
             .EOF_()) {
      tx.commit();
      return true;
    }
    // The sequence is the count of programmings plus one, which is "1" here because the check
    // above found none. The returned key ties the component rows and the posting to this
    // programming.
    const std::string prom = core::text_of(
        conn.open(
            "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_regi_date,"
            " prom_qty, prom_qty_sequencia, prom_cuse_fkey) SELECT NEWID(), $1, GETDATE(), $2,"
            " (SELECT COUNT(*) + 1 FROM Production_Order_Moviment WHERE prom_pror_fkey = $1)"
            "::text, $3 RETURNING prom_pkey",
            {db::Value(pror_pkey), db::Value(quantity), db::Value(Session().UserKey)}),
        0);
    // Takes only the structure lines; those added in a programming have poit_prom_fkey set and
    // stay out. Allocated and used quantities are equal: 0.5 per unit for a quantity of 20 writes
    // 10 in both. As in post_locked, these rows are written before Produzir is called.
    conn.execute(
        "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey, prhy_prod_fkey,"
        " prhy_poit_fkey, prhy_saldo_alocado, prhy_saldo_utilizado, prhy_tipo_valorizacao)"
        " SELECT NEWID(), $1, poit_prod_fkey, poit_pkey, poit_qty_estrutura * $2,"
        " poit_qty_estrutura * $2, 'M' FROM Production_Order_Moviment_Itens WHERE poit_pror_fkey ="
        " $3 AND poit_prom_fkey IS NULL ORDER BY poit_pkey",
        {db::Value(prom), db::Value(quantity), db::Value(pror_pkey)});
    stock::Cls_Stock stock;
    double unit_cost = 0;
    db::Recordset lines = conn.open(
        "SELECT poit_prod_fkey, COALESCE(poit_qty_estrutura, 0) FROM "
        "Production_Order_Moviment_Itens"
        " WHERE poit_pror_fkey = $1 AND poit_prom_fkey IS NULL ORDER BY poit_pkey",
        {db::Value(pror_pkey)});
    // One server time serves the cost lookup and both dates of the posting, so that they agree.
    const vb::DateTime now = conn.server_now();
    for (; !lines.EOF_(); lines.MoveNext()) {
      double last = 0, average = 0;
      stock.GetTotal_Qty_Retroative(core::trimmed(lines, 0), now, wip, last, average, "",
                                    "23:59:59");
      // Adds up the cost of one finished unit, so the order's quantity plays no part: 2 per unit
      // at 3.00 and 0.5 per unit at 10.00 give 11.00. The last cost is also filled by the call but
      // not used.
      unit_cost += average * sql::number(lines, 1);
    }
    std::string finished = pa;
    // The whole quantity is produced and none lost. The closing 0 is the manual cost, which
    // post_locked fills only for method 3, while method 1 is used here.
    if (!Cls_OP().Produzir(now, prom, quantity, 0, now, unit_cost, 1, wip, finished, 0))
      return false;
    tx.commit();
    return true;
  };
  s.production_order_details = ask_production_order_details;
  // Narrower than its name: a programming counts only when prom_romaneio_fiou_fkey is filled, so
  // an item whose orders have only other programmings gives false.
  s.production_order_programmed = [](db::Connection& conn, const std::string& seli_pkey) {
    return !conn.open(
                    "SELECT 1 FROM Production_Order_Dependency d JOIN Production_Order_Moviment m"
                    " ON m.prom_pror_fkey = d.podp_pror_fkey WHERE d.podp_seli_fkey = $1"
                    " AND m.prom_romaneio_fiou_fkey IS NOT NULL LIMIT 1",
                    {db::Value(seli_pkey)})
                .EOF_();
  };
}

}  // namespace production
