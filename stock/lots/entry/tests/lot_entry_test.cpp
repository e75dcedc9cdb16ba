// The lot entry form on the real database: what each origin opens as, the refusals of an
// addition (nothing written), a square-metre cut with its return strip, the offer to give a
// consumed lot to the produced item, removals under authorisation, the hooks its callers use,
// and two workstations giving lots to one item or taking from one lot at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_record.h"
#include "platform/ui_test/test_host.h"
#include "production/orders/order_form_dialogs.h"
#include "security/pending/PendingDialog.h"
#include "stock/lots/lot_movements.h"
#include "stock/screens/lots/entry/frmLotes.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using lots::frmLotes;

// The supervisor's answer in the authorisation dialog.
class SupervisorDialog : public PendingDialog {
 public:
  explicit SupervisorDialog(bool authorise) : authorise_(authorise) {}
  void block_authorisation() override {}
  void set_Seev_Pkey(const std::string&) override {}
  void add_item(const Pendencia&) override {}
  void set_memo(const std::string&) override {}
  void set_NotCheckSkill(bool) override {}
  // Returns at once instead of waiting for input. A grant supplies both the flag and the key of
  // the user added in SetUp; a refusal leaves the key as it was, which is empty for a new dialog.
  void show_modal() override {
    authorised_ = authorise_;
    if (authorise_) user_ = "0000000007";
  }
  bool Autorizado() const override { return authorised_; }
  void set_Autorizado(bool v) override { authorised_ = v; }
  std::string ValidateUserPkey() const override { return user_; }
  void set_ValidateUserPkey(const std::string& key) override { user_ = key; }
  void unload() override {}

 private:
  bool authorise_;
  bool authorised_ = false;
  std::string user_;
};

class LotEntryTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
    // 'ODD' has a moty_tipo that is neither 'E' nor 'S', so a test can reach the case where the
    // movement type gives no direction.
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_tipo) VALUES ('IN', 'E'), ('OUT', 'S'),"
        " ('ODD', 'X')");
    product("P1");
    product("M2");
    // The blanks and lower case are deliberate: the square-metre test passes only if the unit is
    // recognised without an exact match.
    conn().execute("UPDATE Product SET prod_unit = ' m2 ' WHERE prod_pkey = 'M2'");
    // The lambda reads `authorise` each time a dialog is made, so a test can change the
    // supervisor's answer between two clicks. The factory that was installed before is kept for
    // TearDown.
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<SupervisorDialog>(authorise); });
  }
  void TearDown() override {
    // The installed factory holds `this`, so it has to be replaced before the fixture is
    // destroyed. The form is unloaded before the base fixture is torn down, so no open form
    // outlives the test's data.
    security::set_pending_dialog_factory(std::move(saved_));
    Forms().unload<frmLotes>();
    StockAreaTest::TearDown();
  }
  std::string kardex(const std::string& tipo, const std::string& type, double qty,
                     const std::string& prod = "P1") {
    // `tipo` is the row's own direction and `type` the key of its movement type. The two are
    // independent, so a test can make them disagree. The new row's key is returned for use as the
    // form's origin or as the target of a lot.
    return scalar(
        "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey,"
        " kard_almx_fkey, kard_qtde) VALUES ('2026-03-02 10:00', $1, $2, $3, $4, $5::numeric)"
        " RETURNING kard_pkey",
        {db::Value(prod), db::Value(tipo), db::Value(type), db::Value(kMain), db::Value(qty)});
  }
  // A lot movement posted straight through the engine.
  std::string lot(const std::string& kard, const std::string& lote, double qty,
                  const std::string& prod = "P1", double length = 0, double width = 0) {
    LotMovement m;
    m.sProd_Pkey = prod;
    m.sLote = lote;
    m.dData_Registro = vb::DateTime::from_parts(2026, 3, 2, 10, 0);
    m.dQtde = qty;
    m.sKard_Pkey = kard;
    m.dComprimento = length;
    m.dLargura = width;
    // This is EXPECT rather than ASSERT because ASSERT can't be used in a function that returns a
    // value. The returned key identifies the movement, and the removal test uses it as the parent
    // of a return piece.
    EXPECT_TRUE(Stock_Lots().Make_Moviment_Lote(m));
    return m.sRET_Klot_Pkey;
  }
  frmLotes& open_kardex(const std::string& kard) {
    // Unloading first gives every call a form with no inputs left from the previous one. It also
    // means that a reference returned by an earlier call must not be used after the next call.
    Forms().unload<frmLotes>();
    frmLotes& f = Forms().get<frmLotes>();
    f.Load();
    f.VoqLoad("", "", "", "", kard, "");
    return f;
  }
  // "lot:qty" of the kardex row's lot movements, in the grid's order.
  std::string lots_of(const std::string& kard) {
    // trim_scale drops trailing zeros, so a stored 4.000 reads "4", and a row without lots gives
    // "" rather than null. Movements with the same date sort by lot number, and then the one
    // without a parent comes before its return pieces.
    return scalar(
        "SELECT COALESCE(string_agg(klot_lote_numero_fkey || ':' || trim_scale(klot_qtde)::text,"
        " ' ' ORDER BY klot_data, klot_lote_numero_fkey, klot_pai_retorno_klot_fkey NULLS FIRST),"
        " '') FROM Kardex_Lote WHERE klot_kard_fkey = $1::bigint",
        {db::Value(kard)});
  }
  std::string grid(frmLotes& f) {
    std::string out;
    for (int i = 0; i < f.rptLotes.Records().Count(); ++i) {
      const ui::ReportRecord& r = f.rptLotes.Records().Record(i);
      // The lot is read from the cell's value but the quantity from its caption, so the comparison
      // covers the number as the user sees it, decimal comma included.
      out +=
          (out.empty() ? "" : " ") + r.Item(1).Value().text_or_empty() + ":" + r.Item(2).Caption();
    }
    return out;
  }

  ui_test::TestHost host;
  bool authorise = true;

 private:
  PendingDialogFactory saved_;
};

