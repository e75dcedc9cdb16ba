// The form routines that read the database: the reports a form offers with the user's own
// filter, the series and price-list combos, kit explosion and the order-flow call; and the
// grid routines that write files or move rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/forms/mod_general_trevandolio_forms_data.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"

namespace {

class FormRoutinesDataTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000001";
  }
  // The entries' visible parts (before the 200 blanks).
  static std::vector<std::string> shown(const ui::ComboBox& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(vb::RTrim(vb::Left(c.List(i), 60)));
    return out;
  }

  ui_test::TestHost host;
  ui::Form form{"frmTeste"};
  ui::ComboBox combo{&form, "cboLista"};
};

TEST_F(FormRoutinesDataTest, ReportListAndCustomisationWithTheUsersOwnFilter) {
  conn().execute(
      "INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_nome_rpt, rptl_desc_rpt, rptl_order,"
      " rptl_custom_crystal_formula, rptl_custom_sql_order) VALUES"
      " ('frmTeste', 'B.rpt', 'Segundo', 2, ' {a} = 1 OR {a} = 2 ', ' cust_desc '),"
      " ('frmTeste', 'A.rpt', 'Primeiro', 1, NULL, NULL),"
      " ('frmOutro', 'C.rpt', 'Outro', 1, NULL, NULL)");
  conn().execute(
      "INSERT INTO VOQ_User_Custom_Filters (cufi_cuse_fkey, cufi_nome_form, cufi_nome_rpt,"
      " cufi_custom_crystal_formula) VALUES ('0000000001', 'frmTeste', NULL, '{site} = ''01''')");
  Marn_Generic::FillReportList(combo, "frmTeste");
  EXPECT_EQ(shown(combo), (std::vector<std::string>{"Primeiro", "Segundo"}));
  EXPECT_EQ(combo.ListIndex(), -1);

  struct Case {
    int entry;
    std::string formula;
    std::string order;
  } cases[] = {{1, "({a} = 1 OR {a} = 2) AND ({site} = '01')", "cust_desc"},
               {0, "{site} = '01'", ""}};
  for (const Case& c : cases) {
    combo.SetListIndex(c.entry);
    std::string formula, query, order, file, before, after;
    Marn_Generic::GetReportCustomization(combo, "frmTeste", formula, query, order, file, before,
                                         after);
    EXPECT_EQ(file, c.entry == 1 ? "B.rpt" : "A.rpt");
    EXPECT_EQ(formula, c.formula);
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(FormRoutinesDataTest, SeriesOfTheBranchAndOfNoBranchWithTheDefaultChosen) {
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_filial, seri_default)"
      " VALUES ('1', ' nfe ', 0, NULL, 1), ('2', 'filial 2', 0, '002', 0),"
      " ('3', 'velha', 1, '', 0), ('4', 'filial 1', 0, '001', 1)");
  mod_Shared::FillSeriesComboByBranch(combo, true, "001");
  EXPECT_EQ(shown(combo), (std::vector<std::string>{"<TODOS>", "1 - NFE", "4 - FILIAL 1"}));
  EXPECT_EQ(combo.ListIndex(), 2);
  EXPECT_EQ(vb::Trim(vb::Right(combo.List(1), 10)), "1");
  mod_Shared::FillSeriesComboByBranch(combo, false, "");
  EXPECT_EQ(combo.ListCount(), 3);

  ui::ListView list(&form, "lvwSeries");
  mod_General_Trevandolio::FillSeriesList(list);
  ASSERT_EQ(list.ItemCount(), 3);
  EXPECT_EQ(list.Item(1).Text(), "nfe");
  EXPECT_TRUE(list.Item(1).Checked());
  EXPECT_FALSE(list.Item(2).Checked());
  EXPECT_EQ(list.ColumnCount(), 1);
}

TEST_F(FormRoutinesDataTest, PriceListsFixedNamedAndInForce) {
  conn().execute(
      "INSERT INTO Produto_Lista_Preco VALUES (11, ' Atacado ', NULL, NULL),"
      " (12, 'Vencida', now() - interval '1 day', NULL), (13, 'Outra filial', NULL, '002')");
  conn().execute(
      "DELETE FROM VOQ_Setting WHERE sett_pkey LIKE 'PRICE\\_%' OR sett_pkey LIKE "
      "'LISTA\\_PRECO%'");
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('PRICE_1_NAME', 'Varejo'),"
      " ('LISTA_PRECO_02_INATIVO', '1')");
  mod_Shared::FillPriceListCombo(combo, true, true, false, "001");
  const std::vector<std::string> entries = shown(combo);
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[0], "1 - #Varejo");
  EXPECT_EQ(entries[1], "3 - #Lista Fixa 03");
  EXPECT_EQ(entries[9], "11 - Atacado");
  EXPECT_EQ(entries[10], "DE CONTRATO");  // the expired list and the other branch's are out
  EXPECT_EQ(combo.ListIndex(), 0);
}

