// What the stock of its components allows of an order, its total lead time and the ABC classes
// of its component lines.
#include <cmath>
#include <limits>

#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "stock/posting/Cls_Stock.h"

namespace production {

using sql::conn;
using sql::number;

// Fills two results: the balance still pending on the order, and how many units the scarcest
// component allows. For each component line, what Get_Requerido_Programado returns for this order
// is taken off the physical stock, the rest is divided by the quantity per unit, and the smallest
// quotient wins. With 100 free at 4 per unit and 30 free at 2 per unit the quotients are 25 and
// 15, so the answer is 15.
void Cls_OP::Capacidade_Atendimento(const std::string& sPror_Pkey, const std::string& sAlmx_Pkey,
                                    bool bGerar_Analitico, double& dRET_Saldo_Possivel_Producao,
                                    double& dRET_OP_Saldo_Pendente, std::string* run) {
  dRET_OP_Saldo_Pendente = Get_Saldo_Pendente(sPror_Pkey);
  // A start value higher than real quotients, so the first usable line replaces it. It stays in
  // the result when no line has a per-unit quantity above 0.
  dRET_Saldo_Possivel_Producao = 1E+133;
  // The rows of this workstation's analysis carry its run key: the previous run's go first.
  std::string run_key;
  if (bGerar_Analitico) {
    // A key handed in by the caller is used again, which replaces its earlier rows; otherwise a
    // new one is made and handed back through run, so the caller can find the rows.
    run_key = run != nullptr && !run->empty() ? *run : sql::new_key();
    if (run != nullptr) *run = run_key;
    conn().execute("DELETE FROM Report_OP_Componentes WHERE ropc_run = $1", {db::Value(run_key)});
  }
  db::Recordset rs = conn().open(
      "SELECT i.poit_prod_fkey, COALESCE(i.poit_qty_estrutura, 0) FROM"
      " Production_Order_Moviment_Itens i JOIN Product p ON p.prod_pkey = i.poit_prod_fkey"
      " WHERE i.poit_pror_fkey = $1 AND i.poit_prom_fkey IS NULL ORDER BY p.prod_desc, i.poit_pkey",
      {db::Value(sPror_Pkey)});
  // Without component lines the answer is 0 and not the start value. The rows of the previous run
  // are already deleted by now.
  if (rs.EOF_()) {
    dRET_Saldo_Possivel_Producao = 0;
    return;
  }
  stock::Cls_Stock stock;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string product = core::trimmed(rs, 0);
    const double per_unit = number(rs, 1);
    const double physical = stock.GetTotal_Qty(product, "", sAlmx_Pkey).to_double();
    const double free_for_order = physical - Get_Requerido_Programado(product, "", sPror_Pkey);
    // A line with no quantity per unit sets no limit, and skipping it also avoids a division by
    // zero.
    if (per_unit > 0 && free_for_order / per_unit < dRET_Saldo_Possivel_Producao)
      dRET_Saldo_Possivel_Producao = free_for_order / per_unit;
    if (!bGerar_Analitico) continue;
    conn().execute(
        "INSERT INTO Report_OP_Componentes (ropc_pkey, ropc_run, ropc_pror_fkey, ropc_prod_fkey,"
        " ropc_saldo_requerido_op, ropc_saldo_disponivel, ropc_saldo_empenhado, ropc_saldo_fisico,"
        " ropc_saldo_fisico_menos_programado) VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7, $8)",
        {db::Value(run_key), db::Value(sPror_Pkey), db::Value(product),
         db::Value(per_unit * dRET_OP_Saldo_Pendente),
         db::Value(stock.GetActual_Qty(product, "", sAlmx_Pkey)),
         db::Value(stock.GetLock_Qty(product, "", sAlmx_Pkey)), db::Value(physical),
         db::Value(free_for_order)});
  }
}

// Adds the largest partial time to the summed ones and lets the product's own time win only when
// it is longer. Sum 5, maximum 3 and own 10 give 10; with own 6 the result is 8.
int lead_time_total(double partial_sum, double partial_max, double own) {
  double total = static_cast<double>(db::Value(partial_sum).to_long()) + partial_max;
  own = taken2(own);
  // Half goes to the even number: 12.5 becomes 12 and 13.5 becomes 14. A total that own does not
  // replace is not rounded here but cut by the final cast, so 7.5 gives 7.
  if (own > total) total = vb::round_by_rule(own, 0, vb::RoundingRule::HalfEven);
  // The result must fit a signed 16-bit integer, and the test comes before the cast.
  if (total > 32767 || total < -32768)
    throw vb::RuntimeError(vb::kOverflow, "Overflow", "Cls_OP.Get_Lead_Time_Total()");
  return static_cast<int>(total);
}

// Component times marked '+' are added up and of those marked '>' only the largest counts; lines
// with another mark add nothing. The aggregates have no GROUP BY, so one row comes back even for
// an order without lines.
int Cls_OP::Get_Lead_Time_Total(const std::string& sPror_Pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(SUM(CASE WHEN p.prod_lead_time_parcial_tipo = '+' THEN"
      " p.prod_lead_time_parcial END), 0), COALESCE(MAX(CASE WHEN p.prod_lead_time_parcial_tipo"
      " = '>' THEN p.prod_lead_time_parcial END), 0), (SELECT COALESCE(o.prod_lead_time, 0) FROM"
      " Production_Order r JOIN Product o ON o.prod_pkey = r.pror_prod_fkey WHERE r.pror_pkey ="
      " $1) FROM Production_Order_Moviment_Itens i JOIN Product p ON p.prod_pkey ="
      " i.poit_prod_fkey WHERE i.poit_pror_fkey = $1",
      {db::Value(sPror_Pkey)});
  return lead_time_total(number(rs, 0), number(rs, 1), number(rs, 2));
}

void Cls_OP::Calcula_ABC(const std::string& sPror_Pkey) {
  const sql::AbcLimits limits = sql::abc_limits();
  // The window sum puts the order's total cost beside each line, so one statement classes them
  // all. The 2 and 3 given to abc_class are the positions of the two limits in the parameter list
  // and must move with them.
  conn().execute(
      "WITH line AS (SELECT poit_pkey, poit_qty_requisitado * poit_custo_unitario AS cost,"
      " SUM(poit_qty_requisitado * poit_custo_unitario) OVER () AS total"
      " FROM Production_Order_Moviment_Itens WHERE poit_pror_fkey = $1)"
      " UPDATE Production_Order_Moviment_Itens i SET poit_curva_abc = " +
          sql::abc_class("s.cost", "s.total", 2, 3) +
          " FROM line s WHERE s.poit_pkey = i.poit_pkey",
      {db::Value(sPror_Pkey), db::Value(limits.a), db::Value(limits.b)});
}

}  // namespace production
