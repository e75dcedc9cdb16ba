// The stand-alone window's handlers that it shares with the manual document form, seen from the
// window: the item dialog writes into the window that opened it, history texts add up, removing
// rows removes the chosen ones, and closing unsaved work asks first.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {
namespace {

using namespace manual;

// Plays a user's actions on the stand-alone window: clicks, page changes, row selection and typed
// text, with the questions answered by a test host. The window() helper brings the form to a
// usable state with movement type, customer and no recalculation, and the tests go on from there.
// The item dialog is replaced through the shared hooks of manual_document_dialogs(), which are
// cleared around each test. Answers are given to the host before the action that asks, because the
// question comes up inside that call.
class ManualWindowHandlersTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    clock.emplace(vb::DateTime::from_parts(2024, 3, 11, 10, 0, 0),
                  std::initializer_list<db::Connection*>{&Session().Connection()});
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto, moty_stat,"
        " moty_gera_nota, moty_inclusao_manual) VALUES ('01VEND', 'VENDA MANUAL', 'S', 1, 0, 1,"
        " 1); INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_stat, cust_coun,"
        " cust_status) VALUES ('01000001', '000001', 'Comercial Alfa', 'SP', 'BRASIL', '2');"
        " INSERT INTO Historicos_Fiscais (hifs_code, hifs_nome, hifs_desc) VALUES ('01', 'SUSP',"
        " 'Suspenso.')");
    manual_document_dialogs() = {};
  }
  void TearDown() override {
    // The hooks are shared by the whole process and a test's lambda may capture its local
    // variables by reference, so they are emptied before those could be reached from another test.
    manual_document_dialogs() = {};
    Forms().unload<frmManual_Document_MDIFree>();
    clock.reset();
    InvoicingTest::TearDown();
  }
  // Opens the window and makes the choices in the order a user would: movement type, then customer
  // through its lookup. Recalculation is switched off last, so rows added by a test keep the
  // values they were given.
  frmManual_Document_MDIFree& window() {
    frmManual_Document_MDIFree& f = open_manual_document_window();
    f.cboTipoMovimento.user_select("VEND - VENDA MANUAL");
    f.perCliente.SetCode("000001");
    f.perCliente.RaiseLookup(ui::kLookupCode);
    f.optRecalcular_Itens_NAO.SetValue(true);
    return f;
  }
  static ItemRow row_of(const std::string& product) {
    ItemLine l;
    l.product = l.code = product;
    l.description = "PRODUTO " + product;
    l.quantity = 1;
    l.unit_price = 10;
    return item_row(l);
  }
  // Lists the product keys in record order, so a comparison checks which rows remain and also
  // their sequence.
  std::vector<std::string> products(frmManual_Document_MDIFree& f) {
    std::vector<std::string> out;
    for (int r = 0; r < f.rptItens.Records().Count(); ++r)
      out.push_back(f.rptItens.Records().Record(r).Item(kProdPkey).Value().text_or_empty());
    return out;
  }
  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock;
};

TEST_F(ManualWindowHandlersTest, TheItemDialogWritesIntoTheWindowThatOpenedIt) {
  frmManual_Document_MDIFree& f = window();
  // The hook receives the base form type. Comparing the address with &f shows that the dialog was
  // handed this very window and not another instance of the manual document form.
  frmManual_Document* opener = nullptr;
  manual_document_dialogs().item = [&](frmManual_Document& form, const ItemDialogRequest&) {
    opener = &form;
    return std::optional<ItemRow>(row_of("P1"));
  };
  f.TabNota.user_select_tab(2);
  f.cboAlmoxarifado.SetListIndex(0);
  f.cmdAdd_Item.user_click();
  EXPECT_EQ(opener, &f);
  EXPECT_EQ(products(f), std::vector<std::string>{"P1"});
}

