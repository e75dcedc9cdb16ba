// The referenced-note dialogs through the headless Host: the search of an own note, another
// company's note or a typed key, with what the manual document keeps of it; and the dialog of
// a referenced note's header and released quantities.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_dialogs/referenced/frmBuscar_Nota_Fiscal_Referenciada.h"
#include "invoicing/screens/manual_dialogs/referenced/frmNF_Referenciada.h"
#include "invoicing/screens/manual_dialogs/referenced/inbound_referenced_note.h"
#include "invoicing/screens/manual_dialogs/referenced/referenced_entries.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"
#include "shell/commands/command_registry.h"

namespace invoicing::test {
namespace {

// Both searches report a miss with this one text, so the tests of the own note and of another
// company's note share it.
constexpr const char* kNotFound =
    "A nota fiscal não foi encontrada. Confirme se os dados foram digitados corretamente.";
constexpr const char* kNoneChosen = "Nenhuma nota fiscal foi selecionada.";
// Exactly 44 digits, the length a typed key must have. The typed-key test makes its bad cases from
// it: without the first digit it has 43, with a "1" appended 45.
constexpr const char* kKey = "35240311222333000181550010000001231000001234";

// Seeds outbound and inbound notes that collide on purpose in number, so that a search passes only
// if it also uses the series, the issuer and the key order. The dialogs are driven in process: a
// test queues the answer to a message box or a script for a modal form first, then calls the
// handler or clicks the button that raises it.
class ReferencedNotesTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    // Series 2 has model 01, which is what lets note O3 be chosen without an access key. An
    // existing row with that key is kept as it is.
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_name, seri_inativo) VALUES"
        " ('2', '01', 'Modelo um', 0) ON CONFLICT DO NOTHING");
    // The alias and the full name differ so that the tests can tell them apart: the issuer field
    // shows ALFA, while the panel of a found note shows the full name.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_stat) VALUES"
        " ('01000001', '000001', 'Comercial Alfa Ltda', 'ALFA', 'SP')");
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_stat) VALUES"
        " ('01000009', '000009', 'Fornecedor Beta Ltda', 'BETA', 'MG')");
    // O2 and O1 share series and number, and O2 is inserted first, so a search that took the first
    // row stored would give the wrong note. The blanks around the names show that the panel trims
    // them. Only O1 has an access key.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb, fiou_cust_desc,"
        " fiou_date, fiou_valu, fiou_nfe_chave_acesso, fiou_deli_stat) VALUES"
        " ('O2', '1', '0000000123', ' Filial Dois ', '2024-03-02', 20, NULL, 'RJ'),"
        " ('O1', '1', '0000000123', ' Comercial Alfa ', '2024-03-01', 150.5, $1, 'SP'),"
        " ('O3', '2', 'A-12', 'Sem Chave', '2024-03-03', 5, NULL, 'SP')",
        {db::Value(kKey)});
    // Both notes are number 45 and neither has an access key. They differ in issuer (a supplier
    // for IN1, a customer for IN2), in series (1 and 3) and in model (55 and 01), and each test
    // relies on one of these differences.
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_cust_fkey, fiin_type,"
        " fiin_code, fiin_date, fiin_valu, fiin_nfe_chave_acesso, fiin_fimo_fkey) VALUES"
        " ('IN1', '01000009', NULL, '1', '0000000045', '2024-02-10', 80, NULL, '55'),"
        " ('IN2', NULL, '01000001', '3', '0000000045', '2024-02-11', 90, NULL, '01')");
    // The factory holds this fixture's address, because the listed items end up in its pending
    // member. The previous factory is kept so that TearDown can put it back before the fixture is
    // gone.
    saved_pending_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
  }
  // The forms are unloaded first because Forms() keeps them beyond a single test, and a later test
  // would otherwise meet their old texts and choices. The dialog hooks and the factory go back
  // next, and the base comes last because it owns the database.
  void TearDown() override {
    Forms().unload<frmBuscar_Nota_Fiscal_Referenciada>();
    Forms().unload<frmNF_Referenciada>();
    Forms().unload<frmManual_Document>();
    manual::manual_document_dialogs() = {};
    security::set_pending_dialog_factory(std::move(saved_pending_));
    InvoicingTest::TearDown();
  }

  // Gives the one registered instance, shown. The reference holds until TearDown unloads the form.
  frmBuscar_Nota_Fiscal_Referenciada& search() {
    auto& d = Forms().get<frmBuscar_Nota_Fiscal_Referenciada>();
    d.Show();
    return d;
  }
  // Compares with the key and its separator, so that "1" cannot pick an entry such as "10 - ...".
  // FAIL leaves only this helper; the calling test goes on with the series unchanged.
  static void choose_series(ui::ComboBox& combo, const std::string& key) {
    for (int i = 0; i < combo.ListCount(); ++i)
      if (combo.List(i).rfind(key + " - ", 0) == 0) return combo.user_select(i);
    FAIL() << "no series " << key;
  }
  // Raises the same look-up as a code typed by hand: "9" becomes "000009" and the description is
  // filled. The supplier or customer option has to be set before the call, since it decides where
  // the code is looked up.
  static void issuer(frmBuscar_Nota_Fiscal_Referenciada& d, const std::string& code) {
    d.perDist.SetCode(code);
    d.perDist.RaiseLookup(ui::kLookupCode);
  }

  // Filled by the dialog that the factory in SetUp makes, one entry per missing choice, in the
  // order the dialog lists them.
  std::vector<std::string> pending;
  PendingDialogFactory saved_pending_;
};

