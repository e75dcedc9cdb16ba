#include "finance/reconciliation/statement_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::reconciliation {
namespace {

constexpr const char* kSource = "frmBank_Conciliation";

vb::DateTime day_after(vb::DateTime d) { return vb::DateAdd("d", 1, d.date_part()); }

db::Value value_at(const db::Recordset& rs, int i) { return rs.Fields(i).Value(); }
std::string text_at(const db::Recordset& rs, int i) { return core::trimmed(rs, i); }
vb::Currency money_at(const db::Recordset& rs, int i) { return engine::money(value_at(rs, i)); }
vb::DateTime date_at(const db::Recordset& rs, int i) {
  const db::Value v = value_at(rs, i);
  return v.kind() == db::Value::Kind::Date ? v.as_date() : vb::DateTime();
}

// The period and nature conditions, from parameter $first on; the account is $1.
std::string period_condition(const vb::DateTime& from, const std::optional<vb::DateTime>& to,
                             int nature, std::vector<db::Value>& params) {
  std::string sql = " AND b.bamo_data_refe >= $" + std::to_string(params.size() + 1);
  params.emplace_back(from.date_part());
  if (to) {
    // Half-open: the whole last day, to its last instant.
    sql += " AND b.bamo_data_refe < $" + std::to_string(params.size() + 1);
    params.emplace_back(day_after(*to));
  }
  if (nature == 1) sql += " AND b.bamo_conc = 1";
  if (nature == 2) sql += " AND b.bamo_conc = 0";
  return sql;
}

// The joins of the account's movements (b) to the settlements of receivables (rm, their titles
// rt, cash-flow accounts rc, payment types ra and customers ru) and of payables (pm, pt, pc, pa,
// pd) bound to each, and to the movement's financial history (h). The callers keep one row
// per movement (DISTINCT ON the movement, its first settlement of each side by key): a
// movement that settles several titles is one row, never one per title.
constexpr const char* kTitleJoins =
    " LEFT JOIN Account_ToReceive_Moviment rm ON rm.remo_bamo_fkey = b.bamo_pkey"
    " LEFT JOIN Account_ToReceive rt ON rt.tore_pkey = rm.remo_tore_fkey"
    " LEFT JOIN Cash_Flow rc ON rc.cafl_pkey = rt.tore_cafl_fkey"
    " LEFT JOIN Account_Payment_Type ra ON ra.acpa_pkey = rt.tore_acpa_fkey"
    " LEFT JOIN Customer ru ON ru.cust_pkey = rt.tore_cust_fkey"
    " LEFT JOIN Account_ToPay_Moviment pm ON pm.pamo_bamo_fkey = b.bamo_pkey"
    " LEFT JOIN Account_ToPay pt ON pt.topa_pkey = pm.pamo_topa_fkey"
    " LEFT JOIN Cash_Flow pc ON pc.cafl_pkey = pt.topa_cafl_fkey"
    " LEFT JOIN Account_Payment_Type pa ON pa.acpa_pkey = pt.topa_acpa_fkey"
    " LEFT JOIN Distributor pd ON pd.dist_pkey = pt.topa_dist_fkey"
    " LEFT JOIN Historicos_Financeiros h ON h.hifn_pkey = b.bamo_hifn_fkey";

std::vector<std::string> cheques_of(db::Connection& conn, const std::string& key) {
  return core::first_column(
      conn.open("SELECT bach_chec_fkey FROM Bank_Account_Moviment_Checks WHERE bach_bamo_fkey = $1"
                " ORDER BY bach_chec_fkey",
                {key}));
}

void set_cheques(db::Connection& conn, const std::string& key, const char* status) {
  conn.execute(
      "UPDATE Checks SET chec_stat = $2 WHERE chec_pkey IN (SELECT bach_chec_fkey FROM"
      " Bank_Account_Moviment_Checks WHERE bach_bamo_fkey = $1)",
      {key, status});
}

}  // namespace

StatementStore::StatementStore() : conn_(&Session().Connection()) {}

