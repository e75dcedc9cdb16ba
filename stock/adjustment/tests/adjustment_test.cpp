// The manual stock adjustment: the four operations against the balances of the moment, the
// refusal of exits that would take reserved stock, the supervisor list, the screen's checks
// and its posting, and two workstations adjusting the same product at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "stock/adjustment/adjustment_store.h"
#include "stock/adjustment/comparison_store.h"
#include "stock/inventory/count_store.h"
#include "stock/inventory/inventory_store.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/reservation/reservation.h"
#include "stock/screens/adjustment/frmAjuste_Estoque.h"
#include "stock/screens/adjustment/frmAjuste_Estoque_Simp.h"
#include "stock/screens/adjustment/frmInventory_Qry.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using adjustment::Line;

// Expected with exit type 01AJS even when nothing was left out: the screen test that uses it posts
// a single entry of 4.
constexpr const char* kDoneNoNegative =
    "Movimento Realizado com Sucesso! ATENÇÃO: Produtos cuja saída geraria saldo físico "
    "negativo NÃO foram movimentados.";

// Gives each test the product P1 and one entry and two exit types. The exits differ in
// moty_stock_negative alone: 01AJS refuses to take the stock below zero, 01AJN allows it.
class AdjustmentTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES"
        " ('01AJE', 'AJE', 'Entrada Acerto de Estoque', 'E', 1, 0),"
        " ('01AJS', 'AJS', 'Saída Acerto de Estoque', 'S', 1, 0),"
        " ('01AJN', 'AJN', 'Saída livre', 'S', 1, 1);");
    product("P1");
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
  }
  // P1 with `available` free and `reserved` held for an order item in the main warehouse.
  void stock_of(double available, double reserved) {
    // Enters the sum and then locks the reserved part, so stock_of(5, 3) posts an entry of 8,
    // reserves 3 and leaves a balance of "5/3". The entry is dated before the lines that line()
    // builds.
    StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 3, 1, 10);
    m.sMovimentType = "01AJE";
    m.sProd_Pkey = "P1";
    m.dQtdeRef = available + reserved;
    m.dCusto = vb::Currency::from_double(2);
    m.sAlmx_Pkey = kMain;
    ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
    if (reserved > 0) {
      std::string serial;
      ASSERT_TRUE(
          Stock_Reservations().Add_Lock("P1", reserved, serial, "", "", "I1", "", kMain, ""));
    }
  }
  // A line for P1 at the same unit cost as the opening entry, so a case varies only in operation
  // and quantity.
  static Line line(const std::string& operation, double qty) {
    Line l;
    l.product = "P1";
    l.description = "Produto P1";
    l.warehouse = kMain;
    l.operation = operation;
    l.quantity = qty;
    l.cost = 2;
    l.date = vb::DateTime::from_parts(2026, 3, 5);
    l.document = "AJ1";
    return l;
  }
  // The newest row by key, as type, quantity and memo. trim_scale drops trailing zeros, so 2.0000
  // reads as "2".
  std::string last_kardex() {
    return scalar(
        "SELECT kard_tipo || ' ' || trim_scale(kard_qtde) || ' ' || kard_memo FROM Kardex"
        " WHERE kard_prod_fkey = 'P1' ORDER BY kard_pkey DESC LIMIT 1");
  }
  // The entry type is fixed; tests vary the exit type, since that decides whether an exit may go
  // negative.
  adjustment::Run run(const std::string& exit = "01AJS") { return {"01AJE", exit, false}; }

  // Stands in for the user at message boxes. An answer has to be given before the action that
  // opens its message, which is why each host.answer comes ahead of the click.
  ui_test::TestHost host;
};

