// The report runner: where it finds templates, what it applies to the report and its
// sub-reports, and its three outcomes (prepared, printed, previewed).
#include <gtest/gtest.h>

#include "core/interop/mod_api.h"
#include "core/reports/tests/crystal_support.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/tests/recording_main_window.h"
#include "platform/ui/constants.h"
#include "platform/vb/error.h"

namespace voq::test {
namespace {

using CrystalReportTest = CrystalTest;

TEST_F(CrystalReportTest, FolderLookUpTakesTheFirstExistingFolderOnly) {
  const std::string caller = (root_ / "gone").string() + "/";
  const std::string first = (root_ / "first/").string();
  const std::string second = (root_ / "second/").string();
  struct Case {
    const char* what;
    bool first_exists, first_has_file, second_has_file;
    std::string message_start;  // empty: the report is found
    std::string folder_after;
  };
  const std::vector<Case> cases = {
      {"fall-back holds it", true, true, false, "", first},
      {"first existing folder lacks it", true, false, true,
       "Relatório Não Encontrado! Contacte o Suporte Técnico.\r\n\r\nArquivo: \r\nPedidos.rpt"
       "\r\n\r\nCaminho: \r\n" +
           caller,
       first},
      {"no folder at all", false, false, false,
       "Caminho do relatório não encontrado:\r\n\r\n" + caller +
           "\r\n\r\nContacte o Suporte Técnico.",
       second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(first);
    std::filesystem::remove_all(second);
    if (c.first_exists) std::filesystem::create_directories(first);
    if (c.first_has_file) std::filesystem::copy(folder(), first);
    if (c.second_has_file) {
      std::filesystem::create_directories(second);
      std::filesystem::copy(folder(), second);
    }
    Cls_Crystal::set_fallback_folders({first, second});
    Cls_Crystal r = runner();
    r.Report_Directory(root_ / "gone");
    if (!c.message_start.empty()) host.answer(c.message_start, ui::vbOK);
    auto report = r.ShowReport(false, true, false);
    EXPECT_EQ(report != nullptr, c.message_start.empty());
    if (c.message_start.empty()) {
      EXPECT_EQ(r.report_directory(), c.folder_after);
    } else if (!c.first_exists) {
      EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
      EXPECT_EQ(host.dialogs().back().title, "Voq Zuzadevu - VoqMarn® 5.0");
    }
  }
}

// A fresh install leaves the setting empty: the templates shipped with the program open.
TEST_F(CrystalReportTest, EmptyFolderIsTheProgramsReportFolder) {
  for (const std::string empty : {"", "  "}) {
    Cls_Crystal r = runner("User_Audit.rpt");
    r.Report_Directory(empty);
    EXPECT_EQ(r.report_directory(), mod_API::program_report_folder());
    EXPECT_NE(r.ShowReport(false, true, false), nullptr);
  }
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(CrystalReportTest, ValuesReachTheReportAndItsSubReports) {
  Cls_Crystal r = runner();
  r.AddFormula("f_title", "'Pedidos de ' + 'Alfa'");
  r.SelectionFormula("{rpt_cust.cust_alia} = 'Alfa'");
  r.GroupSelectionFormula("{rpt_order.ordr_value} > 0");
  r.AddSubRpt_Formula("detalhe", "f_label", "'x'");  // Detalhe has no such formula: not applied
  r.AddSubRpt_Formula("LOGO", "f_label", "'y'");     // no sub-report of that name
  r.AddSubRpt_Formula("SUB_LOGO", "f_label", "'Logo'");
  r.SubRpt_SelectionFormula("{rpt_cust.cust_city} = 'Recife'");
  host.answer(ui::vbNo);  // the unknown formula of Detalhe goes to the error handler
  EXPECT_EQ(r.ShowReport(false, true, false), nullptr);
  EXPECT_NE(host.dialogs().back().text.find("Fórmula desconhecida"), std::string::npos);

  Cls_Crystal ok = runner();
  ok.AddFormula("F_TITLE", "'Pedidos de ' + 'Alfa'");
  ok.SelectionFormula("{rpt_cust.cust_alia} = 'Alfa'");
  ok.AddSubRpt_Formula("sub_logo", "f_label", "'Logo'");
  ok.SubRpt_SelectionFormula("{rpt_cust.cust_city} = 'Recife'");
  auto report = ok.ShowReport(false, true, false);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->RecordSelectionFormula(),
            "({rpt_order.ordr_value} > 100 or {rpt_order.ordr_pkey} = 'O9') AND "
            "({rpt_cust.cust_alia} = 'Alfa')");
  EXPECT_EQ(report->OpenSubreport("SUB_LOGO").FormulaText("f_label"), "'Logo'");
  EXPECT_EQ(report->OpenSubreport("sub_logo").RecordSelectionFormula(), "");
  EXPECT_EQ(report->OpenSubreport("sub_ignf_nota").RecordSelectionFormula(), "");
  EXPECT_EQ(report->OpenSubreport("Detalhe").RecordSelectionFormula(),
            "({rpt_cust.cust_alia} <> 'Zeta') AND ({rpt_cust.cust_city} = 'Recife')");

  // The "or" of the template stays within its own part: O9 belongs to Zeta and stays out.
  const reports::RenderedReport pages = report->Render();
  const std::string text = page_text(pages);
  EXPECT_EQ(text.rfind("Pedidos de Alfa\nO1  Alfa  150,00\n", 0), 0u) << text;
  EXPECT_EQ(text.find("O9"), std::string::npos);
  EXPECT_EQ(text.find("O3"), std::string::npos);
  EXPECT_NE(text.find("Logo: Alfa"), std::string::npos);
  EXPECT_NE(text.find("Sub Alfa"), std::string::npos);
  EXPECT_EQ(text.find("Sub Zeta"), std::string::npos);
}

TEST_F(CrystalReportTest, SortFieldsReplaceTheTemplatesAndParametersTakeDates) {
  Cls_Crystal r = runner();
  r.AddSortField("  {RPT_CUST.cust_alia} ", 1, 1);
  r.AddSortField("{rpt_order.ordr_value}", 0, 2);
  r.AddSortField("{rpt_order.no_such}", 0, 1);
  r.AddSortField("{@f_total}", 1, 1);
  r.AddParameter("p_date", "25/12/2024");
  r.AddParameter("p_text", "abc");
  auto report = r.ShowReport(false, true, false);
  ASSERT_NE(report, nullptr);
  std::vector<std::pair<std::string, int>> sorts;
  for (const auto& s : report->RecordSortFields()) sorts.emplace_back(s.field, s.order);
  const std::vector<std::pair<std::string, int>> expected = {{"{rpt_cust.cust_alia}", 1},
                                                             {"{rpt_order.ordr_value}", 0},
                                                             {"{rpt_order.ordr_value}", 0},
                                                             {"{@f_total}", 1}};
  EXPECT_EQ(sorts, expected);
  EXPECT_EQ(report->Parameter("p_date")->current_values.at(0).kind(), vb::Variant::Kind::Date);
  EXPECT_EQ(report->Parameter("p_text")->current_values.at(0).to_text(), "abc");
  const std::string text = page_text(report->Render());
  EXPECT_LT(text.find("O2"), text.find("O1"));  // Zeta before Alfa
  EXPECT_LT(text.find("O9"), text.find("O2"));  // within Zeta by value
}

TEST_F(CrystalReportTest, DirectPrintGoesToThePrinterUnlessTheChoiceIsCancelled) {
  struct Case {
    bool print_direct, prepare_only, choose_printer;
    int setup_answer;
    int printed;
  };
  const std::vector<Case> cases = {{true, false, false, 0, 1},
                                   {true, false, true, 1, 0},
                                   {true, false, true, 0, 1},
                                   {true, true, true, 0, 0},
                                   {false, true, false, 0, 0}};
  int total = 0;
  for (const Case& c : cases) {
    int asked = 0;
    Cls_Crystal::set_printer_setup([&](const reports::RenderedReport&,
                                       const std::shared_ptr<reports::Printer>& current,
                                       reports::PrinterChoice choice) {
      ++asked;
      EXPECT_EQ(choice, reports::PrinterChoice::ToPrint);
      return c.setup_answer == 0 ? current : nullptr;
    });
    // A print that became a file, with no paper coming out, names the file.
    const std::size_t shown = host.dialogs().size();
    if (c.printed) host.answer(ui::vbOK);
    Cls_Crystal r = runner();
    EXPECT_NE(r.ShowReport(c.print_direct, c.prepare_only, c.choose_printer), nullptr);
    total += c.printed;
    EXPECT_EQ(printed_files(), total);
    EXPECT_EQ(asked, c.choose_printer && !c.prepare_only ? 1 : 0);
    ASSERT_EQ(host.dialogs().size(), shown + c.printed);
    if (c.printed) {
      EXPECT_EQ(host.dialogs().back().text,
                "Relatório gravado no arquivo " + printer_->last_file().string() + ".");
    }
  }
  EXPECT_EQ(printer_->last_file().extension(), ".pdf");

  // A print queue is named in the main window's status bar.
  class Queue : public reports::Printer {
   public:
    std::string device_name() const override { return "Balcao"; }
    std::string driver_name() const override { return "CUPS"; }
    std::string port() const override { return ""; }
    void print(const reports::RenderedReport&, const std::string&) override { ++jobs; }
    int jobs = 0;
  };
  auto queue = std::make_shared<Queue>();
  reports::set_installed_printers({queue});
  RecordingMainWindow main;
  core::register_main_window(&main);
  const std::size_t shown = host.dialogs().size();
  EXPECT_NE(runner().ShowReport(true, false, false), nullptr);
  core::register_main_window(nullptr);
  EXPECT_EQ(queue->jobs, 1);
  EXPECT_EQ(host.dialogs().size(), shown);
  EXPECT_EQ(main.status[1], "Relatório enviado para a impressora Balcao.");
}

TEST_F(CrystalReportTest, PreviewOpensModelessOrModallyOverAModalDialog) {
  Cls_Crystal r = runner();
  r.WindowTitle("Pedidos - PREVIEW");
  r.WindowState(2);
  auto report = r.ShowReport(false, false, false);
  ASSERT_NE(report, nullptr);
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* f : host.forms()) {
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(f)) preview = p;
  }
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->Visible());
  EXPECT_TRUE(preview->MDIChild());
  EXPECT_EQ(preview->Caption(), "Pedidos - PREVIEW");
  EXPECT_EQ(preview->WindowState(), 2);
  EXPECT_TRUE(preview->tbrCrystal_C.Visible());
  EXPECT_EQ(preview->report(), report);
  ASSERT_NE(preview->pages(), nullptr);
  EXPECT_NE(page_text(*preview->pages()).find("O2  Zeta  300,00"), std::string::npos);
  preview->tbrCrystal_C.user_click("Sair");
  EXPECT_FALSE(preview->loaded());

