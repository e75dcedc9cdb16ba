// Production posted on a schedule: its components consumed, the good output entered, the
// schedule's totals, end date and deviation, and the re-reservation of the order, all in one
// transaction level; negative quantities undo such a posting.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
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

std::string Cls_OP::posting_refusal(const std::string& sProm_Pkey, double dSaldo_Produzir,
                                    double dSaldo_Perda, double produced, double lost,
                                    double expected, bool entry_moves) {
  if (dSaldo_Produzir < 0) {
    // A reversal takes back at most what the schedule holds now.
    if (taken2(produced) + 0.005 < taken2(-dSaldo_Produzir))
      return "A produção desta programação já foi estornada em outra estação de trabalho.";
    return {};
  }
  if (dSaldo_Produzir == 0 && dSaldo_Perda == 0) return {};
  // A posting is made on the totals its caller saw (none, unless it said otherwise).
  if (taken2(produced + lost) != taken2(expected))
    return "Esta programação já foi baixada em outra estação de trabalho (produzido " +
           vb::Format(db::Value(taken2(produced)), "#,##0.00") + "): a baixa não foi repetida.";
  // Its consumption records must say what to consume: after a reversal they hold nothing
  // until the posting screen writes them again.
  if (entry_moves) {
    const std::vector<Consumption> records = consumptions(sProm_Pkey);
    bool any = records.empty();
    for (const Consumption& c : records) any = any || c.used > 0;
    if (!any)
      return "Nenhum componente desta programação tem quantidade a consumir: informe as "
             "quantidades na baixa da programação antes de produzir.";
  }
  return {};
}

bool Cls_OP::Produzir(vb::DateTime dData_Referencia, const std::string& sProm_Pkey,
                      double dSaldo_Produzir, double dSaldo_Perda, vb::DateTime dData_Producao,
                      double dCusto, long eSaida_Componentes, const std::string& sWIP_Almx_Pkey,
                      std::string& sPA_Almx_Pkey, double dCusto_Manual) {
  vb::BusyPointer busy;
  const bool average = eSaida_Componentes == 1 || eSaida_Componentes == 3;
  const double expected = expected_posted_.value_or(0);
  expected_posted_.reset();
  refusal_.clear();
  Marn_Generic::TransactionScope tx("Cls_OP.Produzir()");
  // The schedule is locked before anything is decided on it: a second posting of the same
  // schedule, here or on another workstation, waits and then reads what the first stored.
  db::Recordset schedule = conn().open(
      "SELECT m.prom_pror_fkey, m.prom_qty_sequencia, m.prom_regi_date,"
      " COALESCE(t.moty_movi_esto, 0), COALESCE(m.prom_qty_produzido, 0),"
      " COALESCE(m.prom_qty_perdido, 0) FROM Production_Order_Moviment m"
      " LEFT JOIN Production_Order p ON p.pror_pkey = m.prom_pror_fkey"
      " LEFT JOIN Moviment_Type t ON t.moty_pkey = p.pror_entrada_moty_fkey"
      " WHERE m.prom_pkey = $1 FOR UPDATE OF m",
      {db::Value(sProm_Pkey)});
  if (!schedule.EOF_()) {
    Load(core::trimmed(schedule, 0));
    const bool entry_moves = number(schedule, 3) != 0;
    refusal_ = posting_refusal(sProm_Pkey, dSaldo_Produzir, dSaldo_Perda, number(schedule, 4),
                               number(schedule, 5), expected, entry_moves);
    if (!refusal_.empty()) {
      tx.rollback();
      return false;
    }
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
      // The components' exits and the product's entry go to the stock engine together, which
      // takes every posting lock first in key order: two workstations posting schedules whose
      // components come in opposite orders never deadlock.
      std::vector<stock::StockMovement> moves;
      std::vector<const Consumption*> consumed;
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
        moves.push_back(std::move(m));
        consumed.push_back(&c);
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
        moves.push_back(std::move(m));
      }
      if (!moves.empty() && !stock.Make_Moviments_New(moves)) {
        failed = true;
        return;
      }
      for (std::size_t i = 0; i < consumed.size(); ++i) {
        if (moves[i].sKardPkey.empty()) continue;
        conn().execute(
            "UPDATE Production_Order_Moviment_History SET prhy_baixa_kard_fkey = $2::bigint"
            " WHERE prhy_pkey = $1",
            {db::Value(consumed[i]->key), db::Value(moves[i].sKardPkey)});
      }
      if (good > 0) entry_kardex = moves.back().sKardPkey;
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

  // Reversal: the components return to the raw-material warehouse, the output leaves again,
  // under every product's posting lock taken first in key order.
  std::vector<stock::ProductWarehouse> pairs;
  for (const Consumption& c : records)
    if (c.used > 0) pairs.push_back({c.product, mp_warehouse});
  const double output = dSaldo_Perda - dSaldo_Produzir;
  const std::string entry = core::text_of(head, 3);
  db::Recordset where = conn().open(
      "SELECT k.kard_almx_fkey, COALESCE(a.almx_quarentena, false), k.kard_custo FROM Kardex k"
      " LEFT JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey WHERE k.kard_pkey ="
      " NULLIF($1, '')::bigint",
      {db::Value(entry)});
  if (output > 0) {
    pairs.push_back({prod_pkey_, sPA_Almx_Pkey});
    if (!where.EOF_()) pairs.push_back({prod_pkey_, core::trimmed(where, 0)});
  }
  stock::lock_postings(pairs);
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
  if (output > 0) {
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
