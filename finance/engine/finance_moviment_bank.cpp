// Bank movements: posting one with its daily number, cheques and running balances, reading an
// account's balance, recalculating the balances from a day. Everything written on one account
// is ordered by that account's lock, so postings on two accounts never wait on each other.
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <span>

#include "core/data/marn_generic_transaction.h"
#include "core/data/sql_arrays.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance {
namespace {

using engine::cut;

constexpr const char* kBankSource = "Cls_FinanceMoviment.Add_Bank_Moviment()";
constexpr const char* kRecalcSource = "Cls_FinanceMoviment.RecalculaSaldo()";

vb::DateTime day_before(vb::DateTime d) { return vb::DateAdd("d", -1, d.date_part()); }

vb::DateTime end_of_day(vb::DateTime d) {
  return vb::DateTime::from_parts(d.year(), d.month(), d.day(), 23, 59, 59);
}

std::optional<vb::DateTime> date_or_none(const std::string& text) {
  if (vb::Trim(text).empty() || !vb::IsDate(db::Value(text))) return std::nullopt;
  return vb::CDate(db::Value(text));
}

// Inserts rows of the 20 columns Add_Bank_Moviment writes, in statements of up to 300 rows:
// libpq takes the description of a prepared statement's parameters as lost synchronisation
// past about 7,500 parameters, so one statement for a long batch broke the connection.
void insert_bank_rows(db::Connection& conn, const std::vector<db::Value>& values) {
  constexpr std::size_t kColumns = 20;
  constexpr std::size_t kRows = 300;
  for (std::size_t first = 0; first < values.size(); first += kRows * kColumns) {
    const std::size_t count = std::min(values.size() - first, kRows * kColumns);
    std::string sql =
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_seri, bamo_sequ,"
        " bamo_docu_numb, bamo_data_regi, bamo_data_pred, bamo_data_bank, bamo_conc,"
        " bamo_data_refe, bamo_sequ_refe, bamo_valu, bamo_sald, bamo_sald_conc, bamo_sald_notc,"
        " bamo_hist, bamo_chave_transf, bamo_mov_estornado_bamo_fkey, bamo_hifn_fkey,"
        " bamo_acpa_fkey) VALUES " +
        core::value_rows(count / kColumns, kColumns);
    conn.execute(sql, std::span<const db::Value>(values.data() + first, count));
  }
}

}  // namespace

bool Cls_FinanceMoviment::Add_Bank_Moviment(
    bool bConciliado, const std::string& sDataBase, const std::string& sBacc_Fkey,
    const std::string& sDocumento, vb::Currency cValor, int Natureza, const std::string& sHistorico,
    bool /*bOpenTransaction*/, const std::vector<Cls_Finance_Check_Collection>* objCheck_Collection,
    std::string& CurrentKey, const std::string& sChave_Transferencia,
    const std::string& sBamo_Original_Estornado_Pkey, const std::string& sHifn_Pkey,
    const std::string& sAcpa_Pkey, bool bRecalcular_Saldo) {
  BankMovement b;
  b.bConciliado = bConciliado;
  b.sDataBase = vb::CDate(db::Value(sDataBase));
  b.sBacc_Fkey = sBacc_Fkey;
  b.sDocumento = sDocumento;
  b.cValor = cValor;
  b.Natureza = Natureza;
  b.sHistorico = sHistorico;
  if (objCheck_Collection) b.cheques = *objCheck_Collection;
  b.sChave_Transferencia = sChave_Transferencia;
  b.sBamo_Original_Estornado_Pkey = sBamo_Original_Estornado_Pkey;
  b.sHifn_Pkey = sHifn_Pkey;
  b.sAcpa_Pkey = sAcpa_Pkey;
  b.bRecalcular_Saldo = bRecalcular_Saldo;
  return Add_Bank_Moviment(b, CurrentKey);
}

