// The Quenda firm's entry form: opened instead of the standard one in the firm's database, its
// checks before saving, the sellers' participations and the commission issuer saved and shown
// again, the budget's seller split, and the consignment price reset of a first save.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/frmGeneric_Combo.h"
#include "core/interop/Cls_Interop.h"
#include "custom/quenda/frmPedVenda_Quenda.h"
#include "custom/quenda/quenda_order_store.h"
#include "custom/tests/quenda_entry_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/invoice_item_import.h"
#include "sales/order_entry/order_entry_cells.h"
#include "sales/order_entry/order_entry_commands.h"
#include "sales/tests/order_entry_fixture.h"
#include "shell/commands/command_registry.h"

namespace custom {
namespace {

namespace qs = quenda::store;

class QuendaOrderEntryTest : public test::QuendaEntryTest {
 protected:
  void SetUp() override {
    QuendaEntryTest::SetUp();
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001002', 'VENDEDOR DOIS');"
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000777', 'Emissora Ltda');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
        " moty_pv, moty_orc_pv, moty_movi_esto) VALUES ('010072', '0072', 'CONSIGNADO', 'S', 1,"
        " 1, 1, 0), ('010062', '0062', 'VENDA DIRETA', 'S', 1, 1, 1, 0);"
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc, sopo_default) VALUES"
        " ('SOP0000001', '001', 'PRONTA ENTREGA', 0), ('SOP0000002', '002', 'ENCOMENDA', 1),"
        " ('SOP0000003', '003', 'SERVIÇOS DE TERCEIROS', 0);");
  }

  // A new document of one line of P1 with the header filled; movement `movement` (its code).
  std::unique_ptr<frmPedVenda_Quenda> ready(long type, const std::string& movement = "VEND") {
    auto f = with_header(type, movement);
    add_line(*f, "P1", 2, 100);
    return f;
  }
  void seller2(frmPedVenda_Quenda& f, const std::string& code) {
    f.perSeller_2.SetCode(code);
    f.perSeller_2.RaiseLookup(ui::kLookupCode);
  }
  // One issuer installment of `percent` of the commission, due in `days`, through the control.
  void add_installment(frmPedVenda_Quenda& f, int days, double percent) {
    double value = 0;
    f.Pagto_Terceiros().Adicionar_Registro(days, vb::DateTime::from_parts(2026, 1, 1, 0, 0, 0),
                                           value, percent, "");
  }
  void issuer(frmPedVenda_Quenda& f, const std::string& code, const std::string& percent) {
    f.perTerceiro_Emissor_Comissao.SetCode(code);
    f.perTerceiro_Emissor_Comissao.RaiseLookup(ui::kLookupCode);
    f.txtTerceiro_Comissao.SetText(percent);
  }
  std::vector<std::string> split_rows(const std::string& budget) {
    std::vector<std::string> rows;
    db::Recordset rs = conn().open(
        "SELECT asobsl_sell_fkey || ' ' || round(asobsl_participacao_perc, 4)::text || ' ' ||"
        " round(asobsl_divisao_perc, 2)::text FROM QUENDA_Sell_Order_Budget_Seller"
        " WHERE asobsl_sebu_fkey = $1 ORDER BY 1",
        {db::Value(budget)});
    for (; !rs.EOF_(); rs.MoveNext()) rows.push_back(rs.Fields(0).Value().text_or_empty());
    return rows;
  }
};

// The firm's database (its first 13 characters, in any case) gets the firm's form from every
// entry point; any other database the standard form.
TEST_F(QuendaOrderEntryTest, TheFirmsDatabaseOpensItsOwnForm) {
  for (const auto& [database, firm] :
       {std::pair{"QUENDA_CAMBUI", true}, std::pair{"quenda_cambui_2025", true},
        std::pair{"QUENDA", false}, std::pair{"OUTRA", false}}) {
    SCOPED_TRACE(database);
    Session().Database = database;
    auto form = sales::make_entry_form();
    EXPECT_EQ(dynamic_cast<frmPedVenda_Quenda*>(form.get()) != nullptr, firm);
  }
  Session().Database = "QUENDA_CAMBUI";
  shell::CommandRegistry registry;
  sales::add_order_entry_commands(registry);
  host.answer_input("");
  (*registry.find("CALL_Vendas_Pedidos"))();
  auto* f = dynamic_cast<frmPedVenda_Quenda*>(&entry_window());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->txtParticipacao_V1_Perc.Text(), "100,00");
}

