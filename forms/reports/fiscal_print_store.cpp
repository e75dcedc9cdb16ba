#include "forms/reports/fiscal_print_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/services/stock_services.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace forms {
namespace {

double number_value(const std::string& text) { return vb::Val(text); }

}  // namespace

std::string print_counter_key(const std::string& series) {
  return "FIOU" + vb::Trim(series) + "_ACTU_NUMBER";
}

std::string lock_print_counter(db::Connection& conn, const std::string& series) {
  const std::string key = print_counter_key(series);
  const auto lock_rows = [&]() -> std::optional<std::string> {
    db::Recordset rs = conn.open(
        "SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = $1 ORDER BY sett_id FOR UPDATE",
        {key});
    if (rs.EOF_()) return std::nullopt;
    return core::trimmed(rs, "sett_valu");
  };
  if (std::optional<std::string> counter = lock_rows()) return *counter;
  // The first number of the series: whoever holds the numbering lock creates the row, and a
  // second taker waiting on it then finds the row and queues on it.
  core::lock_numbering(conn, key);
  if (std::optional<std::string> counter = lock_rows()) return *counter;
  Marn_Generic::SaveSetting(conn, key, "N", "0",
                            "Último número impresso da série " + vb::Trim(series), "FISCAL");
  return lock_rows().value_or("0");
}

FiscalPrintHeader fiscal_print_header(db::Connection& conn, const std::string& document) {
  db::Recordset rs = conn.open(
      "SELECT c.cust_desc, d.fiou_seri, s.seri_name FROM Fiscal_Document_Out d "
      "LEFT JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey "
      "LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri WHERE d.fiou_pkey = $1",
      {document});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "cust_desc"), core::text_of(rs, "fiou_seri"),
          core::trimmed(rs, "seri_name")};
}

std::string series_template(db::Connection& conn, const std::string& series) {
  db::Recordset rs = conn.open("SELECT seri_rpt FROM Fiscal_Series WHERE seri_pkey = $1", {series});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "seri_rpt");
}

TakeResult begin_print_attempt(db::Connection& conn, const std::string& document,
                               const std::string& series, const std::string& number, bool reprint,
                               bool allow_lower, const std::optional<TakenNumber>& held,
                               std::optional<TakenNumber>& taken) {
  Marn_Generic::TransactionScope work(conn, "fiscal_print_store.begin_print_attempt");
  if (held) restore_duplicates(conn, held->undo);
  TakenNumber now{number, std::nullopt, {}};
  if (!reprint) {
    const std::string key = print_counter_key(series);
    std::string current = lock_print_counter(conn, series);
    if (held && held->number == number) {
      now.previous = held->previous;  // still this print's number
    } else {
      if (held && held->previous && current == held->number) current = *held->previous;
      if (!allow_lower && number_value(current) >= number_value(number))
        return TakeResult::NumberUsed;
      conn.execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1", {key, number});
      now.previous = current;
    }
  }
  number_duplicates(conn, document, number, &now.undo);
  work.commit();
  taken = std::move(now);
  return TakeResult::Taken;
}

void give_back_print_number(db::Connection& conn, const std::string& series,
                            const TakenNumber& taken) {
  Marn_Generic::TransactionScope work(conn, "fiscal_print_store.give_back_print_number");
  restore_duplicates(conn, taken.undo);
  if (taken.previous) {
    const std::string key = print_counter_key(series);
    if (lock_print_counter(conn, series) == taken.number)
      conn.execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1",
                   {key, *taken.previous});
  }
  work.commit();
}

namespace {

void keep_receivable(db::Connection& conn, const db::Value& key, DuplicateUndo* undo) {
  if (!undo) return;
  db::Recordset rs = conn.open(
      "SELECT tore_docu_numb, tore_valu, tore_disc_valu FROM Account_ToReceive "
      "WHERE tore_pkey = $1",
      {key});
  if (rs.EOF_()) return;
  undo->receivables.push_back({key, rs.Fields("tore_docu_numb").Value(),
                               rs.Fields("tore_valu").Value(),
                               rs.Fields("tore_disc_valu").Value()});
}

void keep_born_rows(db::Connection& conn, const db::Value& born, DuplicateUndo* undo) {
  if (!undo) return;
  keep_receivable(conn, born, undo);
  db::Recordset p = conn.open(
      "SELECT topa_pkey, topa_docu_numb, topa_desc, topa_memo FROM Account_ToPay "
      "WHERE topa_taxa_tore_fkey = $1",
      {born});
  for (; !p.EOF_(); p.MoveNext())
    undo->payables.push_back({p.Fields("topa_pkey").Value(), p.Fields("topa_docu_numb").Value(),
                              p.Fields("topa_desc").Value(), p.Fields("topa_memo").Value()});
  db::Recordset m = conn.open(
      "SELECT bamo_pkey, bamo_docu_numb FROM Bank_Account_Moviment WHERE bamo_pkey IN "
      "(SELECT remo_bamo_fkey FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1 "
      "AND remo_bamo_fkey IS NOT NULL)",
      {born});
  for (; !m.EOF_(); m.MoveNext())
    undo->movements.push_back({m.Fields("bamo_pkey").Value(), m.Fields("bamo_docu_numb").Value()});
}

}  // namespace

