// Title movements: posting one on a title and removing one with everything hanging on it.
#include "finance/engine/Cls_FinanceMoviment.h"

#include <fmt/format.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance {
namespace {

using engine::cut;
using engine::Nature;
using engine::sql_for;

constexpr const char* kAddSource = "Cls_FinanceMoviment.Add_Account_Moviment()";
constexpr const char* kRemoveSource = "Cls_FinanceMoviment.Remove_Account_Moviment()";

using Code = FinanceCode;

constexpr const char* kCodeColumns =
    "mofi_desc, COALESCE(mofi_valo_nomina, 0)::int, COALESCE(mofi_valo_liquid, 0)::int,"
    " COALESCE(mofi_valo_acresc, 0)::int, COALESCE(mofi_valo_descon, 0)::int,"
    " COALESCE(mofi_quit::int, 0), COALESCE(mofi_estorno::int, 0), COALESCE(mofi_credito::int, 0)";

Code code_of(const db::Recordset& rs) {
  Code c;
  c.desc = rs.Fields(0).Value().text_or_empty();
  c.nominal = static_cast<int>(rs.Fields(1).Value().to_long());
  c.net = static_cast<int>(rs.Fields(2).Value().to_long());
  c.surcharge = static_cast<int>(rs.Fields(3).Value().to_long());
  c.discount = static_cast<int>(rs.Fields(4).Value().to_long());
  c.settles = rs.Fields(5).Value().to_long() != 0;
  c.reverses = rs.Fields(6).Value().to_long() != 0;
  c.credit = rs.Fields(7).Value().to_long() != 0;
  return c;
}

std::optional<Code> read_code(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      std::string("SELECT ") + kCodeColumns + " FROM Moviment_Finance_Type WHERE mofi_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  return code_of(rs);
}

// What a posting checks before it writes, in one round trip: the code (none when it does not
// exist), whether the title exists, and the server's moment.
struct PostingCheck {
  std::optional<Code> code;
  bool title_exists = false;
  vb::DateTime now;
};

PostingCheck check_posting(db::Connection& conn, const Nature& n, const std::string& code,
                           const std::string& title) {
  db::Recordset rs = conn.open(
      sql_for(n, std::string("SELECT ") + kCodeColumns +
                     ", f.mofi_pkey IS NOT NULL, EXISTS (SELECT 1 FROM {title} WHERE {t}_pkey ="
                     " $2), GETDATE() FROM (SELECT 1) one LEFT JOIN Moviment_Finance_Type f ON"
                     " f.mofi_pkey = $1"),
      {code, title});
  PostingCheck c;
  if (rs.Fields(8).Value().to_bool()) c.code = code_of(rs);
  c.title_exists = rs.Fields(9).Value().to_bool();
  c.now = rs.Fields(10).Value().as_date();
  return c;
}

// Inside the caller's transaction the check also takes the title's lock, in the same round
// trip, so the posting needs no separate lock (it lasts to the end of the caller's transaction,
// as the separate one does). Without a title row the plain check says what is missing.
PostingCheck check_and_lock(db::Connection& conn, const Nature& n, const std::string& code,
                            const std::string& title, bool& locked) {
  locked = false;
  if (conn.transaction_depth() == 0) return check_posting(conn, n, code, title);
  db::Recordset rs =
      conn.open(sql_for(n, std::string("SELECT ") + kCodeColumns +
                               ", f.mofi_pkey IS NOT NULL, true, GETDATE() FROM {title} t LEFT JOIN"
                               " Moviment_Finance_Type f ON f.mofi_pkey = $1 WHERE t.{t}_pkey = $2"
                               " FOR UPDATE OF t"),
                {code, title});
  if (rs.EOF_()) return check_posting(conn, n, code, title);
  PostingCheck c;
  if (rs.Fields(8).Value().to_bool()) c.code = code_of(rs);
  c.title_exists = true;
  c.now = rs.Fields(10).Value().as_date();
  locked = true;
  return c;
}

vb::Currency times(int factor, vb::Currency value) {
  return cut(vb::Currency::from_units(factor) * value, 2);
}

// The update of a title (parameter $1) by five deltas, parameters $first to $first + 4:
// nominal, net, surcharge, discount and paid.
std::string apply_sql(int first) {
  return fmt::format(
      "UPDATE {{title}} SET {{t}}_valu = COALESCE({{t}}_valu, 0) + ${},"
      " {{t}}_valu_liqu = COALESCE({{t}}_valu_liqu, 0) + ${},"
      " {{t}}_othe_tax__valu = COALESCE({{t}}_othe_tax__valu, 0) + ${},"
      " {{t}}_disc_valu = COALESCE({{t}}_disc_valu, 0) + ${},"
      " {{t}}_paid_valu = COALESCE({{t}}_paid_valu, 0) + ${} WHERE {{t}}_pkey = $1",
      first, first + 1, first + 2, first + 3, first + 4);
}

// The five deltas of a code's effect on a title, `sign` times (-1 undoes a posting).
std::array<vb::Currency, 5> code_amounts(const Code& c, vb::Currency value, int sign) {
  const vb::Currency paid = (c.settles || c.reverses) ? times(-c.net, value) : vb::Currency();
  return {times(sign * c.nominal, value), times(sign * c.net, value),
          times(sign * c.surcharge, value), times(sign * c.discount, value),
          sign > 0 ? paid : -paid};
}

std::vector<db::Value> code_deltas(const Code& c, vb::Currency value, int sign) {
  const std::array<vb::Currency, 5> a = code_amounts(c, value, sign);
  return {a[0], a[1], a[2], a[3], a[4]};
}

void apply_code(db::Connection& conn, const Nature& n, const std::string& title, const Code& c,
                vb::Currency value, int sign) {
  std::vector<db::Value> params{title};
  for (db::Value& v : code_deltas(c, value, sign)) params.push_back(std::move(v));
  conn.execute(sql_for(n, apply_sql(2)), std::span<const db::Value>(params));
}

bool is_sentinel_day(vb::DateTime d) { return d.year() == 1900 && d.month() == 1 && d.day() == 1; }

[[noreturn]] void missing(const std::string& what) {
  throw vb::RuntimeError(vb::kInvalidProcedureCall, what, kAddSource);
}

// The next movement number of a title, under a lock of that title's numbering held until the
// transaction ends, so two workstations posting on one title never take the same number.
std::string next_sequence(db::Connection& conn, const Nature& n, const std::string& title) {
  core::lock_numbering(conn, std::string(n.movements) + " " + vb::UCase(title));
  db::Recordset rs = conn.open(
      sql_for(n,
              "SELECT floor(voq_digit_number(btrim({m}_sequ::text)))::bigint FROM {movements}"
              " WHERE {m}_{t}_fkey = $1 AND voq_digit_number(btrim({m}_sequ::text)) IS NOT NULL"
              " ORDER BY voq_digit_number(btrim({m}_sequ::text)) DESC LIMIT 1"),
      {title});
  const std::int64_t next = rs.EOF_() ? 1 : rs.Fields(0).Value().as_integer() + 1;
  return fmt::format("{:03}", next);
}

// A payable movement's bank-return batch id, none when blank; raises for one that is no number.
std::optional<long long> batch_id(const Nature& n, const TitleMovement& m) {
  if (n.code != 1 || vb::Trim(m.sPamo_Brti_Id).empty()) return std::nullopt;
  try {
    return std::stoll(vb::Trim(m.sPamo_Brti_Id));
  } catch (const std::exception&) {
    throw vb::RuntimeError(vb::kTypeMismatch, "Tipo incompatível", kAddSource);
  }
}

// The statement part giving `num.s`, the number after the highest of title $1's movements, as
// next_sequence numbers them.
constexpr const char* kNextSequenceCte =
    "num AS (SELECT CASE WHEN k < 1000 THEN lpad(k::text, 3, '0') ELSE k::text END AS s FROM"
    " (SELECT COALESCE((SELECT floor(voq_digit_number(btrim({m}_sequ::text)))::bigint FROM"
    " {movements} WHERE {m}_{t}_fkey = $1 AND voq_digit_number(btrim({m}_sequ::text)) IS NOT"
    " NULL ORDER BY voq_digit_number(btrim({m}_sequ::text)) DESC LIMIT 1), 0) + 1 AS k) highest)";

// Writes movement `sequence` of m's title (without one: the number after the title's highest,
// taken by the statement itself) with the code's effect on the title's values, in one
// statement; the registration moment is the server's at that statement, and so is the
// movement's date when m leaves it at 1900-01-01.
void post_movement(db::Connection& conn, const Nature& n, const TitleMovement& m, const Code& code,
                   const std::optional<std::string>& sequence, std::optional<long long> brti) {
  const db::Value lote = m.lLote > 0 ? db::Value(std::to_string(m.lLote)) : db::Value::null();
  const db::Value bank = engine::key_or_null(m.BankMovimentPkey);
  const bool moves_title = !(n.code == 2 && m.bSimulacao_Comissao);
  std::vector<db::Value> params{
      m.AccountPkey,
      m.FinanceCode,
      code.desc,
      cut(m.Value, 3),
      m.Memo,
      is_sentinel_day(m.DateOperation) ? db::Value::null() : db::Value(m.DateOperation),
      m.sMemoCheques,
      bank,
      lote,
      engine::key_or_null(m.sAcpa_Pkey, false),
      engine::key_or_null(m.sAcer_Pkey, false),
      engine::key_or_null(m.sPamo_Remo_Estornado_Pkey, false),
      n.code == 1 ? (brti ? db::Value(*brti) : db::Value::null())
                  : db::Value(m.bSimulacao_Comissao ? 1 : 0)};
  // The key and number: given as $2 and $3, or the statement's own.
  std::string key = "$1 || num.s", number = "num.s", with;
  int next = 2;
  if (sequence) {
    params.insert(params.begin() + 1, {m.AccountPkey + *sequence, *sequence});
    key = "$2";
    number = "$3";
    next = 4;
  } else {
    with = kNextSequenceCte;
  }
  std::vector<std::string> p;
  for (int i = next; i < next + 12; ++i) p.push_back(fmt::format("${}", i));
  if (moves_title) with += std::string(with.empty() ? "" : ", ") + "posted AS (";
  std::string sql = (with.empty() ? "" : "WITH " + with) +
                    "INSERT INTO {movements} ({m}_{t}_fkey, {m}_pkey, {m}_sequ, {m}_mofi_fkey,"
                    " {m}_mofi_desc, {m}_regi_date, {m}_valu, {m}_memo, {m}_movi_date,"
                    " {m}_num_cheque, {m}_bamo_fkey, {m}_lote, {m}_acpa_fkey, {m}_acer_fkey, " +
                    n.reversed + (n.code == 1 ? ", pamo_brti_id" : ", remo_simulacao_comissao") +
                    ") SELECT $1, " + key + ", " + number + ", " + p[0] + ", " + p[1] +
                    ", GETDATE(), " + p[2] + ", " + p[3] + ", COALESCE(" + p[4] + ", GETDATE()), " +
                    p[5] + ", " + p[6] + ", " + p[7] + ", " + p[8] + ", " + p[9] + ", " + p[10] +
                    ", " + p[11] + (sequence ? "" : " FROM num");
  if (moves_title) {
    sql += ") " + apply_sql(next + 12);
    for (db::Value& v : code_deltas(code, m.Value, 1)) params.push_back(std::move(v));
  }
  conn.execute(sql_for(n, sql), std::span<const db::Value>(params));
}

}  // namespace

