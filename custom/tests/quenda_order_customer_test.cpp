// The Quenda firm's entry form around the customer and the lines: the warnings of choosing a
// customer and its active sellers, a budget duplicated with its made-to-order products, referenced
// products given a line, and typed installments kept through a change of the items.

#include <gtest/gtest.h>

#include "custom/tests/quenda_order_entry_fixture.h"

namespace custom {
namespace {

using test::QuendaOrderEntryTest;
namespace qs = quenda::store;

// Choosing a customer in the firm's database warns of its missing CRM profile, of its budgets
// in negotiation (another branch; the same one, for a budget) and, for a new budget, of its
// pending credits; another database, or one that only begins with the firm's name, says none.
// A customer whose position keeps it from orders is offered its card: a profile filled in
// there is seen by the warnings that follow.
TEST_F(QuendaOrderEntryTest, AProfileFilledInTheOfferedCardIsSeen) {
  conn().execute_script(
      "INSERT INTO Customer_Type (cuty_pkey, cuty_desc, cuty_pedido, cuty_orcamento)"
      " VALUES ('01009', 'BLOQUEADO', 0, 1);"
      "UPDATE Customer SET cust_cuty_fkey = '01009' WHERE cust_pkey = '01000777';");
  int cards = 0;
  host.on_modal("frmCustomer", [&](ui::Form& card) {
    ++cards;
    conn().execute(
        "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id)"
        " VALUES (3, '01000777', 1)");
    card.Hide();
  });
  auto f = open_quenda(2);
  f->VoqNew();
  host.clear_dialogs();
  host.answer(ui::vbYes);
  f->perCustomer.SetCode("000777");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(cards, 1);
  ASSERT_EQ(host.dialog_texts().size(), 1u);
  EXPECT_NE(host.dialog_texts().front().find("BLOQUEADO"), std::string::npos);
}

// A customer brings its own sellers, read with it (with the firm's warnings in its database):
// active ones only; a seller of another branch is taken by its code in this branch, as the
// field reads any code.
TEST_F(QuendaOrderEntryTest, ACustomerBringsItsActiveSellers) {
  setting("VIVI_AUTO_VENDEDOR_1", "1");
  setting("VIVI_AUTO_VENDEDOR_2", "1");
  conn().execute(
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01002003', 'OUTRA FILIAL'),"
      " ('01001003', 'VENDEDOR TRES')");
  struct Case {
    const char* seller1;
    const char* seller2;
    const char* inactive;
    const char* shown1;
    const char* shown2;
  } cases[] = {{"01001001", "01001002", "", "VENDEDOR UM", "VENDEDOR DOIS"},
               {"01001001", "01001002", "01001002", "VENDEDOR UM", ""},
               {"01001001", "01001002", "01001001", "", "VENDEDOR DOIS"},
               {"01002003", "", "", "VENDEDOR TRES", ""}};
  for (const char* database : {"QUENDA_CAMBUI", "OUTRA_BASE"}) {
    Session().Database = database;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(database) + " " + c.seller1 + " " + c.seller2 + " " + c.inactive);
      conn().execute("UPDATE Seller SET sell_inativo = CASE WHEN sell_pkey = $1 THEN 1 ELSE 0 END",
                     {db::Value(c.inactive)});
      conn().execute(
          "UPDATE Customer SET cust_sell_fkey = $1, cust_sell2_fkey = NULLIF($2, '')"
          " WHERE cust_pkey = '01000001'",
          {db::Value(c.seller1), db::Value(c.seller2)});
      auto f = open_quenda(2);
      f->VoqNew();
      f->perCustomer.SetCode("000001");
      f->perCustomer.RaiseLookup(ui::kLookupCode);
      EXPECT_EQ(f->perSeller_1.Description(), c.shown1);
      EXPECT_EQ(f->perSeller_2.Description(), c.shown2);
    }
  }
}