bool Cls_FinanceMoviment::Add_Bank_Moviment(const BankMovement& b, std::string& CurrentKey) {
  db::Connection& conn = *conn_;
  Marn_Generic::TransactionScope tx(conn, kBankSource);
  engine::lock_bank_account(conn, b.sBacc_Fkey);

  const vb::DateTime now = engine::workstation_now();
  const vb::DateTime today = now.date_part();
  const vb::DateTime base = b.sDataBase;
  const vb::DateTime reference = b.bConciliado || base.date_part() != today ? base : now;
  const std::string series =
      fmt::format("{:02}{:02}{:04}", today.day(), today.month(), today.year());
  // Read in one round trip under the account's lock: the day's highest number of the account,
  // its highest order on the reference day, its latest total balance and the latest of the
  // posting's kind (as GetSaldo reads them), and whether a movement lies after the new one.
  // That last is the latest reference date, read from the end of the account's order index:
  // an EXISTS over the later dates is planned, once the statement is prepared, as a scan of
  // the whole table, which finds nothing in the usual case of a movement posted last. The kind
  // is written into the text (one statement per kind), so the plan kept for any account reads
  // the kind's balance from its index: with the kind a parameter the kept plan scanned the
  // table, the server planned the statement anew at every posting, and that planning cost more
  // than the posting's own statements.
  const vb::DateTime ref_day = reference.date_part();
  const char* kind_column = b.bConciliado ? "bamo_sald_conc" : "bamo_sald_notc";
  db::Recordset state = conn.open(
      fmt::format(
          "SELECT (SELECT floor(voq_digit_number(btrim(bamo_sequ::text)))::bigint FROM"
          " Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND bamo_data_seri = $2 AND"
          " voq_digit_number(btrim(bamo_sequ::text)) IS NOT NULL ORDER BY"
          " voq_digit_number(btrim(bamo_sequ::text)) DESC LIMIT 1),"
          " (SELECT max(bamo_sequ_refe) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND"
          " bamo_data_refe >= $3 AND bamo_data_refe < $4),"
          " (SELECT bamo_sald FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 ORDER BY"
          " bamo_data_refe DESC NULLS LAST, bamo_sequ_refe DESC NULLS LAST LIMIT 1),"
          " (SELECT {0} FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND bamo_conc = {1}"
          " AND {0} IS NOT NULL ORDER BY bamo_data_refe DESC NULLS LAST, bamo_sequ_refe DESC"
          " NULLS LAST LIMIT 1),"
          " COALESCE((SELECT max(bamo_data_refe) FROM Bank_Account_Moviment WHERE"
          " bamo_bacc_fkey = $1) > $5, false)",
          kind_column, b.bConciliado ? 1 : 0),
      {b.sBacc_Fkey, series, ref_day, vb::DateAdd("d", 1, ref_day), reference});
  const auto number = [&](int i) -> std::int64_t {
    const db::Value v = state.Fields(i).Value();
    return v.is_null() || v.is_empty() ? 0 : v.as_integer();
  };
  const std::string sequence = fmt::format("{:03}", number(0) + 1);
  // Ordered after every movement of the account on its reference day; the recalculation
  // renumbers the day.
  const std::int64_t order = number(1) + 1;
  const std::string key = b.sBacc_Fkey + series + sequence;
  vb::Currency value = cut(b.cValor, 3);
  if (b.Natureza == 2) value = -value;
  const std::string document = vb::Left(vb::Trim(b.sDocumento), 20);
  const vb::Currency total = engine::money(state.Fields(2).Value()) + value;
  const vb::Currency kind = engine::money(state.Fields(3).Value()) + value;
  const db::Value none = db::Value::null();
  conn.execute(
      "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_seri, bamo_sequ,"
      " bamo_docu_numb, bamo_data_regi, bamo_data_pred, bamo_data_bank, bamo_conc, bamo_data_refe,"
      " bamo_sequ_refe, bamo_valu, bamo_sald, bamo_sald_conc, bamo_sald_notc, bamo_hist,"
      " bamo_chave_transf, bamo_mov_estornado_bamo_fkey, bamo_hifn_fkey, bamo_acpa_fkey)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18,"
      " $19, $20)",
      {key,
       b.sBacc_Fkey,
       series,
       sequence,
       document.empty() ? none : db::Value(document),
       now,
       !b.bConciliado && today < base.date_part() ? db::Value(base) : none,
       b.bConciliado ? db::Value(base) : none,
       b.bConciliado ? 1 : 0,
       reference,
       static_cast<long long>(order),
       value,
       total,
       b.bConciliado ? db::Value(kind) : none,
       b.bConciliado ? none : db::Value(kind),
       vb::Trim(b.sHistorico),
       engine::key_or_null(b.sChave_Transferencia),
       engine::key_or_null(b.sBamo_Original_Estornado_Pkey),
       engine::key_or_null(b.sHifn_Pkey),
       engine::key_or_null(b.sAcpa_Pkey)});
  for (const Cls_Finance_Check_Collection& c : b.cheques) {
    conn.execute(
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey,"
        " bach_chec_estorno) VALUES ($1, $2, $3)",
        {key, c.Chec_Pkey, c.Estorno});
    conn.execute("UPDATE Checks SET chec_stat = $2 WHERE chec_pkey = $1",
                 {c.Chec_Pkey, b.bConciliado ? "CP" : "DP"});
  }
  CurrentKey = key;
  // A movement that comes after every other of its account already carries the balances and
  // the day order a recalculation would give it (the latest balances plus its value, the day's
  // highest order plus one) and changes no earlier row; only one placed before a later
  // movement makes the account's running balances be recomputed.
  const bool later = state.Fields(4).Value().to_bool();
  if (b.bRecalcular_Saldo && later) RecalculaSaldo(b.sBacc_Fkey, day_before(reference));
  tx.commit();
  return true;
}

