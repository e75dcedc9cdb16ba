/*
 * Exercises the console's opening state, its filter fields and the rules that tie a seller to his
 * own documents. The tests set the session and the seller records first, open the form, then call
 * its event methods directly and check the controls. Seller rules are worked out while the form
 * opens, so a change of session needs a new open().
 */
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "invoicing/tests/invoice_console_form_fixture.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace invoicing::test {
namespace {

TEST_F(ConsoleFormTest, OpensOnTheDocumentTabWithEmptyGridsAndOnlyExitEnabled) {
  frmManutNF& form = open();
  EXPECT_EQ(form.Caption(), "Manutenção de Notas Fiscais (Nosso Formulário)");
  EXPECT_EQ(form.tabNF.Tab(), frmManutNF::kTabSintetico);
  EXPECT_EQ(form.rptNF.Records().Count(), 0);
  EXPECT_EQ(form.stdStatus.Panel(2).Text(), "0 notas fiscais localizadas...");
  EXPECT_TRUE(form.optCliente.Value());
  EXPECT_TRUE(form.optNF_Emissao.Value());
  EXPECT_TRUE(form.optVendedor_Nota.Value());
  EXPECT_TRUE(form.dtrPeriodo.has_period());
  for (ui::ComboBox* c : {&form.cboTipoMovimento, &form.cboStatus, &form.cboCond_Pagto,
                          &form.cboUnidade, &form.cboTipoCliente, &form.cboTipo_Produto,
                          &form.cboUF, &form.cboConsulta, &form.cboGrafico})
    EXPECT_EQ(c->ListIndex(), 0) << c->Name();
  // Only the movement types that generate a document, each with its key.
  ASSERT_EQ(form.cboTipoMovimento.ListCount(), 6);
  EXPECT_EQ(form.cboTipoMovimento.List(4), "1 - VENDA");
  EXPECT_EQ(ui::key_of(form.cboTipoMovimento, 4), "010001");
  EXPECT_EQ(form.cboUF.List(1), "AC");
  EXPECT_EQ(form.cboUF.List(form.cboUF.ListCount() - 1), "EX");
  EXPECT_EQ(form.cboConsulta.ListCount(), 22);
  EXPECT_EQ(form.cboPaleta.Text(), "Pós-Moderna");
  // Every button but "Sair" waits for a selection.
  for (int b = 1; b <= form.CommandBars.Count(); ++b)
    for (int i = 1; i <= form.CommandBars.Item(b).Controls().Count(); ++i) {
      // Ids identify the buttons; 110 is "Sair", the one button that needs no selected document.
      ui::CommandBarControl& c = form.CommandBars.Item(b).Controls().Item(i);
      EXPECT_EQ(c.Enabled(), c.Id() == 110) << c.Caption();
    }
  // Found by id among the buttons, never the list items that share ids 56 and 58.
  EXPECT_EQ(form.bar_control(56)->Caption(), "Imprimir DANFE");
  EXPECT_EQ(form.bar_control(58)->Caption(), "Enviar NF-e por E-mail");
}

TEST_F(ConsoleFormTest, NumberFieldsAreZeroFilledAndClearingKeepsTheLockedSeller) {
  // Has to be set before open(), which fills and locks the seller picker from this key.
  Session().EmployeeKey = "010010000012";
  frmManutNF& form = open();
  ASSERT_EQ(form.perVendedor.ListCount(), 1);
  // The record holds " Vera " with blanks around it; the picker shows it trimmed.
  EXPECT_EQ(form.perVendedor.entries()[0].description, "Vera");
  EXPECT_FALSE(form.perVendedor.Enabled());
  EXPECT_FALSE(form.cmdGrupos.Enabled());
  EXPECT_TRUE(form.optVendedor_Cadastro.Enabled());

  // Blanks are dropped before filling, so " 123 " becomes ten digits and not a text with spaces in
  // it.
  form.txtPedido.SetText(" 123 ");
  int enter = 13;
  form.txtPedido.KeyPress(enter);
  EXPECT_EQ(form.txtPedido.Text(), "0000000123");
  // Eleven digits are more than the fill width of ten and must stay whole, not be cut.
  form.txtVale.SetText("12345678901");
  form.number_field_LostFocus(form.txtVale);
  EXPECT_EQ(form.txtVale.Text(), "12345678901");
  // A blank field stays blank; filling it with zeros would turn "no filter" into a search for
  // number zero.
  form.txtNota.SetText("   ");
  form.number_field_LostFocus(form.txtNota);
  EXPECT_EQ(form.txtNota.Text(), "   ");

  form.cboStatus.SetListIndex(2);
  // Clearing the filters must bring the default period back, not just empty the fields.
  form.dtrPeriodo.SetStartDate(std::nullopt);
  form.cmdLimpar_Click();
  EXPECT_EQ(form.cboStatus.ListIndex(), 0);
  EXPECT_EQ(form.txtPedido.Text(), "");
  EXPECT_TRUE(form.dtrPeriodo.has_period());
  // The locked seller survives the clearing, or the button would open up the other sellers'
  // documents.
  EXPECT_EQ(form.perVendedor.ListCount(), 1);
}

// One session and seller setup with the state the form must open in. A locked entry and a
// restriction are two different outcomes: the first shows the seller in the picker, the second
// leaves it empty and filters by keys.
struct SellerCase {
  const char* name;
  const char* database;
  const char* employee;
  const char* flow;
  bool locked_entry;                  // the picker holds the seller and is disabled
  bool restricted;                    // sSellerRestriction is active
  std::vector<std::string> restrict;  // the keys it lets through
};

// The same seller is locked to his own entry or restricted by a flow depending on the database in
// the session. The known flow lets through both sellers of his group, 12 and 13. An unknown flow
// leaves the restriction active with no keys, so it lets nobody through instead of everybody.
TEST_F(ConsoleFormTest, TheSellerRuleFollowsTheSellersRecord) {
  const SellerCase cases[] = {
      {"not a seller", "VOQMARN", "990000", "", false, false, {}},
      {"free seller", "VOQMARN", "010010000013", "", false, false, {}},
      {"own documents", "VOQMARN", "010010000012", "", true, false, {}},
      {"flow elsewhere", "VOQMARN", "010010000012", "SP_FLUXO_SELLER_V01", true, false, {}},
      {"flow",
       "TROSKANE",
       "010010000012",
       "SP_FLUXO_SELLER_V01",
       false,
       true,
       {"010010000012", "010010000013"}},
      {"unknown flow", "VELMORUSK", "010010000012", "SP_OUTRA; DROP TABLE Seller", false, true, {}},
  };
  for (const SellerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session().Database = c.database;
    Session().EmployeeKey = c.employee;
    // Written to every seller and for each case, so no flow is left over from the case before; an
    // empty name becomes NULL.
    conn().execute("UPDATE Seller SET sell_restricao_fluxo_tsql = NULLIF($1, '')",
                   {db::Value(c.flow)});
    // Builds the form anew, as the rule is read on opening.
    frmManutNF& form = open();
    EXPECT_EQ(form.perVendedor.ListCount(), c.locked_entry ? 1 : 0);
    EXPECT_EQ(form.perVendedor.Enabled(), !c.locked_entry && !c.restricted);
    EXPECT_EQ(form.optVendedor_Nota.Enabled(), !c.restricted);
    EXPECT_EQ(form.sSellerRestriction.active, c.restricted);
    EXPECT_EQ(form.sSellerRestriction.keys, c.restrict);
  }
  // The three sellers are still there: the flow name containing a DROP was not run as SQL.
  EXPECT_EQ(scalar("SELECT count(*) FROM Seller"), "3");
}

TEST_F(ConsoleFormTest, PickersResolveTypedCodesToTheirRecordsKeys) {
  conn().execute_script(
      "INSERT INTO Carrier (carr_pkey, carr_desc) VALUES ('010007', 'Rápido');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P-KEY', '789', "
      "' Parafuso ');"
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000044', '000044',"
      " 'Fornecedor X')");
  frmManutNF& form = open();
  // Codes are filled to the picker's width and prefixed to form the key: seller 12 becomes 0000012
  // and, with company 01 and branch 001, 010010000012. Carriers use four digits and the company
  // alone, so 7 gives 010007. Longer codes are not cut, and a key is built even if no record has
  // it. Products are not filled: the bar code leads to the record's own key.
  struct Case {
    ui::LookupField* picker;
    const char* typed;
    const char* code;  // the code box afterwards
    const char* key;
    bool found;
  } cases[] = {
      {&form.perVendedor, "12", "0000012", "010010000012", true},
      {&form.perVendedor, "99", "0000099", "010010000099", false},
      {&form.perTransportadora, "7", "0007", "010007", true},
      {&form.perTransportadora, " 123456 ", "123456", "01123456", false},
      {&form.perProdutos, "789", "789", "P-KEY", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Sellers and carriers appear in two cases each, so the earlier result is cleared first.
    c.picker->ClearField();
    c.picker->SetCode(c.typed);
    std::string key;
    bool found = false;
    c.picker->Search(key, found, ui::kLookupCode);
    EXPECT_EQ(c.picker->Code(), c.code);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(found, c.found);
  }
  // State left by the last case, the product; its description is trimmed like the seller's name.
  EXPECT_EQ(form.perProdutos.Key(), "P-KEY");
  EXPECT_EQ(form.perProdutos.Description(), "Parafuso");
  // The recipient follows the option: suppliers with the company code in front.
  form.optFornecedor.SetValue(true);
  form.perDestinatario.SetCode("000044");
  std::string key;
  bool found = false;
  form.perDestinatario.Search(key, found, ui::kLookupCode);
  EXPECT_EQ(key, "01000044");
  EXPECT_TRUE(found);
}

TEST_F(ConsoleFormTest, ASellerGroupReplacesTheChosenSellers) {
  frmManutNF& form = open();
  // Lia belongs to NORTE, so she must disappear when SUL is chosen.
  form.perVendedor.AddEntry("010010000014", "Lia");
  host.on_modal("frmGeneric_Combo", [](ui::Form& f) {
    auto& dialog = static_cast<frmGeneric_Combo&>(f);
    // Three sellers but two entries: SUL is listed once although two sellers share it.
    ASSERT_EQ(dialog.cboGeneric.ListCount(), 2);  // NORTE, SUL
    dialog.cboGeneric.SetListIndex(1);
    dialog.cmdOk_Click();
  });
  form.cmdGrupos_Click();
  // Vera and Rui, the sellers of SUL, have taken the place of the earlier entry.
  ASSERT_EQ(form.perVendedor.ListCount(), 2);
  EXPECT_EQ(form.perVendedor.GetPkey(0), "010010000012");
  EXPECT_EQ(form.perVendedor.entries()[0].description, "Vera");
  EXPECT_EQ(form.perVendedor.GetPkey(1), "010010000013");
}

TEST_F(ConsoleFormTest, ExtraFiltersToggleAndARefreshBringsTheGridsBack) {
  frmManutNF& form = open();
  form.cmdMaisFiltros_Click();
  EXPECT_FALSE(form.tabNF.Visible());
  EXPECT_TRUE(form.fraMaisFiltros.Visible());
  EXPECT_EQ(form.cmdMaisFiltros.Caption(), "<< &Mais Filtros");
  // No second click on the button: the refresh itself closes the filter panel, so its result is
  // not left hidden behind it.
  form.RefreshGrid();
  EXPECT_TRUE(form.tabNF.Visible());
  EXPECT_EQ(form.cmdMaisFiltros.Caption(), "&Mais Filtros >>");
  // The busy flag must be down again once the refresh has returned.
  EXPECT_FALSE(form.bGridBusy);
}

}  // namespace
}  // namespace invoicing::test