namespace {

// The latest balance of the kind of the account `a`, as Cls_FinanceMoviment::GetSaldo reads it.
std::string balance_join(int kind) {
  if (kind < 1 || kind > 3) return " LEFT JOIN LATERAL (SELECT NULL::numeric AS v) s ON true";
  const char* column = kind == 1 ? "bamo_sald_conc" : kind == 2 ? "bamo_sald_notc" : "bamo_sald";
  std::string where = "bamo_bacc_fkey = a.bacc_pkey";
  if (kind == 1) where += " AND bamo_conc = 1 AND bamo_sald_conc IS NOT NULL";
  if (kind == 2) where += " AND bamo_conc = 0 AND bamo_sald_notc IS NOT NULL";
  return std::string(" LEFT JOIN LATERAL (SELECT ") + column +
         " AS v FROM Bank_Account_Moviment WHERE " + where +
         " ORDER BY bamo_data_refe DESC NULLS LAST, bamo_sequ_refe DESC NULLS LAST LIMIT 1) s ON"
         " true";
}

}  // namespace

std::vector<AccountEntry> StatementStore::accounts(AccountKind kind, bool open_only,
                                                   const std::string& bank, int balance_kind) {
  std::vector<AccountEntry> out;
  db::Recordset rs;
  if (kind == AccountKind::Current) {
    std::string sql =
        "SELECT a.bacc_pkey, k.bank_code, k.bank_desc, a.bacc_code, a.bacc_owne_name, s.v FROM"
        " Bank_Account a JOIN Bank k ON k.bank_pkey = a.bacc_bank_fkey" +
        balance_join(balance_kind) +
        " WHERE a.bacc_end__date IS NULL AND a.bacc_cust_fkey IS NULL AND a.bacc_dist_fkey IS"
        " NULL";
    std::vector<db::Value> params;
    if (!bank.empty()) {
      sql += " AND a.bacc_bank_fkey = $1";
      params.emplace_back(bank);
    }
    sql += " ORDER BY k.bank_code, a.bacc_pkey";
    rs = conn_->open(sql, std::span<const db::Value>(params));
    for (; !rs.EOF_(); rs.MoveNext())
      out.push_back({core::text_of(rs, 0),
                     text_at(rs, 1),
                     text_at(rs, 2),
                     text_at(rs, 3),
                     text_at(rs, 4),
                     {},
                     {},
                     money_at(rs, 5)});
    return out;
  }
  const bool customer = kind == AccountKind::CustomerCredit;
  std::string sql = customer
                        ? "SELECT a.bacc_pkey, p.cust_code, btrim(p.cust_alia) AS alias, s.v FROM"
                          " Bank_Account a JOIN Customer p ON p.cust_pkey = a.bacc_cust_fkey"
                        : "SELECT a.bacc_pkey, p.dist_code, btrim(p.dist_alia) AS alias, s.v FROM"
                          " Bank_Account a JOIN Distributor p ON p.dist_pkey = a.bacc_dist_fkey";
  sql += balance_join(balance_kind);
  if (open_only) sql += " WHERE a.bacc_end__date IS NULL";
  sql += " ORDER BY alias, a.bacc_pkey";
  rs = conn_->open(sql);
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::text_of(rs, 0), {}, {}, {}, {}, text_at(rs, 1), text_at(rs, 2), money_at(rs, 3)});
  return out;
}

bool StatementStore::in_group(const std::string& user, const std::string& group) {
  if (group.empty() || user.empty()) return false;
  db::Recordset rs = conn_->open(
      "SELECT count(*) FROM VOQ_Users_Groups WHERE cusg_cgrp_fkey = $1 AND cusg_cuse_fkey = $2",
      {group, user});
  return value_at(rs, 0).to_long() > 0;
}

