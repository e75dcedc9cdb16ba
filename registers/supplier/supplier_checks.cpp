#include "registers/supplier/supplier_checks.h"

#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_ie.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers::supplier_record {
namespace {

// The first column of the first row of `sql`; empty without a row.
std::string first_text(db::Connection& conn, const std::string& sql,
                       std::initializer_list<db::Value> params) {
  db::Recordset rs = conn.open(sql, params);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Another supplier whose trimmed document column equals `number`.
std::string other_with(db::Connection& conn, const char* column, const std::string& number,
                       const std::string& current_key) {
  return first_text(conn,
                    std::string("SELECT dist_pkey FROM Distributor WHERE btrim(") + column +
                        "::text) = $1 AND dist_pkey <> $2 ORDER BY dist_pkey LIMIT 1",
                    {db::Value(number), db::Value(current_key)});
}

class Checks {
 public:
  Checks(db::Connection& conn, const SupplierCheckValues& v, const SupplierCheckSession& s)
      : conn_(conn), v_(v), s_(s) {}

  std::vector<Pendencia> run() {
    code();
    if (Marn_Generic::GetSetting("TIPO_FORN_OBRIGATORIO", &conn_) == "1" && !v_.type_chosen)
      blocked("O campo TIPO DE FORNECEDOR é de preenchimento obrigatório", "cboTipoFornecedor");
    if (!v_.status_chosen)
      blocked("O campo SITUAÇÃO é de preenchimento obrigatório", "cboSituacao");
    if (vb::Trim(v_.name).empty())
      blocked("O campo " + v_.name_label + " é de preenchimento obrigatório", "txtDescricao");
    if (vb::Trim(v_.trade_name).empty())
      blocked("O campo FANTASIA (APELIDO) é de preenchimento obrigatório", "txtFantasia");
    country();
    document();
    state_registration();
    city();
    for (const RequiredField& field : v_.required)
      if (!field.filled)
        blocked("O campo " + field.display_name + " é de preenchimento obrigatório");
    email();
    seller();
    return std::move(items_);
  }

 private:
  // `field`: the record form's control the refusal is about.
  void blocked(std::string text, std::string field = {}) {
    items_.push_back({std::move(text), Especie_Nao_Permitido, {}, std::move(field)});
  }
  void releasable(std::string text, std::string function = {}) {
    items_.push_back({std::move(text), Especie_Autorizacao, std::move(function)});
  }
  bool brazil() const { return s_.branch_country == "BRASIL"; }
  std::string state_code() const { return vb::UCase(vb::Left(v_.state_entry, 2)); }

  void code() {
    if (!v_.manual_code) return;
    const std::string typed = vb::Trim(v_.typed_code);
    if (typed.empty()) {
      blocked("O tamanho do campo CÓDIGO obrigatoriamente deve possuir 6 posições", "txtCodigo");
      return;
    }
    // Checked as typed and as stored, filled with zeros to six characters.
    const std::string stored = Voq_Proc::ZeroFill(typed, 6);
    db::Recordset rs = conn_.open(
        "SELECT dist_desc FROM Distributor WHERE (dist_pkey = $1 OR dist_pkey = $2)"
        " AND dist_pkey <> $3 ORDER BY dist_pkey LIMIT 1",
        {db::Value(s_.company + typed), db::Value(s_.company + stored), db::Value(v_.current_key)});
    if (!rs.EOF_())
      blocked("Já existe um fornecedor com este mesmo CÓDIGO!(" + core::trimmed(rs, 0) + ")",
              "txtCodigo");
  }

  void country() {
    const std::string country = vb::Trim(v_.country);
    if (country.empty()) {
      blocked("O campo PAÍS é de preenchimento obrigatório", "txtPais");
      return;
    }
    if (!brazil()) return;
    const std::string bacen = first_text(
        conn_, "SELECT coun_codigo_bacen FROM country WHERE coun_desc = $1 ORDER BY coun_pkey",
        {db::Value(country)});
    if (bacen.empty())
      blocked("O país comercial \"" + country +
                  "\" não consta na relação do Banco Central do Brasil (BACEN).",
              "txtPais");
  }

  void document() {
    const std::string digits = Marn_Generic::OnlyDigits(db::Value(v_.document));
    if (digits.empty() || state_code() == "EX" || v_.current_key == kIssuerSupplierKey || !brazil())
      return;
    if (v_.natural_person) {
      if (!Marn_Generic::IsValidCPF(db::Value(digits)))
        blocked("O CPF digitado é inválido!", "txtDocu_01");
      else if (auto other = other_with(conn_, "dist_docu_01", digits, v_.current_key);
               !other.empty())
        releasable("Já existe um fornecedor com este mesmo CPF!(" + other + ")");
    } else if (v_.legal_entity) {
      if (!Marn_Generic::IsValidCNPJ(db::Value(digits)))
        blocked("O CNPJ digitado é inválido!", "txtDocu_01");
      else if (auto other = other_with(conn_, "dist_docu_01", digits, v_.current_key);
               !other.empty())
        releasable("Já existe um fornecedor com este mesmo CNPJ!(" + other + ")");
    }
  }

  void state_registration() {
    const std::string ie = vb::Trim(v_.state_registration);
    const std::string uf = state_code();
    if (ie.empty() || uf == "EX" || vb::Trim(uf).empty() || !brazil() || !v_.legal_entity ||
        vb::UCase(ie) == "ISENTO")
      return;
    const std::string digits = Marn_Generic::OnlyDigits(db::Value(ie));
    if (!Voq_Proc::ValidateIE(db::Value(uf), db::Value(digits)))
      blocked("A IE digitada é inválida para o estado de " + v_.state_entry + "!", "txtDocu_02");
    else if (auto other = other_with(conn_, "dist_docu_02", digits, v_.current_key); !other.empty())
      releasable("Já existe um fornecedor com esta mesma IE!(" + other + ")");
  }

  // Accents aside, as the customer's check does: "Sao Paulo" is São Paulo.
  void city() {
    const std::string city = vb::Trim(v_.city);
    const std::string uf = state_code();
    if (city.empty() || uf == "EX" || vb::Trim(v_.state_entry).empty() || !brazil()) return;
    db::Recordset rs = conn_.open(
        "SELECT 1 FROM Cities INNER JOIN State_Province ON city_uf_ibge_code = stap_ibge_code"
        " WHERE voq_unaccent(city_desc::text) = voq_unaccent($1) AND stap_alia = $2 LIMIT 1",
        {db::Value(city), db::Value(uf)});
    if (rs.EOF_())
      blocked("A cidade comercial \"" + v_.city +
                  "\" não foi encontrada na tabela de municípios do IBGE para a UF \"" + uf + "\".",
              "txtCidade");
  }

  void email() {
    if (vb::Trim(v_.email).empty()) return;
    std::string rest = v_.email;
    for (;;) {
      const auto cut = rest.find(';');
      const std::string part = vb::Trim(rest.substr(0, cut));
      if (!Marn_Generic::IsValidEmail(db::Value(part)))
        blocked("O endereço de e-mail informado [" + part + "] não parece válido.", "txtEmail");
      if (cut == std::string::npos) break;
      rest = rest.substr(cut + 1);
    }
  }

  void seller() {
    if (s_.customization_id != kSellerChangeCustomization || v_.current_key.empty()) return;
    const std::string stored =
        first_text(conn_, "SELECT dist_sell_fkey FROM Distributor WHERE dist_pkey = $1",
                   {db::Value(v_.current_key)});
    const std::string chosen = v_.seller_chosen ? vb::Trim(v_.seller_key) : std::string();
    if (stored != chosen)
      releasable("A alteração de Vendedor exige autorização.", "ALTERAR VENDEDOR");
  }

  db::Connection& conn_;
  const SupplierCheckValues& v_;
  const SupplierCheckSession& s_;
  std::vector<Pendencia> items_;
};

}  // namespace

bool required_text_filled(const std::string& text) {
  const std::string t = vb::Trim(text);
  return !t.empty() && t != "__.___.___/____-__" && t != "___.___.___-__" && t != "_____-___";
}

std::vector<Pendencia> supplier_check_items(db::Connection& conn, const SupplierCheckValues& v,
                                            const SupplierCheckSession& session) {
  return Checks(conn, v, session).run();
}

DocumentOwner document_owner(db::Connection& conn, const std::string& digits,
                             const std::string& current_key) {
  DocumentOwner owner;
  db::Recordset rs = conn.open(
      "SELECT dist_pkey, dist_code, dist_desc FROM Distributor WHERE btrim(dist_docu_01::text) = $1"
      " AND dist_pkey <> $2 ORDER BY dist_pkey LIMIT 1",
      {db::Value(digits), db::Value(current_key)});
  if (rs.EOF_()) return owner;
  owner.key = core::trimmed(rs, 0);
  owner.code = core::trimmed(rs, 1);
  owner.name = core::trimmed(rs, 2);
  return owner;
}

}  // namespace registers::supplier_record
