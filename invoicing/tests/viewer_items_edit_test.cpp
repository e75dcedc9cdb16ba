// The viewer's recalculation, header totals after the item dialog, and edits typed into the
// item grid, through the headless Host on a saved document of the invoice model's fixture.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "fiscal/saved_document/nota_fiscal_recalc.h"
#include "invoicing/tests/viewer_items_fixture.h"
#include "platform/ui/constants.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::viewer::test {
namespace {

using Form = frm_ConsultaNotaFiscal;

// The test Host, noting whether a transaction held locks while each message was shown.
class RecordingHost : public ui_test::TestHost {
 public:
  // Takes the note before the base class answers, so it shows the state at the moment the message
  // appears. A transaction already marked for rollback counts as not held, the same as none at
  // all.
  int message_box(const ui::MessageBoxRequest& request) override {
    const db::Connection& c = Session().Connection();
    inside.push_back(c.transaction_depth() > 0 && !c.rollback_only());
    return TestHost::message_box(request);
  }
  // One entry for each message, in the order shown; a test compares it with the sequence of
  // messages it expects.
  std::vector<bool> inside;
};

// Replaces the two item dialogs with recorders that return `saved`, so a test decides whether the
// viewer believes something was stored. The header starts with a total of 1, which no sum of these
// items gives, so an untouched header is easy to tell from a summed one.
class ViewerTotalsTest : public ViewerItemsTest {
 protected:
  void SetUp() override {
    ViewerItemsTest::SetUp();
    product("P1");
    product("S1", /*service=*/true);
    // Discount 10 and freight 5 on the header; IPI 2, ST 3, returned IPI 1.50, FCP-ST 0.75 and
    // the DIFAL totals over the goods; a service of 50; an item whose product is gone.
    saved_document("D1", {{"fiou_disc_valu", "10"},
                          {"fiou_tran_valu", "5"},
                          {"fiou_desp_acce", "0"},
                          {"fiou_valu", "1"}});
    // The 99 is a marker: the short total leaves it alone, while the full total overwrites it with
    // the sum of the items, 2 + 2 = 4.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_icms_vICMSUFDest) VALUES"
        " ('D1', 99)");
    // Each of the two goods items carries half of every total named above, for example ST 1.5 +
    // 1.5 = 3.
    for (const char* key : {"A", "B"})
      saved_item("D1", key, "P1", "1", "10.006", key,
                 {{"fiot_ipi_valor", "1"},
                  {"fiot_icms_valor_subst_trib", "1.5"},
                  {"fiot_icms_valor_base", "50"},
                  {"fiot_vIPIDevol", "0.75"},
                  {"fiot_icms_vFCPST", "0.375"},
                  {"fiot_icms_vICMSUFDest", "2"}});
    saved_item("D1", "C", "S1", "1", "50", "C");
    // The product GONE is not created, and its price of 999 would stand out in any total that
    // counted it.
    saved_item("D1", "X", "GONE", "1", "999", "X");
    // The recorders capture this fixture, which is sound because the base TearDown resets the
    // dialog hooks before the fixture is destroyed.
    viewer_dialogs().new_item = [this](const std::string& doc) {
      shown.push_back("new " + doc);
      return saved;
    };
    viewer_dialogs().detail_item = [this](const std::string& item, bool editable) {
      shown.push_back("detail " + item + (editable ? " editable" : " read-only"));
      return saved;
    };
  }
  // The dialogs opened so far, with the key each received and, for details, whether editing was
  // allowed.
  std::vector<std::string> shown;
  // What both dialogs report back; false plays a user who closes the dialog without storing
  // anything.
  bool saved = true;
};

TEST_F(ViewerTotalsTest, AnAddedItemSumsTheHeaderByTheShortTotal) {
  Form& f = open("D1");
  f.cmdAdicionar.Click();
  EXPECT_EQ(shown, (std::vector<std::string>{"new D1"}));
  // Each item rounded before summing: 10.01 twice, not 20.01; the gone product counts nowhere.
  EXPECT_EQ(header_column("D1", "fiou_prod_valu::numeric(19,2)"), "20.02");
  EXPECT_EQ(header_column("D1", "fiou_serv_valu::numeric(19,2)"), "50.00");
  EXPECT_EQ(header_column("D1", "fiou_tax4_valu::numeric(19,2)"), "3.00");
  // 20.02 + 50 − 10 + 5 + IPI 2 + ST 3, without the returned IPI and FCP-ST.
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "70.02");
  EXPECT_EQ(value("SELECT fiex_icms_vICMSUFDest::numeric(19,2)::text FROM"
                  " Fiscal_Document_Out_Ex"),
            "99.00");
  // The box on the form must show the new total as well, without the document being opened again.
  EXPECT_EQ(f.txtTotalNotaFiscal[0].Value(), 70.02);
}

