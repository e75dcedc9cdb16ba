// Loading and modes of the title forms: missing keys, the linked-document panels, the
// tax-collection view, the receivable's rebate and boleto panels, the read-only mode, the copy
// of a read-only title and the look-up fields' padding.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/unsaved_input.h"
#include "finance/tests/title_form_fixture_test.h"

namespace finance::test {
namespace {

// Loads stored titles into the forms and checks what each mode shows and allows. payable() and
// receivable() create a title through the base fixture, complete its columns by SQL and return its
// key; a test may add links or rebates before open shows the title. The order matters, because the
// form reads the row during open and later updates would not be on screen. The remaining tests use
// a new payable to check code padding, the sequence spinner, keyboard focus and the question asked
// before typed input is lost.
class TitleLoadTest : public TitleFormTest {
 public:
  // The due date (20 March) and the original due date (18 March) differ on purpose, so a test can
  // tell which of them a panel shows.
  std::string payable() {
    const std::string key = title(1, "1000");
    conn().execute(
        "UPDATE Account_ToPay SET topa_dist_fkey = '01000012', topa_docu_numb = 'NF 1',"
        " topa_cafl_fkey = '010010010', topa_due__date = '2026-03-20',"
        " topa_prin_date = '2026-03-10', topa_orig_due__date = '2026-03-18' WHERE topa_pkey = $1",
        {key});
    return key;
  }
  // The counterpart for nature 2, with a customer and an income class and the same dates as the
  // payable.
  std::string receivable() {
    const std::string key = title(2, "1000");
    conn().execute(
        "UPDATE Account_ToReceive SET tore_cust_fkey = '01000007', tore_docu_numb = 'NF 2',"
        " tore_cafl_fkey = '010010020', tore_due__date = '2026-03-20',"
        " tore_prin_date = '2026-03-10', tore_orig_due__date = '2026-03-18'"
        " WHERE tore_pkey = $1",
        {key});
    return key;
  }
};

// A failed load returns false and keeps what was typed. The key handed in is still kept as the
// current one, even though no title was found for it.
TEST_F(TitleLoadTest, NoKeyOrUnknownKeyLeavesTheScreenAlone) {
  frmAccount_ToPay& f = new_payable();
  f.txtDesc.SetText("DIGITADO");
  EXPECT_FALSE(f.VoqLoad());
  EXPECT_FALSE(f.VoqLoad("NAO EXISTE"));
  EXPECT_EQ(f.CurrentKey(), "NAO EXISTE");
  EXPECT_EQ(f.txtDesc.Text(), "DIGITADO");
}

TEST_F(TitleLoadTest, PayableShowsItsColumnsInvoicePanelAndTaxCollectionDocument) {
  const std::string key = payable();
  // The blanks around 778 are stored on purpose; the field is expected to show the number without
  // them. The invoice key names no document, which is another case than having no invoice at all.
  conn().execute(
      "UPDATE Account_ToPay SET topa_fiou_fkey = 'NF-SUMIU', topa_doc_arrecadacao_codigo = '1',"
      " topa_doc_arrecadacao_uf = 'SP', topa_doc_arrecadacao_documento = ' 778 ' WHERE"
      " topa_pkey = $1",
      {key});
  frmAccount_ToPay& f = open<frmAccount_ToPay>(key, true);
  EXPECT_EQ(f.perCedente.Code(), "000012");
  EXPECT_EQ(f.perCedente.Description(), "FORNECEDOR DOZE");
  EXPECT_EQ(f.SupplierKey, "01000012");
  EXPECT_EQ(f.perFluxoCaixa.Description(), "DESPESAS");
  EXPECT_EQ(f.txtValu.Text(), "1.000,00");
  EXPECT_EQ(f.panVenctoOriginal.Caption(), "18/03/2026");
  EXPECT_EQ(f.panSispag_Valor_Titulo.Caption(), "1.000,00");
  // An invoice key that names no document.
  EXPECT_EQ(f.panNFNumero.Caption(), "INEXISTENTE");
  EXPECT_EQ(f.panNFSerie.Caption(), "-");
  EXPECT_TRUE(f.cmdDetalhesNF.Enabled());
  EXPECT_EQ(f.cboArrecadacao_Modelo.Text(), "1 - GNRE");
  EXPECT_EQ(f.cboArrecadacao_UF.Text(), "SP");
  EXPECT_EQ(f.txtArrecadacao_Numero.Text(), "778");
  // No sales order: both order panels blank on a payable.
  EXPECT_EQ(f.panPedido_Venda_Numero.Caption(), "");
  // This stored title has no cost centres to list, and the branch's default is not filled in for
  // it as it is for a new title.
  EXPECT_EQ(f.cboAccount.ListCount(), 0);

  // The tax-collection view reuses the loaded form, moves it to tab 4, hides the tabs before it
  // and removes the copy command.
  f.VoqLoad_Doc_Arrecadacao(key);
  EXPECT_EQ(f.tabTopa.Tab(), 4);
  for (int tab : {0, 1, 2, 3}) EXPECT_FALSE(f.tabTopa.TabVisible(tab)) << tab;
  EXPECT_FALSE(f.cmdCopiar.Visible());
}

TEST_F(TitleLoadTest, ReceivableShowsInvoiceGroupMissingOrderAndRebate) {
  const std::string key = receivable();
  // GRP1 counts as a group because the extra row of NF-A names it as its group. The panels then
  // show the group's number, "GRUPO" in place of a series and no total.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb) VALUES ('GRP1', '0000000042');"
      "INSERT INTO fiscal_document_out_ex (fiex_fiou_fkey, fiex_grupo_fiou_fkey) VALUES"
      " ('NF-A', 'GRP1')");
  conn().execute(
      "UPDATE Account_ToReceive SET tore_fiou_fkey = 'GRP1', tore_rebate_percentual = 2.559"
      " WHERE tore_pkey = $1",
      {key});
  frmAccount_ToReceive_New& f = open<frmAccount_ToReceive_New>(key, true);
  EXPECT_EQ(f.txtID.Text(), key);
  EXPECT_EQ(f.perSacado.Description(), "CLIENTE SETE");
  EXPECT_EQ(f.panNFNumero.Caption(), "0000000042");
  EXPECT_EQ(f.panNFNumero.Tag(), "GRP1");
  EXPECT_EQ(f.panNFSerie.Caption(), "GRUPO");
  EXPECT_EQ(f.panNFTotal.Caption(), "-");
  EXPECT_EQ(f.panPedido_Venda_Numero.Caption(), "INEXISTENTE");
  // The percentage is cut to two decimals and not rounded: 2.559 shows as 2,55. The value follows
  // the cut figure: 1000.00 x 2.55% = 25.50, leaving 974.50; with the full 2.559 it would be
  // 25.59.
  EXPECT_EQ(f.panRebate_Percentual.Caption(), "2,55%");
  EXPECT_EQ(f.panRebate_Valor.Caption(), "R$ 25,50");
  EXPECT_EQ(f.panTotal_Rebatido.Caption(), "R$ 974,50");
  EXPECT_EQ(f.panBoleto_Banco.Caption(), "-");
}

// Read-only must still let the user look at everything: lists are filled, the description is
// locked rather than disabled, and the commands that change data are off.
TEST_F(TitleLoadTest, ReadOnlyReceivableShowsItsListsWithCommandsDisabled) {
  const std::string key = receivable();
  const std::string parent = title(2, "400");
  // The title under test is the new side of the renegotiation, so the old title of 400 appears in
  // lvwRenegotiation while the list of successors stays empty.
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
      " VALUES ($1, $2)",
      {parent, key});
  frmAccount_ToReceive_New& f = open<frmAccount_ToReceive_New>(key, false);
  ASSERT_EQ(f.lvwRenegotiation.ItemCount(), 1);
  EXPECT_EQ(f.lvwRenegotiation.Item(1).SubItems(3), "400,00");
  EXPECT_EQ(f.lvwRenegotiation_New.ItemCount(), 0);
  EXPECT_FALSE(f.cmdSalvar.Enabled());
  EXPECT_FALSE(f.cmdCopiar.Enabled());
  EXPECT_FALSE(f.perSacado.Enabled());
  EXPECT_TRUE(f.txtDesc.Locked());
  for (const char* command : {"Novo", "Excluir", "Recibo", "Observacoes"})
    EXPECT_FALSE(f.movement_command(command)->Enabled()) << command;
  // The sales-order link stays available on a read-only title.
  EXPECT_TRUE(f.cmdAtrelar_Pedido.Enabled());
}