TEST_F(LotEntryTest, TheOriginSetsTheDirectionAndTheGroupShown) {
  conn().execute("INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_moty_fkey) VALUES ('F1', 'IN')");
  struct Case {
    const char* tipo;
    const char* type;
    const char* direction;
  };
  // A row of tipo C takes the opposite of its movement type: OUT opens as an entry and IN as an
  // exit. With ODD there is nothing to invert and it stays "C", which shows the exit group because
  // only "E" counts as an entry. Rows of tipo E and S keep their own direction.
  const Case cases[] = {
      {"C", "OUT", "E"}, {"C", "IN", "S"}, {"C", "ODD", "C"}, {"E", "IN", "E"}, {"S", "OUT", "S"}};
  for (const Case& c : cases) {
    frmLotes& f = open_kardex(kardex(c.tipo, c.type, 1));
    EXPECT_EQ(f.sEntrada_Saida(), c.direction) << c.tipo << c.type;
    const bool entry = std::string(c.direction) == "E";
    EXPECT_EQ(f.grpEntrada.Visible(), entry);
    EXPECT_EQ(f.grpAutomatico.Visible(), entry);
    EXPECT_EQ(f.grpSaida.Visible(), !entry);
  }
  frmLotes& f = Forms().get<frmLotes>();
  // The form is reused without unloading. The last case left it at "S", so reading "E" here proves
  // that VoqLoad sets the direction again.
  f.VoqLoad("F1", "", "", "", "", "");
  EXPECT_EQ(f.sEntrada_Saida(), "E");  // an outgoing document of an entry type
}

