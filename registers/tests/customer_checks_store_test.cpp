// The customer card's checks before saving over plain values, on the real database: each check
// alone against a customer that passes them all, several problems together in the order of the
// checks, and the reads of the field warnings (duplicates ignoring case and accents).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "registers/carrier/carrier_store.h"
#include "registers/customer/customer_check_store.h"

namespace {

using registers::CustomerCheckSession;
using registers::CustomerCheckValues;
using registers::CustomerDuplicateField;

constexpr int kRefused = Especie_Nao_Permitido;
constexpr int kAuthorise = Especie_Autorizacao;

struct Item {
  int kind;
  std::string text;
  std::string function;
  bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Item& i) {
  return os << "{" << i.kind << ", \"" << i.text << "\", \"" << i.function << "\"}";
}

// A legal entity of São Paulo that passes every check.
CustomerCheckValues valid_customer() {
  CustomerCheckValues v;
  v.type_chosen = true;
  v.type_key = "0100001";
  v.status_chosen = true;
  v.name_label = "Razão Social";
  v.name = "ACME COMÉRCIO LTDA";
  v.trade_name = "ACME";
  v.country = v.billing_country = v.delivery_country = "BRASIL";
  v.legal_entity = true;
  v.document = "45.321.678/0001-04";
  v.state_entry = v.delivery_state_entry = v.billing_state_entry = "SP - São Paulo";
  v.state_registration = "123.456.785.016";
  v.city = v.delivery_city = v.billing_city = "São Paulo";
  v.email = "compras@acme.com.br";
  v.seller_key = "0100101";
  v.phone_1 = "(11) 3333-4444";
  return v;
}

class CustomerChecksStoreTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().CompanyCode = "01";
    clear_seeded({"Cities"});
    conn().execute(
        "INSERT INTO Cities (city_ibge_code, city_desc, city_uf, city_uf_ibge_code)"
        " VALUES ('3550308', 'SÃO PAULO', 'SP', '35'), ('3304557', 'RIO DE JANEIRO', 'RJ', '33')");
    conn().execute(
        "INSERT INTO country (coun_pkey, coun_desc, coun_codigo_bacen) VALUES"
        " ('01002', 'LÍBANO', '2313'), ('01003', 'ATLÂNTIDA', '')");
    // The saved customer the duplicate checks meet, and the one being edited.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_docu_01, cust_docu_02,"
        " cust_inet_mail, cust_sell_fkey, cust_cuty_fkey) VALUES"
        " ('01000123', '000123', '  OUTRA EMPRESA ', '52998224725', '110042490114',"
        "  'Vendas@Outra.com', '0100101', '0100001'),"
        " ('01000200', '000200', 'ACME COMERCIO LTDA', '11222333000181 ', NULL,"
        "  'compras@acme.com.br', ' 0100101 ', '0100001')");
  }

  std::vector<Item> items(const CustomerCheckValues& v, const CustomerCheckSession& s = {}) {
    std::vector<Item> out;
    for (const auto& p : registers::customer_check_items(conn(), v, s))
      out.push_back({p.Especie, p.Descricao, p.Funcao_Liberacao});
    return out;
  }

  void setting(const char* key, const char* value) {
    Marn_Generic::SaveSetting(key, "S", value, "", "VoqMarn");
  }
};

TEST_F(CustomerChecksStoreTest, AValidCustomerPassesEveryCheck) {
  EXPECT_EQ(items(valid_customer()), std::vector<Item>{});
  // Editing the customer whose documents these are: its own row is no duplicate.
  CustomerCheckValues own = valid_customer();
  own.current_key = "01000200";
  own.document = "11.222.333/0001-81";
  EXPECT_EQ(items(own), std::vector<Item>{});
}

struct CheckCase {
  const char* name;
  std::function<void(CustomerCheckValues&)> change;
  std::vector<Item> expected;
};