// Each case starts from 5 free and 3 reserved, 8 physical. A physical target of 10 enters 2, all
// of it free, giving 7/3. An available target of 5 is already met and still posts a row of 0.
// Targets 8 and then 6 enter 3 and take 2, because the second line sees the balance the first one
// left. Adding -2 becomes an exit of 2 that keeps the SOMAR memo.
TEST_F(AdjustmentTest, OperationsWorkAgainstTheBalancesOfTheMoment) {
  const struct {
    std::vector<Line> lines;
    std::string exit;
    std::string balance;  // free/reserved afterwards
    std::string kardex;   // the last kardex row
    int skipped;
  } cases[] = {
      {{line(adjustment::kSetPhysical, 10)},
       "01AJS",
       "7/3",
       "E 2 [SISTEMA: Ajuste de Estoque tipo AJUSTAR O FÍSICO - Alvo: 10]",
       0},
      {{line(adjustment::kSetAvailable, 5)},
       "01AJS",
       "5/3",
       "E 0 [SISTEMA: Ajuste de Estoque tipo AJUSTAR O DISPONÍVEL - Alvo: 5]",
       0},
      {{line(adjustment::kSetAvailable, 8), line(adjustment::kSetAvailable, 6)},
       "01AJS",
       "6/3",
       "S 2 [SISTEMA: Ajuste de Estoque tipo AJUSTAR O DISPONÍVEL - Alvo: 6]",
       0},
      {{line(adjustment::kAdd, -2)},
       "01AJS",
       "3/3",
       "S 2 [SISTEMA: Ajuste de Estoque tipo SOMAR]",
       0},
      // An exit may not take what is reserved, nor leave the stock negative.
      {{line(adjustment::kSubtract, 6), line(adjustment::kSubtract, 9)}, "01AJS", "5/3", "E 8", 2},
      // The exit type that allows negative stock takes it.
      {{line(adjustment::kSubtract, 9)},
       "01AJN",
       "-4/3",
       "S 9 [SISTEMA: Ajuste de Estoque tipo SUBTRAIR]",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kardex);
    // Empties movements, balances and reservations, so that stock_of brings back 5/3 and no case
    // builds on the one before.
    conn().execute_script("DELETE FROM Kardex; DELETE FROM Stock; DELETE FROM Stock_Lock;");
    stock_of(5, 3);
    const adjustment::Result r = adjustment::post_adjustment(c.lines, run(c.exit));
    EXPECT_EQ(r.skipped, c.skipped);
    EXPECT_EQ(balance("P1", kMain), c.balance);
    // Compares only the start of the row, as long as the expected text. In the case where both
    // exits are skipped, "E 8" is the opening entry, which shows that no row was added after it.
    EXPECT_EQ(last_kardex().substr(0, c.kardex.size()), c.kardex);
  }
}

// The addition of 4 comes first and is valid; the subtraction then throws because its exit type
// does not exist. A balance still at 5/0 instead of 9/0, and a single kardex row, the opening one,
// show that the addition was undone too.
TEST_F(AdjustmentTest, ARefusedMovementPostsNothingOfTheList) {
  stock_of(5, 0);
  EXPECT_THROW(adjustment::post_adjustment(
                   {line(adjustment::kAdd, 4), line(adjustment::kSubtract, 1)}, run("01NONE")),
               std::runtime_error);
  EXPECT_EQ(balance("P1", kMain), "5/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex"), "1");
}

// Entries may be separated by a semicolon or a comma with blanks, and letter case is ignored. The
// refused cases guard against matching by substring: the listed "00000000070" contains the user's
// key, and "000000000" is the start of a listed one. An empty user is not listed.
TEST_F(AdjustmentTest, SupervisorsAreWholeKeysOfTheList) {
  const struct {
    std::string setting, user;
    bool listed;
  } cases[] = {{"0000000007;0000000009", "0000000009", true},
               {"0000000007 , 0000000009", "0000000007", true},
               {"abc123", "ABC123", true},
               {"00000000070", "0000000007", false},
               {"0000000007", "000000000", false},
               {"0000000007", "", false}};
  for (const auto& c : cases)
    EXPECT_EQ(adjustment::listed_supervisor(c.setting, c.user), c.listed)
        << c.setting << " / " << c.user;
}

