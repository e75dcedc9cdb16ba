// The sales order prints of the installations: the Quenda firm's order over every order of its
// number with its technical reserve and trade bills (previewed, or exported as PDF files into a
// folder of the order number), the standard order by currency and branch country, and the
// hand-over of the exported order to the digital-signature service.
#include "custom/screens/specific/order_prints.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/tests/connector_standin.h"
#include "platform/reports/page.h"
#include "platform/reports/page_output.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "sales/tests/sell_order_fixture.h"

namespace custom {
namespace {

namespace fs = std::filesystem;
namespace m = Mod_Specific_Customer;

// One shown preview: its title, its formulas asked for, the keys of its rows.
struct Shown {
  std::string title, lines;
  std::shared_ptr<reports::Report> report;
};

// The workstation's PDF writer: a small file for each PDF.
class PdfFiles : public reports::PageOutput {
 public:
  void write_pdf(const reports::RenderedReport& report, const fs::path& path) override {
    std::ofstream(path, std::ios::binary) << "%PDF-test " << report.pages.size();
  }
  std::vector<std::shared_ptr<reports::Printer>> printers() override { return {}; }
  std::shared_ptr<reports::Printer> choose_printer(const reports::RenderedReport&,
                                                   const std::shared_ptr<reports::Printer>&,
                                                   reports::PrinterChoice) override {
    return nullptr;
  }
};

class OrderPrintsTest : public sales::test::SellOrderTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    reports::register_page_output(std::make_shared<PdfFiles>());
    folder_ = fs::temp_directory_path() / ("order_prints_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // The exports' private folder under this test's own folder: the tests of other processes
    // export the same order number into a folder of that name at the same time.
    if (const char* tmp = std::getenv("TMPDIR")) saved_tmpdir_ = tmp;
    fs::create_directories(folder_ / "tmp");
    ::setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
    // Each template names itself and lists the keys of the rows it selects.
    for (const char* file :
         {"Seller_Sell_Order", "Seller_Sell_Order_Peru", "Seller_Sell_Order_Chile",
          "Seller_Sell_Order_Externo", "Seller_Sell_Order_Externo_Es",
          "Seller_Sell_Order_Externo_En", "Seller_Sell_Order_Modelo_2"})
      write_template(file, "Sell_Order", "{Sell_Order.vivi_pkey}");
    write_template("Quenda_Reserva_Tecnica", "Account_ToPay", "{Account_ToPay.topa_pkey}");
    for (const char* file :
         {"Finance_Account_ToReceive_Dupl", "Finance_Account_ToReceive_Dupl_Terceiros"})
      write_template(file, "Account_ToReceive",
                     "{Account_ToReceive.tore_pkey} + ' ' + {Account_ToReceive.tore_extenso}");
    setting("Report_Directory", folder_.string());
    conn().execute_script(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_mone_fkey) VALUES"
        " ('O1', '123.1', '001', NULL), ('O2', '123.1', '002', ''), ('O3', '500', '001', 'US'),"
        " ('O4', '501', '001', 'EU');"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_qty) VALUES"
        " ('I1', 'O1', 1, 2), ('I2', 'O2', 1, 1);"
        "INSERT INTO monetary (mone_pkey, mone_desc) VALUES ('US', 'Dólar'), ('EU', 'euro');"
        "INSERT INTO Account_ToPay (topa_pkey, topa_vivi_fkey, topa_cafl_fkey) VALUES"
        " ('P1', 'O1', '010010019'), ('P2', 'O2', '010010020');"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_vivi_fkey, tore_acpa_fkey, tore_valu,"
        " tore_prin_date, tore_due__date) VALUES"
        " ('R1', 'O1', '006', 1234.569, '2026-03-01', '2026-03-01'),"
        " ('R2', 'O2', '001', 50, '2026-03-01', '2026-03-01'),"
        " ('R3', 'O2', '001', 10, '2026-03-01', '2026-03-02'),"
        " ('R4', 'O1', '002', 70, '2026-03-01', '2026-04-01');");
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    reports::register_page_output(nullptr);
    if (saved_tmpdir_)
      ::setenv("TMPDIR", saved_tmpdir_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    std::error_code ec;
    fs::remove_all(folder_, ec);
    SellOrderTest::TearDown();
  }
  void write_template(const std::string& name, const std::string& table, const std::string& cell) {
    std::ofstream(folder_ / (name + ".rpt"))
        << "[report]\ntitle = " << name << "\n\n[data]\ntables = " << table << "\nfrom = " << table
        << "\n\n[formulas]\nf_moeda = ''\nf_ncm = ''\n\n[sort]\n{" << table << "."
        << (table == "Sell_Order"      ? "vivi_pkey"
            : table == "Account_ToPay" ? "topa_pkey"
                                       : "tore_pkey")
        << "} asc\n\n[details]\ncell 0 100 = '" << name << " ' + " << cell << "\n";
  }
  // The previews shown, in order, each closed once read.
  std::vector<Shown> previews() {
    std::vector<Shown> out;
    for (ui::Form* form : host.forms()) {
      auto* p = dynamic_cast<frmPreview_Crystal*>(form);
      if (p == nullptr || !p->Visible()) continue;
      Shown s{p->Caption(), "", p->report()};
      for (const std::string& l : reports::page_lines(s.report->Render(), 0)) s.lines += l + "\n";
      out.push_back(s);
    }
    frmPreview_Crystal::close_all();
    return out;
  }
  static bool has(const Shown& s, const std::string& text) {
    return s.lines.find(text) != std::string::npos;
  }

