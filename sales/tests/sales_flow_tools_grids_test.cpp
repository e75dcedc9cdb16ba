#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_column.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

class SalesFlowToolsTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    order("O1", "0000000001", "C1", "S1", 2);
    item("O1-1", "O1", "P1", 2, 100, "seli_fator_liquidez = 0.8");
    item("O1-2", "O1", "P2", 1, 40, "seli_fator_liquidez = 0");
    order("O2", "0000000002", "C2", "S3", 3);
    item("O2-1", "O2", "P2", 1, 10);
    // P1's sheet: 2 × 20 + 1 × 10 = 50; P2 has none.
    conn().execute_script(
        "UPDATE Product SET prod_prmo_fkey = 'M1' WHERE prod_pkey = 'P1';"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_qty, prmi_unit_cust)"
        " VALUES ('MI1', 'M1', 2, 20), ('MI2', 'M1', 1, 10);");
  }
  frmFluxoVendas_New& open() {
    Forms().unload<frmFluxoVendas_New>();
    frmFluxoVendas_New& form = Forms().get<frmFluxoVendas_New>();
    form.Show();
    form.cboMovimentType.SetListIndex(0);
    return form;
  }
  std::string preview_caption() {
    std::string caption;
    for (ui::Form* f : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(f); p && p->Visible()) caption = p->Caption();
    frmPreview_Crystal::close_all();
    return caption;
  }
  static const ui::ReportRecordItem& cell(ui::ReportControl& grid, const char* item_key, int i) {
    for (int r = 0; r < grid.Records().Count(); ++r)
      if (grid.Records().Record(r).Item(flow::kItemKey).Value().text_or_empty() == item_key)
        return grid.Records().Record(r).Item(i);
    throw std::runtime_error("no such item");
  }
};

// The cost columns: the sheet's cost, the net unit price and the margin of every item row,
// group rows skipped; a product without a sheet and a factor of 0 give 0; the three columns
// are shown afterwards, the net price also where it was not offered.
TEST_F(SalesFlowToolsTest, CalculatedColumnsOfTheAnalyticOrderGrid) {
  frmFluxoVendas_New& form = open();
  form.tabPedido_Click(0);
  form.ped.tabSub.SetTab(1);
  form.Carregar_Itens_Pedidos();
  ui::ReportControl& grid = form.ped.rptAnal;
  grid.GroupsOrder().Add(*grid.Columns().Find(1));
  grid.Populate();
  EXPECT_EQ(cell(grid, "O1-1", 56).Value().text_or_empty(), "????");

  host.on_modal<frmCodeJock_ColCalc>([](frmCodeJock_ColCalc& d) {
    ASSERT_EQ(d.offered().size(), 1u);  // the net price is offered only in one installation
    d.rptColunas.Records().Record(0).Item(0).SetChecked(true);
    d.cmdAplicar_Click();
  });
  host.answer("Colunas calculadas com sucesso!", ui::vbOK);
  form.cmdField_Calc_Ped_Anal_Click();

  EXPECT_EQ(cell(grid, "O1-1", 56).Caption(), "R$ 50,00");
  EXPECT_EQ(cell(grid, "O1-1", 57).Caption(), "R$ 125,00");
  EXPECT_EQ(cell(grid, "O1-1", 58).Caption(), "250,00%");
  EXPECT_EQ(cell(grid, "O1-2", 56).Caption(), "R$ 0,00");
  EXPECT_EQ(cell(grid, "O1-2", 57).Caption(), "R$ 0,00");
  EXPECT_EQ(cell(grid, "O1-2", 58).Caption(), "0,00%");
  for (int c : {56, 57, 58}) {
    ASSERT_NE(grid.Columns().Find(c), nullptr);
    EXPECT_TRUE(grid.Columns().Find(c)->Visible()) << c;
  }
}

// Full screen hides the tab's filter area and puts it back at every second press, whichever
// grid's button is pressed; the other tab stays as it was.
TEST_F(SalesFlowToolsTest, FullScreenTogglesTheTabsFilterArea) {
  frmFluxoVendas_New& form = open();
  EXPECT_TRUE(form.ped.fraBotoes.Visible());
  form.toolsPed_Sint.cmdTelaCheia.Click();
  EXPECT_TRUE(form.full_screen(1));
  EXPECT_FALSE(form.ped.fraBotoes.Visible());
  EXPECT_FALSE(form.tabPosicaoPedidos.Visible());
  EXPECT_TRUE(form.orc.fraBotoes.Visible());
  form.toolsPed_Anal.cmdTelaCheia.Click();
  EXPECT_FALSE(form.full_screen(1));
  EXPECT_TRUE(form.ped.fraBotoes.Visible());
  EXPECT_TRUE(form.tabPosicaoPedidos.Visible());
  form.toolsPed_Sint.cmdTelaCheia.Click();
  EXPECT_TRUE(form.full_screen(1));
}

