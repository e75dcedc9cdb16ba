// The movement grid of a title and what its commands read and write.
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "finance/titles/title_store.h"
#include "finance/titles/title_store_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::titles {
namespace {

using namespace store;

}  // namespace

std::vector<MovementRow> movements(int nature, const std::string& title) {
  const engine::Nature& n = engine::nature_of(nature);
  const std::string sql = engine::sql_for(
      n,
      "SELECT {m}_pkey, {m}_movi_date, {m}_mofi_fkey, {m}_mofi_desc, {m}_valu, mofi_quit,"
      " {m}_bamo_fkey, bamo_data_refe, bacc_bank_code, bacc_code, {m}_lote, acpa_nome,"
      " {m}_memo, {m}_num_cheque, {m}_regi_date, bamo_hist"
      " FROM {movements}"
      " LEFT JOIN Bank_Account_Moviment ON {m}_bamo_fkey = bamo_pkey"
      " LEFT JOIN Bank_Account ON bamo_bacc_fkey = bacc_pkey"
      " LEFT JOIN Account_Payment_Type ON {m}_acpa_fkey = acpa_pkey"
      " INNER JOIN Moviment_Finance_Type ON {m}_mofi_fkey = mofi_pkey"
      " WHERE " +
          std::string(n.link) +
          " = $1"
          " ORDER BY voq_digit_number(btrim({m}_sequ::text)), {m}_sequ, {m}_pkey");
  std::vector<MovementRow> out;
  for (db::Recordset rs = conn().open(sql, {title}); !rs.EOF_(); rs.MoveNext()) {
    MovementRow m;
    m.key = trimmed(rs.Fields(0).Value());
    m.date = date_of(rs.Fields(1).Value());
    m.code = trimmed(rs.Fields(2).Value());
    m.description = trimmed(rs.Fields(3).Value());
    m.value = engine::cut(engine::money(rs.Fields(4).Value()), 2);
    const db::Value quit = rs.Fields(5).Value();
    m.settlement = !quit.is_null() && quit.to_bool();
    m.has_bank = !trimmed(rs.Fields(6).Value()).empty();
    m.statement_date = date_of(rs.Fields(7).Value());
    m.bank_code = trimmed(rs.Fields(8).Value());
    m.account_code = trimmed(rs.Fields(9).Value());
    m.batch = trimmed(rs.Fields(10).Value());
    m.payment_type = trimmed(rs.Fields(11).Value());
    m.memo = trimmed(rs.Fields(12).Value());
    m.cheques = trimmed(rs.Fields(13).Value());
    m.registered = date_of(rs.Fields(14).Value());
    m.bank_history = trimmed(rs.Fields(15).Value());
    out.push_back(std::move(m));
  }
  return out;
}

std::optional<MovementFacts> movement_facts(int nature, const std::string& movement) {
  const engine::Nature& n = engine::nature_of(nature);
  db::Recordset rs = conn().open(
      engine::sql_for(n,
                      "SELECT COALESCE(mofi_emissao::int, 0), (SELECT COUNT(0) FROM {movements} r"
                      " WHERE r." +
                          std::string(n.reversed) +
                          " = m.{m}_pkey),"
                          " m.{m}_movi_date, btrim(m.{m}_bamo_fkey::text), bamo_data_refe,"
                          " btrim(bamo_bacc_fkey::text)"
                          " FROM {movements} m"
                          " LEFT JOIN Moviment_Finance_Type ON m.{m}_mofi_fkey = mofi_pkey"
                          " LEFT JOIN Bank_Account_Moviment ON m.{m}_bamo_fkey = bamo_pkey"
                          " WHERE m.{m}_pkey = $1"),
      {movement});
  if (rs.EOF_()) return std::nullopt;
  MovementFacts f;
  f.issue = rs.Fields(0).Value().to_long() != 0;
  f.reversals = rs.Fields(1).Value().to_long();
  f.date = date_of(rs.Fields(2).Value());
  f.bank_movement = trimmed(rs.Fields(3).Value());
  f.statement_date = date_of(rs.Fields(4).Value());
  f.bank_account = trimmed(rs.Fields(5).Value());
  return f;
}

void set_movement_memo(int nature, const std::string& movement, const std::string& memo) {
  const engine::Nature& n = engine::nature_of(nature);
  conn().execute(engine::sql_for(n, "UPDATE {movements} SET {m}_memo = $1 WHERE {m}_pkey = $2"),
                 {vb::Trim(memo), movement});
}

}  // namespace finance::titles
