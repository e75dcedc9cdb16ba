// The prints of a service order: the item taxes and cylinder summaries prepared before them,
// the formulas and selection of each installation, the filter dialog's fragments, the two
// installations' command lists, and the reports form's selection formula.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/screens/console/frmOS_Maintenance.h"
#include "services/screens/console/frmOS_Report.h"
#include "services/screens/console/frmOS_Report_Filter.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

namespace fs = std::filesystem;

// A report folder holding the console's template under the names the installations print.
class PrintsTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    folder_ = fs::temp_directory_path() /
              ("os_prints_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    for (const char* name : {"os.rpt", "Etiqueta_OS.rpt", "Etiqueta_OS_MB.rpt"})
      fs::copy_file(voq::test::source_path("services/reports/os.rpt"), folder_ / name,
                    fs::copy_options::overwrite_existing);
    // The activities report also reads the activities and agents its filters name.
    std::ifstream in(voq::test::source_path("services/reports/os.rpt"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string tables = "tables = OS, Customer, OS_Itens, Product";
    text.replace(text.find(tables), tables.size(),
                 tables + ", Operations_And_Activities, Extin_Tipo_Agente_Extintor");
    const std::string from = "\n\n[formulas]";
    text.replace(text.find(from), from.size(),
                 " LEFT JOIN Operations_And_Activities ON Operations_And_Activities.oper_pkey ="
                 " OS_Itens.osit_prod_fkey LEFT JOIN Extin_Tipo_Agente_Extintor ON"
                 " Extin_Tipo_Agente_Extintor.tage_pkey = OS_Itens.osit_prod_fkey" +
                     from);
    std::ofstream(folder_ / "OS_Cliente.rpt") << text;
    setting("Report_Directory", folder_.string() + "/");
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_stat, cust_inet_mail) VALUES"
        " ('01000123', '000123', 'ACME', 'SP', ' acme@example.com '),"
        " ('01000000', '000000', 'CONSUMIDOR', 'SP', '');"
        "INSERT INTO OS_Tipo (osti_pkey, osti_desc) VALUES ('001', 'Assistência');"
        "INSERT INTO OS_Status (osst_pkey, osst_desc) VALUES ('AB', 'Aberta')");
    product("P1");
    order("O1", "4521");
    item("I1", "O1", "P1", 2, {.billed = true});
    item("I2", "O1", "P1", 1);
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    Forms().unload<frmOS_Maintenance>();
    std::error_code ec;
    fs::remove_all(folder_, ec);
    ServiceOrderTest::TearDown();
  }
  frmOS_Maintenance& console(const std::string& database = "VoqMarn") {
    Session().Database = database;
    Forms().unload<frmOS_Maintenance>();
    frmOS_Maintenance& f = Forms().get<frmOS_Maintenance>();
    f.Show();
    f.cmdRefreshGrid_Click();
    f.rptOS.user_select(*f.rptOS.row_of(f.rptOS.Records().Record(0)));
    return f;
  }
  ui::CommandBarControl* find(ui::CommandBarControls& list, const std::string& caption) {
    for (int i = 1; i <= list.Count(); ++i) {
      if (list.Item(i).Caption() == caption) return &list.Item(i);
      if (auto* inner = find(list.Item(i).Controls(), caption)) return inner;
    }
    return nullptr;
  }
  ui::CommandBarControl& control(frmOS_Maintenance& f, const std::string& caption) {
    for (int b = 1; b <= f.CommandBars.Count(); ++b)
      if (auto* c = find(f.CommandBars.Item(b).Controls(), caption)) return *c;
    throw std::runtime_error("no control " + caption);
  }
  // The one preview open: its report.
  std::shared_ptr<reports::Report> preview() {
    std::shared_ptr<reports::Report> shown;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) shown = p->report();
    return shown;
  }
  fs::path folder_;
};

TEST_F(PrintsTest, TheStandardPrintSelectsTheOrderAndMailsItsCustomer) {
  conn().execute("UPDATE OS SET oser_pkey = '{O1}' WHERE oser_pkey = 'O1'");
  conn().execute("UPDATE OS_Itens SET osit_oser_fkey = '{O1}'");
  frmOS_Maintenance& f = console("QUENDA_CAMBUI_SUL");
  mod_frmOS_Maintenance::OS_Executar_Comando(control(f, "Imprimir OS"), f.rptOS, f);
  auto report = preview();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->RecordSelectionFormula(), "{OS.oser_pkey} = 'O1'");  // braces removed
  EXPECT_EQ(report->FormulaText("f_total_faturamento"), "0.00");
}

