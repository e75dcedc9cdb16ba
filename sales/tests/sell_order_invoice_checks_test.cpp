// The checks before a stored order is invoiced: the problems listed together for release, the
// invoicing days of the customer, and a clean order passing without a dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/clock_pin.h"
#include "sales/tests/sell_order_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"

namespace sales::test {
namespace {

class SellOrderInvoiceChecksTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    saved_factory_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(listed); });
    conn().execute_script(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55');"
        "UPDATE Customer SET cust_status = '2', cust_is___ente = '0',"
        " cust_docu_01 = '529.982.247-25', cust_coun = 'BRASIL', cust_city = 'Campinas',"
        " cust_stat = 'SP', cust_neib = 'Centro', cust_numb = '10' WHERE cust_pkey = 'C1';");
    if (scalar("SELECT 1 FROM Cities c JOIN State_Province p ON c.city_uf_ibge_code ="
               " p.stap_ibge_code WHERE c.city_desc = 'Campinas' AND p.stap_alia = 'SP'") ==
        "<none>") {
      conn().execute(
          "INSERT INTO Cities (city_ibge_code, city_desc, city_uf_ibge_code) SELECT '9999999',"
          " 'Campinas', stap_ibge_code FROM State_Province WHERE stap_alia = 'SP' LIMIT 1");
    }
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_factory_));
    SellOrderTest::TearDown();
  }
  std::string saved() {
    auto o = order("C1", "SERV");
    o->Seri = "1";
    EXPECT_TRUE(o->Save());
    return o->Pkey;
  }
  std::vector<std::string> listed;
  PendingDialogFactory saved_factory_;
};

TEST_F(SellOrderInvoiceChecksTest, ACleanOrderPassesWithoutADialog) {
  EXPECT_TRUE(Cls_Sell_Order().Validar_Faturamento(saved()));
  EXPECT_TRUE(listed.empty());
  EXPECT_FALSE(Cls_Sell_Order().Validar_Faturamento("NENHUM"));
}

TEST_F(SellOrderInvoiceChecksTest, EveryProblemIsListedTogetherAndBlocksTheInvoice) {
  const std::string key = saved();
  conn().execute_script(
      "UPDATE Customer SET cust_desc = 'X', cust_status = '10', cust_docu_01 = '111.111.111-12',"
      " cust_city = 'Campinass', cust_coun = 'ATLANTIDA' WHERE cust_pkey = 'C1'");
  EXPECT_FALSE(Cls_Sell_Order().Validar_Faturamento(key));
  EXPECT_EQ(listed,
            (std::vector<std::string>{
                "O Nome ou Razão Social do destinatário precisa ter entre 2 e 60 caracteres na "
                "NF-e. O tamanho atual é de 1 caracteres.",
                "O cliente encontra-se inativo e não pode ser faturado.",
                "O CPF do cliente é inválido. Corrija esta informação para que o faturamento seja "
                "permitido.",
                "A cidade do cliente \"Campinass\" não foi encontrada na tabela de municípios do "
                "IBGE para a UF \"SP\". Corrija esta informação para que o faturamento seja "
                "permitido.",
                "O país comercial \"ATLANTIDA\" deste cliente não consta na relação do Banco "
                "Central do Brasil (BACEN). Corrija esta informação para que o faturamento seja "
                "permitido."}));
}

TEST_F(SellOrderInvoiceChecksTest, TheCustomersInvoicingDaysAreAWindowOfTheMonth) {
  const std::string key = saved();
  struct Case {
    int first, last, day;
    bool listed;
  } cases[] = {{10, 20, 9, true},  {10, 20, 10, false}, {10, 20, 20, false},
               {10, 20, 21, true}, {25, 5, 27, true},   {0, 5, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last) + " on " +
                 std::to_string(c.day));
    conn().execute(
        "UPDATE Customer SET cust_faturamento_dia_inicio = $1, cust_faturamento_dia_fim = $2",
        {db::Value(c.first), db::Value(c.last)});
    voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 1, c.day, 10, 0, 0),
                              {&Session().Connection()});
    listed.clear();
    if (c.listed) host.answer(ui::vbOK);
    EXPECT_EQ(Cls_Sell_Order().Validar_Faturamento(key), !c.listed);
    EXPECT_EQ(listed.size(), c.listed ? 1u : 0u);
  }
}

}  // namespace
}  // namespace sales::test
