// The supplier record's checks before saving, over plain values on the real database: each
// case's pending items in their order, their kind and the release function.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "registers/supplier/supplier_checks.h"

namespace {

using namespace registers::supplier_record;

class SupplierChecksTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_ente, dist_code, dist_desc, dist_docu_01,"
        " dist_docu_02, dist_sell_fkey) VALUES ('01000012', '01', '000012', 'Doze',"
        " ' 11222333000181 ', '110042490114', 'S1')");
    conn().execute(
        "INSERT INTO country (coun_pkey, coun_desc, coun_codigo_bacen) VALUES"
        " ('T9001', 'ATLANTIDA', NULL)");
    conn().execute(
        "INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc, stap_coun_fkey)"
        " VALUES ('35', 'SP', 'São Paulo', '01001') ON CONFLICT DO NOTHING");
    conn().execute(
        "INSERT INTO Cities (city_ibge_code, city_desc, city_uf_ibge_code) VALUES"
        " ('3550308', 'São Paulo', '35') ON CONFLICT DO NOTHING");
  }

  static SupplierCheckValues valid() {
    SupplierCheckValues v;
    v.status_chosen = true;
    v.name_label = "Razão Social";
    v.name = "Nova";
    v.trade_name = "NOVA";
    v.country = "BRASIL";
    v.legal_entity = true;
    v.state_entry = "SP - São Paulo";
    return v;
  }

  std::vector<std::string> items(const SupplierCheckValues& v,
                                 const std::string& branch_country = "BRASIL",
                                 const std::string& customization = {}) {
    std::vector<std::string> out;
    for (const Pendencia& p :
         supplier_check_items(conn(), v, {"01", branch_country, customization}))
      out.push_back(std::to_string(p.Especie) + ":" + p.Descricao +
                    (p.Funcao_Liberacao.empty() ? "" : "@" + p.Funcao_Liberacao));
    return out;
  }
};

