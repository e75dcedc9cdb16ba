#include "registers/customer/customer_check_store.h"

#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_ie.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {
namespace {

bool blank(std::string_view text) { return vb::Trim(text).empty(); }

std::string digits(std::string_view text) {
  return Marn_Generic::OnlyDigits(db::Value(std::string(text)));
}

// The first column of the first row, trimmed; nothing when there is no row.
std::optional<std::string> first_text(db::Connection& conn, const std::string& sql,
                                      std::initializer_list<db::Value> params) {
  db::Recordset rs = conn.open(sql, params);
  if (rs.EOF_()) return std::nullopt;
  return vb::Trim(rs.Fields(0).Value().text_or_empty());
}

// The pending items gathered by one run, with the reads the checks share.
class CheckRun {
 public:
  CheckRun(db::Connection& conn, const CustomerCheckValues& v, const CustomerCheckSession& s)
      : conn_(conn), v_(v), s_(s) {}

  std::vector<Pendencia> run() {
    branch_brazilian_ = customer_branch_country(conn_, s_.branch) == "BRASIL";
    main_brazilian_ = customer_branch_country(conn_, "001") == "BRASIL";
    check_code();
    if (!v_.type_chosen) refuse("O campo TIPO DE CLIENTE é de preenchimento obrigatório");
    if (!v_.status_chosen) refuse("O campo SITUAÇÃO é de preenchimento obrigatório");
    check_name();
    if (blank(v_.trade_name)) refuse("O campo FANTASIA (APELIDO) é de preenchimento obrigatório");
    check_country(v_.country, "PAÍS", "O país comercial ");
    check_country(v_.billing_country, "PAÍS DE COBRANÇA", "O país de cobrança ");
    check_country(v_.delivery_country, "PAÍS DE ENTREGA", "O país de entrega ");
    for (const auto& field : v_.required)
      if (!field.filled)
        refuse("O campo " + field.display_name + " é de preenchimento obrigatório");
    check_document();
    check_delivery_document();
    check_state_registration();
    check_city(v_.city, v_.state_entry, "A cidade comercial ");
    check_city(v_.delivery_city, v_.delivery_state_entry, "A cidade de entrega ");
    check_city(v_.billing_city, v_.billing_state_entry, "A cidade de cobrança ");
    if (v_.billing_address_too_long &&
        Marn_Generic::GetSetting("BILL_ADRR_MAX_LEN_BLOCK", &conn_) == "1")
      refuse(
          "A quantidade de caracteres no endereço de cobrança (Endereço + Numero + Complemento) "
          "ultrapassa a quantidade permitida.");
    if (!blank(v_.email) && !Marn_Generic::IsValidEmail(db::Value(v_.email)))
      authorise("O endereço de e-mail informado [" + vb::Trim(v_.email) + "] não parece válido.");
    check_stored_choices();
    check_phones();
    return std::move(items_);
  }

 private:
  void refuse(std::string text) { items_.push_back({std::move(text), Especie_Nao_Permitido, {}}); }
  void authorise(std::string text, std::string function = {}) {
    items_.push_back({std::move(text), Especie_Autorizacao, std::move(function)});
  }

  bool consumer() const { return vb::Trim(v_.current_key) == kConsumerCustomerKey; }

  // The key of another customer holding the trimmed `column`; nothing when none does.
  std::optional<std::string> other_holder(const char* column, const std::string& value) {
    return first_text(conn_,
                      std::string("SELECT cust_pkey FROM Customer WHERE btrim(") + column +
                          "::text) = $1 AND cust_pkey <> $2 ORDER BY cust_pkey LIMIT 1",
                      {db::Value(value), db::Value(vb::Trim(v_.current_key))});
  }

  void check_code() {
    if (!v_.manual_code) return;
    if (blank(v_.typed_code)) {
      refuse("O tamanho do campo CÓDIGO obrigatoriamente deve possuir 6 posições");
      return;
    }
    // The key as typed, not yet filled with zeros.
    const auto other = first_text(
        conn_, "SELECT cust_desc FROM Customer WHERE cust_pkey = $1 AND cust_pkey <> $2",
        {db::Value(s_.company + vb::Trim(v_.typed_code)), db::Value(vb::Trim(v_.current_key))});
    if (other) refuse("Já existe um cliente com este mesmo CÓDIGO!(" + *other + ")");
  }