// Both processes ask for 5 of the 8 in stock. Whichever posts first leaves 3, so the other line
// must be skipped; the test checks the sum of the posted counts because either may win. Had both
// judged by the same old balance, 10 would have left.
TEST_F(AdjustmentTest, TwoWorkstationsSubtractingTheSameStockNeverTakeMoreThanThereIs) {
  stock_of(8, 0);
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    together();
    return adjustment::post_adjustment({line(adjustment::kSubtract, 5)}, run()).posted;
  });
  EXPECT_EQ(outcomes[0] + outcomes[1], 1);
  EXPECT_EQ(balance("P1", kMain), "3/0");
}

// Walks through the refusals in the order the screen makes them: no product, an inactive product,
// no operation. After that one valid line is listed and posted.
TEST_F(AdjustmentTest, ScreenChecksTheLineAndPostsTheList) {
  // This product type is what makes the screen treat P1 as inactive; P2 keeps the fixture's type
  // and can be adjusted.
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'P1'");
  product("P2");
  stock_of(5, 3);
  frmAjuste_Estoque form;
  form.Show();
  EXPECT_EQ(ui::selected_key(form.cboEntrada), "01AJE");
  EXPECT_EQ(ui::selected_key(form.cboSaida), "01AJS");
  host.answer("Selecione o produto a ser ajustado primeiro.", ui::vbOK);
  form.cmdAdicionar_Click();
  form.perProduct.SetCode("P1");
  form.perProduct.RaiseLookup(ui::kLookupCode);
  // The physical balance includes the reserved part: 5 free plus 3 reserved.
  EXPECT_EQ(form.panSaldo_Fisico.Caption(), "8,00");
  host.answer(
      "O produto selecionado encontra-se em situação cadastral de INATIVO. Para movimentar este "
      "produto solicite ao administrador do sistema a sua alteração cadastral para ATIVO.",
      ui::vbOK);
  form.cmdAdicionar.user_click();
  form.perProduct.SetCode("P2");
  form.perProduct.RaiseLookup(ui::kLookupCode);
  host.answer(
      "Selecione o tipo de operação a ser realizada, entre SOMAR, SUBTRAIR, AJUSTAR O "
      "DISPONÍVEL e AJUSTAR O FÍSICO.",
      ui::vbOK);
  form.cmdAdicionar.user_click();
  form.optMov_Ajustar_Fisico.user_click();
  // Choosing a physical target disables the movement date.
  EXPECT_FALSE(form.dtpMovimento.Enabled());
  form.txtQtde.SetText("4");
  form.cmdAdicionar.user_click();
  // Adding the line also clears the product, so the next one must be looked up anew.
  EXPECT_EQ(form.rptEstoque.Records().Count(), 1);
  EXPECT_EQ(form.product_key(), "");

  // Posting needs the right of the adjustment's menu item.
  host.answer("Você não possui permissão para realizar o ajuste manual de estoque.", ui::vbOK);
  // Refused for lack of the right, the list stays as it was, and the same line can be posted once
  // the right is granted.
  form.cmdAtualizar.user_click();
  grant_form_rights(
      {.menu = "MNU_ACERTO_MANUAL", .form = "frmAjuste_Estoque", .user = "0000000007"});
  host.answer("Confirma ajuste de estoque dos itens acima?", ui::vbYes);
  host.answer(kDoneNoNegative, ui::vbOK);
  form.cmdAtualizar.user_click();
  // P2 had no stock, so a physical target of 4 enters 4. The posted list is emptied, and the form
  // then unloads without asking about discarded changes.
  EXPECT_EQ(balance("P2", kMain), "4/0");
  EXPECT_EQ(form.rptEstoque.Records().Count(), 0);
  form.Unload();
}