TEST_F(QuendaOrderEntryTest, ChoosingACustomerWarnsOfWhatTheFirmWatches) {
  conn().execute_script(
      "INSERT INTO Site (site_pkey, site_code, site_alia) VALUES ('002', '002', 'FILIAL');"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_site, sebu_cust_fkey,"
      " sebu_sell_fkey, sebu_bupo_fkey) VALUES ('B1', '0000000007', '002', '01000001',"
      " '01001002', '01006'), ('B2', '0000000009', '001', '01000001', '01001001', '01006');"
      "UPDATE Customer SET cust_docu_01 = '12.345.678/0001-90' WHERE cust_pkey = '01000001';"
      "INSERT INTO Distributor (dist_pkey, dist_docu_01) VALUES ('01000555', '12345678000190');"
      "INSERT INTO Account_ToPay (topa_pkey, topa_dist_fkey, topa_cafl_fkey, topa_valu_liqu)"
      " VALUES ('T1', '01000555', '010010093', 80);"
      "DELETE FROM Customer_CRM_Dicionario;"
      "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id)"
      " VALUES (2, '01000777', 1);");
  const std::vector<std::string> all = {
      "ATENÇÃO: É necessário preencher a ficha \"CRM - Ficha Perfil\" no cadastro do cliente "
      "para poder utilizá-lo.",
      "Atenção, esse cliente possui orçamento em negociação em outra unidade:\r\n\r\nUnidade: "
      "FILIAL\r\nDocumento: 0000000007\r\nVendedor: VENDEDOR DOIS",
      "Atenção, esse cliente já possui orçamento em negociação nesta mesma unidade:\r\n\r\n"
      "Documento: 0000000009\r\nVendedor: VENDEDOR UM",
      "Atenção, o cliente selecionado possui créditos pendentes."};
  // Customer 000777 has its profile, no budget and no document number: nothing to warn of.
  // The stored budget B2 is not another budget of its own branch, nor is it asked for credits.
  struct Case {
    const char* database;
    long type;
    const char* customer;
    std::vector<std::string> shown;
    const char* stored = "";
  } cases[] = {{"QUENDA_CAMBUI", 1, "000001", all},
               {"QUENDA_CAMBUI", 2, "000001", {all[0], all[1]}},
               {"QUENDA_CAMBUI", 1, "000001", {all[0], all[1]}, "B2"},
               {"QUENDA_CAMBUI", 1, "000777", {}},
               {"QUENDA_CAMBUI_2", 1, "000001", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.database) + " " + std::to_string(c.type) + " " + c.customer + " " +
                 c.stored);
    Session().Database = c.database;
    auto f = open_quenda(c.type);
    f->VoqNew();
    f->SetCurrentKey(c.stored);
    host.clear_dialogs();
    for (size_t i = 0; i < c.shown.size(); ++i) host.answer(ui::vbOK);
    f->perCustomer.SetCode(c.customer);
    f->perCustomer.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(host.dialog_texts(), c.shown);
  }
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