TEST_F(LotEntryTest, TheLotGridListsTheItemsLotsWithATotalAndNAForNoValidity) {
  const std::string k = kardex("E", "IN", 10);
  // B2 is posted before A1, so the expected order shows that the grid sorts by lot rather than by
  // order of posting.
  lot(k, "B2", 2.345);
  lot(k, "A1", 4);
  frmLotes& f = open_kardex(k);
  EXPECT_EQ(f.rptItens.Records().Count(), 1);
  EXPECT_EQ(grid(f), "A1:4,00 B2:2,345");  // the regional decimal comma keeps every decimal
  EXPECT_EQ(f.rptLotes.Records().Record(0).Item(3).Value().text_or_empty(), "N/A");
  // Blanks around the lot number are ignored in the comparison, but case is not.
  EXPECT_TRUE(f.Lote_Ja_Listado("  A1 "));
  EXPECT_FALSE(f.Lote_Ja_Listado("a1"));
  EXPECT_DOUBLE_EQ(f.Somar_Qtde_Lotes(), 6.345);
}

TEST_F(LotEntryTest, RefusedAdditionsWriteNothingAndKeepTheInputs) {
  const std::string in = kardex("E", "IN", 10);
  lot(in, "L4", 4);
  lot(in, "L5", 5);
  struct Case {
    const char* lote;
    double qty;
    const char* instruction;
  };
  // The row holds 10 and has 9 in lots, so 1 is left. L4 with 1 would fit and can only fail as a
  // duplicate, while 1.01 is over by 0.01. L9 is not listed, so its two cases can fail on quantity
  // alone.
  const Case cases[] = {{"  ", 1, "Lote Inválido"},
                        {"L4", 1, "Lote Duplicado"},
                        {"L9", 0, "Quantidade Inválida"},
                        {"L9", 1.01, "Quantidade Excedente"}};
  for (const Case& c : cases) {
    frmLotes& f = open_kardex(in);
    f.txtLote.SetText(c.lote);
    f.txtQtde.SetValue(c.qty);
    host.clear_dialogs();
    // The answer has to be queued before the click, because the dialog opens inside
    // cmdAdicionar_Click.
    host.answer(ui::vbOK);
    f.cmdAdicionar_Click();
    // ASSERT stops the test here if no dialog was shown, since the next line reads the first one.
    ASSERT_EQ(host.dialogs().size(), 1u) << c.instruction;
    EXPECT_EQ(host.dialogs()[0].instruction, c.instruction);
    EXPECT_EQ(f.txtLote.Text(), c.lote);
    EXPECT_EQ(lots_of(in), "L4:4 L5:5");
  }
  // 10 with 4 and 5 listed: exactly 1 more fits.
  frmLotes& f = open_kardex(in);
  f.txtLote.SetText("L1");
  f.txtQtde.SetValue(1);
  f.cmdAdicionar_Click();
  EXPECT_EQ(lots_of(in), "L1:1 L4:4 L5:5");
  // A posted addition clears the lot field, whereas the refusals above leave it as typed.
  EXPECT_EQ(f.txtLote.Text(), "");

  // An exit beyond the lot's balance in the item's warehouse; equal passes.
  const std::string out = kardex("S", "OUT", 10);
  frmLotes& g = open_kardex(out);
  // The two zeros are the length and width, which a lot without measures does not have.
  g.pick_lot("L4", 0, 0);
  g.txtQtde.SetValue(4.5);
  host.clear_dialogs();
  host.answer(ui::vbOK);
  g.cmdAdicionar_Click();
  EXPECT_EQ(host.dialogs().at(0).text,
            "O saldo do lote é de 4,00 unidades, não havendo saldo disponível para a quantidade "
            "desejada.");
  EXPECT_EQ(lots_of(out), "");
  // Only the quantity is entered again: the refusal kept the picked lot. The lot's balance is 4,
  // so 4.5 was refused and 4 empties it.
  g.txtQtde.SetValue(4);
  g.cmdAdicionar_Click();
  EXPECT_EQ(lots_of(out), "L4:4");

  // An item with no kardex row takes no lot.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_moty_fkey) VALUES ('F2', 'OUT')");
  // The item is inserted without a kardex key, which is what makes the form refuse it. No lot is
  // chosen afterwards, and the first dialog is still the one about the missing receipt.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty)"
      " VALUES ('I1', 'F2', 'P1', 3)");
  frmLotes& h = Forms().get<frmLotes>();
  h.VoqLoad("F2", "", "", "", "", "");
  host.clear_dialogs();
  host.answer(ui::vbOK);
  h.cmdAdicionar_Click();
  EXPECT_EQ(host.dialogs().at(0).text,
            "O item selecionado não sofreu recebimento físico, não sendo possível anexar "
            "numeração de lote ao mesmo.");
}

