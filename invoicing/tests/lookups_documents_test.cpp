// The look-ups on documents: the titles of an invoice for a cheque, the read-only inbound
// document view, and the last printed number of a paper series.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/lookups/frmChangeFiscalNumber.h"
#include "invoicing/screens/lookups/frmCheque_NotaFiscal.h"
#include "invoicing/screens/lookups/frmConsultaNotaFiscalEntrada.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "sales/tests/sell_order_fixture.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/users/user_password.h"

namespace invoicing::test {
namespace {

// Puts one customer code, four paper series and one supplier on top of the sell-order fixture,
// then lets each test drive a look-up form as a user would. Expected messages are queued with
// host.answer before the click that raises them, so the order of those two lines matters. The
// forms come from the form registry, which keeps them between calls; state left by one step is
// still there at the next unless the form is unloaded.
class LookupsTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    // The update counts on the base fixture having created customer C1. ON CONFLICT covers the
    // series alone, as the base fixture may already hold some of them; a second supplier with this
    // key would still fail.
    conn().execute_script(
        "UPDATE Customer SET cust_code = '000001', cust_alia = 'UM' WHERE cust_pkey = 'C1';"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_default) VALUES"
        " ('1', 'Talão', '1', 1), ('2', 'NFe', '55', 0), ('3', 'ECF', '2D', 0),"
        " ('12', 'Formulário', '1A', 0) ON CONFLICT DO NOTHING;"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_city) VALUES"
        " ('01000007', '000007', 'Fornecedor Sete Ltda', 'SETE', 'Jundiaí');");
  }
  void TearDown() override {
    // The registry would carry a form, with its typed fields and found keys, into the next test.
    // The forms go before the base TearDown so that they close while the base fixture is still up.
    Forms().unload<frmCheque_NotaFiscal>();
    Forms().unload<frmChangeFiscalNumber>();
    Forms().unload<frmConsultaNotaFiscalEntrada>();
    SellOrderTest::TearDown();
  }
  ui_test::TestHost host;
};

TEST_F(LookupsTest, AnOutgoingInvoiceGivesEachOfItsReceivablesOnce) {
  // NF1 belongs to branch 002 and NF2 to 001, so finding NF1 shows that this search does not
  // filter by branch. T1's number ends in a blank to test trimming, and T2's net value differs
  // from its face value so the two cannot be confused.
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb, fiou_cust_fkey,"
      " fiou_valu, fiou_date, fiou_site) VALUES ('NF1', '1', '0000000123', 'C1', 300,"
      " '2024-03-01', '002'), ('NF2', '1', '0000000124', 'C1', 10, '2024-03-01', '001');"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_cust_fkey, tore_docu_numb,"
      " tore_valu, tore_valu_liqu) VALUES ('T1', 'NF1', 'C1', '0000000123/1 ', 100, 100),"
      " ('T2', 'NF1', 'C1', '0000000123/2', 200, 190);");
  frmCheque_NotaFiscal& f = Forms().get<frmCheque_NotaFiscal>();
  f.Show();
  f.tabCheque.user_select_tab(frmCheque_NotaFiscal::kSaida);
  f.txtSaida_Docu_Numb.user_focus();
  // A number with a letter in it stops the search with a message. The later 123 finds the stored
  // 0000000123, so the typed number is zero-filled to ten digits before the comparison.
  f.txtSaida_Docu_Numb.user_replace("12a");
  host.answer("O número da nota fiscal é inválido!", ui::vbOK);
  f.cmdBuscar.user_click();
  f.txtSaida_Docu_Numb.user_replace("123");
  // The second click must replace the first result and not add to it: without that there would be
  // four keys and a total of 600,00.
  for (int twice = 0; twice < 2; ++twice) f.cmdBuscar.user_click();  // another branch's too
  EXPECT_TRUE(f.Sucess());
  ASSERT_EQ(f.CurrentKeys().size(), 2u);
  // Natureza is 2 for titles found through an outgoing invoice; the inbound test below expects 1.
  EXPECT_EQ(f.CurrentKeys()[0].Natureza(), 2);
  EXPECT_EQ(f.CurrentKeys()[0].Documento(), "0000000123/1");
  EXPECT_EQ(f.CurrentKeys()[1].ValorLiquido(), vb::Currency::from_units(190));
  // List rows count from 1 while CurrentKeys counts from 0, so Item(2) and CurrentKeys()[1] are
  // both T2. The list and the total show face values: 100 + 200 gives 300,00, where net values
  // would give 290,00.
  EXPECT_EQ(f.lvwTitulosSaida.Item(2).SubItems(1), "200,00");
  EXPECT_EQ(f.panTotal.Caption(), "R$ 300,00");
  f.cmdSelect.user_click();
  EXPECT_FALSE(f.Visible());

  // An invoice without titles is found, but there is nothing to select; a tab change clears it.
  f.Show();
  f.txtSaida_Docu_Numb.user_replace("124");
  f.cmdBuscar.user_click();
  EXPECT_TRUE(f.Sucess());
  host.answer("Nenhuma nota fiscal foi selecionada!", ui::vbOK);
  f.cmdSelect.user_click();
  f.tabCheque.user_select_tab(frmCheque_NotaFiscal::kTitulo);
  EXPECT_FALSE(f.Sucess());
  // The refusal is worded by the tab in front: the invoice tab speaks of a nota fiscal, this one
  // of a Título.
  host.answer("Nenhum Título foi selecionado!", ui::vbOK);
  f.cmdSelect.user_click();
  f.cmdFechar.user_click();
  EXPECT_FALSE(f.Sucess());
}

