// The counter's look-up fields through the test Host on the real database: the carrier and the
// transport fields it fills, the payment condition's code box, the maintenance list's customer
// filter, the payment types an instalment may take, and the list's prints and invoicing.
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/tests/counter_sale_fixture.h"

namespace sales::test {
namespace {

TEST_F(CounterSaleTest, ATypedCarrierFillsItsTransportFieldsAndAnUnknownOneEmptiesThem) {
  conn().execute_script(
      "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc, carr_is___ente, carr_docu_01,"
      " carr_adrr, carr_numb, carr_neib, carr_zip, carr_city) VALUES"
      " ('010007', '0007', 'Transportes Sete', 1, '12345678000199', 'Rua das Cargas', '70',"
      " 'Centro', '13010000', 'Campinas'),"
      " ('010008', '0008', 'João Frete', 2, '12345678909', NULL, NULL, NULL, NULL, NULL);");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  EXPECT_FALSE(f.txtCarr_Endereco.Enabled());
  f.perDET_Carrier.SetCode("7");
  f.perDET_Carrier.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perDET_Carrier.Code(), "0007");
  EXPECT_EQ(f.perDET_Carrier.Description(), "Transportes Sete");
  EXPECT_EQ(f.lblDocu_01.Caption(), "CNPJ:");
  EXPECT_EQ(f.txtDocu_01.Text(), "12.345.678/0001-99");
  EXPECT_EQ(f.txtCarr_CEP.Text(), "13010-000");
  EXPECT_EQ(f.txtCarr_Cidade.Text(), "Campinas");
  EXPECT_TRUE(f.txtCarr_Endereco.Enabled());
  f.perDET_Carrier.SetCode("8");
  f.perDET_Carrier.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.lblDocu_01.Caption(), "CPF:");
  EXPECT_EQ(f.txtDocu_01.Text(), "123.456.789-09");
  EXPECT_EQ(f.txtCarr_Endereco.Text(), "");
  // A code no carrier has: the fields are emptied and locked.
  f.perDET_Carrier.SetCode("9");
  f.perDET_Carrier.RaiseLookup(ui::kLookupCode);
  EXPECT_TRUE(f.perDET_Carrier.Description().empty());
  EXPECT_EQ(f.txtDocu_01.Text().find_first_of("0123456789"), std::string::npos);
  EXPECT_FALSE(f.txtCarr_Cidade.Enabled());
}

TEST_F(CounterSaleTest, TheConditionCodeBoxUnselectsAndSelectsTheCondition) {
  conn().execute(
      "INSERT INTO Installmenting (tall_pkey, tall_desc, tall_util_day) VALUES ('010045',"
      " 'A VISTA', 1)");
  product("P1", 100);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  add_item(f, "P1", "1");
  f.cboDET_Condicao_Pagamento.SetListIndex(1);  // 30/60/90, before "A VISTA"
  ASSERT_EQ(f.txtCondicao_Pagamento_Code.Text(), "030");
  // Typing another code unselects the condition and keeps what is typed.
  f.txtCondicao_Pagamento_Code.user_type("1");
  EXPECT_EQ(f.cboDET_Condicao_Pagamento.ListIndex(), -1);
  EXPECT_EQ(f.txtCondicao_Pagamento_Code.Text(), "0301");
  // Enter selects the condition of the code, zero-filled to four digits.
  f.txtCondicao_Pagamento_Code.SetText("45");
  f.txtCondicao_Pagamento_Code.user_type("\r");
  EXPECT_EQ(f.cboDET_Condicao_Pagamento.ListIndex(), 2);
  f.txtCondicao_Pagamento_Code.SetText("99");
  f.txtCondicao_Pagamento_Code.user_type("\r");
  EXPECT_EQ(f.cboDET_Condicao_Pagamento.ListIndex(), -1);
  EXPECT_EQ(f.ActiveControl(), &f.txtCondicao_Pagamento_Code);
}