TEST_F(CustomerChecksStoreTest, EachCheckAlone) {
  const std::vector<CheckCase> cases = {
      {"empty manual code",
       [](auto& v) {
         v.manual_code = true;
         v.typed_code = "  ";
       },
       {{kRefused, "O tamanho do campo CÓDIGO obrigatoriamente deve possuir 6 posições", ""}}},
      {"manual code taken as typed",
       [](auto& v) {
         v.manual_code = true;
         v.typed_code = "000123";
       },
       {{kRefused, "Já existe um cliente com este mesmo CÓDIGO!(OUTRA EMPRESA)", ""}}},
      {"manual code compared unpadded",
       [](auto& v) {
         v.manual_code = true;
         v.typed_code = "123";
       },
       {}},
      {"no type, no status",
       [](auto& v) { v.type_chosen = v.status_chosen = false; },
       {{kRefused, "O campo TIPO DE CLIENTE é de preenchimento obrigatório", ""},
        {kRefused, "O campo SITUAÇÃO é de preenchimento obrigatório", ""}}},
      {"empty name",
       [](auto& v) { v.name = "   "; },
       {{kRefused, "O campo Razão Social é de preenchimento obrigatório", ""}}},
      {"name of 61 characters",
       [&](auto& v) { v.name = "Ç" + std::string(60, 'A'); },
       {{kAuthorise,
         "O campo Razão Social possui mais de 60 caracteres, o que excede o limite aceito pela "
         "Nota Fiscal Eletrônica, embora o sistema permita tamanhos maiores. Por favor, confirme "
         "essa posição.",
         ""}}},
      {"name of 60 characters with accents",
       [](auto& v) { v.name = "É" + std::string(59, 'A'); },
       {}},
      {"empty trade name",
       [](auto& v) { v.trade_name = ""; },
       {{kRefused, "O campo FANTASIA (APELIDO) é de preenchimento obrigatório", ""}}},
      {"countries empty",
       [](auto& v) { v.country = v.billing_country = v.delivery_country = ""; },
       {{kRefused, "O campo PAÍS é de preenchimento obrigatório", ""},
        {kRefused, "O campo PAÍS DE COBRANÇA é de preenchimento obrigatório", ""},
        {kRefused, "O campo PAÍS DE ENTREGA é de preenchimento obrigatório", ""}}},
      {"countries outside the central bank's list",
       [](auto& v) {
         v.country = "Narnia";
         v.billing_country = "ATLÂNTIDA";
         v.delivery_country = "libano";
       },
       {{kRefused,
         "O país comercial \"Narnia\" não consta na relação do Banco Central do Brasil (BACEN).",
         ""},
        {kRefused,
         "O país de cobrança \"ATLÂNTIDA\" não consta na relação do Banco Central do Brasil "
         "(BACEN).",
         ""}}},
      {"mandatory fields",
       [](auto& v) {
         v.required = {{"CEP", false}, {"BAIRRO", true}, {"CANAL DE VENDAS", false}};
       },
       {{kRefused, "O campo CEP é de preenchimento obrigatório", ""},
        {kRefused, "O campo CANAL DE VENDAS é de preenchimento obrigatório", ""}}},
      {"invalid CNPJ",
       [](auto& v) { v.document = "45.321.678/0001-05"; },
       {{kRefused, "O CNPJ digitado é inválido!", ""}}},
      {"invalid CPF",
       [](auto& v) {
         v.legal_entity = false;
         v.natural_person = true;
         v.document = "529.982.247-24";
         v.state_registration = "12.345.678-9";  // an identity card: not tested
       },
       {{kRefused, "O CPF digitado é inválido!", ""}}},
      {"CPF of another customer",
       [](auto& v) {
         v.legal_entity = false;
         v.natural_person = true;
         v.document = "529.982.247-25";
         v.state_registration = "";
       },
       {{kAuthorise, "Já existe um cliente com este mesmo CPF!(000123)",
         "AUTORIZA CPF/CNPJ DUPLICADO"}}},
      {"CNPJ of another customer (stored with blanks)",
       [](auto& v) { v.document = "11222333000181"; },
       {{kAuthorise, "Já existe um cliente com este mesmo CNPJ!(000200)",
         "AUTORIZA CPF/CNPJ DUPLICADO"}}},
      {"the consumer customer's documents are not tested",
       [](auto& v) {
         v.current_key = "01000000";
         v.document = "123";
         v.delivery_document = "456";
         v.seller_key = "";
       },
       {}},
      {"delivery documents",
       [](auto& v) { v.delivery_document = "529.982.247-24"; },
       {{kRefused, "O CPF do Local de Entrega é inválido!", ""}}},
      {"delivery CNPJ",
       [](auto& v) { v.delivery_document = "11222333000182"; },
       {{kRefused, "O CNPJ do Local de Entrega é inválido!", ""}}},
      {"delivery document of another length",
       [](auto& v) { v.delivery_document = "12345"; },
       {{kRefused, "O CNPJ ou CPF do Local de Entrega é inválido!", ""}}},
      {"invalid state registration",
       [](auto& v) { v.state_registration = "123.456.785.017"; },
       {{kRefused, "A IE digitada é inválida para o estado de SP - São Paulo!", ""}}},
      {"state registration of another customer",
       [](auto& v) { v.state_registration = "110.042.490.114"; },
       {{kAuthorise, "Já existe um cliente com esta mesma IE!(01000123)",
         "AUTORIZA IE DUPLICADA"}}},
      {"exemption in any letter case", [](auto& v) { v.state_registration = " isento "; }, {}},
      {"state registration without digits",
       [](auto& v) { v.state_registration = "PENDENTE"; },
       {{kRefused,
         "A IE digitada é inválida para o estado de SP - São Paulo. Se houver isenção informe "
         "ISENTO.",
         ""}}},
      {"cities outside their states",
       [](auto& v) {
         v.city = "Sao Paulo";  // accents do not matter
         v.delivery_city = "Rio de Janeiro";
         v.billing_city = "Atlântida";
       },
       {{kRefused,
         "A cidade de entrega \"Rio de Janeiro\" não foi encontrada na tabela de municípios do "
         "IBGE para a UF \"SP\".",
         ""},
        {kRefused,
         "A cidade de cobrança \"Atlântida\" não foi encontrada na tabela de municípios do IBGE "
         "para a UF \"SP\".",
         ""}}},
      {"a foreign main address",
       [](auto& v) {
         v.state_entry = "EX - Exterior";
         v.document = "123";
         v.state_registration = "X";
         v.city = "Paris";
       },
       {}},
      {"doubtful e-mail",
       [](auto& v) { v.email = " compras@acme "; },
       {{kAuthorise, "O endereço de e-mail informado [compras@acme] não parece válido.", ""}}},
      {"telephone of 9 digits outside the customisation",
       [](auto& v) { v.phone_1 = "333344445"; },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CustomerCheckValues v = valid_customer();
    c.change(v);
    EXPECT_EQ(items(v), c.expected);
  }
}

TEST_F(CustomerChecksStoreTest, BranchesOutsideBrazilSkipTheirChecks) {
  CustomerCheckValues v = valid_customer();
  v.country = "Narnia";
  v.delivery_document = "12345";
  v.document = "11.222.333/0001-82";
  v.city = "Nowhere";
  conn().execute(
      "INSERT INTO Site (site_pkey, site_code, site_coun) VALUES ('01002', '002', 'Peru')");
  // The user's branch decides the countries and the delivery document.
  EXPECT_EQ(items(v, {"01", "002", ""}),
            (std::vector<Item>{{kRefused, "O CNPJ digitado é inválido!", ""},
                               {kRefused,
                                "A cidade comercial \"Nowhere\" não foi encontrada na tabela de "
                                "municípios do IBGE para a UF \"SP\".",
                                ""}}));
  // Branch 001 decides the main document, the state registration and the cities.
  conn().execute("UPDATE Site SET site_coun = 'Peru' WHERE site_code = '001'");
  v.state_registration = "PENDENTE";
  EXPECT_EQ(items(v, {"01", "002", ""}), std::vector<Item>{});
}

TEST_F(CustomerChecksStoreTest, SavedCustomersSellerAndTypeChanges) {
  CustomerCheckValues v = valid_customer();
  v.current_key = "01000200";
  v.seller_key = "";
  v.type_key = "0100002";
  const Item seller{kAuthorise, "A alteração de vendedor padrão exige autorização.",
                    "ALTERAR CAMPO VENDEDOR"};
  const Item type{kAuthorise, "A alteração de Tipo de Cliente exige autorização.",
                  "ALTERAR TIPO CLIENTE"};
  EXPECT_EQ(items(v), std::vector<Item>{seller});
  setting("ERP_CLI_TC_SENHA", "1");
  EXPECT_EQ(items(v), (std::vector<Item>{seller, type}));
  // A new customer is never asked.
  v.current_key = "";
  v.document = "";
  EXPECT_EQ(items(v), std::vector<Item>{});
}

TEST_F(CustomerChecksStoreTest, BillingLengthBlocksOnlyWithItsSetting) {
  CustomerCheckValues v = valid_customer();
  v.billing_address_too_long = true;
  setting("BILL_ADRR_MAX_LEN_BLOCK", "0");
  EXPECT_EQ(items(v), std::vector<Item>{});
  setting("BILL_ADRR_MAX_LEN_BLOCK", "1");
  EXPECT_EQ(items(v), (std::vector<Item>{{kRefused,
                                          "A quantidade de caracteres no endereço de cobrança "
                                          "(Endereço + Numero + Complemento) ultrapassa a "
                                          "quantidade permitida.",
                                          ""}}));
}

TEST_F(CustomerChecksStoreTest, TelephonesUnderTheCustomisationAndTheSoftWarning) {
  CustomerCheckValues v = valid_customer();
  v.phone_1 = "3333-4444";
  v.phone_2 = "(11) 3333-4444";
  v.mobile = "119999988887";
  EXPECT_EQ(items(v, {"01", "001", "QUENDA_CAMBUI"}),
            (std::vector<Item>{
                {kRefused,
                 "Campo TELEFONE 1 inválido. Insira DDD + NÚMERO, devendo existir 10 ou 11 "
                 "números no total.",
                 ""},
                {kRefused,
                 "Campo CELULAR inválido. Insira DDD + NÚMERO, devendo existir 10 ou 11 números "
                 "no total.",
                 ""}}));
  EXPECT_TRUE(registers::customer_phone_warning("333344445"));
  EXPECT_FALSE(registers::customer_phone_warning("(11) 99999-8888"));
  EXPECT_FALSE(registers::customer_phone_warning("  "));
}

TEST_F(CustomerChecksStoreTest, SeveralProblemsInTheOrderOfTheChecks) {
  CustomerCheckValues v = valid_customer();
  v.email = "x";
  v.name = std::string(70, 'B');
  v.status_chosen = false;
  const auto got = items(v);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].text, "O campo SITUAÇÃO é de preenchimento obrigatório");
  EXPECT_EQ(got[1].kind, kAuthorise);
  EXPECT_EQ(got[2].text, "O endereço de e-mail informado [x] não parece válido.");
}

