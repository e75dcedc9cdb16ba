// The requisition record form, batch entry and product substitution: what a new window shows,
// the problems a save lists, what it stores, a stored requisition shown and changed, lines of
// a batch, and the substitution's refusal and chain.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "purchasing/screens/requisitions/cost_centre_entries.h"
#include "purchasing/screens/requisitions/frmBuyRequisition.h"
#include "purchasing/screens/requisitions/frmRequisition_Add.h"
#include "purchasing/screens/requisitions/requisition_substitution.h"
#include "purchasing/tests/requisition_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace purchasing {
namespace {

using test::qty;
using Strings = std::vector<std::string>;

// Drives the requisition windows as a user would, through their controls, and then reads the
// tables to see what was stored. SetUp provides product P1 and two cost centres, of which CC1 is
// the default. Message boxes and modal windows open inside the click or key press that causes
// them, so their answers and handlers are registered with host beforehand. Tests that save
// successfully compare the stored rows, and those that are refused compare the listed problems.
class RequisitionFormsTest : public test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    // The factory lives outside the fixture, so the previous one is kept here and put back in
    // TearDown. Registering the real dialog makes a refused save open the window that
    // expect_pending reads.
    saved_ = security::set_pending_dialog_factory({});
    security::register_pending_dialog();
    product("P1", "ARRUELA");
    conn().execute(
        "INSERT INTO Account (acco_pkey, acco_desc, acco_default) VALUES ('CC1', 'ADMINISTRATIVO',"
        " 1), ('CC2', 'FABRICA', 0)");
  }
  void TearDown() override {
    // Windows are unloaded while the session still exists, and so that none is carried over into
    // the next test.
    Forms().unload<frmBuyRequisition>();
    Forms().unload<frmRequisition_Add>();
    security::set_pending_dialog_factory(std::move(saved_));
    RequisitionTest::TearDown();
  }
  // The items the next pending-items window lists; it is closed.
  Strings expect_pending(const std::function<void()>& save) {
    Strings rows;
    // Registered before save runs, because the window opens inside it. If no window opens, rows
    // stays empty and the caller's comparison fails.
    host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        rows.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      // The save cannot return until the modal window is closed.
      d.cmdSair.user_click();
    });
    save();
    return rows;
  }

  ui_test::TestHost host;
  PendingDialogFactory saved_;
};

TEST_F(RequisitionFormsTest, ANewRecordShowsThePreviewAndTheDefaultCostCentre) {
  requisition("P1", "1", {}, {}, "002");
  frmBuyRequisition& f = Forms().get<frmBuyRequisition>();
  f.Show();
  // The date gives 050326. The requisition at site 002 already took 1, so the preview ends in 2.
  EXPECT_EQ(f.panNumero.Caption(), "0503262");  // all sites count
  EXPECT_EQ(f.panSituacao.Caption(), "Aguardando Aprovação");
  EXPECT_EQ(f.panRequisitante.Caption(), "Ana");
  EXPECT_FALSE(f.dtpData_Esperada.Value().has_value());
  EXPECT_FALSE(f.TabControl1.TabVisible(1));
  ASSERT_EQ(f.cboAccount.ListCount(), 1);
  // Shares are checked as values first; the list text is only their padded display, with a comma
  // as decimal sign.
  const auto shares = cost_centres::shares_of(f.cboAccount);
  EXPECT_EQ(shares[0].account, "CC1");
  EXPECT_EQ(shares[0].percent, qty("100"));
  EXPECT_EQ(f.cboAccount.List(0), "ADMINISTRATIVO                      |     100,00%");
}

TEST_F(RequisitionFormsTest, SavingListsEveryProblemAndStoresNothing) {
  // Done before the window opens, since a new record would otherwise start with CC1 at 100% and
  // the cost centre problem would not appear.
  conn().execute("UPDATE Account SET acco_default = 0");
  frmBuyRequisition& f = Forms().get<frmBuyRequisition>();
  f.Show();
  // One save reports all three problems together, and the comparison also fixes their order.
  EXPECT_EQ(
      expect_pending([&] { f.cmdSave.user_click(); }),
      (Strings{"Nenhum produto foi definido.", "Quantidade requisitada deve ser superior a zero.",
               "Nenhum Centro de Custo foi definido."}));
  // A fraction of a product taken in whole units.
  conn().execute(
      "INSERT INTO Unit_Measure (unme_pkey, unme_only_int) VALUES ('UN', 1)"
      " ON CONFLICT (unme_pkey) DO UPDATE SET unme_only_int = 1");
  // SetCode only fills in the code; raising the lookup is what makes the form take up the product.
  f.perProduto.SetCode("P1");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  // 1.5 is above zero, so the quantity message gives way to the one about fractions. P1 has the
  // unit UN by default, which was just marked as whole numbers only.
  f.txtQtde.SetValue(1.5);
  EXPECT_EQ(expect_pending([&] { f.cmdSave.user_click(); }),
            (Strings{"A Unidade de Medida deste produto não aceita quantidades fracionadas, "
                     "somente inteiros.",
                     "Nenhum Centro de Custo foi definido."}));
  // Neither refused save left a row behind, and the window stays open for correction.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition"), 0);
  EXPECT_TRUE(f.Visible());
}