TEST_F(CounterSaleTest, AnInstalmentIsOfferedThePaymentTypesOfItsDaysAndOfTheCustomer) {
  conn().execute_script(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_tipo_uso, acpa_inativo)"
      " VALUES ('001', 'CARTEIRA', 1, 0), ('002', 'BOLETO', 2, 0), ('003', 'DINHEIRO', 3, 0),"
      " ('004', 'CHEQUE ANTIGO', 2, 1);"
      "INSERT INTO Installmenting (tall_pkey, tall_desc, tall_util_day) VALUES ('010045',"
      " 'ENTRADA E 30', 1);"
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
      " tald_perc) VALUES ('E0', '010045', '1', 0, 50), ('E1', '010045', '2', 30, 50);");
  product("P1", 100);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  add_item(f, "P1", "1");
  f.cboDET_Condicao_Pagamento.SetListIndex(2);  // after 30/60/90
  ASSERT_EQ(f.Parcelas().size(), 2u);
  const auto offered = [&](int row) {
    f.rptDuplicatas.SetSelectedItem(&f.rptDuplicatas.Item(row));
    f.rptDuplicatas_SelectionChanged();
    std::string list;
    for (int i = 0; i < f.cboDuplicatas_Tipo_Pagamento.ListCount(); ++i)
      list += "[" + f.cboDuplicatas_Tipo_Pagamento.List(i) + "]";
    return list;
  };
  EXPECT_EQ(offered(1), "[][001 - CARTEIRA][003 - DINHEIRO]");  // at once
  EXPECT_EQ(offered(2), "[][002 - BOLETO][001 - CARTEIRA]");    // in 30 days
  f.cboDuplicatas_Tipo_Pagamento.SetListIndex(1);
  f.cmdDuplicatas_Tipo_Click();
  EXPECT_EQ(f.Parcelas()[1].payment_type, "002");
  EXPECT_EQ(f.rptDuplicatas.Item(2).SubItems(4), "BOLETO");
  // The empty entry takes the type away again.
  f.cboDuplicatas_Tipo_Pagamento.SetListIndex(0);
  f.cmdDuplicatas_Tipo_Click();
  EXPECT_EQ(f.Parcelas()[1].payment_type, "");
  // A customer with types of their own is offered only those.
  conn().execute(
      "INSERT INTO Customer_Account_Payment_Type (cupt_pkey, cupt_cust_fkey, cupt_acpa_fkey)"
      " VALUES ('T1', '01000001', '001')");
  f.perDET_Customer.SetCode("1");
  f.perDET_Customer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(offered(2), "[][001 - CARTEIRA]");
}

TEST_F(CounterSaleTest, TheMaintenanceListFiltersByCustomerAndInvoicesNoOrderTwice) {
  product("P1", 10);
  Form& f = open();
  for (const char* customer : {"0", "1"}) {
    f.cmdLIVRE_Novo_Pedido_Click();
    f.perDET_Customer.SetCode(customer);
    f.perDET_Customer.RaiseLookup(ui::kLookupCode);
    f.cboDET_Condicao_Pagamento.SetListIndex(1);
    add_item(f, "P1", "1");
    close_with_save();
    host.answer(ui::vbYes);
    f.Salvar_Documento();
  }
  ASSERT_EQ(scalar("SELECT count(*) FROM Sell_Order"), "2");
  f.tabBalcao.SetTab(Form::kManutencao);
  f.perMAN_Customer.SetCode("1");
  f.perMAN_Customer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perMAN_Customer.Code(), "000001");
  EXPECT_EQ(f.perMAN_Customer.Description(), "Cliente Um");
  f.cmdMAN_Atualizar.Click();
  ASSERT_EQ(list_count(f), 1);
  f.cmdMAN_Limpar_Click();
  f.cmdMAN_Atualizar.Click();
  EXPECT_EQ(list_count(f), 2);
  // An order invoiced in part is not invoiced again from the counter.
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturado = 1");
  select_row(f, 0);
  host.clear_dialogs();
  host.answer(ui::vbOK);
  // The button shows only where this workstation's cash desk is open; its command refuses.
  f.CommandBars_Execute(f.CommandBars.FindControl(ui::xtpControlButton, Form::kBarFaturar));
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs().back().text.find("O pedido selecionado já se encontra faturado."),
            std::string::npos);
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out"), "0");
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

