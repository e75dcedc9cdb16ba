// The outgoing invoice report form: its opening state and selection formula, the search
// handlers of its pickers, the pending-return work tables (rebuilt whole, never doubled by two
// workstations at once) and the prints that read them.
#include <gtest/gtest.h>

#include "analytics/screens/invoicing/frmFiscal_Document_Out_Seri_Report.h"
#include "analytics/screens/invoicing/pending_returns_store.h"
#include "analytics/screens/invoicing/report_pickers.h"
#include "analytics/tests/report_test_support.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/mod_shared_branch.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"

namespace analytics::invoicing_reports {
namespace {

using report_selection::contains;
using report_selection::entry_of;
using Form = frmFiscal_Document_Out_Seri_Report;

// Covers the invoice report form from its filters to the printed page, and the work tables behind
// its pending-return reports. shipped() and returned() build documents whose items are tied by
// key; the rebuild subtracts what came back from what went out, and fabric_rows() or the preview's
// text shows the result. Documents belong to branch 001 and are dated 10 March 2024, whereas the
// form opens on the user's branch and today's date. Tests that print therefore change those
// filters first, or nothing would be selected.
class InvoiceReportTest : public report_selection::ReportFormTest {
 protected:
  void SetUp() override {
    ReportFormTest::SetUp();
    // Some movement types may already be in the database, so a conflict on the key only resets
    // their type.
    for (const char* stmt :
         {"INSERT INTO Site (site_pkey, site_code, site_alia, site_stat) VALUES ('001', '001',"
          " 'Matriz', '1'), ('002', '002', 'Loja', '1')",
          "UPDATE VOQ_User SET cuse_alternar_filial = 1",
          "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000001', '000001',"
          " 'Cliente Alfa')",
          "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo) VALUES"
          " ('010068', '0068', 'Remessa de tecido', 'S'), ('010069', '0069', 'Remessa de tecido 2',"
          " 's'), ('010015', '0015', 'Demonstração', 'S'), ('010099', '0099', 'Venda', 'S'),"
          " ('01DEVO', 'DEVO', 'Retorno', 'E') ON CONFLICT (moty_pkey) DO UPDATE SET"
          " moty_tipo = excluded.moty_tipo",
          "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Depósito Central'),"
          " ('W2', 'Loja')"})
      conn().execute(stmt);
    // The database assigns the movement keys, so they are kept in the order of the warehouses:
    // kardex_[0] is in W1, kardex_[1] in W2.
    for (const char* w : {"W1", "W2"})
      kardex_.push_back(conn()
                            .open("INSERT INTO Kardex (kard_almx_fkey) VALUES ($1) RETURNING"
                                  " kard_pkey::text",
                                  {db::Value(w)})
                            .Fields(0)
                            .Value()
                            .text_or_empty());
  }
  void TearDown() override {
    Forms().unload<Form>();
    ReportFormTest::TearDown();
  }
  void document(const std::string& doc, const std::string& moty, const std::string& stat) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_site, fiou_moty_fkey,"
        " fiou_stat, fiou_cust_fkey, fiou_date) VALUES ($1, $1, '001', $2, $3, '01000001',"
        " '2024-03-10 10:00')",
        {db::Value(doc), db::Value(moty), db::Value(stat)});
  }
  // The single item gets the document's key plus "-I", which returned() relies on to point back at
  // it. An empty kardex is stored as NULL, an item without a stock movement.
  void shipped(const std::string& doc, const std::string& moty, const std::string& stat, double qty,
               const std::string& kardex = "") {
    document(doc, moty, stat);
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_prod_desc, fiot_qty, fiot_kard_fkey) VALUES ($1 || '-I', $1, 'P1', 'Tecido ' || $1,"
        " $2::numeric, NULLIF($3, ''))",
        {db::Value(doc), db::Value(qty), db::Value(kardex)});
  }
  // Adds a document of the incoming type whose item names the shipped item "of_doc-I" as the one
  // it returns.
  void returned(const std::string& doc, const std::string& stat, const std::string& of_doc,
                double qty) {
    document(doc, "01DEVO", stat);
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_retorno_remessa_fiot_fkey) VALUES ($1 || '-I', $1, 'P1', $2::numeric,"
        " $3 || '-I')",
        {db::Value(doc), db::Value(qty), db::Value(of_doc)});
  }
  std::vector<std::string> kardex_;  // a stock movement in W1, one in W2
  // One entry per row, "document:shipped:pending:warehouse", with "-" when there is no warehouse.
  // Trailing zeros are trimmed so that quantities compare as plain text, and an empty table gives
  // an empty string rather than NULL.
  std::string fabric_rows() {
    return conn()
        .open(
            "SELECT COALESCE(string_agg(rptc_fiot_fiou_fkey || ':' || trim_scale(rptc_fiot_qty)"
            " || ':' || trim_scale(rptc_qtde_pendente) || ':' || COALESCE(rptc_kard_almx, '-'),"
            " ' ' ORDER BY rptc_fiot_pkey), '') FROM Report_Tecidos_Pendente")
        .Fields(0)
        .Value()
        .text_or_empty();
  }
};