// The sharing rules, with the limit 30: each case names the entry it leaves (none: saved).
TEST_F(QuendaOrderEntryTest, SellerSharesFollowTheSharingLimit) {
  setting("QUENDA_LIMITE_COMPARTILHAMENTO", "30");
  struct Case {
    const char* seller2;
    const char* p1;
    const char* p2;
    const char* entry;
    int kind;
  } cases[] = {
      {"002", "75", "25",
       "O Vendedor 2 foi informado mas seu percentual de participação está inferior à 30%.", 1},
      {"002", "70", "30", nullptr, 0},
      {"", "90", "0", "O percentual de participação do vendedor 1 e 2 deve somar 100%.", 2},
      {"002", "100", "0",
       "O Vendedor 2 foi informado mas seu percentual de participação está zerado.", 2},
      {"", "90", "10",
       "Foi informado um percentual de participação para o Vendedor 2 mas nenhum vendedor foi "
       "informado.",
       2},
      {"001", "50", "50", "Vendedor 1 e Vendedor 2 não podem ser a mesma pessoa", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.seller2) + " " + c.p1 + "/" + c.p2);
    conn().execute(
        "DELETE FROM Sell_Order_Iten; DELETE FROM Sell_Order_ToReceive;"
        " DELETE FROM Sell_Order");
    pending = {};
    auto f = ready(2);
    seller2(*f, c.seller2);
    f->txtParticipacao_V1_Perc.SetText(c.p1);
    f->txtParticipacao_V2_Perc.SetText(c.p2);
    if (c.kind == 1) host.answer(ui::vbOK);  // the release refused
    f->cmdSave_Click();
    if (c.entry == nullptr) {
      EXPECT_FALSE(pending.shown);
      EXPECT_FALSE(f->CurrentKey().empty());
    } else {
      ASSERT_TRUE(pending.shown);
      EXPECT_EQ(pending.texts, std::vector<std::string>{c.entry});
      EXPECT_EQ(pending.kinds, std::vector<int>{c.kind});
      EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order"), "0");
    }
  }
}

