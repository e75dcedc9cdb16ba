// The printing of an issued document by the kind of its series: numbering without output from
// the series counter (all or nothing, one number per workstation), the coupon on the fiscal
// printer's stand-in, the CF-e SAT question and the print form's number.
#include "fiscal/screens/printing/nota_fiscal_printing.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "core/tests/connector_standin.h"
#include "core/tests/session_test.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe_events/cfe_sat.h"
#include "forms/reports/fiscal_print_state.h"
#include "forms/screens/reports/frm_Print.h"
#include "platform/ui_test/test_host.h"

namespace fiscal {
namespace {

class NotaFiscalPrintingTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_ecf, seri_modelo_ecf,"
        " seri_show_print, seri_print_vivi_number) VALUES"
        " ('9', 'Sem saída', '1', 0, NULL, NULL, 0),"
        " ('V', 'Pedido', '1', 0, NULL, 0, 1),"
        " ('E', 'Cupom', '2D', 1, NULL, 0, 0),"
        " ('S', 'SAT', '59', 0, NULL, 0, 0),"
        " ('P', 'Formulário', '1', 0, NULL, 1, 0)");
    counter("9", "0000000041");
    forms::fiscal_print_state() = {};
  }
  void TearDown() override {
    fiscal_printer_device().printer.reset();
    SessionTest::TearDown();
  }
  void counter(const std::string& series, const std::string& value) {
    conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)",
                   {db::Value("FIOU" + series + "_ACTU_NUMBER"), db::Value(value)});
  }
  void document(const std::string& key, const std::string& series,
                const db::Value& number = db::Value::null()) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb, fiou_stat) "
        "VALUES ($1, $2, $3, '2')",
        {db::Value(key), db::Value(series), number});
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  std::string counter_of(const std::string& series) {
    return text("SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = 'FIOU" + series +
                "_ACTU_NUMBER'");
  }
  std::string numbered(const std::string& doc) {
    return text(
        "SELECT fiou_docu_numb || '|' || fiou_stat || '|' || (fiou_prin_date IS NOT NULL)"
        " || '|' || COALESCE((SELECT string_agg(kard_docu_numb, ',') FROM Kardex WHERE"
        " kard_fiou_fkey = fiou_pkey), '-') || '|' || COALESCE((SELECT string_agg("
        "tore_docu_numb, ',' ORDER BY tore_due__date) FROM Account_ToReceive WHERE"
        " tore_fiou_fkey = fiou_pkey), '-') FROM Fiscal_Document_Out WHERE fiou_pkey = '" +
        doc + "'");
  }

  ui_test::TestHost host;
};

TEST_F(NotaFiscalPrintingTest, NumberingWithoutOutputTakesTheCounterAndCarriesTheNumber) {
  document("D1", "9", "0000000005");  // a number already held is not looked at
  conn().execute("INSERT INTO Kardex (kard_fiou_fkey) VALUES ('D1'), ('D1')");
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_due__date) VALUES "
      "('R2', 'D1', '2026-02-10'), ('R1', 'D1', '2026-01-10')");
  std::string series = "other";
  ASSERT_TRUE(Cls_NotaFiscal::Print_TMP("D1", series));
  EXPECT_EQ(series, "9");  // the document's own series
  EXPECT_EQ(counter_of("9"), "0000000042");
  EXPECT_EQ(numbered("D1"), "0000000042|4|true|0000000042,0000000042|0000000042/1,0000000042/2");
  // A second numbering of the same document takes the next number.
  ASSERT_TRUE(Cls_NotaFiscal::Print_TMP("D1", series));
  EXPECT_EQ(counter_of("9"), "0000000043");
  // Through PrintDocument: a series that shows no print form numbers without output.
  document("D2", "9");
  EXPECT_TRUE(Cls_NotaFiscal::PrintDocument("D2", true));
  EXPECT_TRUE(forms::fiscal_print_state().bNF_Printed);
  EXPECT_EQ(counter_of("9"), "0000000044");
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(NotaFiscalPrintingTest, CountersEdgesAndTheSalesOrderNumber) {
  counter("N", "9999999999");
  document("D1", "N");
  document("D2", "M");  // no counter row: the first numbering creates it
  document("D3", "M");
  document("D4", "V");
  counter("V", "0000000010");
  conn().execute("INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('O1', '471')");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey) "
      "VALUES ('D4', 'O1')");
  std::string s1 = "N", s2 = "M", s3 = "M", s4 = "V";
  ASSERT_TRUE(Cls_NotaFiscal::Print_TMP("D1", s1));
  ASSERT_TRUE(Cls_NotaFiscal::Print_TMP("D2", s2));
  ASSERT_TRUE(Cls_NotaFiscal::Print_TMP("D3", s3));
  ASSERT_TRUE(Cls_NotaFiscal::Print_TMP("D4", s4));
  EXPECT_EQ(text("SELECT string_agg(fiou_docu_numb, ' ' ORDER BY fiou_pkey) FROM "
                 "Fiscal_Document_Out"),
            "10000000000 0000000001 0000000002 0000000471");
  EXPECT_EQ(counter_of("M"), "0000000002");
  EXPECT_EQ(counter_of("V"), "0000000010");  // the order's number leaves the counter alone
}