TEST_F(PrintsTest, ADraftOrderIsNotPrinted) {
  conn().execute("UPDATE OS SET oser_cust_fkey = '01000000'");
  frmOS_Maintenance& f = console();
  host.answer(
      "Ordem de Serviço com cliente 000000-CONSUMIDOR é considerada OS em Rascunho, não podendo "
      "ser utilizada até que um cliente oficial seja inserido.",
      ui::vbOK);
  mod_frmOS_Maintenance::OS_Executar_Comando(control(f, "Imprimir OS"), f.rptOS, f);
  EXPECT_FALSE(preview());
}

TEST_F(PrintsTest, SovrenaLabelsCarryTheItemsStillToInvoice) {
  conn().execute_script(
      "UPDATE Product SET prod_desc = 'Carga PQS' WHERE prod_pkey = 'P1';"
      "INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_desc_rpt, rptl_nome_rpt)"
      " VALUES ('frmOS_Maintenance', 'Etiqueta', 'Etiqueta_OS.rpt')");
  frmOS_Maintenance& f = console("QIX_SOVRENA");
  mod_frmOS_Maintenance::OS_Executar_Comando(control(f, "Etiqueta"), f.rptOS, f);
  EXPECT_EQ(scalar("SELECT oser_joke_texto_01 FROM OS"), "Carga PQS;");
  ASSERT_TRUE(preview());
  EXPECT_EQ(preview()->file_name(), "Etiqueta_OS.rpt");
  frmPreview_Crystal::close_all();
  conn().execute_script(
      "INSERT INTO Site (site_pkey, site_site, site_code) VALUES ('01008', '008', '008');"
      "UPDATE OS SET oser_site = '008';"
      "UPDATE OS_Itens SET osit_sai_nota = 1");
  Session().BranchCode = "008";
  frmOS_Maintenance& g = console("QIX_SOVRENA");
  mod_frmOS_Maintenance::OS_Executar_Comando(control(g, "Etiqueta"), g.rptOS, g);
  EXPECT_EQ(scalar("SELECT oser_joke_texto_01 FROM OS"), "");
  ASSERT_TRUE(preview());
  EXPECT_EQ(preview()->file_name(), "Etiqueta_OS_MB.rpt");
}

// Brasevo: the budget kind by caption, the dialog's groups after the key, and the item taxes
// computed before every model of the list.
TEST_F(PrintsTest, BrasevoBudgetsAddTheirKindAndTheChosenActivities) {
  conn().execute_script(
      "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc, oper_classification) VALUES"
      " ('A1', 'Recarga', '1'), ('A2', 'Teste hidrostático', '2');"
      "INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_desc_rpt, rptl_nome_rpt)"
      " VALUES ('frmOS_Maintenance', 'Orçamento Final', 'OS_Cliente.rpt')");
  frmOS_Maintenance& f = console("BRASEVO");
  host.answer(
      "ATENÇÃO! Esta OS não possui o campo TIPO DE MOVIMENTO preenchudo na aba FATURAMENTO, o que "
      "impede o correto cálculo de impostos para impressão.",
      ui::vbOK);
  host.on_modal<frmOS_Report_Filter>([](frmOS_Report_Filter& d) {
    EXPECT_FALSE(d.cboDepartamento.Enabled());
    for (int i : {0, 1}) {
      d.cboAtividade.SetListIndex(i);
      d.cmdAtiv_Add_Click();
    }
    d.cmdOk_Click();
  });
  mod_frmOS_Maintenance::OS_Executar_Comando(control(f, "Orçamento Final"), f.rptOS, f);
  auto report = preview();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->RecordSelectionFormula(),
            "{OS.oser_pkey} = 'O1' AND ( {Operations_and_Activities.oper_pkey} = 'A1' OR"
            " {Operations_and_Activities.oper_pkey} = 'A2' ) AND {OS_Itens.osit_qtde} > 0");
  EXPECT_EQ(report->FormulaText("f_tipo_os"), "'2'");
}

