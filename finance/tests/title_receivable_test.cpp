// The receivable-title form through the headless Host: saving (the fixed cost centre, links and
// rebate kept on an edit), the sales-order link by number and branch, the invoice link with its
// single order, and the hand association of a renegotiated parent.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/form_instances.h"
#include "finance/screens/titles/title_openers.h"
#include "finance/tests/title_form_fixture_test.h"
#include "fiscal/nfe_admin/invoice_services.h"
#include "platform/vb/strings.h"

namespace finance::test {
namespace {

constexpr const char* kSaved = "Título salvo com sucesso.";

// Adds to the title fixture a receivable stored through the form and a scripted input dialog.
// Tests usually save a title, change rows with SQL, reopen it by key and compare form and
// database.
class ReceivableFormTest : public TitleFormTest {
 public:
  // Types `text` into the input dialog of the next link or association.
  void type_in_input(const std::string& text) {
    // The handler outlives this call and runs when the next click opens the dialog, so it holds
    // its own copy of the text.
    host.on_modal<frmGeneric_Textbox>([text](frmGeneric_Textbox& d) {
      d.txtInformacao.user_replace(text);
      d.cmdOk.user_click();
    });
  }
  // Saves customer "7" and 300,00 through the form's own button, so tests start from what the form
  // writes and not from a hand-made row. The form stays loaded afterwards.
  std::string saved_receivable() {
    frmAccount_ToReceive_New& f = new_receivable();
    fill(f, "7", "300,00");
    host.answer(kSaved, ui::vbOK);
    f.cmdSalvar.user_click();
    return f.CurrentKey();
  }
};

TEST_F(ReceivableFormTest, SaveAlwaysUsesTheFixedCostCentreAndKeepsLinksAndRebate) {
  const std::string key = saved_receivable();
  ASSERT_FALSE(key.empty());
  // Customer "7" comes back as 01000007 and "300,00" as 300.00. Columns joined with || give NULL
  // if one of them is NULL, so a missing value cannot match.
  EXPECT_EQ(text("SELECT tore_acco_fkey || '|' || tore_cust_fkey || '|' ||"
                 " tore_valu::numeric(10,2) FROM Account_ToReceive WHERE tore_pkey = $1",
                 key),
            "01001001|01000007|300.00");
  // Written before the form is opened for the edit: the cost centre is one the save must put back,
  // while tore_acer_fkey, the rebate and the status are ones it must keep.
  conn().execute(
      "UPDATE Account_ToReceive SET tore_acco_fkey = '01001002', tore_acer_fkey = 'ACERTO',"
      " tore_rebate_percentual = 1.5, tore_stat = '4' WHERE tore_pkey = $1",
      {key});
  frmAccount_ToReceive_New& f = open<frmAccount_ToReceive_New>(key, true);
  f.tabReceber.SetTab(1);
  f.txtMemo.user_replace("  REVISTO  ");
  // Stored as 2 below. Cutting and rounding half to even both turn 2,5 into 2, so this value does
  // not tell which one is applied.
  f.txtParcela_Final.user_replace("2,5");
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(text("SELECT tore_acco_fkey || '|' || tore_acer_fkey || '|' ||"
                 " tore_rebate_percentual::numeric(10,2) || '|' || tore_stat || '|' || tore_memo"
                 " || '|' || tore_sequ_final FROM Account_ToReceive WHERE tore_pkey = $1",
                 key),
            "01001001|ACERTO|1.50|4|REVISTO|2");
  EXPECT_TRUE(f.cmdBoleto_Print.Enabled());
}

TEST_F(ReceivableFormTest, SalesOrderIsFoundByPaddedNumberInTheFormBranchOnly) {
  const std::string key = saved_receivable();
  // The three orders share the title's customer, so only number and branch tell them apart; the
  // form works in branch 001.
  conn().execute(
      "INSERT INTO sell_order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_cust_fkey) VALUES"
      " ('PV-A', '0000000123', '001', '01000007'), ('PV-B', '0000000456', '002', '01000007'),"
      " ('PV-C', 'PV-9', '001', '01000007')");
  frmAccount_ToReceive_New& f = open<frmAccount_ToReceive_New>(key, true);
  f.tabReceber.SetTab(1);
  type_in_input("123");
  f.cmdAtrelar_Pedido.user_click();
  // No save is clicked in between: the link is written to the row by the button itself.
  EXPECT_EQ(text("SELECT tore_vivi_fkey FROM Account_ToReceive WHERE tore_pkey = $1", key), "PV-A");
  EXPECT_EQ(f.panPedido_Venda_Numero.Caption(), "0000000123");
  EXPECT_EQ(f.panPedido_Venda_Cliente.Caption(), "SETE");
  EXPECT_EQ(f.SalesOrderKey, "PV-A");

  type_in_input("456");  // another branch's order
  host.answer("Pedido de venda não encontrado.", ui::vbOK);
  f.cmdAtrelar_Pedido.user_click();
  EXPECT_EQ(f.SalesOrderKey, "PV-A");

  type_in_input("PV-9");  // not only digits: searched as typed
  f.cmdAtrelar_Pedido.user_click();
  EXPECT_EQ(f.SalesOrderKey, "PV-C");
}

TEST_F(ReceivableFormTest, InvoiceLinkStoresTheInvoicesSingleOrderAtOnce) {
  const std::string key = saved_receivable();
  // NF1 lists PV-1 twice, so it has two rows but one distinct order and can be linked; NF2 has
  // PV-1 and PV-2, which leaves no single order to store.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey) VALUES"
      " ('NF1', 'PV-1'), ('NF1', 'PV-1'), ('NF2', 'PV-1'), ('NF2', 'PV-2')");
  frmAccount_ToReceive_New& f = open<frmAccount_ToReceive_New>(key, true);
  std::string offered = "NF2";
  // Takes the place of the user's choice of invoice. It captures offered by reference, so
  // assigning a new key before a click changes the invoice that click receives.
  f.invoice_association = [&offered](finance::titles::TitleForm&,
                                     finance::titles::InvoiceChoice& c) {
    c.invoice = offered;
    c.number = "0000000077";
    c.series = "1";
    c.total = money("300");
    return true;
  };
  f.tabReceber.SetTab(1);
  f.cmdAtrelarNF.user_click();  // two orders: nothing written
  EXPECT_EQ(f.InvoiceKey, "NF2");
  EXPECT_EQ(f.panNFTotal.Caption(), "R$ 300,00");
  EXPECT_EQ(text("SELECT COALESCE(tore_vivi_fkey, '-') FROM Account_ToReceive WHERE"
                 " tore_pkey = $1",
                 key),
            "-");
  offered = "NF1";
  f.cmdAtrelarNF.user_click();
  EXPECT_EQ(text("SELECT tore_vivi_fkey FROM Account_ToReceive WHERE tore_pkey = $1", key), "PV-1");

