// The labels and certificates of the identification screens on the real database: the unit
// or order each button selects (hoses only for the hose labels, by the key as stored),
// the warning without a chosen unit, the extinguisher labels' refresh of the warranty base
// date, and the templates of the program's report folder printing the chosen units.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/screens/inspection/frmOS_Identificacao.h"
#include "services/screens/inspection/frmOS_Identificacao_Cilindro.h"
#include "services/screens/inspection/frmOS_Identificacao_Mang.h"
#include "services/screens/inspection/identification_frame.h"

namespace services::inspection::test {
namespace {

namespace fs = std::filesystem;

// Runs the three identification screens against a seeded order and checks what their print buttons
// send to the report preview. SetUp copies the report templates into a temporary folder, points
// the Report_Directory setting at it and stores order {OS1} with two extinguishers, a hose and a
// cylinder. A test opens a screen on that order, picks a unit where one is needed and clicks a
// button. It then takes the report from the preview and compares its template, its selection
// formula and the rendered text. The order must exist before a screen is opened, because loading
// reads it by key.
class LabelsTest : public InspectionTest {
 protected:
  void SetUp() override {
    InspectionTest::SetUp();
    // The process id and test name keep parallel runs from sharing, or deleting, one another's
    // templates.
    folder_ = fs::temp_directory_path() /
              ("inspection_labels_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    for (const char* name : {"ZEBRA_Extin.rpt", "Etiquetas_Mangueira.rpt", "Etiqueta_Cilindro.rpt",
                             "OS_Certificado_Agente_Limpo_All.rpt"})
      fs::copy_file(voq::test::source_path(std::string("services/reports/") + name), folder_ / name,
                    fs::copy_options::overwrite_existing);
    setting("Report_Directory", folder_.string() + "/");
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000123', 'Cliente Um')"
        " ON CONFLICT (cust_pkey) DO NOTHING;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('MG', 'MG0001', 'MANGUEIRA 1 1/2'), ('FM', 'CILAL0001', 'CILINDRO FM200');");
    // This forecast date is the value the extinguisher test later expects as the warranty base of
    // the printed units.
    inspection_order("{OS1}", "2025-03-10");
    // Unit keys derive from the item key: two units of A become A-1 and A-2, while M and C yield
    // M-1 and C-1. The empty activity of C is stored as NULL.
    withdrawn("A", "{OS1}", "PQS4", 2, kOtherActivity);
    withdrawn("M", "{OS1}", "MG", 1, kOtherActivity);
    withdrawn("C", "{OS1}", "FM", 1, "");
    // Distinct numbers let a test tell from the printed text which units reached the report.
    unit_column("A-1", "osrs_num_patrimonio", db::Value("PAT-1"));
    unit_column("A-2", "osrs_num_patrimonio", db::Value("PAT-2"));
    unit_column("M-1", "osrs_num_patrimonio", db::Value("MANG-9"));
    unit_column("C-1", "osrs_num_cilindro", db::Value("CY-77"));
    unit_column("M-1", "osrs_mang_tipo_servico", db::Value("I"));
  }
  void TearDown() override {
    // Previews close while their templates and the database session still exist.
    frmPreview_Crystal::close_all();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so the base TearDown
    // still runs.
    fs::remove_all(folder_, ec);
    InspectionTest::TearDown();
  }
  template <class F>
  F& open() {
    // Unloading first gives a fresh form, with no state from an earlier opening. The returned
    // reference belongs to the form registry, not to the caller.
    Forms().unload<F>();
    F& f = Forms().renew<F>();
    f.Load();
    f.VoqLoad("{OS1}");
    f.Show();
    return f;
  }
  template <class F>
  static void select(F& f, const std::string& unit) {
    EXPECT_TRUE(focus_matching(f.rptIdent, F::kcOsrs, unit)) << unit;
  }
  // The report the preview shows, and closes it; null when none opened.
  std::shared_ptr<reports::Report> shown() {
    // Holding the report by shared_ptr keeps it usable after its preview closes. Closing the
    // previews also ensures that the next call sees just what a later click opened.
    std::shared_ptr<reports::Report> report;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible())
        report = p->report();
    frmPreview_Crystal::close_all();
    return report;
  }
  // Every text the report prints, on all its pages.
  static std::string printed(reports::Report& report) {
    const reports::RenderedReport r = report.Render();
    std::string out;
    for (int p = 0; p < static_cast<int>(r.pages.size()); ++p)
      for (const std::string& line : reports::page_lines(r, p)) out += line + "\n";
    return out;
  }
  std::string warranty_base(const std::string& unit) {
    // NULL becomes an empty string, so "" means the date was never written; the date cast drops
    // the time of day.
    return unit_value(unit, "COALESCE(osrs_extin_data_base_garantia::date::text, '')");
  }
  fs::path folder_;
};