// The full total adds the returned IPI 1.50 and the FCP-ST 0.75 to the short one: 70.02 + 2.25 =
// 72.27. When the import question is answered with yes the total is 100.00, which equals the base
// values of A and B, 50 each.
TEST_F(ViewerTotalsTest, ADetailedItemSumsTheFullTotalAndAsksAboutImports) {
  struct Case {
    bool import;
    int answer;
    const char* total;
  };
  for (const Case c :
       {Case{false, 0, "72.27"}, Case{true, ui::vbNo, "72.27"}, Case{true, ui::vbYes, "100.00"}}) {
    SCOPED_TRACE(c.total);
    // The import code goes on item A while item B is the one opened, so the question depends on
    // the items of the document and not on the selected one.
    conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_clas_fkey = $1 WHERE fiot_pkey = 'A'",
                   {db::Value(c.import ? "3.102" : "5.102")});
    Form& f = open("D1");
    f.rptItens.user_select(row_of(f, "B"));
    if (c.import) host.answer(ui::vbYes == c.answer ? ui::vbYes : ui::vbNo);
    // Empties the record of shown messages after the answer is queued, so the count below covers
    // only this click.
    host.clear_dialogs();
    f.cmdDetalhes.Click();
    EXPECT_EQ(host.dialogs().size(), c.import ? 1u : 0u);
    EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), c.total);
    // The DIFAL sum is written in all three cases, whatever the answer about the total.
    EXPECT_EQ(value("SELECT fiex_icms_vICMSUFDest::numeric(19,2)::text FROM"
                    " Fiscal_Document_Out_Ex"),
              "4.00");
    // The next case changes the item straight in the database, so it starts from a form that is
    // loaded anew.
    Forms().unload<Form>();
  }
  EXPECT_EQ(shown.back(), "detail B editable");
}

TEST_F(ViewerTotalsTest, DetailWithoutASelectionOrWithoutASaveChangesNothing) {
  Form& f = open("D1");
  // Without a selected row the click returns before the dialog hook is reached, so nothing is
  // recorded.
  f.cmdDetalhes.Click();
  EXPECT_TRUE(shown.empty());
  // From here the dialog reports that nothing was stored, and the header must keep its starting
  // total of 1.00.
  saved = false;
  f.rptItens.user_select(row_of(f, "A"));
  f.cmdDetalhes.Click();
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "1.00");
  // Read-only, the dialog opens without its save button.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '6' WHERE fiou_pkey = 'D1'");
  // open() asks for the edit mode before loading, but the loader decides by the status, so this
  // form comes up read-only.
  Form& g = open("D1");
  EXPECT_FALSE(g.cmdAdicionar.Enabled());
  g.rptItens.user_select(row_of(g, "A"));
  g.cmdDetalhes.Click();
  EXPECT_EQ(shown.back(), "detail A read-only");
}

// The document is consistent from the start: 5 units at 100 give the 500 of the header, so any
// difference after a recalculation comes from the change a test makes.
class ViewerRecalcTest : public ViewerItemsTest {
 protected:
  void SetUp() override {
    ViewerItemsTest::SetUp();
    recalculable_document("500");
    saved_item("D1", "A", "P1", "5", "100", "0001");
  }
  // Adds the one receivable of the document, of 500, and the given number of movements on it. One
  // movement lets the receivable follow a new total, two make it settled. The key T1 is fixed, so
  // a test can call this only once.
  void receivable(int movements) {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_mofi_fkey, tore_valu,"
        " tore_valu_liqu) VALUES ('T1', 'D1', 'BOTH', 500, 500)");
    // NEWID() gives each movement its own key, so the same row can be inserted repeatedly.
    for (int i = 0; i < movements; ++i)
      conn().execute(
          "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_valu)"
          " VALUES (NEWID(), 'T1', 500)");
  }
  // The test host finds an answer by the text of the message, so this must match the viewer's
  // wording to the letter.
  static constexpr const char* kConfirm =
      "Confirma recálculo da nota fiscal com base no tipo de movimento e exceções fiscais "
      "configuradas?";
};

