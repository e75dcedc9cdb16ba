#include "stock/costs/average_cost_reset.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "stock/posting/Cls_Stock.h"

namespace stock::costs {

namespace {

db::Connection& conn() { return Session().Connection(); }

double cut2(double v) { return Marn_Generic::SqlNumberValue(db::Value(v), 2); }

std::string post(const ResetRequest& r, const std::string& prod, const std::string& type,
                 double qty, double cost, const std::string& memo, const std::string& desc) {
  StockMovement m;
  m.dData_Movimento = r.kardex_date;
  m.sMovimentType = type;
  m.sProd_Pkey = prod;
  m.dQtdeRef = qty;
  m.sDocument_Number = vb::Trim(r.documento);
  m.dCusto = vb::Currency::from_double(cost);
  m.sKardex_Memo = memo;
  m.sAlmx_Pkey = r.almx_pkey;
  if (!Cls_Stock().Make_Moviment_New(m) || vb::Trim(m.sKardPkey).empty())
    throw db::Error("P0001",
                    "O produto " + vb::Trim(desc) +
                        " não movimenta estoque com estes tipos de movimento. Nenhum custo foi "
                        "alterado.",
                    "frmCusto_Medio_Reset.cmdProcessar_Click()");
  return m.sKardPkey;
}

}  // namespace

vb::DateTime kardex_date_for(const vb::DateTime& chosen, const vb::DateTime& now) {
  if (chosen.year() == now.year() && chosen.month() == now.month() && chosen.day() == now.day())
    return vb::DateTime::from_parts(now.year(), now.month(), now.day(), now.hour(), now.minute(),
                                    now.second());
  return vb::DateTime::from_parts(chosen.year(), chosen.month(), chosen.day(), 23, 59, 58);
}

std::vector<ResetProduct> products_to_reset(const ResetRequest& r) {
  db::Recordset rs;
  if (r.source == CostSource::Inventory) {
    rs = conn().open(
        "SELECT p.prod_pkey, p.prod_desc, c.ivt1_custo FROM Inventory_Count_1 c INNER JOIN"
        " Product p ON p.prod_pkey = c.ivt1_prod_fkey WHERE c.ivt1_inve_fkey = $1"
        " ORDER BY p.prod_pkey",
        {db::Value(vb::Trim(r.inve_pkey))});
  } else if (!vb::Trim(r.prod_code).empty()) {
    rs = conn().open(
        "SELECT prod_pkey, prod_desc, NULL FROM Product WHERE prod_bar__code = $1"
        " ORDER BY prod_pkey",
        {db::Value(vb::Trim(r.prod_code))});
  } else {
    rs = conn().open(
        "SELECT prod_pkey, prod_desc, NULL FROM Product WHERE COALESCE(prod_fal3_fkey, '') <>"
        " '01999999' AND COALESCE(prod_service, 0) = 0 AND COALESCE(prod_sc_produto, 0) = 0"
        " AND prod_type = '2' AND (NOT $1::boolean OR prod_prmo_fkey IS NULL)"
        " ORDER BY prod_pkey",
        {db::Value(r.ignore_assembled)});
  }
  std::vector<ResetProduct> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), rs.Fields(2).Value()});
  return out;
}

ResetOutcome run_reset(const ResetRequest& r, const std::vector<ResetProduct>& products,
                       const std::function<void(int, const std::string&)>& progress) {
  ResetOutcome outcome;
  products::Cls_Product catalogue;
  Cls_Stock stock;
  Marn_Generic::TransactionScope tx("frmCusto_Medio_Reset.cmdProcessar_Click()");
  int position = 0;
  for (const ResetProduct& p : products) {
    if (progress) progress(++position, p.prod_desc);
    double last_cost = 0, average = 0;
    const double balance = stock.GetTotal_Qty_Retroative(p.prod_pkey, r.kardex_date, r.almx_pkey,
                                                         last_cost, average, "", "23:59:59");
    if (balance < 0) {
      ++outcome.skipped;
      continue;
    }
    double cost = 0;
    std::string source;
    switch (r.source) {
      case CostSource::LastInvoice:
        cost = cut2(catalogue.Get_Custo_Ultima_Entrada(p.prod_pkey, r.kardex_date, source,
                                                       r.recompute, r.recompute && r.deduct_icms));
        source = vb::Trim(source);
        break;
      case CostSource::Replacement: {
        db::Recordset rs = conn().open("SELECT prod_buy__pric FROM Product WHERE prod_pkey = $1",
                                       {db::Value(p.prod_pkey)});
        cost = rs.EOF_() || rs.Fields(0).Value().is_null() ? 0 : rs.Fields(0).Value().to_double();
        source = "CUSTO DE REPOSIÇÃO DO CADASTRO EM " + vb::CStr(db::Value(r.server_now)) + " = " +
                 vb::CStr(db::Value(cost));
        break;
      }
      case CostSource::Inventory:
        cost = cut2(p.inventory_cost.is_null() ? 0 : p.inventory_cost.to_double());
        source = "CUSTO DO INVENTÁRIO ID: " + vb::Trim(r.inve_pkey);
        break;
    }
    const std::string memo = vb::Trim(r.memo);
    const std::string second_memo =
        memo + " Nota Entrada: " + (source.empty() ? std::string("NÃO ENCONTRADA") : source);
    if (balance > 0) {
      post(r, p.prod_pkey, r.moty_saida, balance, average, memo, p.prod_desc);
      post(r, p.prod_pkey, r.moty_entrada, balance, cost, second_memo, p.prod_desc);
    } else {
      post(r, p.prod_pkey, r.moty_entrada, 1, cost, memo, p.prod_desc);
      post(r, p.prod_pkey, r.moty_saida, 1, cost, second_memo, p.prod_desc);
    }
    if (r.update_replacement && r.source == CostSource::LastInvoice) {
      conn().execute("UPDATE Product SET prod_buy__pric = $2 WHERE prod_pkey = $1",
                     {db::Value(p.prod_pkey), db::Value(cost)});
      std::string log_source = "Tela de Reset de Custo Médio";
      catalogue.Gerar_Log_Custo_Reposicao(p.prod_pkey, cost, log_source,
                                          "frmCusto_Medio_Reset.cmdProcessar_Click()");
    }
    ++outcome.reset;
  }
  tx.commit();
  return outcome;
}

}  // namespace stock::costs