  void check_name() {
    const std::string label = v_.name_label;
    const std::string name = vb::Trim(v_.name);
    if (name.empty())
      refuse("O campo " + label + " é de preenchimento obrigatório");
    else if (vb::Len(name) > 60)
      authorise("O campo " + label +
                " possui mais de 60 caracteres, o que excede o limite aceito pela Nota Fiscal "
                "Eletrônica, embora o sistema permita tamanhos maiores. Por favor, confirme essa "
                "posição.");
  }

  // Filled, and for a Brazilian branch a country of the Central Bank's list.
  void check_country(const std::string& country, const char* field, const char* prefix) {
    if (blank(country)) {
      refuse(std::string("O campo ") + field + " é de preenchimento obrigatório");
      return;
    }
    if (!branch_brazilian_) return;
    const auto code = first_text(
        conn_,
        "SELECT coun_codigo_bacen FROM country WHERE voq_unaccent(coun_desc::text) ="
        " voq_unaccent($1) ORDER BY btrim(COALESCE(coun_codigo_bacen, '')) = '', coun_pkey"
        " LIMIT 1",
        {db::Value(vb::Trim(country))});
    if (!code || code->empty())
      refuse(prefix + ("\"" + vb::Trim(country) + "\"") +
             " não consta na relação do Banco Central do Brasil (BACEN).");
  }

  void check_document() {
    const std::string number = digits(v_.document);
    if (number.empty() || customer_state_alias(v_.state_entry) == "EX" || consumer() ||
        !main_brazilian_)
      return;
    const char* kind = nullptr;
    bool valid = false;
    if (v_.natural_person) {
      kind = "CPF";
      valid = Marn_Generic::IsValidCPF(db::Value(number));
    } else if (v_.legal_entity) {
      kind = "CNPJ";
      valid = Marn_Generic::IsValidCNPJ(db::Value(number));
    } else {
      return;
    }
    if (!valid) {
      refuse(std::string("O ") + kind + " digitado é inválido!");
      return;
    }
    if (const auto other = other_holder("cust_docu_01", number))
      authorise(std::string("Já existe um cliente com este mesmo ") + kind + "!(" +
                    vb::Mid(*other, 3) + ")",
                "AUTORIZA CPF/CNPJ DUPLICADO");
  }

  void check_delivery_document() {
    const std::string number = digits(v_.delivery_document);
    if (number.empty() || customer_state_alias(v_.delivery_state_entry) == "EX" || consumer() ||
        !branch_brazilian_)
      return;
    if (number.size() == 11) {
      if (!Marn_Generic::IsValidCPF(db::Value(number)))
        refuse("O CPF do Local de Entrega é inválido!");
    } else if (number.size() == 14) {
      if (!Marn_Generic::IsValidCNPJ(db::Value(number)))
        refuse("O CNPJ do Local de Entrega é inválido!");
    } else {
      refuse("O CNPJ ou CPF do Local de Entrega é inválido!");
    }
  }

  void check_state_registration() {
    const std::string alias = customer_state_alias(v_.state_entry);
    if (alias.empty() || alias == "EX" || !main_brazilian_) return;
    const std::string& state = v_.state_entry;
    const std::string number = digits(v_.state_registration);
    if (!number.empty()) {
      // A natural person's number here is an identity card.
      if (!v_.legal_entity) return;
      if (!Voq_Proc::ValidateIE(db::Value(alias), db::Value(number))) {
        refuse("A IE digitada é inválida para o estado de " + state + "!");
        return;
      }
      if (const auto other = other_holder("cust_docu_02", number))
        authorise("Já existe um cliente com esta mesma IE!(" + *other + ")",
                  "AUTORIZA IE DUPLICADA");
      return;
    }
    const std::string text = vb::Trim(v_.state_registration);
    if (!text.empty() && vb::UCase(text) != "ISENTO")
      refuse("A IE digitada é inválida para o estado de " + state +
             ". Se houver isenção informe ISENTO.");
  }

  void check_city(const std::string& city, const std::string& state_entry, const char* prefix) {
    const std::string alias = customer_state_alias(state_entry);
    if (blank(city) || blank(state_entry) || alias == "EX" || !main_brazilian_) return;
    db::Recordset rs = conn_.open(
        "SELECT count(*) FROM Cities INNER JOIN State_Province"
        " ON city_uf_ibge_code = stap_ibge_code"
        " WHERE voq_unaccent(city_desc::text) = voq_unaccent($1) AND stap_alia = $2",
        {db::Value(vb::Trim(city)), db::Value(alias)});
    if (rs.Fields(0).Value().to_long() == 0)
      refuse(prefix + ("\"" + city + "\"") +
             " não foi encontrada na tabela de municípios do IBGE para a UF \"" + alias + "\".");
  }

