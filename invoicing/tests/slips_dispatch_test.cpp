// The slip dispatch: the port slip routed to the installation's layout, each workstation on its
// own port, the counter-sale print that reports only a print that happened, and the till-roll
// slip and the voucher through their templates.
#include <gtest/gtest.h>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "invoicing/slips/Mod_NotaFiscalOCX.h"
#include "invoicing/slips/slip_formats.h"
#include "invoicing/slips/slip_store.h"
#include "invoicing/tests/slips_fixture.h"
#include "platform/reports/page_output.h"
#include "platform/testing/support.h"

namespace slips::test {
namespace {

using namespace Mod_NotaFiscalOCX;

// Sends slips and vouchers through Mod_NotaFiscalOCX and looks at what came out: jobs on a
// recording port for the text slips, rendered pages for the templates. The database name in
// Session() picks the slip layout or suppresses the voucher, while the settings and
// Session().Computer decide the port. SetUp provides a shared port, LPT2, and the order PV1; tests
// change the session or the settings before they print. Imprimir_Fita adds the question about the
// port and the message on the result to the plain port print.
class SlipsDispatchTest : public SlipsTest {
 protected:
  void SetUp() override {
    SlipsTest::SetUp();
    slip_port_setting("LPT2");
    order("PV1", {{"1", "Cimento", "sc", 2, 30}});
  }
  // The width of job `job`'s lines (its second line: the first carries the set-up codes).
  long width(std::size_t job) const { return vb::Len(printed(job).at(1)); }
};

TEST_F(SlipsDispatchTest, TheInstallationsDatabaseNameChoosesTheLayout) {
  struct Case {
    const char* database;
    long width;
    std::size_t copies;
    const char* port;  // layouts 4 and 5 take no port argument: the workstation's
  };
  // The width identifies the layout, as the five layouts differ in it. Letter case and outer
  // blanks make no difference: "calmiro" and "CALMIRO" both give 32, and " troskane " still finds
  // its 44.
  const Case cases[] = {
      {"calmiro", 32, 1, "LPT3"},   {"CALMIRO", 32, 1, "LPT3"},    {"TRELMO", 55, 3, "LPT3"},
      {"VELMORUSK", 51, 1, "LPT2"}, {" troskane ", 44, 1, "LPT2"}, {"VOQMARN", 52, 1, "LPT3"},
      {"", 52, 1, "LPT3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    // Jobs pile up from one print to the next; clearing them makes index 0 the first copy of this
    // case.
    port->jobs.clear();
    Session().Database = c.database;
    EXPECT_TRUE(Print_Pedido_Porta(kSalesOrder, "PV1", "LPT3"));
    // ASSERT and not EXPECT, because the loop below indexes the jobs up to this count.
    ASSERT_EQ(port->jobs.size(), c.copies);
    for (std::size_t i = 0; i < c.copies; ++i) {
      EXPECT_EQ(width(i), c.width);
      EXPECT_EQ(port->jobs[i].port, c.port);
      // Copies are whole jobs sent again with the same bytes, as with the three for TRELMO.
      EXPECT_EQ(port->jobs[i].bytes, port->jobs[0].bytes);
    }
  }
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(SlipsDispatchTest, EachWorkstationPrintsOnItsOwnPort) {
  // The typed port is trimmed, used for this print and remembered for the workstation: " COM1 "
  // ends as "COM1" in both places.
  host.answer_input(std::string(" COM1 "));
  host.answer("Sinal de impressão enviado com sucesso.", ui::vbOK);
  Imprimir_Fita(kSalesOrder, "PV1");
  EXPECT_EQ(port->jobs.back().port, "COM1");
  EXPECT_EQ(workstation_port(kSlipPortSetting), "COM1");
  EXPECT_EQ(Marn_Generic::GetSetting("SELLER_BUDGET_PORT"), "LPT2");  // the shared value stays

  Session().Computer = "ESTACAO2";  // another workstation keeps the shared port
  EXPECT_EQ(workstation_port(kSlipPortSetting), "LPT2");
  // With no port in the call, the print looks up the workstation's own port and, as ESTACAO2 has
  // none, falls back to the shared LPT2.
  ASSERT_TRUE(Print_Pedido_Porta(kSalesOrder, "PV1", ""));
  EXPECT_EQ(port->jobs.back().port, "LPT2");

  host.answer_input(std::string(""));  // an empty answer keeps the port there is
  host.answer("Sinal de impressão enviado com sucesso.", ui::vbOK);
  Imprimir_Fita(kSalesOrder, "PV1");
  EXPECT_EQ(port->jobs.back().port, "LPT2");
  // The one row belongs to the first workstation: printing through the shared port on ESTACAO2
  // stored nothing for it.
  EXPECT_EQ(conn().open("SELECT wopo_computer FROM Workstation_Port").RecordCount(), 1);
}

TEST_F(SlipsDispatchTest, APortOfThisWorkstationPrintsOnItsLocalPort) {
  // The two network names differ in letter case and in share name, yet both end at LPT1, as the
  // lower-case local name does. It is the computer part that decides, not the share.
  for (const char* setting : {"\\\\estacao1\\EPSON", "\\\\ESTACAO1\\x", "lpt1"}) {
    SCOPED_TRACE(setting);
    slip_port_setting(setting);
    // The layout is called directly, so the database name plays no part in this test.
    ASSERT_TRUE(Print_Pedido_Porta_Layout1(kSalesOrder, "PV1", ""));
    EXPECT_EQ(port->jobs.back().port, "LPT1");
  }
}

TEST_F(SlipsDispatchTest, ThePrintIsReportedSentOnlyWhenItReachedThePort) {
  slip_port_setting("");
  EXPECT_FALSE(Print_Pedido_Porta(kSalesOrder, "PV1", ""));  // no port: nothing, no message
  EXPECT_TRUE(host.dialogs().empty());

  slip_port_setting("LPT2");
  // A port listed in refused turns the job down, so here the port is known but the print fails,
  // unlike the silent case above.
  port->refused = {"LPT2"};
  host.answer_input(std::string(""));
  host.answer(
      "Não foi possível imprimir na porta \"LPT2\". Verifique se a porta informada está "
      "correta e se a impressora está ligada.",
      ui::vbOK);
  Imprimir_Fita(kSalesOrder, "PV1");
  EXPECT_TRUE(port->jobs.empty());

  port->refused.clear();
  host.answer_input(std::string(""));
  host.answer(
      "Não foi possível imprimir na porta \"LPT2\". Verifique se a porta informada está "
      "correta e se a impressora está ligada.",
      ui::vbOK);
  // PV1 exists as an order and not as a budget, so nothing is printed although the port accepts
  // jobs again. The user gets the same message as for a refused port.
  Imprimir_Fita(kBudget, "PV1");  // no such budget
  EXPECT_TRUE(port->jobs.empty());
}

TEST_F(SlipsDispatchTest, TheTillRollSlipPrintsItsTemplateAfterThePrinterIsChosen) {
  setting_report_folder();
  budget("{OR1}", {{"1", "Prego", "kg", 2, 5, 3}});
  // The rows are renamed to the bare key OR1 while the print is called with "{OR1}", so the braces
  // have to be dropped before the lookup.
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_pkey = 'OR1'; UPDATE Sell_Order_Budget_Iten"
      " SET sebi_sebu_fkey = 'OR1'");
  // This setting sends the budget slip to its template instead of the port, which is why no answer
  // to the port question is queued.
  Marn_Generic::SaveSetting("ERP_FL_FITA_RPT_ORC", "S", "1", "", "VoqMarn");
  std::vector<std::string> shown;
  // The hook runs between rendering and printing: it receives the finished pages and copies the
  // lines of the first one, so the text can be checked without a printer.
  Cls_Crystal::set_printer_setup([&](const reports::RenderedReport& pages,
                                     const std::shared_ptr<reports::Printer>&,
                                     reports::PrinterChoice) {
    for (const std::string& l : reports::page_lines(pages, 0)) shown.push_back(l);
    return std::shared_ptr<reports::Printer>();  // cancelled: nothing printed, nothing said
  });
  Imprimir_Fita(kBudget, "{OR1}");
  std::string text;
  for (const std::string& l : shown) text += l + "\n";
  for (const char* expected : {"ORÇAMENTO Nº 0000000077", "Prego", "15,00"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  EXPECT_TRUE(port->jobs.empty());
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(SlipsDispatchTest, TheVoucherPreviewsUnlessTheInstallationPrintsNone) {
  setting_report_folder();
  conn().execute(
      "INSERT INTO Buyer_Account (buac_pkey, buac_code, buac_cust_fkey, buac_buye_name) VALUES"
      " ('V1', '0000000009', '01000042', 'José');"
      "INSERT INTO Buyer_Account_Iten (buai_pkey, buai_buac_fkey, buai_prod_desc, buai_qty,"
      " buai_unit_pric) VALUES ('I1', 'V1', 'Cimento', 2, 30)");
  // Keeps the order of host.forms(); the checks on texts[0] and texts[1] need that to be the order
  // in which the previews were opened.
  const auto previews = [&] {
    std::vector<frmPreview_Crystal*> out;
    for (ui::Form* f : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(f); p && p->Visible()) out.push_back(p);
    return out;
  };
  for (const char* database : {"VELMORUSK", "troskane"}) {
    Session().Database = database;
    Print_Vale("V1", false);
  }
  // Checked before the database name changes, since the previews opened further down would be
  // counted too.
  EXPECT_TRUE(previews().empty());

  Session().Database = "VOQMARN";
  // The same voucher twice, first with its amounts and then with them zeroed. The braced and the
  // bare key must lead to the same selection formula.
  Print_Vale("{V1}", false);
  Print_Vale("V1", true);
  const auto shown = previews();
  ASSERT_EQ(shown.size(), 2u);
  for (frmPreview_Crystal* p : shown) {
    EXPECT_EQ(p->Caption(), "Vale - PREVIEW");
    EXPECT_EQ(p->report()->RecordSelectionFormula(), "{Buyer_Account.buac_pkey}='V1'");
  }
  std::vector<std::string> texts;
  for (frmPreview_Crystal* p : shown) {
    std::string text;
    for (const std::string& l : reports::page_lines(p->report()->Render(), 0)) text += l + "\n";
    texts.push_back(text);
  }
  // 2 x 30 = 60,00 is the item's amount: it must appear in the first preview and be missing from
  // the second, where the buyer's name still prints.
  EXPECT_NE(texts[0].find("60,00"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1].find("60,00"), std::string::npos) << texts[1];  // amounts as zero
  EXPECT_NE(texts[1].find("José"), std::string::npos) << texts[1];
  // The previews stay open after Print_Vale returns, so the test closes them itself.
  frmPreview_Crystal::close_all();
}

}  // namespace
}  // namespace slips::test