// Named bad input that stops the save: a customer without CRM profile, a sharing limit that is
// not a number, a direct sale without issuer, blinds sold with a professional's share.
TEST_F(QuendaOrderEntryTest, TheFirmsRulesRefuseWhatTheyName) {
  {
    conn().execute("DELETE FROM Customer_CRM_Dicionario");
    setting("QUENDA_LIMITE_COMPARTILHAMENTO", "trinta");
    host.answer(ui::vbOK);  // the customer's missing profile, when chosen
    auto f = ready(2);
    f->cmdSave_Click();
    EXPECT_EQ(pending.texts,
              (std::vector<std::string>{
                  "É necessário preencher a ficha \"CRM - Ficha Perfil\" no cadastro do cliente "
                  "para poder utilizá-lo.",
                  "O limite de compartilhamento entre vendedores (QUENDA_LIMITE_COMPARTILHAMENTO) "
                  "não é um número válido: \"trinta\"."}));
  }
  conn().execute(
      "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id)"
      " VALUES (1, '01000001', 1)");
  setting("QUENDA_LIMITE_COMPARTILHAMENTO", "30");
  struct Case {
    const char* issuer;
    const char* percent;
    std::vector<std::string> entries;
  } cases[] = {
      {"",
       "0",
       {"O tipo de movimento [0062 - VENDA DIRETA (TREVANDOLIO)] obriga especificar o Emissor da "
        "Comissao."}},
      {"000001",
       "10",
       {"O Emissor da Comissao (Serviço de Terceiros) e o Cliente do pedido não podem ser "
        "iguais."}},
      {"777", "100", {"O Percentual de Comissão de Terceiros informado é inválido (100%)"}},
      {"777", "12,5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.issuer) + " " + c.percent);
    pending = {};
    auto f = ready(2, "0062");
    issuer(*f, c.issuer, c.percent);
    f->cmdSave_Click();
    EXPECT_EQ(pending.texts, c.entries);
  }
  conn().execute("UPDATE Product SET prod_tipr_fkey = '00077' WHERE prod_pkey = 'P1'");
  pending = {};
  auto f = ready(2);
  ui::ReportRecord& r = f->rptProfissionais.Records().Add();
  sales::order_entry::cells::set_cell(r, 3, 10.0);
  f->cmdSave_Click();
  EXPECT_EQ(pending.texts, std::vector<std::string>{
                               "Não é possível apontar profissional nas vendas de PERSIANAS."});
}

// The participations are stored as shares of the issuer's commission, its installments beside
// the document; loading shows the sellers' own percentages again. Budget and order alike.
TEST_F(QuendaOrderEntryTest, IssuerAndSharesAreSavedAndShownAgain) {
  for (long type : {1L, 2L}) {
    SCOPED_TRACE(type);
    const std::string p = type == 1 ? "sebu" : "vivi";
    const std::string table = type == 1 ? "Sell_Order_Budget" : "Sell_Order";
    std::string key;
    {
      auto f = ready(type, "0062");
      seller2(*f, "002");
      f->txtParticipacao_V1_Perc.SetText("60");
      f->txtParticipacao_V2_Perc.SetText("40");
      issuer(*f, "777", "10");
      EXPECT_EQ(f->perTerceiro_Emissor_Comissao.Description(), "Emissora Ltda");
      for (const auto& [days, percent] : {std::pair{30, 40.0}, std::pair{60, 60.0}})
        add_installment(*f, days, percent);
      f->cmdSave_Click();
      key = f->CurrentKey();
      ASSERT_FALSE(key.empty());
    }
    EXPECT_EQ(scalar("SELECT trim_scale(" + p +
                     "_sell_1_participacao_perc)::text || '/' ||"
                     " trim_scale(" +
                     p +
                     "_sell_2_participacao_perc)::text || '/' ||"
                     " trim_scale(" +
                     p +
                     "_sell_1_comissao_perc)::text || '/' ||"
                     " " +
                     p +
                     "_emitente_comissao_cust_fkey || '/' ||"
                     " trim_scale(" +
                     p + "_emitente_comissao_percentual)::text FROM " + table),
              "6/4/60/01000777/10");
    EXPECT_EQ(scalar("SELECT string_agg(trim_scale(que3p_dias)::text || ':' ||"
                     " trim_scale(que3p_perc)::text, ' ' ORDER BY que3p_id)"
                     " FROM QUENDA_Terceiros_Parcelas WHERE que3p_" +
                         p + "_fkey = $1",
                     {db::Value(key)}),
              "30:40 60:60");
    auto f = open_quenda(type);
    f->SetCurrentKey(key);
    f->VoqLoad(key);
    EXPECT_EQ(f->txtParticipacao_V1_Perc.Text(), "60,00");
    EXPECT_EQ(f->txtParticipacao_V2_Perc.Text(), "40,00");
    EXPECT_EQ(f->perTerceiro_Emissor_Comissao.Description(), "Emissora Ltda");
    EXPECT_EQ(f->Issuer_Installments().size(), 2u);
    // Without a commission the document keeps no issuer installments.
    f->txtTerceiro_Comissao.SetText("0");
    f->cmdSave_Click();
    EXPECT_EQ(
        scalar("SELECT count(*) FROM QUENDA_Terceiros_Parcelas WHERE que3p_" + p + "_fkey = $1",
               {db::Value(key)}),
        "0");
  }
}

// The split from the stored budget: the worked example, an issuer's commission, two item
// sellers, and two equal rows of the first seller kept both (its share is their sum).
TEST_F(QuendaOrderEntryTest, BudgetSellerSplitDividesTheValueBeforeDiscount) {
  struct Item {
    double amount;
    const char* seller2;
    double share;
  };
  struct Case {
    const char* name;
    double p1, p2, discount, value, issuer;
    const char* budget_seller2;
    std::vector<Item> items;
    std::vector<std::string> rows;
  } cases[] = {
      {"exemplo",
       100,
       0,
       0,
       1000,
       0,
       nullptr,
       {{600, nullptr, 0}, {400, "01001009", 30}},
       {"01001001 0.2800 70.00", "01001001 0.6000 100.00", "01001009 0.1200 30.00"}},
      {"emissor",
       100,
       0,
       0,
       1000,
       10,
       nullptr,
       {{1000, "01001009", 2}},
       {"01001001 0.0800 80.00", "01001009 0.0200 20.00"}},
      {"dois vendedores 2",
       60,
       40,
       100,
       900,
       0,
       "01001002",
       {{500, nullptr, 0}, {300, "01001009", 50}, {200, "01001008", 50}},
       {"01001001 0.1000 50.00", "01001001 0.1500 50.00", "01001001 0.3000 60.00",
        "01001002 0.2000 40.00", "01001008 0.1000 50.00", "01001009 0.1500 50.00"}},
      {"linhas iguais",
       50,
       50,
       0,
       200,
       0,
       "01001002",
       {{100, nullptr, 0}, {100, "01001009", 50}},
       {"01001001 0.2500 50.00", "01001001 0.2500 50.00", "01001002 0.2500 50.00",
        "01001009 0.2500 50.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute("DELETE FROM Sell_Order_Budget_Iten; DELETE FROM Sell_Order_Budget");
    conn().execute(
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_sell_fkey, sebu_sell2_fkey,"
        " sebu_sell_1_participacao_perc, sebu_sell_2_participacao_perc, sebu_disc_valo,"
        " sebu_valu, sebu_emitente_comissao_percentual) VALUES ('B1', '01001001', $1, $2, $3,"
        " $4, $5, $6)",
        {c.budget_seller2 ? db::Value(c.budget_seller2) : db::Value(), db::Value(c.p1),
         db::Value(c.p2), db::Value(c.discount), db::Value(c.value), db::Value(c.issuer)});
    int n = 0;
    for (const Item& i : c.items)
      conn().execute(
          "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_qty, sebi_unit_pric,"
          " sebi_sell2_fkey, sebi_sell_2_participacao_perc) VALUES ($1, 'B1', 2, $2, $3, $4)",
          {db::Value("I" + std::to_string(++n)), db::Value(i.amount / 2),
           i.seller2 ? db::Value(i.seller2) : db::Value(), db::Value(i.share)});
    qs::save_budget_seller_split("B1");
    qs::save_budget_seller_split("B1");  // a second save replaces the rows
    EXPECT_EQ(split_rows("B1"), c.rows);
  }
}

// The first save of a consignment document prices lists 1 to 3 from the purchase price and the
// supplier's markups, and logs each; a refused save or a later save changes nothing.
TEST_F(QuendaOrderEntryTest, ConsignmentResetsPricesOnTheFirstSaveOnly) {
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_gain_perc_1, dist_gain_perc_2, dist_gain_perc_3)"
      " VALUES ('01009367', 150, 0, 200);"
      "UPDATE Product SET prod_buy__pric = 10, prod_sell_pric2 = 7 WHERE prod_pkey = 'P1';");
  const auto prices = [this] {
    return scalar(
        "SELECT trim_scale(prod_sell_price)::text || '/' || trim_scale(prod_sell_pric2)::text ||"
        " '/' || trim_scale(prod_sell_pric3)::text FROM Product WHERE prod_pkey = 'P1'");
  };
  pending.authorise = true;
  {
    auto f = ready(2, "0072");
    conn().execute("DELETE FROM Customer_CRM_Dicionario");
    f->cmdSave_Click();  // refused: no CRM profile
    EXPECT_TRUE(f->CurrentKey().empty());
    EXPECT_EQ(prices(), "100/7/0");
  }
  conn().execute(
      "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id)"
      " VALUES (1, '01000001', 1)");
  // A user who may not change the product card needs the price change released.
  pending = {};
  {
    auto f = ready(2, "0072");
    host.answer(ui::vbOK);  // the release refused
    f->cmdSave_Click();
    EXPECT_EQ(pending.texts, std::vector<std::string>{
                                 "O movimento 0072 (Consignado) atualiza os preços de venda dos "
                                 "produtos, o que exige permissão de alteração no cadastro de "
                                 "produtos."});
    EXPECT_TRUE(f->CurrentKey().empty());
    EXPECT_EQ(prices(), "100/7/0");
  }
  pending = {};
  pending.authorise = true;
  conn().execute("UPDATE Product SET prod_buy__pric = 3.33 WHERE prod_pkey = 'P2'");
  auto f = ready(2, "0072");
  add_line(*f, "P2", 1, 100);
  f->cmdSave_Click();
  ASSERT_FALSE(f->CurrentKey().empty());
  EXPECT_EQ(prices(), "15/7/20");
  EXPECT_EQ(scalar("SELECT trim_scale(prod_gain_perc)::text || '/' ||"
                   " trim_scale(prod_gain_per3)::text FROM Product WHERE prod_pkey = 'P1'"),
            "150/200");
  EXPECT_EQ(scalar("SELECT string_agg(prplg_lista::text || ':' || trim_scale(prplg_preco)::text,"
                   " ' ' ORDER BY prplg_lista, prplg_prod_fkey) FROM Produto_Preco_Log"
                   " WHERE prplg_fonte = 'Pedido de Venda (Movimento 0072 - Consignado)'"),
            "1:15 1:5 3:20 3:6.66");
  conn().execute("UPDATE Product SET prod_buy__pric = 20 WHERE prod_pkey = 'P1'");
  f->cmdSave_Click();
  EXPECT_EQ(prices(), "15/7/20");
  EXPECT_EQ(qs::reset_consignment_prices({"P1"}).front().price, 30);
}

// The budget's seller split and a consignment's price reset are part of the document's save: a
// failure in either stores nothing of the document, and no price changes.
TEST_F(QuendaOrderEntryTest, TheSplitAndThePriceResetAreSavedWithTheDocumentOrNotAtAll) {
  pending.authorise = true;
  conn().execute_script(
      "CREATE FUNCTION refuse_split() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE"
      " EXCEPTION 'divisão recusada'; END $$; CREATE TRIGGER refuse_split BEFORE INSERT ON"
      " QUENDA_Sell_Order_Budget_Seller FOR EACH ROW EXECUTE FUNCTION refuse_split();");
  {
    auto f = ready(1);
    host.answer(ui::vbOK);  // "O documento não foi salvo."
    f->cmdSave_Click();
    EXPECT_TRUE(f->CurrentKey().empty());
    EXPECT_NE(host.dialog_texts().back().find("divisão recusada"), std::string::npos);
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget"), "0");
  conn().execute("DROP TRIGGER refuse_split ON QUENDA_Sell_Order_Budget_Seller");
  {
    auto f = ready(1);
    f->cmdSave_Click();
    ASSERT_FALSE(f->CurrentKey().empty());
    EXPECT_EQ(scalar("SELECT count(*) FROM QUENDA_Sell_Order_Budget_Seller WHERE"
                     " asobsl_sebu_fkey = $1",
                     {db::Value(f->CurrentKey())}),
              "1");
  }
  // The price log of the consignment reset cannot be written: no order, no new price.
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_gain_perc_1) VALUES ('01009367', 150);"
      "UPDATE Product SET prod_buy__pric = 10, prod_sell_price = 100 WHERE prod_pkey = 'P1';"
      "CREATE FUNCTION refuse_log() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE"
      " EXCEPTION 'log recusado'; END $$; CREATE TRIGGER refuse_log BEFORE INSERT ON"
      " Produto_Preco_Log FOR EACH ROW EXECUTE FUNCTION refuse_log();");
  auto f = ready(2, "0072");
  host.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_TRUE(f->CurrentKey().empty());
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order"), "0");
  EXPECT_EQ(scalar("SELECT trim_scale(prod_sell_price)::text FROM Product WHERE prod_pkey = 'P1'"),
            "100");
}