bool Cls_FinanceMoviment::Add_Bank_Moviments(const std::vector<BankMovement>& batch,
                                             std::vector<std::string>& keys) {
  db::Connection& conn = *conn_;
  Marn_Generic::TransactionScope tx(conn, kBankSource);
  keys.assign(batch.size(), {});
  // The accounts in key order, each locked before it is read, as single postings lock them.
  std::map<std::string, std::vector<std::size_t>> by_account;
  for (std::size_t i = 0; i < batch.size(); ++i) by_account[batch[i].sBacc_Fkey].push_back(i);
  const vb::DateTime now = engine::workstation_now();
  const vb::DateTime today = now.date_part();
  const std::string series =
      fmt::format("{:02}{:02}{:04}", today.day(), today.month(), today.year());
  const db::Value none = db::Value::null();
  std::vector<db::Value> rows;
  std::vector<std::pair<std::string, const BankMovement*>> cheques;
  for (const auto& [account, lines] : by_account) {
    engine::lock_bank_account(conn, account);
    std::vector<vb::DateTime> references;
    std::vector<std::string> days;
    for (std::size_t i : lines) {
      const BankMovement& b = batch[i];
      const vb::DateTime base = b.sDataBase;
      references.push_back(b.bConciliado || base.date_part() != today ? base : now);
      days.push_back(vb::Format(db::Value(references.back()), "yyyy-mm-dd"));
    }
    // One read of the account: its day's highest number, its latest balances, its latest day
    // and the highest order of each reference day of the batch, each day read as a range of
    // the account's order index, so the plan the server keeps suits every account.
    db::Recordset state = conn.open(
        "SELECT (SELECT floor(voq_digit_number(btrim(bamo_sequ::text)))::bigint FROM"
        " Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND bamo_data_seri = $2 AND"
        " voq_digit_number(btrim(bamo_sequ::text)) IS NOT NULL ORDER BY"
        " voq_digit_number(btrim(bamo_sequ::text)) DESC LIMIT 1),"
        " (SELECT bamo_sald FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 ORDER BY"
        " bamo_data_refe DESC NULLS LAST, bamo_sequ_refe DESC NULLS LAST LIMIT 1),"
        " (SELECT bamo_sald_conc FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND"
        " bamo_conc = 1 AND bamo_sald_conc IS NOT NULL ORDER BY bamo_data_refe DESC NULLS LAST,"
        " bamo_sequ_refe DESC NULLS LAST LIMIT 1),"
        " (SELECT bamo_sald_notc FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND"
        " bamo_conc = 0 AND bamo_sald_notc IS NOT NULL ORDER BY bamo_data_refe DESC NULLS LAST,"
        " bamo_sequ_refe DESC NULLS LAST LIMIT 1),"
        " (SELECT max(bamo_data_refe) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1),"
        " (SELECT string_agg(d || '=' || n, ',') FROM (SELECT day::date::text AS d, (SELECT"
        " max(bamo_sequ_refe) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND"
        " bamo_data_refe >= day AND bamo_data_refe < day + interval '1 day') AS n FROM"
        " (SELECT DISTINCT unnest($3::text[])::timestamp AS day) days) o WHERE n IS NOT NULL)",
        {account, series, engine::key_array(days)});
    const auto number = [&](int i) -> std::int64_t {
      const db::Value v = state.Fields(i).Value();
      return v.is_null() || v.is_empty() ? 0 : v.as_integer();
    };
    std::int64_t sequence = number(0);
    vb::Currency total = engine::money(state.Fields(1).Value());
    vb::Currency reconciled = engine::money(state.Fields(2).Value());
    vb::Currency open = engine::money(state.Fields(3).Value());
    const db::Value latest = state.Fields(4).Value();
    std::map<std::string, std::int64_t> order;
    for (const std::string& pair : vb::Split(state.Fields(5).Value().text_or_empty(), ",")) {
      const std::size_t eq = pair.find('=');
      if (eq != std::string::npos) order[pair.substr(0, eq)] = std::stoll(pair.substr(eq + 1));
    }
    // Every row after the account's latest and after the batch's row before it carries the
    // balances and the day order a recalculation would give it; else the account is
    // recalculated once from the earliest day of the batch.
    bool in_order = true;
    vb::DateTime earliest = references.front(), previous;
    bool first = true;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const BankMovement& b = batch[lines[n]];
      const vb::DateTime reference = references[n];
      if ((first && !latest.is_null() && latest.as_date() > reference) ||
          (!first && previous > reference))
        in_order = false;
      if (reference < earliest) earliest = reference;
      previous = reference;
      first = false;
      const std::string key = account + series + fmt::format("{:03}", ++sequence);
      keys[lines[n]] = key;
      vb::Currency value = cut(b.cValor, 3);
      if (b.Natureza == 2) value = -value;
      total = total + value;
      vb::Currency& kind = b.bConciliado ? reconciled : open;
      kind = kind + value;
      const std::string document = vb::Left(vb::Trim(b.sDocumento), 20);
      const vb::DateTime base = b.sDataBase;
      const std::vector<db::Value> row = {
          key,
          account,
          series,
          fmt::format("{:03}", sequence),
          document.empty() ? none : db::Value(document),
          now,
          !b.bConciliado && today < base.date_part() ? db::Value(base) : none,
          b.bConciliado ? db::Value(base) : none,
          b.bConciliado ? 1 : 0,
          reference,
          static_cast<long long>(++order[days[n]]),
          value,
          total,
          b.bConciliado ? db::Value(kind) : none,
          b.bConciliado ? none : db::Value(kind),
          vb::Trim(b.sHistorico),
          engine::key_or_null(b.sChave_Transferencia),
          engine::key_or_null(b.sBamo_Original_Estornado_Pkey),
          engine::key_or_null(b.sHifn_Pkey),
          engine::key_or_null(b.sAcpa_Pkey)};
      rows.insert(rows.end(), row.begin(), row.end());
      if (!b.cheques.empty()) cheques.emplace_back(key, &b);
    }
    if (!in_order) {
      // Written first, so that the recalculation sees them.
      if (!rows.empty()) {
        insert_bank_rows(conn, rows);
        rows.clear();
      }
      RecalculaSaldo(account, day_before(earliest));
    }
  }
  if (!rows.empty()) insert_bank_rows(conn, rows);
  // The cheques' links in one statement; each cheque takes the status of the last movement of
  // the batch that carries it, as postings one by one would leave it, and the cheques are
  // updated in key order, once each.
  std::vector<db::Value> links;
  std::map<std::string, const char*> status;
  for (const auto& [key, b] : cheques) {
    for (const Cls_Finance_Check_Collection& c : b->cheques) {
      links.insert(links.end(), {key, c.Chec_Pkey, c.Estorno});
      status[c.Chec_Pkey] = b->bConciliado ? "CP" : "DP";
    }
  }
  if (!links.empty()) {
    std::string sql =
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey,"
        " bach_chec_estorno) VALUES ";
    for (std::size_t r = 0; r * 3 < links.size(); ++r)
      sql += fmt::format("{}(${}, ${}, ${})", r == 0 ? "" : ", ", 3 * r + 1, 3 * r + 2, 3 * r + 3);
    conn.execute(sql, std::span<const db::Value>(links));
  }
  for (const auto& [cheque, stat] : status)
    conn.execute("UPDATE Checks SET chec_stat = $2 WHERE chec_pkey = $1", {cheque, stat});
  tx.commit();
  return true;
}

