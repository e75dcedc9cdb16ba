// The report selection forms of customers, vouchers, products, employees and budgets: the
// selection formula each builds from its filters, the filters each report takes, the refusals
// before a print, and prints whose page text shows only the records selected.
#include <gtest/gtest.h>

#include "analytics/screens/analytics_commands.h"
#include "analytics/screens/report_selection/contract_price_store.h"
#include "analytics/screens/report_selection/frmBudget_Report.h"
#include "analytics/screens/report_selection/frmBuyer_Report.h"
#include "analytics/screens/report_selection/frmCustomer_Report.h"
#include "analytics/screens/report_selection/frmEmployee_Report.h"
#include "analytics/screens/report_selection/frmProduct_Report.h"
#include "analytics/tests/report_test_support.h"
#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"
#include "security/secrets/secret_setting.h"
#include "shell/commands/command_catalog.h"
#include "shell/commands/command_registry.h"

namespace analytics::report_selection {
namespace {

using CustomerReportTest = ReportFormTest;

// Each filter adds one clause to the formula, joined with AND, and the status line is built from
// the same controls but in readable text. The expected strings are exact, down to the trailing
// space.
TEST_F(CustomerReportTest, TheFiltersBecomeTheFormulaAndTheStatusLine) {
  conn().execute(
      "INSERT INTO VOQ_StatusDescription (stde_tabl, stde_stat, stde_desc) VALUES"
      " ('cust', 'AT', 'ATIVO'), ('prod', 'XX', 'OUTRA')");
  frmCustomer_Report& f = open<frmCustomer_Report>();
  // Only the 'cust' row reaches the list, as the 'prod' row describes another table. ATIVO is at
  // index 1, behind one entry that stands for no particular status.
  EXPECT_EQ(f.cboStatus.ListCount(), 2);
  EXPECT_FALSE(f.dtpBegin.Value());  // no period by default
  EXPECT_FALSE(f.dtpEnd.Enabled());
  // The clause on key 01000000 is there even when no filter is set, so this customer stays out of
  // every selection checked here.
  EXPECT_EQ(f.Build_Selection_Formula("customer"), "({customer.cust_pkey} <> '01000000') ");

  f.cboType.SetListIndex(0);
  f.perSegmentos.AddEntry("01R1", "Varejo");
  // The city is trimmed, put in upper case and has its quote doubled, so " d'Oeste " becomes
  // 'D''OESTE'. An undoubled quote would end the text early and break the formula.
  f.txtCidade.SetText(" d'Oeste ");
  f.cboStatus.SetListIndex(1);
  // The list position is not the stored value: index 2 gives cust_comp_type = 1 in the formula and
  // GOVERNO in the status line.
  f.cboComp_Type.SetListIndex(2);
  f.chkCompany.SetValue(0);
  f.dtpBegin.SetValue(vb::DateTime::from_parts(2025, 1, 1));
  // The last day counts in full. The formula compares with the day after, < date(2025,02,01), so
  // that records with a time on 31 January still match, while the status line shows 31/01/2025 as
  // chosen.
  f.dtpEnd.SetValue(vb::DateTime::from_parts(2025, 1, 31));
  // This option decides which date the period applies to, here cust_upda_date, and puts ALTERADOS
  // in the status line.
  f.optAlterados.SetValue(true);
  EXPECT_TRUE(f.dtpEnd.Enabled());
  EXPECT_EQ(f.Build_Selection_Formula("customer"),
            "({customer.cust_pkey} <> '01000000') AND ({customer.cust_ramo_fkey} = '01R1') AND"
            " (not isnull({customer.cust_ramo_fkey}) or {customer.cust_ramo_fkey} <> '') AND"
            " uppercase(trim({customer.cust_city})) = 'D''OESTE' AND {customer.cust_status} ="
            " 'AT' AND {customer.cust_comp_type} = 1 AND {customer.cust_upda_date} >="
            " date(2025,01,01) AND {customer.cust_upda_date} < date(2025,02,01) AND"
            " {customer.cust_is___ente} = 0 ");
  EXPECT_EQ(f.status_formula(),
            "'ATIVO, GOVERNO ALTERADOS A PARTIR DE: 01/01/2025 ATÉ: 31/01/2025'");
  // Neither kind of person checked selects everyone.
  f.chkPeople.SetValue(0);
  EXPECT_EQ(f.Build_Selection_Formula("customer").find("cust_is___ente"), std::string::npos);

  // Clearing puts the status back on its first entry rather than on no entry, and also removes the
  // period, the city and the chosen segments.
  f.cmdClear_Click();
  EXPECT_EQ(f.cboStatus.ListIndex(), 0);
  EXPECT_FALSE(f.dtpBegin.Value());
  EXPECT_EQ(f.txtCidade.Text(), "");
  EXPECT_EQ(f.perSegmentos.ListCount(), 0);
}

TEST_F(CustomerReportTest, TheContractModelsTakeOnlyTheCustomerFilter) {
  // The form reads the database name when it fills its report types, so it must be set before the
  // form opens: 14 types under this name, 12 under VoqMarn.
  Session().Database = "Soldran_Matriz";
  frmCustomer_Report& f = open<frmCustomer_Report>();
  ASSERT_EQ(f.cboType.ListCount(), 14);
  f.cboType.SetListIndex(0);
  EXPECT_EQ(f.cboOrdem.ListCount(), 3);
  // The salesman and city are filled in before the switch to show that the contract model empties
  // the filters it does not take, and does not merely disable them. A value left in a disabled
  // field could otherwise still narrow the print unseen.
  f.perVendedor.AddEntry("010010000001", "Ana");
  f.txtCidade.SetText("Campinas");
  f.cboType.SetListIndex(entry_of(f.cboType, "Preço de Contrato (Modelo Interno)"));
  EXPECT_TRUE(f.perCliente.Enabled());
  EXPECT_FALSE(f.perVendedor.Enabled());
  EXPECT_EQ(f.perVendedor.ListCount(), 0);
  EXPECT_EQ(f.txtCidade.Text(), "");
  EXPECT_EQ(f.cboOrdem.ListCount(), 1);
  // Going back enables the filters again but does not bring back their earlier contents.
  f.cboType.SetListIndex(0);
  EXPECT_TRUE(f.perVendedor.Enabled());
  EXPECT_TRUE(f.chkPeople.Enabled());
  EXPECT_EQ(f.chkPeople.Value(), 0);  // left unchecked by the contract model
  EXPECT_EQ(open<frmCustomer_Report>().cboType.ListCount(), 14);
  Session().Database = "VoqMarn";
  EXPECT_EQ(open<frmCustomer_Report>().cboType.ListCount(), 12);
}

TEST_F(CustomerReportTest, AListPrintsTheCustomersSelectedButTheCompanyItself) {
  // Each customer that must stay out fails for one reason. Beto is in the right city but is a
  // person, Gama is a company in Santos, and the first row meets every chosen filter and is
  // dropped only by its key. The spellings 'Campinas ' and 'campinas' also show that trailing
  // spaces and case do not matter.
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_city, cust_is___ente) VALUES"
      " ('01000000', '000000', 'A PROPRIA EMPRESA', 'Campinas', 1),"
      " ('01000001', '000001', 'Alfa Ltda', 'Campinas ', 1),"
      " ('01000002', '000002', 'Beto Silva', 'campinas', 0),"
      " ('01000003', '000003', 'Gama SA', 'Santos', 1)");
  frmCustomer_Report& f = open<frmCustomer_Report>();
  // The reply is queued before the click because the message comes up during it. With no report
  // type chosen the form tells the user and opens no preview.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_FALSE(shown());
  f.cboType.SetListIndex(0);
  f.txtCidade.SetText("CAMPINAS");
  f.chkPeople.SetValue(0);
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  const std::string text = shown_text();
  EXPECT_TRUE(contains(text, "Alfa Ltda")) << text;
  EXPECT_FALSE(contains(text, "Beto Silva")) << text;  // a natural person
  EXPECT_FALSE(contains(text, "Gama SA")) << text;     // another city
  EXPECT_FALSE(contains(text, "A PROPRIA EMPRESA")) << text;
}