// The recording host declared here receives the messages in place of the fixture's own host.
TEST_F(ViewerRecalcTest, RecalculatesWithThePanelValuesAskingTheMemoBeforeTheTransaction) {
  RecordingHost recording;
  receivable(1);
  Form& f = open("D1");
  // The freight is cut to cents and not rounded: 7.259 becomes 7.25, where rounding would give
  // 7.26. With the goods of 500 the header, the receivable and the form all reach 507.25.
  f.impostos().SetValorFrete(vb::Currency::from_double(7.259));
  f.chkConsumidor_Final.SetValue(ui::vbChecked);
  recording.answer(kConfirm, ui::vbYes);
  recording.answer(fiscal::nf::kMemoQuestion, ui::vbNo);
  recording.answer("Recálculo efetuado.", ui::vbOK);
  f.cmdRecalcula.Click();
  EXPECT_EQ(header_column("D1", "fiou_tran_valu::numeric(19,2)"), "7.25");
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "507.25");
  EXPECT_EQ(value("SELECT tore_valu::numeric(19,2)::text FROM Account_ToReceive"), "507.25");
  // Confirmation, memo question and closing message, none inside a transaction: it opens after the
  // last question and is finished before the result is announced. A message waiting inside it
  // would hold its locks for as long as the user takes to answer.
  EXPECT_EQ(recording.inside, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(f.txtTotalNotaFiscal[0].Value(), 507.25);
}

// The refusal comes after both questions, when the freight of 7 has been taken from the panel.
// Freight and total must both return to their old values, as a header with only one of them
// changed would no longer add up.
TEST_F(ViewerRecalcTest, ARefusedRecalculationKeepsEverythingAndSaysWhy) {
  RecordingHost recording;
  receivable(2);  // settled: the receivables may not follow a new total
  Form& f = open("D1");
  f.impostos().SetValorFrete(vb::Currency::from_units(7));
  recording.answer(kConfirm, ui::vbYes);
  recording.answer(fiscal::nf::kMemoQuestion, ui::vbNo);
  recording.answer(fiscal::nf::kMovedTitlesMessage, ui::vbOK);
  f.cmdRecalcula.Click();
  EXPECT_EQ(header_column("D1", "fiou_tran_valu::numeric(19,2)"), "0.00");
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "500.00");
  // The success text must not appear at all, not even after the refusal.
  for (const std::string& t : recording.dialog_texts()) EXPECT_NE(t, "Recálculo efetuado.");
  // The last message is the refusal, shown once the transaction has ended or can only be rolled
  // back.
  EXPECT_EQ(recording.inside.back(), false);
}

// Runs the same command twice, first with the release refused and then granted. The pending check
// comes after the confirmation and before the memo question, which is why the first run queues no
// answer for the memo.
TEST_F(ViewerRecalcTest, AnAuthorisedNfeIsRecalculatedOnlyAfterItsRelease) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '4', fiou_nfe_protocolo = '1351'");
  Form& f = open("D1");
  f.impostos().SetValorFrete(vb::Currency::from_units(7));
  host.answer(kConfirm, ui::vbYes);
  host.answer(security::kReleaseRefusedText, ui::vbOK);
  f.cmdRecalcula.Click();
  // Each entry joins the description and the function that may release it with a bar, as the
  // fixture's pending dialog records them.
  EXPECT_EQ(pending,
            (std::vector<std::string>{"Necessário autorização para recalcular NF-e já autorizada.|"
                                      "PODE RECALCULAR NF-E AUTORIZADA"}));
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "500.00");
  // The dialog factory reads this flag each time it builds a dialog, so changing it is enough for
  // the next attempt. The freight of 7 is still in the panel after the refusal and is not typed
  // again.
  grant = true;
  host.answer(kConfirm, ui::vbYes);
  host.answer(fiscal::nf::kMemoQuestion, ui::vbNo);
  host.answer("Recálculo efetuado.", ui::vbOK);
  f.cmdRecalcula.Click();
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "507.00");
}

class ViewerGridTest : public ViewerRecalcTest {
 protected:
  void SetUp() override {
    ViewerRecalcTest::SetUp();
    // PIS code 01 must exist for the accepted case; the conflict clause covers a database that
    // already holds it.
    conn().execute(
        "INSERT INTO Situacao_Tributaria_PIS (cstp_pkey) VALUES ('01') ON CONFLICT DO NOTHING");
  }
  // Finds the row and the column again for every edit, so no reference is carried over a grid that
  // was refilled in between. The column is found by its item index and not by its position on the
  // screen. The result tells whether the grid accepted the text.
  bool edit(Form& f, int column, const std::string& typed) {
    return f.rptItens.user_edit(row_of(f, "A"), col(f, column), vb::Variant(typed));
  }
};

