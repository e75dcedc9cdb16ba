// The counter's maintenance list through the test Host on the real database: order totals net
// of rebates where payment types are restricted, the columns it shows and offers, the
// customers chosen one by one, the user's own saved layout, and the selected document's notes
// and items.
#include <algorithm>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/tests/startup_env.h"
#include "platform/ui/report_column.h"
#include "sales/tests/counter_sale_fixture.h"

namespace sales::test {
namespace {

class CounterListTest : public CounterSaleTest {
 protected:
  void SetUp() override {
    CounterSaleTest::SetUp();
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_memo, cust_adrr, cust_city) VALUES"
        " ('01000002', 'Cliente Dois', 'liga antes', 'Rua C', 'Sumaré');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
        " vivi_cust_fkey, vivi_sell_fkey, vivi_valu, vivi_memo_interno) VALUES"
        " ('V1', '01', '001', 'PVB0000001', '2026-03-10 09:00', '01000001', '01001001', 1000,"
        " 'conferir'),"
        " ('V2', '01', '001', 'PVB0000002', '2026-03-10 09:30', '01000002', '01001001', 20, NULL),"
        " ('V3', '01', '001', 'PVB0000003', '2026-03-10 09:40', '01000000', '01001001', 30, NULL);"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb,"
        " sebu_regi_date, sebu_cust_fkey, sebu_sell_fkey, sebu_valu) VALUES"
        " ('B1', '01', '001', 'ORB0000001', '2026-03-10 09:00', '01000001', '01001001', 70),"
        " ('B2', '01', '001', 'ORB0000002', '2026-03-10 09:10', '01000000', '01001001', 80);");
  }
  Form& listed(bool orders = true) {
    Form& f = open();
    f.tabBalcao.SetTab(Form::kManutencao);
    (orders ? f.optMAN_Pedido : f.optMAN_Orcamento).SetValue(true);
    f.chkExibir_Nao_Faturados.SetValue(0);
    f.cmdMAN_Atualizar.Click();
    return f;
  }
  static std::vector<std::string> column(Form& f, int item) {
    std::vector<std::string> out;
    for (int i = 0; i < list_count(f); ++i) out.push_back(list_text(f, i, item));
    return out;
  }
  static std::string footer_total(Form& f) {
    return f.rptPedidos.FooterRecords().Record(0).Item(Form::kManTotal).display_text();
  }
  voq::test::UserFolders folders;
};

// V1 (1.000,00) was invoiced by F1, grouped into G1, and an exchange invoice X1 is bound to it.
// Its receivables: R1 500 at 10 % (50), R2 500 at 10 % replaced by a renegotiation, R3 of the
// grouping invoice 200 at 5 % (10); X1 is worth 30. A renegotiation row without an old
// receivable must not void the exclusion of R2.
TEST_F(CounterListTest, OrderTotalsAreNetOfRebatesOnlyWherePaymentTypesAreRestricted) {
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_valu) VALUES ('F1', 1000), ('G1', 1000),"
      " ('X1', 30);"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey) VALUES"
      " ('F1', 'V1');"
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_grupo_fiou_fkey,"
      " fiex_troca_vivi_fkey) VALUES ('F1', 'G1', NULL), ('X1', NULL, 'V1');"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu,"
      " tore_rebate_percentual, tore_vivi_fkey) VALUES ('R1', 'F1', 500, 10, 'V1'),"
      " ('R2', 'F1', 500, 10, 'V1'), ('R3', 'G1', 200, 5, NULL);"
      "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
      " VALUES ('R2', 'R9'), (NULL, 'R8');");
  struct Case {
    bool restricted;
    const char* v1_total;
    const char* footer;
  };
  for (const Case& c :
       {Case{false, "R$ 1.000,00", "R$ 1.050,00"}, Case{true, "R$ 910,00", "R$ 960,00"}}) {
    SCOPED_TRACE(c.restricted);
    conn().execute(c.restricted ? "INSERT INTO Account_Payment_Type_Restr (acptr_acpa_fkey)"
                                  " VALUES ('01')"
                                : "DELETE FROM Account_Payment_Type_Restr");
    Form& f = listed();
    ASSERT_EQ(list_count(f), 3);
    EXPECT_EQ(list_text(f, 0, Form::kManTotal), c.v1_total);
    EXPECT_EQ(footer_total(f), c.footer);
    // The receivables of the order itself, whatever their rebate.
    EXPECT_EQ(list_text(f, 0, Form::kManDuplicatas), "R$ 1.000,00");
  }
  // Budgets keep their value.
  Form& b = listed(false);
  EXPECT_EQ(column(b, Form::kManTotal), (std::vector<std::string>{"R$ 70,00", "R$ 80,00"}));
  EXPECT_EQ(footer_total(b), "R$ 150,00");
}