// Each session keeps its own contract prices: a print on one workstation never replaces the
// rows another is about to read. Of two own references of a product the last by key is shown.
TEST_F(CustomerReportTest, ContractPricesArePerSessionAndTheLastReferenceWins) {
  // Customer 01000001 has two references for product 01P1, under keys A and B, while the other two
  // customers have none. This covers both the choice between references and a price row without
  // one.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('01P1', 'PV1',"
      " 'Parafuso'), ('01P2', 'PV2', 'Porca');"
      "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric) VALUES"
      " ('C1', '01000001', '01P1', 1.25), ('C2', '01000002', '01P1', 1.30),"
      " ('C3', '01000003', '01P2', 2.00);"
      "INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey, cusp_refe,"
      " cusp_prod_desc) VALUES ('A', '01P1', '01000001', ' REF-A ', 'Antiga'),"
      " ('B', '01P1', '01000001', 'REF-B', 'Nova')");
  // Two workstations run the step, each on the connection it is given, with separate customers and
  // session numbers 7 and 8. Their rows go into the same table, where only cntr_sessa_id tells
  // them apart.
  run_on_workstations(2, [](int n, db::Connection& c) {
    Gerar_Preco_Contrato(c,
                         n == 0 ? std::vector<std::string>{"01000001", "01000002"}
                                : std::vector<std::string>{"01000003"},
                         n == 0 ? "7" : "8");
  });
  // Gives a session's rows as customer:reference:price, each followed by a space. A missing
  // reference shows as two colons in a row, and the ordering keeps the result independent of the
  // order in which rows were written.
  const auto rows = [&](const char* session) {
    std::string out;
    for (db::Recordset rs = conn().open(
             "SELECT cntr_cust_fkey || ':' || cntr_referencia || ':' || cntr_pric::numeric(9,2)"
             " FROM Rel_Contract_Price WHERE cntr_sessa_id = $1 ORDER BY 1",
             {db::Value(session)});
         !rs.EOF_(); rs.MoveNext())
      out += rs.Fields(0).Value().text_or_empty() + " ";
    return out;
  };
  // Customer 01000001 gets REF-B because key B comes after A. Customer 01000002 keeps its price of
  // 1.30 with an empty reference, so having no reference does not drop the row.
  EXPECT_EQ(rows("7"), "01000001:REF-B:1.25 01000002::1.30 ");
  EXPECT_EQ(rows("8"), "01000003::2.00 ");
  // A second run for session 7 replaces its rows instead of adding to them: 01000001 is gone,
  // 01000002 appears once, and session 8 is untouched.
  Gerar_Preco_Contrato(conn(), {"01000002"}, "7");
  EXPECT_EQ(rows("7"), "01000002::1.30 ");
  EXPECT_EQ(rows("8"), "01000003::2.00 ");

  Session().Database = "SOLDRAN";
  frmCustomer_Report& f = open<frmCustomer_Report>();
  f.cboType.SetListIndex(entry_of(f.cboType, "Preço de Contrato (Modelo Interno)"));
  f.perCliente.AddEntry("01000001", "Alfa");
  // Session 8's row is still in the table when this prints, so its absence from the page is not
  // due to an earlier deletion.
  f.cmdPrinter_Click();
  const std::string text = shown_text();
  EXPECT_TRUE(contains(text, "REF-B")) << text;
  EXPECT_FALSE(contains(text, "01000003")) << text;  // the other session's row
}

