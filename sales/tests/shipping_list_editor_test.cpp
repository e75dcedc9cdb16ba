// The shipping list editor: its reserved number, the order lines it offers, the marks and
// quantities to ship with their summaries, and the save of the list in one transaction; a
// reopened list shows and keeps what it ships.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/numbering/marn_generic_codes.h"
#include "platform/ui/constants.h"
#include "sales/screens/shipping_lists/frmPedidos_Romaneio_Detail.h"
#include "sales/tests/shipping_list_fixture.h"

namespace sales::test {
namespace {

using D = frmPedidos_Romaneio_Detail;

// Drives the shipping list dialog through its controls, as a user would, and compares both what it
// shows and what it writes to the database. A test opens the dialog, names orders on the first
// tab, edits or unmarks lines in the grid on the second, and saves. The test host answers the
// messages the dialog raises, so an answer has to be queued before the click or key that brings
// its message up. Amounts read from the screen have a decimal comma, those read by SQL a point.
class ShippingListEditorTest : public ShippingListTest {
 protected:
  // A saved list is loaded by its key between Load and Show; without a key the dialog stays on a
  // new list. The caller owns the dialog, and a test that needs its reserved number given back at
  // a certain moment calls Unload itself.
  std::unique_ptr<D> open(const std::string& key = "") {
    auto d = std::make_unique<D>();
    d->Load();
    if (!key.empty()) d->VoqLoad(key);
    d->Show();
    return d;
  }
  // Enter takes a number into the order list; the lines of those orders reach the grid with the
  // refresh click at the end.
  static void add_orders(D& d, std::initializer_list<const char*> numbers) {
    d.SSTab1.SetTab(0);
    for (const char* n : numbers) {
      d.txtPedido.user_replace(n);
      d.user_key(ui::vbKeyReturn);
    }
    d.cmdRefreshGridPedido.user_click();
  }
  // Row 0 holds the headings, so a grid without lines gives an empty vector. The separator is left
  // out while the text is still empty: a blank first column followed by "10,00" gives "10,00", not
  // "|10,00".
  static std::vector<std::string> grid(D& d, std::initializer_list<int> cols) {
    std::vector<std::string> out;
    for (int r = 1; r < d.Grid.Rows(); ++r) {
      std::string line;
      for (int c : cols) line += (line.empty() ? "" : "|") + d.Grid.TextMatrix(r, c);
      out.push_back(line);
    }
    return out;
  }
  // List items count from 1, and column 0 is the item's own text, so the sub-items also start at
  // 1.
  static std::vector<std::string> items(ui::ListView& list) {
    std::vector<std::string> out;
    for (int i = 1; i <= list.ItemCount(); ++i) {
      std::string line = list.Item(i).Text();
      for (int c = 1; c < list.ColumnCount(); ++c) line += "|" + list.Item(i).SubItems(c);
      out.push_back(line);
    }
    return out;
  }
  // Types a quantity over the line's cell to ship and presses Enter.
  void ship(D& d, int row, const std::string& text) {
    d.SSTab1.SetTab(1);
    d.Grid.user_double_click_cell(row, D::kQtdeEnvio);
    d.TxtCell.SetText(text);
    d.user_key(ui::vbKeyReturn);
  }
  // The answer is queued first because the click asks for the confirmation before it returns.
  void save(D& d, int answer = ui::vbYes) {
    host.answer(answer);
    d.cmdSalvar.user_click();
  }
  // The query must return a single text column. The values are joined in sorted order, so the
  // expected strings do not depend on the order in which rows were written.
  std::string rows(const std::string& sql) {
    return scalar("SELECT string_agg(x, ',' ORDER BY x) FROM (" + sql + ") s(x)");
  }
};

TEST_F(ShippingListEditorTest, NumberIsTheHighestPlusOnePassingOverHeldOnes) {
  EXPECT_EQ(open()->panCodigo.Caption(), "0000000001");
  list_of("R41", "0000000041", {});
  // Another user holds 42: the next dialog takes 43, whatever the branch.
  Marn_Generic::CodeHolder other;
  other.user_key = "OUTRO";
  other.workstation = "ESTACAO2";
  ASSERT_TRUE(Marn_Generic::try_reserve_code("ROMANEIO", "0000000042", other));
  Session().BranchCode = "002";
  auto d = open();
  EXPECT_EQ(d->panCodigo.Caption(), "0000000043");
  EXPECT_EQ(d->panUsuario.Caption(), "ANA");
  // Unloading gives the reserved number back. The count below is limited to this user's rows, so
  // the 42 still held by OUTRO does not disturb it.
  d->Unload();
  EXPECT_EQ(scalar("SELECT count(*)::text FROM VOQ_CodeAllocation WHERE coda_tabl = 'ROMANEIO'"
                   " AND coda_cuse_fkey = $1",
                   {db::Value(Session().UserKey)}),
            "0");
}

TEST_F(ShippingListEditorTest, OffersTheLinesOfTheNamedOrdersThatStandOnNoOtherList) {
  order_with("O1", "0000000123", "C1", {{"L1", "PA"}, {"L2", "PB"}});
  order_with("O2", "0000000123", "C1", {{"L3", "PA"}}, 5, "002");
  order_with("O3", "0000000124", "C1", {{"L4", "PA"}, {"L5", "PB"}});
  list_of("OTHER", "0000000007", {"L5"});
  auto d = open();
  // Digits are padded to ten places and "X-9" stays as typed. The repeated 123 keeps its own entry
  // in the combo, which is why "X-9" sits at index 3, but it must not double the grid's lines.
  add_orders(*d, {"123", "124", "0000000123", "X-9"});
  EXPECT_EQ(d->cboPedido.List(0), "0000000123");
  EXPECT_EQ(d->cboPedido.List(3), "X-9");
  // Both orders numbered 123 (two branches) once each; L5 is on another list.
  EXPECT_EQ(
      grid(*d, {D::kSel, D::kCodigo, D::kPedido, D::kQtdeEnvio, D::kPesoLiquido}),
      (std::vector<std::string>{"x|A1|0000000123|10,00|1,250", "x|A1|0000000123|5,00|0,625",
                                "x|A1|0000000124|10,00|1,250", "x|B1|0000000123|10,00|20,000"}));
  // The edited list sees its own line again.
  d->Unload();
  // L5 stands on the list OTHER itself, so here it is offered beside L4; the dialog for a new list
  // above had to leave it out.
  auto own = open("OTHER");
  add_orders(*own, {"124"});
  EXPECT_EQ(grid(*own, {D::kCodigo}), (std::vector<std::string>{"A1", "B1"}));

  // No number named: the message, the grid as it was.
  auto empty = open();
  host.answer("Nenhum pedido foi relacionado para seleção.", ui::vbOK);
  empty->cmdRefreshGridPedido.user_click();
  EXPECT_EQ(empty->Grid.Rows(), 1);
}

TEST_F(ShippingListEditorTest, QuantityToShipIsCheckedAndTheSummariesCutAfterTheFirstLine) {
  order_with("O1", "0000000123", "C1", {{"L1", "PA"}, {"L2", "PA"}, {"L3", "PB"}});
  auto d = open();
  add_orders(*d, {"123"});
  // The line was ordered with 10, so 10,01 is just above the limit. After a refusal the cell
  // editor stays open and the grid keeps 10,00; Escape then closes the editor so that the next
  // round starts from the same state.
  const struct {
    const char* typed;
    const char* message;
  } refused[] = {{"abc", "Valor inválido."},
                 {"10,01", "A quantidade no romaneio não pode exceder a quantidade do pedido."},
                 {"0", "A quantidade deve ser superior a zero."}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.typed);
    host.answer(r.message, ui::vbOK);
    ship(*d, 1, r.typed);
    EXPECT_TRUE(d->TxtCell.Visible());
    EXPECT_EQ(d->Grid.TextMatrix(1, D::kQtdeEnvio), "10,00");
    d->user_key(ui::vbKeyEscape);
  }
  // The edited line's net weight is 4 x 0,12 = 0,480, with the unit weight of 0,125 cut to
  // hundredths; the uncut product would be 0,500. The gross weight is 4 x 0,15 = 0,600.
  ship(*d, 1, "4");
  EXPECT_EQ(grid(*d, {D::kQtdeEnvio, D::kPesoLiquido, D::kPesoBruto})[0], "4,00|0,480|0,600");
  // 0,480 enters first; the second line's 1,250 adds as 1,25: 0,48 + 1,25.
  EXPECT_EQ(items(d->lvwPedidos), (std::vector<std::string>{"PARAFUSO|14,00|UN|1,730|2,100|PA",
                                                            "CHAPA|10,00|KG|20,000|25,000|PB"}));
  EXPECT_EQ(items(d->lvwUnidade), (std::vector<std::string>{"UN|14,00", "KG|10,00"}));
  // The two product sums together: 1,730 + 20,000.
  EXPECT_EQ(d->panTotalLiquido.Caption(), "21,730");