TEST_F(ManualWindowHandlersTest, RemovingRowsRemovesTheChosenOnes) {
  frmManual_Document_MDIFree& f = window();
  for (const char* p : {"P1", "P2", "P3"}) f.add_item_row(row_of(p));
  // Records are what the grid holds and rows are what it displays; the rows selected below exist
  // only after this call.
  f.rptItens.Populate();
  f.TabNota.user_select_tab(2);
  f.rptItens.user_select(const_cast<ui::ReportRow&>(f.rptItens.Rows().Row(0)));
  // The last argument adds to the selection instead of replacing it. With the first and third rows
  // chosen, P2 alone must remain, which also catches a removal that shifts positions as it goes.
  f.rptItens.user_select(const_cast<ui::ReportRow&>(f.rptItens.Rows().Row(2)), nullptr, true);
  host.answer("Confirma a remoção dos itens selecionados?", ui::vbYes);
  f.cmdAlter_Remove.user_click();
  EXPECT_EQ(products(f), std::vector<std::string>{"P2"});
}

TEST_F(ManualWindowHandlersTest, HistoriesAddUpAndClosingUnsavedWorkAsks) {
  frmManual_Document_MDIFree& f = window();
  f.TabNota.user_select_tab(4);
  // Index 3 ties together the list, the two buttons and the memo for the tax authority; the other
  // indexes belong to other memos.
  f.cboHistorico[3].SetListIndex(0);
  f.cmdSomar_Historico[3].user_click();
  // Adding appends the text with no separator, so two clicks give it twice. Applying, further
  // down, replaces the whole memo and leaves it once.
  f.cmdSomar_Historico[3].user_click();
  EXPECT_EQ(f.txtMemo_infAdFisco.Text(), "Suspenso.Suspenso.");
  f.cmdAplicar_Historico[3].user_click();
  EXPECT_EQ(f.txtMemo_infAdFisco.Text(), "Suspenso.");
  // Answering no must keep the window open. The question then has to be asked again on the second
  // attempt, so it gets a new answer.
  host.answer("Confirma fechamento da tela? Os dados não salvos serão perdidos.", ui::vbNo);
  f.cmdCancelar.user_click();
  EXPECT_TRUE(f.loaded());
  host.answer("Confirma fechamento da tela? Os dados não salvos serão perdidos.", ui::vbYes);
  f.cmdCancelar.user_click();
  EXPECT_FALSE(f.loaded());
}

TEST_F(ManualWindowHandlersTest, TheNfePageNeedsAModel55SeriesAndPagesTurnAutomaticTotalsOn) {
  frmManual_Document_MDIFree& f = window();
  ASSERT_GT(f.cboSerie.ListCount(), 0);
  f.cboSerie.SetListIndex(-1);
  // Turned off first so that the later check can tell that changing pages turned it on, even
  // though the requested page was refused and the window went back to page 0.
  f.chkAuto_CalculaTotais.SetValue(0);
  host.answer(
      "A série fiscal atualmente selecionada não possui modelo 55. Estas opções estão "
      "disponíveis somente para notas fiscais eletrônicas modelo 55.",
      ui::vbOK);
  f.TabNota.user_select_tab(5);
  EXPECT_EQ(f.TabNota.Tab(), 0);
  EXPECT_EQ(f.chkAuto_CalculaTotais.Value(), 1);
  f.cboSerie.SetListIndex(0);
  f.TabNota.user_select_tab(5);
  EXPECT_EQ(f.TabNota.Tab(), 5) << "series 1 is of model 55";
}

TEST_F(ManualWindowHandlersTest, ATypedDocumentNumberIsPaddedOrWarnedAbout) {
  frmManual_Document_MDIFree& f = window();
  // Blanks around the number are dropped and it is filled with zeros to ten digits: " 123 "
  // becomes 0000000123. Eleven digits are kept uncut, and an empty field stays empty instead of
  // turning into zeros. Text with any other character, the dot of 1.234 included, brings the
  // warning and stays as typed.
  const struct {
    const char* typed;
    const char* kept;
    bool warned;
  } cases[] = {{" 123 ", "0000000123", false},
               {"12345678901", "12345678901", false},
               {"", "", false},
               {"12A", "12A", true},
               {"1.234", "1.234", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.warned)
      host.answer("Atenção, o número informado para o documento contém caracteres não numéricos.",
                  ui::vbOK);
    f.txtNumero.SetText(c.typed);
    // Padding and warning belong to leaving the field, so the handler is called once the text is
    // in place.
    f.txtNumero_LostFocus();
    EXPECT_EQ(f.txtNumero.Text(), c.kept);
  }
}

}  // namespace
}  // namespace invoicing::test
