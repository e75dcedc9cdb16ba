/*
 * Stores and reads planned bank transfers on the session's connection. A row starts with
 * batr_realizado 0; update and remove work only while that flag is 0 or null, and mark_done sets
 * it to 1, after which both return false. load gives back the stored keys, while view and list
 * join in the bank, account and cash-flow descriptions for display. No method here opens or
 * commits a transaction, so a caller that loads with the lock and then marks the transfer done
 * must hold both calls in one transaction.
 */
#include "finance/banks/bank_transfer_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The order here is the parameter order $1 to $9 of both insert and update, so a change must be
// made in all three places. The last two are the employee and the time: insert binds each twice,
// for the registration and the update columns, while update leaves the registration columns alone.
// t.done is not passed, since both statements write batr_realizado as a literal 0.
std::vector<db::Value> values(const BankTransfer& t) {
  return {db::Value(t.debit_cash_flow),
          db::Value(t.debit_account),
          db::Value(t.credit_cash_flow),
          db::Value(t.credit_account),
          db::Value(t.value),
          db::Value(t.date),
          db::Value(t.history),
          engine::session_employee(conn()),
          db::Value(engine::workstation_now())};
}

}  // namespace

std::string BankTransferStore::insert(const BankTransfer& t) {
  // Opened as a query rather than executed because RETURNING hands back the key the database
  // generated, in column 0.
  db::Recordset rs = conn().open(
      "INSERT INTO Bank_Account_Transfer (batr_pkey, batr_debt_cafl_fkey, batr_debt_bacc_fkey,"
      " batr_cred_cafl_fkey, batr_cred_bacc_fkey, batr_value, batr_date, batr_hist_desc,"
      " batr_realizado, batr_regi_empl_fkey, batr_regi_date, batr_updt_empl_fkey, batr_updt_date)"
      " VALUES (gen_random_uuid()::text, $1, $2, $3, $4, $5, $6, $7, 0, $8, $9, $8, $9)"
      " RETURNING batr_pkey",
      values(t));
  return core::text_of(rs, 0);
}

bool BankTransferStore::update(const std::string& key, const BankTransfer& t) {
  std::vector<db::Value> p = values(t);
  // The key follows the nine shared values and so becomes $10.
  p.push_back(db::Value(key));
  // A transfer made after the caller loaded it matches no row here, so the count is 0 and the made
  // transfer keeps its data. COALESCE lets a null flag count as still planned.
  return conn().execute(
             "UPDATE Bank_Account_Transfer SET batr_debt_cafl_fkey = $1, batr_debt_bacc_fkey = $2,"
             " batr_cred_cafl_fkey = $3, batr_cred_bacc_fkey = $4, batr_value = $5,"
             " batr_date = $6, batr_hist_desc = $7, batr_realizado = 0,"
             " batr_updt_empl_fkey = $8, batr_updt_date = $9 WHERE batr_pkey = $10 AND"
             " COALESCE(batr_realizado, 0) = 0",
             p) > 0;
}

bool BankTransferStore::remove(const std::string& key) {
  return conn().execute(
             "DELETE FROM Bank_Account_Transfer WHERE batr_pkey = $1 AND"
             " COALESCE(batr_realizado, 0) = 0",
             {db::Value(key)}) > 0;
}