using VoucherReportTest = ReportFormTest;

// The voucher browse's reports are the form the program's start installs.
TEST_F(VoucherReportTest, TheVoucherScreenOpensTheFormAndItPrintsTheItemsOfTheSituation) {
  // An item is open while cancelled plus closed is below its quantity: I1 has 5 + 4 = 9 of 10, I2
  // has 6 + 4 = 10 and is settled. V3 falls just after the period and V4 belongs to another
  // customer, so each voucher but V1 fails exactly one filter.
  conn().execute_script(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000001', '000001',"
      " 'Alfa Ltda'), ('01000002', '000002', 'Beta Ltda');"
      "INSERT INTO Buyer_Account (buac_pkey, buac_code, buac_regi_date, buac_cust_fkey) VALUES"
      " ('V1', 'VALE-1', '2025-03-31 17:45', '01000001'), ('V2', 'VALE-2', '2025-03-01 08:00',"
      " '01000001'), ('V3', 'VALE-3', '2025-04-01 00:00', '01000001'), ('V4', 'VALE-4',"
      " '2025-03-10', '01000002');"
      "INSERT INTO Buyer_Account_Iten (buai_pkey, buai_buac_fkey, buai_prod_desc, buai_qty,"
      " buai_qty_fechado, buai_qty_cancelado) VALUES ('I1', 'V1', 'Pendente', 10, 4, 5),"
      " ('I2', 'V2', 'Quitado', 10, 4, 6), ('I3', 'V3', 'Fora do periodo', 10, 0, 0),"
      " ('I4', 'V4', 'Outro cliente', 10, 0, 0)");
  // This must come before the call to reports() below, which reaches the form through the services
  // installed here.
  install_report_selection_services();
  std::string formula, text;
  host.on_modal<frmBuyer_Report>([&](frmBuyer_Report& f) {
    EXPECT_EQ(f.cboType.ListIndex(), 0);
    f.dtpBegin.SetValue(vb::DateTime::from_parts(2025, 3, 1));
    f.dtpEnd.SetValue(vb::DateTime::from_parts(2025, 3, 31));
    f.perCustomer.AddEntry("01000001", "Alfa");
    f.cboSituacao.SetListIndex(1);
    // The formula is taken while the filters are still set; cmdClear_Click later in this handler
    // empties them.
    formula = f.Make_CrystalFormula();
    // Over a modal dialog the preview is modal too.
    host.on_modal<frmPreview_Crystal>([&](frmPreview_Crystal& p) {
      for (const std::string& l : reports::page_lines(p.report()->Render(), 0)) text += l + "\n";
      p.Unload();
    });
    f.cmdPrinter_Click();
    f.cmdClear_Click();
    EXPECT_EQ(f.cboSituacao.ListIndex(), 0);
    EXPECT_EQ(f.perCustomer.ListCount(), 0);
    f.cmdClose_Click();
  });
  // The call runs the whole handler above, including the nested preview, before it returns. Only
  // then do formula and text hold what the checks below compare.
  sales::voucher_services().reports();
  EXPECT_EQ(formula,
            "{Buyer_Account.buac_regi_date} >= date(2025,03,01) AND"
            " {Buyer_Account.buac_regi_date} < date(2025,04,01) AND"
            " ({Buyer_Account.buac_cust_fkey} = '01000001') AND"
            " ({Buyer_Account_Iten.buai_qty_cancelado} + {Buyer_Account_Iten.buai_qty_fechado} <"
            " {Buyer_Account_Iten.buai_qty}) ");
  EXPECT_TRUE(contains(text, "VALE-1")) << text;  // the last day, with a time of day
  EXPECT_FALSE(contains(text, "VALE-2")) << text;
  EXPECT_FALSE(contains(text, "VALE-3")) << text;
  EXPECT_FALSE(contains(text, "VALE-4")) << text;
  // The printed period names the last day as chosen, 31/03/2025, although the formula compares
  // with 1 April.
  EXPECT_TRUE(contains(text, "Período de 01/03/2025 a 31/03/2025")) << text;
}