TEST_F(LotEntryTest, ASquareMetreCutBooksTheStripIntoAReturnLotInOneUnit) {
  const std::string in = kardex("E", "IN", 0, "M2");
  lot(in, "A7", 10, "M2", 10, 1);
  const std::string out = kardex("S", "OUT", 0, "M2");
  frmLotes& f = open_kardex(out);
  // For an item in square metres the quantity can't be typed; it follows from the length and width
  // of the cut.
  EXPECT_TRUE(f.txtQtde.ReadOnly());
  f.pick_lot("A7", 10, 1);
  // The cut is 2 x 0.6 = 1.2 from a lot 1 wide. The strip beside it is 1 - 0.6 = 0.4 wide over the
  // same length of 2, so 0.8 goes back to stock as a lot of its own.
  f.txtSaida_Comprimento.SetValue(2);
  f.txtSaida_Largura.SetValue(0.6);
  EXPECT_DOUBLE_EQ(f.txtQtde.Value(), 1.2);
  EXPECT_EQ(f.lblLote_Retorno.Caption(), "C 2 x L 0,4 = 0,8 M2");
  EXPECT_EQ(f.sLote_Retorno(), "A7.1");
  f.cmdAdicionar_Click();
  // A7 gives up the full band of 2 x 1 = 2, booked as 1.2 for the cut and 0.8 for the strip. The
  // strip's own row is negative because the kardex row is an exit: a negative exit adds to the
  // balance, which leaves A7.1 with 0.8.
  EXPECT_EQ(lots_of(out), "A7:1.2 A7:0.8 A7.1:-0.8");
  EXPECT_EQ(number("SELECT lote_saldo FROM Lote WHERE lote_numero = 'A7.1'"), "0.8");
  EXPECT_EQ(f.lblNumero_Lote_Retorno.Caption(), "N/A");

  // A cut wider than the lot is refused with both widths.
  f.VoqLoad("", "", "", "", kardex("S", "OUT", 0, "M2"), "");
  f.pick_lot("A7", 10, 1);
  f.txtSaida_Comprimento.SetValue(1);
  f.txtSaida_Largura.SetValue(1.2);
  host.clear_dialogs();
  host.answer(ui::vbOK);
  f.cmdAdicionar_Click();
  EXPECT_EQ(host.dialogs().at(0).text,
            "A largura do corte (1,2M) não pode ser superior à largura máxima disponível (1M).");
  // The four rows are the entry of A7 and the three of the first cut, so the refused cut wrote
  // none.
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote"), "4");
}

