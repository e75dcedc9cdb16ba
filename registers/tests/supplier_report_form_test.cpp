// The supplier reports window on the real database: the selection formula and filter text its
// filters make (every value a quoted literal), and the reports it previews.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/supplier/frmDistributor_Report.h"
#include "registers/screens/supplier/supplier_browser_commands.h"
#include "registers/tests/supplier_browser_fixture.h"
#include "shell/commands/command_registry.h"

namespace {

using registers::frmDistributor_Report;
using supplier_browser_test::SupplierTest;

class SupplierReportTest : public SupplierTest {
 protected:
  void SetUp() override {
    SupplierTest::SetUp();
    conn().execute_script(
        "INSERT INTO Distributor_Type (dity_pkey, dity_desc) VALUES ('00001', 'Serviços');"
        "INSERT INTO Ramos (ramo_pkey, ramo_code, ramo_desc) VALUES ('0100001', '00001',"
        " 'Metal'), ('0100002', '00002', 'Vidro'), ('0100003', '00003', 'Papel');");
    add_supplier("000001", "Aços D'Oeste",
                 {{"dist_city", db::Value("Pau D'Alho")},
                  {"dist_stat", db::Value("PE")},
                  {"dist_criticidade", db::Value(2)}});
    add_supplier("000002", "Beta Vidros",
                 {{"dist_city", db::Value("Campinas")}, {"dist_stat", db::Value("SP")}});
    add_supplier("000003", "Gama Inativa",
                 {{"dist_status", db::Value("10")}, {"dist_city", db::Value("Campinas")}});
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(voq::test::source_path("registers/reports"))});
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    Forms().unload<frmDistributor_Report>();
    SupplierTest::TearDown();
  }
  frmDistributor_Report& open() {
    frmDistributor_Report& f = Forms().get<frmDistributor_Report>();
    f.Load();
    f.Show();
    return f;
  }
  static void pick(ui::PersistCombo& field, const std::string& code) {
    field.user_replace(code);
    field.RaiseLookup(ui::kLookupCode);
  }
  frmPreview_Crystal* preview() {
    frmPreview_Crystal* found = nullptr;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) found = p;
    return found;
  }
};

TEST_F(SupplierReportTest, FiltersMakeTheSelectionFormulaAndItsDescription) {
  struct Case {
    const char* name;
    std::function<void(frmDistributor_Report&)> set;
    std::string formula;
    std::string description;
  } cases[] = {
      {"defaults: every supplier", [](frmDistributor_Report&) {}, "", ""},
      {"active and medium criticality",
       [](frmDistributor_Report& f) {
         f.cboStatus.SetListIndex(1);
         f.cboCriticidade.SetListIndex(3);
       },
       "{Distributor.dist_status} = '2' AND {Distributor.dist_criticidade} = 2 ",
       "[STATUS: Ativo] [CRITICIDADE: 2 - MÉDIA] "},
      {"no criticality: NULL or 0",
       [](frmDistributor_Report& f) { f.cboCriticidade.SetListIndex(1); },
       "(IsNull({Distributor.dist_criticidade}) OR {Distributor.dist_criticidade} = 0) ",
       "[CRITICIDADE: <INDEFINIDA>] "},
      {"two suppliers first, a quoted city, no type",
       [](frmDistributor_Report& f) {
         pick(f.perDistribuidor, "1");
         pick(f.perDistribuidor, "2");
         f.cboCity.SetListIndex(2);  // "Pau D'Alho"
         f.cboTipoFornecedor.SetListIndex(1);
       },
       "({Distributor.dist_pkey} = '01000001' OR {Distributor.dist_pkey} = '01000002' ) AND "
       "{Distributor.dist_city} = 'Pau D''Alho' AND IsNull({Distributor.dist_dity_fkey}) ",
       "[CIDADE:Pau D'Alho] [TIPO FORNECEDOR: <INDEFINIDO>] "},
      {"a type and three lines of business",
       [](frmDistributor_Report& f) {
         f.cboTipoFornecedor.SetListIndex(2);
         for (const char* code : {"1", "2", "3"}) pick(f.perRamo, code);
       },
       "{Distributor.dist_dity_fkey} = '00001' AND ({Distributor.dist_ramo_fkey} = '0100001' OR "
       "{Distributor.dist_ramo_fkey} = '0100002' OR {Distributor.dist_ramo_fkey} = '0100003' ) ",
       "[TIPO FORNECEDOR: Serviços] [RAMOS: Metal, Vidro, Papel] "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forms().unload<frmDistributor_Report>();
    frmDistributor_Report& f = open();
    c.set(f);
    EXPECT_EQ(f.BuildSelectionFormula(), c.formula);
    EXPECT_EQ(f.filter_description(), c.description);
  }
  // Clearing leaves the status, criticality and type as chosen.
  Forms().unload<frmDistributor_Report>();
  frmDistributor_Report& f = open();
  f.cboStatus.SetListIndex(2);
  pick(f.perDistribuidor, "1");
  f.cboCity.SetListIndex(1);
  f.cmdClear_Click();
  EXPECT_EQ(f.BuildSelectionFormula(), "{Distributor.dist_status} = '10' ");
}

TEST_F(SupplierReportTest, PrintPreviewsTheChosenReportOfTheSelectedSuppliers) {
  shell::CommandRegistry registry;
  registers::add_supplier_browser_commands(registry);
  ASSERT_TRUE(registry.contains("CALL_Rpt_Fornecedor"));
  (*registry.find("CALL_Rpt_Fornecedor"))();
  frmDistributor_Report* f = Forms().find<frmDistributor_Report>();
  ASSERT_TRUE(f);
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f->cmdPrinter_Click();
  EXPECT_EQ(preview(), nullptr);

  f->cboType.SetListIndex(1);  // the synthetic list
  f->cboType_Click();
  f->cboCity.SetListIndex(1);  // Campinas
  f->cmdPrinter_Click();
  frmPreview_Crystal* shown = preview();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Caption(), "Relatórios de Fornecedor - PREVIEW");
  const std::string text = shown->crxViewer.Text();
  EXPECT_NE(text.find("Filtros: [CIDADE:Campinas]"), std::string::npos);
  EXPECT_NE(text.find("Beta Vidros"), std::string::npos);
  EXPECT_NE(text.find("Gama Inativa"), std::string::npos);
  EXPECT_EQ(text.find("Aços D'Oeste"), std::string::npos);
  frmPreview_Crystal::close_all();

  for (int kind : {0, 2, 3}) {
    SCOPED_TRACE(kind);
    f->cboType.SetListIndex(kind);
    f->cboType_Click();
    f->cboCity.SetListIndex(2);  // the quoted city
    f->cmdPrinter_Click();
    ASSERT_NE(preview(), nullptr);
    EXPECT_NE(preview()->crxViewer.Text().find("Aços D'Oeste"), std::string::npos);
    EXPECT_EQ(preview()->crxViewer.Text().find("Beta Vidros"), std::string::npos);
    frmPreview_Crystal::close_all();
  }
}

}  // namespace