std::optional<BankTransfer> BankTransferStore::load(const std::string& key, bool lock) {
  // With FOR UPDATE, a second session asking for the same lock waits for the first transaction to
  // end and then reads the row as committed. The done flag is therefore to be checked on the
  // result of the locked load, not on an earlier read.
  db::Recordset rs =
      conn().open(std::string("SELECT * FROM Bank_Account_Transfer WHERE batr_pkey = $1") +
                      (lock ? " FOR UPDATE" : ""),
                  {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  BankTransfer t;
  t.debit_cash_flow = core::trimmed(rs, "batr_debt_cafl_fkey");
  t.debit_account = core::trimmed(rs, "batr_debt_bacc_fkey");
  t.credit_cash_flow = core::trimmed(rs, "batr_cred_cafl_fkey");
  t.credit_account = core::trimmed(rs, "batr_cred_bacc_fkey");
  t.value = engine::money(rs.Fields("batr_value").Value());
  const db::Value d = rs.Fields("batr_date").Value();
  // A null date leaves t.date at its default value.
  if (!d.is_null()) t.date = d.as_date();
  t.history = core::text_of(rs, "batr_hist_desc");
  t.done = core::flag(rs, "batr_realizado");
  return t;
}

// The planned date is overwritten with today's date, without the time, while batr_updt_date keeps
// the full time. The WHERE tests the key alone, so it is the caller who establishes, under the
// lock of load, that the transfer is still open.
void BankTransferStore::mark_done(const std::string& key) {
  conn().execute(
      "UPDATE Bank_Account_Transfer SET batr_date = $2, batr_updt_empl_fkey = $3,"
      " batr_updt_date = $4, batr_realizado = 1 WHERE batr_pkey = $1",
      {db::Value(key), db::Value(engine::workstation_now().date_part()),
       engine::session_employee(conn()), db::Value(engine::workstation_now())});
}

std::optional<TransferView> BankTransferStore::view(const std::string& key) {
  // Columns are read by position because names such as bank_pkey occur once for each side: 0 to 8
  // are the debit side, 9 to 17 the credit side, then value, date and history. The joins are
  // inner, so a transfer whose account, bank or cash-flow row is missing gives nullopt here
  // although load still finds it.
  db::Recordset rs = conn().open(
      "SELECT bd.bank_pkey, bd.bank_code, bd.bank_desc, ad.bacc_pkey, ad.bacc_code,"
      " ad.bacc_owne_name, fd.cafl_pkey, fd.cafl_code, fd.cafl_desc,"
      " bc.bank_pkey, bc.bank_code, bc.bank_desc, ac.bacc_pkey, ac.bacc_code,"
      " ac.bacc_owne_name, fc.cafl_pkey, fc.cafl_code, fc.cafl_desc,"
      " t.batr_value, t.batr_date, t.batr_hist_desc FROM Bank_Account_Transfer t"
      " JOIN Cash_Flow fc ON fc.cafl_pkey = t.batr_cred_cafl_fkey"
      " JOIN Cash_Flow fd ON fd.cafl_pkey = t.batr_debt_cafl_fkey"
      " JOIN Bank_Account ac ON ac.bacc_pkey = t.batr_cred_bacc_fkey"
      " JOIN Bank_Account ad ON ad.bacc_pkey = t.batr_debt_bacc_fkey"
      " JOIN Bank bc ON bc.bank_pkey = ac.bacc_bank_fkey"
      " JOIN Bank bd ON bd.bank_pkey = ad.bacc_bank_fkey WHERE t.batr_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  // Reads nine consecutive columns starting at `at`, so the order of the pointers must match the
  // select list. For example side(9) with i = 4 reads column 13, the credit account's code.
  const auto side = [&](int at) {
    TransferSide s;
    std::string* fields[] = {&s.bank_key,      &s.bank_code,      &s.bank_desc,
                             &s.account_key,   &s.account_code,   &s.account_desc,
                             &s.cash_flow_key, &s.cash_flow_code, &s.cash_flow_desc};
    for (int i = 0; i < 9; ++i) *fields[i] = core::trimmed(rs, at + i);
    return s;
  };
  TransferView v;
  v.debit = side(0);
  v.credit = side(9);
  // Cut to two decimals for display; load returns the amount without this cut.
  v.value = engine::cut(engine::money(rs.Fields(18).Value()), 2);
  if (!rs.Fields(19).Value().is_null()) v.date = rs.Fields(19).Value().as_date().date_part();
  v.history = core::trimmed(rs, 20);
  return v;
}

namespace {
// Shared lookup behind bank, account and cash_flow. The statement must select the code first and
// the description second; the key is $1 and the values in `more` follow from $2.
std::optional<BankTransferStore::Coded> coded(const std::string& sql, const std::string& key,
                                              std::vector<db::Value> more = {}) {
  std::vector<db::Value> p = {db::Value(key)};
  for (db::Value& v : more) p.push_back(std::move(v));
  db::Recordset rs = conn().open(sql, p);
  // A row with a blank description counts as not found, just like a missing one.
  if (rs.EOF_() || core::trimmed(rs, 1).empty()) return std::nullopt;
  return BankTransferStore::Coded{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}
}  // namespace

std::optional<BankTransferStore::Coded> BankTransferStore::bank(const std::string& key) {
  return coded("SELECT bank_code, bank_desc FROM Bank WHERE bank_pkey = $1", key);
}

std::optional<BankTransferStore::Coded> BankTransferStore::account(const std::string& key) {
  // An account with bacc_cust_fkey or bacc_dist_fkey filled is reported as not found, even though
  // its key exists.
  return coded(
      "SELECT bacc_code, bacc_owne_name FROM Bank_Account WHERE bacc_pkey = $1 AND"
      " bacc_cust_fkey IS NULL AND bacc_dist_fkey IS NULL",
      key);
}

std::optional<BankTransferStore::Coded> BankTransferStore::cash_flow(const std::string& key,
                                                                     const std::string& nature) {
  // The nature is part of the match: an account stored as "I" and asked for as "D" gives nullopt.
  return coded("SELECT cafl_code, cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1 AND cafl_natu = $2",
               key, {db::Value(nature)});
}

std::vector<TransferRow> BankTransferStore::list(const TransferFilter& f) {
  std::vector<TransferRow> out;
  // Only the filters set reach the statement, each value a parameter.
  std::string where;
  std::vector<db::Value> p;
  // The value is pushed before the text is built, so p.size() is already its placeholder number.
  // With only `from` and `debit_account` set the result is " WHERE t.batr_date >= $1 AND
  // t.batr_debt_bacc_fkey = $2". Each condition must end with its operator.
  const auto add = [&](const std::string& condition, db::Value v) {
    p.push_back(std::move(v));
    where += (where.empty() ? " WHERE " : " AND ") + condition + " $" + std::to_string(p.size());
  };
  if (f.from) add("t.batr_date >=", db::Value(f.from->date_part()));
  // Compares with the start of the following day, so a row carrying a time on the last day is
  // still included: a `to` of 10 March becomes "before 11 March".
  if (f.to) add("t.batr_date <", db::Value(vb::DateAdd("d", 1, f.to->date_part())));
  if (f.value > vb::Currency()) add("t.batr_value =", db::Value(f.value));
  // The state conditions have no value to bind, so they are appended without `add` and leave the
  // placeholder numbering untouched. A state other than 1 or 2 adds no condition.
  if (f.state == 1)
    where += std::string(where.empty() ? " WHERE " : " AND ") + "COALESCE(t.batr_realizado, 0) = 1";
  if (f.state == 2)
    where += std::string(where.empty() ? " WHERE " : " AND ") + "COALESCE(t.batr_realizado, 0) = 0";
  // The transfer row holds account keys but no bank keys, so the two bank filters test the joined
  // account rows ad and ac.
  const std::pair<const char*, const std::string*> keys[] = {
      {"ad.bacc_bank_fkey =", &f.debit_bank},
      {"t.batr_debt_bacc_fkey =", &f.debit_account},
      {"t.batr_debt_cafl_fkey =", &f.debit_cash_flow},
      {"ac.bacc_bank_fkey =", &f.credit_bank},
      {"t.batr_cred_bacc_fkey =", &f.credit_account},
      {"t.batr_cred_cafl_fkey =", &f.credit_cash_flow}};
  for (const auto& [condition, key] : keys)
    if (!key->empty()) add(condition, db::Value(*key));
  // The key as second sort column gives transfers of the same date a stable order.
  db::Recordset rs = conn().open(
      "SELECT t.batr_pkey, t.batr_date, bd.bank_desc, ad.bacc_code, fd.cafl_desc, bc.bank_desc,"
      " ac.bacc_code, fc.cafl_desc, t.batr_value, COALESCE(t.batr_realizado, 0)"
      " FROM Bank_Account_Transfer t"
      " JOIN Bank_Account ad ON ad.bacc_pkey = t.batr_debt_bacc_fkey"
      " JOIN Bank bd ON bd.bank_pkey = ad.bacc_bank_fkey"
      " JOIN Cash_Flow fd ON fd.cafl_pkey = t.batr_debt_cafl_fkey"
      " JOIN Bank_Account ac ON ac.bacc_pkey = t.batr_cred_bacc_fkey"
      " JOIN Bank bc ON bc.bank_pkey = ac.bacc_bank_fkey"
      " JOIN Cash_Flow fc ON fc.cafl_pkey = t.batr_cred_cafl_fkey" +
          where + " ORDER BY t.batr_date, t.batr_pkey",
      p);
  for (; !rs.EOF_(); rs.MoveNext()) {
    TransferRow r;
    r.key = core::trimmed(rs, 0);
    if (!rs.Fields(1).Value().is_null()) r.date = rs.Fields(1).Value().as_date();
    r.debit_bank = core::trimmed(rs, 2);
    r.debit_account = core::trimmed(rs, 3);
    r.debit_cash_flow = core::trimmed(rs, 4);
    r.credit_bank = core::trimmed(rs, 5);
    r.credit_account = core::trimmed(rs, 6);
    r.credit_cash_flow = core::trimmed(rs, 7);
    r.value = engine::cut(engine::money(rs.Fields(8).Value()), 2);
    // The flag was coalesced to 0 in the statement, so no null reaches to_long.
    r.done = rs.Fields(9).Value().to_long() != 0;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace finance::banks