vb::Currency Cls_FinanceMoviment::GetSaldo(const std::string& sAccount_Pkey, int Tipo,
                                           const std::string& sDataReferencia) {
  const std::optional<vb::DateTime> d = date_or_none(sDataReferencia);
  return balance(sAccount_Pkey, Tipo, d ? &*d : nullptr);
}

vb::Currency Cls_FinanceMoviment::balance(const std::string& sAccount_Pkey, int Tipo,
                                          const vb::DateTime* day) {
  const char* column = Tipo == 1 ? "bamo_sald_conc" : Tipo == 2 ? "bamo_sald_notc" : "bamo_sald";
  if (Tipo < 1 || Tipo > 3) return {};
  std::string sql =
      fmt::format("SELECT {} FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1", column);
  if (Tipo == 1) sql += " AND bamo_conc = 1 AND bamo_sald_conc IS NOT NULL";
  if (Tipo == 2) sql += " AND bamo_conc = 0 AND bamo_sald_notc IS NOT NULL";
  std::vector<db::Value> params{sAccount_Pkey};
  if (day) {
    sql += " AND bamo_data_refe <= $2";
    params.emplace_back(end_of_day(*day));
  }
  sql += " ORDER BY bamo_data_refe DESC NULLS LAST, bamo_sequ_refe DESC NULLS LAST LIMIT 1";
  db::Recordset rs = conn_->open(sql, std::span<const db::Value>(params));
  return rs.EOF_() ? vb::Currency() : engine::money(rs.Fields(0).Value());
}

