// The quarantine release screen: the lots of an inbound document with what is pending, the
// release from the quarantine warehouse that holds each lot, the refusal of more than is
// pending (also when two workstations release the same lot at once), and the screen's checks.
#include <gtest/gtest.h>

#include <memory>

#include "core/screens/dialogs/frmMemo.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/datetime.h"
#include "stock/adjustment/quarantine_release_store.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/adjustment/frmLiberacao_Quarentena.h"
#include "stock/tests/pending_release.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

// Runs the release of quarantined lots both through the store functions and through the
// frmLiberacao_Quarentena screen. SetUp posts 14 units of P1 into Q2 as lots L1 (10) and L2 (4) of
// item IT1, on document D1. The tests take those lines from lots() or the screen's search, release
// or reverse them, and then compare warehouse balances with the rows of Historico_Quarentena. A
// line from lots() is a snapshot, so it must be read again after a release to show the new pending
// figure. Screen tests queue their dialog answers on host before the action that raises the
// dialog.
class QuarantineReleaseTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    install_lot_posting();
    // Swaps the pending dialog for one that answers as user 0000000042, so no test has to drive
    // it. The previous factory is kept for TearDown to put back.
    saved_factory_ = security::set_pending_dialog_factory(
        [] { return std::make_unique<PendingRelease>(true, "0000000042"); });
    // Q1 and Q2 are both quarantine warehouses, but the document and its stock use Q2, so a
    // release that just took the first quarantine warehouse would show up in the Q1 balance. QS
    // and QE carry the quarantine exit and entry flags that the screen's two type combos must
    // find.
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_quarentena) VALUES"
        " ('Q1', 'Quarentena', true), ('Q2', 'Quarentena 2', true);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_quarentena_saida, moty_quarentena_entrada) VALUES"
        " ('IN', 'IN', 'Compra', 'E', 1, 0, 0), ('QS', 'QS', 'Saída da quarentena', 'S', 1, 1, 0),"
        " ('QE', 'QE', 'Entrada liberada', 'E', 1, 0, 1);"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_alia) VALUES ('01000077', '000077',"
        " 'Fornecedor');"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_type, fiin_dist_fkey,"
        " fiin_site, fiin_almx_fkey) VALUES ('D1', '0000000123', '1', '01000077', '001', 'Q2');");
    Session().CompanyCode = "01";
    Session().BranchCode = "001";
    product("P1");
    // Two lots of one item received into the second quarantine warehouse.
    const std::string kardex = receive("Q2", 10, "L1", "IT1");
    // Giving the kardex row of L1 skips a second stock movement: one movement of 14 is shared by
    // lots of 10 and 4.
    receive("Q2", 4, "L2", "IT1", kardex);
    // Inserted after the receipts because fiit_kard_fkey needs the key that receive() returned.
    // This row is what ties the document to the movement and its lots.
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_unit_cust, fiit_kard_fkey) VALUES"
        " ('IT1', 'D1', 'P1', 'P1', 'Produto P1', 14, 2, $1)",
        {db::Value(kardex)});
  }
  void TearDown() override {
    // Runs before the base teardown and hands the factory back; otherwise the replaced dialog
    // would stay installed for later tests in the same process.
    security::set_pending_dialog_factory(std::move(saved_factory_));
    StockAreaTest::TearDown();
  }
  // A receipt of P1 with its lot; a second lot goes on the kardex row given.
  std::string receive(const std::string& warehouse, double qty, const std::string& lot,
                      const std::string& item, const std::string& on_row = "") {
    std::string row = on_row;
    // Without on_row a movement is posted first, and its new key is read back from m.sKardPkey.
    // With on_row the lot is simply attached to that existing movement.
    if (row.empty()) {
      StockMovement m;
      m.dData_Movimento = vb::DateTime::from_parts(2026, 3, 10, 10, 0, 0);
      m.sMovimentType = "IN";
      m.sProd_Pkey = "P1";
      // Fixed at the sum of both lots, whatever qty says; qty sizes the lot movement alone.
      m.dQtdeRef = 14;
      m.dCusto = vb::Currency::from_double(2);
      m.sAlmx_Pkey = warehouse;
      m.sFiit_Pkey = item;
      EXPECT_TRUE(Cls_Stock().Make_Moviment_New(m));
      row = m.sKardPkey;
    }
    LotMovement l;
    l.sProd_Pkey = "P1";
    l.sLote = lot;
    l.dData_Registro = vb::DateTime::from_parts(2026, 3, 10, 10, 0, 0);
    l.dQtde = qty;
    l.sKard_Pkey = row;
    l.sFiit_Pkey_Especifico = item;
    EXPECT_TRUE(Stock_Lots().Make_Moviment_Lote(l));
    return row;
  }
  // The key repeats the D1 row inserted in SetUp: issuer, type, number and site must match it for
  // the lots to be found.
  std::vector<quarantine_release::LotLine> lots() {
    return quarantine_release::inbound_lots(Session().Connection(),
                                            {false, "01000077", "1", "0000000123", "001"});
  }
  // Enters with QE, leaves with QS and goes to kMain on behalf of user 0000000042; tests vary just
  // the quantity.
  quarantine_release::Release release(double qty) {
    return {"QE", "QS", kMain, "123", "0000000042", qty};
  }

  PendingDialogFactory saved_factory_;
  ui_test::TestHost host;
};

