// Budgets converted into sales orders: through the line dialog and the budget command's
// checks, partially and wholly, past neither the balance nor another workstation's
// conversion, dimension lines in pieces, a refused order save or a failing hook leaving
// nothing behind.
#include "sales/screens/budgets/budget_conversion.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/testing/clock_pin.h"
#include "sales/screens/budgets/budget_flow.h"
#include "sales/screens/budgets/frmBudget_ToSellOrder.h"
#include "sales/tests/budget_fixture.h"

namespace sales::test {
namespace {

// The tests save a budget, convert it with a choice built by choose(), then read the outcome back
// with converted() and position(). Those that call budgets::Empenho directly need no further
// set-up; those that must get through the command's commercial checks call ready_for_command()
// first.
class BudgetConversionTest : public BudgetTest {
 protected:
  void SetUp() override {
    BudgetTest::SetUp();
    product("P1", "100");
    product("P2", "100");
  }
  // A choice of fixed quantities by line position (1-based), dimensions as stored.
  budgets::ChoiceOf choose(const std::string& budget_key, std::vector<double> pieces) {
    // The line keys are read now and copied into the callback, so the budget must already be saved
    // when the choice is built.
    const std::vector<std::string> keys = item_keys(budget_key);
    // The conversion asks by line key, the test thinks in positions: the index of the key in keys
    // selects the entry of pieces. With {2, 0} the first line gets 2 and the second is reported as
    // not chosen.
    return [keys, pieces, this](const std::string& key, double& q, double& l, double& w) {
      for (size_t n = 0; n < keys.size() && n < pieces.size(); ++n) {
        if (keys[n] != key) continue;
        q = pieces[n];
        // Dimensions come from the stored line rather than from the test, so the measure the order
        // gets is the budget's own.
        l =
            std::stod(number("SELECT sebi_comprimento FROM Sell_Order_Budget_Iten WHERE"
                             " sebi_pkey = $1",
                             {db::Value(key)}));
        w =
            std::stod(number("SELECT sebi_largura FROM Sell_Order_Budget_Iten WHERE"
                             " sebi_pkey = $1",
                             {db::Value(key)}));
        // A quantity of zero means the line is left out of the order, though its dimensions have
        // been filled in.
        return q != 0;
      }
      // Reached for a line with no entry in pieces; the three outputs are left as they came.
      return false;
    };
  }
  // What the commercial checks of the command ask of a budget: an active customer and a
  // payment plan.
  void ready_for_command(const std::string& budget_key) {
    conn().execute("UPDATE Customer SET cust_status = '2' WHERE cust_pkey = 'C1'");
    // One instalment of 100 % at 30 days makes up the whole payment plan.
    conn().execute(
        "INSERT INTO Sell_Order_Budget_ToReceive (setb_sebu_fkey, setb_sequ, setb_perc, setb_days)"
        " VALUES ($1, 1, 100, 30)",
        {db::Value(budget_key)});
  }
  // Gives the converted quantities in line order, such as "2,0" after two units of the first line
  // only. trim_scale drops trailing zeros, so the expected text does not depend on the column's
  // scale.
  std::string converted(const std::string& budget_key) {
    return scalar(
        "SELECT string_agg(trim_scale(sebi_qty_converted)::text, ',' ORDER BY sebi_orde) FROM"
        " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1",
        {db::Value(budget_key)});
  }
  // The tests meet three positions: 01001 after the save, 01003 once part is converted and 01002
  // when nothing is left.
  std::string position(const std::string& budget_key) {
    return scalar("SELECT sebu_bupo_fkey FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                  {db::Value(budget_key)});
  }
};

TEST_F(BudgetConversionTest, ABudgetConfirmedInTheDialogBecomesAnOrder) {
  const std::string key = saved({{"P1", 5}, {"P2", 2}});
  BudgetFlow flow;
  // The handler takes the user's place and runs when the flow opens the form, so it must be
  // registered before Gerar_Pedido is called.
  host.on_modal<frmBudget_ToSellOrder>([&](frmBudget_ToSellOrder& d) {
    EXPECT_EQ(d.lblQtdeItens.Caption(), "2 Itens(s) existentes...");
    host.answer("Confirma a geração do Pedido ?", ui::vbYes);
    d.cmdOk_Click();
  });
  const std::string order = flow.Gerar_Pedido(key);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(scalar("SELECT string_agg(seli_prod_fkey || ':' || trim_scale(seli_qty)::text, ','"
                   " ORDER BY seli_orde) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                   {db::Value(order)}),
            "P1:5,P2:2");
  EXPECT_EQ(scalar("SELECT vivi_cust_fkey || '|' || vivi_docu_numb || '|' || (vivi_sebu_id ="
                   " (SELECT sebu_id FROM Sell_Order_Budget))::text FROM Sell_Order"),
            "C1|0000000001|true");
  EXPECT_EQ(converted(key), "5,2");
  EXPECT_EQ(position(key), "01002");
  // The condition on the memo picks the row the conversion wrote out of a history that also holds
  // one from the save.
  EXPECT_EQ(scalar("SELECT sbpo_bupo_orig_fkey || '>' || sbpo_bupo_dest_fkey || ':' || sbpo_memo"
                   " FROM Sell_Order_Budget_History WHERE sbpo_memo <> ''"),
            "01001>01002:SISTEMA: ORÇAMENTO VIROU PEDIDO NÚMERO 0000000001");
}

TEST_F(BudgetConversionTest, PartialConversionsNeverGoPastWhatIsLeft) {
  const std::string key = saved({{"P1", 5}, {"P2", 2}});
  // Takes 2 of the 5 and nothing of the second line, which leaves 3 and 2 to convert.
  ASSERT_TRUE(budgets::Empenho(key, choose(key, {2, 0})).ok);
  EXPECT_EQ(converted(key), "2,0");
  EXPECT_EQ(position(key), "01003");

  // Four more would go past the three left: refused, nothing written.
  host.answer(ui::vbOK);
  EXPECT_FALSE(budgets::Empenho(key, choose(key, {4, 0})).ok);
  EXPECT_NE(host.dialogs().back().text.find("supera o saldo do orçamento"), std::string::npos);
  // The one order is that of the first conversion; the refused one added none.
  EXPECT_EQ(count("Sell_Order"), 1);
  EXPECT_EQ(converted(key), "2,0");

  // Takes exactly what is left, 3 and 2, so the totals reach 5 and 2 and the budget closes.
  const budgets::ConversionResult rest = budgets::Empenho(key, choose(key, {3, 2}));
  ASSERT_TRUE(rest.ok);
  EXPECT_TRUE(rest.closed);
  EXPECT_EQ(converted(key), "5,2");
  EXPECT_EQ(position(key), "01002");
}

TEST_F(BudgetConversionTest, ABudgetAnotherWorkstationIsConvertingIsRefusedAtOnce) {
  const std::string key = saved({{"P1", 5}});
  conn().begin_transaction();
  // The row lock lasts as long as this transaction and plays the other workstation. The conversion
  // has to refuse instead of waiting: the rollback that frees the row comes later in this same
  // thread, so a wait would have nothing to end it.
  conn().open("SELECT 1 FROM Sell_Order_Budget WHERE sebu_pkey = $1 FOR UPDATE", {db::Value(key)});
  host.answer(ui::vbOK);
  EXPECT_FALSE(budgets::Empenho(key, choose(key, {5})).ok);
  EXPECT_NE(host.dialogs().back().text.find("outra estação"), std::string::npos);
  // Frees the row, which the successful conversion at the end depends on.
  conn().rollback();
  EXPECT_EQ(count("Sell_Order"), 0);
  EXPECT_EQ(converted(key), "0");
  // Once the other workstation is done, the conversion goes through.
  EXPECT_TRUE(budgets::Empenho(key, choose(key, {5})).ok);
}

TEST_F(BudgetConversionTest, DimensionLinesConvertTheirMeasureAndCountPieces) {
  // The figures after the product are pieces, length and width. The first line has no width, so
  // only its length counts: 3 × 2.5 = 7.5. One piece of the second measures 1 × 2 × 0.5 = 1.
  const std::string key = saved({{"P1", 3, 2.5, 0}, {"P2", 2, 2, 0.5}});
  ASSERT_TRUE(budgets::Empenho(key, choose(key, {3, 1})).ok);
  EXPECT_EQ(
      scalar("SELECT string_agg(trim_scale(seli_qty)::text || '/' ||"
             " trim_scale(seli_qty_total)::text, ',' ORDER BY seli_orde) FROM Sell_Order_Iten"),
      "7.5/7.5,1/1");
  // The balance is kept in pieces: one piece of the second line is left.
  EXPECT_EQ(converted(key), "3,1");
  // One of the two pieces of the second line is unconverted, so the budget counts as partly
  // converted.
  EXPECT_EQ(position(key), "01003");
}

TEST_F(BudgetConversionTest, ARefusedOrderSaveLeavesTheBudgetAsItWas) {
  const std::string key = saved({{"P1", 5}});
  // Changed after the budget is saved, so that it is the order's save that meets the product type
  // and refuses it.
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'P1'");
  host.answer(ui::vbOK);
  EXPECT_FALSE(budgets::Empenho(key, choose(key, {5})).ok);
  EXPECT_EQ(host.dialogs().back().title, "Operação Cancelada");
  EXPECT_EQ(count("Sell_Order"), 0);
  EXPECT_EQ(converted(key), "0");
  EXPECT_EQ(position(key), "01001");
  // The single row is the one from the budget's save: the refused conversion must take its own
  // history back along with the order and the quantities.
  EXPECT_EQ(count("Sell_Order_Budget_History"), 1);
}

// A custom-made line not chosen stays in the budget with its composition, to be converted
// later (it was deleted with it, losing the line).
TEST_F(BudgetConversionTest, UnchosenCustomLinesStayInTheBudgetWithTheirCompositions) {
  Cls_Sell_Order_Budget b = budget({{"P1", 5}});
  // A custom-made line has no product key and points to its composition through Prbc_Fkey instead.
  Cls_Sell_Order_Budget_Item custom = item({"", 1});
  custom.Prbc_Fkey = "PRBC1";
  // Puts the line second, so that the 0 in the choice below falls on it.
  custom.Orde = 2;
  b.AddItem(custom);
  conn().execute(
      "INSERT INTO Product_Composition_Budget_Product (prbc_pkey, prbc_prco_fkey) VALUES"
      " ('PRBC1', NULL)");
  ASSERT_TRUE(b.Save());
  ASSERT_TRUE(budgets::Empenho(b.Pkey, choose(b.Pkey, {5, 0})).ok);
  // Both lines remain, the converted one too, since a conversion marks quantities and does not
  // remove lines.
  EXPECT_EQ(count("Sell_Order_Budget_Iten"), 2);
  EXPECT_EQ(count("Product_Composition_Budget_Product"), 1);
}

// What a line records besides its quantity and prices: the column of the budget line, the
// order line's column that takes it on conversion (none when the order does not), the value
// of the first save and the one a re-save leaves (the first when only the first save writes
// the column).
struct LineField {
  const char* budget_column;
  // Null when the order has no column to compare, and the last loop of the test skips the field.
  const char* order_column;
  bool numeric;
  const char* first;
  // Also the value expected in the order, because the conversion runs after the re-save.
  const char* after_resave;
};

// The column as text, numbers without trailing zeros.
std::string as_text(const char* column, bool numeric) {
  // trim_scale accepts only numeric values, so text and date columns are just cast. A stored
  // 9.7500 reads as 9.75.
  return numeric ? fmt::format("trim_scale({})::text", column) : fmt::format("{}::text", column);
}

// A row whose two values are equal belongs to a column the re-save leaves alone: the test assigns
// a new value to each of those fields and expects the first one to survive. "<null>" is how scalar
// shows a null, here the fourth seller's key once it has been emptied.
constexpr LineField kLineFields[] = {
    {"sebi_prod_desc_tecn_en", "seli_prod_desc_tecn_en", false, "EN 1", "EN 2"},
    {"sebi_prod_desc_tecn_es", "seli_prod_desc_tecn_es", false, "ES 1", "ES 1"},
    {"sebi_prod_trib_situ_a", "seli_prod_trib_situ_a", false, "2", "2"},
    {"sebi_prod_trib_situ", "seli_prod_trib_situ", false, "10", "10"},
    {"sebi_deli_date", "seli_deli_date", false, "2024-04-10 00:00:00", "2024-04-12 00:00:00"},
    {"sebi_pre_preco_lista", "seli_pre_preco_lista", true, "9.75", "8.5"},
    {"sebi_comi_base_perc", "seli_comi_base_perc", true, "80", "90"},
    {"sebi_comi_base_perc_v2", nullptr, true, "70", "70"},
    {"sebi_comi_base_perc_v3", nullptr, true, "60", "60"},
    {"sebi_comi_base_perc_v4", nullptr, true, "50", "50"},
    {"sebi_sell1_comi", "seli_sell1_comi", true, "1.5", "1.25"},
    {"sebi_sell2_comi", "seli_sell2_comi", true, "2.5", "2.25"},
    {"sebi_sell3_comi", "seli_sell3_comi", true, "3.5", "3.25"},
    {"sebi_sell4_comi", "seli_sell4_comi", true, "4.5", "4.25"},
    {"sebi_fator_liquidez", "seli_fator_liquidez", true, "1.25", "1.5"},
    {"sebi_tipo", "seli_tipo", false, "S", "S"},
    {"sebi_preco_moeda_estrangeira_orig", "seli_preco_moeda_estrangeira_orig", true, "12.5", "11"},
    {"sebi_acompanhamento", "seli_acompanhamento", false, "LIGAR", "LIGAR"},
    {"sebi_criticidade", nullptr, true, "3", "4"},
    {"sebi_sell2_fkey", "seli_sell2_fkey", false, "V2", "V2B"},
    {"sebi_sell_2_participacao_perc", "seli_sell_2_participacao_perc", true, "30.25", "31.5"},
    {"sebi_sell3_fkey", "seli_sell3_fkey", false, "V3", "V3B"},
    {"sebi_sell_3_participacao_perc", "seli_sell_3_participacao_perc", true, "20", "21"},
    {"sebi_sell4_fkey", "seli_sell4_fkey", false, "V4", "<null>"},
    {"sebi_sell_4_participacao_perc", "seli_sell_4_participacao_perc", true, "10", "0"},
};

// Every field of a line is stored by the first save, the editable ones again by a re-save,
// and the order made from the budget takes them from the stored line.
TEST_F(BudgetConversionTest, EveryFieldOfALineReachesTheOrderMadeFromIt) {
  Cls_Sell_Order_Budget b = budget({{"P1", 5}});
  // A reference into b.lines, used across both saves, so no line may be added to the budget while
  // it is in use.
  Cls_Sell_Order_Budget_Item& l = b.lines[0];
  l.Prod_Desc_Tecn_En = "EN 1";
  l.Prod_Desc_Tecn_Es = "ES 1";
  l.Prod_Trib_Situ_A = "2";
  l.Prod_Trib_Situ = "10";
  l.Deli_Date = vb::DateTime::from_parts(2024, 4, 10);
  l.Pre_Preco_Lista = 9.75;
  l.Base_Comissao = 80;
  l.Base_Comissao_V2 = 70;
  l.Base_Comissao_V3 = 60;
  l.Base_Comissao_V4 = 50;
  l.Comissao_1 = 1.5;
  l.Comissao_2 = 2.5;
  l.Comissao_3 = 3.5;
  l.Comissao_4 = 4.5;
  l.Fator_Liquidez = 1.25;
  l.Tipo = "S";
  l.Preco_Moeda_Estrangeira_Orig = 12.5;
  l.Acompanhamento = "LIGAR";
  l.Criticidade = 3;
  l.Sell_2_Pkey = "V2";
  // Cut, not rounded: 30.257 is stored as 30.25, where rounding would give 30.26.
  l.Sell_2_Participacao = 30.257;  // shares are kept to two decimals, cut
  l.Sell_3_Pkey = "V3";
  l.Sell_3_Participacao = 20;
  l.Sell_4_Pkey = "V4";
  l.Sell_4_Participacao = 10;
  ASSERT_TRUE(b.Save());
  // Selects by budget alone, which gives a single value because the budget has one line.
  const auto stored = [&](const LineField& f) {
    return scalar("SELECT " + as_text(f.budget_column, f.numeric) +
                      " FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1",
                  {db::Value(b.Pkey)});
  };
  for (const LineField& f : kLineFields) EXPECT_EQ(stored(f), f.first) << f.budget_column;

  // Saved again with every field changed: what only the first save writes stays.
  l.Pkey = item_keys(b.Pkey).at(0);
  l.Prod_Desc_Tecn_En = "EN 2";
  l.Prod_Desc_Tecn_Es = "ES 2";
  l.Prod_Trib_Situ_A = "0";
  l.Prod_Trib_Situ = "00";
  l.Deli_Date = vb::DateTime::from_parts(2024, 4, 12);
  l.Pre_Preco_Lista = 8.5;
  l.Base_Comissao = 90;
  // These must not reach the table, where 70, 60 and 50 from the first save are expected to stay.
  l.Base_Comissao_V2 = l.Base_Comissao_V3 = l.Base_Comissao_V4 = 1;
  l.Comissao_1 = 1.25;
  l.Comissao_2 = 2.25;
  l.Comissao_3 = 3.25;
  l.Comissao_4 = 4.25;
  l.Fator_Liquidez = 1.5;
  l.Tipo = "P";
  l.Preco_Moeda_Estrangeira_Orig = 11;
  l.Acompanhamento = "ESPERAR";
  l.Criticidade = 4;
  l.Sell_2_Pkey = "V2B";
  l.Sell_2_Participacao = 31.5;
  l.Sell_3_Pkey = "V3B";
  l.Sell_3_Participacao = 21;
  // An empty seller key is stored as null, not as empty text, and its share goes to 0.
  l.Sell_4_Pkey = "";
  l.Sell_4_Participacao = 0;
  ASSERT_TRUE(b.Save());
  EXPECT_EQ(count("Sell_Order_Budget_Iten"), 1);
  for (const LineField& f : kLineFields) EXPECT_EQ(stored(f), f.after_resave) << f.budget_column;

  // Empenho is given only the key and the choice, so the order's values can come only from the
  // stored budget.
  const budgets::ConversionResult r = budgets::Empenho(b.Pkey, choose(b.Pkey, {5}));
  ASSERT_TRUE(r.ok);
  for (const LineField& f : kLineFields) {
    if (f.order_column == nullptr) continue;
    EXPECT_EQ(scalar("SELECT " + as_text(f.order_column, f.numeric) +
                         " FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                     {db::Value(r.order_key)}),
              f.after_resave)
        << f.order_column;
  }
}

struct RefusalCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  const char* change;  // SQL run on the saved budget
  const char* message;
};

// Inherits the conversion fixture for its helpers and adds the parameter, one refusal case for
// each run.
class BudgetCommandRefusalTest : public BudgetConversionTest,
                                 public ::testing::WithParamInterface<RefusalCase> {};

// The budget is not passed through ready_for_command() and no handler for the line dialog is
// registered: its state alone must stop the command.
TEST_P(BudgetCommandRefusalTest, TheCommandRefusesBeforeAnyDialog) {
  const std::string key = saved({{"P1", 5}});
  // The change names no key, which is enough because the test's database holds one budget.
  conn().execute(GetParam().change);
  host.answer(GetParam().message, ui::vbOK);
  EXPECT_FALSE(BudgetFlow().Empenho_Command(key));
  EXPECT_EQ(count("Sell_Order"), 0);
}

// Each case alters one column of a budget that is otherwise as saved, so the message can be tied
// to that column. The closed case uses 01002, the position a complete conversion leaves.
INSTANTIATE_TEST_SUITE_P(
    States, BudgetCommandRefusalTest,
    ::testing::Values(
        RefusalCase{"Unapproved", "UPDATE Sell_Order_Budget SET sebu_aprovado = 0",
                    "Não é possível gerar pedido a partir de um orçamento não aprovado."},
        RefusalCase{"Superseded", "UPDATE Sell_Order_Budget SET sebu_revisao_proxima = 'X'",
                    "Este orçamento foi revisionado e uma versão superior foi gerada, impedindo "
                    "novas gerações de pedido de venda partindo dele."},
        RefusalCase{"Prospect", "UPDATE Sell_Order_Budget SET sebu_cupo_fkey = 'CP1'",
                    "O Orçamento não está configurado para um Cliente Cadastrado, mas sim para "
                    "um Cliente Potencial. Confirme o cliente no orçamento e tente novamente."},
        RefusalCase{"Closed", "UPDATE Sell_Order_Budget SET sebu_bupo_fkey = '01002'",
                    "Este orçamento encontra-se em uma posição encerrada e não pode gerar "
                    "pedido."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetConversionTest, AHookThatCannotRunStopsTheConversion) {
  const std::string key = saved({{"P1", 5}});
  // The commercial checks have to pass, or the command would stop before it reaches the hook.
  ready_for_command(key);
  setting("ERP_SP_INTERCEPTACAO_FLUXO_SEBU_TO_VIVI", "procedimento_inexistente");
  host.answer(ui::vbOK);
  EXPECT_FALSE(BudgetFlow().Empenho_Command(key));
  // rfind from position 0 can match only at the very start, so this checks a prefix and leaves
  // whatever follows the procedure's name open.
  EXPECT_EQ(host.dialogs().back().text.rfind(
                "Não foi possível executar o procedimento de interceptação de fluxo "
                "procedimento_inexistente",
                0),
            0u);
  EXPECT_EQ(count("Sell_Order"), 0);
}

TEST_F(BudgetConversionTest, TheHookAndTheValidityPutTheirPendenciesToOneRelease) {
  // The connection is pinned along with the program's clock, so that dates taken from the database
  // agree with it.
  voq::test::ClockPin pin(vb::DateTime::from_parts(2024, 4, 5, 9, 0, 0), {&Session().Connection()});
  const std::string key = saved({{"P1", 5}});  // issued 2024-03-05: 31 days before
  ready_for_command(key);
  setting("SEBU_VALIDADE_ORCAMENTO", "30");
  // The hook returns nothing and speaks through a table: it writes its event under the tag
  // received as third argument, and the description of that row is the text expected in the
  // release.
  conn().execute(
      "CREATE FUNCTION regra_orcamento(integer, text, uuid) RETURNS void LANGUAGE sql AS"
      " $$ INSERT INTO Interceptacao_Fluxo_Eventos (ifevt_tag, ifevt_tipo, ifevt_descricao,"
      " ifevt_diretiva) VALUES ($3::text, '1', 'Cliente com restrição', 'LIBERA REGRA') $$");
  setting("ERP_SP_INTERCEPTACAO_FLUXO_SEBU_TO_VIVI", "regra_orcamento");
  // The release is refused, so the run ends there with the pendencies recorded and no order made.
  pending.authorise = false;
  host.answer(ui::vbOK);  // the refusal of the release
  EXPECT_FALSE(BudgetFlow().Empenho_Command(key));
  EXPECT_TRUE(pending.shown);
  // Both pendencies arrive in one list, the validity before the hook's own.
  EXPECT_EQ(pending.texts,
            (std::vector<std::string>{
                "O orçamento está com emissão anterior à validade máxima de 30 dias, exigindo "
                "liberação.",
                "Cliente com restrição"}));
  EXPECT_EQ(count("Sell_Order"), 0);

  // Thirty days after its issue the budget needs no validity release.
  pin.set(vb::DateTime::from_parts(2024, 4, 4, 9, 0, 0));
  // Clears the texts of the first run. The whole object is replaced, so the refusal has to be set
  // again.
  pending = PendingLog{};
  pending.authorise = false;
  host.answer(ui::vbOK);
  // The result is not looked at, since this run is only about which texts reach the release.
  BudgetFlow().Empenho_Command(key);
  EXPECT_EQ(pending.texts, (std::vector<std::string>{"Cliente com restrição"}));
}

}  // namespace
}  // namespace sales::test
