// The commission on invoicing on the real database: the run's lines by rate source and seller,
// the documents it leaves out, the review by document and by item with its totals, the rate
// adjustments in the grid, the refusals, the family rate table's rates with the documents'
// average terms, and two workstations computing at once.
#include <gtest/gtest.h>

#include <thread>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "finance/commissions/invoice_commission_store.h"
#include "finance/commissions/tests/commission_test_fixture.h"
#include "finance/screens/commissions/frmSeller_Comission_Fiscal_Document.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace finance::test {
namespace {

using namespace commissions;
using F = frmSeller_Comission_Fiscal_Document;

class InvoiceCommissionTest : public CommissionTest {
 public:
  void SetUp() override {
    CommissionTest::SetUp();
    conn().execute_script(
        "UPDATE Moviment_Type SET moty_desc = 'VENDA', moty_tipo = 'S' WHERE moty_pkey ="
        " '01V001';"
        "UPDATE Moviment_Type SET moty_desc = 'DEVOLUÇÃO', moty_tipo = 'E', moty_devo = 1 WHERE"
        " moty_pkey = '01D001';"
        "UPDATE Customer SET cust_comissao_base_perc = 50, cust_sell_1_comissao_perc = 10;");
    // A sale of 100 at 5 % and 300 at 10 % (item rates), a return of 200, and documents the
    // run leaves out: cancelled, and a day after the period.
    document("NF1", "400", "01V001", "2026-03-31 18:00:00");
    item("NF1", "I1", "1", "100", "5");
    item("NF1", "I2", "3", "100", "10");
    document("NF2", "200", "01D001", "2026-03-05");
    item("NF2", "I3", "2", "100", "4");
    document("NF3", "100", "01V001", "2026-03-05", "6");
    item("NF3", "I4", "1", "100");
    document("NF4", "100", "01V001", "2026-04-01");
    item("NF4", "I5", "1", "100");
  }
  void document(const char* key, const char* value, const char* moty, const char* date,
                const char* status = "1", const char* seller2 = nullptr) {
    invoice(key, value, seller2, moty);
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_docu_numb = $1, fiou_valu = $2, fiou_date = $3,"
        " fiou_stat = $4 WHERE fiou_pkey = $1",
        {db::Value(key), db::Value(money(value)), db::Value(date), db::Value(status)});
  }
  InvoiceRun run(InvoiceRateSource rates) const {
    InvoiceRun r;
    r.sales_types = {"01V001"};
    r.return_types = {"01D001"};
    r.from = vb::DateTime::from_parts(2026, 3, 1);
    r.to = vb::DateTime::from_parts(2026, 3, 31);
    r.rates = rates;
    r.workstation = "ESTACAO1";
    return r;
  }
  std::string lines(const char* workstation = "ESTACAO1") {
    return text(
        "SELECT string_agg(concat_ws('|', fico_fiot_fkey, fico_tipo, fico_sell_fkey,"
        " round(fico_base_comi, 2), COALESCE(round(fico_aliq_comi, 2)::text, 'null'),"
        " COALESCE(round(fico_valo_comi, 2)::text, 'null'), fico_fiou_valu), ';' ORDER BY"
        " fico_fiot_fkey) FROM Fiscal_Document_Out_Comission WHERE fico_comp_name = $1",
        workstation);
  }
  F& open() {
    shell::CommandRegistry registry;
    shell::run_command_providers(registry);
    (*registry.find("CALL_Financ_Comiss_NF"))();
    F& f = Forms().get<F>();
    EXPECT_TRUE(f.Visible());
    f.dtpInicio.SetValue(vb::DateTime::from_parts(2026, 3, 1));
    f.dtpFinal.SetValue(vb::DateTime::from_parts(2026, 3, 31));
    return f;
  }
  ui_test::TestHost host;
};

