// The information centre's equipment tab: the three views walking customers, equipment and
// products through their links, the actions of the record last clicked and the reports.
#include <gtest/gtest.h>

#include "analytics/screens/report_selection/frmInspectionReport.h"
#include "analytics/screens/sales/frmCustomer_Analise_VendasFat.h"
#include "analytics/screens/sales/frmEstatistica_Fat.h"
#include "analytics/tests/sales_centre_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/equipment/frmOwner_Equipment.h"

namespace analytics::sales_centre {
namespace {

// Seeds customers, equipment, products and the links between them, then drives the form as a user
// would and compares the lists it fills. The tests call open() for the form on its equipment tab,
// click an item in one list, and read the dependent lists back through texts(). The action list
// follows the last click and keeps the clicked record's key in its Tag, so the order of clicks
// decides what an action works on. Messages and modal windows are prepared on the host before the
// call that raises them.
class SalesEquipmentTest : public test::SalesCentreFixture {
 protected:
  void SetUp() override {
    SalesCentreFixture::SetUp();
    // TORNO (01E1) is linked to both customers and both products, FRESA (01E2) to ALFA and
    // MANDRIL, and PRENSA (01E3) to nothing. The expected lists below all follow from these links.
    // The setting is an upsert, so a Report_Directory row without a site that is already there is
    // overwritten instead of failing the script.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000001', '000001', 'ALFA LTDA', 'ALFA'), ('01000002', '000002', 'BETA SA', 'BETA');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('PA', '10', 'BROCA'),"
        " ('PB', '20', 'MANDRIL');"
        "INSERT INTO Equipments (equi_pkey, equi_code, equi_desc) VALUES ('01E1', 'E1', 'TORNO'),"
        " ('01E2', 'E2', 'FRESA'), ('01E3', 'E3', 'PRENSA');"
        "INSERT INTO Customer_Equipment (cueq_pkey, cueq_cust_fkey, cueq_equi_fkey) VALUES"
        " ('C1', '01000001', '01E1'), ('C2', '01000001', '01E2'), ('C3', '01000002', '01E1');"
        "INSERT INTO Product_Equipment (preq_prod_fkey, preq_equi_fkey) VALUES ('PA', '01E1'),"
        " ('PB', '01E1'), ('PB', '01E2');"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', '" +
        voq::test::source_path("analytics/reports") +
        "') ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, ''))) DO"
        " UPDATE SET sett_valu = excluded.sett_valu;");
    // The right is granted by selecting its key by name, so a missing function row would insert
    // nothing and raise no error. The user key comes from the session, hence the base SetUp must
    // have run.
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'MOSTRAR TODOS"
        " VENDEDORES' AND fuse_menu = 'mnuSellHistorico'",
        {db::Value(Session().UserKey)});
  }
  void TearDown() override {
    Forms().unload<frmEstatistica_Fat>();
    frmPreview_Crystal::close_all();
    SalesCentreFixture::TearDown();
  }
  frmEstatistica_Fat& open() {
    frmEstatistica_Fat& f = Forms().get<frmEstatistica_Fat>();
    f.Show();
    f.tabAnalise.SetTab(frmEstatistica_Fat::kTabEquipamentos);
    return f;
  }
  // Items are numbered from 1, and an empty list gives an empty string.
  static std::string texts(ui::ListView& list) {
    std::string out;
    for (int i = 1; i <= list.ItemCount(); ++i) out += (i > 1 ? "," : "") + list.Item(i).Text();
    return out;
  }
};

