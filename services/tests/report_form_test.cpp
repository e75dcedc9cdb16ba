// The service-order reports form: its installation's report types, the selection formula of
// its filters with typed texts as literals, the refusal without a report type, what "&Limpar"
// keeps; and the warranty dialog's values read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "services/screens/console/frmOS_Garantia.h"
#include "services/screens/console/frmOS_Report.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

namespace fs = std::filesystem;

class ReportFormTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    conn().execute_script(
        "INSERT INTO OS_Tipo (osti_pkey, osti_desc) VALUES ('001', 'Assistência');"
        "INSERT INTO OS_Status (osst_pkey, osst_desc) VALUES ('AB', 'Aberta'), ('IN', "
        "'Instalando');"
        "INSERT INTO OS_Status_Tipo (osxx_osst_fkey, osxx_osti_fkey) VALUES ('IN', '001');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000001', '000001', 'A'),"
        " ('01000002', '000002', 'B'), ('01000003', '000003', 'C')");
  }
  void TearDown() override {
    Forms().unload<frmOS_Report>();
    ServiceOrderTest::TearDown();
  }
  frmOS_Report& open(const std::string& database = "VoqMarn") {
    Session().Database = database;
    Forms().unload<frmOS_Report>();
    frmOS_Report& f = Forms().get<frmOS_Report>();
    f.Show();
    f.cboFilial.SetListIndex(0);
    return f;
  }
};

TEST_F(ReportFormTest, TheFiltersBecomeOneFormula) {
  frmOS_Report& f = open();
  f.dtpInicio.SetValue(vb::DateTime::from_parts(2025, 3, 1));
  f.dtpFinal.SetValue(vb::DateTime::from_parts(2025, 3, 31));
  EXPECT_EQ(f.Montar_Formula_Selecao(),
            "{os.oser_abertura} >= date(2025,03,01) AND {os.oser_abertura} <= date(2025,03,31) AND"
            " not isnull({OS.oser_encerramento}) ");

  f.dtpInicio.SetValue(std::nullopt);
  f.optEncerramento_Todos.SetValue(true);
  EXPECT_EQ(f.Montar_Formula_Selecao(), "");

  for (const char* key : {"01000001", "01000002", "01000003"}) f.perCliente.AddEntry(key, key);
  f.txtDocu_Numb.SetText(" 12'3 ");
  f.optEncerramento_Nao.SetValue(true);
  EXPECT_EQ(f.Montar_Formula_Selecao(),
            "({os.oser_cust_fkey} = '01000001' OR {os.oser_cust_fkey} = '01000002' OR"
            " {os.oser_cust_fkey} = '01000003') AND {os.oser_docu_numb} = '12''3' AND"
            " isnull({OS.oser_encerramento}) ");
}

TEST_F(ReportFormTest, TheStatusesFollowTheType) {
  frmOS_Report& f = open();
  f.dtpInicio.SetValue(std::nullopt);
  std::vector<std::string> shown;
  for (int i = 0; i < f.cboOS_Status.ListCount(); ++i) shown.push_back(f.cboOS_Status.List(i));
  EXPECT_EQ(shown, (std::vector<std::string>{"<TODOS>", "Aberta"}));
  f.cboOS_Tipo.SetListIndex(1);
  f.cboOS_Tipo_Click();
  EXPECT_EQ(f.cboOS_Status.ListCount(), 3);
  f.cboOS_Status.SetListIndex(2);
  EXPECT_EQ(f.Montar_Formula_Selecao(),
            "{os.oser_osti_fkey} = '001' AND {os.oser_osst_fkey} = 'IN' AND not isnull("
            "{OS.oser_encerramento}) ");
}

TEST_F(ReportFormTest, ReportTypesBelongToTheirInstallations) {
  const struct {
    const char* database;
    const char* customisation;
    int types;
  } cases[] = {{"VoqMarn", "", 1},  // the list of orders, for every installation
               {"QUENDA_CAMBUI_X", "", 2},
               {"BRASEVO", "", 2},
               {"VoqMarn", "SORVANEL", 3}};
  for (const auto& c : cases) {
    Session().CustomizationId = c.customisation;
    frmOS_Report& f = open(c.database);
    EXPECT_EQ(f.cboType.ListCount(), c.types) << c.database << " " << c.customisation;
    EXPECT_EQ(vb::Left(f.cboType.List(0), 28), "Relação de Ordens de Serviço");
    if (c.types == 1) {
      f.cboType.SetListIndex(-1);
      host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
      f.cmdPrinter_Click();
    }
  }
}

TEST_F(ReportFormTest, ClearKeepsTheBranchNumberAndClosingState) {
  frmOS_Report& f = open();
  f.txtDocu_Numb.SetText("42");
  f.optEncerramento_Nao.SetValue(true);
  f.perCliente.AddEntry("01000001", "A");
  f.cboOS_Tipo.SetListIndex(1);
  f.cmdClear_Click();
  EXPECT_EQ(f.perCliente.ListCount(), 0);
  EXPECT_EQ(f.cboOS_Tipo.ListIndex(), 0);
  EXPECT_EQ(f.txtDocu_Numb.Text(), "42");
  EXPECT_TRUE(f.optEncerramento_Nao.Value());
  EXPECT_EQ(f.cboFilial.ListIndex(), 0);
}