bool Cls_FinanceMoviment::RecalculaSaldo(const std::string& sAccount_Pkey,
                                         const std::string& sDataReferencia) {
  return RecalculaSaldo(sAccount_Pkey, vb::CDate(db::Value(sDataReferencia)));
}

bool Cls_FinanceMoviment::RecalculaSaldo(const std::string& sAccount_Pkey,
                                         vb::DateTime dDataReferencia) {
  db::Connection& conn = *conn_;
  const vb::DateTime from = dDataReferencia.date_part();
  Marn_Generic::TransactionScope tx(conn, kRecalcSource);
  engine::lock_bank_account(conn, sAccount_Pkey);
  const vb::DateTime before = day_before(from);
  const vb::Currency total = balance(sAccount_Pkey, 3, &before);
  const vb::Currency reconciled = balance(sAccount_Pkey, 1, &before);
  const vb::Currency open = balance(sAccount_Pkey, 2, &before);
  // One statement for the whole stretch: the running sums in the account's order, the day
  // order numbered from 1 each day. A movement neither reconciled nor open moves the total only.
  conn.execute(
      "UPDATE Bank_Account_Moviment b SET bamo_sald = $3 + s.total,"
      " bamo_sald_conc = CASE b.bamo_conc WHEN 1 THEN $4 + s.reconciled WHEN 0 THEN NULL"
      " ELSE b.bamo_sald_conc END,"
      " bamo_sald_notc = CASE b.bamo_conc WHEN 0 THEN $5 + s.unreconciled WHEN 1 THEN NULL"
      " ELSE b.bamo_sald_notc END,"
      " bamo_sequ_refe = s.n"
      " FROM (SELECT bamo_pkey, SUM(COALESCE(bamo_valu, 0)) OVER w AS total,"
      " SUM(CASE WHEN bamo_conc = 1 THEN COALESCE(bamo_valu, 0) ELSE 0 END) OVER w AS reconciled,"
      " SUM(CASE WHEN bamo_conc = 0 THEN COALESCE(bamo_valu, 0) ELSE 0 END) OVER w AS unreconciled,"
      " ROW_NUMBER() OVER (PARTITION BY bamo_data_refe::date ORDER BY bamo_data_refe,"
      " bamo_sequ_refe NULLS FIRST, bamo_pkey) AS n"
      " FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND bamo_data_refe >= $2"
      " WINDOW w AS (ORDER BY bamo_data_refe, bamo_sequ_refe NULLS FIRST, bamo_pkey"
      " ROWS UNBOUNDED PRECEDING)) s WHERE b.bamo_pkey = s.bamo_pkey",
      {sAccount_Pkey, from, total, reconciled, open});
  tx.commit();
  return true;
}

bool Cls_FinanceMoviment::remove_bank_movement(const std::string& key) {
  db::Connection& conn = *conn_;
  db::Recordset rs = conn.open(
      "SELECT bamo_bacc_fkey, bamo_data_refe FROM Bank_Account_Moviment WHERE bamo_pkey = $1",
      {key});
  if (rs.EOF_()) return true;
  const std::string account = rs.Fields(0).Value().text_or_empty();
  const db::Value reference = rs.Fields(1).Value();
  engine::lock_bank_account(conn, account);
  conn.execute(
      "UPDATE Checks SET chec_stat = 'AD' WHERE chec_pkey IN (SELECT bach_chec_fkey FROM"
      " Bank_Account_Moviment_Checks WHERE bach_bamo_fkey = $1)",
      {key});
  conn.execute("DELETE FROM Bank_Account_Moviment_Checks WHERE bach_bamo_fkey = $1", {key});
  conn.execute(
      "UPDATE Bank_Account_Moviment SET bamo_mov_estornado_bamo_fkey = NULL WHERE"
      " bamo_mov_estornado_bamo_fkey = $1",
      {key});
  conn.execute("DELETE FROM Bank_Account_Moviment WHERE bamo_pkey = $1", {key});
  if (reference.kind() != db::Value::Kind::Date) return true;
  return RecalculaSaldo(account, day_before(reference.as_date()));
}

}  // namespace finance