TEST_F(CounterListTest, TheColumnsShownAndOfferedFollowTheKindAndTheCompanysSetting) {
  // V1 stands in two settlements: one row for each; V2 is issued after the server's time now.
  conn().execute_script(
      "INSERT INTO Acerto_Financeiro (acer_pkey, acer_docu_numb) VALUES ('A1', '000101'),"
      " ('A2', '000102');"
      "INSERT INTO Acerto_Financeiro_Itens (acit_vivi_fkey, acit_acer_fkey) VALUES ('V1', 'A1'),"
      " ('V1', 'A2');"
      "UPDATE Sell_Order SET vivi_regi_date = '2026-03-10 11:00',"
      " vivi_delivery_start = '2026-03-10 11:05' WHERE vivi_pkey = 'V2';");
  const auto shown = [](Form& f, int item) {
    const ui::ReportColumn* c = f.rptPedidos.Columns().Find(item);
    return std::string(c->Visible() ? "v" : "-") + (c->ShowInFieldChooser() ? "o" : "-");
  };
  for (const char* suppress : {"0", "1"}) {
    SCOPED_TRACE(suppress);
    setting("ERP_PV_MANUT_SUPRIMIR_TOTAL", suppress);
    Form& f = listed();
    EXPECT_EQ(column(f, Form::kManPkey), (std::vector<std::string>{"V1", "V1", "V2", "V3"}));
    EXPECT_EQ(column(f, Form::kManAcerto), (std::vector<std::string>{"000101", "000102", "", ""}));
    EXPECT_EQ(shown(f, Form::kManTotal), std::string(suppress) == "1" ? "--" : "vo");
    EXPECT_EQ(shown(f, Form::kManPkey), "--");
    for (int item : {6, 7, 8, 9, 15, 16, 17, 18}) EXPECT_EQ(shown(f, item), "-o") << item;
    EXPECT_EQ(list_text(f, 2, Form::kManEntregaIniciada), "10/03/2026 11:05");
    EXPECT_EQ(list_text(f, 2, Form::kManEntregaConcluida), "**PENDENTE");
    EXPECT_EQ(list_text(f, 3, Form::kManEntregaIniciada), "**PARADO");
    // Issued later than now: red, its issue in bold; the others as usual.
    const ui::ReportRecord& later = f.rptPedidos.Records().Record(2);
    EXPECT_TRUE(later.Item(Form::kManEmissao).Bold());
    EXPECT_EQ(later.Item(Form::kManCliente).ForeColor(), 255);
    EXPECT_FALSE(f.rptPedidos.Records().Record(3).Item(Form::kManEmissao).Bold());
  }
  Form& b = listed(false);
  EXPECT_EQ(shown(b, Form::kManTotal), "vo");
  for (int item : {6, 16, 17}) EXPECT_EQ(shown(b, item), "--") << item;
  EXPECT_EQ(list_text(b, 0, Form::kManEntregaIniciada), "N/A");
}