TEST_F(InvoiceReportTest, OpensOnTheFirstReportAndBuildsTheFormulaOfItsFilters) {
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo) VALUES ('1', 'Um', 0),"
      " ('10', 'Dez', 0)");
  // Both connections are pinned along with the program's clock, so "today" is 31 May on either
  // side. Half an hour before midnight on a month's last day, the end of the period has to roll
  // over to 1 June.
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 5, 31, 23, 30),
                            {&conn(), &Session().Connection()});
  Form& f = open<Form>();
  EXPECT_EQ(f.chosen_report(), "Seller_Fiscal_Document_Out_Moty_Synt");
  EXPECT_EQ(f.cboType.ListCount(), 9);
  EXPECT_EQ(f.cboStatus.Text(), "<TODOS>");
  EXPECT_EQ(f.cboSerie.ListIndex(), 0);
  EXPECT_EQ(f.cboOrdem.ListCount(), 1);
  EXPECT_TRUE(f.optVendedor_1.Value());
  // The user's own branch is chosen, so its clause is in force until "<TODOS>" is.
  EXPECT_EQ(f.Montar_Formula(false),
            "{Fiscal_Document_Out.fiou_site} = '001' AND {Fiscal_Document_Out.fiou_date} >="
            " date(2024,05,31) AND {Fiscal_Document_Out.fiou_date} < date(2024,06,01) ");
  f.cboFilial.SetListIndex(0);
  // Without a start there is no period at all: the end date is disabled and both date clauses
  // disappear.
  f.dtpBegin.SetValue(std::nullopt);
  EXPECT_FALSE(f.dtpEnd.Enabled());
  EXPECT_EQ(f.Montar_Formula(false), "");

  // Numbers left out: padded to ten, cut to their first ten, blanks ignored, repeats kept.
  for (const char* typed : {"123", "  ", "12345678901", "123"}) {
    f.txtExcluir_Doc.SetText(typed);
    int enter = ui::vbKeyReturn;
    f.txtExcluir_Doc_KeyPress(enter);
  }
  // Four entries typed, three kept: "123" becomes 0000000123 twice, the eleven digits lose their
  // last one, and the blank one is dropped.
  EXPECT_EQ(f.cboExcluir_Doc.ListCount(), 3);
  f.perMovimento.AddEntry("010068", "A");
  f.perMovimento.AddEntry("010069", "B");
  // The second seller option moves the seller clause to fiou_sell2_fkey.
  f.optVendedor_2.SetValue(true);
  f.perVendedor.AddEntry("010010000007", "Ana");
  // The apostrophe has to come out doubled in the formula, or it would end the quoted text early.
  f.perCliente.AddEntry("01O'NEIL", "C");
  f.dtpBegin.SetValue(vb::DateTime::from_parts(2024, 3, 1));
  f.dtpEnd.SetValue(vb::DateTime::from_parts(2024, 3, 31));
  f.cboSerie.SetListIndex(entry_of(f.cboSerie, "10 - DEZ"));
  f.cboStatus.SetListIndex(2);
  // Chosen movements are joined with OR, excluded numbers with AND. Joined with OR, two different
  // exclusions would exclude nothing, as every number differs from at least one of them.
  EXPECT_EQ(f.Montar_Formula(false),
            "({Fiscal_Document_Out.fiou_moty_fkey} = '010068' OR"
            " {Fiscal_Document_Out.fiou_moty_fkey} = '010069') AND"
            " ({Fiscal_Document_Out.fiou_sell2_fkey} = '010010000007') AND"
            " ({Customer.cust_pkey} = '01O''NEIL') AND"
            " {Fiscal_Document_Out.fiou_date} >= date(2024,03,01) AND"
            " {Fiscal_Document_Out.fiou_date} < date(2024,04,01) AND"
            " {Fiscal_Document_Out.fiou_seri} = '10' AND"
            " ({Fiscal_Document_Out.fiou_docu_numb} <> '0000000123' AND"
            " {Fiscal_Document_Out.fiou_docu_numb} <> '1234567890' AND"
            " {Fiscal_Document_Out.fiou_docu_numb} <> '0000000123') AND"
            " {Fiscal_Document_Out.fiou_stat} = '4' ");

  // "&Limpar" keeps the branch, the report and the seller option.
  f.cboType.SetListIndex(4);
  f.cmdClear_Click();
  EXPECT_EQ(f.cboType.ListIndex(), 4);
  EXPECT_TRUE(f.optVendedor_2.Value());
  EXPECT_EQ(f.cboExcluir_Doc.ListCount(), 0);
  EXPECT_EQ(f.perMovimento.ListCount(), 0);
  EXPECT_EQ(f.cboSerie.ListIndex(), 0);
  EXPECT_EQ(f.cboStatus.ListIndex(), 0);
  // The end date returns to the pinned today, not to the 31 March entered above.
  EXPECT_EQ(f.dtpEnd.Value(), vb::DateTime::from_parts(2024, 5, 31));
}