TEST_F(PrintsTest, TheFilterFragmentsOfTheThreeReports) {
  conn().execute_script(
      "INSERT INTO Department (dept_pkey, dept_desc) VALUES ('D1', 'Oficina');"
      "INSERT INTO Extin_Tipo_Agente_Extintor (tage_pkey, tage_desc) VALUES ('AG1', 'Pó');");
  struct Case {
    const char* file;
    std::function<void(frmOS_Report_Filter&)> choose;
    const char* fragment;
  };
  const Case cases[] = {
      {"OS_Producao.rpt",
       [](frmOS_Report_Filter& d) {
         d.perAgente.SetCode("AG1");
         d.perAgente.RaiseLookup(ui::kLookupCode);
         d.cmdOk_Click();
       },
       " ( {Extin_Tipo_Agente_Extintor.tage_pkey} = 'AG1' ) "},
      {"os_componentes.RPT",
       [](frmOS_Report_Filter& d) {
         EXPECT_FALSE(d.perAgente.Enabled());
         d.cboDepartamento.SetListIndex(0);
         d.cmdDept_Add_Click();
         d.cmdDept_Add_Click();  // nothing chosen any more: no second entry
         d.cmdOk_Click();
       },
       " ( {OS_Itens.osit_dept_fkey} = 'D1' ) "},
      {"OS_Cliente.rpt", [](frmOS_Report_Filter& d) { d.Unload(); }, ""},
  };
  for (const Case& c : cases) {
    host.on_modal<frmOS_Report_Filter>(c.choose);
    EXPECT_EQ(mod_frmOS_Maintenance::OS_Filtro_Relatorio(c.file), c.fragment) << c.file;
  }
  EXPECT_EQ(mod_frmOS_Maintenance::OS_Filtro_Relatorio("os.rpt"), "");
}

TEST_F(PrintsTest, CylinderReportsGetEachUnitsServicesInSummaryOrder) {
  conn().execute_script(
      "INSERT INTO Extin_Servico_Cilindro (exsrc_id, exsrc_nome, exsrc_ordem_resumo_rpt) VALUES"
      " (10, ' Pintura ', 2), (11, 'Teste', 1), (12, 'Válvula', 3);"
      "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_resumo_servicos)"
      " VALUES ('U1', 'O1', NULL), ('U2', 'O1', 'antigo'), ('U3', 'OTHER', 'fica');"
      "INSERT INTO OS_Itens_Retirada_Detail_Servico_Cilindro (ordsc_osrs_fkey, ordsc_exsrc_id)"
      " VALUES ('U1', 10), ('U1', 11), ('U1', 12);"
      "INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_desc_rpt, rptl_nome_rpt)"
      " VALUES ('frmOS_Maintenance', 'Cilindros', 'os_CILINDRO.rpt')");
  frmOS_Maintenance& f = console();
  // The summaries are written before the print, whether or not the template is found.
  host.answer(ui::vbOK);
  mod_frmOS_Maintenance::OS_Executar_Comando(control(f, "Cilindros"), f.rptOS, f);
  EXPECT_EQ(
      scalar("SELECT osrs_resumo_servicos FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = 'U1'"),
      "Teste / Pintura / Válvula");
  EXPECT_EQ(
      scalar("SELECT osrs_resumo_servicos FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = 'U2'"),
      "");
  EXPECT_EQ(
      scalar("SELECT osrs_resumo_servicos FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = 'U3'"),
      "fica");
}