// The print previews carry each grid's title; the field chooser opens on the grid; the export
// writes the grid and confirms, a cancelled dialog does nothing; the confirmation column shows
// the "Check" image instead of a caption.
TEST_F(SalesFlowToolsTest, PreviewChooserExportAndHeaderIcon) {
  frmFluxoVendas_New& form = open();
  form.Carregar_Pedidos();
  const ui::ReportColumn* confirmation = form.ped.rptSint.Columns().Find(5);
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(confirmation->Caption(), "");
  EXPECT_EQ(confirmation->HeaderIcon(), form.imgColumn.IndexOf("Check") - 1);

  form.toolsPed_Sint.cmdRptPreview.Click();
  EXPECT_EQ(preview_caption(), "Manutenção de Pedidos de Venda - Sintético - PREVIEW");
  form.toolsOrc_Anal.cmdRptPreview.Click();
  EXPECT_EQ(preview_caption(), "Manutenção de Orçamentos - Analítico - PREVIEW");

  form.toolsPed_Sint.cmdField.Click();
  ASSERT_NE(Forms().find<frmFieldChooser>(), nullptr);
  Forms().find<frmFieldChooser>()->Unload();

  conn().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 1");
  const std::string path = ::testing::TempDir() + "sales_flow_orders.csv";
  host.answer_file(path);
  host.answer("Exportação Concluída!", ui::vbOK);
  form.toolsPed_Sint.cmdExportCSV.Click();
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_NE(text.str().find("0000000002"), std::string::npos);
  std::remove(path.c_str());
  host.answer_file(std::nullopt);
  form.toolsPed_Sint.cmdExportCSV.Click();
}

// Group subtotals of a grid without groups only say so, changing nothing.
TEST_F(SalesFlowToolsTest, GroupSubtotalsWithoutGroupsOnlySaySo) {
  frmFluxoVendas_New& form = open();
  form.Carregar_Pedidos();
  host.answer("Não há grupos disponíveis para totalização", ui::vbOK);
  form.toolsPed_Sint.cmdSubtotal.Click();
  EXPECT_EQ(form.ped.rptSint.Records().Count(), 2);
}

// The goals grid: "&Mais Filtros >>" twice leaves the grid shown and the caption back; the
// print header keeps a centre text from an earlier analysis-1 print when analysis 3 prints.
TEST_F(SalesFlowToolsTest, GoalsGridFiltersAndPrintHeader) {
  frmFluxoVendas_New& form = open();
  form.cmdFiltros_Meta_Click();
  EXPECT_FALSE(form.rptMeta.Visible());
  EXPECT_EQ(form.cmdFiltros_Meta.Caption(), "<< &Mais Filtros");
  form.cmdFiltros_Meta_Click();
  EXPECT_TRUE(form.rptMeta.Visible());
  EXPECT_EQ(form.cmdFiltros_Meta.Caption(), "&Mais Filtros >>");

  form.cboMeta_Consulta.SetListIndex(0);
  form.cboMeta_Consulta_Click();
  form.cboVendedor_Meta.SetListIndex(0);
  form.cmdRptPreview_Meta_Click();
  EXPECT_EQ(form.meta_header_left(), "Meta de Vendas por Cliente");
  EXPECT_EQ(form.meta_header_centre(), "Vendedor: " + form.cboVendedor_Meta.List(0));
  EXPECT_EQ(preview_caption(), "Meta de Vendas por Cliente - Vendedor: " +
                                   form.cboVendedor_Meta.List(0) + " - PREVIEW");
  form.cboMeta_Consulta.SetListIndex(2);
  form.cboMeta_Consulta_Click();
  form.cmdRptPreview_Meta_Click();
  EXPECT_EQ(form.meta_header_left(), "Meta de Mark-Up por Vendedor");
  EXPECT_EQ(form.meta_header_centre(), "Vendedor: " + form.cboVendedor_Meta.List(0));
  frmPreview_Crystal::close_all();
}

}  // namespace
}  // namespace sales::test
