// The firm's entry form: its sellers (codes of the session's branch, sellers 1 and 2 active
// ones), the two participations that add up to 100, a professional's commission percentage,
// and the discount spread over the products without the service lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "custom/tests/quenda_entry_fixture.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/ui/constants.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace custom {
namespace {

using namespace sales::order_entry::cells;
using sales::item_col;

class QuendaSellersTest : public sales::test::OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    Session().Database = "QUENDA_CAMBUI";
    conn().execute_script(
        "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id,"
        " ccrmd_valor) VALUES (1, '01000001', 1, 'S');"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_rate, sell_inativo) VALUES"
        " ('01001002', 'VENDEDOR DOIS', 5, 0), ('01001003', 'VENDEDOR INATIVO', 7, 1),"
        " ('01002004', 'VENDEDOR OUTRA FILIAL', 9, 0);"
        "INSERT INTO Distributor_Type (dity_pkey, dity_desc) VALUES ('00003', 'PROFISSIONAL'),"
        " ('00001', 'INDUSTRIA');"
        "INSERT INTO Distributor (dist_pkey, dist_alia, dist_dity_fkey, dist_status) VALUES"
        " ('01000010', 'ARQUITETA', '00003', '2'), ('01000011', 'GRAFICA', '00001', '2');");
    f = std::make_unique<frmPedVenda_Quenda>();
    f->SetTipoDocumento(2);
    f->VoqNew();
  }
  void look_up(ui::CodeDescription& field, const std::string& code) {
    field.SetCode(code);
    field.RaiseLookup(ui::kLookupCode);
  }
  // The seller search: the rows found for `text` counted, the first one chosen.
  void search_seller(ui::CodeDescription& field, const std::string& text, int& rows) {
    host.on_modal("frmSearch", [text, &rows](ui::Form& form) {
      auto& search = dynamic_cast<frmSearch&>(form);
      search.txtSearch.user_type(text);
      search.cmdLP_RefreshGrid.user_click();
      rows = search.rptSearch.Rows().Count();
      if (rows > 0) search.rptSearch.user_select(search.rptSearch.Rows().Row(0));
      search.cmdClose.user_click();
    });
    field.RaiseLookup(ui::kLookupSearch);
  }
  std::unique_ptr<frmPedVenda_Quenda> f;
};