TEST_F(RequisitionFormsTest, ANewRequisitionIsStoredWithItsSalesOrderItemAndShares) {
  sell_order("V1", "0000000042", "S1", "P1");
  frmBuyRequisition& f = Forms().get<frmBuyRequisition>();
  f.Show();
  f.perProduto.SetCode("P1");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  // The order is searched together with the product, so the product has to be chosen first. Enter
  // pads 42 to the ten digits under which the order is stored.
  f.txtPedido.SetText("42");
  int enter = ui::vbKeyReturn;
  f.txtPedido.KeyDown(enter, 0);
  EXPECT_EQ(f.txtPedido.Text(), "0000000042");
  EXPECT_EQ(f.panCliente.Caption(), "CLIENTE C1");
  // Has three decimals on purpose: the stored 2.12 shows that the quantity is cut to two places,
  // as rounding would give 2.13.
  f.txtQtde.SetValue(2.129);
  f.txtMemo.SetText("  para a obra ");
  f.cmdSave.user_click();
  // A successful save closes the window, so the second half of the test asks for a new one.
  EXPECT_FALSE(f.loaded());
  db::Recordset r = conn().open("SELECT * FROM Requisition");
  ASSERT_EQ(r.RecordCount(), 1);
  EXPECT_EQ(r.Fields("requ_qtde").Value().to_currency(), qty("2.12"));
  // The link is to the order's item S1, found by the Enter key, while the padded order number is
  // kept as the document.
  EXPECT_EQ(r.Fields("requ_seli_fkey").Value().text_or_empty(), "S1");
  EXPECT_EQ(r.Fields("requ_documento").Value().text_or_empty(), "0000000042");
  EXPECT_EQ(r.Fields("requ_memo").Value().text_or_empty(), "para a obra");
  // The test never touched the cost centres; the default share shown on opening is stored with the
  // record.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Account WHERE rqacc_acco_fkey = 'CC1' AND"
                  " rqacc_percent = 100"),
            1);

  // An order number that holds another product is not linked.
  product("P2", "BUCHA");
  frmBuyRequisition& g = Forms().get<frmBuyRequisition>();
  g.Show();
  g.perProduto.SetCode("P2");
  g.perProduto.RaiseLookup(ui::kLookupCode);
  g.txtPedido.SetText("42");
  // P2 exists, but order 42 holds only P1. After the message the field is emptied, so the
  // unmatched number does not remain on the form.
  host.answer(
      "O pedido informado contendo o produto informado não foi localizado. Verifique a "
      "digitação e tente novamente.",
      ui::vbOK);
  g.txtPedido.KeyDown(enter, 0);
  EXPECT_EQ(g.txtPedido.Text(), "");
}