// Two workstations rewriting one budget's split and one order's issuer installments at the
// same moment leave one set of rows each.
TEST_F(QuendaOrderEntryTest, TwoWorkstationsRewritingTheSameRowsLeaveOneSet) {
  conn().execute_script(
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_sell_fkey, sebu_sell_1_participacao_perc,"
      " sebu_valu) VALUES ('B1', '01001001', 100, 100);"
      "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_qty, sebi_unit_pric)"
      " VALUES ('I1', 'B1', 1, 100);"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site) VALUES ('V1', '01', '001');");
  const std::vector<int> outcomes =
      voq::test::run_as_processes(4, [&](int i, const std::function<void()>& together) {
        become_workstation();
        together();
        for (int round = 0; round < 5; ++round) {
          qs::save_budget_seller_split("B1");
          qs::save_issuer_installments(2, "V1", {{30, 50, ""}, {60 + i, 50, ""}});
        }
        return 0;
      });
  EXPECT_EQ(outcomes, std::vector<int>(4, 0));
  EXPECT_EQ(scalar("SELECT count(*) FROM QUENDA_Sell_Order_Budget_Seller"), "1");
  EXPECT_EQ(scalar("SELECT count(*) FROM QUENDA_Terceiros_Parcelas"), "2");
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

// The order type chosen from the movement type and the items, the ready-stock phrase of a new
// "001" document, and "003" refused off the direct-sale movements (its issuer cleared).
TEST_F(QuendaOrderEntryTest, TheOrderTypeFollowsTheMovementAndTheItems) {
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
      " prod_sell_price, prod_fal3_fkey, prod_type) VALUES"
      " ('P3', 'P3', 'Peça Pronta', 'UN', 0, 30, '01020202', '1');");
  const auto type_of = [](frmPedVenda_Quenda& f) { return vb::Left(f.cboTipoPedido.Text(), 3); };
  auto f = open_quenda(2);
  fill_header(*f);
  choose_movement(*f, "VEND");
  f->txtMemo.SetText("Entregar à tarde");
  f->perProduto.SetCode("P3");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(type_of(*f), "001");  // the first product, of another family
  EXPECT_EQ(f->txtMemo.Text(), "PEÇAS PRONTA ENTREGA, NO ESTADO EM QUE SE ENCONTRAM\r\n");
  const auto click_add = [&](const char* code, double price) {
    f->perProduto.SetCode(code);
    f->perProduto.RaiseLookup(ui::kLookupCode);
    f->txtQty.SetText("1");
    f->txtProd_SellPrice.SetText(std::to_string(price));
    f->cmdAdicionar.Click();
  };
  click_add("P3", 30);
  click_add("P1", 100);
  EXPECT_EQ(type_of(*f), "<SE");  // both kinds of items
  f->rptItens.Rows().Row(0).SetSelected(true);
  f->rptItens.SetFocusedRow(&f->rptItens.Rows().Row(0));
  host.answer(ui::vbYes);
  f->cmdRemover.Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(type_of(*f), "002");  // only the made-to-order family left

  issuer(*f, "777", "10");
  host.answer("Este tipo só pode ser utilizado com os movimentos 0062, 0082 e 0088", ui::vbOK);
  for (int i = 0; i < f->cboTipoPedido.ListCount(); ++i)
    if (vb::Left(f->cboTipoPedido.List(i), 3) == "003") f->cboTipoPedido.SetListIndex(i);
  EXPECT_EQ(f->cboTipoPedido.ListIndex(), 0);
  EXPECT_TRUE(f->perTerceiro_Emissor_Comissao.Description().empty());
  EXPECT_FALSE(f->perTerceiro_Emissor_Comissao.Enabled());

  choose_movement(*f, "0062");
  EXPECT_EQ(type_of(*f), "003");
  EXPECT_TRUE(f->perTerceiro_Emissor_Comissao.Enabled());
}