TEST_F(CounterListTest, TheCustomersChosenOneByOneFilterOrdersAndBudgets) {
  Form& f = listed();
  for (const char* code : {"1", "2"}) {
    f.perMAN_Customer.SetCode(code);
    f.perMAN_Customer.RaiseLookup(ui::kLookupCode);
  }
  f.perMAN_Customer.SetCode("999");  // no such customer: not kept
  f.perMAN_Customer.RaiseLookup(ui::kLookupCode);
  ASSERT_EQ(f.perMAN_Customer.ListCount(), 2);
  f.cmdMAN_Atualizar.Click();
  EXPECT_EQ(column(f, Form::kManPkey), (std::vector<std::string>{"V1", "V2"}));
  f.optMAN_Orcamento.SetValue(true);
  f.cmdMAN_Atualizar.Click();
  EXPECT_EQ(column(f, Form::kManPkey), (std::vector<std::string>{"B1"}));
  // The clear button forgets them.
  f.cmdMAN_Limpar_Click();
  EXPECT_EQ(f.perMAN_Customer.ListCount(), 0);
  f.dtpMAN_Inicio.SetValue(std::nullopt);
  f.cmdMAN_Atualizar.Click();
  EXPECT_EQ(list_count(f), 2);
}

TEST_F(CounterListTest, EachUsersSavedLayoutComesBackWithTheNextRefresh) {
  Form& f = listed();
  f.rptPedidos.Columns().Find(Form::kManObsCliente)->SetVisible(true);
  f.rptPedidos.Columns().Find(Form::kManVendedor)->SetVisible(false);
  Cls_CodeJock().Save_Layout(f, f.rptPedidos);
  f.cmdMAN_Atualizar.Click();
  EXPECT_TRUE(f.rptPedidos.Columns().Find(Form::kManObsCliente)->Visible());
  EXPECT_FALSE(f.rptPedidos.Columns().Find(Form::kManVendedor)->Visible());
  // Another user at the same workstation gets the standard columns.
  const std::string user = Session().UserKey;
  Session().UserKey = "0000000002";
  f.cmdMAN_Atualizar.Click();
  EXPECT_FALSE(f.rptPedidos.Columns().Find(Form::kManObsCliente)->Visible());
  EXPECT_TRUE(f.rptPedidos.Columns().Find(Form::kManVendedor)->Visible());
  Session().UserKey = user;
}

TEST_F(CounterListTest, TheSelectedDocumentShowsItsNotesDeliveryDateAndItemsCutAtTheCent) {
  conn().execute_script(
      "UPDATE Sell_Order SET vivi_data_recebimento = '2026-03-20' WHERE vivi_pkey = 'V2';"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_desc, seli_qty,"
      " seli_unit_pric, seli_orde) VALUES ('I2', 'V2', ' Parafuso ', 1.239, 10.005, 1),"
      " ('I1', 'V2', 'Porca', 2, 0.5, 2);");
  Form& f = listed();
  select_row(f, 0);
  EXPECT_EQ(f.panMemoInterno.Caption(), "conferir");
  EXPECT_EQ(f.panData_Entrega.Caption(), "N/A");
  EXPECT_EQ(f.rptProd.ItemCount(), 0);
  select_row(f, 1);
  EXPECT_EQ(f.panMemoInterno.Caption(), "");
  EXPECT_EQ(f.panMemoCliente.Caption(), "liga antes");
  EXPECT_EQ(f.panData_Entrega.Caption(), "20/03/2026");
  ASSERT_EQ(f.rptProd.ItemCount(), 2);
  EXPECT_EQ(f.rptProd.Item(1).Text(), "Parafuso");
  EXPECT_EQ(f.rptProd.Item(1).SubItems(1), "1,23");
  EXPECT_EQ(f.rptProd.Item(1).SubItems(2), "10,00");
  EXPECT_EQ(f.rptProd.Item(1).SubItems(3), "12,30");
  // Grouped by customer: a group heading is no document; the items empty, the notes stay.
  f.rptPedidos.GroupsOrder().Add(*f.rptPedidos.Columns().Find(Form::kManCliente));
  f.rptPedidos.Populate();
  ASSERT_TRUE(f.rptPedidos.Rows().Row(0).GroupRow());
  f.rptPedidos.user_select(f.rptPedidos.Rows().Row(0));
  EXPECT_EQ(f.rptProd.ItemCount(), 0);
  EXPECT_EQ(f.panMemoCliente.Caption(), "liga antes");
  EXPECT_EQ(f.selected_document(), "");
  f.cmdCollapse.Click();
  EXPECT_EQ(f.rptPedidos.Rows().Count(), 3);
  f.cmdExpand.Click();
  EXPECT_EQ(f.rptPedidos.Rows().Count(), 6);
}

}  // namespace
}  // namespace sales::test