std::vector<StatementRow> StatementStore::statement(const StatementFilter& f) {
  std::vector<db::Value> params{f.account};
  const std::string conditions = period_condition(f.from, f.to, f.nature, params);
  std::string sql =
      "SELECT DISTINCT ON (b.bamo_data_refe, b.bamo_sequ_refe, b.bamo_pkey) b.bamo_pkey,"
      " b.bamo_data_refe, b.bamo_docu_numb, b.bamo_hist, b.bamo_data_regi,"
      " b.bamo_data_pred, b.bamo_data_bank, b.bamo_valu, b.bamo_conc, b.bamo_sald,"
      " b.bamo_sald_conc, b.bamo_sald_notc, b.bamo_numero_francesinha, h.hifn_code,"
      " h.hifn_codigo_historico_contabil, pt.topa_pkey, rt.tore_pkey,"
      " CASE WHEN pt.topa_pkey IS NOT NULL THEN pc.cafl_desc ELSE rc.cafl_desc END,"
      " CASE WHEN pt.topa_pkey IS NOT NULL THEN pa.acpa_nome ELSE ra.acpa_nome END,"
      " CASE WHEN pt.topa_pkey IS NOT NULL THEN pt.topa_due__date ELSE rt.tore_due__date END,"
      " CASE WHEN pt.topa_pkey IS NOT NULL THEN pt.topa_docu_numb ELSE rt.tore_docu_numb END,"
      " CASE WHEN pt.topa_pkey IS NOT NULL THEN pt.topa_desc ELSE rt.tore_desc END,"
      " ru.cust_pkey, ru.cust_desc, ru.cust_alia, ru.cust_docu_01, ru.cust_code,"
      " pd.dist_pkey, pd.dist_desc, pd.dist_alia, pd.dist_docu_01, pd.dist_code"
      " FROM Bank_Account_Moviment b";
  sql += kTitleJoins;
  sql += " WHERE b.bamo_bacc_fkey = $1" + conditions;
  sql += " ORDER BY b.bamo_data_refe, b.bamo_sequ_refe, b.bamo_pkey, pm.pamo_pkey, rm.remo_pkey";
  db::Recordset rs = conn_->open(sql, std::span<const db::Value>(params));
  std::vector<StatementRow> out;
  out.reserve(static_cast<std::size_t>(std::max(0L, rs.RecordCount())));
  for (; !rs.EOF_(); rs.MoveNext()) {
    StatementRow r;
    r.key = core::text_of(rs, 0);
    r.reference = value_at(rs, 1);
    r.document = text_at(rs, 2);
    r.history = text_at(rs, 3);
    r.registered = value_at(rs, 4);
    r.predicted = value_at(rs, 5);
    r.bank_date = value_at(rs, 6);
    r.value = money_at(rs, 7);
    r.conc = core::flag(rs, 8);
    r.balance_total = money_at(rs, 9);
    r.balance_conc = money_at(rs, 10);
    r.balance_notc = money_at(rs, 11);
    r.francesinha = text_at(rs, 12);
    r.hifn_code = text_at(rs, 13);
    r.hifn_accounting = text_at(rs, 14);
    r.topa_key = text_at(rs, 15);
    r.tore_key = text_at(rs, 16);
    r.title_cash_flow = text_at(rs, 17);
    r.title_payment_type = text_at(rs, 18);
    r.title_due = value_at(rs, 19);
    r.title_document = text_at(rs, 20);
    r.title_desc = text_at(rs, 21);
    const int party = !text_at(rs, 22).empty() ? 23 : !text_at(rs, 27).empty() ? 28 : 0;
    if (party) {
      r.has_party = true;
      r.party_name = text_at(rs, party);
      r.party_alias = text_at(rs, party + 1);
      r.party_document = text_at(rs, party + 2);
      r.party_code = text_at(rs, party + 3);
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<vb::DateTime> StatementStore::lock_date(const std::string& account) {
  db::Recordset rs =
      conn_->open("SELECT bacc_data_conciliacao FROM Bank_Account WHERE bacc_pkey = $1", {account});
  if (rs.EOF_() || value_at(rs, 0).kind() != db::Value::Kind::Date) return std::nullopt;
  return value_at(rs, 0).as_date();
}

bool StatementStore::set_lock_date(const std::string& account, vb::DateTime day) {
  Marn_Generic::TransactionScope tx(*conn_, std::string(kSource) + ".cmdConciliacao_Alterar()");
  // Under the account's lock: a compensation running meanwhile checks the new date.
  engine::lock_bank_account(*conn_, account);
  const std::int64_t n = conn_->execute(
      "UPDATE Bank_Account SET bacc_data_conciliacao = $2 WHERE bacc_pkey = $1",
      {account, vb::DateTime::from_parts(day.year(), day.month(), day.day(), 23, 59, 59)});
  tx.commit();
  return n > 0;
}

bool StatementStore::open_for(const std::string& account, vb::DateTime moment) {
  engine::lock_bank_account(*conn_, account);
  const std::optional<vb::DateTime> lock = lock_date(account);
  return !lock || moment.date_part() > lock->date_part();
}

std::optional<MovementState> StatementStore::movement(const std::string& key) {
  db::Recordset rs = conn_->open(
      "SELECT bamo_bacc_fkey, bamo_data_refe, bamo_conc, bamo_data_pred, bamo_data_regi FROM"
      " Bank_Account_Moviment WHERE bamo_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  MovementState m;
  m.account = text_at(rs, 0);
  m.reference = date_at(rs, 1);
  m.conc = core::flag(rs, 2);
  if (value_at(rs, 3).kind() == db::Value::Kind::Date) m.predicted = value_at(rs, 3).as_date();
  m.registered = date_at(rs, 4);
  return m;
}

std::string StatementStore::history_of_code(const std::string& code) {
  db::Recordset rs = conn_->open(
      "SELECT hifn_pkey FROM Historicos_Financeiros WHERE COALESCE(hifn_codigo_historico_contabil,"
      " '') = $1 ORDER BY hifn_pkey LIMIT 1",
      {code});
  return rs.EOF_() ? std::string() : text_at(rs, 0);
}

std::string StatementStore::history_complement(const std::string& history) {
  db::Recordset rs = conn_->open(
      "SELECT hifn_complemento FROM Historicos_Financeiros WHERE hifn_pkey = $1", {history});
  return rs.EOF_() ? std::string() : text_at(rs, 0);
}

std::string StatementStore::movement_bank(const std::string& account) {
  db::Recordset rs =
      conn_->open("SELECT bacc_bank_fkey FROM Bank_Account WHERE bacc_pkey = $1", {account});
  return rs.EOF_() ? std::string() : text_at(rs, 0);
}

int StatementStore::settled_by(const std::string& key) {
  db::Recordset rs = conn_->open(
      "SELECT EXISTS (SELECT 1 FROM Account_ToReceive_Moviment WHERE remo_bamo_fkey = $1),"
      " EXISTS (SELECT 1 FROM Account_ToPay_Moviment WHERE pamo_bamo_fkey = $1)",
      {key});
  return value_at(rs, 0).to_bool() ? 2 : value_at(rs, 1).to_bool() ? 1 : 0;
}

Outcome StatementStore::edit_text(const std::string& key, bool document, const std::string& text) {
  Marn_Generic::TransactionScope tx(*conn_, std::string(kSource) + ".rptBank_ValueChanged()");
  const std::optional<MovementState> m = movement(key);
  if (!m) return Outcome::Gone;
  if (!open_for(m->account, m->reference)) return Outcome::Locked;
  conn_->execute(document ? "UPDATE Bank_Account_Moviment SET bamo_docu_numb = $2 WHERE"
                            " bamo_pkey = $1"
                          : "UPDATE Bank_Account_Moviment SET bamo_hist = $2 WHERE bamo_pkey = $1",
                 {key, text});
  tx.commit();
  return Outcome::Done;
}

Outcome StatementStore::compensate(const std::string& account, const std::vector<std::string>& keys,
                                   vb::DateTime bank_day, std::string* failed) {
  Marn_Generic::TransactionScope tx(*conn_, std::string(kSource) + ".Conciliar()");
  engine::lock_bank_account(*conn_, account);
  const std::optional<vb::DateTime> lock = lock_date(account);
  const auto open = [&](vb::DateTime d) { return !lock || d.date_part() > lock->date_part(); };
  const vb::DateTime now = engine::workstation_now();
  const vb::DateTime moment = vb::DateTime::from_parts(
      bank_day.year(), bank_day.month(), bank_day.day(), now.hour(), now.minute(), now.second());
  const auto refuse = [&](const std::string& key, Outcome o) {
    if (failed) *failed = key;
    return o;
  };
  if (!open(moment)) return refuse(keys.empty() ? std::string() : keys.front(), Outcome::Locked);
  // The movements in key order, locked, read once.
  const db::Value array = engine::key_array(keys);
  db::Recordset rs = conn_->open(
      "SELECT bamo_pkey, bamo_conc, COALESCE(bamo_data_pred, bamo_data_regi), bamo_data_refe"
      " FROM Bank_Account_Moviment WHERE bamo_pkey = ANY($1::citext[]) AND bamo_bacc_fkey = $2"
      " ORDER BY bamo_pkey FOR UPDATE",
      {array, account});
  vb::DateTime start = moment.date_part();
  std::size_t found = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++found) {
    const std::string key = core::text_of(rs, 0);
    if (core::flag(rs, 1)) return refuse(key, Outcome::Compensated);
    if (!open(date_at(rs, 3))) return refuse(key, Outcome::Locked);
    start = std::min({start, date_at(rs, 2).date_part(), date_at(rs, 3).date_part()});
  }
  if (found != keys.size()) return refuse({}, Outcome::Gone);
  // A cheque sent back unpaid ("DV") is never compensated; its cheques are locked, so that a
  // return made at the same moment comes before or after, never in between.
  db::Recordset returned = conn_->open(
      "SELECT c.chec_pkey, upper(btrim(COALESCE(c.chec_stat, ''))) FROM Checks c WHERE"
      " c.chec_pkey IN (SELECT bach_chec_fkey FROM Bank_Account_Moviment_Checks WHERE"
      " bach_bamo_fkey = ANY($1::citext[])) ORDER BY c.chec_pkey FOR UPDATE OF c",
      {array});
  for (; !returned.EOF_(); returned.MoveNext())
    if (core::text_of(returned, 1) == "DV")
      return refuse(core::text_of(returned, 0), Outcome::Returned);
  // Ordered after the account's movements of the day, read under its lock. The start day is
  // never after the bank day, so the recalculation renumbers that day in any case.
  db::Recordset seq = conn_->open(
      "SELECT COALESCE(max(bamo_sequ_refe), 0) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey ="
      " $1 AND bamo_data_refe >= $2 AND bamo_data_refe < $3",
      {account, moment.date_part(), day_after(moment)});
  conn_->execute(
      "UPDATE Bank_Account_Moviment b SET bamo_data_refe_anterior = b.bamo_data_refe,"
      " bamo_data_refe = $2, bamo_data_bank = $2, bamo_conc = 1, bamo_sequ_refe = $3 + u.n"
      " FROM unnest($1::citext[]) WITH ORDINALITY u(k, n) WHERE b.bamo_pkey = u.k",
      {array, moment, value_at(seq, 0).to_long()});
  conn_->execute(
      "UPDATE Checks SET chec_stat = 'CP' WHERE chec_pkey IN (SELECT bach_chec_fkey FROM"
      " Bank_Account_Moviment_Checks WHERE bach_bamo_fkey = ANY($1::citext[]))",
      {array});
  Cls_FinanceMoviment(*conn_).RecalculaSaldo(account, start);
  tx.commit();
  return Outcome::Done;
}

Outcome StatementStore::cancel_compensation(const std::string& account, const std::string& key) {
  Marn_Generic::TransactionScope tx(*conn_, std::string(kSource) + ".CommandBars_Execute()",
                                    "Conciliar");
  engine::lock_bank_account(*conn_, account);
  // Back to the day it had before the compensation; for one compensated before that day was
  // kept, its predicted date, else its registration.
  db::Recordset rs = conn_->open(
      "SELECT bamo_conc, COALESCE(bamo_data_refe_anterior, bamo_data_pred, bamo_data_regi),"
      " bamo_data_refe FROM Bank_Account_Moviment WHERE bamo_pkey = $1 AND bamo_bacc_fkey = $2"
      " FOR UPDATE",
      {key, account});
  if (rs.EOF_()) return Outcome::Gone;
  if (!core::flag(rs, 0)) return Outcome::NotCompensated;
  const vb::DateTime restored = date_at(rs, 1);
  const vb::DateTime bank = date_at(rs, 2);
  if (!open_for(account, bank) || !open_for(account, restored)) return Outcome::Locked;
  conn_->execute(
      "UPDATE Bank_Account_Moviment SET bamo_data_refe = $2, bamo_data_bank = NULL,"
      " bamo_conc = 0, bamo_data_refe_anterior = NULL WHERE bamo_pkey = $1",
      {key, restored});
  set_cheques(*conn_, key, "DP");
  Cls_FinanceMoviment(*conn_).RecalculaSaldo(account,
                                             std::min(restored.date_part(), bank.date_part()));
  tx.commit();
  return Outcome::Done;
}

Outcome StatementStore::delete_movement(const std::string& account, const std::string& key) {
  Marn_Generic::TransactionScope tx(*conn_, std::string(kSource) + ".CommandBars_Execute()",
                                    "Excluir");
  engine::lock_bank_account(*conn_, account);
  db::Recordset rs = conn_->open(
      "SELECT bamo_data_refe, EXISTS (SELECT 1 FROM Account_ToReceive_Moviment WHERE"
      " remo_bamo_fkey = $1), EXISTS (SELECT 1 FROM Account_ToPay_Moviment WHERE"
      " pamo_bamo_fkey = $1) FROM Bank_Account_Moviment WHERE bamo_pkey = $1 AND"
      " bamo_bacc_fkey = $2 FOR UPDATE",
      {key, account});
  if (rs.EOF_()) return Outcome::Gone;
  if (value_at(rs, 1).to_bool() || value_at(rs, 2).to_bool()) return Outcome::FromTitle;
  const vb::DateTime reference = date_at(rs, 0);
  if (!open_for(account, reference)) return Outcome::Locked;
  const std::vector<std::string> cheques = cheques_of(*conn_, key);
  conn_->execute(
      "DELETE FROM Bank_Account_Moviment_Checks WHERE bach_bamo_fkey = $1 OR bach_bamo_fkey IN"
      " (SELECT bamo_pkey FROM Bank_Account_Moviment WHERE bamo_mov_estornado_bamo_fkey = $1)",
      {key});
  conn_->execute(
      "DELETE FROM Bank_Account_Moviment WHERE bamo_mov_estornado_bamo_fkey = $1 OR"
      " bamo_pkey = $1",
      {key});
  for (const std::string& c : cheques)
    conn_->execute("UPDATE Checks SET chec_stat = 'AD' WHERE chec_pkey = $1", {c});
  Cls_FinanceMoviment(*conn_).RecalculaSaldo(account, reference);
  tx.commit();
  return Outcome::Done;
}

Outcome StatementStore::recalculate(const std::string& account, vb::DateTime day) {
  Marn_Generic::TransactionScope tx(*conn_, std::string(kSource) + ".CommandBars_Execute()",
                                    "Recalcular");
  if (!open_for(account, day)) return Outcome::Locked;
  Cls_FinanceMoviment(*conn_).RecalculaSaldo(account, day);
  tx.commit();
  return Outcome::Done;
}

std::optional<long long> StatementStore::francesinha(const std::vector<std::string>& keys) {
  Marn_Generic::TransactionScope tx(*conn_, std::string(kSource) + ".Gerar_Francesinha()");
  // Taken under the numbering lock inside the transaction: two workstations never share one.
  const std::int64_t number = core::next_number(*conn_, {.table = "Bank_Account_Moviment",
                                                         .column = "bamo_numero_francesinha",
                                                         .kind = core::NumberColumn::DigitText});
  for (const std::string& key : keys) {
    if (conn_->execute("UPDATE Bank_Account_Moviment SET bamo_numero_francesinha = $2 WHERE"
                       " bamo_pkey = $1",
                       {key, std::to_string(number)}) == 0)
      return std::nullopt;
  }
  tx.commit();
  return number;
}

void StatementStore::add_extras(std::vector<ExportRow>& rows,
                                const std::vector<std::string>& lots) {
  // Per title and batch: the fine, interest and discount movements, and how many bank
  // movements paid the title. A title paid by one bank movement gives that payment all of its
  // extras; a title paid in parts gives each payment those of the batch it was settled in.
  struct Extras {
    vb::Currency fine, interest, discount;
  };
  struct Title {
    long long payments = 0;
    Extras all;
    std::map<std::string, Extras> by_lot;
  };
  std::map<std::string, Title> payables, receivables;
  std::vector<std::string> topa, tore;
  for (const ExportRow& r : rows) {
    if (!r.topa_key.empty())
      topa.push_back(r.topa_key);
    else if (!r.tore_key.empty())
      tore.push_back(r.tore_key);
  }
  const auto read = [&](const char* sql, const std::vector<std::string>& keys,
                        std::map<std::string, Title>& titles) {
    if (keys.empty()) return;
    db::Recordset rs = conn_->open(sql, {engine::key_array(keys)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      Title& t = titles[vb::UCase(text_at(rs, 0))];
      t.payments = value_at(rs, 5).to_long();
      const Extras e{money_at(rs, 2), money_at(rs, 3), money_at(rs, 4)};
      Extras& lot = t.by_lot[text_at(rs, 1)];
      lot = {lot.fine + e.fine, lot.interest + e.interest, lot.discount + e.discount};
      t.all = {t.all.fine + e.fine, t.all.interest + e.interest, t.all.discount + e.discount};
    }
  };
  read(
      "SELECT x.pamo_topa_fkey, btrim(x.pamo_lote::text),"
      " sum(CASE WHEN f.mofi_multa = 1 THEN x.pamo_valu ELSE 0 END),"
      " sum(CASE WHEN f.mofi_juros = 1 THEN x.pamo_valu ELSE 0 END),"
      " sum(CASE WHEN f.mofi_desconto = 1 THEN x.pamo_valu ELSE 0 END),"
      " (SELECT count(DISTINCT y.pamo_bamo_fkey) FROM Account_ToPay_Moviment y WHERE"
      " y.pamo_topa_fkey = x.pamo_topa_fkey) FROM Account_ToPay_Moviment x JOIN"
      " Moviment_Finance_Type f ON f.mofi_pkey = x.pamo_mofi_fkey WHERE x.pamo_topa_fkey ="
      " ANY($1::citext[]) AND (f.mofi_juros = 1 OR f.mofi_multa = 1 OR f.mofi_desconto = 1)"
      " GROUP BY 1, 2",
      topa, payables);
  read(
      "SELECT x.remo_tore_fkey, btrim(x.remo_lote::text),"
      " sum(CASE WHEN f.mofi_multa = 1 THEN x.remo_valu ELSE 0 END),"
      " sum(CASE WHEN f.mofi_juros = 1 THEN x.remo_valu ELSE 0 END), 0,"
      " (SELECT count(DISTINCT y.remo_bamo_fkey) FROM Account_ToReceive_Moviment y WHERE"
      " y.remo_tore_fkey = x.remo_tore_fkey) FROM Account_ToReceive_Moviment x JOIN"
      " Moviment_Finance_Type f ON f.mofi_pkey = x.remo_mofi_fkey WHERE x.remo_tore_fkey ="
      " ANY($1::citext[]) AND (f.mofi_juros = 1 OR f.mofi_multa = 1) GROUP BY 1, 2",
      tore, receivables);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ExportRow& r = rows[i];
    const bool payable = !r.topa_key.empty();
    std::map<std::string, Title>& titles = payable ? payables : receivables;
    const auto t = titles.find(vb::UCase(payable ? r.topa_key : r.tore_key));
    if (t == titles.end()) continue;
    Extras e;
    if (t->second.payments <= 1) {
      e = t->second.all;
    } else {
      const bool numbered = !lots[i].empty() && vb::Val(lots[i]) != 0;
      const auto lot = t->second.by_lot.find(lots[i]);
      if (numbered && lot != t->second.by_lot.end()) e = lot->second;
    }
    r.fine = engine::cut(e.fine, 2);
    r.interest = engine::cut(e.interest, 2);
    r.discount = payable ? engine::cut(e.discount, 2) : vb::Currency();
  }
}

std::vector<ExportRow> StatementStore::export_rows(const ExportFilter& f, bool with_francesinha) {
  std::vector<db::Value> params{f.account};
  const std::string conditions =
      std::string(with_francesinha ? " AND COALESCE(b.bamo_numero_francesinha, '') <> ''"
                                   : " AND COALESCE(b.bamo_numero_francesinha, '') = ''") +
      period_condition(f.from, f.to, f.nature, params);
  const char* order = with_francesinha
                          ? "b.bamo_numero_francesinha, b.bamo_data_refe, b.bamo_sequ_refe,"
                            " b.bamo_pkey"
                          : "b.bamo_data_refe, b.bamo_sequ_refe, b.bamo_pkey";
  std::string sql =
      std::string("SELECT DISTINCT ON (") + order +
      ")"
      " b.bamo_pkey, b.bamo_data_refe, b.bamo_valu, COALESCE(k.bacc_conta_contabil, '0'),"
      " pt.topa_pkey, pc.cafl_conta_contabil, pd.dist_conta_contabil,"
      " COALESCE(pt.topa_regi_date, b.bamo_data_refe), rt.tore_pkey, rc.cafl_conta_contabil,"
      " ru.cust_conta_contabil, COALESCE(rt.tore_regi_date, b.bamo_data_refe),"
      " h.hifn_codigo_historico_contabil, b.bamo_chave_transf,"
      " CASE WHEN b.bamo_chave_transf IS NULL OR btrim(b.bamo_chave_transf) = '' OR"
      " b.bamo_chave_transf = '00000000-0000-0000-0000-000000000000' THEN '0' ELSE"
      " COALESCE((SELECT o.bacc_conta_contabil FROM Bank_Account_Moviment x JOIN Bank_Account o"
      " ON o.bacc_pkey = x.bamo_bacc_fkey WHERE x.bamo_chave_transf = b.bamo_chave_transf AND"
      " x.bamo_pkey <> b.bamo_pkey ORDER BY x.bamo_pkey LIMIT 1), '0') END,"
      " b.bamo_hist, b.bamo_numero_francesinha, btrim(pm.pamo_lote::text),"
      " btrim(rm.remo_lote::text), k.bacc_conta_contabil"
      " FROM Bank_Account_Moviment b JOIN Bank_Account k ON k.bacc_pkey = b.bamo_bacc_fkey";
  sql += kTitleJoins;
  sql += " WHERE b.bamo_bacc_fkey = $1" + conditions;
  sql += std::string(" ORDER BY ") + order + ", pm.pamo_pkey, rm.remo_pkey";
  db::Recordset rs = conn_->open(sql, std::span<const db::Value>(params));
  std::vector<ExportRow> out;
  std::vector<std::string> lots;  // the batch of each row's settlement
  for (; !rs.EOF_(); rs.MoveNext()) {
    ExportRow r;
    r.key = core::text_of(rs, 0);
    r.reference = date_at(rs, 1);
    r.value = engine::cut(money_at(rs, 2), 2);
    r.bank_ledger = text_at(rs, 3);
    r.topa_key = text_at(rs, 4);
    r.topa_cc = text_at(rs, 5);
    r.dist_ledger = text_at(rs, 6);
    r.topa_issue = date_at(rs, 7);
    r.tore_key = text_at(rs, 8);
    r.tore_cc = text_at(rs, 9);
    r.cust_ledger = text_at(rs, 10);
    r.tore_issue = date_at(rs, 11);
    r.history_code = text_at(rs, 12);
    r.transfer_key = text_at(rs, 13);
    r.transfer_ledger = text_at(rs, 14);
    r.history = text_at(rs, 15);
    r.francesinha = text_at(rs, 16);
    lots.push_back(!r.topa_key.empty() ? text_at(rs, 17) : text_at(rs, 18));
    r.bank_ledger_stored = text_at(rs, 19);
    out.push_back(std::move(r));
  }
  add_extras(out, lots);
  return out;
}

std::vector<std::pair<std::string, CostShare>> StatementStore::cost_shares(
    const std::vector<std::string>& topa) {
  std::vector<std::pair<std::string, CostShare>> out;
  if (topa.empty()) return out;
  db::Recordset rs = conn_->open(
      "SELECT s.toac_topa_fkey, COALESCE(a.acco_classificacao, '0'), a.acco_desc,"
      " s.toac_percent FROM Account_ToPay_Account s JOIN Account a ON a.acco_pkey ="
      " s.toac_acco_fkey WHERE s.toac_topa_fkey = ANY($1::text[]) ORDER BY s.toac_topa_fkey,"
      " a.acco_classificacao, a.acco_pkey",
      {engine::key_array(topa)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(text_at(rs, 0), CostShare{text_at(rs, 1), text_at(rs, 2), money_at(rs, 3)});
  return out;
}

std::string StatementStore::ledger_account(const std::string& account) {
  db::Recordset rs =
      conn_->open("SELECT bacc_conta_contabil FROM Bank_Account WHERE bacc_pkey = $1", {account});
  return rs.EOF_() ? std::string() : text_at(rs, 0);
}

std::string StatementStore::branch_document(const std::string& branch) {
  db::Recordset rs = conn_->open("SELECT site_docu_01 FROM site WHERE site_code = $1", {branch});
  return rs.EOF_() ? std::string() : text_at(rs, 0);
}

std::string StatementStore::account_heading(const std::string& account) {
  db::Recordset rs = conn_->open(
      "SELECT k.bank_desc, a.bacc_site, a.bacc_code FROM Bank_Account a JOIN Bank k ON"
      " k.bank_pkey = a.bacc_bank_fkey WHERE a.bacc_pkey = $1",
      {account});
  if (rs.EOF_()) return {};
  return text_at(rs, 0) + " - AG: " + text_at(rs, 1) + " CC: " + text_at(rs, 2);
}

}  // namespace finance::reconciliation