// The cases share one item and run in order, so each starts from what the earlier ones stored.
// That is why the empty PIS case expects the 01 written just before it.
TEST_F(ViewerGridTest, TypedCellsAreCheckedThenWrittenToTheItem) {
  const std::string code60(60, 'C'), desc120(120, 'D');
  struct Case {
    int column;
    std::string typed;
    const char* refusal;  // nullptr: accepted
    const char* item_column;
    // The column after the attempt: the new value if accepted, the earlier one if refused. NULL
    // here is the text that stands for a null column.
    std::string stored;
  };
  // Lengths are tested on both sides of the limit: 60 and 120 characters pass, 61 and 121 are
  // refused. The customer order is cut to 20 characters instead of refused, and the commission
  // 2,559 is cut to 2.55. An empty text clears column 26 but leaves the PIS code as it was. A
  // negative and a non-numeric customs value get the same message.
  const Case cases[] = {
      {2, std::string(61, 'C'), "O tamanho máximo do código não pode exceder 60 caracteres.",
       "fiot_prod_bar__code", "NULL"},
      {2, "  ", "Descrição inválida!", "fiot_prod_bar__code", "NULL"},
      {2, code60, nullptr, "fiot_prod_bar__code", code60},
      {3, std::string(121, 'D'), "O tamanho máximo da descrição não pode exceder 120 caracteres.",
       "fiot_prod_desc", "Produto P1"},
      {3, desc120, nullptr, "fiot_prod_desc", desc120},
      {7, "9.999",
       "O CFOP informado não foi localizado na relação de CFOP's do sistema. Se o "
       "cadastro interno estiver desatualizado, cadastre esse CFOP primeiro.",
       "fiot_clas_fkey", "NULL"},
      {8, "PEDIDO-DO-CLIENTE-COM-MAIS-DE-20", nullptr, "fiot_cust_invo", "PEDIDO-DO-CLIENTE-CO"},
      {9, "12,7", nullptr, "fiot_num_item_pc", "1270"},
      {28, "48", "A CST do PIS informada é inválida ou inexistente.", "fiot_cstp_fkey", "NULL"},
      {28, "01", nullptr, "fiot_cstp_fkey", "01"},
      {28, "", nullptr, "fiot_cstp_fkey", "01"},  // an empty CST PIS writes nothing
      {26, "", nullptr, "fiot_csti_fkey", "NULL"},
      {30, "-1", "O valor preenchido é inválido para este campo.", "fiot_ii_valor_aduaneiro",
       "NULL"},
      {30, "abc", "O valor preenchido é inválido para este campo.", "fiot_ii_valor_aduaneiro",
       "NULL"},
      {41, "2,559", nullptr, "fiot_sell1_comi", "2.5500"},
      {45, "  nota  ", nullptr, "fiot_memo", "nota"},
  };
  Form& f = open("D1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.typed);
    // An answer is queued only where a message is expected; accepted texts are written without
    // one.
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    EXPECT_EQ(edit(f, c.column, c.typed), c.refusal == nullptr);
    EXPECT_EQ(item_column("A", c.item_column), c.stored);
  }
}

// The price is cut to cents, 12,349 to 12.34, and 5 units give the new total of 61.70. Editing a
// price skips the confirmation of the recalculation button but still asks the memo question.
TEST_F(ViewerGridTest, APriceIsWrittenWithTheRecalculationOrNotAtAll) {
  receivable(1);
  Form& f = open("D1");
  host.answer(fiscal::nf::kMemoQuestion, ui::vbNo);
  EXPECT_TRUE(edit(f, 5, "12,349"));
  EXPECT_EQ(item_column("A", "fiot_unit_pric::numeric(19,2)"), "12.34");
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "61.70");
  // The selection must survive the recalculation, so that the user stays on the edited item.
  EXPECT_TRUE(row_of(f, "A").Selected());

  // Settled receivables refuse the recalculation: the price stays as it was.
  conn().execute(
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_valu)"
      " VALUES (NEWID(), 'T1', 1)");
  host.answer(fiscal::nf::kMemoQuestion, ui::vbNo);
  host.answer(fiscal::nf::kMovedTitlesMessage, ui::vbOK);
  edit(f, 5, "20");
  // Price and total are kept or dropped together: a stored price of 20 beside a total of 61.70
  // would leave the document inconsistent.
  EXPECT_EQ(item_column("A", "fiot_unit_pric::numeric(19,2)"), "12.34");
  EXPECT_EQ(header_column("D1", "fiou_valu::numeric(19,2)"), "61.70");
}