// The sign of the quantity picks the operation: -2,5 becomes SUBTRAIR 2,5 and 0 becomes SOMAR 0.
// The unknown codes XX and YY are passed over without a message. The blank fifth line stops the
// import with an error, so the valid line after it is not listed.
TEST_F(AdjustmentTest, TheCsvImportListsSignedQuantitiesAsAddOrSubtract) {
  product("P2");
  stock_of(5, 0);
  frmAjuste_Estoque form;
  form.Show();
  form.cboAlmoxarifado.SetListIndex(ui::find_key(form.cboAlmoxarifado, kMain));
  // The process id keeps the file names of test runs going on at once apart.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ajuste_" + std::to_string(::getpid()) + ".csv");
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // import reads it. Binary mode keeps the line ends exactly as written.
  std::ofstream(file, std::ios::binary)
      << "P1;-2,5;NF 10;quebra\r\nP2;0;;\r\nXX;1;;\r\nYY;1;;\r\n\r\nP1;1;;\r\n";
  host.answer(
      "Ocorreram erros durante tentativa de importação!\r\n\r\nLinha 5: a linha deve conter os "
      "campos Código, Quantidade, Documento e Observações.",
      ui::vbOK);
  form.Importar_Arquivo_CSV(file.string());
  std::filesystem::remove(file);
  ASSERT_EQ(form.rptEstoque.Records().Count(), 2);  // the lines before the blank one stay
  const auto cells = [&](int row) {
    const ui::ReportRecord& r = form.rptEstoque.Records().Record(row);
    return r.Item(frmAjuste_Estoque::kOperation).Value().text_or_empty() + " " +
           r.Item(frmAjuste_Estoque::kQty).Caption() + " " +
           r.Item(frmAjuste_Estoque::kCost).Caption() + " " +
           r.Item(frmAjuste_Estoque::kDocument).Value().text_or_empty() + " " +
           r.Item(frmAjuste_Estoque::kRemark).Value().text_or_empty();
  };
  // P1 takes its cost of 2 from the opening entry; P2 never had one and shows 0. The second row
  // ends in two blanks because its document and remark are empty.
  EXPECT_EQ(cells(0), "SUBTRAIR 2,5000 2,0000 NF 10 quebra");
  EXPECT_EQ(cells(1), "SOMAR 0,0000 0,0000  ");
  host.answer("Descartar Alterações", ui::vbYes);
  form.Unload();
}

// Covers the statement first and then the screen that passes its result on. P1 is counted as 4
// with 5 available and 3 reserved; P2 is counted as 7 without ever having had stock.
TEST_F(AdjustmentTest, TheComparisonHandsTheDifferencesToTheAdjustment) {
  product("P2");
  stock_of(5, 3);
  db::Connection& c = Session().Connection();
  const std::string inv = inventory::create_process(
      c, {"Geral", vb::DateTime::from_parts(2026, 3, 1), kMain, "M", false});
  for (auto [p, q] : {std::pair{"P1", 4.0}, std::pair{"P2", 7.0}}) {
    inventory::CountLine line{p, q, "", 1, "S"};
    ASSERT_TRUE(inventory::register_count(c, inv, 1, line, vb::DateTime::from_parts(2026, 3, 2),
                                          "ANA", true));
  }
  const auto rows = comparison::tabulate(c, {inv}, {kMain}, false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].product + " " + std::to_string(int(rows[0].counts[0])) + " " +
                std::to_string(int(rows[0].available[0])) + " " +
                std::to_string(int(rows[0].reserved)),
            "P1 4 5 3");
  // A counted product without stock in the chosen warehouse is still listed, with 0 available.
  EXPECT_EQ(rows[1].available[0], 0);
  EXPECT_EQ(comparison::tabulate(c, {inv}, {kMain}, true).size(), 1u);  // P1 has a reservation
  EXPECT_TRUE(comparison::tabulate(c, {}, {kMain}, false).empty());

  frmInventory_Qry query;
  query.Show();
  host.answer(
      "Para usar esta opção é necessário escolher somente 1 almoxarifado que será atualizado e 1 "
      "inventário que será utilizado como fonte.",
      ui::vbOK);
  // Refused while nothing is chosen: the hand-over needs exactly one inventory and one warehouse.
  query.cmdAjustar_Disponivel.user_click();
  query.cboInventarios.SetListIndex(ui::find_key(query.cboInventarios, inv));
  query.cmdInvt_Add.user_click();
  host.answer("Esse item já foi selecionado.", ui::vbOK);
  // Adding the same inventory again is refused, so the choice still holds one and the hand-over
  // below can go ahead.
  query.cmdInvt_Add.user_click();
  query.cboAlmoxarifado.SetListIndex(ui::find_key(query.cboAlmoxarifado, kMain));
  query.cmdAlmx_Add.user_click();
  host.answer("Atualizar Disponível", ui::vbYes);
  query.cmdAjustar_Disponivel.user_click();
  // The query screen opened the adjustment itself, so the test looks it up among the open forms
  // and stops here if there is none.
  frmAjuste_Estoque* adjustment = Forms().find<frmAjuste_Estoque>();
  ASSERT_NE(adjustment, nullptr);
  ASSERT_EQ(adjustment->rptEstoque.Records().Count(), 2);
  const ui::ReportRecord& first = adjustment->rptEstoque.Records().Record(0);
  EXPECT_EQ(first.Item(frmAjuste_Estoque::kOperation).Value().text_or_empty(),
            adjustment::kSetAvailable);
  // The quantity handed over is the count itself, 4, as the target for the available stock, not
  // the difference of -1 from the 5 available.
  EXPECT_EQ(first.Item(frmAjuste_Estoque::kQty).Value().to_double(), 4);
  EXPECT_EQ(first.Item(frmAjuste_Estoque::kWarehouseKey).Value().text_or_empty(), kMain);
  // The two lines were never posted, so unloading the adjustment asks whether to discard them.
  host.answer("Descartar Alterações", ui::vbYes);
  Forms().unload<frmAjuste_Estoque>();
  query.Unload();
}