TEST_F(InvoiceCommissionTest, TheRunWritesALinePerItemWithTheRateOfItsSource) {
  InvoiceRun general = run(InvoiceRateSource::General);
  general.general_rate = money("2.55");
  const struct {
    const char* name;
    InvoiceRun run;
    const char* lines;
  } cases[] = {
      {"the item's rate", run(InvoiceRateSource::Item),
       "I1|C|010010000001|100.00|5.00|5.00|400.0000;I2|C|010010000001|300.00|10.00|30.00|400.0000;"
       "I3|D|010010000001|-200.00|4.00|-8.00|200.0000"},
      {"the seller's rate", run(InvoiceRateSource::Seller),
       "I1|C|010010000001|100.00|5.00|5.00|400.0000;I2|C|010010000001|300.00|5.00|15.00|400.0000;"
       "I3|D|010010000001|-200.00|5.00|-10.00|200.0000"},
      {"a general rate", general,
       "I1|C|010010000001|100.00|2.55|2.55|400.0000;I2|C|010010000001|300.00|2.55|7.65|400.0000;"
       "I3|D|010010000001|-200.00|2.55|-5.10|200.0000"},
      {"the customer's rate on half the base", run(InvoiceRateSource::Customer),
       "I1|C|010010000001|100.00|10.00|5.00|400.0000;I2|C|010010000001|300.00|10.00|15.00|400.0000;"
       "I3|D|010010000001|-200.00|10.00|-10.00|200.0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run_invoice_commission(c.run);
    EXPECT_EQ(lines(), c.lines);
  }
  // A product's rate left empty counts 0; a seller's empty rate leaves rate and value empty.
  conn().execute("UPDATE Product SET prod_sel1_comis = NULL");
  conn().execute("UPDATE Seller SET sell_rate = NULL");
  InvoiceRun product = run(InvoiceRateSource::Product);
  product.return_types.clear();  // no return types: the sales alone
  run_invoice_commission(product);
  EXPECT_EQ(
      lines(),
      "I1|C|010010000001|100.00|0.00|0.00|400.0000;I2|C|010010000001|300.00|0.00|0.00|400.0000");
  run_invoice_commission(run(InvoiceRateSource::Seller));
  EXPECT_EQ(lines(),
            "I1|C|010010000001|100.00|null|null|400.0000;"
            "I2|C|010010000001|300.00|null|null|400.0000;"
            "I3|D|010010000001|-200.00|null|null|200.0000");

  // The document's second seller: documents without one give nothing; series restrict.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_sell2_fkey = $1 WHERE fiou_pkey = 'NF2'",
                 {db::Value(kSeller2)});
  InvoiceRun second = run(InvoiceRateSource::Product);
  second.seller_of_document = true;
  second.second_seller = true;
  run_invoice_commission(second);
  EXPECT_EQ(lines(), "I3|D|010010000002|-200.00|8.00|-16.00|200.0000");
  second.series = {"9"};
  run_invoice_commission(second);
  EXPECT_EQ(lines(), "");
}

TEST_F(InvoiceCommissionTest, TheScreenReviewsAdjustsAndPrintsTheWorkstationsLines) {
  grant_form_rights({"MNU_FINANC_COMISS_NF", F::kFormName});
  F& f = open();
  ASSERT_EQ(f.cboMotyVenda.ListCount(), 1);
  ASSERT_EQ(f.cboMotyDevolucao.ListCount(), 1);
  // The general rate is refused when it is no positive number.
  f.optAliq_Custom.user_click();
  for (const char* typed : {"0", "-1", "abc", ""}) {
    f.txtAliquota.SetText(typed);
    host.answer("A alíquota especificada não é válida!", ui::vbOK);
    f.cmdProcessar_Click();
  }
  f.optAliq_Nota.user_click();
  host.answer("Confirma apuração de comissão ?", ui::vbYes);
  f.cmdProcessar.user_click();
  EXPECT_FALSE(f.cmdProcessar.Enabled());
  EXPECT_EQ(f.tabComis.Tab(), 1);
  EXPECT_EQ(f.cboVendedor.Text(), "<TODOS>");
  ASSERT_EQ(f.flgComis.Rows(), 3);
  // By document: the sale at its items' average rate; the return negative and at 0 %.
  EXPECT_EQ(f.flgComis.TextMatrix(1, 0), "C");
  EXPECT_EQ(f.flgComis.TextMatrix(1, 4), "400,00");
  EXPECT_EQ(f.flgComis.TextMatrix(1, 5), "8,75");
  EXPECT_EQ(f.flgComis.TextMatrix(1, 6), "35,00");
  EXPECT_EQ(f.flgComis.TextMatrix(2, 0), "D");
  EXPECT_EQ(f.flgComis.TextMatrix(2, 4), "-200,00");
  EXPECT_EQ(f.flgComis.TextMatrix(2, 5), "0,00");
  EXPECT_EQ(f.panTotal_Nota.Caption(), "200,00");
  EXPECT_EQ(f.panTotalBase.Caption(), "200,00");
  EXPECT_EQ(f.panTotalComissao.Caption(), "27,00");

  // A new rate for the whole sale, typed into the rate cell.
  const auto type_rate = [&](int row, int col, const char* typed) {
    f.flgComis.user_click_cell(row, col);
    f.flgComis.user_double_click_cell(row, col);
    EXPECT_TRUE(f.TxtCell.Visible());
    f.TxtCell.SetText(typed);
    f.user_key(ui::vbKeyReturn);
  };
  host.answer("A alíquota deve ser um valor numérico!", ui::vbOK);
  type_rate(1, 5, "");
  EXPECT_TRUE(f.TxtCell.Visible());
  f.user_key(ui::vbKeyEscape);
  EXPECT_FALSE(f.TxtCell.Visible());
  type_rate(1, 5, "2,5");
  EXPECT_EQ(f.flgComis.TextMatrix(1, 5), "2,50");
  EXPECT_EQ(f.flgComis.TextMatrix(1, 6), "10,00");
  EXPECT_EQ(f.panTotalComissao.Caption(), "2,00");
  EXPECT_EQ(text("SELECT string_agg(round(fico_valo_comi, 2)::text, ',' ORDER BY fico_fiot_fkey)"
                 " FROM Fiscal_Document_Out_Comission"),
            "2.50,7.50,-8.00");
  // By item: one line changes.
  f.cboLayout.user_select(1);
  ASSERT_EQ(f.flgComis.Rows(), 4);
  type_rate(3, 7, "1");
  EXPECT_EQ(text("SELECT string_agg(round(fico_valo_comi, 2)::text, ',' ORDER BY fico_fiot_fkey)"
                 " FROM Fiscal_Document_Out_Comission"),
            "2.50,7.50,-2.00");

  // The report of the workstation's lines for the period, of one seller.
  f.tabComis.user_select_tab(2);
  f.cboType.user_select(1);
  f.cboVendedorRPT.user_select(1);
  Cls_Crystal report;
  f.prepare_report(report);
  EXPECT_EQ(report.SelectionFormula(),
            "{Fiscal_Document_Out_Comission.fico_comp_name} = 'ESTACAO1' AND"
            " {Fiscal_Document_Out_Comission.fico_sell_fkey} = '010010000001'");
  EXPECT_EQ(report.Formulas(1).FormulaValue, "'01/03/2026 a 31/03/2026'");

  // Back to the filters; an empty sales list is refused.
  f.tabComis.user_select_tab(0);
  EXPECT_TRUE(f.cmdProcessar.Enabled());
  f.cmdRemoveCred.user_click();
  host.answer("É necessário especificar pelo menos 1 movimento de venda.", ui::vbOK);
  f.cmdProcessar.user_click();
}

