/*
 * Runs the SQL behind the console's views and the small lookups and updates around them, and hands
 * the results back as recordsets or plain values. Apart from the backlog, which builds its own
 * period, the views take finished Clause objects: the conditions go into the statement text and
 * the values are passed beside it, so both must come from the same clauses in the same order.
 * Every view statement goes through open_view, while lookups use the shared connection directly.
 * Updates over several programmings run in a transaction scope and take effect for all of them or
 * none. Nothing is kept here between calls.
 */
#include "production/console/console_store.h"

#include <map>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"

namespace production::console {

namespace {

using sql::conn;

// A view's statement. Its cost is high enough for the server to compile it to machine code
// first, which takes longer than running it, and its sort needs more memory than the default:
// both are set for this statement alone, as is the programmings view's longer time-out (the
// connection's own stays as it was for the statements after it).
db::Recordset open_view(const std::string& statement, const std::vector<db::Value>& params,
                        bool long_timeout = false) {
  // SET LOCAL lasts until the surrounding transaction ends and has no effect outside one, so the
  // scope must be open before the settings are sent, and the statement must run before the commit.
  Marn_Generic::TransactionScope tx("frmOP_Maintenance.RefreshGrid()");
  conn().execute(kViewSettings);
  // Like the other settings, this has to come before the open: a time-out changed later would not
  // cover the statement it is meant for.
  if (long_timeout) conn().execute("SET LOCAL statement_timeout = '240s'");
  db::Recordset rs = conn().open(statement, std::span<const db::Value>(params));
  tx.commit();
  // The caller walks the rows after the transaction has ended, so nothing it does while reading
  // them is covered by these settings or undone with this scope.
  return rs;
}

// The first sales order an order serves (by number, then key) with its customer, so the two
// always come from the same sales order.
constexpr const char* kFirstSellOrder =
    " LEFT JOIN LATERAL (SELECT fs.vivi_docu_numb, fc.cust_alia FROM Production_Order_Dependency"
    " fd JOIN Sell_Order fs ON fs.vivi_pkey = fd.podp_vivi_fkey LEFT JOIN Customer fc ON"
    " fc.cust_pkey = fs.vivi_cust_fkey WHERE fd.podp_pror_fkey = "
    "Production_Order_Principal.pror_pkey"
    " ORDER BY fs.vivi_docu_numb, fs.vivi_pkey LIMIT 1) fv ON true";
// What the order's programmings produced, and how many there are.
constexpr const char* kProgrammed =
    " LEFT JOIN LATERAL (SELECT COALESCE(SUM(fm.prom_qty_produzido), 0) AS produced, COUNT(*) AS"
    " programmings FROM Production_Order_Moviment fm WHERE fm.prom_pror_fkey ="
    " Production_Order_Principal.pror_pkey) fp ON true";
// What the order's programmings used of each product, one row per order (so the server reads
// it once per order, not once per component line).
constexpr const char* kUsedByOrder =
    " LEFT JOIN LATERAL (SELECT jsonb_object_agg(fu.prod, fu.used) AS used FROM (SELECT"
    " lower(h.prhy_prod_fkey::text) AS prod, SUM(h.prhy_saldo_utilizado) AS used FROM"
    " Production_Order_Moviment_History h JOIN Production_Order_Moviment m ON m.prom_pkey ="
    " h.prhy_prom_fkey WHERE m.prom_pror_fkey = Production_Order_Principal.pror_pkey GROUP BY 1)"
    " fu) su ON true";
// Works only in a statement that also includes kFirstSellOrder, since it reads the alias fv. The
// test is on the sales-order number and not on the customer: an order serving no sales order shows
// '<OP PARA ESTOQUE>', while one whose sales order has no customer shows an empty name.
constexpr const char* kCustomer =
    "CASE WHEN fv.vivi_docu_numb IS NULL THEN '<OP PARA ESTOQUE>' ELSE"
    " btrim(COALESCE(fv.cust_alia, '')) END";

}  // namespace

// Gives one row per order. The sales order and the produced total come from lateral subqueries
// that yield exactly one row each, so an order with three programmings and two sales orders is
// still listed once and its quantity is not multiplied. Pending is requested less produced: 100
// requested with programmings that made 30 and 20 shows 50, and making more than was requested
// shows a negative figure. The clause is the only source of parameters, so its values start at $1
// and orders.params() can be passed as it is.
db::Recordset synthetic_rows(const Clause& orders) {
  return open_view(
      std::string("SELECT '' AS \"S\", Production_Order_Principal.pror_docu_numb AS \"OP\","
                  " COALESCE(Production_Order_Principal.pror_classificacao, '') AS"
                  " \"Classificação\", COALESCE(fv.vivi_docu_numb, '') AS \"Pedido Venda\", ") +
          kCustomer +
          " AS \"Cliente\", Product_Pai.prod_desc AS \"Produto\","
          " Production_Order_Principal.pror_regi_date AS \"Emissão\","
          " Production_Order_Principal.pror_prev_date AS \"Previsão\","
          " Production_Order_Principal.pror_qty AS \"Solicitado\", fp.produced AS \"Produzido\","
          " Production_Order_Principal.pror_qty - fp.produced AS \"Pendente\","
          " COALESCE(poty_desc, '') AS \"Tipo OP\", COALESCE(post_desc, '') AS \"Status OP\","
          " Production_Order_Principal.pror_pkey FROM Production_Order Production_Order_Principal"
          " INNER JOIN Product Product_Pai ON Product_Pai.prod_pkey ="
          " Production_Order_Principal.pror_prod_fkey LEFT JOIN Production_Order_Type ON"
          " poty_pkey = Production_Order_Principal.pror_poty_fkey LEFT JOIN"
          " Production_Order_Status ON post_pkey = Production_Order_Principal.pror_post_fkey" +
          kFirstSellOrder + kProgrammed + where_text(orders, {}) +
          "ORDER BY Production_Order_Principal.pror_docu_numb, "
          "Production_Order_Principal.pror_pkey",
      orders.params());
}

std::string analytic_sql(const Clause& orders) {
  // The used quantity is looked up in the per-order JSON object by product key. Both sides are
  // lowercased because JSON keys match by exact case; a product that was not used, or an order
  // with no usage at all, gives null there and so 0. The invoiced quantity and delivery dates
  // count only the linked sales-order items for the order's own product, and the factory date
  // falls back to the customer delivery date item by item before the latest is taken.
  return std::string(
             "SELECT Production_Order_Principal.pror_docu_numb AS \"OP\", "
             "COALESCE(fv.vivi_docu_numb,"
             " '') AS \"Pedido Venda\", ") +
         kCustomer +
         " AS \"Cliente\", Product_Pai.prod_desc AS \"Produto Fabricado\","
         " Production_Order_Principal.pror_regi_date AS \"Emissão\","
         " Production_Order_Principal.pror_qty AS \"Solicitado\", fp.produced AS \"Produzido\","
         " Production_Order_Principal.pror_qty - fp.produced AS \"Pendente\","
         " btrim(Product_Filhos.prod_bar__code) AS \"Cód Componente\", Product_Filhos.prod_desc"
         " AS \"Componente\", poit_qty_requisitado AS \"Qtde Requerida\", poit_qty_estrutura AS"
         " \"Qtde Ficha Tecnica\", poit_qty_separado AS \"Qtde Separada\","
         " Production_Order_Principal.pror_prev_date AS \"Previsão\", CASE WHEN"
         " fp.programmings = 0 THEN 'NÃO' ELSE 'SIM' END AS \"Progr\", poit_curva_abc AS \"Curva"
         " ABC\", Almx_MP.almx_desc AS \"Almoxarifado MP\", Almx_PA.almx_desc AS \"Almoxarifado"
         " PA\", Almx_WIP.almx_desc AS \"Almoxarifado WIP\", Fabricante_Pai.fact_desc AS"
         " \"Fabricante Pai\", Fabricante_Filhos.fact_desc AS \"Fabricante Componentes\","
         " fi.invoiced AS \"PV Faturado\", fi.delivery AS \"PV Entrega CLI\", '?,?\?\?' AS"
         " \"Capacidade\", '?,?\?\?' AS \"Insuficiencia\", Production_Order_Principal.pror_pkey,"
         " poit_pkey, Product_Pai.prod_pkey, Product_Filhos.prod_pkey, "
         "COALESCE(poit_followup_memo,"
         " '') AS \"Follow-Up Obs.\", poit_followup_data AS \"Follow-Up Data\", stoc_actu_qty +"
         " stoc_lock_qty AS \"Saldo Físico (Almx MP)\", stoc_actu_qty AS \"Saldo Disponível (Almx"
         " MP)\", stoc_lock_qty AS \"Saldo Empenhado (Almx MP)\", '?\?\?\?' AS \"#Saldo"
         " Encomendado\", '?\?\?\?' AS \"#Pedidos Compra\", COALESCE(dist_desc, '') AS "
         "\"Fornecedor"
         " Preferencial\", COALESCE((su.used ->> lower(Product_Filhos.prod_pkey::text))::numeric,"
         " 0) AS \"Saldo Utilizado\", fi.factory AS"
         " \"PV Entrega PCP\", COALESCE(Product_Filhos.prod_memo_alerta, '') AS"
         " \"Alerta_Produto\" FROM Production_Order Production_Order_Principal LEFT JOIN"
         " Production_Order_Moviment_Itens ON Production_Order_Principal.pror_pkey ="
         " poit_pror_fkey INNER JOIN Product Product_Pai ON Product_Pai.prod_pkey ="
         " Production_Order_Principal.pror_prod_fkey INNER JOIN Product Product_Filhos ON"
         " Product_Filhos.prod_pkey = poit_prod_fkey LEFT JOIN Stock ON stoc_prod_fkey ="
         " Product_Filhos.prod_pkey AND stoc_almx_fkey = "
         "Production_Order_Principal.pror_mp_almx_fkey"
         " LEFT JOIN Product_Quotation ON proq_prod_fkey = Product_Filhos.prod_pkey AND"
         " proq_preferencial LEFT JOIN Distributor ON proq_dist_fkey = dist_pkey INNER JOIN"
         " Almoxarifados Almx_MP ON Almx_MP.almx_pkey = "
         "Production_Order_Principal.pror_mp_almx_fkey"
         " INNER JOIN Almoxarifados Almx_PA ON Almx_PA.almx_pkey ="
         " Production_Order_Principal.pror_pa_almx_fkey INNER JOIN Almoxarifados Almx_WIP ON"
         " Almx_WIP.almx_pkey = Production_Order_Principal.pror_wip_almx_fkey INNER JOIN Factory"
         " Fabricante_Pai ON Fabricante_Pai.fact_pkey = Product_Pai.prod_fact_fkey INNER JOIN"
         " Factory Fabricante_Filhos ON Fabricante_Filhos.fact_pkey = "
         "Product_Filhos.prod_fact_fkey" +
         kFirstSellOrder + kProgrammed +
         " LEFT JOIN LATERAL (SELECT SUM(si.seli_qty_faturado) AS invoiced, MAX(si.seli_deli_date)"
         " AS delivery, MAX(COALESCE(si.seli_entrega_fabrica, si.seli_deli_date)) AS factory FROM"
         " Production_Order_Dependency d JOIN Sell_Order_Iten si ON si.seli_pkey = "
         "d.podp_seli_fkey"
         " WHERE d.podp_pror_fkey = Production_Order_Principal.pror_pkey AND si.seli_prod_fkey ="
         " Production_Order_Principal.pror_prod_fkey) fi ON true" +
         kUsedByOrder + where_text(orders, {}) +
         "ORDER BY Production_Order_Principal.pror_docu_numb, poit_pkey";
}

// Passes the clause that built the text, because the $ numbers in analytic_sql stand for the
// positions in that clause's values.
db::Recordset analytic_rows(const Clause& orders) {
  return open_view(analytic_sql(orders), orders.params());
}

// Gives one row per appointment, whatever else is attached to it. Technician, equipment, tool and
// extension data are left joined, so an appointment lacking them is still listed, but its
// activity, programming, order and product must exist. The values of the orders clause are
// numbered first and those of the appointments clause after them. The flag only changes how two
// columns are worked out; both forms return the same columns in the same places.
std::string appointment_sql(const Clause& orders, const Clause& appointments, bool ruvo) {
  // Each division is guarded, so a missing or zero divisor gives 0 and not an error. With prom_qty
  // 1200 and prext_numeric_02 at 4, the first column is 1200 / 4 = 300. With a net weight of 0.5
  // and prext_numeric_01 at 80, the second is 4 * 0.5 / 80 * 100 = 2.5.
  const std::string bunches =
      ruvo ? "CASE WHEN ISNULL(prext_numeric_02, 0) > 0 THEN prom_qty / ISNULL(prext_numeric_02, 0)"
             " ELSE 0 END AS \"Qtde de Cachos\", CASE WHEN ISNULL(prext_numeric_01, 0) > 0 THEN"
             " (prext_numeric_02 * Product_Pai.prod_peso_liquido / prext_numeric_01) * 100.0 ELSE 0"
             " END AS \"Peso do Cacho\""
           : "0 AS \"Qtde de Cachos\", 0 AS \"Peso do Cacho\"";
  // Times are stored in minutes and divided by 60.0 for the hour columns. The total cost covers
  // production, rework and setup: 90 + 30 minutes of work and 15 of setup at 40 an hour give (2.0
  // + 0.25) * 40 = 90. Without an equipment there is no hourly rate and the cost is null. "Tempo
  // Padrão Unit Hrs" already includes the quantity, so 20 pieces at 3 standard minutes show 1.0
  // hour.
  return std::string(
      "SELECT Production_Order_Principal.pror_docu_numb AS \"OP\","
      " Production_Order_Principal.pror_regi_date AS \"Emissão\", Product_Pai.prod_desc AS"
      " \"Produto\", prom_qty AS \"Programado\", prom_qty_sequencia AS \"Sequencia\","
      " prmd_apon_date AS \"Data Apontamento\", RTRIM(LTRIM(ISNULL(tcpr_alia, ''))) AS"
      " \"Operador\", RTRIM(LTRIM(oper_desc)) AS \"Atividade\", prmd_oper_code AS \"Oper\","
      " CASE WHEN ISNULL(ouqu_desc, '') = '' THEN '' WHEN ISNULL(ouqu_memo, '') = '' THEN"
      " btrim(ouqu_desc) ELSE btrim(ouqu_desc) || ' [' || btrim(ouqu_memo) || ']' END AS"
      " \"Equipamento\", prmd_tempo_producao_padrao AS \"Tempo Padrão Unit\", prmd_tempo_producao"
      " + prmd_tempo_retrabalho AS \"Tempo Produção\", prmd_tempo_setup AS \"Tempo Setup\","
      " (prmd_qtde * prmd_tempo_producao_padrao) / 60.0 AS \"Tempo Padrão Unit Hrs\","
      " (prmd_tempo_producao + prmd_tempo_retrabalho) / 60.0 AS \"Tempo Produção Hrs\","
      " prmd_tempo_setup / 60.0 AS \"Tempo Setup Hrs\", ouqu_custo_hora AS \"Custo Hora Maq\","
      " ((prmd_tempo_producao + prmd_tempo_retrabalho) / 60.0 + prmd_tempo_setup / 60.0) *"
      " ouqu_custo_hora AS \"Custo Total\", prmd_qtde AS \"Quantidade\", prmd_qtde *"
      " prmd_tempo_producao_padrao AS \"Tempo Padrão Ponder\", ISNULL(rrqd_docu_numb, '') AS"
      " \"QRQC Nº\", ISNULL(ncon_desc, '') AS \"QRQC Defeito\", ISNULL(cadef_descricao, '') AS"
      " \"QRQC Causa\", ISNULL(arfab_descricao, '') AS \"QRQC Área\", 0 AS \"Tempo Produção"
      " Unitário\", CASE WHEN prmd_concluido = 1 THEN 'SIM' ELSE 'NÃO' END AS \"Concluído\","
      " RTRIM(LTRIM(Product_Pai.prod_bar__code)) AS \"Código\", ISNULL(prext_numeric_02, 0) AS"
      " prext_numeric_02, ISNULL(frext_numeric_01, 0) AS frext_numeric_01, " +
      bunches +
      ", Production_Order_Principal.pror_pkey, prmd_pkey, ISNULL(prext_numeric_01, 0) AS"
      " prext_numeric_01, ISNULL(prext_numeric_03, 0) AS prext_numeric_03,"
      " ISNULL(prext_numeric_04, 0) AS prext_numeric_04, ISNULL(rrqd_problema_detectado, '') AS"
      " \"QRQC Descrição\" FROM Production_Order_Moviment_Detail INNER JOIN"
      " Production_Order_Moviment ON prmd_prom_fkey = prom_pkey INNER JOIN Production_Order"
      " Production_Order_Principal ON prom_pror_fkey = Production_Order_Principal.pror_pkey"
      " INNER JOIN Product Product_Pai ON Production_Order_Principal.pror_prod_fkey ="
      " Product_Pai.prod_pkey LEFT JOIN Product_Extensao ON"
      " Production_Order_Principal.pror_prod_fkey = prext_prod_fkey LEFT JOIN Ferramentas ON"
      " Product_Pai.prod_ferra_id = Ferramentas.ferra_id LEFT JOIN Ferramentas_Extensao ON"
      " Ferramentas.ferra_id = Ferramentas_Extensao.frext_ferra_id INNER JOIN"
      " Operations_And_Activities ON prmd_oper_fkey = oper_pkey LEFT JOIN Techinical_Production"
      " ON prmd_tcpr_fkey = tcpr_pkey LEFT JOIN Our_Equipments ON prmd_ouqu_fkey = ouqu_pkey"
      // One quality report per appointment: two dispositions of the same report and rework
      // sequence would list it twice and count its times twice in the totals.
      " LEFT JOIN LATERAL (SELECT r.rrqd_docu_numb, r.rrqd_ncon_fkey, r.rrqd_cadef_id,"
      " r.rrqd_arfab_id, r.rrqd_problema_detectado FROM RQD_Disposicao dd JOIN RQD r ON"
      " r.rrqd_pkey = dd.rqdd_rrqd_fkey WHERE dd.rqdd_pror_fkey ="
      " Production_Order_Principal.pror_pkey AND dd.rqdd_sequencia_retrabalho = prmd_sequencia"
      " ORDER BY r.rrqd_docu_numb, r.rrqd_pkey LIMIT 1) fq ON true LEFT JOIN Nao_Conformidades"
      " ON fq.rrqd_ncon_fkey = ncon_pkey LEFT JOIN QIX_Causas_Defeito ON fq.rrqd_cadef_id ="
      " cadef_id LEFT JOIN QIX_Areas_Fabris ON fq.rrqd_arfab_id = arfab_id" +
      where_text(orders, appointments) +
      "ORDER BY Production_Order_Principal.pror_regi_date,"
      " Production_Order_Principal.pror_docu_numb, prom_qty_sequencia, prmd_apon_date, "
      "prmd_pkey");
}

// The text and the values must be made from the same two clauses in the same order. Swapping them
// in one place only would tie conditions to the wrong values without the statement necessarily
// failing.
db::Recordset appointment_rows(const Clause& orders, const Clause& appointments, bool ruvo) {
  return open_view(appointment_sql(orders, appointments, ruvo), where_params(orders, appointments));
}

// Gives one row per programming. The joins to the sales orders and their items can repeat a
// programming, so rows are grouped by its key and the other columns are taken with MAX, which
// repetition does not change as it would a SUM. Sums over material history and lots are correlated
// subqueries for the same reason. With several sales orders, each sales column takes its own
// maximum.
std::string programming_sql(const Clause& orders) {
  // The finished product cost is the quantity produced times the cost of the first type 'E' Kardex
  // row, by key: 50 produced at 12.40 gives 620, and no such row gives 0. The material cost adds
  // quantity used times cost over the history rows. The unit and per-kilo cost columns are
  // constant zeros here. Unlike kCustomer, the stock label appears whenever no customer name is
  // found, even if there is a sales order.
  return std::string(
      "SELECT '' AS \"S\", MAX(Production_Order_Principal.pror_docu_numb) AS \"OP\","
      " COALESCE(MAX(vivi_docu_numb), '') AS \"Pedido Venda\", COALESCE(MAX(btrim(cust_alia)),"
      " '<OP PARA ESTOQUE>') AS \"Cliente\", MAX(Product_Pai.prod_desc) AS \"Produto\","
      " MAX(Product_Pai.prod_unit) AS \"UN\", MAX(Production_Order_Principal.pror_regi_date) AS"
      " \"Emissão OP\", MAX(Prom_Principal.prom_regi_date) AS \"Emissão Progr\","
      " MAX(Prom_Principal.prom_qty) AS \"Qtde Progr\", MAX(Prom_Principal.prom_qty_sequencia) AS"
      " \"Sequ\", COALESCE(MAX(Prom_Principal.prom_qty_produzido), 0) AS \"Produzido\","
      " COALESCE(MAX(Prom_Principal.prom_qty_desvio), 0) AS \"Desvio\","
      " MAX(Prom_Principal.prom_end__date) AS \"Conclusão\", COALESCE((SELECT"
      " SUM(h.prhy_saldo_utilizado * h.prhy_custo) FROM Production_Order_Moviment_History h WHERE"
      " h.prhy_prom_fkey = Prom_Principal.prom_pkey), 0) AS \"Custo MP Total\", 0 AS \"Custo MP"
      " Unit\", MAX(Product_Pai.prod_peso_liquido) AS \"Peso Liquido Unit.\","
      " MAX(Prom_Principal.prom_qty * Product_Pai.prod_peso_liquido) AS \"Peso Liquido Total"
      " Programado\", MAX(COALESCE(Prom_Principal.prom_qty_produzido, 0) *"
      " Product_Pai.prod_peso_liquido) AS \"Peso Liquido Total Produzido\", 0 AS \"Custo MP/Kg\","
      " MAX(Production_Order_Principal.pror_pkey::text) AS pror_pkey, Prom_Principal.prom_pkey,"
      " MAX(Production_Order_Principal.pror_prod_fkey) AS pror_prod_fkey,"
      " MAX(btrim(Product_Pai.prod_bar__code)) AS \"Código\", COALESCE(MAX(seli_cust_invo), '') AS"
      " \"PV Doc Atendido\", MAX(seli_num_item_pc) AS \"PV Nº Item Ped\", COALESCE((SELECT"
      " MIN(l.klot_lote_numero_fkey) FROM Kardex_Lote l WHERE l.klot_prom_fkey ="
      " Prom_Principal.prom_pkey AND l.klot_tipo = 'E'), '') AS \"Lote/Corrida/Série\","
      " COALESCE(MAX(Prom_Principal.prom_qty_produzido), 0) * COALESCE((SELECT k.kard_custo FROM"
      " Kardex k WHERE k.kard_prom_fkey = Prom_Principal.prom_pkey AND k.kard_tipo = 'E' ORDER BY"
      " k.kard_pkey LIMIT 1), 0) AS \"Custo PA Total\", 0 AS \"Custo PA Unit\", 0 AS \"Custo"
      " PA/Kg\", COALESCE((SELECT SUM(l.klot_qtde) FROM Kardex_Lote l WHERE l.klot_prom_fkey ="
      " Prom_Principal.prom_pkey AND l.klot_tipo = 'E'), 0) AS \"Qtde Lote/Corrida/Série\","
      " COALESCE((SELECT o.oper_desc FROM Production_Order_Moviment_Detail d JOIN"
      " Operations_And_Activities o ON o.oper_pkey = d.prmd_oper_fkey WHERE d.prmd_prom_fkey ="
      " Prom_Principal.prom_pkey ORDER BY d.prmd_apon_date DESC, d.prmd_pkey LIMIT 1), '') AS"
      " \"Último Apontamento\" FROM Production_Order_Moviment Prom_Principal INNER JOIN"
      " Production_Order Production_Order_Principal ON Prom_Principal.prom_pror_fkey ="
      " Production_Order_Principal.pror_pkey INNER JOIN Product Product_Pai ON "
      "Product_Pai.prod_pkey"
      " = Production_Order_Principal.pror_prod_fkey LEFT JOIN Production_Order_Dependency ON"
      " Production_Order_Principal.pror_pkey = podp_pror_fkey LEFT JOIN Sell_Order ON"
      " podp_vivi_fkey = vivi_pkey LEFT JOIN Sell_Order_Iten ON podp_seli_fkey = seli_pkey LEFT"
      " JOIN Customer ON vivi_cust_fkey = cust_pkey" +
      where_text(orders, {}) +
      "GROUP BY Prom_Principal.prom_pkey ORDER BY "
      "MAX(Production_Order_Principal.pror_regi_date),"
      " MAX(Production_Order_Principal.pror_docu_numb), MAX(Prom_Principal.prom_qty_sequencia),"
      " Prom_Principal.prom_pkey");
}

db::Recordset programming_rows(const Clause& orders) {
  return open_view(programming_sql(orders), orders.params(), true);
}

namespace {

// The order's quantity still to make: requested, less what its programmings produced and
// what quality reports of its own product hold (not mere occurrence records), plus the
// deviations.
constexpr const char* kOrderPending =
    "(pror_qty - COALESCE((SELECT SUM(m.prom_qty_produzido) FROM Production_Order_Moviment m WHERE"
    " m.prom_pror_fkey = pror_pkey), 0) - COALESCE((SELECT SUM(r.rrqd_qtde) FROM RQD r JOIN"
    " Production_Order_Moviment m ON m.prom_pkey = r.rrqd_origem_prom_fkey WHERE m.prom_pror_fkey"
    " = pror_pkey AND r.rrqd_prod_fkey = pror_prod_fkey AND COALESCE(r.rrqd_registro_ocorrencia,"
    " 0) = 0), 0) + COALESCE((SELECT SUM(m.prom_qty_desvio) FROM Production_Order_Moviment m WHERE"
    " m.prom_pror_fkey = pror_pkey), 0))";
// The item's quantity still to be invoiced: 100 ordered, 60 invoiced and 10 cancelled leave 100 -
// (60 + 10) = 30. If one of the three is null the result is null, which passes neither the "> 0"
// nor the "<= 0" test of backlog_part, so such an item is in neither half.
constexpr const char* kSellPending = "(seli_qty - (seli_qty_faturado + seli_qty_cancelado))";
// A price of 110 with a factor of 1.10 gives a net 100. A null, zero or negative factor leaves the
// price as it is, which also rules out a division by zero.
constexpr const char* kNetPrice =
    "(CASE WHEN seli_fator_liquidez > 0 THEN seli_unit_pric / seli_fator_liquidez ELSE"
    " seli_unit_pric END)";

// Builds one half of the backlog. With pending_items it lists the sales-order items that still
// have quantity to invoice, with or without a production order; without it, the items with nothing
// left to invoice whose order still has quantity to make. Both halves come from this one select
// list because a UNION needs the same columns in the same order. The empty [0], [-1] and [-2]
// columns have the shape of what latest_appointments returns: date, technician, equipment and
// activity for up to three appointments.
std::string backlog_part(bool pending_items, const std::string& period) {
  std::string s =
      std::string(
          "SELECT seli_orde AS \"IT\", vivi_regi_date AS \"Emissão\", vivi_docu_numb AS"
          " \"Pedido\", pror_docu_numb AS \"OP Número\", pror_qty AS \"OP Qtde\", (SELECT"
          " COUNT(*) FROM Production_Order_Moviment m WHERE m.prom_pror_fkey = pror_pkey) AS"
          " \"Prog\", btrim(cust_alia) AS \"Cliente\", seli_prod_desc AS \"Produto\", seli_qty AS"
          " \"PV Qtde Pedida\", ") +
      kSellPending +
      " AS \"PV Qtde Pendente\", seli_deli_date AS \"PV Entrega Cliente\","
      " COALESCE(seli_entrega_fabrica, seli_deli_date) AS \"PV Entrega PCP\", (SELECT"
      " MAX(soip_deli_date) FROM Sell_Order_Iten_Prorrogation WHERE soip_seli_fkey = seli_pkey) AS"
      " \"Prorrogação\", (SELECT MIN(padv_value_name) FROM Product_Mount_Attributes_Used JOIN"
      " Product_Attribute_Definition_Values ON padv_pkey = pmat_padv_fkey WHERE pmat_prod_fkey ="
      " seli_prod_fkey AND pmat_patd_fkey = 'DADB2C0B-A776-4274-81FA-224FD5FE025C') AS"
      " \"Atuador\", " +
      kNetPrice + " AS \"PV Unitário Líquido\", " + kSellPending + " * " + kNetPrice +
      " AS \"PV Total Líquido\", " + kOrderPending +
      " AS \"OP Qtde Pendente\", 0 AS \"OP Total Pendente Liq\", '' AS \"[0] Data Apontamento\","
      " '' AS \"[0] Técn Apontamento\", '' AS \"[0] Equip Apontamento\", '' AS \"[0] Atv"
      " Apontamento\", '' AS \"[-1] Data Apontamento\", '' AS \"[-1] Técn Apontamento\", '' AS"
      " \"[-1] Equip Apontamento\", '' AS \"[-1] Atv Apontamento\", '' AS \"[-2] Data"
      " Apontamento\", '' AS \"[-2] Técn Apontamento\", '' AS \"[-2] Equip Apontamento\", '' AS"
      " \"[-2] Atv Apontamento\", almx_desc AS \"PV Almoxarifado\", COALESCE(pror_inspecao_tipo,"
      " '') AS \"OP Inspeção\", pror_rqt AS \"OP RQT\", COALESCE(poty_desc, '') AS \"Tipo OP\","
      " COALESCE(btrim(s1.sell_alia), '') AS \"PV Vendedor 01\", COALESCE(btrim(s2.sell_alia), '')"
      " AS \"PV Vendedor 02\", pror_pkey AS \"Pror_Pkey\", seli_prod_fkey FROM Sell_Order_Iten"
      " INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey INNER JOIN Customer ON vivi_cust_fkey ="
      " cust_pkey INNER JOIN Almoxarifados ON seli_almx_fkey = almx_pkey LEFT JOIN Seller s1 ON"
      " s1.sell_pkey = vivi_sell_fkey LEFT JOIN Seller s2 ON s2.sell_pkey = vivi_sell2_fkey ";
  // The left joins keep a pending item that has no production order yet, with its order columns
  // null. The other half tests the order's own pending quantity, so there an order is required.
  s += pending_items ? "LEFT JOIN Production_Order_Dependency ON podp_seli_fkey = seli_pkey LEFT"
                       " JOIN Production_Order ON podp_pror_fkey = pror_pkey "
                     : "INNER JOIN Production_Order_Dependency ON podp_seli_fkey = seli_pkey INNER"
                       " JOIN Production_Order ON podp_pror_fkey = pror_pkey ";
  s += "LEFT JOIN Production_Order_Type ON poty_pkey = pror_poty_fkey WHERE ";
  // The two tests exclude each other, so an item falls in at most one half and is not listed by
  // both.
  s += std::string(kSellPending) + (pending_items ? " > 0" : " <= 0");
  // The period text starts with " AND", so it can only follow a first condition; an empty one
  // leaves the dates open.
  s += period;
  // For an order of 100 with 60 produced, 5 held by quality reports and a deviation of 2, the
  // quantity to make is 100 - 60 - 5 + 2 = 37, so its item is still listed although nothing is
  // left to invoice. At zero or below it drops out.
  if (!pending_items) s += std::string(" AND ") + kOrderPending + " > 0";
  return s;
}

}  // namespace

// Limits the backlog by the sales order's registration date. Without a start there is no limit and
// the end is ignored; with a start and no end, the period is that single day. An end before the
// start matches nothing.
db::Recordset backlog_rows(std::optional<vb::DateTime> start, std::optional<vb::DateTime> end) {
  std::vector<db::Value> params;
  std::string period;
  if (start) {
    // The upper bound is the midnight after the last day and is excluded, so the hours of the last
    // day still count. A period from the 3rd to the 5th becomes from the 3rd at 00:00 up to, but
    // not including, the 6th at 00:00, whatever time of day the arguments carry.
    period = " AND vivi_regi_date >= $1::timestamp AND vivi_regi_date < $2::timestamp";
    params = {db::Value(start->date_part()),
              db::Value(vb::DateAdd("d", 1, end.value_or(*start).date_part()))};
  }
  // Both halves contain the same $1 and $2, so two values serve the whole statement. UNION also
  // removes identical rows, such as an item linked twice to the same order. The sort comes after
  // the union and must therefore use the output column titles.
  return open_view(backlog_part(true, period) + " UNION " + backlog_part(false, period) +
                       " ORDER BY \"Pedido\", \"PV Entrega PCP\", \"IT\", \"OP Número\"",
                   params);
}

// Groups by the activity and the product of the appointment itself, not the order's product;
// Product_Pai is joined because the clauses may name it. The average is total time over total
// quantity, so larger runs weigh more: 10 pieces in 50 minutes and 30 in 90 give 140 / 40 = 3.5,
// not the 4 that averaging 5 and 3 would give. A group with no quantity shows 0. Appointments
// without a technician or equipment are left out, unlike in appointment_sql.
db::Recordset average_time_rows(const Clause& orders, const Clause& appointments) {
  // Used for both the total and the average, so that the two columns stay on the same basis:
  // production, rework and setup together.
  constexpr const char* kReal = "(prmd_tempo_producao + prmd_tempo_retrabalho + prmd_tempo_setup)";
  return open_view(
      std::string("SELECT MAX(oper_desc) AS \"Operação\", MAX(Product_Filhos.prod_desc) AS"
                  " \"Produto\", SUM(prmd_qtde) AS \"Unid. Trabalhadas\", SUM(prmd_qtde *"
                  " prmd_tempo_producao_padrao) AS \"Tempo Padrão Total\", SUM(") +
          kReal +
          ") AS \"Tempo Real Total\", MAX(prmd_tempo_producao_padrao) AS \"Tempo Padrão"
          " Unitário\", CASE WHEN SUM(prmd_qtde) > 0 THEN SUM(" +
          kReal +
          ") / SUM(prmd_qtde) ELSE 0 END AS \"Média Real Unitária\", 0 AS \"%Desvio\","
          " prmd_oper_fkey, prmd_prod_fkey, MAX(btrim(Product_Filhos.prod_bar__code)) AS \"Código\""
          " FROM Production_Order_Moviment_Detail INNER JOIN Product Product_Filhos ON"
          " prmd_prod_fkey = Product_Filhos.prod_pkey INNER JOIN Production_Order_Moviment ON"
          " prmd_prom_fkey = prom_pkey INNER JOIN Production_Order Production_Order_Principal ON"
          " prom_pror_fkey = Production_Order_Principal.pror_pkey INNER JOIN Product Product_Pai ON"
          " Production_Order_Principal.pror_prod_fkey = Product_Pai.prod_pkey INNER JOIN"
          " Operations_And_Activities ON prmd_oper_fkey = oper_pkey INNER JOIN "
          "Techinical_Production"
          " ON prmd_tcpr_fkey = tcpr_pkey INNER JOIN Our_Equipments ON prmd_ouqu_fkey = ouqu_pkey" +
          where_text(orders, appointments) +
          "GROUP BY prmd_oper_fkey, prmd_prod_fkey ORDER BY MAX(oper_desc),"
          " MAX(Product_Filhos.prod_desc), prmd_oper_fkey, prmd_prod_fkey",
      where_params(orders, appointments));
}

// Gives one row for each invoice item tied to the order through its sales-order items. The labour
// cost is worked out in a subquery that holds none of the filter conditions, so an appointment
// filter chooses which orders appear but does not reduce their cost. 150 minutes at 40 an hour
// cost 100, and for an order of 50 that is 2 a unit. A zero order quantity or no appointments
// gives 0. The appointments clause must be built for View::LabourCost, as no appointment table is
// joined at the outer level.
db::Recordset labour_cost_rows(const Clause& orders, const Clause& appointments) {
  return open_view(
      "SELECT Production_Order_Principal.pror_docu_numb AS \"OP\", fiou_docu_numb AS \"Nota\","
      " fiou_cust_desc AS \"Cliente\", fiot_qty AS \"Qtde\", COALESCE(lc.cost /"
      " NULLIF(Production_Order_Principal.pror_qty, 0), 0) AS \"Custo MO Unit\", 0 AS \"Custo MO"
      " Total\", fiot_unit_pric AS \"Unitário\", fiot_qty * fiot_unit_pric AS \"Total Produto\","
      " COALESCE(lc.cost, 0) AS \"Custo MO OP Total\" FROM Production_Order"
      " Production_Order_Principal INNER JOIN Product Product_Pai ON Product_Pai.prod_pkey ="
      " Production_Order_Principal.pror_prod_fkey INNER JOIN Production_Order_Dependency ON"
      " podp_pror_fkey = Production_Order_Principal.pror_pkey INNER JOIN"
      " Fiscal_Document_Out_Sell_Order ON podp_seli_fkey = fise_seli_fkey INNER JOIN"
      " Sell_Order_Iten ON podp_seli_fkey = seli_pkey INNER JOIN Fiscal_Document_Out ON"
      " fise_fiou_fkey = fiou_pkey INNER JOIN Fiscal_Document_Out_Item ON fise_fiot_fkey ="
      " fiot_pkey LEFT JOIN LATERAL (SELECT SUM((d.prmd_tempo_producao + d.prmd_tempo_retrabalho +"
      " d.prmd_tempo_setup) / 60.0 * e.ouqu_custo_hora) AS cost FROM"
      " Production_Order_Moviment_Detail d JOIN Production_Order_Moviment m ON m.prom_pkey ="
      " d.prmd_prom_fkey JOIN Our_Equipments e ON e.ouqu_pkey = d.prmd_ouqu_fkey WHERE"
      " m.prom_pror_fkey = Production_Order_Principal.pror_pkey) lc ON true" +
          where_text(orders, appointments) +
          "ORDER BY Production_Order_Principal.pror_docu_numb, fiou_docu_numb, fiot_pkey",
      where_params(orders, appointments));
}

// Returns up to three appointments per order, newest first. The result is sorted by order key and
// not in the order of the argument, and an order with no appointments is absent, so callers must
// look entries up by key and not by position. Appointments without a technician, equipment or
// activity do not count towards the three.
std::vector<std::pair<std::string, std::vector<LatestAppointment>>> latest_appointments(
    const std::vector<std::string>& orders) {
  std::vector<std::pair<std::string, std::vector<LatestAppointment>>> out;
  if (orders.empty()) return out;
  // ROW_NUMBER starts again at 1 for each order, so "n <= 3" limits every order separately, which
  // a LIMIT could not do. The appointment key settles equal dates and keeps the choice the same
  // from one call to the next.
  db::Recordset rs = conn().open(
      "SELECT x.order_key, x.prmd_apon_date, btrim(x.tcpr_alia), btrim(x.ouqu_desc),"
      " btrim(x.oper_desc) FROM (SELECT m.prom_pror_fkey::text AS order_key, d.prmd_apon_date,"
      " t.tcpr_alia, e.ouqu_desc, o.oper_desc, ROW_NUMBER() OVER (PARTITION BY m.prom_pror_fkey"
      " ORDER BY d.prmd_apon_date DESC, d.prmd_pkey) AS n FROM Production_Order_Moviment_Detail d"
      " JOIN Production_Order_Moviment m ON m.prom_pkey = d.prmd_prom_fkey JOIN"
      " Techinical_Production t ON t.tcpr_pkey = d.prmd_tcpr_fkey JOIN Our_Equipments e ON"
      " e.ouqu_pkey = d.prmd_ouqu_fkey JOIN Operations_And_Activities o ON o.oper_pkey ="
      " d.prmd_oper_fkey WHERE m.prom_pror_fkey = ANY($1::citext[])) x WHERE x.n <= 3 ORDER BY"
      " x.order_key, x.n",
      {db::Value(core::text_array(orders))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key = core::text_of(rs, 0);
    // A new group starts when the key differs from the previous row's. This relies on the
    // statement sorting by order_key first: rows A, A, B give A with two entries and B with one,
    // whereas unsorted rows would split an order over several groups.
    if (out.empty() || out.back().first != key) out.push_back({key, {}});
    out.back().second.push_back({rs.Fields(1).Value().to_date(), core::text_of(rs, 2),
                                 core::text_of(rs, 3), core::text_of(rs, 4)});
  }
  return out;
}

// When the dictionary holds several names for the field, the alphabetically first is used, so the
// answer does not change from call to call.
std::string product_field_name(const std::string& field) {
  return vb::Trim(sql::scalar_text(
      "SELECT prexd_campo_nome FROM Product_Extensao_Dicionario WHERE prexd_campo = $1 ORDER BY"
      " prexd_campo_nome LIMIT 1",
      {db::Value(field)}));
}

std::string tool_field_name(const std::string& field) {
  return vb::Trim(sql::scalar_text(
      "SELECT fexdc_campo_nome FROM Ferramentas_Extensao_Dicionario WHERE fexdc_campo = $1",
      {db::Value(field)}));
}

// Both fields are always written: an empty memo or a missing date is stored as null, so a caller
// changing one must pass the current value of the other or it is erased. Returns false when no
// component line has that key.
bool save_followup(const std::string& poit_pkey, const std::string& memo,
                   std::optional<vb::DateTime> date) {
  const long rows = conn().execute(
      "UPDATE Production_Order_Moviment_Itens SET poit_followup_memo = $2, poit_followup_data = $3"
      " WHERE poit_pkey = $1",
      {db::Value(poit_pkey), memo.empty() ? db::Value::null() : db::Value(memo),
       date ? db::Value(*date) : db::Value::null()});
  return rows > 0;
}

// Stamps all the given programmings or none. Each key must be distinct as well as present, because
// the update touches a row once however often its key is listed.
bool stamp_programmings(const std::vector<std::string>& prom_keys, const std::string& stamp) {
  Marn_Generic::TransactionScope tx("frmOP_Maintenance.Imprimir_Custo_Fabricacao");
  const long rows = conn().execute(
      "UPDATE Production_Order_Moviment SET prom_print_aux = $2 WHERE prom_pkey ="
      " ANY($1::citext[])",
      {db::Value(core::text_array(prom_keys)), db::Value(stamp)});
  // An unknown key leaves the count short, and so does a repeated one: keys A, B, B update two
  // rows against a list of three, so the stamp is undone and false is returned.
  if (rows != static_cast<long>(prom_keys.size())) {
    tx.rollback();
    return false;
  }
  tx.commit();
  return true;
}

// Returns nothing when the order does not exist, which is different from an order whose
// classification is empty. The selected columns fill OrderFacts by position, so the two must be
// changed together.
std::optional<OrderFacts> order_facts(const std::string& pror_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(pror_docu_numb::text), COALESCE(pror_classificacao, ''), pror_wip_almx_fkey,"
      " pror_pa_almx_fkey FROM Production_Order WHERE pror_pkey = $1",
      {db::Value(pror_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return OrderFacts{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                    core::text_of(rs, 3)};
}

// The earliest by registration date; among programmings registered at the same moment, the lowest
// key is taken.
std::string first_programming(const std::string& pror_pkey) {
  return sql::scalar_text(
      "SELECT prom_pkey FROM Production_Order_Moviment WHERE prom_pror_fkey = $1 ORDER BY"
      " prom_regi_date, prom_pkey LIMIT 1",
      {db::Value(pror_pkey)});
}

// Reverses both sort keys of first_programming, so for equal dates it takes the highest key. An
// order with a single programming gets the same one from both.
std::string last_programming(const std::string& pror_pkey) {
  return sql::scalar_text(
      "SELECT prom_pkey FROM Production_Order_Moviment WHERE prom_pror_fkey = $1 ORDER BY"
      " prom_regi_date DESC, prom_pkey DESC LIMIT 1",
      {db::Value(pror_pkey)});
}

// A programming counts as finished once it has produced something or has any deviation, positive
// or negative: 0 produced with a deviation of -5 is finished. An empty optional means that the
// programming does not exist, so callers must test for that before reading the value.
std::optional<bool> programming_finished(const std::string& prom_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(prom_qty_produzido, 0) > 0 OR COALESCE(prom_qty_desvio, 0) <> 0 FROM"
      " Production_Order_Moviment WHERE prom_pkey = $1",
      {db::Value(prom_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().to_bool();
}

// Recalculates all the programmings in one transaction. An empty result means that everything was
// saved; otherwise it holds the keys that failed and no change is kept.
std::vector<std::string> recalculate_costs(const std::vector<std::string>& prom_pkeys,
                                           bool average) {
  Marn_Generic::TransactionScope tx("frmOP_Maintenance.Recalcular_Custo_Programacoes()");
  KardexReplays replays;
  std::vector<std::string> failed;
  // The loop goes on after a failure so that the caller learns of every programming that cannot be
  // recalculated, not just the first. All calls share the one replays object.
  for (const std::string& key : prom_pkeys)
    if (!Cls_OP().Update_Cust_Prom(key, average, &replays)) failed.push_back(key);
  // One programming that cannot be recalculated keeps the others as they were too.
  if (!failed.empty()) return failed;
  // Runs once, after the last programming has been recalculated, and before the commit so that the
  // replays are saved together with the costs or not at all.
  replays.run();
  tx.commit();
  return failed;
}

// Pairs of description and key, in that order, sorted by description. Types with the same
// description stay as separate entries, with the key fixing their sequence.
std::vector<std::pair<std::string, std::string>> order_types() {
  std::vector<std::pair<std::string, std::string>> out;
  for (db::Recordset rs = conn().open(
           "SELECT btrim(poty_desc), poty_pkey FROM Production_Order_Type ORDER BY poty_desc,"
           " poty_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.emplace_back(core::text_of(rs, 0), core::text_of(rs, 1));
  return out;
}

// Shaped like order_types, with the description first and the key second, so both lists can be
// handled in the same way.
std::vector<std::pair<std::string, std::string>> order_statuses() {
  std::vector<std::pair<std::string, std::string>> out;
  for (db::Recordset rs = conn().open(
           "SELECT btrim(post_desc), post_pkey FROM Production_Order_Status ORDER BY post_desc,"
           " post_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.emplace_back(core::text_of(rs, 0), core::text_of(rs, 1));
  return out;
}

// Finds the process step by activity and resulting product, the pair that each row of
// average_time_rows carries in prmd_oper_fkey and prmd_prod_fkey. If several steps match, the one
// with the lowest key is taken.
std::string route_step(const std::string& oper_pkey, const std::string& prod_pkey) {
  return sql::scalar_text(
      "SELECT prfl_pkey FROM Process_Flow WHERE prfl_oper_fkey = $1 AND prfl_child_prod_fkey = $2"
      " ORDER BY prfl_pkey LIMIT 1",
      {db::Value(oper_pkey), db::Value(prod_pkey)});
}

// An order linked to several items of a sales order, or to several of the sales orders, is
// returned once. Numbers are matched within the given branch only and without regard to case. The
// keys come back sorted by their text and not in the order of the numbers, and a number with no
// production order simply adds nothing.
std::vector<std::string> orders_of_sales_orders(const std::vector<std::string>& numbers,
                                                const std::string& branch) {
  return core::first_column(conn().open(
      "SELECT DISTINCT podp_pror_fkey::text FROM Production_Order_Dependency INNER JOIN Sell_Order"
      " ON podp_vivi_fkey = vivi_pkey WHERE vivi_docu_numb = ANY($1::citext[]) AND vivi_site = $2"
      " AND podp_pror_fkey IS NOT NULL ORDER BY 1",
      {db::Value(core::text_array(numbers)), db::Value(branch)}));
}

}  // namespace production::console
