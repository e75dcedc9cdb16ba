#include "registers/customer/customer_quick_store.h"

#include <exception>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_ie.h"
#include "forms/search/search_pattern.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/vb/strings.h"
#include "security/rights/record_rights.h"

namespace registers {

namespace {

constexpr const char* kSaveSource = "frmCustomer_Sellpoint.Save_Customer()";

bool blank(const std::string& text) { return vb::Trim(text).empty(); }

// "%" + the typed text, upper-cased as a pattern, + "%".
std::string contains(const std::string& typed) {
  return "%" + forms::search::like_prefix(vb::UCase(typed)) + "%";
}

}  // namespace

// ---- Search ----

std::string quick_search_sql(const QuickSearch& search, std::vector<db::Value>& params) {
  std::string sql =
      "SELECT cust_code AS \"Código\", btrim(cust_desc) AS \"Razão Social/Nome\","
      " btrim(cust_alia) AS \"Fantasia/Apelido\", cust_adrr AS \"Endereço\","
      " cust_docu_01 AS \"CNPJ/CPF\", cust_docu_02 AS \"IE/RG\","
      " COALESCE(ramo_desc, '') AS \"Ramo\", cust_city AS \"Cidade\", cust_stat AS \"UF\","
      " cust_phon AS \"Telefone\", cust_celu AS \"Celular\","
      " CASE WHEN cust_is___ente = 1 THEN 'Jurídica' ELSE 'Física' END AS \"Pessoa\","
      " CASE btrim(cust_status) WHEN '2' THEN 'Ativo' WHEN '10' THEN 'Inativo'"
      " WHEN '12' THEN 'Em Débito' WHEN '8' THEN 'Em Protesto' ELSE '' END AS \"Situação\","
      " COALESCE(cuty_desc, '') AS \"Tipo de Cliente\", cust_memo AS \"Observações\","
      " cust_pkey"
      " FROM Customer LEFT JOIN Ramos ON cust_ramo_fkey = ramo_pkey"
      " LEFT JOIN Customer_Type ON cust_cuty_fkey = cuty_pkey"
      " WHERE btrim(cust_status) = '2'";
  if (!blank(search.name)) {
    params.push_back(db::Value(contains(search.name)));
    sql += " AND " + forms::search::unaccent_like("cust_alia", static_cast<int>(params.size()));
  }
  if (!blank(search.phone)) {
    // The digits only hold digits: a typed blank or bracket never matches, as intended.
    params.push_back(db::Value(contains(search.phone)));
    const std::string n = std::to_string(params.size());
    sql += " AND (dbo.Fc_QIX_Pegar_Numeros(cust_phon::text) LIKE $" + n +
           " OR dbo.Fc_QIX_Pegar_Numeros(cust_celu::text) LIKE $" + n + ")";
  }
  if (!blank(search.address)) {
    params.push_back(db::Value(contains(search.address)));
    sql += " AND " + forms::search::unaccent_like("cust_adrr", static_cast<int>(params.size()));
  }
  return sql;
}

std::vector<QuickSearchRow> search_quick_customers(db::Connection& conn,
                                                   const QuickSearch& search) {
  std::vector<db::Value> params;
  const std::string sql = quick_search_sql(search, params);
  std::vector<QuickSearchRow> rows;
  for (db::Recordset rs = conn.open(sql, params); !rs.EOF_(); rs.MoveNext()) {
    QuickSearchRow row;
    row.reserve(kQuickSearchColumns);
    for (int i = 0; i < kQuickSearchColumns; ++i) row.push_back(core::text_of(rs, i));
    rows.push_back(std::move(row));
  }
  return rows;
}

// ---- Record ----

std::optional<QuickCustomer> load_quick_customer(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open("SELECT * FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  QuickCustomer c;
  const auto t = [&rs](const char* column) { return core::trimmed(rs, column); };
  c.code = t("cust_code");
  c.desc = t("cust_desc");
  c.alia = t("cust_alia");
  c.docu_01 = t("cust_docu_01");
  c.docu_02 = t("cust_docu_02");
  c.docu_03 = t("cust_docu_03");
  c.docu_04 = t("cust_docu_04");
  c.adrr = t("cust_adrr");
  c.numb = t("cust_numb");
  c.comp = t("cust_comp");
  c.zip = t("cust_zip");
  c.neib = t("cust_neib");
  c.city = t("cust_city");
  c.stat = t("cust_stat");
  c.coun = t("cust_coun");
  c.phon = t("cust_phon");
  c.celu = t("cust_celu");
  c.memo = t("cust_memo");
  c.email = t("cust_inet_mail");
  c.status = t("cust_status");
  c.type_key = t("cust_cuty_fkey");
  c.person_kind = t("cust_is___ente");
  const db::Value birth = rs.Fields("cust_birt_date").Value();
  if (!birth.is_null() && !birth.is_empty()) c.birth = birth.to_date();
  return c;
}

namespace {

db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  return d ? db::Value(*d) : db::Value::null();
}

// The record page's columns and values, in the order the save writes them.
std::vector<std::pair<std::string, db::Value>> edited_columns(const QuickSaveValues& v) {
  std::vector<std::pair<std::string, db::Value>> columns = {
      {"cust_cuty_fkey", db::Value(v.type_key)},
      {"cust_desc", db::Value(v.desc)},
      {"cust_alia", db::Value(v.alia)},
  };
  if (v.person) columns.push_back({"cust_is___ente", db::Value(*v.person)});
  const std::vector<std::pair<std::string, db::Value>> rest = {
      {"cust_docu_01", db::Value(v.docu_01)},    {"cust_docu_02", db::Value(v.docu_02)},
      {"cust_docu_03", db::Value(v.docu_03)},    {"cust_docu_04", db::Value(v.docu_04)},
      {"cust_adrr", db::Value(v.adrr)},          {"cust_numb", db::Value(v.numb)},
      {"cust_comp", db::Value(v.comp)},          {"cust_zip", db::Value(v.zip)},
      {"cust_neib", db::Value(v.neib)},          {"cust_city", db::Value(v.city)},
      {"cust_stat", db::Value(v.stat)},          {"cust_coun", db::Value(v.coun)},
      {"cust_phon", db::Value(v.phon)},          {"cust_status", db::Value(v.status)},
      {"cust_memo", db::Value(v.memo)},          {"cust_celu", db::Value(v.celu)},
      {"cust_birt_date", date_or_null(v.birth)}, {"cust_inet_mail", db::Value(v.email)},
  };
  columns.insert(columns.end(), rest.begin(), rest.end());
  return columns;
}

// A new customer through the customer store: the core's numbering, its default rows, and the
// billing and delivery addresses equal to the commercial one.
CustomerSaveResult insert_customer(const QuickSaveValues& v) {
  CustomerSaveRequest request;
  for (auto& [name, value] : edited_columns(v)) request.values[name] = value;
  const std::string country = vb::Trim(v.coun);
  for (const char* prefix : {"cust_bill_", "cust_deli_"}) {
    const std::string p = prefix;
    request.values[p + "adrr"] = db::Value(v.adrr);
    request.values[p + "numb"] = db::Value(v.numb);
    request.values[p + "comp"] = db::Value(v.comp);
    request.values[p + "zip"] = db::Value(v.zip);
    request.values[p + "neib"] = db::Value(v.neib);
    request.values[p + "city"] = db::Value(v.city);
    request.values[p + "stat"] = db::Value(v.stat);
    request.values[p + "coun"] = db::Value(country);
  }
  return save_customer(request);
}

CustomerSaveResult update_customer(const std::string& key, const QuickSaveValues& v) {
  CustomerSaveResult result;
  try {
    security::require_record_right(kCustomerForm, security::RecordChange::Edit);
    Marn_Generic::TransactionScope tx(kSaveSource);
    std::string sets = "cust_upda_date = GETDATE(), cust_cuse_fkey = $1";
    std::vector<db::Value> params = {db::Value(Session().UserKey)};
    for (auto& [name, value] : edited_columns(v)) {
      params.push_back(value);
      sets += ", " + name + " = $" + std::to_string(params.size());
    }
    params.push_back(db::Value(key));
    const auto updated = Session().Connection().execute(
        "UPDATE Customer SET " + sets + " WHERE cust_pkey = $" + std::to_string(params.size()),
        params);
    if (updated == 0) {  // deleted meanwhile at another workstation
      result.outcome = CustomerSaveOutcome::Failed;
      result.error = "O cliente não existe mais.";
      return result;
    }
    tx.commit();
    result.outcome = CustomerSaveOutcome::Saved;
    result.key = key;
  } catch (const std::exception& e) {
    result.outcome = CustomerSaveOutcome::Failed;
    result.error = e.what();
  }
  return result;
}

}  // namespace

CustomerSaveResult save_quick_customer(const std::string& current_key,
                                       const QuickSaveValues& values) {
  return current_key.empty() ? insert_customer(values) : update_customer(current_key, values);
}

// ---- Checks ----

std::string quick_duplicate_key(db::Connection& conn, const std::string& column,
                                const std::string& digits, const std::string& current_key) {
  if (column != "cust_docu_01" && column != "cust_docu_02") return {};
  db::Recordset rs =
      conn.open("SELECT cust_pkey FROM Customer WHERE dbo.Fc_QIX_Pegar_Numeros(" + column +
                    "::text) = $1 AND cust_pkey <> $2 ORDER BY cust_pkey LIMIT 1",
                {db::Value(digits), db::Value(current_key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

namespace {

class QuickChecks {
 public:
  QuickChecks(db::Connection& conn, const QuickCheckValues& v, const std::string& company)
      : conn_(conn), v_(v), company_(company) {}

  std::vector<Pendencia> run() {
    if (!v_.type_chosen)
      refuse("O campo TIPO DE CLIENTE é de preenchimento obrigatório", "cboTipoCliente");
    if (!v_.status_chosen) refuse("O campo SITUAÇÃO é de preenchimento obrigatório", "cboSituacao");
    if (blank(v_.name))
      refuse("O campo " + v_.name_label + " é de preenchimento obrigatório", "txtDescricao");
    if (blank(v_.trade_name))
      refuse("O campo FANTASIA (APELIDO) é de preenchimento obrigatório", "txtFantasia");
    check_country();
    for (const CustomerRequiredField& f : v_.marked)
      if (!f.filled) refuse("O campo " + f.display_name + " é de preenchimento obrigatório");
    check_first_document();
    check_second_document();
    check_city();
    return std::move(items_);
  }

 private:
  // `field`: the quick form's control the refusal is about; a marked field is found by its mark.
  void refuse(std::string text, std::string field = {}) {
    items_.push_back({std::move(text), Especie_Nao_Permitido, {}, std::move(field)});
  }
  void release(std::string text) { items_.push_back({std::move(text), Especie_Autorizacao, {}}); }

  std::string alias() const { return vb::UCase(vb::Left(v_.state_entry, 2)); }
  bool foreign() const { return alias() == "EX"; }
  bool state_chosen() const { return !blank(v_.state_entry); }

  void check_country() {
    const std::string country = vb::Trim(v_.country);
    if (country.empty()) {
      refuse("O campo PAÍS é de preenchimento obrigatório", "txtPais");
      return;
    }
    db::Recordset rs = conn_.open(
        "SELECT coun_codigo_bacen FROM country WHERE coun_desc = $1 ORDER BY coun_pkey LIMIT 1",
        {db::Value(country)});
    if (rs.EOF_() || core::trimmed(rs, 0).empty())
      refuse("O país comercial \"" + country +
                 "\" não consta na relação do Banco Central do Brasil (BACEN).",
             "txtPais");
  }

  void check_first_document() {
    const std::string digits = Marn_Generic::OnlyDigits(db::Value(v_.document_1));
    if (digits.empty() || foreign() || v_.current_key == company_ + "000000") return;
    if (!v_.natural_person && !v_.legal_entity) return;
    const bool cpf = v_.natural_person;
    const bool valid = cpf ? Marn_Generic::IsValidCPF(db::Value(digits))
                           : Marn_Generic::IsValidCNPJ(db::Value(digits));
    if (!valid) {
      refuse(cpf ? "O CPF digitado é inválido!" : "O CNPJ digitado é inválido!", "txtDocu_01");
      return;
    }
    const std::string found = quick_duplicate_key(conn_, "cust_docu_01", digits, v_.current_key);
    if (!found.empty())
      release(std::string(cpf ? "Já existe um cliente com este mesmo CPF!("
                              : "Já existe um cliente com este mesmo CNPJ!(") +
              vb::Mid(found, 3) + ")");
  }

  void check_second_document() {
    if (!state_chosen() || foreign()) return;
    const std::string digits = Marn_Generic::OnlyDigits(db::Value(v_.document_2));
    if (!digits.empty()) {
      if (!v_.legal_entity) return;
      if (!Voq_Proc::ValidateIE(db::Value(alias()), db::Value(digits))) {
        refuse("A IE digitada é inválida para o estado de " + v_.state_entry + "!", "txtDocu_02");
        return;
      }
      const std::string found = quick_duplicate_key(conn_, "cust_docu_02", digits, v_.current_key);
      if (!found.empty()) release("Já existe um cliente com esta mesma IE!(" + found + ")");
      return;
    }
    const std::string text = vb::Trim(v_.document_2);
    if (!text.empty() && vb::UCase(text) != "ISENTO")
      refuse("A IE digitada é inválida para o estado de " + v_.state_entry +
                 ". Se houver isenção informe ISENTO.",
             "txtDocu_02");
  }

  void check_city() {
    if (blank(v_.city) || !state_chosen() || foreign()) return;
    db::Recordset rs = conn_.open(
        "SELECT count(*) FROM Cities INNER JOIN State_Province"
        " ON city_uf_ibge_code = stap_ibge_code WHERE city_desc = $1 AND stap_alia = $2",
        {db::Value(vb::Trim(v_.city)), db::Value(alias())});
    if (rs.Fields(0).Value().to_long() == 0)
      refuse("A cidade comercial \"" + v_.city +
                 "\" não foi encontrada na tabela de municípios do IBGE para a UF \"" + alias() +
                 "\".",
             "txtCidade");
  }

  db::Connection& conn_;
  const QuickCheckValues& v_;
  std::string company_;
  std::vector<Pendencia> items_;
};

}  // namespace

std::vector<Pendencia> quick_check_items(db::Connection& conn, const QuickCheckValues& v,
                                         const std::string& company) {
  return QuickChecks(conn, v, company).run();
}

db::Recordset open_quick_customer_types(db::Connection& conn) {
  return conn.open("SELECT cuty_pkey, cuty_desc FROM Customer_Type ORDER BY cuty_desc, cuty_pkey");
}

std::optional<std::string> site_city(db::Connection& conn, const std::string& site_key) {
  db::Recordset rs =
      conn.open("SELECT site_city FROM site WHERE site_pkey = $1", {db::Value(site_key)});
  if (rs.EOF_()) return std::nullopt;
  return vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace registers
