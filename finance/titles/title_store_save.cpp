// Saving a title from its form: the engine's Add or Update with, for a payable, the replacement
// of its electronic-payment row, all inside one transaction.
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/titles/title_store.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::titles {
namespace {

db::Value id_or_null(const std::string& id) {
  return vb::Trim(id).empty() ? db::Value::null() : db::Value(std::stoll(vb::Trim(id)));
}

void write_sispag(db::Connection& conn, const std::string& key,
                  const std::optional<SispagRow>& sispag) {
  conn.execute("DELETE FROM Account_ToPay_Sispag WHERE topsp_topa_fkey = $1", {key});
  if (!sispag) return;
  const SispagRow& s = *sispag;
  conn.execute(
      "INSERT INTO Account_ToPay_Sispag (topsp_topa_fkey, topsp_cnstp_id, topsp_cnsfp_id,"
      " topsp_cnsdc_id, topsp_cnted_id, topsp_data_pagamento_agendado,"
      " topsp_favorecido_bank_fkey, topsp_favorecido_agencia, topsp_favorecido_conta_sem_dac,"
      " topsp_favorecido_conta_dac, topsp_codigo_barras, topsp_valor_descontos,"
      " topsp_valor_acrescimos) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)",
      {key, id_or_null(s.type_id), id_or_null(s.form_id), id_or_null(s.doc_purpose_id),
       id_or_null(s.ted_purpose_id),
       s.payment_date ? db::Value(*s.payment_date) : db::Value::null(),
       engine::key_or_null(s.payee_bank), vb::Trim(s.agency), vb::Trim(s.account),
       vb::Trim(s.account_digit), vb::Trim(s.bar_code), s.discounts, s.additions});
}

}  // namespace

bool save_payable(Cls_FinanceMoviment& fm, std::string& key, const std::optional<SispagRow>& sispag,
                  const SaveStep& step) {
  db::Connection& conn = fm.connection();
  Marn_Generic::TransactionScope tx(conn, "frmAccount_ToPay.VoqSave()");
  std::string saved = vb::Trim(key);
  const bool stored =
      saved.empty() ? fm.Account_ToPay.Add(true, saved) : fm.Account_ToPay.Update(saved);
  if (!stored) {
    tx.rollback();
    return false;
  }
  write_sispag(conn, saved, sispag);
  if (step && !step(conn, saved)) {
    tx.rollback();
    return false;
  }
  tx.commit();
  key = saved;
  return true;
}

bool save_receivable(Cls_FinanceMoviment& fm, std::string& key) {
  Marn_Generic::TransactionScope tx(fm.connection(), "frmAccount_ToReceive_New.VoqSave()");
  std::string saved = vb::Trim(key);
  const bool stored =
      saved.empty() ? fm.Account_ToReceive.Add(true, saved) : fm.Account_ToReceive.Update(saved);
  if (!stored) {
    tx.rollback();
    return false;
  }
  tx.commit();
  key = saved;
  return true;
}

}  // namespace finance::titles
