// The item-add flow hook: the installation's function named by a setting accepts or refuses
// an item, and a setting that is not a plain function name never runs.
#include <gtest/gtest.h>

#include <string>

#include "platform/vb/error.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderItemFlowTest : public SellOrderTest {};

TEST_F(SellOrderItemFlowTest, TheNamedFunctionAnswersForTheItem) {
  Cls_Sell_Order_Item item;
  ItemAddFlowArgs args;
  args.sProd_Pkey = "P9";
  args.dQuantidade = 2.5;
  EXPECT_FALSE(item.Interceptar_Fluxo_ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO(args));  // no setting

  std::string params;
  for (int n = 1; n <= 20; ++n) params += ", j" + std::to_string(n) + " numeric";
  conn().execute_script(
      "CREATE FUNCTION SP_FLUXO_VENDAS_SEBI_SELI_ADD_ITEM_V01(orc boolean, sessa integer, site"
      " varchar, cust varchar, seri varchar, moty varchar, sell1 varchar, sell2 varchar, almx"
      " uuid, prod varchar, qtde numeric, bruto numeric, liquido numeric, entrega date, lista"
      " integer" +
      params +
      ") RETURNS TABLE (Sucesso boolean, Mensagem text) LANGUAGE sql AS $$ SELECT prod <> 'P9',"
      " 'Bloqueado: ' || prod || ' ' || qtde::text $$;"
      "CREATE FUNCTION fluxo_vazio() RETURNS TABLE (Sucesso boolean, Mensagem text) LANGUAGE sql"
      " AS $$ SELECT true, 'x' WHERE false $$;");
  setting("ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO", "SP_FLUXO_VENDAS_SEBI_SELI_ADD_ITEM_V01");
  auto answer = item.Interceptar_Fluxo_ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO(args);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->Fields("Sucesso").Value().to_bool());
  EXPECT_EQ(answer->Fields("Mensagem").Value().text_or_empty(), "Bloqueado: P9 2.5000");

  setting("ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO", "fluxo_vazio");
  EXPECT_FALSE(item.Interceptar_Fluxo_ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO(args));

  setting("ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO", "fluxo_vazio(); DROP TABLE Product; --");
  EXPECT_THROW(item.Interceptar_Fluxo_ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO(args), vb::RuntimeError);
  EXPECT_NE(scalar("SELECT to_regclass('product')::text"), "<null>");
}

}  // namespace
}  // namespace sales::test
