/*
 * Keeps the register of cheques and works out, from the bank movements linked to them, where each
 * cheque stands. A caller fills the public fields and calls Save, which registers or rewrites
 * depending on whether a current key is set; a successful registration sets that key, so a second
 * Save on the same object rewrites the row just made. Links to titles are kept in a table of their
 * own and are added and removed separately from the cheque. The two custody readings share one
 * query text and one accumulator, so a single cheque and a whole list are counted by the same
 * rules.
 */
#include "finance/cheques/Cls_Checks.h"

#include <map>
#include <set>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance {

// The object only borrows the connection, so that connection must outlive it. The session's one is
// looked up here, once, and not again at each call.
Cls_Checks::Cls_Checks() : conn_(&Session().Connection()) {}
Cls_Checks::Cls_Checks(db::Connection& conn) : conn_(&conn) {}

bool Cls_Checks::Ler_Codigo_Barras(const std::string& line, std::string& bank, std::string& agency,
                                   std::string& number, std::string& account) {
  // The outputs are emptied before any test, so a refused line can't leave the values of an
  // earlier reading behind.
  bank.clear();
  agency.clear();
  number.clear();
  account.clear();
  // Only the length and the two end characters are tested, not whether the pieces are digits.
  // UCase lets a final "ç" pass as "Ç".
  if (vb::Len(line) != 34 || vb::Left(line, 1) != "<") return false;
  const std::string last = vb::UCase(vb::Right(line, 1));
  if (last != ":" && last != "Ç" && last != "?") return false;
  bank = vb::Mid(line, 2, 3);
  agency = vb::Mid(line, 5, 4);
  // Mid counts from 1, so this takes characters 14 to 19. Characters 9 to 13, 20 to 26 and 33 are
  // not returned.
  number = vb::Mid(line, 14, 6);
  account = vb::Mid(line, 27, 6);
  return true;
}

// The account is not compared: two cheques with the same number at one bank and agency count as
// the same cheque even if their accounts differ. The agency and number are trimmed on both sides,
// so padded stored values still match.
bool Cls_Checks::Exists() const {
  db::Recordset rs = conn_->open(
      "SELECT 1 FROM Checks WHERE chec_bank_fkey = $1 AND btrim(chec_agenc) = $2 AND"
      " btrim(chec_docu_numb) = $3 LIMIT 1",
      {db::Value(vb::Trim(Bank_Fkey)), db::Value(vb::Trim(Agencia)), db::Value(vb::Trim(Numero))});
  return !rs.EOF_();
}

bool Cls_Checks::Save() {
  Marn_Generic::TransactionScope tx(*conn_, "Cls_Checks.Save()");
  if (!current_key_.empty()) {
    const std::int64_t n = conn_->execute(
        "UPDATE Checks SET chec_bank_fkey = $2, chec_agenc = $3, chec_cc = $4, chec_docu_numb = $5,"
        " chec_sacado = $6, chec_tipo_sacado = $7, chec_docu_01 = $8, chec_docu_02 = $9,"
        " chec_cred_date = $10, chec_valo = $11, chec_acer_fkey = $12 WHERE chec_pkey = $1",
        {db::Value(current_key_), db::Value(Bank_Fkey), db::Value(vb::Trim(Agencia)),
         db::Value(vb::Trim(Conta_Corrente)), db::Value(vb::Trim(Numero)),
         db::Value(vb::Trim(Sacado)), db::Value(Tipo_Sacado), db::Value(Docu_01),
         db::Value(Docu_02), db::Value(Cred_Date.date_part()), db::Value(Valor),
         engine::key_or_null(Acer_Fkey)});
    if (n == 0) {  // deleted meanwhile at another workstation
      tx.rollback();
      return false;
    }
    tx.commit();
    return true;
  }
  // The numbering lock also orders two registrations of one cheque: the second sees the first.
  const std::int64_t n = core::next_number(*conn_, {.table = "Checks",
                                                    .column = "chec_pkey",
                                                    .kind = core::NumberColumn::DigitText,
                                                    .key_prefix = "##"});
  if (Exists()) {
    tx.rollback();
    return false;
  }
  // The key has a fixed width of 25 characters, "##" and 23 digits: number 42 gives "##", 21 zeros
  // and "42". The padding makes text order agree with number order. The prefix must stay the same
  // as the key_prefix given to next_number.
  const std::string key = "##" + Voq_Proc::ZeroFill(std::to_string(n), 23);
  conn_->execute(
      "INSERT INTO Checks (chec_pkey, chec_regi_date, chec_stat, chec_bank_fkey, chec_agenc,"
      " chec_cc, chec_docu_numb, chec_sacado, chec_tipo_sacado, chec_docu_01, chec_docu_02,"
      " chec_cred_date, chec_valo, chec_acer_fkey) VALUES ($1, $2, 'AD', $3, $4, $5, $6, $7, $8,"
      " $9, $10, $11, $12, $13)",
      {db::Value(key), db::Value(engine::workstation_now()), db::Value(Bank_Fkey),
       db::Value(vb::Trim(Agencia)), db::Value(vb::Trim(Conta_Corrente)),
       db::Value(vb::Trim(Numero)), db::Value(vb::Trim(Sacado)), db::Value(Tipo_Sacado),
       db::Value(Docu_01), db::Value(Docu_02), db::Value(Cred_Date.date_part()), db::Value(Valor),
       engine::key_or_null(Acer_Fkey)});
  tx.commit();
  // Set only after the commit. If the insert throws, the key stays empty and another Save still
  // registers instead of trying to rewrite a row that doesn't exist.
  current_key_ = key;
  return true;
}