// Follows one partial release through the store: balances on both sides, the history row, the
// pending figure read again, and a second release that asks for too much.
TEST_F(QuarantineReleaseTest, ReleasesFromTheQuarantineWarehouseHoldingTheLot) {
  std::vector<quarantine_release::LotLine> lines = lots();
  // Fatal on purpose, since the lines are indexed right below.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].lot + " " + std::to_string(int(lines[0].pending)), "L1 10");
  EXPECT_EQ(lines[1].lot + " " + std::to_string(int(lines[1].pending)), "L2 4");
  EXPECT_TRUE(quarantine_release::release_line(lines[0], release(6)));
  // The lot left Q2, its own warehouse, not the first quarantine warehouse of the register.
  EXPECT_EQ(balance("P1", "Q2"), "8/0");
  EXPECT_EQ(balance("P1", "Q1"), "<none>");
  EXPECT_EQ(balance("P1", kMain), "6/0");
  EXPECT_EQ(scalar("SELECT hsqr_lote || ' ' || trim_scale(hsqr_qtde) || ' ' ||"
                   " hsqr_liberacao_cuse_fkey FROM Historico_Quarentena"),
            "L1 6 0000000042");
  lines = lots();
  // Read again from the database: 10 received less 6 released leaves 4, so the release of 5 below
  // is one unit too many.
  EXPECT_EQ(lines[0].pending, 4);
  EXPECT_TRUE(lines[0].released);
  // More than is pending of the lot is refused with nothing written.
  EXPECT_FALSE(quarantine_release::release_line(lines[0], release(5)));
  EXPECT_EQ(scalar("SELECT count(*) FROM Historico_Quarentena"), "1");
}

// Two processes each ask for 7 of the 10 pending in L1. Either release alone fits, both together
// would take 14, so exactly one must succeed.
TEST_F(QuarantineReleaseTest, TwoWorkstationsReleasingOneLotNeverTakeMoreThanIsPending) {
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    // Both processes read the lot before together(), so each holds a line that still says 10
    // pending. The refusal therefore has to come from a check made inside release_line, not from
    // the caller's snapshot.
    std::vector<quarantine_release::LotLine> lines = lots();
    together();
    return quarantine_release::release_line(lines[0], release(7)) ? 1 : 0;
  });
  // A sum of 1 rules out both failure modes: 2 would mean the lot was overdrawn, 0 that the two
  // releases blocked each other.
  EXPECT_EQ(outcomes[0] + outcomes[1], 1);
  EXPECT_EQ(balance("P1", kMain), "7/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Historico_Quarentena"), "1");
}