Cls_FinanceMoviment::Cls_FinanceMoviment() : Cls_FinanceMoviment(Session().Connection()) {}

Cls_FinanceMoviment::Cls_FinanceMoviment(db::Connection& conn)
    : Account_ToPay(conn),
      Account_ToReceive(conn),
      History(conn),
      Invoice_History(conn),
      conn_(&conn) {}

bool Cls_FinanceMoviment::Add_Account_Moviment(
    bool bUseTransaction, int MovimentType, const std::string& FinanceCode,
    const std::string& AccountPkey, const std::string& BankMovimentPkey, vb::Currency Value,
    const std::string& Memo, vb::DateTime& DateOperation, long lLote, bool bSimulacao_Comissao,
    const std::string& sMemoCheques, const std::string& sAcpa_Pkey, const std::string& sAcer_Pkey,
    const std::string& sPamo_Remo_Estornado_Pkey, const std::string& sPamo_Brti_Id) {
  TitleMovement m{MovimentType,
                  FinanceCode,
                  AccountPkey,
                  BankMovimentPkey,
                  Value,
                  Memo,
                  DateOperation,
                  lLote,
                  bSimulacao_Comissao,
                  sMemoCheques,
                  sAcpa_Pkey,
                  sAcer_Pkey,
                  sPamo_Remo_Estornado_Pkey,
                  sPamo_Brti_Id};
  const bool posted = Add_Account_Moviment(m, bUseTransaction);
  DateOperation = m.DateOperation;
  return posted;
}