// A column name can't be a bound parameter, so it is joined into the SQL text; pass only fixed
// names, as the two callers below do. Deleting first means that linking the same title again
// leaves one row, not two.
bool Cls_Checks::AddAccount(const std::string& chec_pkey, const char* column,
                            const std::string& title_pkey) {
  const std::string col(column);
  conn_->execute("DELETE FROM Checks_Account WHERE chac_chec_fkey = $1 AND " + col + " = $2",
                 {db::Value(chec_pkey), db::Value(title_pkey)});
  conn_->execute("INSERT INTO Checks_Account (chac_pkey, chac_chec_fkey, " + col +
                     ") VALUES (NEWID(), $1, $2)",
                 {db::Value(chec_pkey), db::Value(title_pkey)});
  return true;
}

bool Cls_Checks::AddAccountToPay(const std::string& chec_pkey, const std::string& topa_pkey) {
  return AddAccount(chec_pkey, "chac_topa_fkey", topa_pkey);
}

bool Cls_Checks::AddAccountToReceive(const std::string& chec_pkey, const std::string& tore_pkey) {
  return AddAccount(chec_pkey, "chac_tore_fkey", tore_pkey);
}

// Unlike Exists, this also compares the account, and it puts the session's company code before the
// bank code to form the bank key. If several cheques match, the lowest key is returned.
bool Cls_Checks::Exite_Cheque(std::string& sRET_Chec_Pkey, const std::string& sBank_Code,
                              const std::string& sAgencia, const std::string& sConta_Corrente,
                              const std::string& sNumero_Cheque) const {
  db::Recordset rs = conn_->open(
      "SELECT chec_pkey FROM Checks WHERE chec_bank_fkey = $1 AND chec_agenc = $2 AND"
      " chec_cc = $3 AND chec_docu_numb = $4 ORDER BY chec_pkey LIMIT 1",
      {db::Value(Session().CompanyCode + sBank_Code), db::Value(vb::Trim(sAgencia)),
       db::Value(vb::Trim(sConta_Corrente)), db::Value(vb::Trim(sNumero_Cheque))});
  sRET_Chec_Pkey = rs.EOF_() ? std::string() : core::trimmed(rs, 0);
  return !rs.EOF_();
}

// The result is true even when no row had that key.
bool Cls_Checks::Delete(const std::string& chec_pkey) {
  conn_->execute("DELETE FROM Checks WHERE chec_pkey = $1", {db::Value(chec_pkey)});
  return true;
}

void Cls_Checks::RemoveAccountsFromCheck(const std::string& chec_pkey) {
  conn_->execute("DELETE FROM Checks_Account WHERE chac_chec_fkey = $1", {db::Value(chec_pkey)});
}

bool Cls_Checks::IsEstornado(const std::string& chec_pkey) const {
  return !conn_
              ->open(
                  "SELECT 1 FROM Bank_Account_Moviment_Checks WHERE bach_chec_fkey = $1 AND"
                  " bach_chec_estorno LIMIT 1",
                  {db::Value(chec_pkey)})
              .EOF_();
}

namespace {

// The custody movements of cheques: each movement through a cheque-only account with its batch.
constexpr const char* kCustodyMovements =
    "SELECT c.chec_pkey::text AS chec_pkey, m.bamo_valu, c.chec_valo,"
    " btrim(coalesce(r.remo_lote::text, '')) AS remo_lote,"
    " btrim(coalesce(p.pamo_lote::text, '')) AS pamo_lote"
    " FROM Bank_Account_Moviment_Checks l"
    " JOIN Bank_Account_Moviment m ON m.bamo_pkey = l.bach_bamo_fkey"
    " JOIN Bank_Account a ON a.bacc_pkey = m.bamo_bacc_fkey"
    " JOIN Checks c ON c.chec_pkey = l.bach_chec_fkey"
    " LEFT JOIN Account_ToReceive_Moviment r ON r.remo_bamo_fkey = m.bamo_pkey"
    " LEFT JOIN Account_ToPay_Moviment p ON p.pamo_bamo_fkey = m.bamo_pkey"
    " {listed} WHERE a.bacc_apenas_cheque = 1";

// One cheque's custody: its face value for each movement in, less it for each movement out; a
// batch of titles settled by one movement counts once.
struct Custody {
  vb::Currency balance;
  // Batches already counted for this cheque, in upper case so that spelling differences in case
  // don't count twice.
  std::set<std::string> batches;
  void add(db::Recordset& rs) {
    // The receipt's batch is preferred, then the payment's. A movement that settles three titles
    // in one batch comes back from the joins as three rows; the first is counted and the other two
    // are skipped. Rows without a batch are each counted.
    std::string batch = core::text_of(rs, "remo_lote");
    if (batch.empty()) batch = core::text_of(rs, "pamo_lote");
    if (!batch.empty() && !batches.insert(vb::UCase(batch)).second) return;
    // The movement's amount gives only the direction. A cheque of 100 carried by a movement of 250
    // adds 100, by one of -250 takes off 100, and a movement of zero changes nothing.
    const vb::Currency moved = engine::money(rs.Fields("bamo_valu").Value());
    const vb::Currency face = engine::cut(engine::money(rs.Fields("chec_valo").Value()), 2);
    if (moved > vb::Currency()) balance += face;
    if (moved < vb::Currency()) balance -= face;
  }
};

}  // namespace