// Walks the screen in the order a user would, hitting each refusal before the step that clears it:
// no issuer, no destination, no quantity, a bad quantity, and finally a release that goes through.
TEST_F(QuarantineReleaseTest, ScreenSearchesTheDocumentChecksTheQuantitiesAndReleases) {
  frmLiberacao_Quarentena form;
  form.Show();
  EXPECT_EQ(ui::selected_key(form.cboSaida), "QS");
  EXPECT_EQ(ui::selected_key(form.cboEntrada), "QE");
  host.answer("Selecione corretamente o emitente.", ui::vbOK);
  form.cmdBuscar_Click();
  // The short code is completed by the lookup: 77 becomes 000077, the code of the distributor from
  // SetUp.
  form.perDist.SetCode("77");
  form.perDist.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(form.perDist.Code(), "000077");
  EXPECT_EQ(form.perDist.Description(), "Fornecedor");
  form.txtType.SetText("1");
  form.txtCode.SetText("0000000123");
  form.cmdBuscar_Click();
  ASSERT_EQ(form.rptFiin.Records().Count(), 2);
  // The document's own warehouse is a quarantine one: the destination is left to the user.
  EXPECT_TRUE(form.cboAlmx_Destino.Enabled());
  host.answer("Informe o almoxarifado para destino dos itens saídos da quarentena.", ui::vbOK);
  form.cmdLiberar.user_click();
  // With the destination now chosen, the next click gets past that check and stops at the missing
  // quantities, which shows the order of the checks.
  form.cboAlmx_Destino.SetListIndex(ui::find_key(form.cboAlmx_Destino, kMain));
  host.answer("Nenhum saldo foi informado para liberação.", ui::vbOK);
  form.cmdLiberar.user_click();

  // Column 7 takes the quantity to release; the reversal test clicks the button in this same
  // column.
  ui::ReportColumn& liberar = *form.rptFiin.Columns().Find(7);
  ui::ReportRow& first = *form.rptFiin.Rows().rows()[0];
  host.answer("A quantidade liberada não pode superar a quantidade em quarentena.", ui::vbOK);
  // user_edit returns false when the screen rejects the value. L1 has 10 pending, so 11 is refused
  // and 10, the exact limit, is accepted further down.
  EXPECT_FALSE(form.rptFiin.user_edit(first, liberar, vb::Variant(std::string("11"))));
  host.answer("A quantidade informada é invalida.", ui::vbOK);
  EXPECT_FALSE(form.rptFiin.user_edit(first, liberar, vb::Variant(std::string("abc"))));
  EXPECT_TRUE(form.rptFiin.user_edit(first, liberar, vb::Variant(std::string("10"))));
  host.answer("Confirma liberação do saldo informado?", ui::vbYes);
  host.answer("Liberação efetuada com sucesso.", ui::vbOK);
  form.cmdLiberar.user_click();
  EXPECT_EQ(balance("P1", kMain), "10/0");
  // The screen closes itself after a successful release, so no Unload is needed here.
  EXPECT_FALSE(form.Visible());
}