using ProductReportTest = ReportFormTest;

// The form starts on type '2', and the checks then change one group of filters after another on
// the same instance, so each expected formula also depends on what earlier steps left set.
TEST_F(ProductReportTest, TheFiltersBecomeTheFormula) {
  frmProduct_Report& f = open<frmProduct_Report>();
  EXPECT_EQ(f.Montar_Filtro(), "{product.prod_type} = '2' ");
  EXPECT_EQ(f.perFamilia.CodeWidth(), 6);
  f.perFamilia.AddEntry("01AB0101", "Fam 3");
  // Family keys differ in length by level: the field takes codes of 6 characters at first and of 4
  // after this choice. A key of the old level could not match the new level's column, which is why
  // the entries are emptied.
  f.optFam2.SetValue(true);
  EXPECT_EQ(f.perFamilia.ListCount(), 0);  // another level empties the field
  EXPECT_EQ(f.perFamilia.CodeWidth(), 4);
  // Several entries in one field are alternatives, joined with OR inside parentheses. Without the
  // parentheses the AND clauses that follow would bind to the last family alone.
  f.perFamilia.AddEntry("01AB01", "A");
  f.perFamilia.AddEntry("01AB02", "B");
  f.optInactive.SetValue(true);
  f.cboFaixaPontos.SetListIndex(2);
  // The points are cut to a whole number, not rounded: 10.7 gives >= 10, where rounding would give
  // 11.
  f.txtPontos.SetValue(10.7);
  EXPECT_EQ(f.Montar_Filtro(),
            "({familyl2.fal2_pkey} = '01AB01' OR {familyl2.fal2_pkey} = '01AB02') AND"
            " {product.prod_type} = '4' AND {product.prod_pontuacao} >= 10 ");
  // A code range: both bounds, or one bound alone left open on the other side.
  const struct {
    const char *first, *last, *expected;
  } ranges[] = {
      {"A'1", "B", "{product.prod_bar__code} >= 'A''1' AND {product.prod_bar__code} <= 'B'"},
      {"", "B", "{product.prod_bar__code} <= 'B'"},
      {"A", "", "{product.prod_bar__code} >= 'A'"},
  };
  // Emptying the families and resetting the points comparison leaves only the type and the code
  // range. The type stays '4' because the inactive option is still set.
  f.perFamilia.RemoveAll();
  f.cboFaixaPontos.SetListIndex(0);
  for (const auto& r : ranges) {
    // An empty bound adds no clause. Comparing with an empty text as the upper bound would leave
    // out every real code.
    f.txtCod_Inicial.SetText(r.first);
    f.txtCod_Final.SetText(r.last);
    EXPECT_EQ(f.Montar_Filtro(), std::string("{product.prod_type} = '4' AND ") + r.expected + " ")
        << r.first << "-" << r.last;
  }
}