// Duplicating a budget in the firm's main database: the line of a made-to-order product ("PV-"
// outside the two shared families) gets a product of its own, with the next generated key, the
// pattern's next code, the made-to-order family, no sheet, its extension texts, supplier
// references and quotations; the other lines and the stored budget keep theirs. An order, or a
// block by overdue follow-ups, copies nothing.
TEST_F(QuendaOrderEntryTest, DuplicatingABudgetCopiesItsMadeToOrderProducts) {
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
      " prod_sell_price, prod_fal3_fkey, prod_type, prod_prmo_fkey) VALUES"
      " ('MO1', 'PV-0001', 'Mesa sob medida', 'UN', 0, 10, '01010101', '1', 'FICHA'),"
      " ('MO2', 'PV-0002', 'Cadeira da linha', 'UN', 0, 10, '01440101', '1', NULL),"
      " ('##00000000000041', 'X-41', 'Gerado antes', 'UN', 0, 1, '01010101', '1', NULL);"
      "INSERT INTO Product_Extensao (prext_prod_fkey, prext_varchar_01, prext_varchar_02)"
      " VALUES ('MO1', 'Carvalho', 'Fosco');"
      "INSERT INTO Distributor_Product (disp_prod_fkey, disp_dist_fkey, disp_refe) VALUES"
      " ('MO1', '01000042', 'REF-9');"
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_prod_fkey, proq_dist_fkey,"
      " proq_unit_pric, proq_preferencial, proq_qty) VALUES ('Q1', 1, 'MO1', '01000042', 5.5,"
      " false, 1), ('Q2', 2, 'MO1', '01000043', 6.25, true, 2);"
      "INSERT INTO Product_Code_Schema (paco_pkey, paco_mask, paco_init_posi, paco_posi_leng,"
      " paco_use_descartavel) VALUES ('PQ', 'PD?????', 3, 5, 1);");
  setting("PROD_DESCARTAVEL_FAL3", "01999999");
  auto saved = [&](long type) {
    auto f = ready(type);
    add_line(*f, "PV-0001", 1, 10);
    add_line(*f, "PV-0002", 1, 10);
    f->cmdSave_Click();
    EXPECT_FALSE(f->CurrentKey().empty());
    return f->CurrentKey();
  };
  auto duplicated = [&](long type, const std::string& key) {
    auto g = open_quenda(type);
    g->VoqLoad(key);
    host.answer("Duplicar Documento", ui::vbYes);
    g->cmdDuplicar.Click();
    return g;
  };
  auto products = [&](const std::unique_ptr<frmPedVenda_Quenda>& g) {
    std::vector<std::string> keys;
    for (ui::ReportRecord* r : g->item_rows_in_order())
      keys.push_back(sales::order_entry::cells::text(*r, sales::item_col::ProdKey) + " " +
                     sales::order_entry::cells::text(*r, sales::item_col::Codigo));
    return keys;
  };

  const std::string order = saved(2);
  EXPECT_EQ(products(duplicated(2, order)),
            (std::vector<std::string>{"P1 P1", "MO1 PV-0001", "MO2 PV-0002"}));

  const std::string budget = saved(1);
  auto g = duplicated(1, budget);
  EXPECT_EQ(g->CurrentKey(), "");
  EXPECT_EQ(products(g),
            (std::vector<std::string>{"P1 P1", "##00000000000042 PD00001", "MO2 PV-0002"}));
  EXPECT_EQ(scalar("SELECT prod_bar__code || '/' || prod_fal3_fkey || '/' || prod_desc || '/' ||"
                   " (prod_prmo_fkey IS NULL)::text || '/' || prod_cuse_fkey FROM Product"
                   " WHERE prod_pkey = '##00000000000042'"),
            "PD00001/01999999/Mesa sob medida/true/" + Session().UserKey);
  EXPECT_EQ(scalar("SELECT prext_varchar_01 || '/' || prext_varchar_02 FROM Product_Extensao"
                   " WHERE prext_prod_fkey = '##00000000000042'"),
            "Carvalho/Fosco");
  EXPECT_EQ(scalar("SELECT disp_dist_fkey || '/' || disp_refe FROM Distributor_Product"
                   " WHERE disp_prod_fkey = '##00000000000042'"),
            "01000042/REF-9");
  EXPECT_EQ(scalar("SELECT string_agg(proq_dist_fkey || ' ' || trim_scale(proq_unit_pric)::text"
                   " || ' ' || proq_preferencial::text, ', ' ORDER BY proq_id) FROM"
                   " Product_Quotation WHERE proq_prod_fkey = '##00000000000042'"),
            "01000042 5.5 false, 01000043 6.25 true");
  // The stored budget keeps its products.
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 AND"
                   " sebi_prod_fkey = 'MO1'",
                   {db::Value(budget)}),
            "1");

  // While the user's seller has a budget whose next action is overdue, nothing is duplicated.
  setting("SEBU_BLOCK_NOVO_DT_PROX_ACAO", "1");
  Session().EmployeeKey = "01001001";
  conn().execute_script(
      "INSERT INTO Budget_Position (bupo_pkey, bupo_inativo) VALUES ('BPA', 0);"
      "UPDATE Sell_Order_Budget SET sebu_sell_fkey = '01001001', sebu_bupo_fkey = 'BPA';"
      "INSERT INTO Sell_Order_Budget_History (sbpo_pkey, sbpo_sebu_fkey, sbpo_regi_date,"
      " sbpo_data_proxima_acao) SELECT 'H1', sebu_pkey, '2024-06-01', '2024-06-02' FROM"
      " Sell_Order_Budget;");
  host.answer(ui::vbOK);
  host.on_modal("frmGeneric_Report", [](ui::Form& f) { f.Hide(); });
  auto blocked = open_quenda(1);
  blocked->VoqLoad(budget);
  blocked->cmdDuplicar.Click();
  EXPECT_EQ(blocked->CurrentKey(), budget);
  EXPECT_EQ(scalar("SELECT count(*) FROM Product WHERE prod_pkey LIKE '##%'"), "2");
}

// Two workstations duplicating the same budget at once each get their own copy of its
// made-to-order product: two keys and two codes, neither shared.
TEST_F(QuendaOrderEntryTest, TwoWorkstationsDuplicatingMadeToOrderLinesGetTheirOwnProducts) {
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
      " prod_sell_price, prod_fal3_fkey, prod_type) VALUES ('MO1', 'PV-0001', 'Mesa sob medida',"
      " 'UN', 0, 10, '01010101', '1');"
      "INSERT INTO Product_Code_Schema (paco_pkey, paco_mask, paco_init_posi, paco_posi_leng,"
      " paco_use_descartavel) VALUES ('PQ', 'PD?????', 3, 5, 1);");
  std::string budget;
  {
    auto f = ready(1);
    add_line(*f, "PV-0001", 1, 10);
    f->cmdSave_Click();
    budget = f->CurrentKey();
    ASSERT_FALSE(budget.empty());
  }
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int, const std::function<void()>& together) {
        become_workstation();
        ui_test::TestHost& station = *new ui_test::TestHost;
        auto g = open_quenda(1);
        g->VoqLoad(budget);
        station.answer("Duplicar Documento", ui::vbYes);
        together();
        g->cmdDuplicar.Click();
        const auto rows = g->item_rows_in_order();
        return rows.size() == 2 &&
                       vb::Left(sales::order_entry::cells::text(*rows[1], sales::item_col::ProdKey),
                                2) == "##"
                   ? 0
                   : 1;
      });
  EXPECT_EQ(outcomes, std::vector<int>(2, 0));
  EXPECT_EQ(scalar("SELECT count(DISTINCT prod_pkey) || '/' || count(DISTINCT prod_bar__code)"
                   " FROM Product WHERE prod_pkey LIKE '##%'"),
            "2/2");
}