bool Cls_FinanceMoviment::Add_Account_Moviment(TitleMovement& m, bool /*bUseTransaction*/) {
  db::Connection& conn = *conn_;
  const Nature& n = engine::nature_of(m.MovimentType);
  // Checked before anything is written, so a bad key never leaves an orphan movement.
  bool locked = false;
  const PostingCheck check = check_and_lock(conn, n, m.FinanceCode, m.AccountPkey, locked);
  if (!check.code)
    missing("O código financeiro \"" + m.FinanceCode +
            "\" não está cadastrado: o movimento não"
            " foi lançado.");
  const Code& code = *check.code;
  const std::optional<long long> brti = batch_id(n, m);
  if (is_sentinel_day(m.DateOperation)) m.DateOperation = check.now;
  if (!check.title_exists)
    missing("O título \"" + m.AccountPkey + "\" não existe: o movimento não foi lançado.");

  // Every level nests in the caller's transaction, so the locks below last until its end.
  Marn_Generic::TransactionScope tx(conn, kAddSource);
  if (!locked)
    conn.open(sql_for(n, "SELECT 1 FROM {title} WHERE {t}_pkey = $1 FOR UPDATE"), {m.AccountPkey});
  post_movement(conn, n, m, code, next_sequence(conn, n, m.AccountPkey), brti);
  tx.commit();
  return true;
}