  // Unmarking every line empties the summaries; a click elsewhere changes no mark.
  d->SSTab1.SetTab(1);
  // A click on the mark column toggles it, and the three lines start marked, so one click on each
  // clears them all.
  for (int row = 1; row <= 3; ++row) d->Grid.user_click_cell(row, D::kSel);
  d->Grid.user_click_cell(1, D::kCodigo);
  EXPECT_EQ(d->Grid.TextMatrix(1, D::kSel), "");
  EXPECT_EQ(d->lvwPedidos.ItemCount(), 0);
  EXPECT_EQ(d->lvwPedidoSynt.ItemCount(), 0);
  EXPECT_EQ(d->panTotalBruto.Caption(), "0,000");
}

TEST_F(ShippingListEditorTest, TwoLinesOfWeightOneEighthSumAsCutHundredths) {
  conn().execute("UPDATE Product SET prod_peso_liquido = 0.125 WHERE prod_pkey = 'PA'");
  order_with("O1", "0000000123", "C1", {{"L1", "PA"}, {"L2", "PA"}}, 1);
  auto d = open();
  add_orders(*d, {"123"});
  // Each line weighs 0,125 and counts as 0,12 once they are added, so the sum is 0,240 and not
  // 0,250. The order summary and the total must agree with the product summary.
  EXPECT_EQ(items(d->lvwPedidos)[0], "PARAFUSO|2,00|UN|0,240|0,300|PA");
  EXPECT_EQ(items(d->lvwPedidoSynt), std::vector<std::string>{"0000000123|0,240|0,300|O1"});
  EXPECT_EQ(d->panTotalLiquido.Caption(), "0,240");
}

TEST_F(ShippingListEditorTest, SaveChecksConfirmsAndWritesTheListWhole) {
  order_with("O1", "0000000123", "C1", {{"L1", "PA"}, {"L2", "PB"}});
  auto d = open();
  const std::string number = d->panCodigo.Caption();
  host.answer("Nenhum produto foi relacionado para o romaneio!", ui::vbOK);
  d->cmdSalvar.user_click();
  add_orders(*d, {"123"});
  // A destination of spaces alone counts as missing; the next one is stored without its outer
  // spaces.
  d->txtDestino.user_replace("   ");
  host.answer("Defina corretamente o destino do embarque.", ui::vbOK);
  d->cmdSalvar.user_click();
  d->txtDestino.user_replace(" CAMPINAS ");
  d->mskPlaca.user_type("ABC1234");
  // Answering no leaves the dialog open and writes nothing, so the same dialog can go on to the
  // real save.
  save(*d, ui::vbNo);
  EXPECT_TRUE(d->loaded());
  EXPECT_EQ(count("Romaneio"), 0);

  ship(*d, 1, "2,5");
  save(*d);
  EXPECT_FALSE(d->loaded());
  // A null in any of these columns would turn the whole joined text null, so this also shows that
  // the CPF left blank is stored as an empty string.
  EXPECT_EQ(scalar("SELECT roma_docu_numb || '|' || roma_destino || '|' || roma_placa || '|' ||"
                   " roma_motorista_cpf || '|' || roma_cuse_fkey FROM Romaneio"),
            number + "|CAMPINAS|ABC-1234||" + Session().UserKey);
  const std::string key = scalar("SELECT roma_pkey FROM Romaneio");
  EXPECT_EQ(rows("SELECT roit_seli_fkey || ':' || trim_scale(roit_qtde) FROM Romaneio_Item"),
            "L1:2.5,L2:10");
  // L1 weighs 2,5 x 0,12 = 0,30 net, and its gross 2,5 x 0,15 = 0,375 enters the sum as 0,37. With
  // the 20 and 25 of L2 that makes 20.3 and 25.37.
  EXPECT_EQ(rows("SELECT rrpd_docu_numb || ':' || trim_scale(rrpd_peso_liquido) || '/' ||"
                 " trim_scale(rrpd_peso_bruto) FROM Romaneio_Resume_Pedido"),
            "0000000123:20.3/25.37");
  EXPECT_EQ(rows("SELECT rrun_unit || ':' || trim_scale(rrun_qtde) FROM Romaneio_Resume_Unit"),
            "KG:10,UN:2.5");

  // Reopened: the quantities it ships, not the ordered ones; saved again, they stay.
  conn().execute("UPDATE Romaneio SET roma_regi_date = '2024-03-01 08:30:00'");
  auto again = open(key);
  EXPECT_EQ(again->panEmissao.Caption(), "01/03/2024 08:30:00");
  EXPECT_EQ(again->cboPedido.Text(), "0000000123");
  EXPECT_EQ(grid(*again, {D::kSel, D::kQtdeEnvio}),
            (std::vector<std::string>{"x|2,50", "x|10,00"}));
  again->SSTab1.SetTab(1);
  // Row 2 is L2. Unmarking it must remove the line and its KG summary from the saved list.
  again->Grid.user_click_cell(2, D::kSel);
  again->mskCPF.user_type("12345678901");
  save(*again);
  EXPECT_EQ(rows("SELECT roit_seli_fkey || ':' || trim_scale(roit_qtde) FROM Romaneio_Item"),
            "L1:2.5");
  EXPECT_EQ(rows("SELECT rrun_unit FROM Romaneio_Resume_Unit"), "UN");
  // Saving a reopened list keeps its key, number and registration date; the CPF typed this time is
  // added with its mask.
  EXPECT_EQ(scalar("SELECT roma_pkey || '|' || roma_docu_numb || '|' || roma_regi_date::text ||"
                   " '|' || roma_motorista_cpf FROM Romaneio"),
            key + "|" + number + "|2024-03-01 08:30:00|123.456.789-01");
}

TEST_F(ShippingListEditorTest, ANumberSavedMeanwhileGivesTheListTheNextOne) {
  order_with("O1", "0000000123", "C1", {{"L1", "PA"}});
  // The same user's second dialog took over the reservation and saved that number first.
  auto first = open();
  const std::string number = first->panCodigo.Caption();
  // The row is written directly with the number the open dialog still shows, so the clash comes to
  // light only when that dialog saves.
  list_of("SAVED", number, {});
  add_orders(*first, {"123"});
  first->txtDestino.user_replace("SANTOS");
  // Two answers are needed: the confirmation of the save, then the notice that the list received
  // another number.
  host.answer(ui::vbYes);
  host.answer(
      "O número 0000000001 já foi usado por outro romaneio. Este romaneio foi salvo com o "
      "número 0000000002.",
      ui::vbOK);
  first->cmdSalvar.user_click();
  EXPECT_EQ(rows("SELECT roma_docu_numb FROM Romaneio"), "0000000001,0000000002");
  EXPECT_EQ(scalar("SELECT roma_destino FROM Romaneio WHERE roma_docu_numb = '0000000002'"),
            "SANTOS");
}

}  // namespace
}  // namespace sales::test