// Referencing items of other orders: the button goes straight to the chooser; a product
// without a line gets the one the user picks (asked again until one is picked) and keeps it;
// a product with a line, or a firm without lines, is asked nothing.
TEST_F(QuendaOrderEntryTest, ReferencedProductsWithoutALineAreGivenOne) {
  auto f = ready(1);  // its line of P1 added while the firm had no product lines
  conn().execute_script(
      "INSERT INTO Linha_Produto (lnprd_id, lnprd_nome) VALUES (10, 'Linha Sol'),"
      " (20, 'Linha Mar');"
      "UPDATE Product SET prod_lnprd_id = 20 WHERE prod_pkey = 'P2';");
  sales::invoice_item_import().choose = [] {
    return std::optional<std::vector<sales::InvoiceImportLine>>{{{.code = "P1",
                                                                  .description = "Produto P1",
                                                                  .unit_price = 10,
                                                                  .quantity = 2,
                                                                  .product_key = "P1"},
                                                                 {.code = "P2",
                                                                  .description = "Produto P2",
                                                                  .unit_price = 5,
                                                                  .quantity = 1,
                                                                  .product_key = "P2"}}};
  };
  int asked = 0;
  std::vector<std::string> offered;
  const auto line_dialog = [&](frmGeneric_Combo& d) {
    ++asked;
    EXPECT_EQ(d.Caption(), "Informar Linha de Produto");
    EXPECT_EQ(d.panMessage.Caption(), "P1 - Produto P1");
    offered.clear();
    for (int i = 0; i < d.cboGeneric.ListCount(); ++i) offered.push_back(d.cboGeneric.List(i));
    if (asked == 1) {
      d.cmdFechar_Click();  // closed without a choice
      return;
    }
    d.cboGeneric.SetListIndex(1);
    d.cmdOk_Click();
  };
  for (int shown = 0; shown < 2; ++shown) host.on_modal<frmGeneric_Combo>(line_dialog);
  host.answer("É obrigatório especificar a linha do produto para relacioná-lo no pedido.",
              ui::vbOK);
  f->cmdReferenciar.Click();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(offered, (std::vector<std::string>{"Linha Mar", "Linha Sol"}));
  EXPECT_EQ(f->rptItens.Records().Count(), 3);
  EXPECT_EQ(scalar("SELECT string_agg(prod_pkey || '=' || prod_lnprd_id::text, ' ' ORDER BY"
                   " prod_pkey) FROM Product WHERE prod_pkey IN ('P1', 'P2')"),
            "P1=10 P2=20");
  f->cmdReferenciar.Click();  // P1 has its line now
  EXPECT_EQ(asked, 2);

  conn().execute_script("UPDATE Product SET prod_lnprd_id = NULL; DELETE FROM Linha_Produto;");
  f->cmdReferenciar.Click();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(f->rptItens.Records().Count(), 7);
}

// Installments typed by hand stay when the items change; the balance shows what they no
// longer cover.
TEST_F(QuendaOrderEntryTest, TypedInstallmentsSurviveAChangeOfTheItems) {
  auto f = ready(2);  // one line of 2 x 100,00
  f->optDET_Cond_Customizada.SetValue(true);
  f->optDET_Cond_Customizada_Click();
  f->txtDuplicatas_Dias.SetText("30");
  f->txtDuplicatas_Valor.SetText("200");
  f->cmdDuplicatas_ADD_Click();
  ASSERT_EQ(f->rptDuplicatas.Records().Count(), 1);
  EXPECT_EQ(f->panDuplicatas_Saldo.Caption(), "0,00");
  add_line(*f, "P2", 1, 50);
  EXPECT_EQ(f->rptDuplicatas.Records().Count(), 1);
  EXPECT_EQ(f->panDuplicatas_Saldo.Caption(), "50,00");
}

}  // namespace
}  // namespace custom
