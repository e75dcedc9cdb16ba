// The component need of production orders, opened through the hook the program's start
// installs for the console: direct and final components of two orders set against stock,
// purchases, requisitions awaiting attendance and production, the service rows, the filters,
// the column of quantities to requisition and the requisition it hands over.
#include <gtest/gtest.h>

#include "core/screens/grids/frmFieldChooser.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"
#include "production/checks/mod_OP.h"
#include "production/screens/routings/frmOP_Capacidade_Necessidade.h"
#include "production/tests/production_fixture.h"
#include "purchasing/screens/requisitions/frmRequisition_Add.h"

namespace production::test {
namespace {

using F = frmOP_Capacidade_Necessidade;

// P is made of 1 A, 2 B and 1 service S; A is made of 2 X and 3 Y. Orders of 10 and 5 P; B is
// over-reserved in the stock warehouse (-20 free, 25 reserved), 7 of it is on order and 2
// requisitioned and awaiting (a rejected and an ordered requisition do not count).
class CapacityNeedTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    Session().SessionId = "77";
    for (const char* p : {"P", "A", "B", "S", "X", "Y"}) product(p);
    conn().execute("UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'S'");
    sheet("A", {{"X", 2}, {"Y", 3}});
    sheet("P", {{"A", 1}, {"B", 2}, {"S", 1}});
    first = add(request("P", 10));
    second = add(request("P", 5));
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES"
        " ('11111111-1111-1111-1111-111111111111', 'Geral');"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) VALUES ('B', '11111111-1111-1111-1111-111111111111', '0', -20, 25);"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_prod_fkey, buoi_qty, buoi_canc_qty,"
        " buoi_deli_qty) VALUES ('I1', 'B', 10, 1, 2);"
        "INSERT INTO Requisition (requ_pkey, requ_prod_fkey, requ_qtde, requ_stat, requ_buoi_fkey)"
        " VALUES ('R1', 'B', 2, 1, NULL), ('R2', 'B', 5, 3, NULL), ('R3', 'B', 1, 1, 'I1');"
        "INSERT INTO Projetos (proj_pkey, proj_nome) VALUES (7, 'Expansão');");
    conn().execute("UPDATE Production_Order SET pror_proj_id = '7' WHERE pror_pkey = $1",
                   {db::Value(second)});
  }
  // The grid as "code required shortage to-requisition" per row, by description.
  static std::vector<std::string> grid(const F& f) {
    std::vector<std::string> out;
    for (const ui::ReportRow* row : f.rptConsulta.Rows()) {
      const ui::ReportRecord& r = *row->Record();
      std::string line = r.Item(F::kColCodigo).display_text();
      for (int c : {F::kColRequerido, F::kColFalta, F::kColRequisitar})
        line += " " + r.Item(c).display_text();
      out.push_back(line);
    }
    return out;
  }
  std::string numbers() {
    return scalar(
        "SELECT string_agg(btrim(pror_docu_numb), ' / ' ORDER BY pror_docu_numb) FROM"
        " Production_Order");
  }
  ui_test::TestHost host;
  std::string first, second;
};