TEST_F(RequisitionFormsTest, AStoredRequisitionIsShownAndOnlyAWaitingOneIsChanged) {
  const std::string key = requisition("P1", "10");
  // The store's create adds no share itself, so CC2 is the only one, and the form shows it in
  // place of the default CC1.
  requisition_store::add_share(conn(), key, {"CC2", qty("100")});
  // 3 of the 10 are released, which moves the requisition past approval but leaves it open to
  // change.
  release(key, "3");
  frmBuyRequisition& f = Forms().get<frmBuyRequisition>();
  f.Load();
  // VoqLoad fills the loaded form from the stored row, so it comes after Load and before Show.
  f.VoqLoad(key);
  f.Show();
  EXPECT_EQ(f.panNumero.Caption(), "0503261");
  EXPECT_EQ(f.panSituacao.Caption(), "Aguardando Atendimento");
  EXPECT_EQ(f.perProduto.Description(), "ARRUELA");
  // The product of a stored requisition cannot be changed in this form; requisitions get another
  // product through the substitution tested below.
  EXPECT_FALSE(f.perProduto.Enabled());
  EXPECT_EQ(f.panCliente.Caption(), "N/A");
  ASSERT_EQ(f.lvwLiberacao.ItemCount(), 1);
  EXPECT_EQ(f.lvwLiberacao.Item(1).SubItems(2), "N/A");
  ASSERT_EQ(f.cboAccount.ListCount(), 1);
  EXPECT_TRUE(f.cmdSave.Enabled());
  f.txtQtde.SetValue(12);
  f.cmdSave.user_click();
  db::Recordset r = row(key);
  EXPECT_EQ(r.Fields("requ_qtde").Value().to_currency(), qty("12"));
  // Saving a change keeps the site and does not store the share a second time.
  EXPECT_EQ(r.Fields("requ_site").Value().text_or_empty(), "001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Account WHERE rqacc_acco_fkey = 'CC2'"), 1);

  // 3 + 9 reaches the new quantity of 12, so the requisition counts as served and its form can no
  // longer be saved.
  release(key, "9");  // served
  frmBuyRequisition& g = Forms().get<frmBuyRequisition>();
  g.Load();
  g.VoqLoad(key);
  EXPECT_EQ(g.panSituacao.Caption(), "Requisição Atendida");
  EXPECT_FALSE(g.cmdSave.Enabled());
  EXPECT_FALSE(g.cmdAccount_Browse.Enabled());
}

TEST_F(RequisitionFormsTest, BatchLinesBecomeRequisitionsTogether) {
  conn().execute("INSERT INTO Production_Order (pror_pkey, pror_docu_numb) VALUES ('OP1', '77')");
  frmRequisition_Add& f = Forms().get<frmRequisition_Add>();
  f.Load();
  // The production order belongs to the whole batch: every requisition saved below carries OP1.
  f.set_Pror_Pkey("OP1");
  f.Add_Item("NENHUM", qty("1"), vb::Date(), "", "");  // no such product: nothing
  f.Add_Item("P1", vb::Currency(), vb::Date(), "", "");
  // An empty product key with a description makes a free-text line, so three calls leave two
  // lines.
  f.Add_Item("", qty("2"), vb::Date(), "obs", "CHAPA");
  EXPECT_EQ(f.line_count(), 2);
  EXPECT_EQ(f.grdItens.TextMatrix(2, 0), "<ITEM AVULSO>");
  f.Show();
  // The only problem is the zero quantity of P1. The free-text line has 2, and CC1 is there by
  // default.
  EXPECT_EQ(expect_pending([&] { f.cmdSave.user_click(); }),
            (Strings{"O produto ARRUELA está com quantidade zero."}));

  // The cell editor opens on the current cell, here the quantity of the first line. Enter writes
  // 3,5 back as 3,50.
  f.grdItens.SetRow(1);
  f.grdItens.SetCol(3);
  f.open_cell_editor();
  f.TxtCell.SetText("3,5");
  int enter = ui::vbKeyReturn;
  f.TxtCell_KeyDown(enter);
  EXPECT_EQ(f.grdItens.TextMatrix(1, 3), "3,50");
  // The copy is made of the current line, still P1, so the batch holds two lines of P1 and one of
  // CHAPA.
  f.cmdDuplicar_Click();
  EXPECT_EQ(f.line_count(), 3);
  f.txtMemo.SetText("geral");
  // Both answers are set up before the click, as the question and the success message appear
  // within the same save.
  host.answer("Confirma lançamento em lote das requisições?", ui::vbYes);
  host.answer("Requisições geradas com sucesso!", ui::vbOK);
  f.cmdSave.user_click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition WHERE requ_pror_fkey = 'OP1'"), 3);
  // The line's own note comes first and the batch note follows after a space: obs and geral give
  // "obs geral".
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition WHERE requ_memo = 'obs geral' AND"
                  " requ_prod_desc_avulso = 'CHAPA'"),
            1);
  // Each of the three requisitions gets its own default share and its own number, although all are
  // saved at the same pinned instant.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Account"), 3);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT requ_docu_numb) FROM Requisition"), 3);
}