void number_duplicates(db::Connection& conn, const std::string& document, const std::string& number,
                       DuplicateUndo* undo) {
  db::Recordset receivables = conn.open(
      "SELECT tore_pkey FROM Account_ToReceive WHERE tore_fiou_fkey = $1 AND tore_pkey NOT IN "
      "(SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation "
      "WHERE rere_new__tore_fkey IS NOT NULL) ORDER BY tore_orig_due__date, tore_pkey",
      {document});
  int n = 0;
  for (; !receivables.EOF_(); receivables.MoveNext()) {
    const db::Value receivable = receivables.Fields("tore_pkey").Value();
    const std::string duplicate = fmt::format("{}/{}", number, ++n);
    keep_receivable(conn, receivable, undo);
    conn.execute(
        "UPDATE Account_ToReceive SET tore_docu_numb = $2, "
        "tore_valu = COALESCE(tore_valu, 0) - COALESCE(tore_disc_valu, 0), tore_disc_valu = 0 "
        "WHERE tore_pkey = $1",
        {receivable, duplicate});
    db::Recordset born = conn.open(
        "SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation "
        "WHERE rere_old__tore_fkey = $1 ORDER BY rere_pkey",
        {receivable});
    int k = 0;
    for (; !born.EOF_(); born.MoveNext()) {
      const db::Value b = born.Fields("rere_new__tore_fkey").Value();
      const std::string t = fmt::format("{}-R{}", duplicate, ++k);
      keep_born_rows(conn, b, undo);
      conn.execute("UPDATE Account_ToReceive SET tore_docu_numb = $2 WHERE tore_pkey = $1", {b, t});
      conn.execute(
          "UPDATE Account_ToPay SET "
          "topa_docu_numb = LEFT(REPLACE(topa_docu_numb, '@DOCUMENTO', $2), 20), "
          "topa_desc = LEFT(REPLACE(topa_desc, '@DOCUMENTO', $2), 120), "
          "topa_memo = REPLACE(topa_memo, '@DOCUMENTO', $2) WHERE topa_taxa_tore_fkey = $1",
          {b, t});
      conn.execute(
          "UPDATE Bank_Account_Moviment SET bamo_docu_numb = $2 WHERE bamo_pkey IN "
          "(SELECT remo_bamo_fkey FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1 "
          "AND remo_bamo_fkey IS NOT NULL)",
          {b, t});
    }
  }
}

void restore_duplicates(db::Connection& conn, const DuplicateUndo& undo) {
  // Born receivables were kept after the one they came from: put back in reverse, so a row
  // kept twice ends as it was first.
  for (auto it = undo.receivables.rbegin(); it != undo.receivables.rend(); ++it)
    conn.execute(
        "UPDATE Account_ToReceive SET tore_docu_numb = $2, tore_valu = $3, tore_disc_valu = $4 "
        "WHERE tore_pkey = $1",
        {it->key, it->number, it->value, it->discount});
  for (auto it = undo.payables.rbegin(); it != undo.payables.rend(); ++it)
    conn.execute(
        "UPDATE Account_ToPay SET topa_docu_numb = $2, topa_desc = $3, topa_memo = $4 "
        "WHERE topa_pkey = $1",
        {it->key, it->number, it->description, it->memo});
  for (auto it = undo.movements.rbegin(); it != undo.movements.rend(); ++it)
    conn.execute("UPDATE Bank_Account_Moviment SET bamo_docu_numb = $2 WHERE bamo_pkey = $1",
                 {it->key, it->number});
}

std::vector<DuplicateLine> document_duplicates(db::Connection& conn, const std::string& document,
                                               int limit) {
  std::vector<DuplicateLine> out;
  db::Recordset rs = conn.open(
      "SELECT tore_docu_numb, tore_orig_due__date, tore_valu FROM Account_ToReceive "
      "WHERE tore_fiou_fkey = $1 ORDER BY tore_orig_due__date, tore_pkey LIMIT $2",
      {document, limit});
  for (; !rs.EOF_(); rs.MoveNext()) {
    DuplicateLine line{core::text_of(rs, "tore_docu_numb"), std::nullopt,
                       rs.Fields("tore_valu").Value()};
    const db::Value due = rs.Fields("tore_orig_due__date").Value();
    if (!due.is_null()) line.due = due.to_date();
    out.push_back(std::move(line));
  }
  return out;
}

bool write_provisional_number(db::Connection& conn, const std::string& document,
                              const std::string& number) {
  return conn.execute(
             "UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2 WHERE fiou_pkey = $1 "
             "AND TRIM(COALESCE(fiou_docu_numb, '')) = ''",
             {document, number}) > 0;
}

void clear_document_number(db::Connection& conn, const std::string& document) {
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = NULL WHERE fiou_pkey = $1",
               {document});
}

bool confirm_print(db::Connection& conn, const std::string& document, const std::string& series,
                   const std::string& number, bool reprint, bool held, bool allow_lower,
                   bool exit_date_now) {
  Marn_Generic::TransactionScope work(conn, "fiscal_print_store.confirm_print");
  if (!reprint) {
    const std::string key = print_counter_key(series);
    const std::string counter = lock_print_counter(conn, series);
    if (!held && !allow_lower && number_value(counter) >= number_value(number)) return false;
    conn.execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1", {key, number});
  }
  const vb::DateTime now = conn.server_now();
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2, fiou_stat = '4', fiou_prin_date = $3, "
      "fiou_out__date = $4 WHERE fiou_pkey = $1",
      {document, number, now, exit_date_now ? db::Value(now) : db::Value::null()});
  core::require_stock_service(core::stock_services().number_document_movements,
                              "A numeração dos movimentos de estoque da nota")(conn, document,
                                                                               number);
  work.commit();
  return true;
}

}  // namespace forms