std::optional<FinanceCode> Cls_FinanceMoviment::Read_Finance_Code(db::Connection& conn,
                                                                  const std::string& key) {
  return read_code(conn, key);
}

void Cls_FinanceMoviment::Add_First_Moviment(const TitleMovement& m, const FinanceCode& code) {
  const Nature& n = engine::nature_of(m.MovimentType);
  if (conn_->transaction_depth() == 0)
    throw vb::RuntimeError(vb::kInvalidProcedureCall,
                           "O primeiro movimento de um título novo é lançado na transação que"
                           " gravou o título.",
                           kAddSource);
  post_movement(*conn_, n, m, code, std::nullopt, batch_id(n, m));
}

namespace {

// What a batch checks before it writes: the codes its movements name, the titles among theirs
// that exist (locked when a transaction is open) and the server's moment, each as upper-case
// keys, since keys compare without case.
struct BatchCheck {
  std::map<std::string, Code> codes;
  std::set<std::string> titles;
  vb::DateTime now;
};

BatchCheck check_batch(db::Connection& conn, const Nature& n, const std::vector<std::string>& codes,
                       const std::vector<std::string>& titles) {
  BatchCheck c;
  db::Recordset rs = conn.open(std::string("SELECT ") + kCodeColumns +
                                   ", f.mofi_pkey::text, GETDATE() FROM (SELECT 1) one LEFT JOIN"
                                   " Moviment_Finance_Type f ON f.mofi_pkey = ANY($1::citext[])",
                               {engine::key_array(codes)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    c.now = rs.Fields(9).Value().as_date();
    const db::Value key = rs.Fields(8).Value();
    if (!key.is_null()) c.codes.emplace(vb::UCase(key.text_or_empty()), code_of(rs));
  }
  // In key order, so two batches lock their common titles in one order.
  const std::string lock = conn.transaction_depth() > 0 ? " FOR UPDATE" : "";
  for (db::Recordset t = conn.open(sql_for(n,
                                           "SELECT {t}_pkey::text FROM {title} WHERE {t}_pkey ="
                                           " ANY($1::citext[]) ORDER BY {t}_pkey" +
                                               lock),
                                   {engine::key_array(titles)});
       !t.EOF_(); t.MoveNext())
    c.titles.insert(vb::UCase(t.Fields(0).Value().text_or_empty()));
  return c;
}

void lock_titles(db::Connection& conn, const Nature& n, const std::vector<std::string>& titles) {
  conn.open(sql_for(n,
                    "SELECT count(*) FROM (SELECT 1 FROM {title} WHERE {t}_pkey ="
                    " ANY($1::citext[]) ORDER BY {t}_pkey FOR UPDATE) locked"),
            {engine::key_array(titles)});
}

// The highest movement number of each title (0 for none), under the titles' numbering locks,
// as next_sequence reads it for one.
std::vector<std::int64_t> last_sequences(db::Connection& conn, const Nature& n,
                                         const std::vector<std::string>& titles) {
  std::vector<std::string> locks;
  for (const std::string& t : titles) locks.push_back(std::string(n.movements) + " " + t);
  core::lock_numberings(conn, locks);
  std::vector<std::int64_t> out;
  for (db::Recordset rs = conn.open(
           sql_for(n,
                   "SELECT COALESCE((SELECT floor(voq_digit_number(btrim({m}_sequ::text)))::bigint"
                   " FROM {movements} WHERE {m}_{t}_fkey = u.k AND"
                   " voq_digit_number(btrim({m}_sequ::text)) IS NOT NULL ORDER BY"
                   " voq_digit_number(btrim({m}_sequ::text)) DESC LIMIT 1), 0) FROM"
                   " unnest($1::citext[]) WITH ORDINALITY u(k, i) ORDER BY u.i"),
           {engine::key_array(titles)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(0).Value().as_integer());
  return out;
}

// Texts of an array of amounts, bound as one parameter (cast it with ::numeric[]).
db::Value amount_array(const std::vector<vb::Currency>& values) {
  std::string list = "{";
  for (std::size_t i = 0; i < values.size(); ++i) list += (i ? "," : "") + values[i].to_fixed(4);
  return db::Value(list + "}");
}

}  // namespace

bool Cls_FinanceMoviment::Add_Account_Moviments(std::vector<TitleMovement>& batch,
                                                std::size_t* failed) {
  if (batch.empty()) return true;
  db::Connection& conn = *conn_;
  const Nature& n = engine::nature_of(batch.front().MovimentType);
  for (const TitleMovement& m : batch)
    if (&engine::nature_of(m.MovimentType) != &n)
      throw vb::RuntimeError(vb::kInvalidProcedureCall,
                             "Um lote de movimentos não pode misturar títulos a pagar e a receber.",
                             kAddSource);
  // The titles (upper case, first spelling kept) in the batch's order and the codes named.
  std::vector<std::string> titles, codes;
  std::map<std::string, std::size_t> title_index;
  for (const TitleMovement& m : batch) {
    if (title_index.emplace(vb::UCase(m.AccountPkey), titles.size()).second)
      titles.push_back(m.AccountPkey);
    codes.push_back(m.FinanceCode);
  }
  // Inside the caller's transaction the check takes the titles' locks (see check_and_lock).
  const bool locked = conn.transaction_depth() > 0;
  BatchCheck check = check_batch(conn, n, codes, titles);
  // Checked in the batch's order as single postings check them, before anything is written.
  std::vector<db::Value> brti(batch.size(), db::Value::null());
  for (std::size_t i = 0; i < batch.size(); ++i) {
    TitleMovement& m = batch[i];
    if (failed) *failed = i;
    if (!check.codes.count(vb::UCase(m.FinanceCode)))
      missing("O código financeiro \"" + m.FinanceCode +
              "\" não está cadastrado: o movimento não"
              " foi lançado.");
    if (const std::optional<long long> id = batch_id(n, m)) brti[i] = db::Value(*id);
    if (is_sentinel_day(m.DateOperation)) m.DateOperation = check.now;
    if (!check.titles.count(vb::UCase(m.AccountPkey)))
      missing("O título \"" + m.AccountPkey + "\" não existe: o movimento não foi lançado.");
  }
  if (failed) *failed = batch.size();

  Marn_Generic::TransactionScope tx(conn, kAddSource);
  if (!locked) lock_titles(conn, n, titles);
  std::vector<std::int64_t> sequence = last_sequences(conn, n, titles);
  // Each title's five deltas summed over its movements, in the order of `titles`.
  std::vector<std::array<vb::Currency, 5>> deltas(titles.size());
  std::vector<bool> moved(titles.size(), false);
  constexpr std::size_t kColumns = 15;
  // Up to 400 rows (6,000 parameters) a statement: libpq refuses the description of many more.
  constexpr std::size_t kChunk = 400;
  const std::string columns = sql_for(
      n, std::string("INSERT INTO {movements} ({m}_{t}_fkey, {m}_pkey, {m}_sequ, {m}_mofi_fkey,"
                     " {m}_mofi_desc, {m}_regi_date, {m}_valu, {m}_memo, {m}_movi_date,"
                     " {m}_num_cheque, {m}_bamo_fkey, {m}_lote, {m}_acpa_fkey, {m}_acer_fkey, ") +
             n.reversed + (n.code == 1 ? ", pamo_brti_id" : ", remo_simulacao_comissao") +
             ") VALUES ");
  std::vector<db::Value> rows;
  std::string sql = columns;
  const auto write_rows = [&] {
    if (!rows.empty()) conn.execute(sql, std::span<const db::Value>(rows));
    rows.clear();
    sql = columns;
  };
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const TitleMovement& m = batch[i];
    const Code& code = check.codes.at(vb::UCase(m.FinanceCode));
    const std::size_t t = title_index.at(vb::UCase(m.AccountPkey));
    const std::string number = fmt::format("{:03}", ++sequence[t]);
    const bool moves_title = !(n.code == 2 && m.bSimulacao_Comissao);
    if (moves_title) {
      const std::array<vb::Currency, 5> d = code_amounts(code, m.Value, 1);
      for (std::size_t k = 0; k < 5; ++k) deltas[t][k] += d[k];
      moved[t] = true;
    }
    const std::size_t first = rows.size();
    rows.insert(
        rows.end(),
        {m.AccountPkey, m.AccountPkey + number, number, m.FinanceCode, code.desc, cut(m.Value, 3),
         m.Memo, m.DateOperation, m.sMemoCheques, engine::key_or_null(m.BankMovimentPkey),
         m.lLote > 0 ? db::Value(std::to_string(m.lLote)) : db::Value::null(),
         engine::key_or_null(m.sAcpa_Pkey, false), engine::key_or_null(m.sAcer_Pkey, false),
         engine::key_or_null(m.sPamo_Remo_Estornado_Pkey, false),
         n.code == 1 ? brti[i] : db::Value(m.bSimulacao_Comissao ? 1 : 0)});
    std::string row = first == 0 ? "(" : ", (";
    for (std::size_t c = 1; c <= kColumns; ++c) {
      if (c == 6) row += "GETDATE(), ";
      row += fmt::format("${}{}", first + c, c == kColumns ? ")" : ", ");
    }
    sql += row;
    if (rows.size() == kChunk * kColumns) write_rows();
  }
  write_rows();
  // The titles' values in one statement, each title once.
  std::vector<std::string> keys;
  std::array<std::vector<vb::Currency>, 5> columns_of;
  for (std::size_t t = 0; t < titles.size(); ++t) {
    if (!moved[t]) continue;
    keys.push_back(titles[t]);
    for (std::size_t k = 0; k < 5; ++k) columns_of[k].push_back(deltas[t][k]);
  }
  if (!keys.empty())
    conn.execute(
        sql_for(n,
                "UPDATE {title} SET {t}_valu = COALESCE({t}_valu, 0) + d.a,"
                " {t}_valu_liqu = COALESCE({t}_valu_liqu, 0) + d.b,"
                " {t}_othe_tax__valu = COALESCE({t}_othe_tax__valu, 0) + d.c,"
                " {t}_disc_valu = COALESCE({t}_disc_valu, 0) + d.e,"
                " {t}_paid_valu = COALESCE({t}_paid_valu, 0) + d.f FROM"
                " unnest($1::citext[], $2::numeric[], $3::numeric[], $4::numeric[],"
                " $5::numeric[], $6::numeric[]) d(k, a, b, c, e, f) WHERE {t}_pkey = d.k"),
        {engine::key_array(keys), amount_array(columns_of[0]), amount_array(columns_of[1]),
         amount_array(columns_of[2]), amount_array(columns_of[3]), amount_array(columns_of[4])});
  tx.commit();
  return true;
}

namespace {

struct Movement {
  std::string key, code, bank, title;
  long lote = 0;
  vb::Currency value;
};

std::optional<Movement> read_movement(db::Connection& conn, const Nature& n,
                                      const std::string& key) {
  db::Recordset rs = conn.open(
      sql_for(n,
              "SELECT {m}_mofi_fkey, btrim({m}_bamo_fkey), {m}_{t}_fkey,"
              " COALESCE(floor(voq_digit_number(btrim({m}_lote::text))), 0)::bigint, {m}_valu"
              " FROM {movements} WHERE {m}_pkey = $1"),
      {key});
  if (rs.EOF_()) return std::nullopt;
  Movement mv;
  mv.key = key;
  mv.code = rs.Fields(0).Value().text_or_empty();
  mv.bank = rs.Fields(1).Value().text_or_empty();
  mv.title = rs.Fields(2).Value().text_or_empty();
  mv.lote = static_cast<long>(rs.Fields(3).Value().as_integer());
  mv.value = cut(engine::money(rs.Fields(4).Value()), 2);
  return mv;
}

}  // namespace

bool Cls_FinanceMoviment::Remove_Account_Moviment(const std::string& sMoviment_Pkey,
                                                  int MovimentType) {
  db::Connection& conn = *conn_;
  const Nature& n = engine::nature_of(MovimentType);
  const std::optional<Movement> first = read_movement(conn, n, sMoviment_Pkey);
  if (!first) return false;

  // The whole batch on the title goes in this one transaction: all of it or nothing.
  Marn_Generic::TransactionScope tx(conn, kRemoveSource);
  conn.open(sql_for(n, "SELECT 1 FROM {title} WHERE {t}_pkey = $1 FOR UPDATE"), {first->title});
  std::vector<std::string> keys{first->key};
  if (first->lote > 0) {
    db::Recordset rs = conn.open(
        sql_for(n,
                "SELECT {m}_pkey FROM {movements} WHERE {m}_{t}_fkey = $1 AND {m}_pkey <> $2 AND"
                " voq_digit_number(btrim({m}_lote::text)) = $3 ORDER BY {m}_pkey"),
        {first->title, first->key, static_cast<long long>(first->lote)});
    for (; !rs.EOF_(); rs.MoveNext()) keys.push_back(rs.Fields(0).Value().text_or_empty());
  }
  for (const std::string& key : keys) {
    const std::optional<Movement> mv = read_movement(conn, n, key);
    if (!mv) continue;
    const std::optional<Code> code = read_code(conn, mv->code);
    if (n.code == 2)
      conn.execute("DELETE FROM Account_Comission WHERE acom_remo_fkey = $1", {mv->key});
    if (conn.execute(sql_for(n, "DELETE FROM {movements} WHERE {m}_pkey = $1"), {mv->key}) == 0) {
      tx.rollback();
      return false;
    }
    if (code) {
      apply_code(conn, n, mv->title, *code, mv->value, -1);
      if (code->credit && mv->lote > 0) {
        db::Recordset issue = conn.open(
            sql_for(n,
                    "SELECT m.{m}_pkey, m.{m}_valu FROM {movements} m JOIN Moviment_Finance_Type f"
                    " ON f.mofi_pkey = m.{m}_mofi_fkey WHERE m.{m}_{t}_fkey = $1 AND"
                    " COALESCE(f.mofi_emissao::int, 0) = 1 ORDER BY m.{m}_pkey LIMIT 1"),
            {mv->title});
        if (!issue.EOF_() && engine::money(issue.Fields(1).Value()) == vb::Currency()) {
          if (!code->reverses)
            conn.execute(sql_for(n,
                                 "UPDATE {movements} SET {m}_valu = COALESCE({m}_valu, 0) + $2"
                                 " WHERE {m}_pkey = $1"),
                         {issue.Fields(0).Value(), mv->value});
          conn.execute(sql_for(n,
                               "UPDATE {title} SET {t}_valu_liqu = COALESCE({t}_valu_liqu, 0)"
                               " + $2 WHERE {t}_pkey = $1"),
                       {mv->title, mv->value});
        }
      }
    }
    if (!mv->bank.empty() && !remove_bank_movement(mv->bank)) {
      tx.rollback();
      return false;
    }
  }
  tx.commit();
  return true;
}

}  // namespace finance