TEST_F(PrintsTest, BrasevoAndNorbeltHaveTheirOwnLists) {
  frmOS_Maintenance& b = console("BRASEVO");
  ui::CommandBarControl& details = control(b, "Detalhar OS");
  EXPECT_EQ(details.Type(), ui::xtpControlSplitButtonPopup);
  EXPECT_EQ(details.Controls().Count(), 9);
  EXPECT_EQ(details.Controls().Item(9).Parameter(), "Detalhes_Consumo");
  EXPECT_EQ(find(b.CommandBars.Item(1).Controls(), "Detalhar Fotos"), nullptr);

  frmOS_Maintenance& n = console("NORBELT_OLVENIA");
  ui::CommandBarControls& prints = control(n, "Imprimir OS").Controls();
  std::vector<std::string> files;
  for (int i = 1; i <= prints.Count(); ++i) {
    ui::CommandBarControl& c = prints.Item(i);
    if (c.Type() == ui::xtpControlPopup)
      for (int j = 1; j <= c.Controls().Count(); ++j)
        files.push_back(c.Controls().Item(j).Parameter());
    else
      files.push_back(c.Parameter());
  }
  EXPECT_EQ(files.size(), 15u);
  EXPECT_EQ(files.front(), "OS_Hidro_3_Orientacao.rpt");
  EXPECT_EQ(files.back(), "OS_Extra.rpt");
  EXPECT_TRUE(control(n, "Orçamento Técnico").BeginGroup());
}

// The item taxes on a one-item document of each quantity: planned 2 and actual 3 at one price
// give bases in that proportion; a planned 1.005 is taxed as 1.00.
class ItemTaxesTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    conn().execute_script(
        "UPDATE Site SET site_stat = 'SP' WHERE site_code = '001';"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
        " moty_calc_ipi, moty_calc_icms) VALUES ('01VEND', 'VEND', 'VENDA', 'S', 1, 1, 1);"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_stat, cust_coun) VALUES ('01000123',"
        " 'ACME', 'SP', 'BRASIL');");
    product("P1");
    conn().execute(
        "UPDATE Product SET prod_defa_tax1 = 18, prod_defa_tax1_base = 100,"
        " prod_defa_tax2 = 10");
    order("O1", "1");
    conn().execute("UPDATE OS SET oser_faturamento_moty_fkey = '01VEND'");
    item("I1", "O1", "P1", 3);
    item("I2", "O1", "P1", 1);
    conn().execute_script(
        "UPDATE OS_Itens SET osit_unit_price = 100, osit_unit_price_prev = 100;"
        "UPDATE OS_Itens SET osit_qtde_prev = 2 WHERE osit_pkey = 'I1';"
        "UPDATE OS_Itens SET osit_qtde_prev = 1.005, osit_qtde = 1.005 WHERE osit_pkey = 'I2'");
  }
  std::string col(const char* column, const char* item) {
    return scalar(std::string("SELECT trim_scale(") + column +
                      ")::text FROM OS_Itens WHERE"
                      " osit_pkey = $1",
                  {db::Value(item)});
  }
};

TEST_F(ItemTaxesTest, PlannedAndActualSetsFollowTheirOwnQuantities) {
  mod_frmOS_Maintenance::OS_Calcular_Impostos_Itens("O1");
  EXPECT_EQ(col("osit_prev_ipi_valor_base", "I1"), "200");
  EXPECT_EQ(col("osit_real_ipi_valor_base", "I1"), "300");
  EXPECT_EQ(col("osit_prev_ipi_aliquota", "I1"), "10");
  EXPECT_EQ(col("osit_prev_ipi_valor", "I1"), "20");
  EXPECT_EQ(col("osit_real_ipi_valor", "I1"), "30");
  EXPECT_EQ(col("osit_prev_ipi_valor_base", "I2"), "100");  // 1.005 taxed as 1.00
  EXPECT_EQ(col("osit_prev_icms_aliquota", "I1"), col("osit_real_icms_aliquota", "I1"));
}

TEST_F(ItemTaxesTest, WithoutTheBillingMovementTypeNothingChanges) {
  conn().execute_script(
      "UPDATE OS SET oser_faturamento_moty_fkey = ' ';"
      "UPDATE OS_Itens SET osit_prev_ipi_valor = 7");
  host.answer(
      "ATENÇÃO! Esta OS não possui o campo TIPO DE MOVIMENTO preenchudo na aba FATURAMENTO, o que "
      "impede o correto cálculo de impostos para impressão.",
      ui::vbOK);
  mod_frmOS_Maintenance::OS_Calcular_Impostos_Itens("O1");
  EXPECT_EQ(col("osit_prev_ipi_valor", "I1"), "7");
  EXPECT_EQ(col("osit_real_ipi_valor", "I1"), "<null>");
}

}  // namespace
}  // namespace services::test