TEST_F(FormRoutinesDataTest, KitsExplodeIntoTheirFinalComponentsAndACycleStops) {
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_prmo_fkey) VALUES ('KIT', 'M1'), ('SUB', 'M2'),"
      " ('P1', NULL), ('P2', NULL)");
  conn().execute("INSERT INTO Product_Mount VALUES ('M1', 0), ('M2', 1)");
  conn().execute(
      "INSERT INTO Product_Mount_Iten VALUES ('L1', 'M1', 'P1', 2.555, 10.5, 1, NULL),"
      " ('L2', 'M1', 'SUB', 3, 0, 2, 'M2'), ('L3', 'M2', 'P2', 1.5, 4, 1, NULL)");
  std::vector<Cls_Boom_List> lines;
  ASSERT_TRUE(mod_General_Trevandolio::ExplodeProductKit(lines, "KIT", "", 2, 1, "", false));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Prod_Pkey, "P1");
  EXPECT_DOUBLE_EQ(lines[0].Qtde, 5.11);  // 2 x 2.555 = 5.110, cut to two decimals
  EXPECT_EQ(lines[0].Unitario, vb::Currency::from_double(10.5));
  EXPECT_EQ(lines[1].Prmi_Pkey, "L3");
  EXPECT_DOUBLE_EQ(lines[1].Qtde, 2 * 3 * 1.5);

  conn().execute("INSERT INTO Product_Mount_Iten VALUES ('L4', 'M2', 'SUB', 1, 0, 2, 'M2')");
  lines.clear();
  EXPECT_FALSE(mod_General_Trevandolio::ExplodeProductKit(lines, "KIT", "", 1, 1, "", false));
}

TEST_F(FormRoutinesDataTest, TheFlowProcedureNeverRaisesAndKeepsTheTransactionUsable) {
  EXPECT_EQ(mod_General_Trevandolio::CallFlowProcedure("SP_OUTRA", "FLUXO_VENDAS"), "");
  Session().Connection().begin_transaction();
  EXPECT_EQ(mod_General_Trevandolio::CallFlowProcedure("sp_fluxo_seller_v01", "FLUXO_VENDAS"), "");
  EXPECT_EQ(Session().Connection().open("SELECT 1 AS x").Fields(0).Value().to_long(), 1);
  Session().Connection().rollback();
}

TEST_F(FormRoutinesDataTest, ApportionmentLinesGoToTheEditorAndComeBackInTheSameLayout) {
  ui::ListBox list(&form, "lstRateio");
  list.AddItem(mod_Shared::account_share_line({"Administrativo", 60.5, "0100000001"}));
  std::vector<mod_Shared::AccountShare> seen;
  mod_Shared::register_account_allocation_editor(
      [&](std::vector<mod_Shared::AccountShare>& shares, vb::Currency) {
        seen = shares;
        shares.push_back({"Comercial", 39.5, "0100000002"});
        return true;
      });
  mod_Shared::EditAccountAllocation(list, vb::Currency::from_double(1000));
  mod_Shared::register_account_allocation_editor({});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(vb::Trim(seen[0].description), "Administrativo");
  EXPECT_DOUBLE_EQ(seen[0].percentage, 60.5);
  EXPECT_EQ(seen[0].key, "0100000001");
  ASSERT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(vb::Left(list.List(1), 49), "Comercial" + vb::Space(26) + " |      39,50%");
  EXPECT_EQ(mod_Shared::parse_account_share_line(list.List(1)).key, "0100000002");
}

TEST(GridRowsTest, MovedRowsKeepTheirLookAndTheCsvFileQuotesWhatNeedsIt) {
  ui_test::TestHost host;
  ui::Form form("frmGrade");
  ui::FlexGrid grid(&form, "flgMovi", 3, 2);
  grid.SetTextMatrix(0, 0, "Conta");
  grid.SetTextMatrix(1, 0, "a;b");
  grid.SetTextMatrix(2, 0, "diz \"oi\"");
  mod_Shared::PaintGridRow(grid, 2, 0, ui::RGB(255, 192, 192), true, -1);
  mod_Shared::MoveGridRowUp(grid, 1);  // the first data row stays
  EXPECT_EQ(grid.TextMatrix(1, 0), "a;b");
  mod_Shared::MoveGridRowUp(grid, 2);
  EXPECT_EQ(grid.TextMatrix(1, 0), "diz \"oi\"");
  EXPECT_EQ(grid.cell(1, 1).back_color, ui::RGB(255, 192, 192));
  EXPECT_TRUE(grid.cell(1, 0).bold);
  EXPECT_FALSE(grid.cell(2, 0).bold);
  EXPECT_EQ(grid.Row(), 1);

  const std::string path =
      (std::filesystem::temp_directory_path() / ("grade_" + std::to_string(::getpid()))).string();
  ASSERT_TRUE(mod_General_Trevandolio::ExportGridToCSV(grid, path));
  std::ifstream in(path + ".csv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Conta;\r\n\"diz \"\"oi\"\"\";\r\n\"a;b\";\r\n");
  std::filesystem::remove(path + ".csv");

  ui::FlexGrid empty(&form, "flgVazio", 1, 2);
  host.answer("Não há registros a serem exportados.", ui::vbOK);
  EXPECT_FALSE(mod_General_Trevandolio::ExportGridToCSV(empty, path));
  EXPECT_FALSE(std::filesystem::exists(path + ".csv"));
}

}  // namespace