  fs::path folder_;
  std::optional<std::string> saved_tmpdir_;
};

// Every order bearing the number in one preview, the reserve without the excluded cash-flow
// account, and the trade bills of the listed types (and "001" only when due after the issue),
// their amounts in words written first, cut to two decimals.
TEST_F(OrderPrintsTest, TheQuendaOrderPrintsItsNumberItsReserveAndItsTradeBills) {
  Session().Database = "quenda_tavrel";
  std::string folder = "as given";
  m::Imprimir_Pedido("O1", false, folder);
  EXPECT_EQ(folder, "as given");
  const std::vector<Shown> shown = previews();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(has(shown[0], "Seller_Sell_Order O1")) << shown[0].lines;
  EXPECT_TRUE(has(shown[0], "O1") && has(shown[0], "O2")) << shown[0].lines;
  EXPECT_TRUE(has(shown[1], "P2") && !has(shown[1], "P1")) << shown[1].lines;
  EXPECT_TRUE(has(shown[2], "R1") && has(shown[2], "R3") && !has(shown[2], "R2") &&
              !has(shown[2], "R4"))
      << shown[2].lines;
  EXPECT_EQ(scalar("SELECT tore_extenso FROM Account_ToReceive WHERE tore_pkey = 'R1'"),
            "mil duzentos e trinta e quatro Reais e cinquenta e seis Centavos");
  EXPECT_EQ(scalar("SELECT tore_extenso FROM Account_ToReceive WHERE tore_pkey = 'R2'"), "<null>");

  // A returned item on either order: only the order asked for.
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty = -1 WHERE seli_pkey = 'I2'");
  m::Imprimir_Pedido("O1", false, folder);
  const std::vector<Shown> again = previews();
  ASSERT_FALSE(again.empty());
  EXPECT_TRUE(has(again[0], "O1") && !has(again[0], "O2")) << again[0].lines;
}

// Export: the order and its trade bills as PDF files in a folder named after the number, with
// nothing of an earlier export left and no reserve; an unknown order writes and empties nothing.
TEST_F(OrderPrintsTest, TheQuendaExportWritesTheOrderAndItsBillsIntoTheNumbersFolder) {
  Session().Database = "QUENDA_TAVREL";
  std::string folder;
  m::Imprimir_Pedido("O1", true, folder);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(fs::path(folder).parent_path().filename(), "123_1");
  std::ofstream(fs::path(folder) / "old.pdf") << "x";
  m::Imprimir_Pedido("O1", true, folder);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"DUP_123_1.PDF", "PV_123_1.PDF"}));
  EXPECT_TRUE(previews().empty());

  std::string none;
  host.answer("Pedido não encontrado.", ui::vbOK);
  m::Imprimir_Pedido("", true, none);
  EXPECT_TRUE(none.empty());
  fs::remove_all(folder);
}