TEST_F(SalesEquipmentTest, TheViewsWalkTheLinksAndOfferTheRecordsActions) {
  frmEstatistica_Fat& f = open();
  EXPECT_EQ(texts(f.lvwCust_Customer), "ALFA LTDA,BETA SA");  // each once
  f.lvwCust_Customer.user_click(f.lvwCust_Customer.Item(1));
  // The order is by description, not by key: FRESA is 01E2 and comes before TORNO, 01E1.
  EXPECT_EQ(texts(f.lvwCust_Equipments), "FRESA,TORNO");
  EXPECT_EQ(f.lvwEqui_Opt_0.ItemCount(), 8);
  EXPECT_EQ(f.lvwEqui_Opt_0.Tag(), "01000001");
  // Item 2 is TORNO, linked to PA and PB. The click also replaces the customer's eight actions
  // with the two for equipment.
  f.lvwCust_Equipments.user_click(f.lvwCust_Equipments.Item(2));
  EXPECT_EQ(texts(f.lvwCust_Product), "BROCA,MANDRIL");
  EXPECT_EQ(texts(f.lvwEqui_Opt_0), "Atrelar Clientes e Produtos,Cadastro");

  f.tabEquipamento.SetTab(1);
  EXPECT_EQ(texts(f.lvwEqui_Equipments), "FRESA,PRENSA,TORNO");
  f.lvwEqui_Equipments.user_click(f.lvwEqui_Equipments.Item(2));  // linked to nothing
  EXPECT_EQ(f.lvwEqui_Customer.ItemCount(), 0);
  EXPECT_EQ(f.lvwEqui_Product.ItemCount(), 0);

  f.tabEquipamento.SetTab(2);
  // Item 2 is MANDRIL, which has two links; BROCA would list TORNO alone.
  f.lvwProd_Product.user_click(f.lvwProd_Product.Item(2));
  EXPECT_EQ(texts(f.lvwProd_Equipments), "FRESA,TORNO");
  EXPECT_EQ(f.lvwEqui_Opt_2.ItemCount(), 6);  // products have no budgets entry
}

TEST_F(SalesEquipmentTest, ActionsOpenTheirWindowsAndChangesAskTheRight) {
  frmEstatistica_Fat& f = open();
  f.lvwCust_Customer.user_click(f.lvwCust_Customer.Item(2));
  // Starts at -1 so that the check fails if the window never opens.
  int tab = -1;
  host.on_modal<frmCustomer_Analise_VendasFat>([&](frmCustomer_Analise_VendasFat& w) {
    tab = w.tabVendas.Tab();
    w.Unload();
  });
  f.lvwEqui_Opt_0.SetSelectedItem(&f.lvwEqui_Opt_0.Item(4));  // "Notas de Saída"
  f.lvwEqui_Opt_DblClick(0);
  EXPECT_EQ(tab, SalesAnalysisForm::kTabNotas);

  f.lvwEqui_Opt_0.SetSelectedItem(&f.lvwEqui_Opt_0.Item(1));  // "Atrelar Equipamentos"
  f.lvwEqui_Opt_DblClick(0);  // without the right to change customers: nothing opens

  f.lvwEqui_Opt_0.SetSelectedItem(&f.lvwEqui_Opt_0.Item(8));  // "Visitas"
  f.lvwEqui_Opt_DblClick(0);
  // The visits form must arrive with its customer filter already holding the clicked customer,
  // BETA SA, and nobody else.
  auto& visits = Forms().get<report_selection::frmInspectionReport>();
  ASSERT_EQ(visits.perCliente.ListCount(), 1);
  EXPECT_EQ(visits.perCliente.GetPkey(0), "01000002");
  // Unloaded here because the fixture's TearDown names only the statistics form and the previews.
  Forms().unload<report_selection::frmInspectionReport>();
}

TEST_F(SalesEquipmentTest, ReportsNeedATypeAndPreviewTheChosenOne) {
  frmEstatistica_Fat& f = open();
  f.tabEquipamento.SetTab(3);
  ASSERT_EQ(f.cboType.ListCount(), 4);
  // No type is chosen yet, so the first print stops at this message.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrint_Click();
  f.cboType.SetListIndex(3);  // "Clientes por Equipamento"
  f.cmdPrint_Click();
  std::string text;
  // If no preview is visible the text stays empty and both searches below fail.
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) {
      EXPECT_EQ(p->Caption(), "Central de Informações e Consultas - PREVIEW");
      for (const std::string& l : reports::page_lines(p->report()->Render(), 0)) text += l + "\n";
    }
  EXPECT_NE(text.find("TORNO"), std::string::npos) << text;
  // BETA SA has TORNO as its one equipment, so both names belong on this report.
  EXPECT_NE(text.find("BETA SA"), std::string::npos) << text;
}

}  // namespace
}  // namespace analytics::sales_centre