// A typed code is a seller of the session's branch; sellers 1 and 2 find only active ones, 3
// and 4 any; a found seller 2, 3 or 4 proposes its rate where nothing was given.
TEST_F(QuendaSellersTest, TypedSellerCodesAreLookedUpInTheSessionsBranch) {
  struct Case {
    int seller;
    const char* code;
    const char* description;
  } cases[] = {
      {1, "003", ""},
      {2, "003", ""},
      {3, "003", "VENDEDOR INATIVO"},
      {1, "004", ""},  // a seller of another branch
      {2, "002", "VENDEDOR DOIS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seller) + " " + c.code);
    ui::CodeDescription& field = c.seller == 1   ? f->perSeller_1
                                 : c.seller == 2 ? f->perSeller_2
                                                 : f->perSeller_3;
    look_up(field, c.code);
    EXPECT_EQ(field.Description(), c.description);
  }
  EXPECT_EQ(f->txtComissao_V3_Perc.Text(), "7,00");
  // Seller 2's rate becomes its participation; seller 1's is left as it was.
  EXPECT_EQ(f->txtParticipacao_V2_Perc.Text(), "5,00");
  EXPECT_EQ(f->txtParticipacao_V1_Perc.Text(), "100,00");
  EXPECT_EQ(f->panVendedor_2.Caption(), "VENDEDOR DOIS");
  // A participation already given is kept; dropping seller 2 takes its participation away.
  f->perSeller_2.ClearField();
  f->txtParticipacao_V2_Perc.SetText("25");
  look_up(f->perSeller_2, "002");
  EXPECT_EQ(f->txtParticipacao_V2_Perc.Text(), "25");
  f->perSeller_2.Reset();
  EXPECT_EQ(f->txtParticipacao_V2_Perc.Text(), "0");
  EXPECT_EQ(f->panVendedor_2.Caption(), "");
}

// The search lists the sellers of the session's branch only (the field keeps a code of that
// branch), the active ones for sellers 1 and 2.
TEST_F(QuendaSellersTest, SellerSearchesListTheSessionsBranchOnly) {
  int rows = -1;
  search_seller(f->perSeller_3, "VENDEDOR", rows);
  EXPECT_EQ(rows, 3);  // UM, DOIS and INATIVO; not the other branch's
  search_seller(f->perSeller_2, "VENDEDOR", rows);
  EXPECT_EQ(rows, 2);
  search_seller(f->perSeller_2, "VENDEDOR D", rows);
  ASSERT_EQ(rows, 1);
  EXPECT_EQ(f->perSeller_2.Code(), "002");
  EXPECT_EQ(f->perSeller_2.Description(), "VENDEDOR DOIS");
  search_seller(f->perSeller_1, "VENDEDOR O", rows);
  EXPECT_EQ(rows, 0);
}

// Leaving either participation sets the other to what is left of 100; outside 0..100 (or not
// a number) the sale goes back whole to seller 1.
TEST_F(QuendaSellersTest, ParticipationsAlwaysAddUpToAHundred) {
  struct Case {
    bool first;
    const char* typed;
    const char* v1;
    const char* v2;
    bool refused;
  } cases[] = {
      {true, "100", "100", "0,00", false},   {true, "0", "0", "100,00", false},
      {false, "30", "70,00", "30", false},   {true, "100,5", "100,00", "0,00", true},
      {false, "-1", "100,00", "0,00", true}, {false, "abc", "100,00", "0,00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.clear_dialogs();
    f->txtParticipacao_V1_Perc.SetText("60");
    f->txtParticipacao_V2_Perc.SetText("40");
    ui::TextBox& left = c.first ? f->txtParticipacao_V1_Perc : f->txtParticipacao_V2_Perc;
    left.SetText(c.typed);
    if (c.refused) host.answer(ui::vbOK);
    f->txtParticipacao_LostFocus(left);
    EXPECT_EQ(f->txtParticipacao_V1_Perc.Text(), c.v1);
    EXPECT_EQ(f->txtParticipacao_V2_Perc.Text(), c.v2);
    EXPECT_EQ(host.dialog_texts().size(), c.refused ? 1u : 0u);
    if (c.refused)
      EXPECT_EQ(host.dialog_texts().front(), "O percentual deve estar entre 0% e 100%.");
  }
}

// A professional's commission is from 0 to below 100%, zero only when confirmed; Enter in the
// percentage runs the same checks; a supplier of another type is refused by its type.
TEST_F(QuendaSellersTest, AProfessionalsCommissionIsCheckedBeforeItIsAdded) {
  struct Case {
    const char* code;
    const char* percent;
    int answer;  // to the zero question; 0 when none is asked
    bool added;
    const char* message;
  } cases[] = {
      {"000010", "99,99", 0, true, nullptr},
      {"000010", "100", 0, false, "Informe um percentual de comissão válido."},
      {"000010", "-1", 0, false, "Informe um percentual de comissão válido."},
      {"000010", "0", ui::vbNo, false, "Confirma lançamento de percentual zerado?"},
      {"000010", "0", ui::vbYes, true, "Confirma lançamento de percentual zerado?"},
      {"000011", "5", 0, false, nullptr},  // the type message
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.percent);
    host.clear_dialogs();
    f->rptProfissionais.Records().DeleteAll();
    look_up(f->perProfissional, c.code);
    f->txtProfissional_Comissao.SetText(c.percent);
    if (c.answer != 0)
      host.answer(c.answer);
    else if (!c.added)
      host.answer(ui::vbOK);
    int enter = ui::vbKeyReturn;
    f->txtProfissional_Comissao.KeyPress(enter);
    EXPECT_EQ(f->rptProfissionais.Records().Count(), c.added ? 1 : 0);
    if (c.message != nullptr) {
      ASSERT_FALSE(host.dialog_texts().empty());
      EXPECT_EQ(host.dialog_texts().front(), c.message);
    } else if (!c.added) {
      ASSERT_EQ(host.dialog_texts().size(), 1u);
      EXPECT_NE(host.dialog_texts().front().find("[Tipo de Fornecedor = Profissional]"),
                std::string::npos);
    }
  }
}

// The discount spread over the products total lowers the products' prices only: a service line
// is not in that total, and taking a share of it too would spread more than was typed.
TEST_F(QuendaSellersTest, TheDiscountSpreadLeavesServiceLinesAlone) {
  product("P3", 40);
  fill_header(*f);
  add_line(*f, "P1", 4, 25);
  add_line(*f, "P3", 5, 40);
  add_line(*f, "P2", 1, 50);
  auto rows = f->item_rows_in_order();
  ASSERT_EQ(rows.size(), 3u);
  set_cell(*rows[2], item_col::Servico, "1");
  f->CalculaTotais(true);
  ASSERT_EQ(f->panTotal_Produtos_Itens_IPI.Caption(), "300,00");
  host.answer_input("10");
  host.answer("Rateio efetuado com sucesso!", ui::vbOK);
  f->cmdRatear_Click();
  EXPECT_NEAR(number(*rows[0], item_col::Unitario), 24.1675, 1e-9);
  EXPECT_NEAR(number(*rows[1], item_col::Unitario), 38.666, 1e-9);
  EXPECT_NEAR(number(*rows[2], item_col::Unitario), 50, 1e-9);
  // Nothing at or above the products total is spread.
  for (const char* typed : {"300", "0", ""}) {
    host.answer_input(typed);
    host.answer(
        "Valor Inválido. Entre com um valor numérico superior a zero a inferior ao total de "
        "produtos.",
        ui::vbOK);
    f->cmdRatear_Click();
    EXPECT_NEAR(number(*rows[0], item_col::Unitario), 24.1675, 1e-9) << typed;
  }
}

// The follow-up report selects budgets: an order prints the follow-up of the budget it was made
// from, and an order made without one says so instead of printing an empty report.
TEST_F(QuendaSellersTest, AnOrderPrintsTheFollowUpOfItsBudget) {
  conn().execute_script(
      "INSERT INTO Sell_Order_Budget (sebu_pkey) VALUES ('ORC-1');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_sebu_id) VALUES"
      " ('PED-1', (SELECT sebu_id FROM Sell_Order_Budget WHERE sebu_pkey = 'ORC-1')),"
      " ('PED-2', NULL);");
  f->SetCurrentKey("PED-1");
  EXPECT_EQ(f->Follow_Up_Key(), "ORC-1");
  f->SetCurrentKey("PED-2");
  EXPECT_EQ(f->Follow_Up_Key(), "");
  host.answer(
      "Este pedido não foi gerado a partir de um orçamento: não há acompanhamento a imprimir.",
      ui::vbOK);
  f->cmdPrint.Click();
  auto budget = std::make_unique<frmPedVenda_Quenda>();
  budget->SetTipoDocumento(1);
  budget->SetCurrentKey("ORC-1");
  EXPECT_EQ(budget->Follow_Up_Key(), "ORC-1");
}

// The firm's form opens on its custom payment condition, whose text depends on the branch of
// the login; another database opens on a predefined condition.
TEST_F(QuendaSellersTest, TheFormOpensOnTheFirmsConditionText) {
  struct Case {
    const char* database;
    const char* branch;
    const char* text;
  } cases[] = {
      {"QUENDA_CAMBUI", "010", "3 X IGUAIS OU À VISTA 10% DESCONTO"},
      {"quenda_cambui_teste", "001",
       "Em até 10 pagamentos sem juros ou à vista com 10% de desconto, exceto para tecidos."},
      {"OUTRA", "010", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    Session().Database = c.database;
    Session().BranchCode = c.branch;
    auto form = std::make_unique<frmPedVenda_Quenda>();
    form->SetTipoDocumento(1);
    form->SetStatusOrcamento(1);
    EXPECT_EQ(form->cboDET_Condicao_Personalizada.Text(), c.text);
    EXPECT_EQ(form->optDET_Cond_Customizada.Value(), *c.text != 0);
    EXPECT_EQ(form->perInstallmenting.Enabled(), *c.text == 0);
  }
}

// The firm appends a fiscal history to a memo with text on a line of its own; an empty memo
// takes the text alone.
TEST_F(QuendaSellersTest, AFiscalHistoryIsAppendedOnALineOfItsOwn) {
  conn().execute_script(
      "INSERT INTO Historicos_Fiscais (hifs_id, hifs_code, hifs_nome, hifs_desc) VALUES"
      " (4, '004', 'Suspensão', 'Suspensão do IPI.'), (9, '009', 'Diferimento', 'Diferimento');");
  f = std::make_unique<frmPedVenda_Quenda>();
  f->SetTipoDocumento(2);
  ASSERT_EQ(f->cboHistorico.ListCount(), 2);
  f->cboHistorico.SetListIndex(0);
  f->txtMemo.SetText("  ");
  f->cmdSomar_Historico.Click();
  EXPECT_EQ(f->txtMemo.Text(), "Suspensão do IPI.");
  f->cboHistorico.SetListIndex(1);
  f->cmdSomar_Historico.Click();
  EXPECT_EQ(f->txtMemo.Text(), "Suspensão do IPI.\r\nDiferimento");
}

// A product line of another branch may ask a least share for its second seller; the branch's
// own line has none.
TEST_F(QuendaSellersTest, ALinesSecondSellerGetsAtLeastItsLeastShare) {
  conn().execute_script(
      "INSERT INTO Linha_Produto (lnprd_id, lnprd_nome, lnprd_numeric_01) VALUES"
      " (1, 'MÓVEIS', 50), (7, 'TECIDOS', 30);"
      "INSERT INTO Linha_Produto_Filial (lnprf_lnprd_id, lnprf_site) VALUES (7, '002'),"
      " (1, '001');"
      "UPDATE Site SET site_default_lnprd_id = 1 WHERE site_code = '001';"
      "UPDATE Product SET prod_lnprd_id = 1 WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_lnprd_id = 7 WHERE prod_pkey = 'P2';");
  f = std::make_unique<frmPedVenda_Quenda>();
  f->SetTipoDocumento(1);
  f->SetStatusOrcamento(1);
  f->Show();
  fill_header(*f);
  for (const char* code : {"P1", "P2"}) {
    look_up(f->perProduto, code);
    f->txtQty.SetText("1");
    f->txtProd_SellPrice.SetText("10");
    f->cmdAdicionar.Click();
  }
  ASSERT_EQ(f->rptVendedor_2.Records().Count(), 2);
  test::share_line(conn(), 7, "001", "01001002");
  const auto define = [this](int row, const char* share) {
    test::choose_in_search(host, "VENDEDOR DOIS");
    ui::ReportControl& grid = f->rptVendedor_2;
    grid.user_click_button(grid.Rows().Row(row), *grid.Columns().Find(1));
    grid.user_edit(grid.Rows().Row(row), *grid.Columns().Find(2), vb::Variant(std::string(share)));
    return grid.Records().Record(row).Item(2).Caption();
  };
  host.answer("O percentual mínimo de compartilhamento para esta linha é de 30,00%.", ui::vbOK);
  EXPECT_EQ(define(1, "29,99"), "0,00");
  EXPECT_EQ(define(1, "30"), "30,00");
  EXPECT_EQ(define(0, "10"), "10,00");
}

}  // namespace
}  // namespace custom