TEST_F(ProductReportTest, APriceListPrintsWithItsListNumber) {
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) VALUES"
      " ('01P1', 'PV1', 'Parafuso ativo', '2'), ('01P2', 'PV2', 'Porca inativa', '4')");
  // The setting has to be stored before the form opens, because the price list names are put into
  // the report types at that point. List 3 has no name here and still gets an entry, with empty
  // parentheses.
  setting("PRICE_2_NAME", "Atacado");
  frmProduct_Report& f = open<frmProduct_Report>();
  const int second = entry_of(f.cboType, "Lista de Preço 2 (Atacado)");
  EXPECT_EQ(entry_of(f.cboType, "Lista de Preço 3 ()"), second + 1);
  f.cboType.SetListIndex(second);
  EXPECT_EQ(f.cboOrdem.ListCount(), 1);
  f.cmdPrinter_Click();
  ASSERT_TRUE(shown());
  // All price lists differ by a number handed to the report as f_price, so choosing the second
  // list must pass 2 for the right prices to print.
  EXPECT_EQ(shown()->FormulaText("f_price"), "2");
  const std::string text = shown_text();
  EXPECT_TRUE(contains(text, "LISTA DE PREÇO 2")) << text;
  EXPECT_TRUE(contains(text, "Parafuso ativo")) << text;
  EXPECT_FALSE(contains(text, "Porca inativa")) << text;
  // The orders on offer depend on the report: one for the price list, four for this one, so they
  // are filled again with each choice of type.
  f.cboType.SetListIndex(entry_of(f.cboType, "Relação de Pontuação de Produtos"));
  EXPECT_EQ(f.cboOrdem.ListCount(), 4);
}

