// Production posted on a schedule: its components consumed, the good output entered, the
// schedule's totals, end date and deviation, and the re-reservation of the order, all in one
// transaction level; negative quantities undo such a posting.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/quarantine/quarantine.h"

namespace production {

using sql::conn;
using sql::number;

namespace {

struct Consumption {
  std::string key, product, line;
  double used = 0;
  bool written_off = false;
  std::string write_off;
};

std::vector<Consumption> consumptions(const std::string& schedule) {
  db::Recordset rs = conn().open(
      "SELECT prhy_pkey, prhy_prod_fkey, prhy_saldo_utilizado, prhy_poit_fkey,"
      " prhy_baixa_kard_fkey FROM Production_Order_Moviment_History WHERE prhy_prom_fkey = $1"
      " ORDER BY prhy_id",
      {db::Value(schedule)});
  std::vector<Consumption> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({.key = core::text_of(rs, 0),
                   .product = core::trimmed(rs, 1),
                   .line = core::trimmed(rs, 3),
                   .used = taken2(number(rs, 2)),
                   .written_off = !rs.Fields(4).Value().is_null(),
                   .write_off = core::text_of(rs, 4)});
  }
  return out;
}

double replacement_cost(const std::string& product) {
  return sql::scalar_number("SELECT prod_buy__pric FROM Product WHERE prod_pkey = $1",
                            {db::Value(product)});
}

void delete_schedule_lines(const std::string& schedule) {
  conn().execute("DELETE FROM Production_Order_Moviment_Itens WHERE poit_prom_fkey = $1",
                 {db::Value(schedule)});
}

}  // namespace

bool Cls_OP::Produzir(vb::DateTime dData_Referencia, const std::string& sProm_Pkey,
                      double dSaldo_Produzir, double dSaldo_Perda, vb::DateTime dData_Producao,
                      double dCusto, long eSaida_Componentes, const std::string& sWIP_Almx_Pkey,
                      std::string& sPA_Almx_Pkey, double dCusto_Manual) {
  ui::BusyPointer busy;
  const bool average = eSaida_Componentes == 1 || eSaida_Componentes == 3;
  db::Recordset schedule = conn().open(
      "SELECT m.prom_pror_fkey, m.prom_qty_sequencia, m.prom_regi_date,"
      " COALESCE(t.moty_movi_esto, 0) FROM Production_Order_Moviment m"
      " LEFT JOIN Production_Order p ON p.pror_pkey = m.prom_pror_fkey"
      " LEFT JOIN Moviment_Type t ON t.moty_pkey = p.pror_entrada_moty_fkey"
      " WHERE m.prom_pkey = $1",
      {db::Value(sProm_Pkey)});
  Marn_Generic::TransactionScope tx("Cls_OP.Produzir()");
  if (!schedule.EOF_()) {
    Load(core::trimmed(schedule, 0));
    const bool entry_moves = number(schedule, 3) != 0;
    if (entry_moves) {
      bool failed = false;
      post_schedule(dData_Referencia, sProm_Pkey, dSaldo_Produzir, dSaldo_Perda, dData_Producao,
                    dCusto, average, sWIP_Almx_Pkey, sPA_Almx_Pkey, dCusto_Manual, failed);
      if (failed) {
        tx.rollback();
        return false;
      }
    } else if (dSaldo_Produzir >= 0) {
      // A posting of nothing still finishes the schedule; it never removes its lines.
      conn().execute(
          "UPDATE Production_Order_Moviment SET prom_qty_produzido = COALESCE(prom_qty_produzido,"
          " 0) + $2, prom_qty_perdido = COALESCE(prom_qty_perdido, 0) + $3, prom_end__date = $4"
          " WHERE prom_pkey = $1",
          {db::Value(sProm_Pkey), db::Value(dSaldo_Produzir), db::Value(dSaldo_Perda),
           db::Value(dData_Producao.date_part())});
    } else {
      conn().execute(
          "UPDATE Production_Order_Moviment SET prom_qty_produzido = COALESCE(prom_qty_produzido,"
          " 0) + $2, prom_qty_perdido = COALESCE(prom_qty_perdido, 0) + $3, prom_end__date = NULL"
          " WHERE prom_pkey = $1",
          {db::Value(sProm_Pkey), db::Value(dSaldo_Produzir), db::Value(dSaldo_Perda)});
      delete_schedule_lines(sProm_Pkey);
    }
  }
  if (dSaldo_Produzir > 0) {
    // The deviation from the planned quantity, counting what quality reports hold.
    conn().execute(
        "UPDATE Production_Order_Moviment m SET prom_qty_desvio = COALESCE(m.prom_qty_produzido,"
        " 0) + COALESCE((SELECT SUM(r.rrqd_qtde) FROM RQD r WHERE r.rrqd_origem_prom_fkey ="
        " m.prom_pkey AND r.rrqd_prod_fkey = (SELECT pror_prod_fkey FROM Production_Order WHERE"
        " pror_pkey = m.prom_pror_fkey) AND r.rrqd_registro_ocorrencia = 0), 0)"
        " - COALESCE(m.prom_qty, 0) WHERE m.prom_pkey = $1",
        {db::Value(sProm_Pkey)});
  }
  if (!pror_pkey_.empty()) Ajustar_Empenho(pror_pkey_, "");
  tx.commit();
  return true;
}