  // A receivable not stored yet links nothing.
  f.cmdCopiar_Click();
  // NF2 is offered again but InvoiceKey stays NF1, the key held since the last accepted link, so
  // the choice was not taken over.
  offered = "NF2";
  f.cmdAtrelarNF.user_click();
  EXPECT_EQ(f.InvoiceKey, "NF1");
}

TEST_F(ReceivableFormTest, AssociatingAParentReplacesEveryEarlierParent) {
  const std::string key = saved_receivable();
  const std::string a = title(2, "100"), b = title(2, "200"), c = title(2, "300");
  // With $3 as this title, the rows make a and c its old titles and also make it the old title of
  // a. The two directions fill separate lists, hence 2 and 1 below.
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
      " VALUES ($1, $3), ($2, $3), ($3, $1)",
      {a, c, key});
  frmAccount_ToReceive_New& f = open<frmAccount_ToReceive_New>(key, true);
  EXPECT_EQ(f.lvwRenegotiation.ItemCount(), 2);
  EXPECT_EQ(f.lvwRenegotiation_New.ItemCount(), 1);
  f.tabReceber.SetTab(3);

  type_in_input(vb::LCase(key));  // its own key, in any case
  host.answer("Título não encontrado.", ui::vbOK);
  f.cmdRenegocicacao_Associar.user_click();
  type_in_input("NAO-EXISTE");
  host.answer("Título não encontrado.", ui::vbOK);
  f.cmdRenegocicacao_Associar.user_click();

  type_in_input(b);
  f.cmdRenegocicacao_Associar.user_click();
  ASSERT_EQ(f.lvwRenegotiation.ItemCount(), 1);
  EXPECT_EQ(f.lvwRenegotiation.Item(1).Tag().text_or_empty(), b);
  // The rows inserted by SQL were given no rere_regi_date, so the dated row counted here is the
  // one the association wrote.
  EXPECT_EQ(count("SELECT COUNT(0) FROM Account_ToReceive_Renegotiation WHERE"
                  " rere_new__tore_fkey = $1 AND rere_regi_date IS NOT NULL",
                  key),
            1);
  // The row where this title is the parent stays.
  EXPECT_EQ(f.lvwRenegotiation_New.ItemCount(), 1);
}

