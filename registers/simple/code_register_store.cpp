#include "registers/simple/code_register_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

bool seed_first_banks(db::Connection& conn) {
  if (!conn.open("SELECT 1 FROM Bank LIMIT 1").EOF_()) return false;
  conn.execute(
      "INSERT INTO Bank (bank_pkey, bank_ente, bank_code, bank_desc) VALUES"
      " ('01001', '01', '001', 'BANCO DO BRASIL S.A.'),"
      " ('01033', '01', '033', 'BANCO SANTANDER (BRASIL) S.A.'),"
      " ('01104', '01', '104', 'CAIXA ECONOMICA FEDERAL'),"
      " ('01237', '01', '237', 'BANCO BRADESCO S.A.'),"
      " ('01341', '01', '341', 'ITAU UNIBANCO S.A.'),"
      " ('01637', '01', '637', 'BANCO SOFISA S.A.'),"
      " ('01707', '01', '707', 'BANCO DAYCOVAL S.A.'),"
      " ('01748', '01', '748', 'BANCO COOPERATIVO SICREDI S.A.'),"
      " ('01756', '01', '756', 'BANCO COOPERATIVO DO BRASIL S.A.')");
  return true;
}

std::string register_key(const std::string& code) {
  return Session().CompanyCode + Voq_Proc::ZeroFill(code, 3);
}

std::optional<CodeRecord> CodeRegisterStore::load(const std::string& key) {
  db::Recordset rs =
      Session().Connection().open("SELECT " + column("code") + ", " + column("desc") + " FROM " +
                                      reg_.table + " WHERE " + column("pkey") + " = $1",
                                  {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CodeRecord{core::trimmed(rs, 0), core::text_of(rs, 1)};
}

bool CodeRegisterStore::save(const std::string& key, const CodeRecord& record) {
  db::Connection& conn = Session().Connection();
  const std::string code =
      reg_.store_filled_code ? Voq_Proc::ZeroFill(record.code, 3) : vb::Trim(record.code);
  const std::string desc = vb::Trim(record.desc);
  if (key.empty()) {
    return conn.execute("INSERT INTO " + std::string(reg_.table) + " (" + column("pkey") + ", " +
                            column("ente") + ", " + column("code") + ", " + column("desc") +
                            ") VALUES ($1, $2, $3, $4)",
                        {db::Value(register_key(record.code)), db::Value(Session().CompanyCode),
                         db::Value(code), db::Value(desc)}) > 0;
  }
  if (reg_.update_rewrites_code) {
    return conn.execute("UPDATE " + std::string(reg_.table) + " SET " + column("pkey") + " = $1, " +
                            column("code") + " = $2, " + column("desc") + " = $3 WHERE " +
                            column("pkey") + " = $4",
                        {db::Value(register_key(record.code)), db::Value(code), db::Value(desc),
                         db::Value(key)}) > 0;
  }
  return conn.execute("UPDATE " + std::string(reg_.table) + " SET " + column("desc") +
                          " = $1 WHERE " + column("pkey") + " = $2",
                      {db::Value(desc), db::Value(key)}) > 0;
}

bool CodeRegisterStore::remove(const std::string& key) {
  if (refuse_delete_when_referenced(key, reg_.references)) return false;
  return Session().Connection().execute(
             "DELETE FROM " + std::string(reg_.table) + " WHERE " + column("pkey") + " = $1",
             {db::Value(key)}) > 0;
}

}  // namespace registers