TEST_F(LookupsTest, AnInboundInvoiceNeedsItsSupplierSeriesAndNumberInThisBranch) {
  // The two invoices share supplier and series and differ in branch and number, so the refusal of
  // 46 can come from the branch alone.
  conn().execute_script(
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_site, fiin_dist_fkey, fiin_type,"
      " fiin_code, fiin_valu, fiin_date) VALUES ('IN1', '001', '01000007', 'U', '0000000045',"
      " 80, '2024-02-10'), ('IN2', '002', '01000007', 'U', '0000000046', 80, '2024-02-10');"
      "INSERT INTO Account_ToPay (topa_pkey, topa_fiin_fkey, topa_dist_fkey, topa_docu_numb,"
      " topa_valu, topa_valu_liqu) VALUES ('P1', 'IN1', '01000007', '45/1', 80, 80);");
  frmCheque_NotaFiscal& f = Forms().get<frmCheque_NotaFiscal>();
  f.Show();
  f.tabCheque.user_select_tab(frmCheque_NotaFiscal::kEntrada);
  f.txtDist_Code.user_focus();
  f.txtDist_Code.user_replace("7");  // typed, not looked up
  // A typed code counts as no supplier until it has been resolved, even though code 7 would match
  // 000007.
  host.answer("O fornecedor indicado é inválido!", ui::vbOK);
  f.cmdBuscar_Entrada.user_click();
  // The Return key is sent to the form and acts on the field with the focus, so the focus must be
  // on the supplier code first. The look-up then fills the panel with the alias, not the full
  // description.
  f.txtDist_Code.user_focus();
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(f.panDist_Desc.Caption(), "SETE");
  // With the supplier resolved, the search gets as far as the series, which is still empty; the
  // supplier is checked before it.
  host.answer("A série digitada é inválida!", ui::vbOK);
  f.cmdBuscar_Entrada.user_click();
  f.txtSerie.user_replace("U");
  f.txtEntrada_Docu_Numb.user_replace("46");
  host.answer("A nota fiscal não existe. Confirme se os dados foram digitados corretamente.",
              ui::vbOK);
  f.cmdBuscar_Entrada.user_click();  // of another branch
  f.txtEntrada_Docu_Numb.user_replace("45");
  f.cmdBuscar_Entrada.user_click();
  ASSERT_EQ(f.CurrentKeys().size(), 1u);
  EXPECT_EQ(f.CurrentKeys()[0].Natureza(), 1);
  // The key stays empty for an inbound title although P1 is linked to IN1 in the table; callers
  // have to identify it by Pkey.
  EXPECT_EQ(f.CurrentKeys()[0].Nota_Fkey(), "");
  EXPECT_EQ(f.CurrentKeys()[0].Pkey(), "P1");
}