// Releases both lots, then reverses L1 from the screen, first without a reason and then with one.
// The second lot is there to prove that the reversal picks its release by lot and leaves the other
// alone.
TEST_F(QuarantineReleaseTest, AReversalPutsOneReleaseOfTheLotBackIntoQuarantine) {
  std::vector<quarantine_release::LotLine> lines = lots();
  ASSERT_TRUE(quarantine_release::release_line(lines[0], release(6)));
  ASSERT_TRUE(quarantine_release::release_line(lines[1], release(4)));
  lines = lots();
  // The release of L2 is not L1's: the line's lot chooses the release.
  const std::string key = quarantine_release::standing_release(conn(), lines[0]);
  ASSERT_FALSE(key.empty());
  EXPECT_NE(key, quarantine_release::standing_release(conn(), lines[1]));

  frmLiberacao_Quarentena form;
  form.Show();
  form.perDist.SetCode("77");
  form.perDist.RaiseLookup(ui::kLookupCode);
  form.txtType.SetText("1");
  form.txtCode.SetText("0000000123");
  form.cmdBuscar_Click();
  ui::ReportColumn& liberar = *form.rptFiin.Columns().Find(7);
  host.answer("Confirma estorno e retorno do saldo à quarentena?", ui::vbYes);
  // Hiding the memo without saving leaves the reason blank. The screen must then stop, although
  // the user has already confirmed.
  host.on_modal<frmMemo>([](frmMemo& m) { m.Hide(); });  // no reason given
  host.answer(
      "É obrigatório especificar um motivo para o estorno. O processo de estorno não foi "
      "executado.",
      ui::vbOK);
  form.rptFiin.user_click_button(*form.rptFiin.Rows().rows()[0], liberar);
  // Still 6 + 4: the attempt without a reason moved nothing.
  EXPECT_EQ(balance("P1", kMain), "10/0");

  host.answer("Confirma estorno e retorno do saldo à quarentena?", ui::vbYes);
  host.on_modal<frmMemo>([](frmMemo& m) {
    m.txtMemo.SetText("Lote reprovado");
    m.cmdSave.user_click();
  });
  host.answer("Estorno realizado com sucesso.", ui::vbOK);
  form.rptFiin.user_click_button(*form.rptFiin.Rows().rows()[0], liberar);
  // Just the 6 of L1 go back: kMain drops from 10 to 4, and Q2 rises from 14 - 10 = 4 to 10.
  EXPECT_EQ(balance("P1", kMain), "4/0");
  EXPECT_EQ(balance("P1", "Q2"), "10/0");
  // The reversal is a new history row with a negative quantity; the original release row stays.
  EXPECT_EQ(scalar("SELECT trim_scale(hsqr_qtde) || ' ' || hsqr_lote FROM Historico_Quarentena"
                   " WHERE hsqr_qtde < 0"),
            "-6 L1");
  EXPECT_EQ(
      scalar("SELECT count(*) FROM Kardex WHERE kard_tipo = 'C' AND kard_memo ="
             " '[SISTEMA: ESTORNO DE LIBERAÇÃO QUARENTENA. MOTIVO INFORMADO: Lote reprovado]'"),
      "2");
  // The item's history: its two releases and the reversal, oldest first, with both users.
  add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
  add_user({.key = "0000000042", .alias = "SUP", .name = "Supervisora"});
  // Selecting the row fills the history and movement grids. The users are added beforehand so that
  // the history can show names instead of keys.
  form.rptFiin.user_select(*form.rptFiin.Rows().rows()[0]);
  ASSERT_EQ(form.rptHistorico.Records().Count(), 3);
  // Oldest first puts the reversal at index 2, after the two releases. Its user is 0000000042, the
  // one the replaced pending dialog reports.
  EXPECT_EQ(form.rptHistorico.Records().Record(2).Item(2).Caption(), "-6,00");
  EXPECT_EQ(form.rptHistorico.Records().Record(2).Item(4).Value().text_or_empty(), "Supervisora");
  EXPECT_GT(form.rptMovi.Records().Count(), 0);
  // Reversed once, the line has nothing more to reverse.
  EXPECT_TRUE(quarantine_release::standing_release(conn(), form.inbound_lines()[0]).empty());
  // Uses the key found before the reversal, as a screen with old data would; a release that was
  // already reversed is refused.
  EXPECT_FALSE(quarantine_release::reverse_release(form.inbound_lines()[0], key, {"x", "1", ""}));
  form.Unload();
}