TEST_F(LotEntryTest, TheOneConsumedLotIsOfferedToTheProducedItem) {
  conn().execute_script(
      "INSERT INTO Production_Order (pror_pkey, pror_prod_fkey, pror_entrada_moty_fkey)"
      " VALUES ('OP1', 'P1', 'IN');"
      "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty,"
      " prom_qty_produzido) VALUES ('PM1', 'OP1', 5, 3);");
  const std::string consumed = kardex("E", "IN", 8);
  lot(consumed, "C1", 8);
  const std::string exit = kardex("S", "OUT", 2);
  const std::string made = kardex("E", "IN", 3);
  // This ties the entry row to the production movement PM1; without it nothing in the data would
  // link the produced item's kardex row to the order.
  conn().execute("UPDATE Kardex SET kard_prom_fkey = 'PM1' WHERE kard_pkey = $1::bigint",
                 {db::Value(made)});
  conn().execute(
      "INSERT INTO Production_Order_Moviment_History (prhy_prom_fkey, prhy_prod_fkey,"
      " prhy_baixa_kard_fkey, prhy_saldo_utilizado, prhy_saldo_alocado) VALUES ('PM1', 'P1',"
      " $1::bigint, 0, 2)",
      {db::Value(exit)});
  frmLotes& f = Forms().get<frmLotes>();
  f.Load();
  f.VoqLoad("", "", "PM1", "", "", "");
  // The history row has 0 used and 2 allocated, so a 2 here can't have come from the used balance.
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(2).Value().to_double(), 2);  // the allocated
  f.pick_lot("C1", 0, 0);
  f.txtQtde.SetValue(2);
  // The offer appears while the addition is being posted, so its answer is queued by its text
  // before the click.
  host.answer("Deseja utilizar este mesmo lote no produto final/fabricado da OP?", ui::vbYes);
  f.cmdAdicionar_Click();
  EXPECT_EQ(lots_of(exit), "C1:2");
  // The produced item receives the lot with its own quantity of 3, not the 2 that were consumed.
  EXPECT_EQ(lots_of(made), "C1:3");
}

TEST_F(LotEntryTest, ARemovalNeedsConfirmationAndAuthorisationAndTakesItsReturnPieces) {
  const std::string in = kardex("E", "IN", 10);
  const std::string parent = lot(in, "R1", 5);
  LotMovement child;
  child.sProd_Pkey = "P1";
  child.sLote = "R1.1";
  child.dData_Registro = vb::DateTime::from_parts(2026, 3, 2, 10, 0);
  child.dQtde = 1;
  child.sKard_Pkey = in;
  // The parent's movement key is what makes R1.1 a return piece of R1; the similar lot number
  // alone is not what the test relies on.
  child.sKlot_Pai_Retorno_Pkey = parent;
  ASSERT_TRUE(Stock_Lots().Make_Moviment_Lote(child));
  frmLotes& f = open_kardex(in);
  // Puts the focus on the row of the given lot, as cmdRemover_Click works on the focused row. It
  // is called again before each attempt, so no attempt depends on where the previous one left the
  // focus.
  const auto select = [&](const std::string& lote) {
    for (int i = 0; i < f.rptLotes.Rows().Count(); ++i)
      if (f.rptLotes.Rows().Row(i).Record()->Item(1).Value().text_or_empty() == lote)
        f.rptLotes.SetFocusedRow(&f.rptLotes.Rows().Row(i));
  };
  // Declined, then refused by the supervisor: nothing goes.
  select("R1");
  host.answer("Confirma exclusão do lançamento de lote?", ui::vbNo);
  f.cmdRemover_Click();
  // The dialog factory reads this flag when the removal asks for authorisation, so the change
  // applies from the next click.
  authorise = false;
  select("R1");
  host.answer("Confirma exclusão do lançamento de lote?", ui::vbYes);
  host.answer(ui::vbOK);  // the security service's refusal
  f.cmdRemover_Click();
  EXPECT_EQ(lots_of(in), "R1:5 R1.1:1");

  // A certificate of the lot blocks it.
  conn().execute(
      "INSERT INTO Certificado_Terceiros (crtt_prod_fkey, crtt_lote_numero_fkey) VALUES ('P1',"
      " 'R1')");
  // With the supervisor agreeing again, the certificate is the only thing left that can stop the
  // removal.
  authorise = true;
  select("R1");
  host.answer("Confirma exclusão do lançamento de lote?", ui::vbYes);
  host.answer(ui::vbOK);
  f.cmdRemover_Click();
  EXPECT_EQ(lots_of(in), "R1:5 R1.1:1");
  conn().execute("DELETE FROM Certificado_Terceiros");

  select("R1");
  host.answer("Confirma exclusão do lançamento de lote?", ui::vbYes);
  // Only R1 has the focus, yet R1.1 goes with it, so no return piece is left without its parent.
  f.cmdRemover_Click();
  EXPECT_EQ(lots_of(in), "");
  EXPECT_EQ(f.rptLotes.Records().Count(), 0);
}