using EmployeeReportTest = ReportFormTest;

TEST_F(EmployeeReportTest, TheSituationPayTypeAndProjectSelectTheEmployees) {
  // Bia fails on the project alone and Caio on being inactive alone. Davi fails on pay type and
  // has no project, which also brings a NULL into the project list's source.
  conn().execute(
      "INSERT INTO Employee (empl_pkey, empl_code, empl_desc, empl_inativo, empl_type_sala,"
      " empl_projeto) VALUES ('010010000001', '0000001', 'Ana Obra', 0, '2', 'Obra d''Ajuda'),"
      " ('010010000002', '0000002', 'Bia Outra', 0, '2', 'Outra'),"
      " ('010010000003', '0000003', 'Caio Inativo', 1, '2', 'Obra d''Ajuda'),"
      " ('010010000004', '0000004', 'Davi Mensal', 0, '1', NULL)");
  frmEmployee_Report& f = open<frmEmployee_Report>();
  // Unlike the product form, this one opens with nothing selected, and an empty formula means no
  // restriction.
  EXPECT_EQ(f.Montar_Filtro(), "");
  // The four employees name two different projects, as Ana and Caio share one and Davi has none.
  // The list holds these two and one further entry, and index 1 is Obra d'Ajuda.
  ASSERT_EQ(f.cboEmpreitada.ListCount(), 3);
  f.optAtivo.SetValue(true);
  // The option's index is the value compared in the formula, here empl_type_sala = '2'.
  f.optType[2].SetValue(true);
  f.cboEmpreitada.SetListIndex(1);
  EXPECT_EQ(f.Montar_Filtro(),
            "{employee.empl_inativo} = 0 AND {employee.empl_type_sala} = '2' AND"
            " {employee.empl_projeto} = 'Obra d''Ajuda' ");
  f.cboType.SetListIndex(entry_of(f.cboType, "Listagem Sintética de Funcionários - Mod 2"));
  f.cmdPrinter_Click();
  const std::string text = shown_text();
  EXPECT_TRUE(contains(text, "Ana Obra")) << text;
  EXPECT_FALSE(contains(text, "Bia Outra")) << text;
  EXPECT_FALSE(contains(text, "Caio Inativo")) << text;
  EXPECT_FALSE(contains(text, "Davi Mensal")) << text;
}

// The users' passwords are never written out for the labels; a wrong release password is
// told and nothing prints. The time-card period is one text of the formula language.
TEST_F(EmployeeReportTest, TheLabelModelsAskTheirQuestionsBeforePrinting) {
  // A release password is stored first, so that the attempts below are refused for not matching it
  // and not because none is set.
  security::SaveSecretSetting(conn(), kOperatorLabelReleaseSetting, "segredo", "", "");
  frmEmployee_Report& f = open<frmEmployee_Report>();
  f.cboType.SetListIndex(
      entry_of(f.cboType, "Etiquetas de Operadores de Produção Mod 3 (Cód. Barras)"));
  // A wrong password and no answer at all end the same way, with the message and no preview. Both
  // replies are queued before the click, which first asks for the password and then shows the
  // message.
  for (const auto& typed : {std::optional<std::string>("errada"), std::optional<std::string>()}) {
    host.answer_input(typed);
    host.answer("Senha de liberação inválida.", ui::vbOK);
    f.cmdPrinter_Click();
    EXPECT_FALSE(shown());
  }
  EXPECT_TRUE(
      conn()
          .open("SELECT count(*) = 0 FROM VOQ_User WHERE COALESCE(cuse_dbms_pass, '') <> ''")
          .Fields(0)
          .Value()
          .to_bool());

  f.cboType.SetListIndex(entry_of(f.cboType, "Etiquetas de Cartão de Ponto"));
  // The typed period becomes a quoted text: a quote at the end is dropped, one inside is doubled,
  // and an empty entry gives '' and still prints. A period handed over without quoting would be
  // read as formula code.
  for (const auto& [typed, formula] :
       {std::pair{"De 01/12/2025 a 31/12/2025'", "'De 01/12/2025 a 31/12/2025'"},
        std::pair{"Semana d'agora", "'Semana d''agora'"}, std::pair{"", "''"}}) {
    host.answer_input(std::string(typed));
    f.cmdPrinter_Click();
    ASSERT_TRUE(shown()) << typed;
    EXPECT_EQ(shown()->FormulaText("f_periodo"), formula);
    // Closing the previews makes the shown() check of the next pass depend on that pass's own
    // print and not on one left open.
    frmPreview_Crystal::close_all();
  }
}