TEST_F(CapacityNeedTest, TheOrdersNeedIsSetAgainstStockPurchasesAndRequisitions) {
  host.on_modal<F>([&](F& f) {
    EXPECT_EQ(f.Caption(), "Resumo de Componentes (Diretos) - OP: " + numbers());
    EXPECT_EQ(grid(f), (std::vector<std::string>{"C-A 15.00 0.00 0.00", "C-B 30.00 11.00 11.00",
                                                 "C-S 15.00 15.00 15.00"}));
    const ui::ReportRecord& b = *f.rptConsulta.Rows().Row(1).Record();
    EXPECT_EQ(b.Item(F::kColDisponivelAjustado).display_text(), "10.00");
    EXPECT_EQ(b.Item(F::kColEncomendado).display_text(), "7.00");
    EXPECT_EQ(b.Item(F::kColRequisitado).display_text(), "2.00");
    EXPECT_EQ(b.Item(F::kColFisicoProgramado).display_text(), "5.00");
    // Final components: A gives way to the items of its sheet.
    f.cmdReprocessar_Recursivo.Click();
    EXPECT_EQ(f.Caption(), "Resumo de Componentes (Recursivo) - OP: " + numbers());
    EXPECT_EQ(grid(f), (std::vector<std::string>{"C-B 30.00 11.00 11.00", "C-S 15.00 15.00 15.00",
                                                 "C-X 30.00 0.00 0.00", "C-Y 45.00 0.00 0.00"}));
    // Services once per order line, each with its origin; only the products with a sheet.
    f.chkDesmembrarServico.SetValue(ui::vbChecked);
    f.cmdReprocessar_Direto.Click();
    ASSERT_EQ(f.rptConsulta.Rows().Count(), 4);
    EXPECT_EQ(f.rptConsulta.Rows().Row(2).Record()->PreviewText().rfind("REF OP [", 0), 0u);
    f.cboEstrutura.SetListIndex(2);
    f.cmdReprocessar_Direto.Click();
    EXPECT_EQ(grid(f), std::vector<std::string>{"C-A 15.00 0.00 0.00"});
    f.cmdFechar.Click();
  });
  mod_OP::Show_Capacidade_Necessidade({first, second}, false);
  // Each load replaced the session's work rows.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Report_Ficha_Tecnica_Componentes"), "6");
}

TEST_F(CapacityNeedTest, TheQuantitiesToRequisitionGoToTheRequisitionEntry) {
  host.on_modal<F>([&](F& f) {
    ui::ReportRecord& b = *f.rptConsulta.Rows().Row(1).Record();
    ui::ReportColumn& column = *f.rptConsulta.Columns().Find(F::kColRequisitar);
    host.answer("O valor informado é inválido. Entre com um número maior ou igual a zero.",
                ui::vbOK);
    EXPECT_FALSE(f.rptConsulta.user_edit(f.rptConsulta.Rows().Row(1), column, vb::Variant("-1")));
    EXPECT_TRUE(f.rptConsulta.user_edit(f.rptConsulta.Rows().Row(1), column, vb::Variant("1,5")));
    EXPECT_EQ(b.Item(F::kColRequisitar).display_text(), "1.50");
    f.cmdLimpar_Requisitar_Click();
    EXPECT_EQ(grid(f)[2], "C-S 15.00 15.00 0.00");
    f.cmdPreencher_Requisitar_Click();
    host.on_modal<purchasing::frmRequisition_Add>([&](purchasing::frmRequisition_Add& r) {
      EXPECT_EQ(r.line_count(), 2);  // B and S; A has nothing to requisition
      EXPECT_EQ(r.Projeto(), "7");
      EXPECT_EQ(r.panProjeto.Caption(), " 7 | Expansão");
      r.cmdCancel_Click();
    });
    f.cmdRequisitar_Click();
    // The chooser offers the three families only; one dragged in shows in the grid.
    host.on_modal<frmFieldChooser>([&](frmFieldChooser& chooser) {
      std::string offered;
      for (const ui::ReportColumn* c : chooser.fdcCampos.available())
        offered += (offered.empty() ? "" : ",") + c->Caption();
      EXPECT_EQ(offered, "Família N1,Família N2,Família N3");
      chooser.fdcCampos.user_show_column(*f.rptConsulta.Columns().Find(F::kColFamilia2));
      chooser.Hide();
    });
    f.cmdField.user_click();
    EXPECT_TRUE(f.rptConsulta.Columns().Find(F::kColFamilia2)->Visible());
    f.cmdFechar.Click();
  });
  mod_OP::Show_Capacidade_Necessidade({first, second}, false);
}

}  // namespace
}  // namespace production::test
