// The Quenda firm's entry form: opened instead of the standard one in the firm's database, its
// checks before saving, the sellers' participations and the commission issuer saved and shown
// again, the budget's seller split, and the consignment price reset of a first save.
#include <gtest/gtest.h>

#include "custom/tests/quenda_order_entry_fixture.h"

namespace custom {
namespace {

using test::QuendaOrderEntryTest;
namespace qs = quenda::store;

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