using BudgetReportTest = ReportFormTest;

TEST_F(BudgetReportTest, EachReportTakesItsFiltersAndTheFormulaFollowsThem) {
  frmBudget_Report& f = open<frmBudget_Report>();
  f.cboFilial.SetListIndex(0);
  // The type is chosen before the filters are filled, because a change of type can empty and
  // disable fields and move the period back to issue dates.
  f.cboType.SetListIndex(entry_of(f.cboType, "Orçamentos por Vendedor - Sintético"));
  f.perCliente.AddEntry("A", "A");
  f.perCliente.AddEntry("B", "B");
  // This moves the period from the budget's issue date to the delivery date of its items, so the
  // formula tests sebi_deli_date in the item table.
  f.optEntrega.SetValue(true);
  f.dtpEmissaoInicio.SetValue(vb::DateTime::from_parts(2024, 1, 1));
  f.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2024, 1, 31));
  f.optRevisao_Revisados.SetValue(true);
  f.txtOrcamento.SetText("45");
  // The number is padded when the field loses focus, not when its text is set, so the test calls
  // the event itself. 45 becomes 0000000045, the ten-digit form in which budgets are stored and
  // compared.
  f.txtOrcamento_LostFocus();
  EXPECT_EQ(f.txtOrcamento.Text(), "0000000045");
  EXPECT_EQ(f.Montar_Filtro(),
            "NOT ISNULL({sell_order_budget.sebu_revisao_proxima}) AND"
            " ({sell_order_budget.sebu_cust_fkey} = 'A' OR {sell_order_budget.sebu_cust_fkey} ="
            " 'B') AND {sell_order_budget_iten.sebi_deli_date} >= date(2024,01,01) AND"
            " {sell_order_budget_iten.sebi_deli_date} < date(2024,02,01) AND"
            " {sell_order_budget.sebu_docu_numb} = '0000000045' ");
  EXPECT_FALSE(f.cboConcorrente.Enabled());

  // The product is added so that the next change of type has something to empty. The two customers
  // stay, since both reports take that filter.
  f.perProduto.AddEntry("01P1", "P");
  f.cboType.SetListIndex(
      entry_of(f.cboType, "Orçamentos Perdidos Concorrentes x Motivos da Perda"));
  EXPECT_TRUE(f.optEmissao.Value());  // the period goes back to issue dates
  EXPECT_EQ(f.perProduto.ListCount(), 0);
  EXPECT_FALSE(f.perProduto.Enabled());
  EXPECT_TRUE(f.cboConcorrente.Enabled());
  EXPECT_EQ(f.perCliente.ListCount(), 2);

  // Printing a single budget goes by its number, so the customers chosen for the lists are dropped
  // and the salesman field is disabled.
  f.cboType.SetListIndex(entry_of(f.cboType, "Orçamento Impresso"));
  EXPECT_EQ(f.perCliente.ListCount(), 0);
  EXPECT_FALSE(f.perVendedor.Enabled());
  EXPECT_TRUE(f.txtOrcamento.Enabled());
  // Two refusals are checked in turn: an empty number is caught before anything is looked up, and
  // 0000000099 is well formed but matches no budget. Neither may open a preview.
  f.txtOrcamento.SetText("");
  host.answer("É necessário informar o número do orçamento a ser impresso!", ui::vbOK);
  f.cmdPrinter_Click();
  f.txtOrcamento.SetText("0000000099");
  host.answer("Orçamento não encontrado!", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_FALSE(shown());
}

