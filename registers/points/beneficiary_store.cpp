#include "registers/points/beneficiary_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_lookup_store.h"

namespace registers {

namespace {

db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

std::string first_text(const char* sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = Session().Connection().open(sql, params);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace

std::string beneficiary_key(const std::string& code) {
  return Voq_Proc::ZeroFill(vb::Trim(code), 5);
}

std::optional<Beneficiary> BeneficiaryStore::load(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT pobe_code, pobe_nome, pobe_cpf, pobe_cnpj, pobe_cust_fkey, pobe_memo, pobe_email,"
      " pobe_telefone, pobe_tipo FROM Pontuacao_Beneficiarios WHERE pobe_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  Beneficiary b;
  b.code = core::text_of(rs, "pobe_code");
  b.nome = core::trimmed(rs, "pobe_nome");
  b.cpf = core::trimmed(rs, "pobe_cpf");
  b.cnpj = core::trimmed(rs, "pobe_cnpj");
  b.customer_key = core::trimmed(rs, "pobe_cust_fkey");
  b.memo = core::trimmed(rs, "pobe_memo");
  b.email = core::trimmed(rs, "pobe_email");
  b.telefone = core::trimmed(rs, "pobe_telefone");
  b.tipo = core::trimmed(rs, "pobe_tipo");
  return b;
}

std::vector<std::string> BeneficiaryStore::types() {
  db::Recordset rs = Session().Connection().open(
      "SELECT DISTINCT coalesce(pobe_tipo, '') AS tipo FROM Pontuacao_Beneficiarios"
      " ORDER BY coalesce(pobe_tipo, '')");
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(core::text_of(rs, "tipo"));
  return out;
}

std::string BeneficiaryStore::cpf_holder(const std::string& cpf, const std::string& key) {
  return first_text(
      "SELECT pobe_code FROM Pontuacao_Beneficiarios WHERE pobe_cpf = $1 AND pobe_pkey <> $2"
      " ORDER BY pobe_pkey LIMIT 1",
      {db::Value(cpf), db::Value(key)});
}

std::string BeneficiaryStore::cnpj_holder(const std::string& cnpj, const std::string& key) {
  return first_text(
      "SELECT pobe_code FROM Pontuacao_Beneficiarios WHERE pobe_cnpj = $1 AND pobe_pkey <> $2"
      " ORDER BY pobe_pkey LIMIT 1",
      {db::Value(cnpj), db::Value(key)});
}

std::string BeneficiaryStore::customer_name(const std::string& customer_key) {
  const auto found = customer_lookups::code_and_name(customer_key);
  return found ? found->name : std::string();
}

std::optional<std::pair<std::string, std::string>> BeneficiaryStore::customer(
    const std::string& customer_key) {
  const auto found = customer_lookups::code_and_name(customer_key);
  if (!found) return std::nullopt;
  return std::make_pair(found->code, found->name);
}

std::string BeneficiaryStore::name(const std::string& key) {
  return first_text("SELECT pobe_nome FROM Pontuacao_Beneficiarios WHERE pobe_pkey = $1",
                    {db::Value(key)});
}

std::string BeneficiaryStore::save(const std::string& key, const Beneficiary& b) {
  db::Connection& conn = Session().Connection();
  const std::string written = key.empty() ? beneficiary_key(b.code) : key;
  const db::Value values[] = {
      db::Value(written),           db::Value(vb::Trim(b.nome)),     text_or_null(b.cpf),
      text_or_null(b.cnpj),         text_or_null(b.customer_key),    db::Value(vb::Trim(b.memo)),
      db::Value(vb::Trim(b.email)), db::Value(vb::Trim(b.telefone)), db::Value(vb::Trim(b.tipo))};
  const std::string sql =
      key.empty()
          ? "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_code, pobe_nome, pobe_cpf,"
            " pobe_cnpj, pobe_cust_fkey, pobe_memo, pobe_email, pobe_telefone, pobe_tipo)"
            " VALUES ($1, $1, $2, $3, $4, $5, $6, $7, $8, $9)"
          : "UPDATE Pontuacao_Beneficiarios SET pobe_nome = $2, pobe_cpf = $3, pobe_cnpj = $4,"
            " pobe_cust_fkey = $5, pobe_memo = $6, pobe_email = $7, pobe_telefone = $8,"
            " pobe_tipo = $9 WHERE pobe_pkey = $1";
  return conn.execute(sql, std::span<const db::Value>(values)) > 0 ? written : "";
}

bool BeneficiaryStore::remove(const std::string& key) {
  return Session().Connection().execute("DELETE FROM Pontuacao_Beneficiarios WHERE pobe_pkey = $1",
                                        {db::Value(key)}) > 0;
}

}  // namespace registers
