#include "registers/finance/mass_change_titles.h"

#include <cmath>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace registers::mass_change {
namespace {

db::Value key_or_null(const std::string& key) {
  return key.empty() ? db::Value::null() : db::Value(key);
}

std::string lookup(const char* column, const char* table, const char* key_column,
                   const std::string& key, const std::string& tail = {}) {
  return Marn_Generic::LookupValue(column, table, key_column, db::Value(key), tail).text_or_empty();
}

std::vector<Entry> load_entries(const char* sql, const char* name, const char* key) {
  std::vector<Entry> entries;
  for (db::Recordset rs = Session().Connection().open(sql); !rs.EOF_(); rs.MoveNext()) {
    entries.push_back({core::trimmed(rs, key), core::trimmed(rs, name)});
  }
  return entries;
}

std::string standard(double percentage) { return vb::Format(percentage, "Standard"); }

}  // namespace

std::vector<Entry> load_positions() {
  return load_entries(
      "SELECT acpo_pkey, acpo_desc FROM Account_Position"
      " ORDER BY acpo_desc, acpo_pkey",
      "acpo_desc", "acpo_pkey");
}

std::vector<Entry> load_payment_types() {
  return load_entries(
      "SELECT acpa_pkey, acpa_nome FROM Account_Payment_Type"
      " ORDER BY acpa_nome, acpa_pkey",
      "acpa_nome", "acpa_pkey");
}

std::string bank_code(const std::string& key) {
  return lookup("bank_code", "Bank", "bank_pkey", key);
}
std::string bank_desc(const std::string& key) {
  return lookup("bank_desc", "Bank", "bank_pkey", key);
}
std::string cash_flow_code(const std::string& key) {
  return lookup("cafl_code", "Cash_Flow", "cafl_pkey", key);
}
std::string cash_flow_desc(const std::string& key) {
  return lookup("cafl_desc", "Cash_Flow", "cafl_pkey", key);
}
std::string cash_flow_desc(const std::string& key, const std::string& nature) {
  return lookup("cafl_desc", "Cash_Flow", "cafl_pkey", key, "AND cafl_natu = '" + nature + "'");
}

std::string line_text(const std::string& caption, double percentage, const std::string& key) {
  const std::string shown = standard(percentage);
  std::string amount =
      vb::Len(shown) >= 10 ? vb::Left(shown, 10) : vb::Space(10 - vb::Len(shown)) + shown;
  return Voq_Proc::PadText(caption, 35, 1) + " | " + amount + "%" + vb::Space(200) + shown +
         vb::Space(200) + key;
}

Line read_line(const std::string& text) {
  Line line;
  line.caption = vb::Trim(vb::Left(text, 35));
  line.percentage = Marn_Generic::SqlNumber(db::Value(vb::Trim(vb::Mid(text, 200, 100))), 2);
  line.centre_key = vb::Trim(vb::Right(text, 10));
  return line;
}

Applied apply(const Changes& changes, int nature, const std::vector<std::string>& keys) {
  const bool payables = nature == kPayables;
  const std::string table = payables ? "Account_ToPay" : "Account_ToReceive";
  const std::string a = payables ? "topa_" : "tore_";
  std::vector<db::Value> params{db::Value()};  // $1: the title's key
  std::string sets;
  auto set = [&](const char* column, db::Value value) {
    params.push_back(std::move(value));
    sets += (sets.empty() ? "" : ", ") + a + column + " = $" + std::to_string(params.size());
  };
  if (changes.position) set("acpo_fkey", key_or_null(*changes.position));
  if (changes.payment_type) set("acpa_fkey", key_or_null(*changes.payment_type));
  if (changes.cash_flow) set("cafl_fkey", key_or_null(*changes.cash_flow));
  if (changes.bank) set("bank_fkey", key_or_null(*changes.bank));
  if (changes.settlement_bank) set("baixa_bank_fkey", key_or_null(*changes.settlement_bank));
  if (changes.issue_date) set("prin_date", db::Value(*changes.issue_date));
  if (changes.due_date) set("due__date", db::Value(*changes.due_date));
  if (changes.position_date) {
    set("data_carteira",
        *changes.position_date ? db::Value(**changes.position_date) : db::Value::null());
  }
  const bool rewrite_centres = payables && changes.cost_centres && !changes.cost_centres->empty();

  Applied applied;
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmAccount_Position_New.apply()");
  for (const std::string& key : keys) {
    params[0] = db::Value(key);
    bool changed = false;
    if (!sets.empty()) {
      changed = conn.execute("UPDATE " + table + " SET " + sets + " WHERE " + a + "pkey = $1",
                             params) > 0;
    }
    if (rewrite_centres) {
      const int rows_before = applied.apportionment_rows;
      conn.execute("DELETE FROM Account_ToPay_Account WHERE toac_topa_fkey = $1", {db::Value(key)});
      for (const Line& line : *changes.cost_centres) {
        const long whole = std::lround(vb::Val(line.percentage));
        applied.apportionment_rows += static_cast<int>(conn.execute(
            "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
            " toac_percent, toac_expo_date) SELECT $1, $2::text, $3, $4::numeric, NULL"
            " WHERE EXISTS (SELECT 1 FROM Account_ToPay WHERE topa_pkey = $2::text)",
            {db::Value(key + line.centre_key + Voq_Proc::ZeroFill(std::to_string(whole), 5)),
             db::Value(key), db::Value(line.centre_key), db::Value(line.percentage)}));
      }
      changed = changed || applied.apportionment_rows > rows_before;
    }
    if (changed) ++applied.titles;
  }
  tx.commit();
  return applied;
}

std::string applied_text(const Applied& applied) {
  std::string text = std::to_string(applied.titles) +
                     (applied.titles == 1 ? " título alterado." : " títulos alterados.");
  if (applied.apportionment_rows > 0) {
    text += " " + std::to_string(applied.apportionment_rows) +
            (applied.apportionment_rows == 1 ? " rateio de centro de custo gravado."
                                             : " rateios de centro de custo gravados.");
  }
  return text;
}

}  // namespace registers::mass_change