TEST_F(LookupsTest, TheInboundViewShowsItemsBasesAndOrdersOnce) {
  // The header has an empty number and a product value of 555, while its rows add up to 100 + 30 +
  // 10 = 140, so the source of each total shows. I2's product 01999999 is the one counted as a
  // direct sale. Two items point to different lines of the same order B1, whose number is padded
  // with blanks, to test that it is listed once and trimmed.
  conn().execute_script(
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_site, fiin_dist_fkey, fiin_type,"
      " fiin_code, fiin_valu, fiin_prod_valu, fiin_date) VALUES ('IN1', '001', '01000007', '1',"
      " '', 999, 555, '2024-02-10');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
      " fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_unit_pric, fiit_tax1_rate,"
      " fiit_tax1_redu) VALUES ('I1', 'IN1', 'P1', 'P1', 'Um', 2, 50, 18, 100),"
      " ('I2', 'IN1', '01999999', 'VD', 'Venda direta', 1, 30, 12, 50),"
      " ('I3', 'IN1', 'P2', 'P2', 'Dois', 1, 10, 0, 0);"
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb) VALUES ('B1', ' 0000000777 ');"
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey) VALUES ('BI1', 'B1'), ('BI2', 'B1');"
      "INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiin_fkey, fioi_buyo_fkey,"
      " fioi_fiit_fkey, fioi_buoi_fkey)"
      " VALUES ('IN1', 'B1', 'I1', 'BI1'), ('IN1', 'B1', 'I3', 'BI2');");
  frmConsultaNotaFiscalEntrada& f = Forms().get<frmConsultaNotaFiscalEntrada>();
  // The key has to be set before Show, which loads the document it names.
  f.CurrentKey = "IN1";
  f.Show();
  EXPECT_EQ(f.panDocu_Numb.Caption(), "SEM NÚMERO");
  EXPECT_EQ(f.panSerie.Caption(), "C.I");
  EXPECT_EQ(f.panDist_Code.Caption(), "000007");
  EXPECT_TRUE(f.cmdCust_Detail.Enabled());
  // Base with a 100 % reduction is the line total; 50 % halves it.
  EXPECT_EQ(f.Grid.TextMatrix(1, 8), "100,00");
  // Columns 6, 8 and 9 hold the rate, the base and the tax, and row 1 is the first item: 100,00 at
  // 18 % gives 18,00. Row 2 has a base of 30,00 × 50 % = 15,00.
  EXPECT_EQ(f.Grid.TextMatrix(1, 9), "18,00");
  EXPECT_EQ(f.Grid.TextMatrix(2, 8), "15,00");
  EXPECT_EQ(f.Grid.TextMatrix(1, 6), "18,00%");
  // The count of three includes the direct-sale item, which is also counted and summed apart.
  EXPECT_EQ(f.panItens.Caption(), "3");
  EXPECT_EQ(f.panItensVendaDireta.Caption(), "1");
  EXPECT_EQ(f.panTotalVendaDireta.Caption(), "30,00");
  EXPECT_EQ(f.panItensTotalProdutos.Caption(), "555,00");  // the header's, not the rows' sum
  ASSERT_EQ(f.lstPedidos.ListCount(), 1);
  EXPECT_EQ(f.lstPedidos.List(0), "0000000777");
  // No payable selected: the toolbar does nothing.
  f.tabNota.user_select_tab(3);
  f.tbrDuplicatas.user_click("Detalhes");

  // Unloading gives the next get a form without the values of IN1; from here on the test works
  // with g and no longer with f.
  Forms().unload<frmConsultaNotaFiscalEntrada>();
  frmConsultaNotaFiscalEntrada& g = Forms().get<frmConsultaNotaFiscalEntrada>();
  g.CurrentKey = "NONE";
  g.Show();
  // An unknown key raises no message: the number reads as ten zeros, unlike the SEM NÚMERO of a
  // document found without one, and the detail button stays off.
  EXPECT_EQ(g.panDocu_Numb.Caption(), "0000000000");
  EXPECT_FALSE(g.cmdCust_Detail.Enabled());
}