TEST_F(ReceivableFormTest, CnabHistoryShowsSendingsAndReturns) {
  const std::string key = saved_receivable();
  conn().execute(
      "INSERT INTO cnab_file (cnfi_pkey, cnfi_date, cnfi_envi) VALUES"
      " ('F1', '2026-03-01', true), ('F2', '2026-03-05', false);"
      "INSERT INTO bank_returnvalue (barv_pkey, barv_code, barv_desc) VALUES ('R06', '06',"
      " 'LIQUIDAÇÃO')");
  conn().execute(
      "INSERT INTO cnab_file_tore (cnft_cnfi_fkey, cnft_tore_fkey, cnft_barv_fkey, cnft_value,"
      " cnft_bank_desc, cnft_payvalue) VALUES ('F1', $1, NULL, 300, NULL, NULL),"
      " ('F2', $1, 'R06', 300, 'PAGO', 1234.5)",
      {key});
  frmAccount_ToReceive_New& f = open<frmAccount_ToReceive_New>(key, false);
  ASSERT_EQ(f.lvwCNAB.ItemCount(), 2);
  EXPECT_EQ(f.lvwCNAB.Item(1).SubItems(1), "Envio");
  EXPECT_EQ(f.lvwCNAB.Item(1).SubItems(3), "");
  EXPECT_EQ(f.lvwCNAB.Item(1).SubItems(5), "");
  EXPECT_EQ(f.lvwCNAB.Item(2).SubItems(1), "Retorno");
  // Code and description are joined with " - "; for the sending, which has no code, the cell is
  // empty and not a lone dash.
  EXPECT_EQ(f.lvwCNAB.Item(2).SubItems(3), "06 - LIQUIDAÇÃO");
  EXPECT_EQ(f.lvwCNAB.Item(2).SubItems(5), "1.234,50");
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

TEST_F(ReceivableFormTest, OtherScreensShowTheTitleReadOnlyInAFreshForm) {
  const std::string key = saved_receivable();
  // saved_receivable leaves its form loaded, so it is unloaded first; the title then has to be
  // read from the database into a new instance.
  Forms().unload<frmAccount_ToReceive_New>();
  bool shown = false;
  host.on_modal<frmAccount_ToReceive_New>([&](frmAccount_ToReceive_New& f) {
    shown = true;
    EXPECT_EQ(f.txtID.Text(), key);
    EXPECT_FALSE(f.cmdSalvar.Enabled());
    EXPECT_TRUE(f.cmdDetalhesNF.Enabled());
    f.cmdSair.user_click();
  });
  finance::titles::show_receivable(key, {.updatable = false, .invoice_details = true});
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

TEST_F(ReceivableFormTest, BoletoIsAskedOfTheGeneratorAndTheTitleReloadedWhenProduced) {
  const std::string key = saved_receivable();
  frmAccount_ToReceive_New& f = open<frmAccount_ToReceive_New>(key, true);
  f.tabReceber.SetTab(5);
  const char* refused =
      "O boleto não foi gerado por um dos motivos abaixo:\r\n\r\n- Este título não possui tipo de "
      "pagamento que permite geração de boletos\r\n\r\n- Não existe nenhuma conta configurada "
      "para a emissão dos boletos\r\n\r\n- O processo de impressão foi cancelado pelo usuário.";
  host.answer(refused, ui::vbOK);  // no generator installed
  f.cmdBoleto_Print.user_click();

  std::string chosen;
  // The account goes back through bacc, and an empty one counts as a refusal. The number 777 is
  // written on both calls, so the message after the first depends on bacc and not on the row.
  fiscal::boleto_generator().generate = [&](const std::string& tore, std::string& bacc,
                                            const std::string& folder) {
    EXPECT_EQ(tore, key);
    EXPECT_EQ(folder, "");
    bacc = chosen;
    conn().execute(
        "UPDATE Account_ToReceive SET tore_boleto_nosso_numero = '777' WHERE"
        " tore_pkey = $1",
        {tore});
  };
  host.answer(refused, ui::vbOK);  // the user cancelled the choice of account
  f.cmdBoleto_Print.user_click();
  chosen = "BANCO1";
  // Success asks for no answer. The caption shows 777 because the form reads the row again; the
  // generator writes only to the database.
  f.cmdBoleto_Print.user_click();
  EXPECT_EQ(f.panBoleto_NossoNumero.Caption(), "777");
}

}  // namespace
}  // namespace finance::test