// Quenda's report: its preparation fills the spare columns, the chosen supplier marks every
// product's preferred supplier anew (a stale mark goes), and the report list's formula goes
// first.
TEST_F(ReportFormTest, QuendaPrintPreparesItsColumnsAndJoinsTheCustomFormula) {
  const fs::path folder = fs::temp_directory_path() / ("os_report_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "Quenda_Assistencias.rpt")
      << "[report]\ntitle = Assistências\n\n[data]\ntables = OS, Product\nfrom = OS LEFT JOIN"
         " Product ON Product.prod_pkey = OS.oser_prod_fkey\n\n[formulas]\nf_Periodo = ''\n\n"
         "[details]\ncell 0 40 = {OS.oser_docu_numb}\n";
  setting("Report_Directory", folder.string() + "/");
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_jo22) VALUES"
      " ('P1', 'PV12345', 'Spa', NULL), ('P2', 'XX', 'Outro', 'OLD');"
      "INSERT INTO Product_Quotation (proq_prod_fkey, proq_dist_fkey, proq_preferencial) VALUES"
      " ('P1', '01000077', true), ('P2', '01000078', false);"
      "INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_nome_rpt, rptl_custom_crystal_formula)"
      " VALUES ('frmOS_Report', 'Quenda_Assistencias.rpt', '{os.oser_site} = ''001''')");
  order("O1", "1");
  product("S1", true);
  item("I1", "O1", "P1", 2, {.billed = true});
  item("I2", "O1", "S1", 1);
  conn().execute_script(
      "UPDATE OS SET oser_prod_fkey = 'P1';"
      "UPDATE OS_Itens SET osit_unit_price = 10");
  frmOS_Report& f = open("QUENDA_CAMBUI");
  f.cboType.SetListIndex(1);
  f.cboType_Click();
  f.dtpInicio.SetValue(std::nullopt);
  f.dtpFinal.SetValue(vb::DateTime::from_parts(2025, 3, 31));
  f.optEncerramento_Todos.SetValue(true);
  f.perFornecedor.AddEntry("01000077", "Forn");
  f.cmdPrinter_Click();
  EXPECT_EQ(scalar("SELECT prod_jo21 FROM Product WHERE prod_pkey = 'P1'"), "PV");
  EXPECT_EQ(scalar("SELECT trim_scale(oser_joke_numero_01)::text FROM OS"), "10");
  EXPECT_EQ(scalar("SELECT prod_jo22 FROM Product WHERE prod_pkey = 'P1'"), "01000077");
  EXPECT_EQ(scalar("SELECT prod_jo22 FROM Product WHERE prod_pkey = 'P2'"), "<null>");
  std::shared_ptr<reports::Report> shown;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) shown = p->report();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->RecordSelectionFormula(),
            "{os.oser_site} = '001' AND ({product.prod_jo22} = '01000077') ");
  EXPECT_EQ(shown->FormulaText("f_Periodo"), "'Período de  a 31/03/2025'");
  frmPreview_Crystal::close_all();
  std::error_code ec;
  fs::remove_all(folder, ec);
}

TEST_F(ReportFormTest, TheWarrantyComesBackTrimmedOnlyWhenSaved) {
  WarrantyData data;
  data.os = "OS-1";
  host.on_modal<frmOS_Garantia>([](frmOS_Garantia& d) {
    EXPECT_FALSE(d.dtpData_Compra.Value().has_value());  // 1900-01-01 is no date
    EXPECT_EQ(d.txtOS.Text(), "OS-1");
    d.txtMarca.SetText("  Bosch ");
    d.cmdSalvar_Click();
  });
  EXPECT_TRUE(edit_warranty(data));
  EXPECT_EQ(data.marca, "Bosch");
  EXPECT_EQ(data.data_compra, vb::DateTime::from_parts(1900, 1, 1));

  for (bool by_window : {false, true}) {
    host.on_modal<frmOS_Garantia>([by_window](frmOS_Garantia& d) {
      d.txtMarca.SetText("Outra");
      d.dtpData_Compra.SetValue(vb::DateTime::from_parts(2025, 5, 2));
      if (by_window)
        d.Unload();
      else
        d.cmdSair_Click();
    });
    EXPECT_FALSE(edit_warranty(data));
    EXPECT_EQ(data.marca, "Bosch");
  }
  host.on_modal<frmOS_Garantia>([](frmOS_Garantia& d) {
    d.dtpData_Compra.SetValue(vb::DateTime::from_parts(2025, 5, 2));
    d.cmdSalvar_Click();
  });
  EXPECT_TRUE(edit_warranty(data));
  EXPECT_EQ(data.data_compra, vb::DateTime::from_parts(2025, 5, 2));
}

}  // namespace
}  // namespace services::test
