/*
 * Maps a Bank_Account row to the form's structure and back, and guards its deletion. Loading turns
 * the stored type code into its description, and saving finds the code again from that description
 * inside the SQL. One save covers insert and update, chosen by whether the key is blank; both
 * statements share the first eighteen parameters and append their own. The key is composed on
 * insert and not rewritten on update, so the bank and the account code stay fixed once saved.
 */
#include "finance/banks/bank_account_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace finance::banks {

namespace {

// Only the day is stored; a time of day in the value is dropped.
db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(d->date_part()) : db::Value::null();
}

// Null and empty both become nullopt. load() relies on this, since the presence of the closing
// date decides whether the account is active.
std::optional<vb::DateTime> date_of(const db::Recordset& rs, const char* column) {
  const db::Value v = rs.Fields(column).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.as_date();
}

}  // namespace

// With company "01", bank code "1" gives "01001". The fixed width matters because load() gets the
// bank code back from the last three characters.
std::string bank_key(const std::string& bank_code) {
  return Session().CompanyCode + Voq_Proc::ZeroFill(bank_code, 3);
}

// The account code is neither trimmed nor padded: company "01", bank "237" and account "1234-5"
// give "012371234-5".
std::string account_key(const std::string& bank_code, const std::string& account_code) {
  return bank_key(bank_code) + account_code;
}

std::optional<BankAccount> BankAccountStore::load(const std::string& key) {
  // LIMIT 1 keeps the sub-select to one value, as PostgreSQL raises an error when a scalar
  // sub-select returns more rows. An account without a matching type still loads, but one without
  // its bank row does not, because of the inner join.
  db::Recordset rs = Session().Connection().open(
      "SELECT a.*, b.bank_desc, (SELECT t.tyde_desc FROM voq_typedescription t WHERE"
      " t.tyde_tabl = 'bacc' AND t.tyde_type = a.bacc_type ORDER BY t.tyde_pkey LIMIT 1)"
      " AS type_desc FROM Bank_Account a JOIN Bank b ON b.bank_pkey = a.bacc_bank_fkey"
      " WHERE a.bacc_pkey = $1 AND a.bacc_cust_fkey IS NULL AND a.bacc_dist_fkey IS NULL",
      {db::Value(vb::Trim(key))});
  if (rs.EOF_()) return std::nullopt;
  BankAccount a;
  a.bank_code = vb::Right(core::trimmed(rs, "bacc_bank_fkey"), 3);
  a.bank_desc = core::trimmed(rs, "bank_desc");
  a.code = core::trimmed(rs, "bacc_code");
  a.owner = core::trimmed(rs, "bacc_owne_name");
  a.site = core::text_of(rs, "bacc_site");
  a.site_alias = core::text_of(rs, "bacc_site_alia");
  a.manager = core::text_of(rs, "bacc_mana_name");
  a.manager_phone = core::text_of(rs, "bacc_mana_phon");
  a.manager_mail = core::text_of(rs, "bacc_mana_inet_mail");
  a.manager_birthday = date_of(rs, "bacc_mana_birt_date");
  // A null amount is shown as zero. The result is display text, while save() casts the same fields
  // to numeric, so a loaded amount has to be put back into the "." form before it is saved.
  const auto shown = [&](const char* column) {
    const db::Value v = rs.Fields(column).Value();
    return registers::display_number(v.is_null() ? 0.0 : v.to_double());
  };
  a.limit = shown("bacc_mone_limi");
  a.base_cost = shown("bacc_base_mont_cost");
  a.type_desc = core::trimmed(rs, "type_desc");
  a.closed = date_of(rs, "bacc_end__date");
  a.memo = core::text_of(rs, "bacc_memo");
  a.cnab_type = core::trimmed(rs, "bacc_type_cnab");
  // The two flags become one choice; if a row carries both, the cheque restriction wins.
  if (core::flag(rs, "bacc_apenas_cheque")) {
    a.restriction = Restriction::ChequesOnly;
  } else if (core::flag(rs, "bacc_apenas_especie")) {
    a.restriction = Restriction::CashOnly;
  }
  a.ledger_account = core::trimmed(rs, "bacc_conta_contabil");
  a.cnab_prefix = core::trimmed(rs, "bacc_prefixo_cnab");
  // Active is not a column of its own: it is derived from the closing date, and save() turns it
  // back into one.
  a.active = !a.closed.has_value();
  return a;
}