// Walks through the checks in their order: the format, the right to edit products, then the
// confirmation. Each stage gives the next one an input that passes everything before it.
TEST_F(ViewerGridTest, TheNcmChangesTheProductOnlyForAUserWhoMayEditProducts) {
  Form& f = open("D1");
  const char* format = "Informe o NCM no formato 0000.00.00, incluindo pontuações.";
  // One text for each way to miss the format: no dots, a wrong separator, and a letter in the
  // place of the last digit.
  for (const char* bad : {"73181500", "7318-15.00", "7318.15.0A"}) {
    host.answer(format, ui::vbOK);
    EXPECT_FALSE(edit(f, 10, bad));
  }
  host.answer("O NCM pertence ao cadastro do produto e você não possui permissão para alterá-lo.",
              ui::vbOK);
  EXPECT_FALSE(edit(f, 10, "7318.15.00"));
  // The value is read from the product and not from the item, because that is where this column is
  // stored.
  EXPECT_EQ(value("SELECT COALESCE(prod_fisc_clas, '') FROM Product WHERE prod_pkey = 'P1'"), "");

  // The menu entry is inserted first so that the form right granted below has one to refer to.
  conn().execute("INSERT INTO VOQ_Menu_Schema (msch_pkey) VALUES ('MNU_PROD')");
  grant_form_rights({"MNU_PROD", "frmProduct_New", "HE"});
  host.answer("Essa alteração será refletida no cadastro de produto do item. Confirma alteração?",
              ui::vbNo);
  EXPECT_FALSE(edit(f, 10, "7318.15.00"));
  host.answer("Essa alteração será refletida no cadastro de produto do item. Confirma alteração?",
              ui::vbYes);
  EXPECT_TRUE(edit(f, 10, "7318.15.00"));
  EXPECT_EQ(value("SELECT prod_fisc_clas FROM Product WHERE prod_pkey = 'P1'"), "7318.15.00");
}

TEST_F(ViewerGridTest, ThePrintFlagTogglesWithoutAnEditorAndNotesAreWrittenReadOnly) {
  Form& f = open("D1");
  // Every attempt flips the stored flag and ignores the typed x. The edit reports false although
  // the item was written, so here a false result does not mean a refusal.
  for (const char* expected : {"0", "1"}) {
    EXPECT_FALSE(edit(f, 44, "x"));
    EXPECT_EQ(item_column("A", "fiot_prod_desc_tecn_print"), expected);
  }
  EXPECT_EQ(row_of(f, "A").Record()->Item(44).Value().text_or_empty(), "SIM");

  // The document is now read-only, and the function right alone opens the notes column; the edit
  // mode itself stays off.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '6'");
  grant_function("EDITAR ITENS DE NOTA FISCAL FECHADA");
  Form& g = open("D1");
  EXPECT_FALSE(g.DocumentChange());
  EXPECT_TRUE(edit(g, 45, "obs"));
  EXPECT_EQ(item_column("A", "fiot_memo"), "obs");
}

// The dialog receives the kardex key stored on the item, not the key of the item. An item without
// one opens nothing.
TEST_F(ViewerGridTest, TheLotsCellOpensTheLotsOfTheItemsKardexRow) {
  std::vector<std::string> opened;
  viewer_dialogs().show_lots = [&](const std::string& k) { opened.push_back(k); };
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_kard_fkey = NULL");
  Form& f = open("D1");
  f.rptItens.user_click_button(row_of(f, "A"), col(f, Form::kColLotes));
  EXPECT_TRUE(opened.empty());
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_kard_fkey = '77'");
  // The new key was written straight to the database, so the document is opened again for the grid
  // to read it.
  Form& g = open("D1");
  g.rptItens.user_click_button(row_of(g, "A"), col(g, Form::kColLotes));
  EXPECT_EQ(opened, (std::vector<std::string>{"77"}));
}

}  // namespace
}  // namespace invoicing::viewer::test
