// Deleting a title for good, with every movement undone through the engine's removal and every
// row that refers to it, in one transaction; and the check of whether a title may be deleted
// under the allowed finance period and the accounts' reconciliation lock dates.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/session/Cls_Trevandolio.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/vb/error.h"

namespace finance {
namespace {

constexpr const char* kDeleteSource = "Cls_FinanceMoviment.Delete()";

// The rows hanging on a title, in the order they go; $1 is the title key.
constexpr const char* kPayableRows[] = {
    "DELETE FROM Invoice_Moviment_Day WHERE invd_topa_fkey = $1",
    "DELETE FROM report_account_retroative WHERE acre_topa_fkey = $1",
    "DELETE FROM Checks_Account WHERE chac_topa_fkey = $1",
    "DELETE FROM Account_ToPay_Renegotiation WHERE repa_new__topa_fkey = $1 OR"
    " repa_old__topa_fkey = $1",
    "DELETE FROM Account_ToPay_Moviment WHERE pamo_topa_fkey = $1",
    "DELETE FROM Account_ToPay_Account WHERE toac_topa_fkey = $1",
    "DELETE FROM CDM_Comissao WHERE cdmc_topa_fkey = $1",
    "UPDATE Pre_Account_ToPay SET prap_topa_fkey = NULL, prap_close_date = NULL WHERE"
    " prap_topa_fkey = $1",
    "DELETE FROM QIX_Bordero_Titulos WHERE brti_topa_fkey = $1",
    "DELETE FROM Account_ToPay_Sispag WHERE topsp_topa_fkey = $1",
    "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN (SELECT crmf_id FROM"
    " CRM_Follow_Up WHERE crmf_topa_fkey = $1)",
    "DELETE FROM CRM_Follow_Up WHERE crmf_topa_fkey = $1",
    "DELETE FROM Account_ToPay WHERE topa_pkey = $1",
};
constexpr const char* kReceivableRows[] = {
    "DELETE FROM Invoice_Moviment_Day WHERE invd_tore_fkey = $1",
    "DELETE FROM CNAB_File_Tore WHERE cnft_tore_fkey = $1",
    "DELETE FROM report_account_retroative WHERE acre_tore_fkey = $1",
    "DELETE FROM Checks_Account WHERE chac_tore_fkey = $1",
    "DELETE FROM Account_ToReceive_Renegotiation WHERE rere_new__tore_fkey = $1 OR"
    " rere_old__tore_fkey = $1",
    "DELETE FROM Account_Comission WHERE acom_tore_fkey = $1",
    "DELETE FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1",
    "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN (SELECT crmf_id FROM"
    " CRM_Follow_Up WHERE crmf_tore_fkey = $1)",
    "DELETE FROM CRM_Follow_Up WHERE crmf_tore_fkey = $1",
    "DELETE FROM Account_ToReceive WHERE tore_pkey = $1",
};

}  // namespace

bool Cls_FinanceMoviment::Delete(const std::string& sTitulo_Pkey, int MovimentType,
                                 std::string& sError_Msg) {
  db::Connection& conn = *conn_;
  const engine::Nature& n = engine::nature_of(MovimentType);
  if (conn.open(engine::sql_for(n, "SELECT 1 FROM {title} WHERE {t}_pkey = $1"), {sTitulo_Pkey})
          .EOF_()) {
    sError_Msg = "O título \"" + sTitulo_Pkey + "\" não existe: nada foi excluído.";
    return false;
  }
  std::vector<std::string> movements;
  for (db::Recordset rs = conn.open(engine::sql_for(n,
                                                    "SELECT {m}_pkey FROM {movements} WHERE"
                                                    " {m}_{t}_fkey = $1 ORDER BY {m}_sequ DESC"),
                                    {sTitulo_Pkey});
       !rs.EOF_(); rs.MoveNext())
    movements.push_back(rs.Fields(0).Value().text_or_empty());

  Marn_Generic::TransactionScope tx(conn, kDeleteSource);
  try {
    for (const std::string& key : movements) {
      if (conn.open(engine::sql_for(n, "SELECT 1 FROM {movements} WHERE {m}_pkey = $1"), {key})
              .EOF_())
        continue;  // gone with an earlier member of its batch
      if (!Remove_Account_Moviment(key, MovimentType)) {
        sError_Msg = "O movimento \"" + key + "\" do título não pôde ser removido.";
        tx.rollback();
        return false;
      }
    }
    if (n.code == 1)
      for (const char* sql : kPayableRows) conn.execute(sql, {sTitulo_Pkey});
    else
      for (const char* sql : kReceivableRows) conn.execute(sql, {sTitulo_Pkey});
    tx.commit();
  } catch (const vb::RuntimeError& e) {
    sError_Msg = e.description();
    tx.rollback();
    return false;
  } catch (const std::exception& e) {
    sError_Msg = e.what();
    tx.rollback();
    return false;
  }
  return true;
}

bool Cls_FinanceMoviment::Pode_Excluir(const std::string& sTitulo_Pkey, int MovimentType,
                                       std::string& sObservacoes) {
  db::Connection& conn = *conn_;
  const engine::Nature& n = engine::nature_of(MovimentType);
  db::Recordset title = conn.open(
      engine::sql_for(n, "SELECT {t}_prin_date FROM {title} WHERE {t}_pkey = $1"), {sTitulo_Pkey});
  if (title.EOF_()) return true;
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  const db::Value issued = title.Fields(0).Value();
  if (issued.kind() != db::Value::Kind::Date ||
      !period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, issued.as_date())) {
    sObservacoes = "A data de emissão está fora do Período Financeiro Permitido.";
    return false;
  }
  const vb::DateTime start = period.Financeiro_Periodo_Inicial().date_part();
  const vb::DateTime f = period.Financeiro_Periodo_Final();
  const vb::DateTime end = vb::DateTime::from_parts(f.year(), f.month(), f.day(), 23, 59, 59);
  bool allowed = true;
  db::Recordset outside =
      conn.open(engine::sql_for(n,
                                "SELECT count(*) FROM {movements} m JOIN Bank_Account_Moviment b ON"
                                " b.bamo_pkey = m.{m}_bamo_fkey WHERE m.{m}_{t}_fkey = $1 AND NOT"
                                " (b.bamo_data_refe BETWEEN $2 AND $3)"),
                {sTitulo_Pkey, start, end});
  if (outside.Fields(0).Value().as_integer() > 0) {
    sObservacoes =
        "A data de um ou mais movimentos bancários do título está fora do Período Financeiro "
        "Permitido.";
    allowed = false;
  }
  db::Recordset locked = conn.open(
      engine::sql_for(n,
                      "SELECT count(*) FROM {movements} m JOIN Bank_Account_Moviment b ON"
                      " b.bamo_pkey = m.{m}_bamo_fkey JOIN Bank_Account a ON a.bacc_pkey ="
                      " b.bamo_bacc_fkey WHERE m.{m}_{t}_fkey = $1 AND b.bamo_data_refe <"
                      " a.bacc_data_conciliacao"),
      {sTitulo_Pkey});
  if (locked.Fields(0).Value().as_integer() > 0) {
    sObservacoes =
        "A data de um ou mais movimentos bancários do título está em periodo bloqueado da conta "
        "corrente, não sendo possível excluí-lo.";
    allowed = false;
  }
  return allowed;
}

}  // namespace finance