TEST_F(InvoiceReportTest, PrintingWithoutAReportIsRefused) {
  Form& f = open<Form>();
  f.cboType.SetListIndex(-1);
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_EQ(shown(), nullptr);
}

// Typed codes: each register keys its rows its own way.
TEST_F(InvoiceReportTest, TypedCodesAreResolvedByTheKeyOfTheirRegister) {
  conn().execute_script(
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000007', 'Ana');"
      "INSERT INTO Employee (empl_pkey, empl_code, empl_desc, empl_inativo) VALUES"
      " ('010010000012', '0000012', 'Bruno', 1);"
      "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_nome) VALUES ('B1', 'Clara');"
      "INSERT INTO FamilyL2 (fal2_pkey, fal2_desc) VALUES ('011020', ' Malhas ');");
  using Handler = void (*)(ui::PersistCombo&, std::string&, bool&, int);
  // One look-up: the code typed, then the key, code and description expected back. An empty
  // description stands for a code that is not found.
  struct Case {
    Handler handler;
    int width;
    const char* typed;
    const char* key;
    const char* code;
    const char* description;
  };
  const Case cases[] = {
      {seller_search, 7, "0000007", "010010000007", "0000007", "Ana"},
      {seller_search, 7, "0000008", "010010000008", "0000008", ""},
      {movement_search, 0, "0068", "010068", "0068", "Remessa de tecido"},
      {customer_search, 6, "000001", "01000001", "000001", "Cliente Alfa"},
      {beneficiary_search, 6, "B1", "B1", "B1", "Clara"},
      // An inactive administrator is taken when typed; the code is zero-filled first.
      {administrator_search, 7, "12", "010010000012", "0000012", "Bruno"},
  };
  Form& f = open<Form>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // One picker serves for all the handlers; it is emptied and given the register's code width
    // before each case.
    ui::PersistCombo& picker = f.perVendedor;
    picker.RemoveAll();
    picker.SetCodeWidth(c.width);
    picker.SetCode(c.typed);
    std::string key;
    // Starts as true, so a handler that fails to find the code has to clear it itself.
    bool found = true;
    c.handler(picker, key, found, ui::kLookupCode);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(picker.Code(), c.code);
    EXPECT_EQ(picker.Description(), c.description);
    EXPECT_EQ(found, *c.description != '\0');
  }
  // Families: by the chosen level; an unknown code gives no key; no level resolves nothing.
  for (const auto& [level, typed, key, description] :
       {std::tuple{2, "1020", "011020", "Malhas"}, std::tuple{2, "9999", "", ""},
        std::tuple{3, "1020", "", ""}}) {
    f.perVendedor.SetCode(typed);
    // Starts with a dummy value to prove that an unresolved family empties the key instead of
    // leaving it alone.
    std::string k = "x";
    bool found = true;
    family_search(f.perVendedor, level, k, found, ui::kLookupCode);
    EXPECT_EQ(k, key);
    EXPECT_EQ(f.perVendedor.Description(), description);
    EXPECT_EQ(found, *description != '\0');
  }
}