TEST_F(CounterSaleTest, ARestrictedSellerListsOnlyTheirOwnDocuments) {
  conn().execute_script(
      "UPDATE Seller SET sell_free_balcao = 0 WHERE sell_pkey = '01001001';"
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_inativo) VALUES ('01001002', 'OUTRO', 1);"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
      " vivi_cust_fkey, vivi_sell_fkey, vivi_valu) VALUES"
      " ('V1', '01', '001', 'PVB0000001', '2026-03-10 09:00', '01000000', '01001001', 10),"
      " ('V2', '01', '001', 'PVB0000002', '2026-03-10 09:30', '01000000', '01001002', 20);");
  Form& f = open();
  EXPECT_FALSE(f.cboMAN_Vendedor.Enabled());
  f.chkExibir_Nao_Faturados.SetValue(0);
  f.cboMAN_Vendedor.SetListIndex(0);  // "<TODOS OS VENDEDORES>" still lists only their own
  f.cmdMAN_Atualizar.Click();
  EXPECT_EQ(list_count(f), 1);
  // A free seller chooses among every seller, and with none chosen sees both.
  conn().execute("UPDATE Seller SET sell_free_balcao = 1 WHERE sell_pkey = '01001001'");
  Form& free = open();
  EXPECT_TRUE(free.cboMAN_Vendedor.Enabled());
  free.chkExibir_Nao_Faturados.SetValue(0);
  free.cboMAN_Vendedor.SetListIndex(0);
  free.cmdMAN_Atualizar.Click();
  EXPECT_EQ(list_count(free), 2);
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// The maintenance list's prints: the order print of the selected order, and the list of the
// period's orders, each in its preview.
TEST_F(CounterSaleTest, TheListPrintsTheSelectedOrderAndThePeriodsOrders) {
  setting("Report_Directory", voq::test::source_path("sales/reports") + "/");
  product("P1", 10);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.cboDET_Condicao_Pagamento.SetListIndex(1);
  add_item(f, "P1", "3");
  close_with_save();
  host.answer(ui::vbYes);
  f.Salvar_Documento();
  f.tabBalcao.SetTab(Form::kManutencao);
  f.chkExibir_Nao_Faturados.SetValue(0);
  f.cmdMAN_Atualizar.Click();
  ASSERT_EQ(list_count(f), 1);
  select_row(f, 0);
  const auto preview = [&](const std::string& title) {
    std::string text;
    for (ui::Form* w : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(w);
          p && p->Visible() && p->Caption() == title && p->report())
        for (const std::string& l : reports::page_lines(p->report()->Render(), 0)) text += l + "\n";
    frmPreview_Crystal::close_all();
    return text;
  };
  run_command(f, Form::kBarGrafica);
  const std::string order = preview("Pedido de Venda - PREVIEW");
  EXPECT_NE(order.find("PEDIDO DE VENDA Nº PVB0000001"), std::string::npos) << order;
  EXPECT_NE(order.find("Produto P1"), std::string::npos) << order;
  EXPECT_NE(order.find("31,50"), std::string::npos) << order;  // the condition's 5 %
  run_command(f, Form::kBarListagem);
  const std::string list = preview(f.Caption() + " - PREVIEW");
  EXPECT_NE(list.find("Período de 10/03/2026 a 10/03/2026"), std::string::npos) << list;
  EXPECT_NE(list.find("PVB0000001"), std::string::npos) << list;
}

}  // namespace
}  // namespace sales::test