// Starts from a read-only title, so copying has to lift the locks as well as drop the key. The
// document number and the links to order, invoice and project go along with the copy.
TEST_F(TitleLoadTest, CopyOfReadOnlyPayableIsAnEditableUnsavedTitleWithItsLinks) {
  const std::string key = payable();
  conn().execute(
      "UPDATE Account_ToPay SET topa_vivi_fkey = 'PV1', topa_fiou_fkey = 'NF1', topa_proj_fkey = 3"
      " WHERE topa_pkey = $1",
      {key});
  frmAccount_ToPay& f = open<frmAccount_ToPay>(key, false);
  f.cmdCopiar_Click();
  EXPECT_TRUE(f.CurrentKey().empty());
  EXPECT_TRUE(f.cmdSalvar.Enabled());
  EXPECT_TRUE(f.cboMofi_Emissao.Enabled());
  EXPECT_FALSE(f.txtValu.Locked());
  EXPECT_FALSE(f.cmdCopiar.Enabled());
  EXPECT_EQ(f.txtDocu_Numb.Text(), "NF 1");
  EXPECT_EQ(f.SalesOrderKey, "PV1");
  EXPECT_EQ(f.InvoiceKey, "NF1");
  EXPECT_EQ(f.panProjeto.Tag(), "3");
  // Movement commands stay off although the copy is editable, because there is no stored title yet
  // to which a movement could belong.
  for (const char* command : {"Novo", "Excluir", "Recibo", "Observacoes"})
    EXPECT_FALSE(f.movement_command(command)->Enabled()) << command;
}

