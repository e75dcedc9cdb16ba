/*
 * Read-only queries for the movement dialogs. Those about titles work for payables and receivables
 * alike: the nature picks a set of table and column names, which are joined into the SQL, while
 * the values are bound. An unknown nature ends in an empty or zero answer before any query runs.
 */
#include "finance/banks/bank_movement_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"

namespace finance::banks {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The table, key and cheque-link columns of a title of the nature; null for no title.
struct TitleColumns {
  const char* table;
  const char* key;
  // Read by settlement_bank().
  const char* bank;
  const char* desc;
  // The column of Checks_Account that points to the title, used by the queries that start from the
  // cheque links.
  const char* link;
};

// The sets are static, so the returned pointer stays valid after the call. Their names are
// literals, which is what allows them to be joined into SQL text; nothing typed by a user may be
// added to them.
const TitleColumns* title_columns(int nature) {
  static const TitleColumns kPayable{"Account_ToPay", "topa_pkey", "topa_baixa_bank_fkey",
                                     "topa_desc", "chac_topa_fkey"};
  static const TitleColumns kReceivable{"Account_ToReceive", "tore_pkey", "tore_baixa_bank_fkey",
                                        "tore_desc", "chac_tore_fkey"};
  if (nature == 1) return &kPayable;
  if (nature == 2) return &kReceivable;
  return nullptr;
}

// The caller names the wanted column through a pointer to member, so one query serves both the
// bank and the description. An unknown nature and a missing title both give an empty text.
std::string title_column(int nature, const std::string& title, const char* TitleColumns::*column) {
  const TitleColumns* t = title_columns(nature);
  if (!t) return {};
  db::Recordset rs = conn().open(
      std::string("SELECT ") + t->*column + " FROM " + t->table + " WHERE " + t->key + " = $1",
      {db::Value(title)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace

std::string BankMovementStore::bank_name(const std::string& bank_pkey) {
  db::Recordset rs =
      conn().open("SELECT bank_desc FROM Bank WHERE bank_pkey = $1", {db::Value(bank_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string BankMovementStore::company_name() {
  db::Recordset rs = conn().open("SELECT ente_desc FROM enterprise WHERE ente_pkey = $1",
                                 {db::Value(Session().CompanyCode)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Template keys begin with the company code, so the prefix match limits the list to the session's
// company.
std::vector<BankMovementStore::Entry> BankMovementStore::histories() {
  std::vector<Entry> out;
  db::Recordset rs = conn().open(
      "SELECT hifn_pkey, hifn_code, hifn_desc FROM Historicos_Financeiros WHERE hifn_pkey LIKE"
      " $1 || '%' ORDER BY hifn_code, hifn_pkey",
      {db::Value(Session().CompanyCode)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, "hifn_code") + " - " + core::text_of(rs, "hifn_desc"),
                   core::trimmed(rs, "hifn_pkey")});
  }
  return out;
}

std::vector<BankMovementStore::Entry> BankMovementStore::open_accounts(const std::string& bank) {
  std::vector<Entry> out;
  db::Recordset rs = conn().open(
      "SELECT bacc_pkey, bacc_code FROM Bank_Account WHERE bacc_bank_fkey = $1 AND"
      " bacc_end__date IS NULL AND bacc_cust_fkey IS NULL AND bacc_dist_fkey IS NULL"
      " ORDER BY bacc_code, bacc_pkey",
      {db::Value(bank)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, "bacc_code"), core::trimmed(rs, "bacc_pkey")});
  }
  return out;
}

// No filter on closing date or party here, unlike open_accounts(): an account that is no longer
// offered still gets its labels.
std::optional<BankMovementStore::AccountLabels> BankMovementStore::account_labels(
    const std::string& account) {
  db::Recordset rs = conn().open(
      "SELECT bacc_bank_code, bacc_site, bacc_code FROM Bank_Account WHERE bacc_pkey = $1",
      {db::Value(account)});
  if (rs.EOF_()) return std::nullopt;
  return AccountLabels{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

// An account without restrictions gives a value with both flags false, which differs from nullopt.
std::optional<BankMovementStore::Restrictions> BankMovementStore::restrictions(
    const std::string& account) {
  db::Recordset rs = conn().open(
      "SELECT bacc_apenas_cheque, bacc_apenas_especie FROM Bank_Account WHERE bacc_pkey = $1",
      {db::Value(account)});
  if (rs.EOF_()) return std::nullopt;
  return Restrictions{core::flag(rs, 0), core::flag(rs, 1)};
}

long BankMovementStore::linked_cheques(int nature, const std::string& title) {
  const TitleColumns* t = title_columns(nature);
  if (!t) return 0;
  db::Recordset rs =
      conn().open(std::string("SELECT count(*) FROM Checks_Account WHERE ") + t->link + " = $1",
                  {db::Value(title)});
  // count(*) returns a row even when nothing matches, so the field is read without an end check.
  return static_cast<long>(rs.Fields(0).Value().as_integer());
}

std::string BankMovementStore::settlement_bank(int nature, const std::string& title) {
  return title_column(nature, title, &TitleColumns::bank);
}

std::string BankMovementStore::title_description(int nature, const std::string& title) {
  return title_column(nature, title, &TitleColumns::desc);
}

// Direction is read from the sign of the movement: debits are below zero, credits above. A
// customer's cheque that was credited to an account and is then linked to a payable still counts
// as unused for that payable until a debit moves it.
long BankMovementStore::unused_cheques(int nature, const std::vector<std::string>& titles) {
  const TitleColumns* t = title_columns(nature);
  if (!t) return 0;
  // The IS NOT NULL test is essential: a single null in the sub-select would make NOT IN true for
  // no row, and the count would be 0. Links are counted, so a cheque linked to two of the titles
  // counts twice.
  db::Recordset rs = conn().open(
      std::string("SELECT count(c.chac_chec_fkey) FROM Checks_Account c WHERE c.") + t->link +
          " = ANY($1::citext[]) AND c.chac_chec_fkey NOT IN (SELECT k.bach_chec_fkey FROM"
          " Bank_Account_Moviment_Checks k JOIN Bank_Account_Moviment m ON m.bamo_pkey ="
          " k.bach_bamo_fkey WHERE k.bach_chec_fkey IS NOT NULL AND " +
          (nature == 1 ? "m.bamo_valu < 0)" : "m.bamo_valu > 0)"),
      {engine::key_array(titles)});
  return static_cast<long>(rs.Fields(0).Value().as_integer());
}

std::vector<std::pair<std::string, std::string>> BankMovementStore::cheque_titles(
    int nature, const std::vector<std::string>& cheques, const std::vector<std::string>& titles) {
  std::vector<std::pair<std::string, std::string>> out;
  const TitleColumns* t = title_columns(nature);
  if (!t) return out;
  // WITH ORDINALITY numbers the titles as given, and DISTINCT ON keeps the lowest number for each
  // cheque. With titles {T2, T1} and a cheque linked to both, the pair holds T2. PostgreSQL
  // requires the ORDER BY to start with the DISTINCT ON column. Cheques linked to none of the
  // titles are absent, and the pairs come in cheque order.
  db::Recordset rs = conn().open(
      std::string("SELECT DISTINCT ON (c.chac_chec_fkey) c.chac_chec_fkey, c.") + t->link +
          " FROM Checks_Account c JOIN unnest($2::citext[]) WITH ORDINALITY AS l(title, n) ON"
          " l.title = c." +
          t->link +
          " WHERE c.chac_chec_fkey = ANY($1::citext[]) ORDER BY"
          " c.chac_chec_fkey, l.n",
      {engine::key_array(cheques), engine::key_array(titles)});
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(core::trimmed(rs, 0), core::trimmed(rs, 1));
  return out;
}

// The value is passed on without being cut to two decimals here.
std::optional<BankMovementStore::Cheque> BankMovementStore::cheque(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT chec_docu_numb, chec_valo FROM Checks WHERE chec_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Cheque{core::trimmed(rs, 0), engine::money(rs.Fields(1).Value())};
}

}  // namespace finance::banks
