// The manual document's item dialog saving through the headless Host: the check listing every
// fault at once and its two questions, the whole row handed to the document, the replacement
// of a listed product, the register's NCM with and without the right to edit products, and a
// listed row changed and cancelled.
#include "core/screens/dialogs/frmGeneric_Persistencia_Combo_Produto.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "invoicing/tests/manual_item_dialog_fixture.h"

namespace invoicing::test {
namespace {

using namespace manual;

// Tests queue the answer to this with host.answer, giving the text and the button to press. It is
// raised when a new item has a product that already has a row.
constexpr const char* kReplace =
    "Este item já existe relacionado na nota fiscal. Deseja substituir?";
// Raised when the typed NCM differs from the register's and the user has the right to edit
// products; without that right a plain notice takes its place.
constexpr const char* kNcmQuestion =
    "ATENÇÃO! O NCM (Nomenclatura Comum do Mercosul - Classificação Fiscal) está diferente do "
    "definido no cadastro do produto. Deseja atualizar o cadastro?";
// The text speaks of a zero price or quantity, but a negative unit price such as -1 leads to the
// same question.
constexpr const char* kComplement =
    "ATENÇÃO! O preço unitário ou a quantidade informada está zerada. Esta posição só deve ser "
    "utilizada em casos de complemento. Confirma essa posição?";
// The line breaks belong to the text, so they must stay as they are for the queued answer to fit
// the message.
constexpr const char* kNoDeclaration =
    "ATENÇÃO! A DI NÃO FOI INFORMADA!\r\n\r\nO CFOP informado é de importação mas não houve "
    "registro da DI.\r\n\r\nConfirma essa posição?";

// Two saves are tried in one dialog. The first has no product and stops at that single message;
// the second has a product and several bad fields, and must report them together.
TEST_F(ManualItemDialogTest, TheCheckListsEveryFaultAtOnceAndWritesNothing) {
  frmManual_Document& f = document();
  add(f, [&](Dialog& d) {
    // Without a product only that is reported, whatever else is wrong.
    d.txtQty.SetValue(-1);
    // The quantity is already -1 here, yet the expected list holds just the missing product: that
    // check ends the validation before the fields are looked at.
    d.cmdSalvar_Click();
    EXPECT_EQ(pending, std::vector<std::string>{"Nenhum produto ou serviço foi selecionado."});
    // Emptied so that the next comparison cannot contain the message of the first save.
    pending.clear();
    product(d, "P5");
    // Valid codes go in first and are then spoiled field by field, so the expected messages come
    // from the lines below and from nothing else.
    valid_codes(d);
    d.txtQty.SetValue(-1);
    d.txtIPI.SetValue(-2);
    d.txtSit_Trib_A.SetText("");
    d.txtCST_IPI.SetText("77");
    d.txtCSOSN.SetText("");  // not checked outside the Simples Nacional
    // Six digits, where a full NCM has eight, as in 7318.15.00.
    d.mskClass_Fiscal.SetText("7318.15");
    d.cmdSalvar_Click();
    // Vectors are compared element by element, so the order of the messages is tested as well as
    // their text. The empty CSOSN adds none because the session is not in the Simples Nacional.
    EXPECT_EQ(pending,
              (std::vector<std::string>{
                  "A quantidade do produto ou serviço é inválida.",
                  "O percentual de IPI informado é inválido.",
                  "A situação tributária do ICMS (Tabela A - Origem) é inválida.",
                  "A situação tributária do IPI informada é inválida. Clique no botão F3 para "
                  "selecionar uma CST válida.",
                  "O NCM (Classificação Fiscal) informado é inválido."}));
    // A refused save leaves the dialog open, so the test has to cancel it for the modal call to
    // end.
    EXPECT_TRUE(d.Visible());
    d.cmdCancelar.user_click();
  });
  EXPECT_EQ(f.rptItens.Records().Count(), 0);
}

// S1 and D1 both have prod_type '4', the inactive state. What sets D1 apart is its filled
// prod_fal3_fkey, which makes it a direct-sale product and lets it be saved.
TEST_F(ManualItemDialogTest, TheCheckKnowsInactiveProductsServicesAndTheSimplesNacional) {
  goods("01S1", "S1", "Montagem", "12345678");
  conn().execute("UPDATE Product SET prod_service = 1, prod_type = '4' WHERE prod_pkey = '01S1'");
  goods("01D1", "D1", "Sob medida", "12345678");
  conn().execute(
      "UPDATE Product SET prod_type = '4', prod_fal3_fkey = '01999999' WHERE prod_pkey = '01D1'");
  // With this on, the CSOSN is checked, so "999" becomes a fault. It is session state and is put
  // back at the end of the test.
  Session().SimplesNacional = true;
  frmManual_Document& f = document();
  add(f, [&](Dialog& d) {
    product(d, "S1");
    valid_codes(d);
    d.txtIPI.SetValue(-1);  // a service's IPI is not checked
    d.txtCSOSN.SetText("999");
    d.cmdSalvar_Click();
    // Text is compared exactly, including the two spaces before "é inválido". The IPI of -1 leaves
    // no message here, although a negative IPI on goods is reported.
    EXPECT_EQ(pending,
              (std::vector<std::string>{
                  "O produto selecionado encontra-se em situação cadastral de INATIVO. Para "
                  "movimentar este produto solicite ao administrador do sistema a sua alteração "
                  "cadastral para ATIVO.",
                  "A CSOSN (Código de Situação da Operação no Simples Nacional)  é inválido. "
                  "Clique no botão F3 para selecionar uma CSOSN válida."}));
    pending.clear();
    // An inactive direct-sale product is accepted.
    product(d, "D1");
    valid_codes(d);
    d.cmdSalvar_Click();
    EXPECT_TRUE(pending.empty());
  });
  // The refused S1 left no row; D1, saved from the same open dialog, is the whole list.
  EXPECT_EQ(column(f, kProdPkey), std::vector<std::string>{"01D1"});
  Session().SimplesNacional = false;
}

// One table drives six saves. The expected result in the table decides two things at once: whether
// the dialog is still open afterwards and whether the document has one row or none.
TEST_F(ManualItemDialogTest, ZeroPricesAndImportWithoutDeclarationAreAsked) {
  struct Case {
    const char* name;
    double price, qty;
    const char* cfop;
    const char* question;  // none: saved without asking
    int answer;
    bool saved;
  };
  // The negative price shares the zero-price question. The import question depends on the dotted
  // form: 3.102 raises it, while 3102 is saved without asking and so needs no answer.
  const Case cases[] = {
      {"zero price, no", 0, 5, "5.102", kComplement, ui::vbNo, false},
      {"zero quantity, yes", 10, 0, "5.102", kComplement, ui::vbYes, true},
      {"negative price, yes", -1, 1, "5.102", kComplement, ui::vbYes, true},
      {"import without declaration, no", 10, 1, "3.102", kNoDeclaration, ui::vbNo, false},
      {"import without declaration, yes", 10, 1, "3.102", kNoDeclaration, ui::vbYes, true},
      {"import code without its dot", 10, 1, "3102", nullptr, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, since the row count below relies on a list that starts empty.
    frmManual_Document& f = document();
    add(f, [&](Dialog& d) {
      product(d, "P5");
      valid_codes(d);
      d.txtProd_SellPrice.SetValue(c.price);
      d.txtQty.SetValue(c.qty);
      d.txtCFOP.SetText(c.cfop);
      // Queued before the save, because the question is raised while the click is still running. A
      // case with no question queues nothing.
      if (c.question) host.answer(c.question, c.answer);
      d.cmdSalvar_Click();
      EXPECT_EQ(d.Visible(), !c.saved);
      // Answering "no" returns to the open dialog, which must be cancelled or the modal call would
      // not end.
      if (d.Visible()) d.cmdCancelar.user_click();
    });
    EXPECT_EQ(f.rptItens.Records().Count(), c.saved ? 1 : 0);
    // Drops the document with its rows, so a row saved by one case is not counted in the next.
    Forms().unload<frmManual_Document>();
  }
}

// Follows one item from the dialog to the document's row: list price 100, sold at 90, quantity 3,
// giving a discount of 10 percent and a total of 3 x 90 = 270.
TEST_F(ManualItemDialogTest, TheSavedRowCarriesTheItemAndItsUnitListPrice) {
  frmManual_Document& f = document();
  add(f, [&](Dialog& d) {
    product(d, "P5");
    valid_codes(d);
    d.cboPreco.user_select(9);  // list price 100
    d.txtProd_SellPrice.SetValue(90);
    d.txtQty.user_enter(3);
    // The price was put in with SetValue, so the key handler is called by hand to have the
    // discount worked out from it: (100 - 90) / 100 = 10 percent.
    d.txtProd_SellPrice_KeyUp(0, 0);
    // The outer blanks are there to be trimmed; the row must hold "Aço inox".
    d.txtDesc_Tecn.SetText(" Aço inox ");
    // Blanks, letters and the hyphen are dropped and the digits kept, so " it-12 " reaches the row
    // as "12".
    d.txtNumeroItem_PC.SetText(" it-12 ");
    d.cmdSalvar.user_click();
    // The dialog is emptied for the next item.
    EXPECT_FALSE(d.Visible());
    EXPECT_FALSE(d.cmdSalvar.Enabled());
    EXPECT_EQ(d.txtDesc_NF.Text(), "");
  });
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  const ui::ReportRecord& r = f.rptItens.Records().Record(0);
  // Reads the stored value, while the Caption() checks below read what the list shows, such as
  // "3,0000" for a quantity of 3.
  auto value = [&r](int c) { return r.Item(c).Value().text_or_empty(); };
  EXPECT_EQ(value(kCodigo), "P5");
  EXPECT_EQ(value(kProduto), "Parafuso");
  EXPECT_EQ(value(kUN), "UN");
  EXPECT_EQ(r.Item(kQtde).Caption(), "3,0000");
  EXPECT_EQ(r.Item(kUnitario).Caption(), "90,0000");
  EXPECT_EQ(frmManual_Document::number_of(r.Item(kDesc).Value()), 10);
  EXPECT_EQ(frmManual_Document::number_of(r.Item(kTotal).Value()), 270);
  // The register holds this NCM as 73181500; the row has it with dots.
  EXPECT_EQ(value(kNCM), "7318.15.00");
  EXPECT_EQ(value(kDescTecnica), "Aço inox");
  EXPECT_EQ(value(kItemPed), "12");
  EXPECT_EQ(r.Item(kMovEstoque).Caption(), "SIM");
  EXPECT_EQ(r.Item(kDI).Caption(), "NÃO");
  EXPECT_EQ(r.Item(kSomaNota).Caption(), "SIM");
  // The unit list price, whatever the quantity: the change reads it back as the list price.
  EXPECT_EQ(frmManual_Document::number_of(r.Item(kListPrice).Value()), 100);
  EXPECT_EQ(value(kProdPkey), "01P5");
}

// The list goes from P5, P6 to P6, P5 after a "yes", and to P6, P5, P5 after a "no". The new place
// of P5 shows that its old row is removed and a new one appended, not overwritten.
TEST_F(ManualItemDialogTest, AListedProductIsReplacedAtTheEndOrListedAgain) {
  goods("01P6", "P6", "Porca", "73181600");
  frmManual_Document& f = document();
  for (const char* code : {"P5", "P6"}) add_product(f, code);
  // Yes: one row of it, now at the end.
  host.answer(kReplace, ui::vbYes);
  add_product(f, "P5");
  EXPECT_EQ(column(f, kProdPkey), (std::vector<std::string>{"01P6", "01P5"}));
  // No: the listed row stays and a second line of the product is added.
  host.answer(kReplace, ui::vbNo);
  add_product(f, "P5");
  EXPECT_EQ(column(f, kProdPkey), (std::vector<std::string>{"01P6", "01P5", "01P5"}));
}

// The same differing NCM is saved three times: without the right, with the right but answering
// "no", and with the right answering "yes". The document's row takes the typed NCM even when the
// register keeps its own.
TEST_F(ManualItemDialogTest, TheRegisterNcmChangesOnlyForAUserWhoMayEditProducts) {
  // Queries the database at each call, so it shows what the latest save did to the register.
  auto ncm = [this] {
    return scalar("SELECT prod_fisc_clas FROM Product WHERE prod_pkey = '01P5'");
  };
  auto save_with_ncm = [this](frmManual_Document& f, const char* typed) {
    add(f, [&](Dialog& d) {
      product(d, "P5");
      valid_codes(d);
      d.mskClass_Fiscal.SetText(typed);
      d.cmdSalvar.user_click();
    });
  };
  frmManual_Document& f = document();
  // A notice with just an OK, so the user has no way to update the register from here.
  host.answer(
      "O NCM informado difere do cadastro do produto, que não foi atualizado: você não possui "
      "permissão para alterar o cadastro de produtos.",
      ui::vbOK);
  save_with_ncm(f, "7318.16.00");
  EXPECT_EQ(ncm(), "73181500");
  EXPECT_EQ(column(f, kNCM), std::vector<std::string>{"7318.16.00"});

  // The right to edit products is granted between saves while the document stays open, and the
  // next save already goes by it.
  conn().execute("INSERT INTO VOQ_Menu_Schema (msch_pkey) VALUES ('MNU_PROD')");
  grant_form_rights({"MNU_PROD", "frmProduct_New", "HE"});
  // P5 is listed since the first save, so from here on the replacement question comes in addition
  // to the one about the NCM.
  host.answer(kReplace, ui::vbYes);
  host.answer(kNcmQuestion, ui::vbNo);
  save_with_ncm(f, "7318.16.00");
  EXPECT_EQ(ncm(), "73181500");
  host.answer(kReplace, ui::vbYes);
  host.answer(kNcmQuestion, ui::vbYes);
  save_with_ncm(f, "7318.16.00");
  // The register takes the NCM as typed, dots included, where it held 73181500 before.
  EXPECT_EQ(ncm(), "7318.16.00");
  // Both later saves replaced the row, so three saves leave one.
  EXPECT_EQ(f.rptItens.Records().Count(), 1);
}

TEST_F(ManualItemDialogTest, AChangedSituationIsPointedOutAndKeptInTheRow) {
  frmManual_Document& f = document();
  // This message asks nothing: after OK the save goes on with the typed situation.
  host.answer(
      "ATENÇÃO! A Situação Tributária (Tabela B) está diferente do definido no cadastro do "
      "produto.",
      ui::vbOK);
  add(f, [&](Dialog& d) {
    product(d, "P5");
    valid_codes(d);
    // Set after the product and the valid codes are in, so that neither of them can overwrite the
    // "20" being tested.
    d.txtSit_Trib.SetText("20");
    d.cmdSalvar.user_click();
  });
  EXPECT_EQ(column(f, kSTB), std::vector<std::string>{"20"});
}

// The first half checks that a row's values come back into the dialog and that cancelling discards
// an edit; the second half saves a change to the same row.
TEST_F(ManualItemDialogTest, AChangedRowIsReadIntoTheDialogAndCancellingKeepsIt) {
  frmManual_Document& f = document();
  add(f, [&](Dialog& d) {
    product(d, "P5");
    valid_codes(d);
    d.cboPreco.user_select(9);
    d.txtProd_SellPrice.SetValue(80);
    d.txtQty.SetValue(4);
    // Works out the discount from the 80 set above against the list price of 100: 20 percent,
    // which the dialog must show again when the row is reopened.
    d.txtProd_SellPrice_KeyUp(0, 0);
    d.txtICMS.SetValue(12);
    d.cmdSalvar.user_click();
  });
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  // The handler is registered before the click on the change button, because that click opens the
  // dialog and returns after it has closed.
  host.on_modal<Dialog>([&](Dialog& d) {
    EXPECT_TRUE(d.Alteracao());
    // This is the list price kept in the row, not the unit price of 80. Without it the discount of
    // 20 percent could not be shown again.
    EXPECT_EQ(d.panProd_Price.Caption(), "100,0000");
    EXPECT_DOUBLE_EQ(d.txtProd_SellPrice.Value(), 80);
    EXPECT_DOUBLE_EQ(d.txtQty.Value(), 4);
    EXPECT_DOUBLE_EQ(d.txtDiscount.Value(), 20);
    EXPECT_DOUBLE_EQ(d.txtICMS.Value(), 12);
    d.txtQty.SetValue(9);
    d.cmdCancelar.user_click();
  });
  f.cmdAlter_Item.user_click();
  // The 9 typed before cancelling never reached the row.
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(kQtde).Caption(), "4,0000");
  // Saved with the same product, the row is changed in its place without asking.
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  host.on_modal<Dialog>([&](Dialog& d) {
    valid_codes(d);
    d.txtQty.SetValue(5);
    // No answer to the replacement question is queued: the listed product is the very row being
    // changed.
    d.cmdSalvar.user_click();
  });
  f.cmdAlter_Item.user_click();
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(kQtde).Caption(), "5,0000");
}

// F6 is pressed twice, first with no direct-sale service in place, which gives a notice, then with
// one that returns a product key.
TEST_F(ManualItemDialogTest, F6CreatesADirectSaleProductAndEscInTheProductCancels) {
  frmManual_Document& f = document();
  add(f, [&](Dialog& d) {
    d.perItem.user_focus();
    host.answer(kDialogNotAvailable, ui::vbOK);
    d.user_key(ui::vbKeyF6);
    // The service returns a key, 01P5, and the dialog finds the code P5 and the description for
    // it.
    item_dialog_services().direct_sale = [] { return std::optional<std::string>("01P5"); };
    d.user_key(ui::vbKeyF6);
    EXPECT_EQ(d.perItem.Code(), "P5");
    EXPECT_EQ(d.txtDesc_NF.Text(), "Parafuso");
    // Esc elsewhere steps back one field; in the product field it closes the dialog.
    d.txtDesc_Tecn.user_focus();
    d.user_key(ui::vbKeyEscape);
    EXPECT_TRUE(d.Visible());
    d.perItem.user_focus();
    d.user_key(ui::vbKeyEscape);
    EXPECT_FALSE(d.Visible());
  });
  EXPECT_EQ(f.rptItens.Records().Count(), 0);
}

// For this database and movement type the save first asks which products the remittance refers to,
// and writes them in front of the technical description.
TEST_F(ManualItemDialogTest, AQuendaRemittanceNamesTheProductsItProcesses) {
  goods("01P6", "P6", "Porca", "73181600");
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
      " moty_stat, moty_gera_nota, moty_inclusao_manual, moty_cfop_code) VALUES ('010068',"
      " '0068', 'REMESSA PARA BENEFICIAMENTO', 'S', 1, 0, 1, 1, '5901')");
  // Session state read by the dialog; it is cleared again at the end of the test.
  Session().Database = "quenda_cambui";
  frmManual_Document& f = document("0068");
  add(f, [&](Dialog& d) {
    product(d, "P5");
    valid_codes(d);
    d.txtDesc_Tecn.SetText("Lote 7");
    // Closed without choosing: nothing is saved.
    host.on_modal<frmGeneric_Persistencia_Combo_Produto>(
        [](frmGeneric_Persistencia_Combo_Produto& p) { p.cmdFechar.user_click(); });
    d.cmdSalvar.user_click();
    EXPECT_TRUE(d.Visible());
    // The second attempt needs its own handler, since the chooser opens again at the second save.
    host.on_modal<frmGeneric_Persistencia_Combo_Produto>(
        [](frmGeneric_Persistencia_Combo_Produto& p) {
          EXPECT_EQ(p.panMessage.Caption(), "Informe os produtos ao qual se referem esta remessa.");
          // The entry has the key 01P6, but the text written to the row has the code: "P6 -
          // Porca", then " |" and the description typed by the user.
          p.perProduto.AddEntry("01P6", "Porca");
          p.cmdOk.user_click();
        });
    d.cmdSalvar.user_click();
  });
  EXPECT_EQ(column(f, kDescTecnica),
            std::vector<std::string>{"PRODUTOS BENEFICIADOS: P6 - Porca |Lote 7"});
  Session().Database.clear();
}

// The dialog can be opened from two kinds of window, and must give its rows to the one that opened
// it.
TEST_F(ManualItemDialogTest, TheStandAloneWindowGetsTheRowsOfTheDialogItOpened) {
  frmManual_Document_MDIFree& w = open_manual_document_window();
  header(w);
  add(w, [&](Dialog& d) {
    // Compared by address, so another window of the same kind would not pass.
    EXPECT_EQ(&d.Opener(), &w);
    product(d, "P5");
    valid_codes(d);
    d.cmdSalvar.user_click();
  });
  EXPECT_EQ(column(w, kProdPkey), std::vector<std::string>{"01P5"});
  // Looks for the ordinary document form: saving must not have created one on the side.
  EXPECT_FALSE(Forms().find<frmManual_Document>());
  Forms().unload<frmManual_Document_MDIFree>();
}

}  // namespace
}  // namespace invoicing::test