TEST_F(LotEntryTest, TheCallersOpenTheFormWithTheirCaptions) {
  // The hooks called below belong to invoicing and production; this call connects them to the lot
  // form and has to come first.
  lots::install_lot_entry_form();
  const std::string k = kardex("E", "IN", 1);
  std::vector<std::string> seen;
  // One handler is queued for each of the three calls below. Each records the caption and item
  // count and then closes the form, so that the modal call returns.
  for (int i = 0; i < 3; ++i)
    host.on_modal<frmLotes>([&](frmLotes& f) {
      seen.push_back(f.Caption() + "|" + std::to_string(f.rptItens.Records().Count()));
      f.cmdFechar.Click();
    });
  invoicing::viewer::viewer_dialogs().show_lots(k);
  // "NONE" matches no order, so the form opens with 0 items but still with the caption of its
  // caller.
  production::order_form_dialogs().component_lots("NONE");
  production::order_form_dialogs().product_lots("NONE");
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                "Identificação de Lotes, Corridas ou Números de Série|1",
                "Identificação de Lotes consumidos pelos Componentes da Ordem de Produção|0",
                "Identificação de Lotes gerados no Produto Fabricado da Ordem de Produção|0"}));
}

// Two workstations give lots of 6 to one item of 10, and take 4 each from a lot of 5: one of
// each pair is posted, the other is refused with the form's message.
TEST_F(LotEntryTest, TwoWorkstationsNeverOverfillAnItemNorOverdrawALot) {
  const std::string in = kardex("E", "IN", 10);
  lot(kardex("E", "IN", 5), "S5", 5);
  const std::string out_a = kardex("S", "OUT", 4);
  const std::string out_b = kardex("S", "OUT", 4);
  // Both processes load the form and fill it in before `together` lets them go on, so each still
  // sees 10 free when it clicks. The limit therefore has to be checked again at posting. A process
  // returns 1 if it saw no dialog and 0 if it was refused.
  const std::vector<int> fill = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    frmLotes& f = open_kardex(in);
    f.txtLote.SetText(i == 0 ? "W1" : "W2");
    f.txtQtde.SetValue(6);
    // Either process may be the second, so both queue the answer; in the one that posts it stays
    // unused.
    host.answer(ui::vbOK);  // the refusal of the one that comes second
    together();
    f.cmdAdicionar_Click();
    return host.dialogs().empty() ? 1 : 0;
  });
  EXPECT_EQ(fill[0] + fill[1], 1);
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote WHERE klot_kard_fkey = $1::bigint AND"
                   " klot_lote_numero_fkey LIKE 'W%'",
                   {db::Value(in)}),
            "1");
  // Each process has its own exit row of 4, so neither row can be overfilled and the two compete
  // only for the balance of S5. Posting both would need 8 of the 5 available.
  const std::vector<int> draw = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    frmLotes& f = open_kardex(i == 0 ? out_a : out_b);
    f.pick_lot("S5", 0, 0);
    f.txtQtde.SetValue(4);
    host.answer(ui::vbOK);
    together();
    f.cmdAdicionar_Click();
    return host.dialogs().empty() ? 1 : 0;
  });
  EXPECT_EQ(draw[0] + draw[1], 1);
  // 5 - 4 = 1: exactly one withdrawal reached the balance.
  EXPECT_EQ(number("SELECT lote_saldo FROM Lote WHERE lote_numero = 'S5'"), "1");
}

}  // namespace
}  // namespace stock::test