  // A saved customer's default seller, and with "ERP_CLI_TC_SENHA" its type, as stored.
  void check_stored_choices() {
    const std::string key = vb::Trim(v_.current_key);
    if (key.empty()) return;
    db::Recordset rs =
        conn_.open("SELECT cust_sell_fkey, cust_cuty_fkey FROM Customer WHERE cust_pkey = $1",
                   {db::Value(key)});
    const std::string seller = rs.EOF_() ? std::string() : core::trimmed(rs, "cust_sell_fkey");
    const std::string type = rs.EOF_() ? std::string() : core::trimmed(rs, "cust_cuty_fkey");
    if (vb::Trim(v_.seller_key) != seller)
      authorise("A alteração de vendedor padrão exige autorização.", "ALTERAR CAMPO VENDEDOR");
    if (Marn_Generic::GetSetting("ERP_CLI_TC_SENHA", &conn_) == "1" &&
        vb::Trim(v_.type_key) != type)
      authorise("A alteração de Tipo de Cliente exige autorização.", "ALTERAR TIPO CLIENTE");
  }

  void check_phones() {
    if (s_.customization_id != "QUENDA_CAMBUI") return;
    const struct {
      const std::string& text;
      const char* field;
    } phones[] = {{v_.phone_1, "TELEFONE 1"}, {v_.phone_2, "TELEFONE 2"}, {v_.mobile, "CELULAR"}};
    for (const auto& phone : phones) {
      if (blank(phone.text)) continue;
      const auto n = digits(phone.text).size();
      if (n != 10 && n != 11)
        refuse(std::string("Campo ") + phone.field +
               " inválido. Insira DDD + NÚMERO, devendo existir 10 ou 11 números no total.");
    }
  }

  db::Connection& conn_;
  const CustomerCheckValues& v_;
  const CustomerCheckSession& s_;
  bool branch_brazilian_ = false;
  bool main_brazilian_ = false;
  std::vector<Pendencia> items_;
};

}  // namespace

std::vector<Pendencia> customer_check_items(db::Connection& conn, const CustomerCheckValues& v,
                                            const CustomerCheckSession& session) {
  return CheckRun(conn, v, session).run();
}

bool customer_phone_warning(std::string_view phone_1) {
  if (blank(phone_1)) return false;
  const auto n = digits(phone_1).size();
  return n != 10 && n != 11;
}

bool customer_text_filled(std::string_view text) {
  const std::string t = vb::Trim(text);
  return !t.empty() && t != "__.___.___/____-__" && t != "___.___.___-__" && t != "_____-___";
}

std::string customer_branch_country(db::Connection& conn, std::string_view branch) {
  const auto country =
      first_text(conn, "SELECT site_coun FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
                 {db::Value(std::string(branch))});
  return country ? vb::UCase(*country) : std::string();
}

std::string customer_state_alias(std::string_view state_entry) { return vb::Left(state_entry, 2); }

std::optional<CustomerDuplicate> find_customer_duplicate(db::Connection& conn,
                                                         CustomerDuplicateField field,
                                                         std::string_view value,
                                                         std::string_view current_key) {
  if (value.empty()) return std::nullopt;
  const char* condition = nullptr;
  switch (field) {
    case CustomerDuplicateField::Name:
      condition = "btrim(voq_unaccent(cust_desc::text)) = btrim(voq_unaccent($1))";
      break;
    case CustomerDuplicateField::Document:
      condition = "btrim(cust_docu_01::text) = $1";
      break;
    case CustomerDuplicateField::Email:
      condition = "btrim(voq_unaccent(cust_inet_mail::text)) = btrim(voq_unaccent($1))";
      break;
  }
  db::Recordset rs =
      conn.open(std::string("SELECT cust_code, cust_desc FROM Customer WHERE ") + condition +
                    " AND ($2 = '' OR cust_pkey <> $2) ORDER BY cust_pkey LIMIT 1",
                {db::Value(std::string(value)), db::Value(std::string(current_key))});
  if (rs.EOF_()) return std::nullopt;
  return CustomerDuplicate{core::text_of(rs, "cust_code"), core::text_of(rs, "cust_desc")};
}

std::string customer_key_by_code(db::Connection& conn, std::string_view code) {
  return first_text(
             conn, "SELECT cust_pkey FROM Customer WHERE cust_code = $1 ORDER BY cust_pkey LIMIT 1",
             {db::Value(std::string(code))})
      .value_or(std::string());
}

}  // namespace registers