void Cls_OP::post_schedule(vb::DateTime dData_Referencia, const std::string& sProm_Pkey,
                           double dSaldo_Produzir, double dSaldo_Perda, vb::DateTime dData_Producao,
                           double dCusto, bool average, const std::string& sWIP_Almx_Pkey,
                           std::string& sPA_Almx_Pkey, double dCusto_Manual, bool& failed) {
  db::Recordset head = conn().open(
      "SELECT m.prom_regi_date, m.prom_qty_sequencia, p.pror_mp_almx_fkey, m.prom_kard_fkey"
      " FROM Production_Order_Moviment m JOIN Production_Order p ON p.pror_pkey ="
      " m.prom_pror_fkey WHERE m.prom_pkey = $1",
      {db::Value(sProm_Pkey)});
  const db::Value regi = head.Fields(0).Value();
  const std::string memo =
      "Programação: " + (regi.is_null() ? std::string() : vb::Format(regi, "dd/MM/yyyy")) +
      " Seqüencia:" + core::trimmed(head, 1);
  const std::string mp_warehouse = core::trimmed(head, 2);
  const std::vector<Consumption> records = consumptions(sProm_Pkey);
  stock::Cls_Stock stock;

  if (dSaldo_Produzir >= 0) {
    std::string entry_kardex;
    if (dSaldo_Produzir != 0 || dSaldo_Perda != 0) {
      for (const Consumption& c : records) {
        if (c.used <= 0) continue;
        double cost = 0;
        if (average) {
          double last_cost = 0;
          stock.GetTotal_Qty_Retroative(c.product, dData_Producao, sWIP_Almx_Pkey, last_cost, cost,
                                        "", "23:59:59");
        } else {
          cost = replacement_cost(c.product);
        }
        stock::StockMovement m;
        m.dData_Movimento = dData_Referencia;
        m.sMovimentType = moty_saida_;
        m.sProd_Pkey = c.product;
        m.sPoit_Pkey = c.line;
        m.sPror_Pkey = pror_pkey_;
        m.sProm_Pkey = sProm_Pkey;
        m.dQtdeRef = c.used;
        m.dCusto = vb::Currency::from_double(cost);
        m.sKardex_Memo = memo;
        m.sAlmx_Pkey = sWIP_Almx_Pkey;
        if (!stock.Make_Moviment_New(m)) {
          failed = true;
          return;
        }
        if (!m.sKardPkey.empty()) {
          conn().execute(
              "UPDATE Production_Order_Moviment_History SET prhy_baixa_kard_fkey = $2::bigint"
              " WHERE prhy_pkey = $1",
              {db::Value(c.key), db::Value(m.sKardPkey)});
        }
      }
      const double good = dSaldo_Produzir - dSaldo_Perda;
      if (good > 0) {
        stock::StockMovement m;
        m.dData_Movimento = dData_Referencia;
        m.sMovimentType = moty_entrada_;
        m.sProd_Pkey = prod_pkey_;
        m.sPror_Pkey = pror_pkey_;
        m.sProm_Pkey = sProm_Pkey;
        m.dQtdeRef = good;
        m.dCusto = vb::Currency::from_double(dCusto);
        m.sKardex_Memo = memo;
        m.sAlmx_Pkey = sPA_Almx_Pkey;
        if (!stock.Make_Moviment_New(m)) {
          failed = true;
          return;
        }
        entry_kardex = m.sKardPkey;
      }
    }
    conn().execute(
        "UPDATE Production_Order_Moviment SET prom_qty_produzido = COALESCE(prom_qty_produzido, 0)"
        " + $2, prom_qty_perdido = COALESCE(prom_qty_perdido, 0) + $3, prom_end__date = $4,"
        " prom_baseado_custo_medio = $5, prom_custo_unitario_manual = $6,"
        " prom_kard_fkey = COALESCE(NULLIF($7, '')::bigint, prom_kard_fkey) WHERE prom_pkey = $1",
        {db::Value(sProm_Pkey), db::Value(taken2(dSaldo_Produzir)), db::Value(taken2(dSaldo_Perda)),
         db::Value(dData_Producao.date_part()), db::Value(average ? 1 : 0),
         db::Value(dCusto_Manual), db::Value(entry_kardex)});
    return;
  }

  // Reversal: the components return to the raw-material warehouse, the output leaves again.
  for (const Consumption& c : records) {
    if (c.used > 0) {
      conn().execute(
          "UPDATE Stock SET stoc_actu_qty = COALESCE(stoc_actu_qty, 0) + $3 WHERE stoc_prod_fkey ="
          " $1 AND stoc_almx_fkey = $2 AND stoc_seri_numb = '0'",
          {db::Value(c.product), db::Value(mp_warehouse), db::Value(c.used)});
      const double cost =
          c.written_off ? taken2(sql::scalar_number("SELECT kard_custo FROM Kardex WHERE kard_pkey"
                                                    " = $1::bigint",
                                                    {db::Value(c.write_off)}))
                        : replacement_cost(c.product);
      stock::KardexMovement row;
      row.dData_Movimento = dData_Referencia;
      row.sProd_Pkey = c.product;
      row.sMovimentType = moty_saida_;
      row.sTipo = "C";
      row.dQtde = c.used;
      row.sPror_Pkey = pror_pkey_;
      row.sProm_Pkey = sProm_Pkey;
      row.dCusto = vb::Currency::from_double(cost);
      row.sMemo = memo;
      row.sAlmx_Pkey = mp_warehouse;
      stock.Make_Kardex_Moviment_New(row);
    }
    if (c.line.empty()) {
      conn().execute("DELETE FROM Production_Order_Moviment_History WHERE prhy_pkey = $1",
                     {db::Value(c.key)});
    } else {
      conn().execute(
          "UPDATE Production_Order_Moviment_History SET prhy_baixa_kard_fkey = NULL,"
          " prhy_saldo_utilizado = 0, prhy_saldo_desvio = 0 WHERE prhy_pkey = $1",
          {db::Value(c.key)});
    }
  }
  const double output = dSaldo_Perda - dSaldo_Produzir;
  if (output > 0) {
    const std::string entry = core::text_of(head, 3);
    db::Recordset where = conn().open(
        "SELECT k.kard_almx_fkey, COALESCE(a.almx_quarentena, false), k.kard_custo FROM Kardex k"
        " LEFT JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey WHERE k.kard_pkey ="
        " NULLIF($1, '')::bigint",
        {db::Value(entry)});
    if (!where.EOF_() && core::flag(where, 1)) {
      const double held =
          stock::Stock_Quarantine().Get_Saldo_Pendente_Quarentena(prod_pkey_, "", "", sProm_Pkey);
      if (held == output) sPA_Almx_Pkey = core::trimmed(where, 0);
    }
    conn().execute(
        "UPDATE Stock SET stoc_actu_qty = COALESCE(stoc_actu_qty, 0) - $3 WHERE stoc_prod_fkey ="
        " $1 AND stoc_almx_fkey = $2 AND stoc_seri_numb = '0'",
        {db::Value(prod_pkey_), db::Value(sPA_Almx_Pkey), db::Value(taken2(output))});
    db::Value cost = where.EOF_() ? db::Value() : where.Fields(2).Value();
    if (cost.is_empty() || cost.is_null()) {
      cost = sql::scalar(
          "SELECT kard_custo FROM Kardex WHERE kard_prom_fkey = $1 AND kard_prod_fkey = $2"
          " ORDER BY kard_pkey LIMIT 1",
          {db::Value(sProm_Pkey), db::Value(prod_pkey_)});
    }
    const double unit =
        cost.is_empty() || cost.is_null() ? replacement_cost(prod_pkey_) : taken2(cost.to_double());
    stock::KardexMovement row;
    row.dData_Movimento = dData_Referencia;
    row.sProd_Pkey = prod_pkey_;
    row.sMovimentType = moty_entrada_;
    row.sTipo = "C";
    row.dQtde = output;
    row.sPror_Pkey = pror_pkey_;
    row.sProm_Pkey = sProm_Pkey;
    row.dCusto = vb::Currency::from_double(unit);
    row.sMemo = memo;
    row.sAlmx_Pkey = sPA_Almx_Pkey;
    stock.Make_Kardex_Moviment_New(row);
  }
  conn().execute(
      "UPDATE Production_Order_Moviment SET prom_qty_produzido = COALESCE(prom_qty_produzido, 0)"
      " + $2, prom_qty_perdido = COALESCE(prom_qty_perdido, 0) + $3, prom_qty_desvio = 0,"
      " prom_end__date = NULL, prom_kard_fkey = NULL WHERE prom_pkey = $1",
      {db::Value(sProm_Pkey), db::Value(taken2(dSaldo_Produzir)), db::Value(taken2(dSaldo_Perda))});
  delete_schedule_lines(sProm_Pkey);
}

}  // namespace production