TEST_F(LabelsTest, TheExtinguisherLabelsSelectTheOrderOrTheUnitAndRefreshItsWarrantyBase) {
  auto& f = open<frmOS_Identificacao>();
  // Without a chosen unit only the whole order prints.
  f.rptIdent.SelectedRows().DeleteAll();
  // The answer is queued before the click because the message box is raised while the click is
  // being handled.
  host.answer("Clique sobre um equipamento primeiro.", ui::vbOK);
  f.cmdPrint_Unico.user_click();
  EXPECT_FALSE(shown());
  EXPECT_EQ(warranty_base("A-1"), "");

  select(f, "A-2");
  f.cmdPrint_Unico.user_click();
  auto unit = shown();
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->file_name(), "ZEBRA_Extin.rpt");
  EXPECT_EQ(unit->RecordSelectionFormula(), "{OS_Itens_Retirada_Detail.osrs_pkey} = 'A-2'");
  const std::string one = printed(*unit);
  EXPECT_NE(one.find("Patrimônio: PAT-2"), std::string::npos) << one;
  EXPECT_EQ(one.find("PAT-1"), std::string::npos) << one;
  EXPECT_EQ(warranty_base("A-2"), "2025-03-10");
  // Printing A-2 must leave its sibling untouched, although both belong to the same item.
  EXPECT_EQ(warranty_base("A-1"), "");

  // A-2 is still selected here, yet the formula must cover the whole order, which also fills the
  // date of A-1.
  f.cmdPrint_Etiquetas.user_click();
  auto all = shown();
  ASSERT_TRUE(all);
  EXPECT_EQ(all->RecordSelectionFormula(), "{OS.oser_pkey} = '{OS1}'");  // the key as stored
  const std::string both = printed(*all);
  EXPECT_NE(both.find("PAT-1"), std::string::npos) << both;
  EXPECT_NE(both.find("PAT-2"), std::string::npos) << both;
  EXPECT_EQ(warranty_base("A-1"), "2025-03-10");
}

TEST_F(LabelsTest, TheHoseLabelsOfTheOrderPrintItsHosesOnly) {
  auto& f = open<frmOS_Identificacao_Mang>();
  f.cmdPrint_Etiquetas.user_click();
  auto all = shown();
  ASSERT_TRUE(all);
  EXPECT_EQ(all->file_name(), "Etiquetas_Mangueira.rpt");
  // The prefix test keeps MG0001, whose first three characters are MG0, and drops the cylinder's
  // CILAL0001, which gives CIL.
  EXPECT_EQ(all->RecordSelectionFormula(),
            "{OS.oser_pkey} = '{OS1}' AND LEFT({product.prod_bar__code}, 3) = 'MG0'");
  const std::string text = printed(*all);
  EXPECT_NE(text.find("Identificação: MANG-9"), std::string::npos) << text;
  EXPECT_EQ(text.find("PAT-1"), std::string::npos) << text;
  // Printing hoses writes nothing.
  EXPECT_EQ(warranty_base("M-1"), "");
}

TEST_F(LabelsTest, TheCylinderLabelsAndCertificatesNeedAChosenUnit) {
  auto& f = open<frmOS_Identificacao_Cilindro>();
  f.rptIdent.SelectedRows().DeleteAll();
  // The button for the order's labels is left out because it needs no unit. The certificate button
  // for the whole order is included: it asks for a chosen unit even though its formula selects by
  // order.
  for (ui::CommandButton* b :
       {&f.cmdPrint_Unico, &f.cmdPrintCertificado, &f.cmdPrintCertificado_Todos}) {
    host.answer("Clique sobre um equipamento primeiro.", ui::vbOK);
    b->user_click();
    EXPECT_FALSE(shown()) << b->Caption();
  }
  struct Case {
    ui::CommandButton* button;
    const char* file;
    const char* selection;
  };
  // One selection serves all four cases; the two order-wide formulas must not narrow to C-1.
  select(f, "C-1");
  for (const Case& c :
       {Case{&f.cmdPrint_Etiquetas, "Etiqueta_Cilindro.rpt", "{OS.oser_pkey} = '{OS1}'"},
        Case{&f.cmdPrint_Unico, "Etiqueta_Cilindro.rpt",
             "{OS_Itens_Retirada_Detail.osrs_pkey} = 'C-1'"},
        Case{&f.cmdPrintCertificado, "OS_Certificado_Agente_Limpo_All.rpt",
             "{OS_Itens_Retirada_Detail.osrs_pkey} = 'C-1'"},
        Case{&f.cmdPrintCertificado_Todos, "OS_Certificado_Agente_Limpo_All.rpt",
             "{OS.oser_pkey} = '{OS1}'"}}) {
    c.button->user_click();
    auto report = shown();
    // A fatal assertion, since the lines below dereference the report.
    ASSERT_TRUE(report) << c.button->Caption();
    EXPECT_EQ(report->file_name(), c.file);
    EXPECT_EQ(report->RecordSelectionFormula(), c.selection);
    const std::string text = printed(*report);
    EXPECT_NE(text.find("CY-77"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace services::inspection::test