// Adds users with passwords, a helper that fills in the authorisation dialog opened by a number
// change, and one that reads back the setting row where the number is kept.
class FiscalNumberTest : public LookupsTest {
 protected:
  void SetUp() override {
    LookupsTest::SetUp();
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_ente, cuse_site, cuse_leve)"
        " VALUES ('0000000050', 'GERENTE', 'Gerente', '01', '001', 99), ('0000000051',"
        " 'AUXILIAR', 'Auxiliar', '01', '001', 10)");
    security::set_user_password(conn(), "0000000050", "senha");
    security::set_user_password(conn(), "0000000051", "senha");
  }
  // Registers what to do when the dialog opens, so it must be called before the click on OK. The
  // handler keeps the bare pointer, so the name has to outlive it, as a string literal does.
  void validate(const char* user) {
    host.on_modal<frmValidateUser>([user](frmValidateUser& d) {
      d.txtUser.user_type(user);
      d.txtPass.user_type("senha");
      d.cmdOk.user_click();
    });
  }
  std::string stored(const std::string& series) {
    return scalar(
        "SELECT concat_ws('|', sett_valu, sett_type, sett_modu) FROM VOQ_Setting WHERE"
        " sett_pkey = $1",
        {db::Value("FIOU" + series + "_ACTU_NUMBER")});
  }
};

TEST_F(FiscalNumberTest, SeriesNumberedElsewhereAreRefused) {
  frmChangeFiscalNumber& f = Forms().get<frmChangeFiscalNumber>();
  f.Show();
  EXPECT_EQ(f.txtNumero.Text(), "0");  // the default series, without a row
  struct Case {
    const char* series;
    const char* refusal;
  };
  const Case cases[] = {
      {"2",
       "A série selecionada possui sequenciamento baseado no último documento emitido, não sendo "
       "possível manipulá-lo."},
      {"3",
       "A série selecionada possui numeração fornecida pelo equipamento emissor fiscal, não sendo "
       "possível manipulá-lo."}};
  for (const Case& c : cases) {
    host.answer(c.refusal, ui::vbOK);
    // The separator is part of the prefix so that a one-digit series cannot match a longer one. A
    // refused choice falls back to no selection, hence the -1 below.
    for (int i = 0; i < f.cboSerie.ListCount(); ++i)
      if (f.cboSerie.List(i).rfind(std::string(c.series) + " - ", 0) == 0)
        f.cboSerie.user_select(i);
    EXPECT_EQ(f.cboSerie.ListIndex(), -1) << c.series;
  }
  f.cmdOK.user_click();  // nothing selected: nothing asked
  EXPECT_EQ(stored("2"), "<none>");
}

TEST_F(FiscalNumberTest, AnEntitledUserSetsTheZeroFilledNumber) {
  frmChangeFiscalNumber& f = Forms().get<frmChangeFiscalNumber>();
  f.Show();
  f.txtNumero.user_replace("123");
  // Cancelling the authorisation writes nothing but leaves 123 in the field, so the next click can
  // save it without typing it again.
  host.on_modal<frmValidateUser>([](frmValidateUser& d) { d.cmdCancel.user_click(); });
  f.cmdOK.user_click();
  EXPECT_EQ(stored("1"), "<none>");
  validate("GERENTE");
  host.answer("Alteração concluída!", ui::vbOK);
  f.cmdOK.user_click();
  EXPECT_EQ(stored("1"), "0000000123|S|MARN");
  // The change also leaves an event under the setting's key, with the key of the user who
  // authorised it.
  EXPECT_EQ(scalar("SELECT even_memo FROM VOQ_Evento WHERE even_chave = 'FIOU1_ACTU_NUMBER'"),
            "Validado por: 0000000050");

  // A two-digit series reads and writes its own row; the up-down control writes plain numbers.
  frmChangeFiscalNumber& g = Forms().get<frmChangeFiscalNumber>();
  g.Show();
  for (int i = 0; i < g.cboSerie.ListCount(); ++i)
    if (g.cboSerie.List(i).rfind("12 - ", 0) == 0) g.cboSerie.user_select(i);
  // The field shows 41 as entered; the zeros up to ten digits are added on saving.
  g.updIncrement.user_enter(41);
  EXPECT_EQ(g.txtNumero.Text(), "41");
  validate("GERENTE");
  host.answer("Alteração concluída!", ui::vbOK);
  g.cmdOK.user_click();
  EXPECT_EQ(stored("12"), "0000000041|S|MARN");
  // Writing series 12 must leave the row of series 1 as it was.
  EXPECT_EQ(stored("1"), "0000000123|S|MARN");
}

}  // namespace
}  // namespace invoicing::test
