// Card rebates: the percent of a payment type, card brand and instalment count, stored on the
// receivables of a sales order, of one title or of an invoice (or its invoice group).
#include <cmath>

#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance {

bool Cls_FinanceMoviment_TORE::rebate_rules_exist() {
  return !conn_->open("SELECT 1 FROM Account_Payment_Type_Restr LIMIT 1").EOF_();
}

double Cls_FinanceMoviment_TORE::rule_percent(const std::string& payment_type,
                                              const std::string& brand, long count) {
  db::Recordset rs =
      brand.empty() ? conn_->open(
                          "SELECT acptr_percentual_rebate FROM Account_Payment_Type_Restr WHERE"
                          " acptr_acpa_fkey = $1 AND acptr_crca_pkey IS NULL AND"
                          " acptr_restricao_qtde = $2 ORDER BY acptr_pkey LIMIT 1",
                          {payment_type, count})
                    : conn_->open(
                          "SELECT acptr_percentual_rebate FROM Account_Payment_Type_Restr WHERE"
                          " acptr_acpa_fkey = $1 AND acptr_crca_pkey = $3 AND"
                          " acptr_restricao_qtde = $2 ORDER BY acptr_pkey LIMIT 1",
                          {payment_type, count, brand});
  if (rs.EOF_()) return 100;
  return engine::cut(engine::money(rs.Fields(0).Value()), 2).to_double();
}

double Cls_FinanceMoviment_TORE::Pegar_Percentual_Rebate_2(const std::string& sAcpa_Pkey,
                                                           const std::string& sCrca_Pkey,
                                                           int iQtde_Parcelas) {
  if (sAcpa_Pkey.empty()) return 100;
  return rule_percent(sAcpa_Pkey, sCrca_Pkey, iQtde_Parcelas);
}

double Cls_FinanceMoviment_TORE::Pegar_Percentual_Rebate_1(const std::string& sTore_Pkey,
                                                           const std::string& sSeto_Pkey) {
  if (!rebate_rules_exist()) return 0;
  db::Recordset rs;
  if (!sTore_Pkey.empty()) {
    rs = conn_->open(
        "SELECT tore_acpa_fkey, tore_crca_fkey, tore_sequ_final FROM Account_ToReceive WHERE"
        " tore_pkey = $1",
        {sTore_Pkey});
  } else if (!sSeto_Pkey.empty()) {
    // The sales order's instalments come with the sales area; without them there is no row.
    if (conn_->open("SELECT to_regclass('sell_order_toreceive') IS NOT NULL")
            .Fields(0)
            .Value()
            .as_bool())
      rs = conn_->open(
          "SELECT seto_acpa_fkey, seto_crca_fkey, seto_sequ_final FROM Sell_Order_ToReceive WHERE"
          " seto_pkey = $1",
          {sSeto_Pkey});
    else
      return 100;
  } else {
    return 0;
  }
  if (rs.EOF_()) return 100;
  const std::string type = vb::Trim(rs.Fields(0).Value().text_or_empty());
  const std::string brand = vb::Trim(rs.Fields(1).Value().text_or_empty());
  const double count = engine::cut(engine::money(rs.Fields(2).Value()), 2).to_double();
  return rule_percent(type, brand, std::lround(count));
}

void Cls_FinanceMoviment_TORE::Calcular_Rebate_Titulo(const std::string& sTore_Pkey) {
  if (!rebate_rules_exist()) return;
  if (conn_->open("SELECT 1 FROM Account_ToReceive WHERE tore_pkey = $1", {sTore_Pkey}).EOF_())
    return;
  const double percent = Pegar_Percentual_Rebate_1(sTore_Pkey, {});
  conn_->execute("UPDATE Account_ToReceive SET tore_rebate_percentual = $2 WHERE tore_pkey = $1",
                 {sTore_Pkey, engine::cut(vb::Currency::from_double(percent), 3)});
}

void Cls_FinanceMoviment_TORE::Calcular_Rebate_Pedido(const std::string& sVivi_PKey) {
  if (!rebate_rules_exist()) return;
  std::vector<std::string> titles;
  for (db::Recordset rs = conn_->open(
           "SELECT tore_pkey FROM Account_ToReceive WHERE tore_vivi_fkey = $1 ORDER BY tore_pkey",
           {sVivi_PKey});
       !rs.EOF_(); rs.MoveNext())
    titles.push_back(rs.Fields(0).Value().text_or_empty());
  for (const std::string& t : titles) Calcular_Rebate_Titulo(t);
}

void Cls_FinanceMoviment_TORE::Calcular_Rebate_Nota(std::string& sFiou_Pkey) {
  if (!rebate_rules_exist()) return;
  db::Recordset group = conn_->open(
      "SELECT btrim(fiex_grupo_fiou_fkey) FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1"
      " ORDER BY 1 LIMIT 1",
      {sFiou_Pkey});
  if (!group.EOF_() && !group.Fields(0).Value().text_or_empty().empty())
    sFiou_Pkey = group.Fields(0).Value().text_or_empty();
  constexpr const char* kNotRenegotiated =
      " AND NOT EXISTS (SELECT 1 FROM Account_ToReceive_Renegotiation r WHERE"
      " r.rere_new__tore_fkey = t.tore_pkey OR r.rere_old__tore_fkey = t.tore_pkey)";
  // Each payment type's titles are numbered with how many of them the invoice has.
  conn_->execute(
      std::string("UPDATE Account_ToReceive t SET tore_sequ_final = c.n FROM (SELECT"
                  " tore_acpa_fkey, count(*) AS n FROM Account_ToReceive t WHERE"
                  " tore_fiou_fkey = $1 AND tore_acpa_fkey IS NOT NULL") +
          kNotRenegotiated +
          " GROUP BY tore_acpa_fkey) c WHERE t.tore_fiou_fkey = $1 AND t.tore_acpa_fkey ="
          " c.tore_acpa_fkey AND EXISTS (SELECT 1 FROM Account_Payment_Type p WHERE p.acpa_pkey ="
          " t.tore_acpa_fkey)" +
          kNotRenegotiated,
      {sFiou_Pkey});
  std::vector<std::string> titles;
  for (db::Recordset rs = conn_->open(
           "SELECT tore_pkey FROM Account_ToReceive WHERE tore_fiou_fkey = $1 ORDER BY tore_pkey",
           {sFiou_Pkey});
       !rs.EOF_(); rs.MoveNext())
    titles.push_back(rs.Fields(0).Value().text_or_empty());
  for (const std::string& t : titles) Calcular_Rebate_Titulo(t);
}

}  // namespace finance