// A new document starts with the user's own seller, fixed below level 99, and the freight
// payer of the type's setting.
TEST_F(QuendaOrderEntryTest, ANewDocumentTakesTheUsersSellerAndTheFreightPayer) {
  struct Case {
    int level;
    const char* cif;
    bool seller_enabled;
    const char* freight;
  } cases[] = {{5, "1", false, "0"}, {99, "0", true, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    conn().execute(
        "UPDATE VOQ_User SET cuse_empl_fkey = '01001002', cuse_leve = $2"
        " WHERE cuse_pkey = $1",
        {db::Value(Session().UserKey), db::Value(static_cast<long>(c.level))});
    setting("VIVI_FRETE_CIF_DEFAULT", c.cif);
    auto f = open_quenda(2);
    f->VoqNew();
    EXPECT_EQ(f->perSeller_1.Description(), "VENDEDOR DOIS");
    EXPECT_EQ(f->perSeller_1.Enabled(), c.seller_enabled);
    EXPECT_EQ(vb::Left(f->cboModalidade_Frete.Text(), 1), c.freight);
  }
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

// The companion program's budget requests open the firm's form: a new budget answers its key,
// a stored one whether it was changed (saved while shown) or not.
TEST_F(QuendaOrderEntryTest, TheCompanionsBudgetRequestsOpenTheFirmsForm) {
  const auto request = [this](const char* subject, const std::string& value) {
    static int count = 0;
    const std::string msg = "MSG-" + std::to_string(++count);
    conn().execute(
        "INSERT INTO VOQ_Interop_Messages (itms_msg_id, itms_subject, itms_sended_value,"
        " itms_type) VALUES ($1, $2, $3, 'REQUEST')",
        {db::Value(msg), db::Value(subject), db::Value(value)});
    return core::answer_connector_message(msg);
  };
  host.on_modal<frmPedVenda_Quenda>([&](frmPedVenda_Quenda& f) {
    fill_header(f);
    choose_movement(f, "VEND");
    add_line(f, "P1", 1, 100);
    f.cmdSave_Click();
  });
  const core::ConnectorAnswer created = request("QUENDA_SEBU_NEW", "");
  ASSERT_TRUE(created.success) << created.value;
  EXPECT_EQ(created.name, "sebu_pkey");
  EXPECT_EQ(scalar("SELECT sebu_pkey FROM Sell_Order_Budget"), created.value);

  host.on_modal<frmPedVenda_Quenda>([&](frmPedVenda_Quenda& f) {
    EXPECT_EQ(f.rptItens.Records().Count(), 1);
    f.txtMemo.SetText("Cliente pediu desconto");
    f.cmdSave_Click();
  });
  const core::ConnectorAnswer edited = request("QUENDA_SEBU_DETALHES", created.value);
  EXPECT_EQ(edited.value, "ALTERADO_SIM");
  EXPECT_EQ(scalar("SELECT sebu_memo FROM Sell_Order_Budget"), "Cliente pediu desconto");

  host.on_modal<frmPedVenda_Quenda>([](frmPedVenda_Quenda& f) { f.Hide(); });
  EXPECT_EQ(request("QUENDA_SEBU_DETALHES", created.value).value, "ALTERADO_NAO");
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

// Saving keeps the ready-stock phrase in step with the order type, with no empty line left.
TEST_F(QuendaOrderEntryTest, SavingKeepsTheReadyStockPhraseWithItsType) {
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
      " prod_sell_price, prod_fal3_fkey, prod_type) VALUES"
      " ('P3', 'P3', 'Peça Pronta', 'UN', 0, 30, '01020202', '1');");
  const std::string phrase = frmPedVenda_Quenda::kReadyStockPhrase;
  struct Case {
    const char* product;
    std::string memo, saved;
  } cases[] = {{"P1", phrase + "\r\n\r\nObs", "\r\nObs"}, {"P3", "Obs", phrase + "\r\nObs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    auto f = open_quenda(2);
    fill_header(*f);
    choose_movement(*f, "VEND");
    add_line(*f, c.product, 1, 10);
    f->Set_Default_Tipo_Pedido("");
    f->txtMemo.SetText(c.memo);
    f->cmdSave_Click();
    EXPECT_EQ(f->txtMemo.Text(), c.saved);
    EXPECT_FALSE(f->CurrentKey().empty());
  }
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

// Lines enabled for other branches only are sold with a second seller per line: listed once
// each, chosen with "Definir", checked before saving, given to their items when saved and
// shown again when the budget is loaded. An order of the default sale without seller 2 may not
// hold such a line.
TEST_F(QuendaOrderEntryTest, LinesOfOtherBranchesTakeASecondSellerEach) {
  conn().execute_script(
      "INSERT INTO Linha_Produto (lnprd_id, lnprd_nome) VALUES (1, 'MÓVEIS'), (7, 'TECIDOS');"
      "INSERT INTO Linha_Produto_Filial (lnprf_lnprd_id, lnprf_site) VALUES (7, '002'),"
      " (1, '001');"
      "UPDATE Site SET site_default_lnprd_id = 1 WHERE site_code = '001';"
      "UPDATE Product SET prod_lnprd_id = 1 WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_lnprd_id = 7 WHERE prod_pkey = 'P2';"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
      " prod_sell_price, prod_fal3_fkey, prod_type, prod_lnprd_id) VALUES"
      " ('P4', 'P4', 'Tecido Dois', 'UN', 0, 20, '01010101', '1', 7);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
      " moty_pv, moty_orc_pv, moty_movi_esto) VALUES ('010001', '0001', 'VENDA', 'S', 1, 1, 1,"
      " 0);");
  const auto click_add = [](frmPedVenda_Quenda& f, const char* code) {
    f.perProduto.SetCode(code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
    f.txtQty.SetText("1");
    f.txtProd_SellPrice.SetText("10");
    f.cmdAdicionar.Click();
  };
  const auto rows = [](frmPedVenda_Quenda& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.rptVendedor_2.Records().Count(); ++i) {
      const ui::ReportRecord& r = f.rptVendedor_2.Records().Record(i);
      out.push_back(r.Item(0).Caption() + "|" + r.Item(1).Caption() + "|" + r.Item(2).Caption());
    }
    return out;
  };
  test::share_line(conn(), 7, "001", "01001001");
  test::share_line(conn(), 7, "001", "01001002");
  const auto define = [this](frmPedVenda_Quenda& f, int row, const char* seller,
                             const char* share) {
    test::choose_in_search(host, seller);
    ui::ReportControl& grid = f.rptVendedor_2;
    grid.user_click_button(grid.Rows().Row(row), *grid.Columns().Find(1));
    grid.user_edit(grid.Rows().Row(row), *grid.Columns().Find(2), vb::Variant(std::string(share)));
  };
  auto f = open_quenda(1);
  f->Show();
  fill_header(*f);
  choose_movement(*f, "0001");
  for (const char* code : {"P1", "P2", "P4"}) click_add(*f, code);
  EXPECT_EQ(rows(*f), (std::vector<std::string>{"MÓVEIS||0,00", "TECIDOS||0,00"}));

  f->cmdSave_Click();
  EXPECT_EQ(
      pending.texts,
      std::vector<std::string>{
          "A linha [TECIDOS] não está com vendedor 2 e participação corretamente definidos."});
  host.answer("Percentual inválido.", ui::vbOK);
  define(*f, 1, "VENDEDOR DOIS", "100");
  define(*f, 1, "VENDEDOR UM", "30");
  pending = {};
  f->cmdSave_Click();
  EXPECT_EQ(pending.texts, std::vector<std::string>{
                               "A linha [TECIDOS] não pode compartilhar com o mesmo Vendedor 1."});
  define(*f, 1, "VENDEDOR DOIS", "30");
  EXPECT_EQ(rows(*f), (std::vector<std::string>{"MÓVEIS||0,00", "TECIDOS|VENDEDOR DOIS|30,00"}));
  pending = {};
  f->cmdSave_Click();
  ASSERT_FALSE(f->CurrentKey().empty()) << (pending.texts.empty() ? "" : pending.texts[0]);
  EXPECT_EQ(scalar("SELECT string_agg(sebi_prod_fkey || ':' || COALESCE(sebi_sell2_fkey, '-') ||"
                   " ':' || trim_scale(COALESCE(sebi_sell_2_participacao_perc, 0))::text, ' '"
                   " ORDER BY sebi_prod_fkey) FROM Sell_Order_Budget_Iten"),
            "P1:-:0 P2:01001002:30 P4:01001002:30");
  EXPECT_EQ(split_rows(f->CurrentKey()).size(), 3u);  // seller 1 on both groups, the line's seller

  auto loaded = open_quenda(1);
  loaded->SetCurrentKey(f->CurrentKey());
  loaded->VoqLoad(f->CurrentKey());
  EXPECT_EQ(rows(*loaded),
            (std::vector<std::string>{"MÓVEIS||0,00", "TECIDOS|VENDEDOR DOIS|30,00"}));

  pending = {};
  auto order = open_quenda(2);
  fill_header(*order);
  choose_movement(*order, "0001");
  click_add(*order, "P2");
  order->cmdSave_Click();
  EXPECT_EQ(pending.texts,
            std::vector<std::string>{"O item [P2] pertence a uma linha de outra filial, obrigando "
                                     "preenchimento do Vendedor 2."});
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

// Two workstations saving new orders with a commission issuer at the same moment: two numbers,
// each shown as stored, and each order its own issuer installments.
TEST_F(QuendaOrderEntryTest, TwoWorkstationsSavingOrdersGetTheirOwnNumbersAndInstallments) {
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const std::function<void()>& together) {
        become_workstation();
        ui_test::TestHost& station = *new ui_test::TestHost;
        (void)station;
        auto f = ready(2, "0062");
        issuer(*f, "777", "10");
        add_installment(*f, 30 + i, 100);
        together();
        f->cmdSave_Click();
        if (f->CurrentKey().empty()) return 1;
        db::Recordset rs = Session().Connection().open(
            "SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1",
            {db::Value(f->CurrentKey())});
        return !rs.EOF_() && rs.Fields(0).Value().text_or_empty() == f->txtCodigo.Text() ? 0 : 2;
      });
  EXPECT_EQ(outcomes, std::vector<int>(2, 0));
  EXPECT_EQ(scalar("SELECT count(DISTINCT vivi_docu_numb) FROM Sell_Order"), "2");
  EXPECT_EQ(scalar("SELECT count(DISTINCT que3p_vivi_fkey) || '/' || count(*) FROM"
                   " QUENDA_Terceiros_Parcelas"),
            "2/2");
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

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