bool BankAccountStore::save(const std::string& key, const BankAccount& a) {
  db::Connection& conn = Session().Connection();
  const std::string company = Session().CompanyCode;
  // The account belongs to the branch the user works in, on insert and on update alike.
  const std::string branch = company + Session().BranchCode;
  // At most one of the two flags is 1, and no restriction writes 0 to both, so an update also
  // clears an earlier choice.
  const int cheques = a.restriction == Restriction::ChequesOnly ? 1 : 0;
  const int cash = a.restriction == Restriction::CashOnly ? 1 : 0;
  // The order of this list fixes $1 to $18 in both statements and $11 inside kType. A value added
  // in the middle shifts every placeholder after it, and one added at the end shifts those pushed
  // later.
  std::vector<db::Value> p = {
      db::Value(company),
      db::Value(vb::Trim(a.owner)),
      db::Value(vb::Trim(a.site)),
      db::Value(vb::Trim(a.site_alias)),
      db::Value(vb::Trim(a.manager)),
      db::Value(vb::Trim(a.manager_phone)),
      db::Value(vb::Trim(a.manager_mail)),
      date_or_null(a.manager_birthday),
      db::Value(a.limit),
      db::Value(a.base_cost),
      db::Value(a.type_desc),
      db::Value(vb::Trim(a.memo)),
      db::Value(branch),
      db::Value(vb::Trim(a.cnab_type)),
      db::Value(cheques),
      db::Value(cash),
      db::Value(vb::Trim(a.ledger_account)),
      db::Value(vb::Trim(a.cnab_prefix)),
  };
  // The type code of the chosen description, among the bank-account types only.
  constexpr const char* kType =
      "COALESCE((SELECT t.tyde_type FROM voq_typedescription t WHERE t.tyde_tabl = 'bacc' AND"
      " t.tyde_desc = $11 ORDER BY t.tyde_pkey LIMIT 1), '')";
  // A blank key means a new account. The values pushed here are $19 to $22: the account key, the
  // bank code, the account code and the bank key. The update gives $19 and $20 its own meaning.
  if (vb::Trim(key).empty()) {
    // Filled the same way as in bank_key(), so the stored code and the bank reference agree: "1"
    // is stored as "001" and refers to "01001".
    const std::string bank = Voq_Proc::ZeroFill(a.bank_code, 3);
    p.push_back(db::Value(account_key(a.bank_code, a.code)));
    p.push_back(db::Value(bank));
    p.push_back(db::Value(a.code));
    p.push_back(db::Value(company + bank));
    // Two workstations registering the same account: the key decides, the second writes
    // nothing and is told.
    return conn.execute(
               std::string(
                   "INSERT INTO Bank_Account (bacc_pkey, bacc_ente, bacc_bank_code, bacc_code,"
                   " bacc_bank_fkey, bacc_owne_name, bacc_site, bacc_site_alia, bacc_mana_name,"
                   " bacc_mana_phon, bacc_mana_inet_mail, bacc_mana_birt_date, bacc_mone_limi,"
                   " bacc_base_mont_cost, bacc_type, bacc_regi_date, bacc_end__date, bacc_memo,"
                   " bacc_jo11, bacc_jo21, bacc_jo31, bacc_jo41, bacc_site_fkey, bacc_type_cnab,"
                   " bacc_apenas_cheque, bacc_apenas_especie, bacc_conta_contabil,"
                   " bacc_prefixo_cnab) VALUES ($19, $1, $20, $21, $22, $2, $3, $4, $5, $6, $7,"
                   " $8, $9::numeric, $10::numeric, ") +
                   kType +
                   ", date_trunc('day', GETDATE()), NULL, $12, 0, '', '',"
                   " date_trunc('day', GETDATE()), $13, NULLIF($14, ''), $15, $16, $17, $18)"
                   " ON CONFLICT (bacc_pkey) DO NOTHING",
               p) > 0;
  }
  // These two become $19 and $20 of the update. The second is true for a closed account; when
  // false, the CASE has no ELSE and yields null. The date in a.closed is not written, only the
  // active mark counts.
  p.push_back(db::Value(vb::Trim(key)));
  p.push_back(db::Value(!a.active));
  // A closed account keeps the day it was closed on; reopening it clears the day.
  return conn.execute(std::string("UPDATE Bank_Account SET bacc_ente = $1, bacc_owne_name = $2,"
                                  " bacc_site = $3, bacc_site_alia = $4, bacc_mana_name = $5,"
                                  " bacc_mana_phon = $6, bacc_mana_inet_mail = $7,"
                                  " bacc_mana_birt_date = $8, bacc_mone_limi = $9::numeric,"
                                  " bacc_base_mont_cost = $10::numeric, bacc_type = ") +
                          kType +
                          ", bacc_memo = $12, bacc_jo11 = 0, bacc_jo21 = '', bacc_jo31 = '',"
                          " bacc_jo41 = date_trunc('day', GETDATE()), bacc_site_fkey = $13,"
                          " bacc_type_cnab = $14, bacc_apenas_cheque = $15,"
                          " bacc_apenas_especie = $16, bacc_conta_contabil = $17,"
                          " bacc_prefixo_cnab = $18, bacc_end__date = CASE WHEN $20 THEN"
                          " COALESCE(bacc_end__date, GETDATE()) END WHERE bacc_pkey = $19",
                      p) > 0;
}

