// The item dialog of an outgoing document through the headless Host: an item read into its
// fields (reduction shown as the base, values cut or kept, flags, relief reason, FCI, IBS/CBS
// groups), a new item prepared from its document, the range checks and the line total, and the
// IBS/CBS lists with their two group dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "fiscal/screens/icms_st/frmICMS_ST.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_DI.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Export.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item_gRed.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item_gTribRegular.h"
#include "invoicing/screens/subforms/item_code_lists.h"
#include "invoicing/tests/subforms_item_fixture.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {
namespace {

using subforms::item::code_of;

// A stored item is written with item(), and ibscbs() where needed, then shown by open(); a new one
// starts with fresh() and VoqNew("D1"). The dialog lives in the form registry, and fresh() unloads
// the former instance, so a reference from an earlier open() must not be used afterwards. Tests
// act through the controls and check what the dialog shows, with Groups() holding the values that
// the two group dialogs read and hand back. No test here saves the item itself. Answers and modal
// handlers go to the host before the action that needs them.
class ItemDialogTest : public ItemFixture {};

TEST_F(ItemDialogTest, LoadShowsTheStoredItem) {
  // The values are chosen so that a wrong conversion shows: more than two decimals, braces around
  // the FCI, blanks around the CEST, and an origin that differs from the situation code beside it.
  item("I1", {{"fiot_tax1_redu", "30"},
              {"fiot_qty", "2.5"},
              {"fiot_unit_pric", "10.1234"},
              {"fiot_ipi_qUnid", "12.3456"},
              {"fiot_ipi_valor", "7.8912"},
              {"fiot_kard_fkey", "17"},
              {"fiot_entra_total_nf", "0"},
              {"fiot_motDesICMS", "10"},
              {"fiot_numero_fci", "{B01F70AF-10BF-4B1F-848C-65FF57F616FE}"},
              {"fiot_prod_trib_situ_a", "2"},
              {"fiot_prod_trib_situ", "20"},
              {"fiot_csti_fkey", "50"},
              {"fiot_cest", " 0100100 "}});
  // Has to follow item(), because ibscbs() finds the item's generated id by its key.
  ibscbs("I1", {{"fiotic_cst", "200"},
                {"fiotic_cClassTrib", "200001"},
                {"fiotic_gIBSCBS_vBC", "100.5678"},
                {"fiotic_gIBSCBS_gTribRegular_CSTReg", "000"},
                {"fiotic_gIBSCBS_gCBS_gRed_pRedAliq", "60"}});
  frm_ConsultaNotaFiscal_Item& f = open("I1");
  EXPECT_EQ(f.ItemKey(), "I1");
  // 100 less the stored reduction of 30.
  EXPECT_EQ(f.txtBaseICMS_Perc.Value(), 70);
  EXPECT_EQ(f.panBaseICMS_Red.Caption(), "30,00");
  // 2.5 times 10.1234 is 25.3085, shown as 25,31. A price cut to 10.12 first would give 25,30.
  EXPECT_EQ(f.panTotal.Caption(), "25,31");  // the raw columns' product
  // Under the regional "," a value read with two decimals keeps them all.
  EXPECT_DOUBLE_EQ(f.txtIPI_qUnid.Value(), 12.3456);
  EXPECT_DOUBLE_EQ(f.txtIPI_Valor.Value(), 7.8912);
  EXPECT_DOUBLE_EQ(f.txtIBSCBS_vBC.Value(), 100.5678);
  // Any stock movement key other than null or 0 is shown as SIM; here it is 17.
  EXPECT_EQ(f.panMovimentou_Estoque.Caption(), "SIM");
  EXPECT_EQ(f.cboTotal_Nota.Text(), "NÃO");
  EXPECT_EQ(f.cbo_motDesICMS.Text(), "10 - Deficiente Condutor (Convênio ICMS 38/12)");
  EXPECT_EQ(f.txtFCI.Text(), "B01F70AF-10BF-4B1F-848C-65FF57F616FE");
  EXPECT_EQ(code_of(f.cboOrigem), "2");
  EXPECT_EQ(code_of(f.cboCST_ICMS), "20");
  EXPECT_EQ(code_of(f.cboCST_IPI), "50");
  EXPECT_EQ(f.txtCEST.Text(), "0100100");
  // item() writes no NCM, so these digits come from product P1, formatted by the mask.
  EXPECT_EQ(f.mskClass_Fiscal.Text(), "8471.30.12");
  EXPECT_EQ(code_of(f.cboIBSCBS_CST), "200");
  EXPECT_EQ(code_of(f.cboIBSCBS_cClassTrib), "200001");
  EXPECT_EQ(f.Groups().CSTReg, "000");
  EXPECT_EQ(f.Groups().CBS_pRedAliq.to_string(), "60");
  // A saved item keeps its product, quantity and price.
  EXPECT_FALSE(f.cmdF3.Enabled());
  EXPECT_FALSE(f.txtQty.Enabled());
  EXPECT_FALSE(f.txtProd_SellPrice.Enabled());
}

TEST_F(ItemDialogTest, LoadOfDefaultsAndMissingRows) {
  // The expected texts of four controls for one set of stored columns. Columns a case leaves out
  // keep what item() and the table give them.
  struct Case {
    const char* name;
    Columns columns;
    const char *base, *moved, *in_total, *reason;
  };
  // A missing or zero reduction gives a base of 100, and 12.5 gives 87.5. A null total flag counts
  // as SIM. Reason 2 has no entry in the list and ends on "9 - Outros.", just as null does.
  const std::vector<Case> cases = {
      {"nulls",
       {{"fiot_kard_fkey", "NULL"}, {"fiot_entra_total_nf", "NULL"}, {"fiot_motDesICMS", "NULL"}},
       "100",
       "NÃO",
       "SIM",
       "9 - Outros."},
      {"zero kardex, reason 2",
       {{"fiot_kard_fkey", "0"},
        {"fiot_entra_total_nf", "1"},
        {"fiot_motDesICMS", "2"},
        {"fiot_tax1_redu", "0"}},
       "100",
       "NÃO",
       "SIM",
       "9 - Outros."},
      {"reason 1",
       {{"fiot_motDesICMS", "1"}, {"fiot_tax1_redu", "12.5"}},
       "87.5",
       "NÃO",
       "SIM",
       "1 - Táxi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item("K", c.columns);
    frm_ConsultaNotaFiscal_Item& f = open("K");
    // Converted to Currency so that the text is the short "87.5", which std::to_string would write
    // as 87.500000.
    EXPECT_EQ(vb::Currency::from_double(f.txtBaseICMS_Perc.Value()).to_string(), c.base);
    EXPECT_EQ(f.panMovimentou_Estoque.Caption(), c.moved);
    EXPECT_EQ(f.cboTotal_Nota.Text(), c.in_total);
    EXPECT_EQ(f.cbo_motDesICMS.Text(), c.reason);
    // No IBS/CBS row: its lists on the empty entry, the groups empty, both buttons off.
    EXPECT_EQ(f.cboIBSCBS_CST.ListIndex(), 0);
    EXPECT_EQ(f.Groups().CSTReg, "");
    EXPECT_FALSE(f.cmdgRed.Enabled());
    EXPECT_FALSE(f.cmdgTribRegular.Enabled());
    // Each round writes its item under the same key "K", so the former one has to go first.
    conn().execute("DELETE FROM Fiscal_Document_Out_Item");
  }
  // A key of no item, or of an item whose product is gone, loads nothing.
  item("ORFAO", {{"fiot_prod_fkey", "GONE"}});
  // The key stays empty in both cases, which is how a caller can tell that nothing was loaded.
  for (const char* key : {"NONE", "ORFAO"}) {
    frm_ConsultaNotaFiscal_Item& f = open(key);
    EXPECT_EQ(f.ItemKey(), "") << key;
    EXPECT_EQ(f.txtUnidade.Text(), "") << key;
  }
}

TEST_F(ItemDialogTest, CodeListsCarryTheirCodeAtTheEnd) {
  frm_ConsultaNotaFiscal_Item& f = fresh();
  f.Load();
  // Each entry reads code, " - ", description, a run of blanks and the code again. The blanks push
  // the second code out of sight, and code_of_entry() relies on it by trimming the last 10
  // characters.
  for (ui::ComboBox* list : {&f.cboOrigem, &f.cboCST_ICMS, &f.cboCSOSN, &f.cboCST_IPI,
                             &f.cboCST_PIS, &f.cboCST_COFINS, &f.cboIBSCBS_CST}) {
    SCOPED_TRACE(list->Name());
    ASSERT_GT(list->ListCount(), 1);
    EXPECT_EQ(list->List(0), "");
    EXPECT_EQ(list->ListIndex(), 0);
    const std::string& entry = list->List(1);
    const std::string code = entry.substr(0, entry.find(" - "));
    const size_t blanks = list == &f.cboIBSCBS_CST ? 300 : 200;
    // Cuts off exactly the blanks and the code at the end, so a shorter run of blanks or a
    // different code fails.
    EXPECT_EQ(entry.substr(entry.size() - code.size() - blanks), std::string(blanks, ' ') + code);
  }
  // The CSOSN by description, the others by code.
  std::vector<std::string> csosn, origins;
  // Skips the three digits and " - ", 6 characters, to compare descriptions alone.
  for (int i = 1; i < f.cboCSOSN.ListCount(); ++i)
    csosn.push_back(f.cboCSOSN.List(i).substr(6, 20));
  for (int i = 1; i < f.cboOrigem.ListCount(); ++i)
    origins.push_back(code_of_entry(f.cboOrigem, i));
  EXPECT_TRUE(std::is_sorted(csosn.begin(), csosn.end()));
  EXPECT_TRUE(std::is_sorted(origins.begin(), origins.end()));
  // Choosing by code compares the whole code, case included.
  subforms::item::Selecionar_Combo(f.cboCST_ICMS, "2");
  EXPECT_EQ(f.cboCST_ICMS.ListIndex(), 0);
}

TEST_F(ItemDialogTest, NewItemIsPreparedFromItsDocument) {
  frm_ConsultaNotaFiscal_Item& f = fresh();
  f.VoqNew("D1");
  EXPECT_EQ(f.ItemKey(), "");
  EXPECT_TRUE(f.cmdF3.Enabled());
  EXPECT_TRUE(f.txtQty.Enabled());
  EXPECT_TRUE(f.txtProd_SellPrice.Enabled());
  // Export and import details belong to a stored item, and this one has no key yet.
  EXPECT_FALSE(f.cmdExportacao.Enabled());
  EXPECT_FALSE(f.cmdImportacao.Enabled());
  EXPECT_EQ(f.cboTotal_Nota.Text(), "SIM");
  EXPECT_EQ(f.cbo_motDesICMS.Text(), "9 - Outros.");
  // Leaving the price before a product was chosen computes nothing.
  f.Show();
  // The price is entered with the focus on it and then left for the quantity, because leaving the
  // field is what would start a calculation.
  f.txtProd_SellPrice.user_focus();
  f.txtProd_SellPrice.user_enter(10.5);
  f.txtQty.user_focus();
  EXPECT_EQ(f.txtICMS.Value(), 0);
  f.txtQty.user_enter(2);
  // 2 times 10.50; the total follows the quantity although no product is chosen.
  EXPECT_EQ(f.panTotal.Caption(), "21,00");
}

TEST_F(ItemDialogTest, NewItemIsPricedAndTaxedByTheInvoiceModel) {
  // 01VEND is the movement type of D1. Turning on its ICMS and giving it a CFOP makes both visible
  // in the new item below.
  conn().execute(
      "UPDATE Moviment_Type SET moty_calc_icms = 1, moty_cfop_code = '5102'"
      " WHERE moty_pkey = '01VEND'");
  // product() builds the description from the code, so this one is found as "NOTEBOOK SRV". Its
  // own NCM is all nines to show that it is not used.
  product("P2", "SRV", {{"prod_service", "1"}, {"prod_fisc_clas", "99999999"}});
  frm_ConsultaNotaFiscal_Item& f = fresh();
  f.VoqNew("D1");
  f.Show();
  f.txtProd_SellPrice.user_enter(10);
  f.txtICMS.user_enter(55);  // typed before the product: replaced by the model's
  // Left over from before the product, this value must be cleared by the choice; the check for 0
  // comes below.
  f.txtST_Base.SetValue(9);
  choose_product(f, "NOTEBOOK 789");
  EXPECT_EQ(f.txtProd_Bar__Code.Text(), "789");
  EXPECT_EQ(f.txtUnidade.Text(), "UN");
  EXPECT_EQ(f.txtQty.Value(), 1);  // a quantity of 0 becomes 1
  EXPECT_EQ(f.panTotal.Caption(), "10,00");
  EXPECT_NE(f.txtICMS.Value(), 55);
  EXPECT_EQ(f.txtCFOP.Text(), "5102");
  EXPECT_EQ(code_of(f.cboOrigem), "0");
  EXPECT_EQ(code_of(f.cboCST_ICMS), "00");
  // Ties the three ICMS fields to each other, so the check holds whatever rate the model picks.
  EXPECT_DOUBLE_EQ(f.txtICMS_Valor.Value(), f.txtICMS_Valor_Base.Value() * f.txtICMS.Value() / 100);
  EXPECT_EQ(f.txtST_Base.Value(), 0);
  EXPECT_EQ(f.mskClass_Fiscal.Text(), "8471.30.12");
  // The Tag carries the same formatted NCM as the text once a product has been chosen.
  EXPECT_EQ(f.mskClass_Fiscal.Tag(), "8471.30.12");
  // Typed after, a rate stays; a service shows the NCM of services whatever its own.
  f.txtICMS.user_enter(7);
  EXPECT_EQ(f.txtICMS.Value(), 7);
  choose_product(f, "NOTEBOOK SRV");
  EXPECT_EQ(f.mskClass_Fiscal.Text(), "0000.00.00");
  EXPECT_EQ(f.txtQty.Value(), 1);
}

TEST_F(ItemDialogTest, RatesOutsideZeroToHundredAreReportedAndKept) {
  item("I1");
  frm_ConsultaNotaFiscal_Item& f = open("I1");
  f.Show();
  struct Case {
    ui::NumericEdit* field;
    double value;
    ui::Control* focus;  // where the focus goes after the message; none: no message
  };
  // Both ends of the range pass: 0 and 100 raise no message, while -1 and 100.01 do. A base of 120
  // is reported too, but the focus then goes to the ICMS rate and not back to the base.
  const std::vector<Case> cases = {
      {&f.txtIPI, 100, nullptr},     {&f.txtIPI, 100.01, &f.txtIPI},
      {&f.txtISS, -1, &f.txtISS},    {&f.txtICMS, 0, nullptr},
      {&f.txtICMS, 101, &f.txtICMS}, {&f.txtBaseICMS_Perc, 120, &f.txtICMS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field->Name() + " " + std::to_string(c.value));
    c.field->user_focus();
    c.field->user_enter(c.value);
    if (c.focus != nullptr) host.answer(kInvalidPercent, ui::vbOK);
    // Moving on to the CFOP leaves the field, which triggers the check; the answer must already be
    // queued by then.
    f.txtCFOP.user_focus();
    EXPECT_EQ(host.dialogs().size(), c.focus != nullptr ? 1u : 0u);
    if (c.focus != nullptr) EXPECT_TRUE(c.focus->has_focus());
    EXPECT_EQ(c.field->Value(), c.value);
    c.field->user_enter(0);  // corrected, so that leaving it again passes
    // Dialogs add up on the host, so they are cleared for the next case to count its own.
    host.clear_dialogs();
  }
}

TEST_F(ItemDialogTest, IcmsStCalculatorFillsTheStFieldsWhenConfirmed) {
  // 2 times 50 gives the 100 of products that the calculator must open with; the rate and the
  // margin come from the item as well.
  item("I1", {{"fiot_qty", "2"},
              {"fiot_unit_pric", "50"},
              {"fiot_tax1_rate", "18"},
              {"fiot_perc_iva", "40"}});
  frm_ConsultaNotaFiscal_Item& f = open("I1");
  f.Show();
  host.on_modal<fiscal::frmICMS_ST>([](fiscal::frmICMS_ST& d) {
    EXPECT_EQ(d.txtTotal_Produtos.Value(), 100);
    EXPECT_EQ(d.txtICMS_Origem.Value(), 18);
    d.txtICMS_Destino0.user_enter(18);
    d.cmdFechar.user_click();
  });
  f.cmdICMS_ST.user_click();
  // Closing the calculator with cmdFechar leaves the item's fields as they were, even though a
  // rate had been entered.
  EXPECT_EQ(f.txtST_Base.Value(), 0);
  host.on_modal<fiscal::frmICMS_ST>([](fiscal::frmICMS_ST& d) {
    d.txtICMS_Destino0.user_enter(18);
    d.cmdOk.user_click();
  });
  f.cmdICMS_ST.user_click();
  EXPECT_EQ(f.txtST_MVA.Value(), 40);
  // 100 plus the 40 percent margin is 140. At 18 percent that is 25.20, and less the 18.00 of the
  // item's own ICMS it leaves the 7.20 below.
  EXPECT_EQ(f.txtST_Base.Value(), 140);
  EXPECT_DOUBLE_EQ(f.txtST_Valor.Value(), 7.2);
}

TEST_F(ItemDialogTest, SavedItemOpensItsDeclarationsAndExportDetails) {
  item("I1");
  frm_ConsultaNotaFiscal_Item& f = open("I1");
  f.Show();
  host.on_modal<frm_ConsultaNotaFiscal_DI>(
      [](frm_ConsultaNotaFiscal_DI& d) { d.cmdSalvar.user_click(); });
  // The button stands on a tab that may not be in front, and a user would have to bring it there
  // first.
  reach(f, f.cmdImportacao);
  f.cmdImportacao.user_click();
  host.on_modal<frm_ConsultaNotaFiscal_Export>(
      [](frm_ConsultaNotaFiscal_Export& d) { d.cmdSalvar.user_click(); });
  f.cmdExportacao.user_click();
  EXPECT_TRUE(f.Visible());
}

TEST_F(ItemDialogTest, SituationDecidesClassificationsAndGroupButtons) {
  // The first classification has ended and must not be offered. The second has no end date and
  // carries the flag that turns on the regular taxation button.
  conn().execute(
      "INSERT INTO SPED_NFe_cClassTrib_IBS_CBS (cltrib_cClassTrib, cltrib_nome, cltrib_cstic_id,"
      " cltrib_dIniVig, cltrib_dFimVig, cltrib_ind_gTribRegular) VALUES"
      " ('200999', 'Encerrada', '200', DATE '2025-01-01', DATE '2025-12-31', 0),"
      " ('200050', 'Regular', '200', DATE '2026-01-01', NULL, 1)");
  frm_ConsultaNotaFiscal_Item& f = fresh();
  f.VoqNew("D1");
  f.Show();
  pick(f, f.cboIBSCBS_CST, "200");
  EXPECT_TRUE(f.cmdgRed.Enabled());
  EXPECT_FALSE(f.cmdgTribRegular.Enabled());
  std::vector<std::string> offered;
  for (int i = 0; i < f.cboIBSCBS_cClassTrib.ListCount(); ++i)
    offered.push_back(code_of_entry(f.cboIBSCBS_cClassTrib, i));
  // Compares the whole list in order, with the empty entry first and 200999 left out.
  EXPECT_EQ(offered, (std::vector<std::string>{"", "200001", "200050"}));
  pick(f, f.cboIBSCBS_cClassTrib, "200050");
  EXPECT_TRUE(f.cmdgTribRegular.Enabled());
  pick(f, f.cboIBSCBS_cClassTrib, "200001");
  EXPECT_FALSE(f.cmdgTribRegular.Enabled());
  // Another situation empties the classification and turns the buttons off.
  pick(f, f.cboIBSCBS_cClassTrib, "200050");
  pick(f, f.cboIBSCBS_CST, "000");
  EXPECT_FALSE(f.cmdgRed.Enabled());
  EXPECT_FALSE(f.cmdgTribRegular.Enabled());
  EXPECT_EQ(f.cboIBSCBS_cClassTrib.ListIndex(), 0);
}

TEST_F(ItemDialogTest, GroupDialogsEditTheGroupValues) {
  item("I1");
  // The stored group values are what both dialogs must open with.
  ibscbs("I1", {{"fiotic_cst", "200"},
                {"fiotic_cClassTrib", "200001"},
                {"fiotic_gIBSCBS_gIBSUF_gRed_pRedAliq", "40"},
                {"fiotic_gIBSCBS_gTribRegular_CSTReg", "000"},
                {"fiotic_gIBSCBS_gTribRegular_cClassTribReg", "000001"},
                {"fiotic_gIBSCBS_gTribRegular_vTribRegCBS", "8.5"}});
  frm_ConsultaNotaFiscal_Item& f = open("I1");
  f.Show();
  // "&Fechar" after editing keeps the values; "&Salvar" takes the edited ones.
  host.on_modal<frm_ConsultaNotaFiscal_Item_gRed>([](frm_ConsultaNotaFiscal_Item_gRed& d) {
    EXPECT_EQ(d.txtIBS_UF_pRedAliq.Value(), 40);
    d.txtIBS_UF_pRedAliq.user_enter(10);
    d.cmdCancelar.user_click();
  });
  // Calls the click method directly, so the tab holding the button need not be in front.
  f.cmdgRed_Click();
  // The 10 typed before cmdCancelar is dropped and the stored 40 stays.
  EXPECT_EQ(f.Groups().UF_pRedAliq.to_string(), "40");
  host.on_modal<frm_ConsultaNotaFiscal_Item_gRed>([](frm_ConsultaNotaFiscal_Item_gRed& d) {
    d.txtIBS_CBS_pAliqEfet.user_enter(-3.25);  // taken as typed
    d.cmdSalvar.user_click();
  });
  f.cmdgRed_Click();
  EXPECT_EQ(f.Groups().CBS_pAliqEfet.to_string(), "-3.25");

  host.on_modal<frm_ConsultaNotaFiscal_Item_gTribRegular>(
      [this](frm_ConsultaNotaFiscal_Item_gTribRegular& d) {
        EXPECT_EQ(code_of(d.cboIBSCBS_CST), "000");
        EXPECT_EQ(code_of(d.cboIBSCBS_cClassTrib), "000001");
        EXPECT_EQ(d.txtIBSCBS_vCBS.Value(), 8.5);
        // Entry 0 is the empty one. Saving without a classification is refused with a message, and
        // the dialog stays open for the same handler to go on.
        d.cboIBSCBS_cClassTrib.user_select(0);
        host.answer(kFillCst, ui::vbOK);
        d.cmdSalvar.user_click();
        EXPECT_TRUE(d.Visible());
        // The situation is chosen before the classification, because in the item dialog a new
        // situation empties the classification.
        d.cboIBSCBS_CST.user_select(entry_of(d.cboIBSCBS_CST, "200"));
        d.cboIBSCBS_cClassTrib.user_select(entry_of(d.cboIBSCBS_cClassTrib, "200001"));
        d.txtIBSCBS_pCBS.user_enter(0.9);
        d.cmdSalvar.user_click();
      });
  f.cmdgTribRegular_Click();
  EXPECT_EQ(f.Groups().CSTReg, "200");
  EXPECT_EQ(f.Groups().cClassTribReg, "200001");
  // The rate typed into txtIBSCBS_pCBS arrives in this field of the groups, next to the situation
  // and classification chosen in the same dialog.
  EXPECT_EQ(f.Groups().pAliqEfetRegCBS.to_string(), "0.9");
}

}  // namespace
}  // namespace invoicing::test