TEST_F(NotaFiscalPrintingTest, AFailedNumberingWritesNothing) {
  document("D1", "9");
  conn().execute("DROP TABLE Kardex CASCADE");  // the numbering fails after its first writes
  std::string series = "9";
  EXPECT_FALSE(Cls_NotaFiscal::Print_TMP("D1", series));
  EXPECT_EQ(counter_of("9"), "0000000041");
  EXPECT_EQ(text("SELECT COALESCE(fiou_docu_numb, '-') || fiou_stat FROM Fiscal_Document_Out"),
            "-2");
}

// Also for a series whose counter row does not exist yet: the takers create one row between
// them and number from 1.
TEST_F(NotaFiscalPrintingTest, WorkstationsTakingPrintedNumbersNeverShareOne) {
  constexpr int kWorkstations = 5;
  for (auto [series, first, last] :
       {std::tuple{"9", "0000000042", "0000000061"}, std::tuple{"W", "0000000001", "0000000020"}}) {
    SCOPED_TRACE(series);
    std::mutex m;
    std::set<std::string> numbers;
    run_on_workstations(kWorkstations, [&](int, db::Connection& c) {
      for (int k = 0; k < 4; ++k) {
        c.begin_transaction();
        const std::string n = take_printed_number(c, series);
        c.commit();
        std::lock_guard lock(m);
        numbers.insert(n);
      }
    });
    EXPECT_EQ(numbers.size(), 20u);
    EXPECT_EQ(*numbers.begin(), first);
    EXPECT_EQ(counter_of(series), last);
  }
}

TEST_F(NotaFiscalPrintingTest, ACouponGoesToTheFiscalPrinterAndCannotBePrintedToAFile) {
  document("D1", "E");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_bar__code, "
      "fiot_prod_desc, fiot_qty, fiot_unit_pric) VALUES ('I1', 'D1', '789', 'Caneta', 3, 1.25), "
      "('I2', 'D1', '790', 'Lápis', 2, 0.50)");
  // No printer attached: nothing printed.
  EXPECT_FALSE(Cls_NotaFiscal::PrintDocument("D1", false));
  auto printer = std::make_shared<reports::RecordingFiscalPrinter>();
  fiscal_printer_device().printer = printer;
  host.answer("A opção de visualização não está disponível para cupom fiscal.", 1);
  EXPECT_FALSE(Cls_NotaFiscal::PrintDocument("D1", true));
  EXPECT_TRUE(printer->received.empty());
  EXPECT_TRUE(Cls_NotaFiscal::PrintDocument("D1", false));
  ASSERT_EQ(printer->received.size(), 1u);
  const reports::FiscalCoupon& c = printer->received[0];
  ASSERT_EQ(c.items.size(), 2u);
  EXPECT_EQ(c.items[0].description, "Caneta");
  EXPECT_EQ(c.total.to_fixed(2), "4.75");
  printer->accept = false;  // a refused coupon is not printed
  EXPECT_FALSE(Cls_NotaFiscal::PrintDocument("D1", false));
  EXPECT_FALSE(forms::fiscal_print_state().bNF_Printed);
}