// Goes through the own-note search three times on one open dialog, so each step also shows what
// the step before left behind. The typed 123 is matched against the stored 0000000123.
TEST_F(ReferencedNotesTest, AnOwnNoteIsFoundBySeriesAndPaddedNumberAndAMissOnesChoosesNothing) {
  frmBuscar_Nota_Fiscal_Referenciada& d = search();
  // Belongs to the search of another company's note; it is filled only to see the own-note search
  // empty it.
  d.txtCode.SetText("45");
  choose_series(d.cboSerie, "1");
  d.txtSaida_Docu_Numb.SetText("123");
  d.cmdBuscar_Nossa_Click();
  EXPECT_EQ(d.txtCode.Text(), "");  // the other search's inputs are cleared
  EXPECT_EQ(d.Fiou_Pkey(), "O1");   // of two branches' notes, the lowest key
  EXPECT_EQ(d.panCust_Desc.Caption(), "Comercial Alfa");
  EXPECT_EQ(d.panEmissao.Caption(), "01/03/2024");
  EXPECT_EQ(d.panChave.Caption(), kKey);
  EXPECT_EQ(d.panModelo.Caption(), "55");
  // O1 goes to SP and O2 to RJ, so this also shows that the panels were filled from the same row
  // as the key.
  EXPECT_EQ(d.panUF_Destino.Caption(), "SP");

  // A search that finds nothing leaves no note chosen, not the earlier one.
  d.txtSaida_Docu_Numb.SetText("124");
  // The answer is queued before the click because the box is raised and answered inside the
  // handler.
  host.answer(kNotFound, ui::vbOK);
  d.cmdBuscar_Nossa_Click();
  EXPECT_EQ(d.Fiou_Pkey(), "");
  EXPECT_EQ(d.panChave.Caption(), "");
  // With the earlier note dropped, saving has nothing to return: it says so and leaves Success
  // false.
  host.answer(kNoneChosen, ui::vbOK);
  d.cmdSave_Click();
  EXPECT_FALSE(d.Success());

  // A number that is not numeric is searched as typed; a note of another model needs no key.
  choose_series(d.cboSerie, "2");
  // The blanks around the text are dropped, but no zeros are put before it: a padded A-12 would
  // not match the stored number.
  d.txtSaida_Docu_Numb.SetText(" A-12 ");
  d.cmdBuscar_Nossa_Click();
  EXPECT_EQ(d.Fiou_Pkey(), "O3");
  d.cmdSave_Click();
  EXPECT_TRUE(d.Success());
}