// The right granted is that of frmAjuste_Estoque, though the form under test is the simple one.
// One product lookup serves both lines.
TEST_F(AdjustmentTest, TheSimpleAdjustmentPostsItsLinesInTheDefaultWarehouse) {
  warehouse(frmAjuste_Estoque_Simp::kDefaultWarehouse, "Padrão");
  grant_form_rights(
      {.menu = "MNU_ACERTO_MANUAL", .form = "frmAjuste_Estoque", .user = "0000000007"});
  frmAjuste_Estoque_Simp form;
  form.Show();
  form.perProduct.SetCode("P1");
  form.perProduct.RaiseLookup(ui::kLookupCode);
  // Text that is no number is refused with the same message as a zero.
  for (const char* zero : {"0", "abc"}) {
    form.txtQtde.SetText(zero);
    host.answer("Quantidade Inválida!", ui::vbOK);
    form.cmdAdicionar_Click();
  }
  form.txtQtde.SetText("10");
  form.txtCusto.SetText("3");
  form.cmdAdicionar_Click();
  // No cost is typed for this line, so its cost column reads "MÉDIO". Its negative quantity is
  // posted as an exit with the SUBTRAIR memo.
  form.txtQtde.SetText("-2,567");
  form.cmdAdicionar_Click();
  ASSERT_EQ(form.rptEstoque.Records().Count(), 2);
  EXPECT_EQ(form.rptEstoque.Records().Record(1).Item(4).Caption(), "MÉDIO");
  // Posting without a date is refused and the lines stay listed, so the second try posts both.
  host.answer("Informa a Data do Movimento corretamente.", ui::vbOK);
  form.cmdAtualizar_Click();
  form.dtpData.SetValue(vb::DateTime::from_parts(2026, 3, 5, 9, 30));
  host.answer("Confirma ajuste de estoque dos itens acima?", ui::vbYes);
  form.cmdAtualizar_Click();
  // 10 in and 2.567 out leave 7.433. The kardex rows carry the time typed on the form, 09:30, not
  // the time of posting.
  EXPECT_EQ(balance("P1", frmAjuste_Estoque_Simp::kDefaultWarehouse), "7.433/0");
  EXPECT_EQ(
      scalar("SELECT string_agg(kard_tipo || ' ' || trim_scale(kard_qtde) || ' ' || kard_memo"
             " || ' ' || to_char(kard_data, 'HH24:MI'), ', ' ORDER BY kard_pkey) FROM Kardex"),
      "E 10 [SISTEMA: Ajuste de Estoque tipo SOMAR] 09:30, S 2.567 [SISTEMA: Ajuste de "
      "Estoque tipo SUBTRAIR] 09:30");
  EXPECT_EQ(form.rptEstoque.Records().Count(), 0);
  form.Unload();
}

}  // namespace
}  // namespace stock::test
