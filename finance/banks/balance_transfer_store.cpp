/*
 * Every cheque query here starts from one shared column list and goes through one reader, so the
 * select order and the reader's field positions have to change together. Lookups of a single
 * cheque keep the first row of that reading, while the lookups by key pass the whole list as one
 * array parameter. Nothing is kept between calls; each runs on the session's connection. The
 * locking read needs a transaction that the caller has already opened, because its row locks end
 * with that transaction.
 */
#include "finance/banks/balance_transfer_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {

db::Connection& conn() { return Session().Connection(); }

// read() takes these columns by position, 0 to 8. The bank code is the bank key from its third
// character on, so "01237" gives "237". The LEFT JOIN keeps a cheque whose bank row is missing.
constexpr const char* kChequeColumns =
    "SELECT c.chec_pkey, substring(c.chec_bank_fkey from 3), b.bank_desc, c.chec_agenc,"
    " c.chec_docu_numb, c.chec_sacado, c.chec_cred_date, c.chec_valo, c.chec_stat FROM Checks c"
    " LEFT JOIN Bank b ON b.bank_pkey = c.chec_bank_fkey ";

std::vector<TransferCheque> read(db::Recordset rs) {
  std::vector<TransferCheque> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    TransferCheque c;
    c.key = core::trimmed(rs, 0);
    c.bank_code = core::trimmed(rs, 1);
    c.bank_desc = core::trimmed(rs, 2);
    c.agency = core::trimmed(rs, 3);
    c.number = core::trimmed(rs, 4);
    c.drawer = core::trimmed(rs, 5);
    // A null credit date is not converted; the field then keeps its default-constructed value.
    if (!rs.Fields(6).Value().is_null()) c.credit_date = rs.Fields(6).Value().as_date();
    c.value = engine::cut(engine::money(rs.Fields(7).Value()), 2);
    c.status = core::trimmed(rs, 8);
    out.push_back(std::move(c));
  }
  return out;
}

std::optional<TransferCheque> first(db::Recordset rs) {
  std::vector<TransferCheque> found = read(std::move(rs));
  if (found.empty()) return std::nullopt;
  return found.front();
}

}  // namespace

// The inner join drops an account whose bank row is missing, and accounts with an end date are
// left out, so a closed account cannot be picked for a transfer.
std::vector<TransferAccount> BalanceTransferStore::accounts() {
  std::vector<TransferAccount> out;
  db::Recordset rs = conn().open(
      "SELECT a.bacc_pkey, b.bank_code, b.bank_desc, a.bacc_code, a.bacc_owne_name FROM"
      " Bank_Account a JOIN Bank b ON b.bank_pkey = a.bacc_bank_fkey WHERE a.bacc_cust_fkey IS"
      " NULL AND a.bacc_dist_fkey IS NULL AND a.bacc_end__date IS NULL ORDER BY b.bank_code,"
      " a.bacc_code, a.bacc_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 3), core::trimmed(rs, 4)});
  }
  return out;
}

// A null flag counts as 0, and an unknown key also answers false, so false does not prove that the
// account exists.
bool BalanceTransferStore::cheques_only(const std::string& account) {
  db::Recordset rs =
      conn().open("SELECT COALESCE(bacc_apenas_cheque, 0) FROM Bank_Account WHERE bacc_pkey = $1",
                  {db::Value(account)});
  return !rs.EOF_() && core::flag(rs, 0);
}

// An empty branch or number turns into the pattern '%%' and matches every cheque of the bank;
// COALESCE lets cheques with a null there match as well. When several fit, the lowest key wins.
std::optional<TransferCheque> BalanceTransferStore::find_cheque(const std::string& bank_code,
                                                                const std::string& agency,
                                                                const std::string& number) {
  return first(conn().open(
      std::string(kChequeColumns) +
          "WHERE c.chec_bank_fkey = $1 AND COALESCE(c.chec_agenc, '') LIKE '%' || $2 || '%' AND"
          " COALESCE(c.chec_docu_numb, '') LIKE '%' || $3 || '%' ORDER BY c.chec_pkey LIMIT 1",
      {db::Value(Session().CompanyCode + bank_code), db::Value(agency), db::Value(number)}));
}

// Rows come back in key order, not in the order of the list; a key without a cheque is simply
// absent and a repeated key gives one row.
std::vector<TransferCheque> BalanceTransferStore::cheques(const std::vector<std::string>& keys) {
  return read(conn().open(
      std::string(kChequeColumns) + "WHERE c.chec_pkey = ANY($1::citext[]) ORDER BY c.chec_pkey",
      {engine::key_array(keys)}));
}

// Unlike find_cheque(), all four parts must be equal, so a null branch or account never matches.
// The bank code is joined to the company code as it comes, without zero-filling.
std::optional<TransferCheque> BalanceTransferStore::cheque_by_line(const std::string& bank,
                                                                   const std::string& agency,
                                                                   const std::string& account,
                                                                   const std::string& number) {
  return first(
      conn().open(std::string(kChequeColumns) +
                      "WHERE c.chec_bank_fkey = $1 AND c.chec_agenc = $2 AND c.chec_cc = $3 AND"
                      " c.chec_docu_numb = $4 ORDER BY c.chec_pkey LIMIT 1",
                  {db::Value(Session().CompanyCode + bank), db::Value(agency), db::Value(account),
                   db::Value(number)}));
}

vb::Currency BalanceTransferStore::total(const std::vector<std::string>& keys) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(sum(chec_valo), 0) FROM Checks WHERE chec_pkey = ANY($1::citext[])",
      {engine::key_array(keys)});
  // An aggregate without GROUP BY returns a row even for no keys, so no end check is needed. The
  // sum is cut once here, whereas read() cuts each cheque's value.
  return engine::cut(engine::money(rs.Fields(0).Value()), 2);
}

std::vector<TransferCheque> BalanceTransferStore::lock_cheques(
    const std::vector<std::string>& keys) {
  // Locking in key order makes two postings that share cheques wait for each other instead of
  // deadlocking. OF c limits the lock to Checks; PostgreSQL refuses FOR UPDATE on the nullable
  // side of a LEFT JOIN.
  std::vector<TransferCheque> locked = read(
      conn().open(std::string(kChequeColumns) +
                      "WHERE c.chec_pkey = ANY($1::citext[]) ORDER BY c.chec_pkey FOR UPDATE OF c",
                  {engine::key_array(keys)}));
  std::vector<TransferCheque> ordered;
  // Restores the caller's order: keys {C, A} are locked as A, C and returned as C, A. The
  // comparison ignores case, as citext does in the query. A key with no row is skipped, so a
  // shorter result shows that a cheque is gone.
  for (const std::string& k : keys) {
    for (const TransferCheque& c : locked)
      if (vb::UCase(c.key) == vb::UCase(k)) ordered.push_back(c);
  }
  return ordered;
}

std::string BalanceTransferStore::new_transfer_key() {
  return core::text_of(conn().open("SELECT gen_random_uuid()::text"), 0);
}

}  // namespace finance::banks