TEST_F(BudgetReportTest, AListPrintsTheBudgetsOfTheBranchAndPeriodWithTheListsFormula) {
  // Only B1 meets every condition. B2 is in branch 002, B3 is dated the day after the period, and
  // B4 passes the form's own filters but has P2. The last insert ties an extra formula to this
  // form and this report file, and the print must apply it on top of the filters.
  conn().execute_script(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000001', '000001',"
      " 'Alfa Ltda');"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_site, sebu_cust_fkey,"
      " sebu_regi_date, sebu_bupo_fkey) VALUES ('B1', '0000000001', '001', '01000001',"
      " '2024-01-31 18:00', 'P1'), ('B2', '0000000002', '002', '01000001', '2024-01-10', 'P1'),"
      " ('B3', '0000000003', '001', '01000001', '2024-02-01', 'P1'),"
      " ('B4', '0000000004', '001', '01000001', '2024-01-15', 'P2');"
      "INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_nome_rpt, rptl_custom_crystal_formula)"
      " VALUES ('frmBudget_Report', 'Seller_Budget_Emitidos_Seller_Synt.rpt',"
      " '{sell_order_budget.sebu_bupo_fkey} = ''P1''')");
  frmBudget_Report& f = open<frmBudget_Report>();
  // The branch is looked up by its key, so the test does not depend on its position in the list.
  f.cboFilial.SetListIndex(ui::find_key(f.cboFilial, "001"));
  f.cboType.SetListIndex(entry_of(f.cboType, "Orçamentos por Vendedor - Sintético"));
  f.dtpEmissaoInicio.SetValue(vb::DateTime::from_parts(2024, 1, 1));
  f.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2024, 1, 31));
  f.cmdPrinter_Click();
  const std::string text = shown_text();
  EXPECT_TRUE(contains(text, "0000000001")) << text;   // the last day, late in the evening
  EXPECT_FALSE(contains(text, "0000000002")) << text;  // another branch
  EXPECT_FALSE(contains(text, "0000000003")) << text;  // after the period
  EXPECT_FALSE(contains(text, "0000000004")) << text;  // the report list's formula
}

TEST_F(ReportFormTest, TheMenuCommandsOpenTheForms) {
  shell::CommandRegistry registry;
  add_analytics_commands(registry);
  // The second argument only carries the form's type, so the null pointers passed below are never
  // followed. Each command must be in the catalog as a form command, have a handler in the
  // registry and leave its form visible once run.
  const auto opens = [&](const char* command, auto* form) {
    using F = std::remove_pointer_t<decltype(form)>;
    bool listed = false;
    for (const shell::CatalogCommand& c : shell::command_catalog())
      if (std::string_view(c.name) == command) listed = c.kind == shell::CommandKind::Form;
    EXPECT_TRUE(listed) << command;
    const shell::CommandRegistry::Handler* handler = registry.find(command);
    // A missing handler ends only this call of the lambda, which avoids calling a null handler
    // while the remaining commands are still checked.
    ASSERT_NE(handler, nullptr) << command;
    // An instance left by an earlier test belongs to its host: the command opens a fresh one.
    Forms().unload<F>();
    (*handler)();
    EXPECT_TRUE(Forms().get<F>().Visible()) << command;
    Forms().unload<F>();
  };
  opens("CALL_Rpt_Cliente", static_cast<frmCustomer_Report*>(nullptr));
  opens("CALL_Rpt_Produtos", static_cast<frmProduct_Report*>(nullptr));
  opens("CALL_Rpt_Orcamentos", static_cast<frmBudget_Report*>(nullptr));
}

}  // namespace
}  // namespace analytics::report_selection