// The checks come in order: first the issuer, then the number. After that the search has to match
// issuer, series and number together, which the two notes numbered 45 make visible.
TEST_F(ReferencedNotesTest, AnotherCompanysNoteIsCheckedThenFoundByIssuerSeriesAndNumber) {
  frmBuscar_Nota_Fiscal_Referenciada& d = search();
  d.txtSaida_Docu_Numb.SetText("123");
  d.txtCode.SetText("45");
  // No issuer has been looked up yet, so the search is refused although a number is typed. The
  // own-note number is emptied even by this refused search.
  host.answer("Selecione o destinatário corretamente.", ui::vbOK);
  d.cmdBuscar_Terceiros_Click();
  EXPECT_EQ(d.txtSaida_Docu_Numb.Text(), "");
  issuer(d, "9");
  EXPECT_EQ(d.perDist.Code(), "000009");
  EXPECT_EQ(d.perDist.Description(), "BETA");
  // Unlike the own-note number, which may be A-12, this one has to be numeric.
  d.txtCode.SetText("4a");
  host.answer("O número da nota fiscal é inválido.", ui::vbOK);
  d.cmdBuscar_Terceiros_Click();

  // An empty series matches whatever series the note has, so IN1 is found without one. Series 3
  // with the supplier finds nothing although the customer's IN2 has that series and number: the
  // issuer counts too.
  const struct {
    bool customer;
    const char *series, *found;
  } cases[] = {{false, "", "IN1"}, {false, "1", "IN1"}, {false, "3", ""}, {true, "3", "IN2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.series) + (c.customer ? " cliente" : " fornecedor"));
    (c.customer ? d.optCliente : d.optFornecedor).SetValue(true);
    // Comes after the option: code 1 exists only among the customers seeded here and code 9 only
    // among the suppliers.
    issuer(d, c.customer ? "1" : "9");
    d.txtType.SetText(c.series);
    d.txtCode.SetText("45");
    // The box is expected only in the case that finds nothing; the other cases have to pass
    // without a message.
    if (*c.found == '\0') host.answer(kNotFound, ui::vbOK);
    d.cmdBuscar_Terceiros_Click();
    EXPECT_EQ(d.Fiin_Pkey(), c.found);
    // A dialog holds either an own note or another company's, so the outbound key has to stay
    // empty here.
    EXPECT_EQ(d.Fiou_Pkey(), "");
  }
  EXPECT_EQ(d.panCust_Desc.Caption(), "Comercial Alfa Ltda");
  // Only the start of the amount is compared. It is enough to tell the 90 of IN2 from the 80 of
  // IN1.
  EXPECT_EQ(d.panTotal.Caption().substr(0, 5), "R$ 90");

  // A model "55" note without its key cannot be referenced.
  d.optFornecedor.SetValue(true);
  issuer(d, "9");
  // The number 45 is still in its field from the last case, so supplier 9 without a series finds
  // IN1 again.
  d.txtType.SetText("");
  d.cmdBuscar_Terceiros_Click();
  // Queued after the search because finding the note raises no message. It is the save that looks
  // at the missing key.
  host.answer(
      "A nota selecionada está sem a informação de chave de acesso, não sendo possível "
      "referenciá-la.",
      ui::vbOK);
  d.cmdSave_Click();
  EXPECT_FALSE(d.Success());
}

// Starts from a found note, so that a refused or declined key can be seen to leave it alone and an
// accepted one to replace it.
TEST_F(ReferencedNotesTest, ATypedKeyNeedsFortyFourDigitsAndTheUsersConfirmation) {
  frmBuscar_Nota_Fiscal_Referenciada& d = search();
  choose_series(d.cboSerie, "1");
  d.txtSaida_Docu_Numb.SetText("123");
  d.cmdBuscar_Nossa_Click();
  const std::string key43 = std::string(kKey).substr(1);
  // One digit short and one too many: the length has to be 44 exactly, not at least or at most
  // that.
  for (const std::string& refused : {key43, std::string(kKey) + "1"}) {
    d.txtChave_Acesso.SetText(refused);
    host.answer("A chave de acesso informada não possui 44 caracteres.", ui::vbOK);
    d.cmdChave_Manual_Click();
  }
  // Eleven groups of four with ten blanks make 54 characters, yet the key is accepted: the blanks
  // do not count towards the 44. Chave_Acesso gives the text back with its blanks, as typed.
  const std::string typed = "3524 0311 2223 3300 0181 5500 1000 0001 2310 0000 1234";
  d.txtChave_Acesso.SetText(typed);
  host.answer(ui::vbNo);
  d.cmdChave_Manual_Click();
  EXPECT_EQ(d.Fiou_Pkey(), "O1");  // declined: the note found stays
  host.answer(ui::vbYes);
  d.cmdChave_Manual_Click();
  EXPECT_EQ(d.Fiou_Pkey(), "");
  EXPECT_EQ(d.Chave_Acesso(), typed);
  // A typed key has no note row behind it, so the issue date is shown as unknown instead of
  // keeping the date of O1.
  EXPECT_EQ(d.panEmissao.Caption(), "DESCONHECIDO");
  EXPECT_EQ(d.panModelo.Caption(), "55");
}

// Runs the way from the menu command through the modal search to the document's list, with clicks
// on the buttons instead of direct calls to the handlers.
TEST_F(ReferencedNotesTest, TheManualDocumentListsTheNoteTheSearchChose) {
  // Connects the manual document's button to the real search dialog. TearDown empties these hooks
  // again.
  referenced::install_referenced_dialogs();
  shell::CommandRegistry registry;
  manual::add_manual_document_commands(registry);
  (*registry.find("CALL_Fat_Inclusao_Manual"))();
  frmManual_Document& f = Forms().get<frmManual_Document>();
  // The script has to be registered before the button is pressed, because the modal dialog opens
  // and closes within that call.
  host.on_modal<frmBuscar_Nota_Fiscal_Referenciada>([this](frmBuscar_Nota_Fiscal_Referenciada& d) {
    d.optCliente.user_click();
    issuer(d, "1");
    d.txtCode.SetText("45");
    d.cmdBuscar_Terceiros.user_click();
    d.cmdSave.user_click();
  });
  f.cmdNota_Referenciada_Add_Click();
  // Closing the second search without saving must add no row, so the count below stays at one.
  host.on_modal<frmBuscar_Nota_Fiscal_Referenciada>(
      [](frmBuscar_Nota_Fiscal_Referenciada& d) { d.cmdFechar.user_click(); });
  f.cmdNota_Referenciada_Add_Click();
  ASSERT_EQ(f.rptNota_Referenciada.Records().Count(), 1);
  const ui::ReportRecord& r = f.rptNota_Referenciada.Records().Record(0);
  std::vector<std::string> cells;
  // Read as text so that empty cells compare as empty strings. The number is listed as 45, without
  // the zeros it is stored with, and the last cell holds the key of the inbound note.
  for (int c = 0; c < 6; ++c) cells.push_back(r.Item(c).Value().text_or_empty());
  EXPECT_EQ(cells,
            (std::vector<std::string>{"Nota de Terceiros", "45", "11/02/2024", "", "", "IN2"}));
}

// Adds items to the two inbound notes, with quantities already referenced by outbound notes. What
// is left to release is the item's quantity less the sum of its references: 10 - (3 + 1) = 6 for
// I1, 5 - 5 = 0 for I2 and 2 - 3 = -1 for I3.
class ReferencedReleaseTest : public ReferencedNotesTest {
 protected:
  void SetUp() override {
    ReferencedNotesTest::SetUp();
    // The two types differ in moty_stat, so the list that shows only VREF shows that the inactive
    // one is filtered by it. The description is in lower case because the list has to show it in
    // capitals.
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_stat, moty_gera_nota)"
        " VALUES ('01VREF', 'VREF', 'venda referenciada', 0, 1),"
        " ('01INAT', 'INAT', 'inativo', 1, 1)");
    // The blanks around the first code show that the list trims it. I2 and I3 share a product but
    // belong to different notes.
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_unit_pric) VALUES"
        " ('I1', 'IN1', 'P1', ' 0001 ', 'Parafuso', 10, 2.5),"
        " ('I2', 'IN1', 'P2', '0002', 'Porca', 5, 1),"
        " ('I3', 'IN2', 'P2', '0002', 'Porca', 2, 1)");
    // I1 has two references, so they have to be summed, not just the first one read.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Dependency (fddp_origem_fiit_fkey, fddp_qtde) VALUES"
        " ('I1', 3), ('I1', 1), ('I2', 5), ('I3', 3)");
  }
  // The items are loaded after the form is shown. The rows come in the order of these keys,
  // without the items that have nothing pending.
  frmNF_Referenciada& dialog() {
    auto& d = Forms().get<frmNF_Referenciada>();
    d.Show();
    d.VoqLoad_Fiit({"I1", "I2", "I3"});
    return d;
  }
  // Goes through the displayed row to its record, so the index counts rows as shown, not the keys
  // passed to the load.
  static double cell(const frmNF_Referenciada& d, int row, int column) {
    return d.rptProdutos.Rows().Row(row).Record()->Item(column).Value().to_double();
  }
};