TEST_F(CustomerChecksStoreTest, FilledTextIgnoresEmptyMasks) {
  for (const char* empty : {"", "  ", "__.___.___/____-__", "___.___.___-__", "_____-___"})
    EXPECT_FALSE(registers::customer_text_filled(empty)) << empty;
  EXPECT_TRUE(registers::customer_text_filled("01310-100"));
}

TEST_F(CustomerChecksStoreTest, DuplicatesIgnoreCaseAccentsAndTheShownCustomer) {
  using F = CustomerDuplicateField;
  struct Case {
    F field;
    const char* value;
    const char* current;
    const char* code;  // "" for none
  };
  const Case cases[] = {
      {F::Name, "acme comércio ltda", "", "000200"},
      {F::Name, "ACME COMERCIO LTDA", "01000200", ""},
      {F::Name, "outra empresa", "01000200", "000123"},
      {F::Name, "O'Brien", "", ""},
      {F::Document, "11222333000181", "", "000200"},
      {F::Document, "52998224725", "01000123", ""},
      {F::Email, "VENDAS@OUTRA.COM", "", "000123"},
      {F::Email, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const auto dup = registers::find_customer_duplicate(conn(), c.field, c.value, c.current);
    EXPECT_EQ(dup ? dup->code : std::string(), c.code);
  }
  EXPECT_EQ(registers::find_customer_duplicate(conn(), F::Name, "Outra Empresa", "")->name,
            "  OUTRA EMPRESA ");
}

TEST_F(CustomerChecksStoreTest, CustomerByCodeAndCarrierByKey) {
  EXPECT_EQ(registers::customer_key_by_code(conn(), "000123"), "01000123");
  EXPECT_EQ(registers::customer_key_by_code(conn(), "123"), "");
  conn().execute(
      "INSERT INTO carrier (carr_pkey, carr_code, carr_desc) VALUES ('01007', '007', "
      "' TRANSPORTES ')");
  const auto carrier = registers::carrier_by_key(conn(), "01007");
  ASSERT_TRUE(carrier);
  EXPECT_EQ(carrier->code, "007");
  EXPECT_EQ(carrier->description, "TRANSPORTES");
  EXPECT_FALSE(registers::carrier_by_key(conn(), "01008"));
}

}  // namespace
