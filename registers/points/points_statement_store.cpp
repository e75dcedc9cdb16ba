#include "registers/points/points_statement_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

constexpr const char* kEntries =
    "SELECT e.poex_pkey::text AS poex_pkey, e.poex_data, e.poex_historico, e.poex_fiot_fkey,"
    " e.poex_pontuacao,"
    " CASE WHEN e.poex_fiot_fkey IS NULL THEN 'N/A' ELSE coalesce(d.fiou_docu_numb, '') END"
    " AS Nota"
    " FROM Pontuacao_Extrato e"
    " LEFT JOIN Fiscal_Document_Out_Item i ON i.fiot_pkey = e.poex_fiot_fkey"
    " LEFT JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey"
    " WHERE e.poex_pobe_fkey = $1";

}  // namespace

std::vector<PointsEntry> PointsStatementStore::entries(const std::string& beneficiary,
                                                       std::optional<vb::DateTime> from) {
  std::string sql = kEntries;
  std::vector<db::Value> params{db::Value(beneficiary)};
  if (from) {
    params.emplace_back(vb::DateSerial(vb::Year(*from), vb::Month(*from), vb::Day(*from)));
    sql += " AND e.poex_data >= $2";
  }
  sql += " ORDER BY e.poex_data, e.poex_pkey";
  db::Recordset rs = Session().Connection().open(sql, std::span<const db::Value>(params));
  std::vector<PointsEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PointsEntry e;
    // By position: a statement has thousands of rows.
    e.key = core::text_of(rs, 0);
    e.date = rs.Fields(1).Value().to_date();
    e.history = core::trimmed(rs, 2);
    e.item_key = core::trimmed(rs, 3);
    e.points = rs.Fields(4).Value().to_currency();
    e.invoice = core::trimmed(rs, 5);
    out.push_back(std::move(e));
  }
  return out;
}

vb::Currency PointsStatementStore::balance(const std::string& beneficiary) {
  db::Recordset rs = Session().Connection().open(
      "SELECT coalesce(sum(poex_pontuacao), 0) FROM Pontuacao_Extrato WHERE poex_pobe_fkey = $1",
      {db::Value(beneficiary)});
  return rs.Fields(0).Value().to_currency();
}

void PointsStatementStore::add_manual(const std::string& beneficiary, vb::DateTime date,
                                      const std::string& history, vb::Currency points) {
  Session().Connection().execute(
      "INSERT INTO Pontuacao_Extrato (poex_pkey, poex_pobe_fkey, poex_data, poex_fiot_fkey,"
      " poex_historico, poex_pontuacao) VALUES (gen_random_uuid(), $1, $2, NULL, $3, $4)",
      {db::Value(beneficiary),
       db::Value(vb::DateSerial(vb::Year(date), vb::Month(date), vb::Day(date))),
       db::Value(vb::Trim(history)), db::Value(points)});
}

bool PointsStatementStore::remove_manual(const std::string& key) {
  return Session().Connection().execute(
             "DELETE FROM Pontuacao_Extrato WHERE poex_pkey = $1::uuid AND poex_fiot_fkey IS NULL",
             {db::Value(key)}) > 0;
}

}  // namespace registers