// A code as typed and the code the field must show after the look-up.
struct PaddingCase {
  const char* typed;
  const char* shown;
};

class LookupPaddingTest : public TitleFormTest,
                          public ::testing::WithParamInterface<PaddingCase> {};

// Outer blanks are dropped and the code is filled to six digits, so " 12 " becomes 000012. The
// width is a minimum: the seven characters of 0000123 stay as they are and are not cut.
TEST_P(LookupPaddingTest, TypedCodesAreZeroFilledToTheirWidth) {
  frmAccount_ToPay& f = new_payable();
  type_code(f.perCedente, GetParam().typed);
  EXPECT_EQ(f.perCedente.Code(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Supplier, LookupPaddingTest,
                         ::testing::Values(PaddingCase{"12", "000012"},
                                           PaddingCase{" 12 ", "000012"},
                                           PaddingCase{"0000123", "0000123"}));

// The sequence starts at 0001 and the down button does not go below it. Upwards, four digits are
// the display width and not a limit: 9999 is followed by 10000.
TEST_F(TitleFormTest, BankCodeAndSequenceSpinner) {
  frmAccount_ToPay& f = new_payable();
  type_code(f.perBanco, "1");
  EXPECT_EQ(f.perBanco.Code(), "001");
  EXPECT_EQ(f.perBanco.Description(), "BANCO UM");
  EXPECT_EQ(f.panSequ.Caption(), "0001");
  f.updSequ_Down.user_click();
  EXPECT_EQ(f.panSequ.Caption(), "0001");
  f.panSequ.SetCaption("9999");
  f.updSequ_Up.user_click();
  EXPECT_EQ(f.panSequ.Caption(), "10000");
  // A payable starts with the branch's default cost centre at 100 %.
  ASSERT_EQ(f.cboAccount.ListCount(), 1);
  // The first 49 characters hold the name column, the bar and the percentage. Anything the entry
  // carries behind them is left out of the comparison.
  EXPECT_EQ(f.cboAccount.List(0).substr(0, 49),
            "ADMINISTRATIVO                      |     100,00%");
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

// Escape goes one field back here and does not close the form, so it is the reverse of Enter.
TEST_F(TitleFormTest, EnterAndEscapeMoveTheFocusAlongTheTabOrder) {
  frmAccount_ToPay& f = new_payable();
  f.txtDesc.SetFocus();
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(f.ActiveControl(), &f.txtDocu_Numb);
  f.user_key(ui::vbKeyEscape);
  EXPECT_EQ(f.ActiveControl(), &f.txtDesc);
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

// Both ways out, the exit button and closing the window, must ask when something was typed.
// Answering no keeps the form and its text; answering yes unloads it.
TEST_F(TitleFormTest, LeavingAsksBeforeTypedInputIsLost) {
  frmAccount_ToPay& f = new_payable();
  f.cmdSair.user_click();  // untouched: no question
  EXPECT_EQ(Forms().find<frmAccount_ToPay>(), nullptr);

  frmAccount_ToPay& g = new_payable();
  // The text has to arrive through focus and key strokes, as a user's input does, because what is
  // tested is the reaction to typed input.
  ASSERT_TRUE(g.txtDesc.user_focus());
  g.txtDesc.user_type("ALUGUEL");
  host.answer(core::kDiscardQuestion, ui::vbNo);
  g.cmdSair.user_click();
  EXPECT_EQ(g.txtDesc.Text(), "ALUGUEL");
  host.answer(core::kDiscardQuestion, ui::vbNo);
  g.user_close();
  // g is used again below, which is valid only while the form is still registered, so the test
  // stops here if the close went through.
  ASSERT_NE(Forms().find<frmAccount_ToPay>(), nullptr);
  host.answer(core::kDiscardQuestion, ui::vbYes);
  g.cmdSair.user_click();
  EXPECT_EQ(Forms().find<frmAccount_ToPay>(), nullptr);
}

}  // namespace
}  // namespace finance::test