TEST_F(SupplierChecksTest, EachBadInputGivesItsMessageAndKind) {
  using Strings = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void(SupplierCheckValues&)> change;
    Strings expected;
  };
  const std::vector<Case> cases = {
      {"valid", [](SupplierCheckValues&) {}, {}},
      {"typed code empty",
       [](SupplierCheckValues& v) {
         v.manual_code = true;
         v.typed_code = "  ";
       },
       {"2:O tamanho do campo CÓDIGO obrigatoriamente deve possuir 6 posições"}},
      {"typed code taken as stored",
       [](SupplierCheckValues& v) {
         v.manual_code = true;
         v.typed_code = "12";
       },
       {"2:Já existe um fornecedor com este mesmo CÓDIGO!(Doze)"}},
      {"status, name, alias and country missing",
       [](SupplierCheckValues& v) {
         v.status_chosen = false;
         v.name = " ";
         v.trade_name = "";
         v.country = "";
       },
       {"2:O campo SITUAÇÃO é de preenchimento obrigatório",
        "2:O campo Razão Social é de preenchimento obrigatório",
        "2:O campo FANTASIA (APELIDO) é de preenchimento obrigatório",
        "2:O campo PAÍS é de preenchimento obrigatório"}},
      {"country outside the central bank's list",
       [](SupplierCheckValues& v) { v.country = "ATLANTIDA"; },
       {"2:O país comercial \"ATLANTIDA\" não consta na relação do Banco Central do Brasil "
        "(BACEN)."}},
      {"bad CNPJ skips the duplicate search",
       [](SupplierCheckValues& v) { v.document = "11.111.111/1111-11"; },
       {"2:O CNPJ digitado é inválido!"}},
      {"CNPJ of another supplier is releasable",
       [](SupplierCheckValues& v) { v.document = "11.222.333/0001-81"; },
       {"1:Já existe um fornecedor com este mesmo CNPJ!(01000012)"}},
      {"own CNPJ is no duplicate",
       [](SupplierCheckValues& v) {
         v.current_key = "01000012";
         v.document = "11.222.333/0001-81";
       },
       {}},
      {"bad CPF",
       [](SupplierCheckValues& v) {
         v.legal_entity = false;
         v.natural_person = true;
         v.document = "111.111.111-12";
       },
       {"2:O CPF digitado é inválido!"}},
      {"abroad: no document, IE or city check",
       [](SupplierCheckValues& v) {
         v.state_entry = "EX - Exterior";
         v.document = "123";
         v.state_registration = "999";
         v.city = "Lisboa";
       },
       {}},
      {"the issuing company's documents are never checked",
       [](SupplierCheckValues& v) {
         v.current_key = kIssuerSupplierKey;
         v.document = "11.111.111/1111-11";
       },
       {}},
      {"IE exempt in any case",
       [](SupplierCheckValues& v) { v.state_registration = " isento "; },
       {}},
      {"IE invalid for the state",
       [](SupplierCheckValues& v) { v.state_registration = "123"; },
       {"2:A IE digitada é inválida para o estado de SP - São Paulo!"}},
      {"IE of another supplier",
       [](SupplierCheckValues& v) { v.state_registration = "110.042.490.114"; },
       {"1:Já existe um fornecedor com esta mesma IE!(01000012)"}},
      {"unknown city",
       [](SupplierCheckValues& v) { v.city = "Xique-Xique"; },
       {"2:A cidade comercial \"Xique-Xique\" não foi encontrada na tabela de municípios do IBGE "
        "para a UF \"SP\"."}},
      {"known city, any case", [](SupplierCheckValues& v) { v.city = "SÃO PAULO"; }, {}},
      {"known city, typed without its accents",
       [](SupplierCheckValues& v) { v.city = "Sao Paulo"; },
       {}},
      {"marked fields in order",
       [](SupplierCheckValues& v) {
         v.required = {{"ENDEREÇO COMERCIAL", false}, {"TELEFONE", true}, {"CNPJ:", false}};
       },
       {"2:O campo ENDEREÇO COMERCIAL é de preenchimento obrigatório",
        "2:O campo CNPJ: é de preenchimento obrigatório"}},
      {"e-mails, one message per bad address",
       [](SupplierCheckValues& v) { v.email = "a@b.com; sem-arroba.com;"; },
       {"2:O endereço de e-mail informado [sem-arroba.com] não parece válido.",
        "2:O endereço de e-mail informado [] não parece válido."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SupplierCheckValues v = valid();
    c.change(v);
    EXPECT_EQ(items(v), c.expected);
  }
}

TEST_F(SupplierChecksTest, BranchAbroadSkipsTheBrazilianChecks) {
  SupplierCheckValues v = valid();
  v.country = "ATLANTIDA";
  v.document = "11.111.111/1111-11";
  v.city = "Xique-Xique";
  EXPECT_TRUE(items(v, "PORTUGAL").empty());
}

TEST_F(SupplierChecksTest, TypeRequiredBySettingAndSellerChangeInTheQuendaInstallation) {
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '1' WHERE sett_pkey = 'TIPO_FORN_OBRIGATORIO'");
  SupplierCheckValues v = valid();
  v.current_key = "01000012";
  v.seller_chosen = true;
  v.seller_key = "S2";
  EXPECT_EQ(items(v), std::vector<std::string>{
                          "2:O campo TIPO DE FORNECEDOR é de preenchimento obrigatório"});
  EXPECT_EQ(
      items(v, "BRASIL", kSellerChangeCustomization),
      (std::vector<std::string>{"2:O campo TIPO DE FORNECEDOR é de preenchimento obrigatório",
                                "1:A alteração de Vendedor exige autorização.@ALTERAR VENDEDOR"}));
  v.type_chosen = true;
  v.seller_key = "S1";
  EXPECT_TRUE(items(v, "BRASIL", kSellerChangeCustomization).empty());
}

}  // namespace