bool BankAccountStore::remove(const std::string& key) {
  // Transfers appear twice because the account can stand on either side, debited or credited. A
  // new table that refers to bank accounts needs its entry here to block the deletion.
  static const std::vector<registers::KeyReference> kReferences = {
      {"Bank_Account_Moviment", "bamo_bacc_fkey", "Movimentos Bancários"},
      {"Bank_Account_Transfer", "batr_debt_bacc_fkey", "Transferências entre Contas"},
      {"Bank_Account_Transfer", "batr_cred_bacc_fkey", "Transferências entre Contas"},
      {"Checks", "chec_bacc_fkey", "Cheques"},
  };
  // This check has to run before the DELETE, which itself looks at nothing but the key.
  if (registers::refuse_delete_when_referenced(key, kReferences)) return false;
  // False here means that no row had the key, so a caller cannot tell it from a refusal by the
  // result alone.
  return Session().Connection().execute("DELETE FROM Bank_Account WHERE bacc_pkey = $1",
                                        {db::Value(key)}) > 0;
}

std::string BankAccountStore::bank_name(const std::string& bank_pkey) {
  const std::optional<Bank> b = bank(bank_pkey);
  return b ? b->desc : std::string();
}

std::optional<BankAccountStore::Bank> BankAccountStore::bank(const std::string& bank_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT bank_code, bank_desc FROM Bank WHERE bank_pkey = $1", {db::Value(bank_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return Bank{core::trimmed(rs, "bank_code"), core::trimmed(rs, "bank_desc")};
}

// Only the texts are returned. save() looks the code up again from the text, and when two types
// share a description it takes the one with the lowest tyde_pkey.
std::vector<std::string> BankAccountStore::type_descriptions() {
  return core::first_column(Session().Connection().open(
      "SELECT tyde_desc FROM voq_typedescription WHERE tyde_tabl = 'bacc' ORDER BY tyde_type,"
      " tyde_pkey"));
}

}  // namespace finance::banks
