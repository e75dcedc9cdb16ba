// The recipient and carrier checks before an NF-e: each failed check one critical pendency,
// loaded from a sales order or from an outgoing document.
#include <gtest/gtest.h>

#include "fiscal/nfe/Cls_NFe_Validation.h"
#include "fiscal/nfe/tests/nfe_fixture.h"
#include "security/rights/Cls_Security.h"

namespace fiscal::nfe::test {
namespace {

class NfeValidationTest : public NfeTest {
 protected:
  void SetUp() override {
    NfeTest::SetUp();
    conn().execute_script(
        "INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc) VALUES ('35', 'SP',"
        " 'São Paulo') ON CONFLICT DO NOTHING;"
        "INSERT INTO Cities (city_ibge_code, city_desc, city_uf_ibge_code) VALUES ('3550308',"
        " 'São Paulo', '35') ON CONFLICT DO NOTHING;"
        "INSERT INTO Country (coun_pkey, coun_desc, coun_codigo_bacen) VALUES ('BR', 'Brasil',"
        " '1058'), ('XX', 'Atlântida', ' ') ON CONFLICT DO NOTHING;"
        "INSERT INTO Customer_Type (cuty_pkey, cuty_faturamento) VALUES ('OK', 1), ('NAO', 0);"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('55', ' 55 '), ('65', '65');"
        "INSERT INTO Carrier (carr_pkey, carr_is___ente, carr_stat) VALUES ('T', 1, 'SP'),"
        " ('TX', 0, 'ZZ');");
  }
  // A customer of São Paulo with a valid CNPJ and an exempt registration, then `change`.
  void customer(const std::string& key, const std::string& change = "") {
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_cuty_fkey, cust_stat, cust_is___ente,"
        " cust_docu_01, cust_docu_02, cust_neib, cust_numb, cust_city, cust_coun) VALUES ($1,"
        " 'EMPRESA', 'OK', 'sp', 1, '11.222.333/0001-81', 'ISENTO', 'Centro', '10', 'São Paulo',"
        " 'Brasil')",
        {db::Value(key)});
    if (!change.empty())
      conn().execute("UPDATE Customer SET " + change + " WHERE cust_pkey = $1", {db::Value(key)});
  }
  std::vector<std::string> check_order(const std::string& customer_key,
                                       const std::string& order_change = "") {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_cust_fkey, vivi_seri) VALUES ($1, $2,"
        " '55')",
        {db::Value("V" + customer_key), db::Value(customer_key)});
    if (!order_change.empty())
      conn().execute("UPDATE Sell_Order SET " + order_change + " WHERE vivi_pkey = $1",
                     {db::Value("V" + customer_key)});
    Cls_NFe_Validation v;
    v.VoqLoad_SellOrder("V" + customer_key);
    return run(v);
  }
  static std::vector<std::string> run(const Cls_NFe_Validation& v) {
    Cls_Security sec;
    const bool ok = v.Validate(sec);
    std::vector<std::string> out;
    for (const auto& p : sec.pendencias()) out.push_back(p.Descricao);
    EXPECT_EQ(ok, out.empty());
    return out;
  }
};

using Messages = std::vector<std::string>;

TEST_F(NfeValidationTest, SalesOrderRecipientsAndCarriers) {
  struct Case {
    const char* customer_change;
    const char* order_change;
    Messages expected;
  };
  const Case cases[] = {
      {"", "", {}},
      {"cust_desc = repeat('N', 65)",
       "",
       {"O Nome ou Razão Social do destinatário precisa ter entre 2 e 60 caracteres na NF-e. O "
        "tamanho atual é de 65 caracteres."}},
      {"cust_cuty_fkey = 'NAO', cust_status = '10'",
       "",
       {"O Tipo de Cliente definido em seu cadastro proíbe o faturamento. Altere o tipo de "
        "cliente para um tipo liberado ou então reveja a configuração do tipo atual.",
        "O cliente encontra-se inativo e não pode ser utilizado."}},
      {"cust_is___ente = 0, cust_docu_01 = '111.111.111-11', cust_neib = NULL, cust_numb = ''",
       "",
       {"O CPF do destinatário é inválido.", "O bairro do destinatário não foi preenchido.",
        "O número do endereço do destinatário não foi preenchido."}},
      {"cust_docu_01 = '11222333000180', cust_city = 'Cidade Inexistente', cust_coun = 'Atlântida'",
       "",
       {"O CNPJ do destinatário é inválido.",
        "A cidade do destinatário \"Cidade Inexistente\" não foi encontrada na tabela de "
        "municípios do IBGE "
        "para a UF \"SP\".",
        "O país comercial \"Atlântida\" deste destinatário não consta na relação do Banco Central "
        "do Brasil (BACEN)."}},
      // Abroad: no document, registration or city check, but the country still.
      {"cust_stat = 'EX', cust_docu_01 = '', cust_city = 'Lisboa'", "", {}},
      {"",
       "vivi_carr_fkey = 'TX', vivi_carr_docu_01 = '12345678900'",
       {"O CPF da transportadora é inválido.", "A UF da transportadora é inválida (UF: ZZ)"}},
      {"", "vivi_carr_fkey = 'T', vivi_carr_docu_01 = '11222333000181'", {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string key = "C" + std::to_string(++n);
    customer(key, c.customer_change);
    EXPECT_EQ(check_order(key, c.order_change), c.expected) << c.customer_change << c.order_change;
  }
  // The default consumer gets no CPF check; a state "S" passes the state test.
  customer("01000000", "cust_is___ente = 0, cust_docu_01 = '00000000000'");
  EXPECT_EQ(check_order("01000000"), Messages{});
}

TEST_F(NfeValidationTest, OutgoingDocumentsOfAnExportNeedThePlaceOfShipment) {
  customer("C", "cust_stat = 'EX'");
  document("D", "001", "65", "65");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_cust_fkey = 'C', fiou_deli_stat = 'ex',"
      " fiou_cust_desc = repeat('N', 80) WHERE fiou_pkey = 'D'");
  Cls_NFe_Validation v;
  v.VoqLoad_Fiou("D");
  // Model 65: no name-length check.
  EXPECT_EQ(run(v), (Messages{"A UF do Local de Embarque é inválida ou não está preenchida.",
                              "A operação é de exportação mas o Local de Embarque não foi "
                              "especificado."}));
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_ex_uf_embarque = 'SP',"
      " fiou_ex_local_embarque = 'Porto de Santos'");
  v.VoqLoad_Fiou("D");
  EXPECT_EQ(run(v), Messages{});
}

TEST_F(NfeValidationTest, AnEmptySnapshotMissesTheAddress) {
  Cls_NFe_Validation v;
  EXPECT_EQ(run(v).size(), 5u);
}

}  // namespace
}  // namespace fiscal::nfe::test