TEST_F(RequisitionFormsTest, BatchRemovalAndEmptySave) {
  conn().execute("UPDATE Account SET acco_default = 0");
  frmRequisition_Add& f = Forms().get<frmRequisition_Add>();
  f.Show();
  // Removing from an empty grid does nothing, and the save then reports the missing lines along
  // with the missing cost centre.
  f.cmdRemover_Click();
  EXPECT_EQ(f.line_count(), 0);
  EXPECT_EQ(expect_pending([&] { f.cmdSave.user_click(); }),
            (Strings{"Nenhum produto foi adicionado!", "Nenhum Centro de Custo foi definido."}));
  f.Add_Item("P1", qty("1"), vb::Date(), "", "");
  f.cmdRemover_Click();
  EXPECT_EQ(f.line_count(), 0);
}

TEST_F(RequisitionFormsTest, SubstitutionReplacesTheProductDownTheQuotationChain) {
  // The family ending in 999999 is what marks P9 as disposable.
  product("P9", "ARRUELA DESCARTAVEL", "01999999");
  product("P2", "ARRUELA M8");
  const std::string regular = requisition("P1", "1");
  // P1 is a regular product, so the call ends with this message and returns false without opening
  // the dialog.
  host.answer(
      "Somente produto descartável (Família 999999) ou sem cadastro pode ser substituído por "
      "item oficial.",
      ui::vbOK);
  EXPECT_FALSE(substitute_requisition_product(regular, "t"));

  const std::string free_text = requisition("", "1");
  conn().execute(
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_prod_fkey) VALUES ('Q1', 501,"
      " NULL), ('Q2', 502, NULL)");
  // Items point to a quotation by its number. 999 matches neither quotation, so QI3 must come
  // through unchanged.
  conn().execute(
      "INSERT INTO Quotation_Distributor_Iten (qdit_pkey, qdit_proq_id_atendido, qdit_prod_desc)"
      " VALUES ('QI1', 501, 'X'), ('QI2', 502, 'X'), ('QI3', 999, 'X')");
  // The releases carry the quotation keys, which forms the chain: the requisition leads to Q1 and
  // Q2, their numbers 501 and 502 lead to QI1 and QI2.
  requisition_store::add_release(conn(), {free_text, {}, "Cotação Gerada - A", {}, -1, "Q1"});
  requisition_store::add_release(conn(), {free_text, {}, "Cotação Gerada - B", {}, -1, "Q2"});
  host.on_modal<frmProduct_Requisition_Prod_Subst>([this](frmProduct_Requisition_Prod_Subst& d) {
    EXPECT_EQ(d.panProduto_Atual.Caption(), "ITEM SEM CADASTRO: PARAFUSO ESPECIAL");
    // A disposable product's code finds no description.
    d.perProduto.SetCode("P9");
    d.perProduto.RaiseLookup(ui::kLookupCode);
    host.answer("Especifique o produto de destino primeiro.", ui::vbOK);
    d.cmdOk.user_click();
    d.perProduto.SetCode("P2");
    d.perProduto.RaiseLookup(ui::kLookupCode);
    // Answering no keeps the dialog open with P2 still chosen, so the same button can be pressed
    // again. Only the yes that follows stores the change.
    host.answer(ui::vbNo);
    d.cmdOk.user_click();
    EXPECT_TRUE(d.Visible());
    host.answer(ui::vbYes);
    d.cmdOk.user_click();
  });
  EXPECT_TRUE(substitute_requisition_product(free_text, "t"));
  EXPECT_EQ(row(free_text).Fields("requ_prod_fkey").Value().text_or_empty(), "P2");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Product_Quotation WHERE proq_prod_fkey = 'P2'"), 2);
  // The items take the new product's description as well as its key, replacing X. The count of 2
  // leaves out QI3.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Quotation_Distributor_Iten WHERE qdit_prod_fkey = 'P2'"
                  " AND qdit_prod_desc = 'ARRUELA M8'"),
            2);

  // A disposable requisition may be substituted; closing the dialog changes nothing.
  const std::string disposable = requisition("P9", "1");
  host.on_modal<frmProduct_Requisition_Prod_Subst>([](frmProduct_Requisition_Prod_Subst& d) {
    EXPECT_EQ(d.panProduto_Atual.Caption(), "P9 - ARRUELA DESCARTAVEL");
    d.cmdFechar.user_click();
  });
  EXPECT_FALSE(substitute_requisition_product(disposable, "t"));
  EXPECT_EQ(row(disposable).Fields("requ_prod_fkey").Value().text_or_empty(), "P9");
}

}  // namespace
}  // namespace purchasing