// An empty account key takes in every cheque-only account. With a face value of 100, one movement
// in and two out give -100, which is returned as such only when negatives are asked for and as 0
// otherwise.
vb::Currency Cls_Checks::Get_Saldo_Custodia(const std::string& chec_pkey,
                                            const std::string& sBacc_Pkey,
                                            bool bExibir_Custodia_Negativa) const {
  db::Recordset rs =
      conn_->open(vb::Replace(kCustodyMovements, "{listed}", "") +
                      " AND l.bach_chec_fkey = $1 AND ($2 = '' OR m.bamo_bacc_fkey = $2)",
                  {db::Value(chec_pkey), db::Value(vb::Trim(sBacc_Pkey))});
  Custody custody;
  for (; !rs.EOF_(); rs.MoveNext()) custody.add(rs);
  if (bExibir_Custodia_Negativa || custody.balance > vb::Currency()) return custody.balance;
  return vb::Currency();
}

std::map<std::string, vb::Currency> Cls_Checks::Saldos_Custodia(
    const std::vector<std::string>& keys) const {
  // Each cheque has its own accumulator, so a batch that covers several cheques still counts once
  // for each of them.
  std::map<std::string, Custody> each;
  // DISTINCT matters: a key listed twice would join every movement twice and double those without
  // a batch.
  for (db::Recordset rs = conn_->open(
           // Joined to the keys, so that many keys are matched by a hash, not one by one.
           vb::Replace(kCustodyMovements, "{listed}",
                       "JOIN (SELECT DISTINCT unnest($1::citext[])) AS k(chec) ON k.chec ="
                       " l.bach_chec_fkey"),
           {core::text_array(keys)});
       !rs.EOF_(); rs.MoveNext())
    each[core::text_of(rs, "chec_pkey")].add(rs);
  std::map<std::string, vb::Currency> out;
  // Every key asked for gets an entry, with 0 for a cheque that has no custody movement. An empty
  // list gives an empty map.
  for (const std::string& k : keys) {
    const auto it = each.find(k);
    const vb::Currency b = it == each.end() ? vb::Currency() : it->second.balance;
    out[k] = b > vb::Currency() ? b : vb::Currency();
  }
  return out;
}

std::string Cls_Checks::Get_Cedente_Repassado(const std::string& chec_pkey) const {
  // Movements tied only to a receipt are left out by the WHERE clause. Of the rest, the latest by
  // bank date decides, then by registration date, with missing dates last. A payment gives the
  // supplier of its title; a movement with neither payment nor receipt is a transfer.
  db::Recordset rs = conn_->open(
      "SELECT CASE WHEN p.pamo_pkey IS NOT NULL THEN d.dist_code || ' - ' || d.dist_alia"
      " ELSE 'TRANSFERÊNCIA' END AS party"
      " FROM Bank_Account_Moviment_Checks l"
      " JOIN Bank_Account_Moviment m ON m.bamo_pkey = l.bach_bamo_fkey"
      " JOIN Bank_Account a ON a.bacc_pkey = m.bamo_bacc_fkey"
      " JOIN Checks c ON c.chec_pkey = l.bach_chec_fkey"
      " LEFT JOIN Account_ToReceive_Moviment r ON r.remo_bamo_fkey = m.bamo_pkey"
      " LEFT JOIN Account_ToPay_Moviment p ON p.pamo_bamo_fkey = m.bamo_pkey"
      " LEFT JOIN Account_ToPay t ON t.topa_pkey = p.pamo_topa_fkey"
      " LEFT JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey"
      " WHERE l.bach_chec_fkey = $1 AND (p.pamo_pkey IS NOT NULL OR r.remo_pkey IS NULL)"
      " ORDER BY m.bamo_data_bank DESC NULLS LAST, m.bamo_data_regi DESC NULLS LAST LIMIT 1",
      {db::Value(chec_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace finance