// Elsewhere the template follows the currency and the branch's country; the Soldran group
// chooses its export model, and closing the choice prints nothing.
TEST_F(OrderPrintsTest, TheStandardOrderFollowsCurrencyCountryAndTheExportModelChosen) {
  conn().execute("UPDATE Site SET site_coun = 'peru' WHERE site_code = '001'");
  struct Case {
    std::string database, order, file, formula, value;
    int choice;  // the Soldran model chosen; -1 closes the dialog
  };
  const std::vector<Case> cases = {
      {"OUTRA", "O1", "Seller_Sell_Order_Peru", "", "", 0},
      {"OUTRA", "O3", "Seller_Sell_Order_Externo", "f_moeda", "0", 0},
      {"OUTRA", "O4", "Seller_Sell_Order_Externo", "f_moeda", "1", 0},
      {"SOLDRAN", "O3", "Seller_Sell_Order_Externo_En", "f_ncm", "0", 3},
      {"BRENQUIM", "O4", "Seller_Sell_Order_Externo_Es", "f_ncm", "1", 0},
      {"SOLDRAN", "O3", "", "", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database + " " + c.order);
    Session().Database = c.database;
    if (c.database == "SOLDRAN" || c.database == "BRENQUIM") {
      host.on_modal<frmGeneric_Combo>([&c](frmGeneric_Combo& d) {
        EXPECT_EQ(d.cboGeneric.ListCount(), 4);
        if (c.choice < 0) {
          d.cmdFechar_Click();
        } else {
          d.cboGeneric.SetListIndex(c.choice);
          d.cmdOk_Click();
        }
      });
    }
    std::string folder;
    m::Imprimir_Pedido(c.order, false, folder);
    const std::vector<Shown> shown = previews();
    if (c.file.empty()) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(has(shown[0], c.file + " " + c.order)) << shown[0].lines;
    EXPECT_TRUE(has(shown[0], c.order) && !has(shown[0], c.order == "O1" ? "O2" : "O1"));
    if (!c.formula.empty())
      EXPECT_EQ(shown[0].report->FormulaText(c.formula), "\"" + c.value + "\"");
  }
}

// The signature: the exported folder, key and number go to the connector; a failed call is
// told with its reason, and an order that was not exported sends nothing.
TEST_F(OrderPrintsTest, TheSignatureSendsTheExportedFolderOrNothing) {
  Session().Database = "QUENDA_TAVREL";
  // The connector answers with a failure, which is told with its reason.
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer("Ocorreu um erro durante a chamada:\r\n\r\nFalha simulada no módulo.", ui::vbOK);
  m::Enviar_Assinatura_Digital("O1");
  ::unsetenv("COMPANION_SIM_MODE");
  const std::string folder = (fs::path(mod_API::GetPrivateTempFolder()) / "123_1").string() + "/";
  EXPECT_EQ(scalar("SELECT itms_sended_value FROM VOQ_Interop_Messages WHERE itms_subject ="
                   " 'D4SIGN_SEND' AND itms_type = 'REQUEST'"),
            folder + "|O1|123.1");
  fs::remove_all(folder);

  // An order that could not be exported sends nothing.
  fs::remove(folder_ / "Seller_Sell_Order.rpt");
  conn().execute("DELETE FROM VOQ_Interop_Messages");
  host.clear_dialogs();
  host.answer(ui::vbOK);  // the runner tells of the missing template
  host.answer(ui::vbOK);
  m::Enviar_Assinatura_Digital("O1");
  EXPECT_EQ(host.dialog_texts().back(),
            "O pedido não pôde ser exportado: nada foi enviado para a assinatura digital.");
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Interop_Messages"), "0");
}

// The third parties' bills: every receivable of the order with its words; none, nothing.
TEST_F(OrderPrintsTest, TheThirdPartyBillsPrintEveryReceivableOfTheOrder) {
  m::Imprimir_Duplicatas_Terceiros("O3");
  EXPECT_TRUE(previews().empty());
  m::Imprimir_Duplicatas_Terceiros("O1");
  const std::vector<Shown> shown = previews();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(has(shown[0], "R1 mil") && has(shown[0], "R4 setenta Reais")) << shown[0].lines;
}

}  // namespace
}  // namespace custom
