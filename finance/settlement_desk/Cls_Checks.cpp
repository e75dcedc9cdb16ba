#include "finance/settlement_desk/Cls_Checks.h"

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance {

Cls_Checks::Cls_Checks() : conn_(&Session().Connection()) {}
Cls_Checks::Cls_Checks(db::Connection& conn) : conn_(&conn) {}

bool Cls_Checks::Ler_Codigo_Barras(const std::string& line, std::string& bank, std::string& agency,
                                   std::string& number, std::string& account) {
  bank.clear();
  agency.clear();
  number.clear();
  account.clear();
  if (vb::Len(line) != 34 || vb::Left(line, 1) != "<") return false;
  const std::string last = vb::UCase(vb::Right(line, 1));
  if (last != ":" && last != "Ç" && last != "?") return false;
  bank = vb::Mid(line, 2, 3);
  agency = vb::Mid(line, 5, 4);
  number = vb::Mid(line, 14, 6);
  account = vb::Mid(line, 27, 6);
  return true;
}

bool Cls_Checks::Exists() const {
  db::Recordset rs = conn_->open(
      "SELECT 1 FROM Checks WHERE chec_bank_fkey = $1 AND btrim(chec_agenc) = $2 AND"
      " btrim(chec_docu_numb) = $3 LIMIT 1",
      {db::Value(vb::Trim(Bank_Fkey)), db::Value(vb::Trim(Agencia)), db::Value(vb::Trim(Numero))});
  return !rs.EOF_();
}

bool Cls_Checks::Save() {
  Marn_Generic::TransactionScope tx(*conn_, "Cls_Checks.Save()");
  // The numbering lock also orders two registrations of one cheque: the second sees the first.
  const std::int64_t n = core::next_number(*conn_, {.table = "Checks",
                                                    .column = "chec_pkey",
                                                    .kind = core::NumberColumn::DigitText,
                                                    .key_prefix = "##"});
  if (Exists()) {
    tx.rollback();
    return false;
  }
  const std::string key = "##" + Voq_Proc::ZeroFill(std::to_string(n), 23);
  conn_->execute(
      "INSERT INTO Checks (chec_pkey, chec_regi_date, chec_stat, chec_bank_fkey, chec_agenc,"
      " chec_cc, chec_docu_numb, chec_sacado, chec_tipo_sacado, chec_docu_01, chec_docu_02,"
      " chec_cred_date, chec_valo, chec_acer_fkey) VALUES ($1, $2, 'AD', $3, $4, $5, $6, $7, $8,"
      " $9, $10, $11, $12, $13)",
      {db::Value(key), db::Value(engine::workstation_now()), db::Value(Bank_Fkey),
       db::Value(Agencia), db::Value(Conta_Corrente), db::Value(Numero),
       db::Value(vb::Trim(Sacado)), db::Value(Tipo_Sacado), db::Value(Docu_01), db::Value(Docu_02),
       db::Value(Cred_Date.date_part()), db::Value(Valor), engine::key_or_null(Acer_Fkey)});
  tx.commit();
  current_key_ = key;
  return true;
}

bool Cls_Checks::AddAccountToPay(const std::string& chec_pkey, const std::string& topa_pkey) {
  conn_->execute("DELETE FROM Checks_Account WHERE chac_chec_fkey = $1 AND chac_topa_fkey = $2",
                 {db::Value(chec_pkey), db::Value(topa_pkey)});
  conn_->execute(
      "INSERT INTO Checks_Account (chac_pkey, chac_chec_fkey, chac_topa_fkey) VALUES (NEWID(),"
      " $1, $2)",
      {db::Value(chec_pkey), db::Value(topa_pkey)});
  return true;
}

bool Cls_Checks::AddAccountToReceive(const std::string& chec_pkey, const std::string& tore_pkey) {
  conn_->execute("DELETE FROM Checks_Account WHERE chac_chec_fkey = $1 AND chac_tore_fkey = $2",
                 {db::Value(chec_pkey), db::Value(tore_pkey)});
  conn_->execute(
      "INSERT INTO Checks_Account (chac_pkey, chac_chec_fkey, chac_tore_fkey) VALUES (NEWID(),"
      " $1, $2)",
      {db::Value(chec_pkey), db::Value(tore_pkey)});
  return true;
}

}  // namespace finance