TEST_F(InvoiceCommissionTest, TheFamilyRateTableGivesEachItemItsRate) {
  conn().execute_script(
      "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal1_code) VALUES ('F3', '07');"
      "UPDATE Product SET prod_fal3_fkey = 'F3';"
      "UPDATE Fiscal_Document_Out_Item SET fiot_disc_perc = 3;"
      "INSERT INTO QIX_FamilyL1_Tabela_Comissao (fal1c_fal1_fkey, fal1c_prazo_medio,"
      " fal1c_desconto_maximo, fal1c_aliquota_comissao) VALUES ('0107', 30, 10, 1),"
      " ('0107', 90, 5, 2.555), ('0107', 60, 5, 3), ('0107', 10, 2, 4);"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_prin_date, tore_due__date,"
      " tore_valu) VALUES ('R1', 'NF1', '2026-03-01', '2026-03-31', 100), ('R2', 'NF1',"
      " '2026-03-01', '2026-04-30', 300), ('R3', 'NF1', '2026-03-01', '2026-12-31', 900),"
      " ('R4', 'NF2', '2026-03-01', '2026-03-01', 0);"
      "INSERT INTO Account_ToReceive_Renegotiation (rere_pkey, rere_new__tore_fkey) VALUES"
      " ('RN1', 'R3')");
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_disc_perc = 6 WHERE fiot_pkey = 'I2'");
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_disc_perc = 11 WHERE fiot_pkey = 'I3'");
  Session().Database = "trelmo";
  F& f = open();
  f.optAliq_Nota.user_click();
  host.answer("Confirma apuração de comissão ?", ui::vbYes);
  f.cmdProcessar.user_click();
  // NF1's average term is 52,5 days: discount 3 takes the ceiling 5 and of it the term 60;
  // discount 6 the ceiling 10, whose term 30 does not cover it; 11 no row. NF4 is out of the
  // period and keeps its rate; NF2's receivables add up to nothing: a term of 0.
  EXPECT_EQ(text("SELECT string_agg(fiot_pkey || ':' || round(fiot_sell1_comi, 2), ','"
                 " ORDER BY fiot_pkey) FROM Fiscal_Document_Out_Item"),
            "I1:3.00,I2:0.00,I3:0.00,I4:3.00,I5:5.00");
  EXPECT_EQ(text("SELECT string_agg(fiou_pkey || ':' || COALESCE(fiou_jo31, '-'), ',' ORDER BY"
                 " fiou_pkey) FROM Fiscal_Document_Out"),
            "NF1:52,50 Dias,NF2: Dias,NF3: Dias,NF4:-");
  EXPECT_EQ(lines(),
            "I1|C|010010000001|100.00|3.00|3.00|400.0000;"
            "I2|C|010010000001|300.00|0.00|0.00|400.0000;"
            "I3|D|010010000001|-200.00|0.00|0.00|200.0000");
}

// Two workstations computing at the same moment each keep their own lines.
TEST_F(InvoiceCommissionTest, TwoWorkstationsComputingAtOnceKeepTheirOwnLines) {
  db::Connection a(params()), b(params());
  InvoiceRun first = run(InvoiceRateSource::Item), second = run(InvoiceRateSource::Seller);
  first.connection = &a;
  second.connection = &b;
  second.workstation = "ESTACAO2";
  std::thread t1([&] {
    for (int i = 0; i < 5; ++i) run_invoice_commission(first);
  });
  std::thread t2([&] {
    for (int i = 0; i < 5; ++i) run_invoice_commission(second);
  });
  t1.join();
  t2.join();
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_Out_Comission WHERE fico_comp_name ="
                  " 'ESTACAO1' AND fico_aliq_comi = 10"),
            1);
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_Out_Comission WHERE fico_comp_name ="
                  " 'ESTACAO2' AND fico_aliq_comi = 5"),
            3);
}

}  // namespace
}  // namespace finance::test