  ui::Form dialog("frmDialogo");
  std::shared_ptr<reports::Report> from_modal = report;
  bool shown_modally = false;
  host.on_modal("frmDialogo", [&](ui::Form& d) {
    host.on_modal<frmPreview_Crystal>([&](frmPreview_Crystal& p) {
      shown_modally = p.modal() && !p.MDIChild() && p.tbrCrystal_C.Visible();
      p.tbrCrystal_C.user_click("Sair");
    });
    from_modal = runner().ShowReport(false, false, false);
    d.Hide();
  });
  dialog.ShowModal();
  EXPECT_TRUE(shown_modally);
  EXPECT_EQ(from_modal, nullptr);
}

TEST_F(CrystalReportTest, ASelectionTheQueryCannotCarryStopsTheReportWithItsName) {
  struct Case {
    const char* formula;
    bool for_subreports;
    bool print_direct, prepare_only;
    const char* report;  // the report the message names
  };
  const std::vector<Case> cases = {
      {"PageNumber = 1", false, false, false, "Pedidos.rpt"},
      {"{rpt_other.x} = 1", false, true, false, "Pedidos.rpt"},
      {"{rpt_order.ordr_value} like {rpt_order.ordr_pkey}", false, false, true, "Pedidos.rpt"},
      // Detalhe reads rpt_cust only.
      {"{rpt_order.ordr_value} > 1", true, true, false, "Detalhe.rpt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    Cls_Crystal r = runner();
    if (c.for_subreports) {
      r.SubRpt_SelectionFormula(c.formula);
    } else {
      r.SelectionFormula(c.formula);
    }
    const std::size_t shown = host.dialogs().size();
    host.answer(ui::vbOK);
    EXPECT_EQ(r.ShowReport(c.print_direct, c.prepare_only, false), nullptr);
    ASSERT_EQ(host.dialogs().size(), shown + 1);
    const std::string& text = host.dialogs().back().text;
    EXPECT_EQ(text.rfind(std::string("A fórmula de seleção não pode ser aplicada ao relatório ") +
                             c.report + ":\r\n\r\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(c.formula), std::string::npos) << text;
    EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
    EXPECT_EQ(printed_files(), 0);
    for (ui::Form* f : host.forms()) EXPECT_EQ(dynamic_cast<frmPreview_Crystal*>(f), nullptr);
  }
}

// The report runs on the session's connection: neither the password of the login nor the
// connection text that holds it reaches a message, the error log or the report.
TEST_F(CrystalReportTest, ThePasswordIsNeverWrittenOrShown) {
  Session().UserPassword = "Segredo#123";
  Session().ConnectionString = "host=x user=y password=Segredo#123";
  conn().execute("DELETE FROM voq_ErrorLOG");
  auto report = runner().ShowReport(false, true, false);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->connection(), &Session().Connection());
  EXPECT_EQ(report->OpenSubreport("Detalhe").connection(), &Session().Connection());
  // A failing step goes to the error handler, which logs it.
  Cls_Crystal failing = runner();
  failing.AddFormula("nope", "1");
  host.answer(ui::vbNo);
  EXPECT_EQ(failing.ShowReport(false, true, false), nullptr);
  for (const auto& d : host.dialogs()) EXPECT_EQ(d.text.find("Segredo"), std::string::npos);
  db::Recordset log = conn().open(
      "SELECT count(*), count(*) FILTER (WHERE concat_ws('|', erlo_err_desc, erlo_db_desc, "
      "erlo_statement, erlo_source) LIKE '%Segredo%') FROM voq_ErrorLOG");
  EXPECT_GE(log.Fields(0).Value().to_double(), 1);
  EXPECT_EQ(log.Fields(1).Value().to_double(), 0);
}

TEST_F(CrystalReportTest, APreviewThatCannotBeDrawnLeavesNoWindow) {
  write("Falha.rpt", "[data]\ntables = rpt_cust\n[details]\ncell 0 10 = {@nope}\n");
  host.answer(ui::vbNo);
  EXPECT_EQ(runner("Falha.rpt").ShowReport(false, false, false), nullptr);
  EXPECT_NE(host.dialogs().back().text.find("{@nope}"), std::string::npos);
  for (ui::Form* f : host.forms()) {
    if (dynamic_cast<frmPreview_Crystal*>(f)) EXPECT_FALSE(f->Visible());
  }
}

TEST_F(CrystalReportTest, RetryRunsTheFailedStepAgain) {
  write("Quebrado.rpt", "[data]\ntables = rpt_cust\n[details]\ncell 0 10 = {rpt_cust.cust_alia\n");
  Cls_Crystal r = runner("Quebrado.rpt");
  host.answer(ui::vbYes);  // retry: the template is still broken, then give up
  host.answer(ui::vbNo);
  EXPECT_EQ(r.ShowReport(false, true, false), nullptr);
  EXPECT_EQ(host.dialogs().size(), 2u);
}

}  // namespace
}  // namespace voq::test