// A shipment is listed while shipped less returned is above zero: S1 has 10 - 4 = 6 pending, S2
// has 10 - (4 + 6) = 0 and S3 has 10 - 11 = -1, so only S1 of these stays. Returns of status 4 and
// 5 are subtracted, those of status 6 are not.
TEST_F(InvoiceReportTest, TheFabricTableHoldsWhatHasNotComeBack) {
  shipped("S1", "010068", "4", 10, kardex_[0]);  // 4 back; a cancelled 6 does not count
  returned("R1a", "4", "S1", 4);
  returned("R1b", "6", "S1", 6);
  shipped("S2", "010069", "4", 10);  // all back
  returned("R2a", "4", "S2", 4);
  returned("R2b", "5", "S2", 6);
  shipped("S3", "010069", "4", 10);  // more back than shipped
  returned("R3a", "4", "S3", 11);
  shipped("S4", "010068", "6", 10);  // a cancelled shipment still counts
  shipped("S5", "010099", "4", 10);  // another movement type never does
  returned("R5a", "4", "S5", 1);
  shipped("S6", "010015", "4", 10);  // neither does a demonstration
  // A row left by an earlier run, which the rebuild must remove. The value returned is the number
  // of rows written, here S1 and S4.
  conn().execute("INSERT INTO Report_Tecidos_Pendente (rptc_pkey) VALUES ('old')");
  EXPECT_EQ(Gerar_Report_Tecidos_Pendente(conn()), 2);
  EXPECT_EQ(fabric_rows(), "S1:10:6:W1 S4:10:10:-");
}

TEST_F(InvoiceReportTest, TwoWorkstationsRebuildingAtOnceNeverDoubleTheRows) {
  for (int i = 0; i < 30; ++i) shipped("S" + std::to_string(i), "010068", "4", 5);
  // Connecting comes before together(), so the rebuilds themselves start side by side. Each
  // process must count its own 30 rows, and the table must end with 30, where two rebuilds piled
  // up would leave 60.
  const std::vector<int> status = voq::test::run_as_processes(2, [&](int, auto together) {
    become_workstation();
    together();
    return Gerar_Report_Tecidos_Pendente(Session().Connection()) == 30 ? 0 : 1;
  });
  EXPECT_EQ(status, (std::vector<int>{0, 0}));
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM Report_Tecidos_Pendente").Fields(0).Value().to_long(),
            30);
}

