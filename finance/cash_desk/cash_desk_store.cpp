/*
 * Holds the SQL of the cash desk: shifts, cashiers, the workstations' cash accounts, and the lists
 * and totals its screens show. A shift is a `Cash_Desk` row tied to a workstation name, and it is
 * open for as long as its end time is null. Opening a shift advances the cashier's counter and
 * builds the shift's key from it, inside a transaction the caller must hold. Everything runs on
 * the session's connection, so these functions join whatever transaction is active on it. Small
 * readers at the top turn null columns into zero, false or no date.
 */
#include "finance/cash_desk/cash_desk_store.h"

#include <cctype>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace sales::cash_desk {
namespace {

db::Connection& conn() { return Session().Connection(); }

// A missing row and a blank value both give empty text, so callers cannot tell them apart.
std::string first_text(const std::string& sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

vb::Currency money(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::Currency() : v.to_currency();
}

std::optional<vb::DateTime> date_or_none(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_date();
}

// Expects the columns of `kCashierColumns`. A null status counts as disabled and a null discount
// rate as zero.
Cashier read_cashier(const db::Recordset& rs) {
  Cashier c;
  c.key = core::trimmed(rs, "cash_pkey");
  c.alias = core::trimmed(rs, "cash_alia");
  const db::Value stat = rs.Fields("cash_stat").Value();
  c.enabled = !stat.is_null() && stat.to_long() != 0;
  const db::Value rate = rs.Fields("cash_max__disc_rate").Value();
  c.max_discount = rate.is_null() ? 0 : rate.to_double();
  c.oper_code = core::trimmed(rs, "cash_oper_code");
  c.employee_name = core::trimmed(rs, "empl_desc");
  return c;
}

// A cashier has the same key as the employee. The left join keeps a cashier whose employee row is
// gone, only without a name.
constexpr const char* kCashierColumns =
    "SELECT cash_pkey, cash_alia, cash_stat, cash_max__disc_rate, cash_oper_code, empl_desc"
    " FROM Cashier LEFT JOIN Employee ON empl_pkey = cash_pkey";

}  // namespace

bool has_cashdesk_control() {
  return !conn()
              .open("SELECT 1 FROM CashDesk_Account_Specific WHERE csac_pkey IS NOT NULL LIMIT 1")
              .EOF_();
}

// The workstation's own row wins. When it has none, or its account is blank, the account comes
// from the lowest-keyed row that names no workstation, which acts as the shared default.
std::string cash_bank_account(const std::string& workstation) {
  const std::string own = first_text(
      "SELECT csac_bacc_fkey FROM CashDesk_Account_Specific WHERE csac_comp_name = $1"
      " ORDER BY csac_pkey LIMIT 1",
      {db::Value(vb::Trim(workstation))});
  if (!own.empty()) return own;
  return first_text(
      "SELECT csac_bacc_fkey FROM CashDesk_Account_Specific WHERE csac_comp_name IS NULL AND"
      " csac_bacc_fkey IS NOT NULL ORDER BY csac_pkey LIMIT 1",
      {});
}

// Stricter than the account lookup: the shared row without a workstation name does not count, so a
// workstation can have a cash account and still not be allowed to operate.
bool workstation_registered(const std::string& workstation) {
  return !conn()
              .open("SELECT 1 FROM CashDesk_Account_Specific WHERE csac_comp_name = $1 LIMIT 1",
                    {db::Value(vb::Trim(workstation))})
              .EOF_();
}

// If several shifts are open, the one that started first is taken, with the key settling a tie.
std::string open_shift(const std::string& workstation) {
  return first_text(
      "SELECT cade_pkey FROM Cash_Desk WHERE cade_comp_name = $1 AND cade_end__time IS NULL"
      " ORDER BY cade_star_time, cade_pkey LIMIT 1",
      {db::Value(vb::Trim(workstation))});
}

std::string user_employee(const std::string& user_key) {
  return first_text("SELECT cuse_empl_fkey FROM VOQ_User WHERE cuse_pkey = $1",
                    {db::Value(user_key)});
}

std::optional<Cashier> cashier(const std::string& key) {
  db::Recordset rs =
      conn().open(std::string(kCashierColumns) + " WHERE cash_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return read_cashier(rs);
}

bool enabled_cashier(const std::string& employee) {
  // A user without an employee has a blank key here and is refused without a query.
  if (vb::Trim(employee).empty()) return false;
  const std::optional<Cashier> c = cashier(employee);
  return c && c->enabled;
}

// No end date means the shift is still open. A null start becomes the default date, so it cannot
// be recognised as missing afterwards.
std::optional<Shift> shift(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT cade_pkey, cade_star_time, cade_end__time, cade_cash_fkey, cade_init_chan,"
      " cade_bacc_fkey, empl_desc FROM Cash_Desk LEFT JOIN Employee ON empl_pkey ="
      " cade_cash_fkey WHERE cade_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  Shift s;
  s.key = core::trimmed(rs, "cade_pkey");
  s.start = date_or_none(rs, "cade_star_time").value_or(vb::DateTime());
  s.end = date_or_none(rs, "cade_end__time");
  s.cashier_key = core::trimmed(rs, "cade_cash_fkey");
  s.opened_by = core::trimmed(rs, "empl_desc");
  s.initial_change = money(rs, "cade_init_chan");
  s.bank_account = core::trimmed(rs, "cade_bacc_fkey");
  return s;
}

std::string bank_account_code(const std::string& account) {
  return first_text("SELECT bacc_code FROM Bank_Account WHERE bacc_pkey = $1",
                    {db::Value(account)});
}

// The last four digits are the counter and the year goes in front. With 2026, 20250041 gives
// 20260042: the counter runs on across years and only the prefix changes. A short code such as 7
// gives 20260008. Empty text means the code could not be read, and the caller must treat that as
// an error.
std::string next_oper_code(const std::string& current, int year) {
  const std::string code = vb::Trim(current);
  if (code.empty()) return {};
  const std::string tail = code.size() > 4 ? code.substr(code.size() - 4) : code;
  // std::stol would throw on letters, so each character is checked first. The cast is needed
  // because isdigit is undefined for negative char values.
  for (char c : tail)
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
  const long next = std::stol(tail) + 1;
  return Voq_Proc::ZeroFill(std::to_string(year), 4) + Voq_Proc::ZeroFill(std::to_string(next), 4);
}

// Opens no transaction of its own. Without one around the call, both locks below would end with
// their own statements and protect nothing, and a failed insert would leave the counter already
// advanced.
OpenedShift insert_shift(const Opening& o) {
  const std::string workstation = vb::Trim(o.workstation);
  // One opening at a time per workstation: the lock lasts to the end of the transaction.
  conn().execute("SELECT pg_advisory_xact_lock(hashtext('cash_desk_open:' || upper($1)))",
                 {db::Value(workstation)});
  // Asked only after the lock is held. Before it, two openings could both find no open shift and
  // both insert one.
  if (!open_shift(workstation).empty())
    throw vb::RuntimeError(-1, "O caixa desta estação de trabalho já está aberto.",
                           "frmCash_Open.OpenCash()");
  // The lock above is per workstation, so it does not stop one cashier opening on two of them at
  // once. Locking the cashier's row makes the second wait and read the advanced counter, which
  // keeps the shift keys different.
  db::Recordset rs =
      conn().open("SELECT cash_oper_code FROM Cashier WHERE cash_pkey = $1 FOR UPDATE",
                  {db::Value(o.cashier_key)});
  if (rs.EOF_())
    throw vb::RuntimeError(-1, "O operador de caixa não está mais cadastrado.",
                           "frmCash_Open.OpenCash()");
  OpenedShift out;
  out.oper_code = next_oper_code(core::trimmed(rs, 0), o.year);
  if (out.oper_code.empty())
    throw vb::RuntimeError(13, "O contador de aberturas do operador de caixa é inválido.",
                           "frmCash_Open.OpenCash()");
  // Cashier key followed by the eight-digit code, so a key repeats only if the cashier's counter
  // does.
  out.key = o.cashier_key + out.oper_code;
  conn().execute("UPDATE Cashier SET cash_oper_code = $2 WHERE cash_pkey = $1",
                 {db::Value(o.cashier_key), db::Value(out.oper_code)});
  const std::string account = vb::Trim(o.bank_account);
  // The start time comes from the database server, not the workstation. A blank account is stored
  // as null.
  conn().execute(
      "INSERT INTO Cash_Desk (cade_pkey, cade_cash_fkey, cade_oper_code, cade_star_time,"
      " cade_init_chan, cade_comp_name, cade_amou, cade_bacc_fkey) VALUES ($1, $2, $3,"
      " GETDATE(), $4, $5, 0, NULLIF($6, ''))",
      {db::Value(out.key), db::Value(o.cashier_key), db::Value(out.oper_code),
       db::Value(o.initial_change), db::Value(workstation), db::Value(account)});
  return out;
}

// Ends every open shift of the workstation and returns how many there were, zero when none was
// open. An empty closing cashier leaves the stored one as it is.
long close_shifts(const std::string& workstation, vb::DateTime when,
                  const std::string& closing_cashier) {
  return static_cast<long>(conn().execute(
      "UPDATE Cash_Desk SET cade_end__time = $2, cade_fechamento_cash_fkey = COALESCE(NULLIF($3,"
      " ''), cade_fechamento_cash_fkey) WHERE cade_end__time IS NULL AND cade_comp_name = $1",
      {db::Value(vb::Trim(workstation)), db::Value(when), db::Value(closing_cashier)}));
}

// Take a shift from 10 March 08:00 to 11 March 02:00. By the exact times it covers both ends
// inclusive; by whole days it runs from 10 March 00:00 up to, but not including, 12 March 00:00.
// Still open, it stops before 11 March 00:00 in either mode. Deleting and inserting in one
// transaction lets the summary be rebuilt at will without others seeing it half done.
void rebuild_summary(const std::string& shift_key, bool whole_days, const std::string& branch) {
  Marn_Generic::TransactionScope tx("Cls_CashDesk.Gerar_Resumo()");
  // The rows that replace these are sorted by origin. A bank movement with no receivable
  // settlement is a supply when its value, cut to cents, is above zero, and a withdrawal
  // otherwise, so zero and null count as withdrawals. One that came from a settlement has neither
  // flag and takes its payment type and card from the title. An unknown shift key yields an empty
  // window and no rows.
  conn().execute("DELETE FROM Cashdesk_Resume WHERE csdrs_cade_fkey = $1", {db::Value(shift_key)});
  // The window: an open shift ends with its start day; whole days run from the start day's
  // midnight to the next midnight after the end day.
  conn().execute(
      "WITH w AS (SELECT cade_pkey, cade_bacc_fkey,"
      " CASE WHEN $2 THEN date_trunc('day', cade_star_time) ELSE cade_star_time END AS f,"
      " CASE WHEN cade_end__time IS NULL THEN date_trunc('day', cade_star_time) + interval '1 day'"
      " WHEN $2 THEN date_trunc('day', cade_end__time) + interval '1 day' END AS t_excl,"
      " cade_end__time AS t_incl FROM Cash_Desk WHERE cade_pkey = $1)"
      " INSERT INTO Cashdesk_Resume (csdrs_cade_fkey, csdrs_data, csdrs_site, csdrs_suprimento,"
      " csdrs_sangria, csdrs_acpa_fkey, csdrs_crca_fkey, csdrs_valor)"
      " SELECT w.cade_pkey, b.bamo_data_refe, $3,"
      " r.remo_bamo_fkey IS NULL AND trunc(COALESCE(b.bamo_valu, 0), 2) > 0,"
      " r.remo_bamo_fkey IS NULL AND NOT trunc(COALESCE(b.bamo_valu, 0), 2) > 0,"
      " NULLIF(btrim(CASE WHEN r.remo_bamo_fkey IS NULL THEN b.bamo_acpa_fkey ELSE"
      " t.tore_acpa_fkey END), ''),"
      " CASE WHEN r.remo_bamo_fkey IS NULL THEN NULL ELSE NULLIF(btrim(t.tore_crca_fkey), '')"
      " END, b.bamo_valu"
      " FROM w JOIN Bank_Account_Moviment b ON b.bamo_bacc_fkey = w.cade_bacc_fkey"
      " AND b.bamo_data_refe >= w.f AND (CASE WHEN w.t_excl IS NULL THEN b.bamo_data_refe <="
      " w.t_incl ELSE b.bamo_data_refe < w.t_excl END)"
      " LEFT JOIN Account_ToReceive_Moviment r ON r.remo_bamo_fkey = b.bamo_pkey"
      " LEFT JOIN Account_ToReceive t ON t.tore_pkey = r.remo_tore_fkey",
      {db::Value(shift_key), db::Value(whole_days), db::Value(branch)});
  tx.commit();
}

// Lists reconciled movements only. The start is cut to the second, so with 08:00:00.7 a movement
// stored at 08:00:00 is still included.
std::vector<StatementLine> statement(const std::string& account, vb::DateTime from) {
  std::vector<StatementLine> out;
  for (db::Recordset rs = conn().open(
           "SELECT bamo_data_refe, bamo_docu_numb, bamo_hist, bamo_valu, bamo_sald_conc FROM"
           " Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND bamo_conc = 1 AND"
           " bamo_data_refe >= date_trunc('second', $2::timestamp) ORDER BY bamo_data_refe,"
           " bamo_sequ_refe",
           {db::Value(account), db::Value(from)});
       !rs.EOF_(); rs.MoveNext()) {
    StatementLine l;
    l.date = date_or_none(rs, "bamo_data_refe").value_or(vb::DateTime());
    l.document = core::trimmed(rs, "bamo_docu_numb");
    l.history = core::trimmed(rs, "bamo_hist");
    l.value = money(rs, "bamo_valu");
    l.balance = money(rs, "bamo_sald_conc");
    out.push_back(l);
  }
  return out;
}

// There is no upper limit: everything from midnight of `day` on is added up. Settlements are
// grouped by the name of the title's payment type, and other movements by supply or withdrawal
// plus the name of their own type, if any. Here a zero or null value counts as a supply, unlike in
// the shift's summary. Since grouping is by label, payment types sharing a name share a line, and
// the key returned is the greatest among them.
std::vector<SummaryLine> day_summary(const std::string& account, vb::DateTime day) {
  std::vector<SummaryLine> out;
  for (db::Recordset rs = conn().open(
           "SELECT Tipo, SUM(bamo_valu) AS Total, COALESCE(MAX(tore_acpa), MAX(own_acpa)) AS"
           " acpa FROM (SELECT b.bamo_valu, t.tore_acpa_fkey AS tore_acpa, b.bamo_acpa_fkey AS"
           " own_acpa, CASE WHEN r.remo_bamo_fkey IS NULL THEN (CASE WHEN COALESCE(b.bamo_valu,"
           " 0) >= 0 THEN '**SUPRIMENTO' ELSE '**SANGRIA' END) || COALESCE(' (' || "
           "btrim(po.acpa_nome)"
           " || ')', '') ELSE COALESCE(btrim(pt.acpa_nome), '') END AS Tipo FROM"
           " Bank_Account_Moviment b LEFT JOIN Account_ToReceive_Moviment r ON r.remo_bamo_fkey ="
           " b.bamo_pkey LEFT JOIN Account_ToReceive t ON t.tore_pkey = r.remo_tore_fkey LEFT"
           " JOIN Account_Payment_Type pt ON pt.acpa_pkey = t.tore_acpa_fkey LEFT JOIN"
           " Account_Payment_Type po ON po.acpa_pkey = b.bamo_acpa_fkey WHERE b.bamo_bacc_fkey ="
           " $1 AND b.bamo_data_refe >= date_trunc('day', $2::timestamp)) m GROUP BY Tipo ORDER"
           " BY Tipo",
           {db::Value(account), db::Value(day)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, "Tipo"), money(rs, "Total"), core::trimmed(rs, "acpa")});
  }
  return out;
}

// Adds the size of the differences, not their net: a supply of 5.00 and a withdrawal stored as
// -3.00 give 8.00. The two history texts are matched exactly, so the code that posts them must
// write the same words.
vb::Currency registered_change_difference(const std::string& account, vb::DateTime from) {
  db::Recordset rs = conn().open(
      "SELECT SUM(CASE WHEN bamo_hist = 'SANGRIA DIFERENÇA TROCO' THEN -bamo_valu ELSE bamo_valu"
      " END) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND bamo_data_bank >= $2 AND"
      " bamo_hist IN ('SUPRIMENTO DIFERENÇA TROCO', 'SANGRIA DIFERENÇA TROCO')",
      {db::Value(account), db::Value(from)});
  // A SUM over no rows still returns one row, holding null, so the null test is what turns an
  // account without differences into zero.
  return rs.EOF_() || rs.Fields(0).Value().is_null() ? vb::Currency()
                                                     : rs.Fields(0).Value().to_currency();
}

// Unfiltered, so inactive types are listed too, unlike in `cash_payment_types`.
std::vector<PaymentType> payment_types() {
  std::vector<PaymentType> out;
  for (db::Recordset rs = conn().open(
           "SELECT acpa_pkey, acpa_code, acpa_nome FROM Account_Payment_Type ORDER BY acpa_code,"
           " acpa_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "acpa_pkey"), core::trimmed(rs, "acpa_code"),
                   core::trimmed(rs, "acpa_nome")});
  return out;
}

std::string bank_description(const std::string& bank_key) {
  return first_text("SELECT bank_desc FROM Bank WHERE bank_pkey = $1", {db::Value(bank_key)});
}

// Leaves out the account given in `except` and sorts by code, with the key keeping equal codes in
// a fixed order.
std::vector<BankAccount> bank_accounts(const std::string& bank_key, const std::string& except) {
  std::vector<BankAccount> out;
  for (db::Recordset rs =
           conn().open("SELECT bacc_pkey, bacc_code FROM Bank_Account WHERE bacc_bank_fkey = $1 AND"
                       " bacc_pkey <> $2 ORDER BY bacc_code, bacc_pkey",
                       {db::Value(bank_key), db::Value(except)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "bacc_pkey"), core::trimmed(rs, "bacc_code")});
  return out;
}

std::vector<CashStation> cash_stations() {
  std::vector<CashStation> out;
  // The rows without a workstation name are listed as well. A label reads like CAIXA 1 [PC07].
  for (db::Recordset rs =
           conn().open("SELECT csac_pkey, csac_desc, csac_comp_name, csac_bacc_fkey FROM"
                       " CashDesk_Account_Specific ORDER BY csac_desc, csac_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::trimmed(rs, "csac_pkey"),
         core::trimmed(rs, "csac_desc") + " [" + core::trimmed(rs, "csac_comp_name") + "]",
         core::trimmed(rs, "csac_bacc_fkey")});
  return out;
}

// A null in one of the three flags counts as not set and keeps the type in the list. A null usage
// does not match IN and drops it.
std::vector<PaymentType> cash_payment_types() {
  std::vector<PaymentType> out;
  for (db::Recordset rs = conn().open(
           "SELECT acpa_pkey, acpa_code, acpa_nome FROM Account_Payment_Type WHERE"
           " COALESCE(acpa_inativo, 0) = 0 AND COALESCE(acpa_carteira, 0) = 0 AND"
           " COALESCE(acpa_cobr_bancaria, 0) = 0 AND acpa_tipo_uso IN (1, 3) ORDER BY acpa_nome,"
           " acpa_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "acpa_pkey"), core::trimmed(rs, "acpa_code"),
                   core::trimmed(rs, "acpa_nome")});
  return out;
}

// An unknown key returns the facts with `found` left unset, so callers must look at that before
// the rest. The nulls are resolved in the query itself, and the clearing days count only when the
// type is flagged to include them.
PaymentTypeFacts payment_type_facts(const std::string& key) {
  PaymentTypeFacts f;
  db::Recordset rs = conn().open(
      "SELECT acpa_nome, COALESCE(acpa_dinheiro, 0) <> 0 AS money, COALESCE(acpa_cartao, false)"
      " AS card, COALESCE(acpa_cheque_av, 0) <> 0 AS now, COALESCE(acpa_cheque_pre, 0) <> 0 AS"
      " later, CASE WHEN COALESCE(acpa_embute_compensacao, 0) <> 0 THEN"
      " trunc(COALESCE(acpa_dias_compensacao, 0), 2) ELSE 0 END AS days FROM"
      " Account_Payment_Type WHERE acpa_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return f;
  f.found = true;
  f.name = core::trimmed(rs, "acpa_nome");
  f.money = core::flag(rs, "money");
  f.card = core::flag(rs, "card");
  f.cheque_now = core::flag(rs, "now");
  f.cheque_later = core::flag(rs, "later");
  // The cast drops the fraction: 2.75 days become 2.
  f.clearing_days = static_cast<int>(rs.Fields("days").Value().to_double());
  return f;
}

std::string instalment_payment_type(const std::string& seto_pkey) {
  return first_text("SELECT seto_acpa_fkey FROM Sell_Order_ToReceive WHERE seto_pkey = $1",
                    {db::Value(seto_pkey)});
}

// Table, columns and condition of these entries are pasted into the SQL text by
// `money_out_description`, so they must stay fixed constants and never take in user input. Only
// the key is passed as a parameter.
const MoneyOutField kMoneyOutSupplier{"distributor", "dist_pkey", "dist_desc", 6, false, ""};
const MoneyOutField kMoneyOutIssue{"moviment_finance_type", "mofi_pkey", "mofi_desc", 4, false,
                                   "mofi_emissao = 1"};
// Both flags must be set. The cast and COALESCE make a null count as zero, so such a type is not
// accepted.
const MoneyOutField kMoneyOutSettle{
    "moviment_finance_type",
    "mofi_pkey",
    "mofi_desc",
    4,
    false,
    "COALESCE(mofi_quit::int, 0) = 1 AND COALESCE(mofi_gera_banco::int, 0) = 1"};
const MoneyOutField kMoneyOutCostCentre{"account", "acco_pkey", "acco_desc", 3, true, ""};
const MoneyOutField kMoneyOutCashFlow{"cash_flow", "cafl_pkey", "cafl_desc",
                                      4,           true,        "cafl_natu = 'D'"};

// With the condition, a key that exists but is not allowed gives empty text, just like an unknown
// one. Without it, any existing key is described. For the cash flow entry with the condition the
// query is SELECT cafl_desc FROM cash_flow WHERE cafl_pkey = $1 AND cafl_natu = 'D' LIMIT 1.
std::string money_out_description(const MoneyOutField& f, const std::string& key,
                                  bool with_condition) {
  std::string sql = std::string("SELECT ") + f.desc_column + " FROM " + f.table + " WHERE " +
                    f.key_column + " = $1";
  // An entry without a condition holds an empty string, not a null pointer, because the first
  // character is read here.
  if (with_condition && *f.condition) sql += std::string(" AND ") + f.condition;
  return first_text(sql + " LIMIT 1", {db::Value(key)});
}

// The key is taken apart by position: characters 1 and 2 are the company and 6 to 12 the code. For
// 010010000007 that is 01 and 0000007. Characters 3 to 5 are ignored, so several cashiers can
// match and the lowest key is returned.
std::optional<Cashier> cashier_by_code(const std::string& company, const std::string& code7) {
  db::Recordset rs = conn().open(std::string(kCashierColumns) +
                                     " WHERE substr(cash_pkey, 6, 7) = $2 AND"
                                     " substr(cash_pkey, 1, 2) = $1 ORDER BY cash_pkey LIMIT 1",
                                 {db::Value(company), db::Value(code7)});
  if (rs.EOF_()) return std::nullopt;
  return read_cashier(rs);
}

// Uses the code and company columns instead of slicing the key, so it also finds an employee who
// is not yet a cashier.
std::optional<EmployeeName> employee_by_code(const std::string& company, const std::string& code7) {
  db::Recordset rs = conn().open(
      "SELECT empl_code, empl_desc FROM Employee WHERE empl_code = $2 AND empl_ente = $1 ORDER BY"
      " empl_pkey LIMIT 1",
      {db::Value(company), db::Value(code7)});
  if (rs.EOF_()) return std::nullopt;
  return EmployeeName{core::trimmed(rs, "empl_code"), core::trimmed(rs, "empl_desc")};
}

// Inserts the cashier or updates the one with that key. The counter is written only on insert, as
// the year and 0000, so a first opening in 2026 gets 20260001. An update leaves it alone:
// resetting it would make later shifts repeat existing keys. The counter and employee name carried
// in `c` are ignored.
bool save_cashier(const Cashier& c, int year, vb::DateTime when) {
  const std::int64_t n = conn().execute(
      "INSERT INTO Cashier (cash_pkey, cash_oper_code, cash_alia, cash_stat, cash_max__disc_rate,"
      " cash_regi_date) VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (cash_pkey) DO UPDATE SET"
      " cash_alia = EXCLUDED.cash_alia, cash_stat = EXCLUDED.cash_stat, cash_max__disc_rate ="
      " EXCLUDED.cash_max__disc_rate, cash_regi_date = EXCLUDED.cash_regi_date",
      {db::Value(c.key), db::Value(Voq_Proc::ZeroFill(std::to_string(year), 4) + "0000"),
       db::Value(vb::Trim(c.alias)), db::Value(c.enabled ? 1 : 0), db::Value(c.max_discount),
       db::Value(when)});
  return n > 0;
}

// False when no cashier had the key.
bool delete_cashier(const std::string& key) {
  return conn().execute("DELETE FROM Cashier WHERE cash_pkey = $1", {db::Value(key)}) > 0;
}

}  // namespace sales::cash_desk