TEST_F(NotaFiscalPrintingTest, DecliningTheCfeSatSendsNothing) {
  document("D1", "S");
  host.answer("Confirma geração e transmissão da CF-e SAT?", ui::vbNo);
  EXPECT_FALSE(Cls_NotaFiscal::PrintDocument("D1", false));
  EXPECT_EQ(text("SELECT count(*) FROM VOQ_Interop_Messages"), "0");
}

TEST_F(NotaFiscalPrintingTest, AnIssuedCfeSatIsReprintedUntilTheUserSaysItPrinted) {
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_sat_cloud) VALUES "
      "('SN', 'SAT nuvem', '59', 1)");
  document("D1", "S");
  document("D2", "SN");
  const std::string question =
      "O SAT foi IMPRESSO corretamente?\r\n\r\nNÃO: O SAT será reimpresso.\r\n"
      "SIM: Operação concluída com sucesso.";
  host.answer("Confirma geração e transmissão da CF-e SAT?", ui::vbYes);
  host.answer("CF-e SAT gerado com sucesso.", ui::vbOK);
  host.answer(question, ui::vbNo);
  host.answer(question, ui::vbNo);
  host.answer(question, ui::vbYes);
  EXPECT_TRUE(Cls_NotaFiscal::PrintDocument("D1", false));
  // The cloud issue, confirmed by its waiting window, asks nothing after its own message.
  sat_dialogs().cloud_wait = [](const std::string&, bool) { return true; };
  host.answer("Confirma geração e transmissão da CF-e SAT?", ui::vbYes);
  host.answer("CF-e SAT gerado com sucesso.", ui::vbOK);
  EXPECT_TRUE(Cls_NotaFiscal::PrintDocument("D2", false));
  sat_dialogs() = {};
  EXPECT_TRUE(forms::fiscal_print_state().bNF_Printed);
  EXPECT_EQ(text("SELECT string_agg(itms_subject || ':' || itms_sended_value, ' ' ORDER BY "
                 "itms_datetime, itms_pkey) FROM VOQ_Interop_Messages WHERE itms_type = "
                 "'REQUEST'"),
            "EMITIR_SAT:D1 IMPRIMIR_SAT:D1 IMPRIMIR_SAT:D1 EMITIR_SAT_NUVEM:D2");
}

TEST_F(NotaFiscalPrintingTest, AConfirmedPrintRecordsItsNumberOnTheCounterTheDocumentAndKardex) {
  counter("P", "0000000100");
  document("D1", "P");
  conn().execute("INSERT INTO Kardex (kard_fiou_fkey) VALUES ('D1'), ('D1')");
  Cls_NotaFiscal::PrintConfirm("D1", " P ", " 77");
  EXPECT_EQ(counter_of("P"), "0000000077");
  EXPECT_EQ(numbered("D1"), "0000000077|4|true|0000000077,0000000077|-");
  EXPECT_EQ(text("SELECT (fiou_out__date = fiou_prin_date AND fiou_date = fiou_prin_date)::text "
                 "FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'"),
            "true");
}

TEST_F(NotaFiscalPrintingTest, ThePrintFormOffersTheDocumentsOwnNumberAsAReprint) {
  counter("P", "0000000100");
  document("D1", "P", "7");
  std::string offered;
  bool to_file = false;
  host.answer(ui::vbNo);                        // the print form's question on the number
  host.answer("Você tem Certeza?", ui::vbYes);  // giving up
  host.on_modal<frm_Print>([&](frm_Print& f) {
    offered = f.sNumberSeq;
    to_file = f.chkPrintToFile.Value() == 1;
    f.cmdAction[frm_Print::kGiveUp].user_click();
  });
  EXPECT_FALSE(Cls_NotaFiscal::PrintDocument("D1", true));
  EXPECT_EQ(offered, "0000000007");
  EXPECT_TRUE(to_file);
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_NE(host.dialogs()[0].text.find("Número: 0000000007"), std::string::npos)
      << host.dialogs()[0].text;
  EXPECT_EQ(counter_of("P"), "0000000100");
}

}  // namespace
}  // namespace fiscal