TEST_F(InvoiceReportTest, TheFabricReportPrintsTheRebuiltTable) {
  shipped("S1", "010068", "4", 10, kardex_[0]);
  returned("R1a", "4", "S1", 4);
  Form& f = open<Form>();
  f.cboFilial.SetListIndex(0);
  // The form opens with today as its start date, which would shut out the shipment of March 2024.
  f.dtpBegin.SetValue(std::nullopt);
  f.cboType.SetListIndex(entry_of(f.cboType, "Retornos de Tecido Pendentes"));
  f.cmdPrinter_Click();
  const std::string text = shown_text();
  EXPECT_TRUE(contains(text, "RETORNOS DE TECIDO PENDENTES")) << text;
  EXPECT_TRUE(contains(text, "Tecido S1")) << text;
  // The pending quantity, 10 shipped less 4 returned, in the printed format with a decimal comma.
  EXPECT_TRUE(contains(text, "6,00")) << text;
}

// A warehouse chosen replaces the branch clause and keeps the rows of items without a stock
// movement; the rows of the other warehouses stay in the table for other workstations.
TEST_F(InvoiceReportTest, TheDemonstrationReportNarrowsToTheWarehouseChosen) {
  // One item in each warehouse and one without a stock movement. Choosing W1 must print D1 and D3
  // but not D2.
  shipped("D1", "010015", "4", 3, kardex_[0]);
  shipped("D2", "010015", "4", 4, kardex_[1]);
  shipped("D3", "010015", "4", 5);
  // In the second pass no warehouse is picked, so the clause for branch 002 stays in force and
  // none of the documents, all of branch 001, is printed.
  for (const auto& [warehouse, shown_rows] :
       {std::pair{"W1", std::vector<std::string>{"Tecido D1", "Tecido D3"}},
        std::pair{"", std::vector<std::string>{}}}) {
    Form& f = open<Form>();
    for (int i = 0; i < f.cboFilial.ListCount(); ++i)  // a branch where no document is
      if (mod_Shared::BranchCodeOf(f.cboFilial, i) == "002") f.cboFilial.SetListIndex(i);
    f.cboType.SetListIndex(entry_of(f.cboType, "Relação de Remessas com Retorno Pendente"));
    f.dtpBegin.SetValue(std::nullopt);
    std::vector<std::string> offered;
    // The print handler opens this dialog and waits for it, so the choice is scripted beforehand.
    // The entries offered are collected here and compared after the print, which also proves that
    // the dialog came up.
    host.on_modal("frmGeneric_Combo", [&, w = std::string(warehouse)](ui::Form& form) {
      auto& combo = static_cast<frmGeneric_Combo&>(form);
      EXPECT_FALSE(combo.cmdFechar.Enabled());
      for (int i = 0; i < combo.cboGeneric.ListCount(); ++i)
        offered.push_back(vb::Trim(vb::Left(combo.cboGeneric.List(i), 20)));
      if (!w.empty()) combo.cboGeneric.SetListIndex(entry_of(combo.cboGeneric, "Depósito Central"));
      combo.cmdOk_Click();
    });
    f.cmdPrinter_Click();
    EXPECT_EQ(offered, (std::vector<std::string>{"<TODOS>", "Depósito Central", "Loja"}));
    const std::string text = shown_text();
    for (const char* doc : {"Tecido D1", "Tecido D2", "Tecido D3"}) {
      const bool expected =
          std::find(shown_rows.begin(), shown_rows.end(), doc) != shown_rows.end();
      EXPECT_EQ(contains(text, doc), expected) << warehouse << " " << doc << "\n" << text;
    }
    // Closes this pass's preview so that the next pass cannot read its text.
    frmPreview_Crystal::close_all();
  }
  // Two prints have each rebuilt the table, and it still holds one row per shipment: neither
  // narrowed to a warehouse nor doubled.
  EXPECT_EQ(
      conn().open("SELECT COUNT(*) FROM Report_Demonstracao_Pendente").Fields(0).Value().to_long(),
      3);
}

}  // namespace
}  // namespace analytics::invoicing_reports