// Checks label_rows on lines built in memory, without any release: the amount out of quarantine is
// lot_quantity less pending.
TEST_F(QuarantineReleaseTest, LotLabelsStartAtTheChosenPositionOnePerUnitLeftOrPerLine) {
  struct Case {
    long start;
    bool per_unit;
    std::vector<double> out;  // out of quarantine per line
    std::string rows;         // "order:lot" per row, "order:-" for a blank position
  };
  // First case, per unit: 2.5 gives 2 labels, 3.5 gives 4 and 0.4 gives none, so halves round to
  // the even number. Second case, per line: starting at 3 leaves two blanks, the 0 gets no label,
  // and 0.4 still gets one. Third case: a start of 0 adds no blanks, and neither -1 nor 0 yields a
  // label.
  const Case cases[] = {
      {1, true, {2.5, 3.5, 0.4}, "1:A 2:A 3:B 4:B 5:B 6:B"},
      {3, false, {2.5, 0, 0.4}, "1:- 2:- 3:A 4:C"},
      {0, false, {1, -1, 0}, "1:A"},
  };
  for (const Case& c : cases) {
    std::vector<quarantine_release::LotLine> lines;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
      quarantine_release::LotLine l;
      l.product = "P1";
      l.lot = std::string(1, char('A' + i));
      l.lot_quantity = 10;
      // Turns the wanted amount out into a pending figure: 2.5 out of 10 leaves 7.5 pending, and
      // -1 gives 11, more than the lot itself.
      l.pending = 10 - c.out[i];
      lines.push_back(l);
    }
    std::string rows;
    for (const auto& r : quarantine_release::label_rows(lines, c.start, c.per_unit))
      rows += (rows.empty() ? "" : " ") + std::to_string(r.ordem) + ":" + r.v1.value_or("-");
    EXPECT_EQ(rows, c.rows) << c.start;
  }
}

// Prints labels from the screen after releasing 2 of L1, then cancels a second print. The rows are
// kept per session, so those of another session must survive.
TEST_F(QuarantineReleaseTest, LabelPrintWritesTheSessionsRowsAndPreviewsThem) {
  std::vector<quarantine_release::LotLine> lines = lots();
  ASSERT_TRUE(quarantine_release::release_line(lines[0], release(2)));
  // Points the report directory at the source tree so that the preview can load its report.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("stock/reports") + "/")});
  Session().SessionId = "S-LABEL";
  conn().execute(
      "INSERT INTO Report_Product_Etiquetas (etiq_session, ordem_etiquetas) VALUES ('OUTRA', 1)");
  frmLiberacao_Quarentena form;
  form.Show();
  form.perDist.SetCode("77");
  form.perDist.RaiseLookup(ui::kLookupCode);
  form.txtType.SetText("1");
  form.txtCode.SetText("0000000123");
  form.cmdBuscar_Click();
  // Yes chooses one label per unit, so the 2 released units of L1 give two labels; L2 has nothing
  // released and gives none.
  host.answer("Deseja emitir etiquetas por lote e quantidade?", ui::vbYes);
  host.answer_input(std::string("abc"));  // asked again
  // 2,5 rounds to 2, the even neighbour, which leaves position 1 blank and puts the labels at 2
  // and 3.
  host.answer_input(std::string("2,5"));  // the second position: one blank row
  form.cmdPrintEtiquetas.user_click();
  EXPECT_EQ(scalar("SELECT string_agg(ordem_etiquetas || ':' || COALESCE(etiq_joke_varchar_01,"
                   " '-'), ' ' ORDER BY ordem_etiquetas) FROM Report_Product_Etiquetas WHERE"
                   " etiq_session = 'S-LABEL'"),
            "1:- 2:L1 3:L1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Product_Etiquetas WHERE etiq_session = 'OUTRA'"),
            "1");
  bool previewed = false;
  // The preview is a separate form, recognised by the screen's caption plus a suffix, and is
  // unloaded here so that it does not outlive the check.
  for (ui::Form* f : host.forms())
    if (f->Visible() && f->Caption() == form.Caption() + " - PREVIEW") {
      previewed = true;
      f->Unload();
    }
  EXPECT_TRUE(previewed);
  // Cancelling the position prints nothing and leaves the rows.
  host.answer("Deseja emitir etiquetas por lote e quantidade?", ui::vbYes);
  // No value stands for a cancelled input box, unlike the text abc above, which made the screen
  // ask again.
  host.answer_input(std::nullopt);
  form.cmdPrintEtiquetasProd.user_click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Product_Etiquetas WHERE etiq_session = 'S-LABEL'"),
            "3");
  form.Unload();
}

}  // namespace
}  // namespace stock::test