// An item is dropped when its pending quantity is exactly zero. One referenced beyond its quantity
// stays in the list with a negative amount, which is why I3 appears with -1.
TEST_F(ReferencedReleaseTest, OpenItemsAreListedWithTheirPendingQuantityToRelease) {
  frmNF_Referenciada& d = dialog();
  // I2 is referenced whole; I3 beyond its quantity.
  ASSERT_EQ(d.rptProdutos.Rows().Count(), 2);
  EXPECT_EQ(d.rptProdutos.Rows().Row(0).Record()->Item(frmNF_Referenciada::kCodigo).Caption(),
            "0001");
  EXPECT_DOUBLE_EQ(cell(d, 0, frmNF_Referenciada::kQtdeRef), 4);
  EXPECT_DOUBLE_EQ(cell(d, 0, frmNF_Referenciada::kPendente), 6);
  EXPECT_DOUBLE_EQ(cell(d, 0, frmNF_Referenciada::kLiberar), 6);
  EXPECT_DOUBLE_EQ(cell(d, 1, frmNF_Referenciada::kLiberar), -1);

  ui::ReportColumn& release = *d.rptProdutos.Columns().Find(frmNF_Referenciada::kLiberar);
  ui::ReportRow& row = d.rptProdutos.Rows().Row(0);
  // A quantity typed with a decimal comma may equal the pending 6 but not exceed it. More than two
  // decimals are cut, not rounded: 2,559 becomes 2.55 and not 2.56. A refused text leaves the 6 in
  // place, which is why the refusals come first.
  const struct {
    const char* typed;
    const char* refusal;
    double kept;
  } cases[] = {{"abc", "A quantidade informada é invalida.", 6},
               {"6,01", "A quantidade liberada não pode superar a quantidade pendente.", 6},
               {"6", nullptr, 6},
               {"2,559", nullptr, 2.55},
               {"0", nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    EXPECT_EQ(d.rptProdutos.user_edit(row, release, std::string(c.typed)), c.refusal == nullptr);
    EXPECT_DOUBLE_EQ(cell(d, 0, frmNF_Referenciada::kLiberar), c.kept);
  }
}

// No answer is queued for a message box here: the missing choices are collected and listed
// together by the pending dialog instead of stopping at the first.
TEST_F(ReferencedReleaseTest, ConfirmingListsEveryMissingChoiceAndRefusesTheEmptyMovement) {
  frmNF_Referenciada& d = dialog();
  ASSERT_EQ(d.cboTipoMovimento.ListCount(), 2);  // the empty entry and the active type
  EXPECT_EQ(d.cboTipoMovimento.List(1), "VREF - VENDA REFERENCIADA");
  // Takes the series away, so that its line has to be in the list whatever was selected when the
  // form opened.
  d.cboSerie.SetListIndex(-1);
  d.cboTipoMovimento.user_select(0);
  d.cmdOk_Click();
  EXPECT_EQ(pending,
            (std::vector<std::string>{
                "O campo Tipo de Movimento não foi preenchido.",
                "O campo Série não foi preenchido.", "O campo Destinatário não foi preenchido.",
                "Indique a composição do valor unitário na nota fiscal referenciada."}));
  EXPECT_FALSE(d.Sucess());
}

// The header call opens the dialog itself and returns once it closes, so each script is registered
// before the call. A confirmed dialog gives the choices, a closed one gives no value.
TEST_F(ReferencedReleaseTest, TheConsoleReadsTheChosenHeaderAndPriceSource) {
  host.on_modal<frmNF_Referenciada>([](frmNF_Referenciada& d) {
    d.perCliente.SetCode("1");
    d.perCliente.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(d.perCliente.Description(), "ALFA");
    d.cboTipoMovimento.user_select(1);
    choose_series(d.cboSerie, "2");
    d.optUnitario_PV3.user_click();
    d.cmdOk.user_click();
  });
  const std::optional<console::ReferencedChoice> c = referenced::referenced_note_header();
  ASSERT_TRUE(c);
  // The typed code 1 comes back as the customer's full key, and the movement type as its key too,
  // not as the texts shown in the lists.
  EXPECT_EQ(c->customer, "01000001");
  EXPECT_EQ(c->moviment_type, "01VREF");
  EXPECT_EQ(c->series, "2");
  EXPECT_EQ(c->price_source, 3);
  host.on_modal<frmNF_Referenciada>([](frmNF_Referenciada& d) { d.cmdFechar.user_click(); });
  EXPECT_FALSE(referenced::referenced_note_header());
}

// Follows marked items from the browse through the release dialog into a manual document. Items of
// one product are merged into one row, while their references stay apart so that each inbound item
// keeps its own released quantity.
TEST_F(ReferencedReleaseTest, TheInboundBrowsesItemsBecomeOneRowAProductWithTheirReferences) {
  // A second item of P1, on the other note and without references, so all of its 3 are pending.
  conn().execute(
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
      " fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_unit_pric) VALUES"
      " ('I4', 'IN2', 'P1', '0001', 'Parafuso', 3, 4)");
  conn().execute("UPDATE Product SET prod_fisc_clas = '7318.15.00' WHERE prod_pkey = 'P1'");
  // SetUp leaves this flag unset, and the manual document opened below has to show VREF as its
  // chosen type.
  conn().execute("UPDATE Moviment_Type SET moty_inclusao_manual = 1 WHERE moty_pkey = '01VREF'");
  // The texts and the unit PC differ from what the item table holds, so the row shows that they
  // were taken from the marked items.
  const std::vector<purchasing::inbound::browse::MarkedInboundItem> marked = {
      {"I1", "0001", "Parafuso da primeira nota", "UN"},
      {"I2", "0002", "Porca", "UN"},
      {"I3", "0002", "Porca", "UN"},
      {"I4", "0001", "Parafuso da segunda nota", "PC"}};
  // Cancelled: nothing opens.
  host.on_modal<frmNF_Referenciada>([](frmNF_Referenciada& d) { d.cmdFechar.user_click(); });
  referenced::generate_inbound_referenced_note(marked);
  // Uses find because get would create the form and hide whether the call had opened it.
  EXPECT_EQ(Forms().find<frmManual_Document>(), nullptr);
  host.on_modal<frmNF_Referenciada>([](frmNF_Referenciada& d) {
    // I2 is referenced whole; I3 releases nothing; I1 releases 2,559 of its 6 (cut to 2,55).
    ASSERT_EQ(d.rptProdutos.Rows().Count(), 3);
    ui::ReportColumn& release = *d.rptProdutos.Columns().Find(frmNF_Referenciada::kLiberar);
    // Row 0 is I1. I4 is not edited and so keeps the 3 it is offered by default.
    EXPECT_TRUE(
        d.rptProdutos.user_edit(d.rptProdutos.Rows().Row(0), release, std::string("2,559")));
    d.perCliente.SetCode("1");
    d.perCliente.RaiseLookup(ui::kLookupCode);
    d.cboTipoMovimento.user_select(1);
    choose_series(d.cboSerie, "2");
    d.optUnitario_Origem.user_click();
    d.cmdOk.user_click();
  });
  referenced::generate_inbound_referenced_note(marked);
  frmManual_Document* f = Forms().find<frmManual_Document>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_TRUE(f->optCliente.Value());
  EXPECT_EQ(f->perCliente.Code(), "000001");
  EXPECT_EQ(vb::Left(f->cboTipoMovimento.Text(), 4), "VREF");
  // The series key stands at the end of the list text, within its last ten characters.
  EXPECT_EQ(vb::Trim(vb::Right(f->cboSerie.Text(), 10)), "2");
  EXPECT_TRUE(f->optRecalcular_Itens_SIM.Value());
  // The rows carry references to inbound items, so the controls that would add, alter or
  // recalculate them are locked.
  for (const ui::Control* c : std::initializer_list<const ui::Control*>{
           &f->cmdAdd_Item, &f->cmdAlter_Item, &f->chkAuto_CalculaTotais, &f->rptItens})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  // One row of P1 with both items: the later one's texts, the quantities summed, the price what
  // both cost together (2,55 x 2,50 + 3 x 4,00 over 5,55), and one reference per item.
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  const ui::ReportRecord& r = f->rptItens.Records().Record(0);
  EXPECT_EQ(r.Item(manual::kProduto).Value().text_or_empty(), "Parafuso da segunda nota");
  EXPECT_EQ(r.Item(manual::kUN).Value().text_or_empty(), "PC");
  EXPECT_DOUBLE_EQ(r.Item(manual::kQtde).Value().to_double(), 5.55);
  // The price is multiplied back by the quantity because 18.375 / 5.55 has no short decimal form:
  // 6.375 for I1 plus 12 for I4 gives 18.375.
  EXPECT_NEAR(r.Item(manual::kUnitario).Value().to_double() * 5.55, 18.375, 1e-9);
  EXPECT_EQ(r.Item(manual::kNCM).Value().text_or_empty(), "7318.15.00");
  EXPECT_EQ(r.Item(manual::kProdPkey).Value().text_or_empty(), "P1");
  // The references belong to the record and not to a cell. They keep the order in which the items
  // were marked: I1, then I4.
  const auto& refs = f->objects_of(r).references;
  ASSERT_TRUE(refs);
  ASSERT_EQ(refs->size(), 2u);
  EXPECT_EQ((*refs)[0].Fiit_Pkey, "I1");
  EXPECT_DOUBLE_EQ((*refs)[0].Quantidade, 2.55);
  EXPECT_EQ((*refs)[1].Fiit_Pkey, "I4");
  EXPECT_DOUBLE_EQ((*refs)[1].Quantidade, 3);
}

}  // namespace
}  // namespace invoicing::test
