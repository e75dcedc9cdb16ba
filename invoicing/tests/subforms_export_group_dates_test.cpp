// The smaller sub-forms of an outgoing document through the headless Host: an item's export
// details (the two checks, insert and update from the list, deletion), a billing group's
// documents and receivables with their footer, and the two due dates of a receivable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Export.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Export_Detail.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Grupo.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Vencto_New.h"
#include "invoicing/screens/subforms/subform_entries.h"
#include "invoicing/screens/viewer/document_viewer.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui_test/test_host.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace invoicing::test {
namespace {

using Strings = std::vector<std::string>;

// Each test seeds rows through conn(), opens a form as its callers do, drives it with the user_
// calls of its controls and reads back both the controls and the stored rows. A modal dialog runs
// inside the click that opens it, so its handler, or the answer to a question, has to be queued on
// the host before that click. Handlers end by closing their dialog, which lets the click return to
// the test. Session, database connection and host are what the steps of a test share.
class SmallSubformsTest : public voq::test::SessionTest {
 protected:
  // The global session is replaced before the base SetUp runs, so nothing an earlier test signed
  // in or set survives. The pending dialog is registered here because a refused save shows its
  // reason in frmSecurity_Pendencias.
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    security::register_pending_dialog();
  }
  // Reads the first column of the first row as text. A query without rows gives "", so only a
  // non-empty expectation also proves that a row was found.
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
  }
  // Folds the details of item IT1 into one string, ordered by drawback number, with the key
  // reduced to its length. In SQL a null operand makes the whole concatenation null and string_agg
  // skips it, so a detail with a null column would be missing here, not shown as empty.
  std::string exports() {
    return scalar(
        "SELECT string_agg(itexp_numero_drawback || '|' || itexp_expor_indireta_numero_registro"
        " || '|' || length(itexp_expor_indireta_chave_nfe_recebida) || '|' ||"
        " itexp_expor_indireta_qtde::numeric(10,2), ' ' ORDER BY itexp_numero_drawback)"
        " FROM Fiscal_Document_Out_Item_Exportacao WHERE itexp_fiot_fkey = 'IT1'");
  }

  // GoogleTest builds a new fixture object for each test, so handlers and answers queued in one
  // test cannot reach the next.
  ui_test::TestHost host;
};

TEST_F(SmallSubformsTest, ExportDetailChecksThenSavesFromTheList) {
  frm_ConsultaNotaFiscal_Export list;
  list.VoqLoad("IT1");
  list.Show();
  EXPECT_FALSE(list.cmdFifo.Enabled());

  struct Case {
    std::string drawback, registration, key;
    double qty;
    const char* refusal;  // null: saved
  };
  // The shortest key the cases accept: 43 characters are refused, 44 pass.
  const std::string key44(44, '3');
  // A drawback of one blank counts as none, so the first case is refused for lack of any number. A
  // registration number needs both the key and a quantity, and the second and third cases each
  // break one of them. The last key holds 43 digits and reaches 44 only with its leading blank.
  const Case cases[] = {
      {" ", "", key44, 1, kExportNoNumber},
      {"", "REG1", std::string(43, '3'), 1, kExportNoKeyOrQuantity},
      {"", "REG1", key44, 0, kExportNoKeyOrQuantity},
      {"DB1", "", "", 0, nullptr},  // a drawback alone asks for nothing else
      {"DB2", "REG2", " " + std::string(43, '4'), 2.5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawback + c.registration);
    bool still_open = false;
    // The lambda captures locals of this round by reference. That holds because the dialog opens
    // and closes within the click on cmdAdicionar below.
    host.on_modal<frm_ConsultaNotaFiscal_Export_Detail>(
        [&](frm_ConsultaNotaFiscal_Export_Detail& e) {
          e.txtNumero_Drawback.user_replace(c.drawback);
          e.txtNumero_Registro.user_replace(c.registration);
          e.txtChave_Acesso.user_replace(c.key);
          e.txtQtde.user_enter(c.qty);
          // Queued only for the refused cases and before cmdSalvar is clicked, as the reason
          // appears during that click.
          if (c.refusal)
            host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
              EXPECT_EQ(d.rptPendencias.Records().Record(0).Item(0).Value().text_or_empty(),
                        c.refusal);
              d.cmdSair.user_click();
            });
          e.cmdSalvar.user_click();
          // A refused save leaves the dialog loaded and an accepted one closes it. In the first
          // case the dialog still has to be closed by hand, or the modal call would not end.
          still_open = e.loaded();
          if (still_open) e.cmdFechar.user_click();
        });
    list.cmdAdicionar.user_click();
    EXPECT_EQ(still_open, c.refusal != nullptr);
  }
  // The blank leading a 44-character key is trimmed away when stored.
  EXPECT_EQ(exports(), "DB1||0|0.00 DB2|REG2|43|2.50");
  // Three refusals and two saves leave two rows, and the list shows them without being loaded
  // again. The steps below need these rows, hence ASSERT.
  ASSERT_EQ(list.rptExport.Records().Count(), 2);

  // Changing a row updates it in place; removing asks first.
  auto row_of = [&list](const std::string& drawback) -> ui::ReportRow& {
    // Looks the row up by its drawback number, so no test step depends on the list's order. It is
    // called again after each change, since a row found earlier may no longer be the one shown.
    for (ui::ReportRow* r : list.rptExport.Rows())
      if (r->Record()->Item(0).Value().text_or_empty() == drawback) return *r;
    // A reference has to be returned, so a missing row can only throw, which GoogleTest reports as
    // a failure.
    throw std::runtime_error("no row " + drawback);
  };
  list.rptExport.user_select(row_of("DB1"));
  host.on_modal<frm_ConsultaNotaFiscal_Export_Detail>([](frm_ConsultaNotaFiscal_Export_Detail& e) {
    EXPECT_EQ(e.txtNumero_Drawback.Text(), "DB1");
    e.txtNumero_Drawback.user_replace("DB0");
    e.cmdSalvar.user_click();
  });
  list.cmdAlterar.user_click();
  // An insert in place of the update would give 3 here.
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_Exportacao"), "2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_Exportacao"
                   " WHERE itexp_numero_drawback = 'DB0'"),
            "1");
  list.rptExport.user_select(row_of("DB0"));
  host.answer("Confirma exclusão do Detalhe de Exportação para Item?", ui::vbYes);
  list.cmdRemover.user_click();
  EXPECT_EQ(list.rptExport.Records().Count(), 1);
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item_Exportacao"), "1");
}

TEST_F(SmallSubformsTest, GroupListsRegisteredDocumentsAndItsReceivables) {
  // Only series 1 is registered; document C below uses series 9 and so has no match.
  conn().execute("INSERT INTO Fiscal_Series (seri_pkey, seri_name) VALUES ('1', 'NF-e')");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_seri, fiou_valu) VALUES"
      " ('G', '000100', '1', 0), ('A', '000101', '1', 150.5), ('B', '000102', '1', 49.5),"
      " ('C', '000103', '9', 1000)");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_grupo_fiou_fkey) VALUES"
      " ('A', 'G'), ('B', 'G'), ('C', 'G')");
  // T2 is inserted before T1, yet T1 is expected first, so the order comes from the form. The
  // dates and net values of T2 differ from its other columns to show which ones are displayed.
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_docu_numb, tore_orig_due__date,"
      " tore_due__date, tore_valu, tore_valu_liqu, tore_fiou_fkey) VALUES"
      " ('T2', '2/000100', '2024-05-10', '2024-06-30', 100, 98, 'G'),"
      " ('T1', '1/000100', '2024-04-10', '2024-04-10', 100, 100, 'G')");
  frm_ConsultaNotaFiscal_Grupo f;
  f.Load();
  f.VoqLoad("G");
  EXPECT_EQ(f.panDocumento.Caption(), "000100");
  // The document of an unregistered series is left out, and out of the total.
  ASSERT_EQ(f.rptNotas.Records().Count(), 2);
  EXPECT_EQ(f.rptNotas.Records().Record(0).Item(1).Value().text_or_empty(), "1 - NF-e");
  EXPECT_EQ(f.rptNotas.Records().Record(0).Item(0).ButtonCaption(), "Detalhar");
  // 150.50 of A plus 49.50 of B; with C it would be 1.200,00.
  EXPECT_EQ(f.rptNotas.FooterRecords().Record(0).Item(2).Caption(), "R$ 200,00");
  ASSERT_EQ(f.rptDuplicatas.Records().Count(), 2);
  EXPECT_EQ(f.rptDuplicatas.Records().Record(0).Item(0).Value().text_or_empty(), "1/000100");
  // The due date printed on the note, not the extended one.
  EXPECT_EQ(f.rptDuplicatas.Records().Record(1).Item(1).Value().text_or_empty(), "10/05/2024");
  // The net value of T2, not its face value of 100.
  EXPECT_EQ(f.rptDuplicatas.Records().Record(1).Item(3).Caption(), "R$ 98,00");

  // "Detalhar" opens the receivable and the document read-only.
  f.Show();
  // Row 0 is 1/000100, so the key handed over must be T1.
  host.on_modal<frmAccount_ToReceive_New>([](frmAccount_ToReceive_New& t) {
    EXPECT_EQ(t.CurrentKey(), "T1");
    EXPECT_FALSE(t.Updatable());
    t.Unload();
  });
  f.rptDuplicatas.user_click_button(f.rptDuplicatas.Rows().Row(0),
                                    f.rptDuplicatas.Columns().Column(0));
  host.on_modal<viewer::frm_ConsultaNotaFiscal>([](viewer::frm_ConsultaNotaFiscal& v) {
    EXPECT_FALSE(v.DocumentChange());
    v.Unload();
  });
  f.rptNotas.user_click_button(f.rptNotas.Rows().Row(0), f.rptNotas.Columns().Column(0));
  EXPECT_TRUE(f.loaded());
}

TEST_F(SmallSubformsTest, TheReceivableFormOpensItsBillingGroup) {
  subforms::install_subform_entries();
  // This row names GRP as the group of document A, which makes the receivable below a group's
  // title. The next test writes no such row, and the same button opens the viewer there.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_grupo_fiou_fkey) VALUES ('A', "
      "'GRP')");
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_docu_numb, tore_fiou_fkey)"
      " VALUES ('T9', '1/GRP', 'GRP')");
  auto title = std::make_unique<frmAccount_ToReceive_New>();
  title->Load();
  // VoqLoad takes no argument here, so key and read-only state are set before it.
  title->SetCurrentKey("T9");
  title->SetUpdatable(false);
  ASSERT_TRUE(title->VoqLoad());
  title->Show();
  host.on_modal<frm_ConsultaNotaFiscal_Grupo>([](frm_ConsultaNotaFiscal_Grupo& g) {
    EXPECT_EQ(g.rptDuplicatas.Records().Count(), 1);
    g.cmdFechar.user_click();
  });
  title->tabReceber.user_select_tab(1);  // "Outros Dados", where the document stands
  title->cmdDetalhesNF.user_click();
  EXPECT_TRUE(title->loaded());
  title->Unload();
}

// A title of one document opens that document in the viewer, read-only.
TEST_F(SmallSubformsTest, TheReceivableFormOpensItsDocumentInTheViewer) {
  viewer::install_document_viewer();
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_docu_numb, tore_fiou_fkey)"
      " VALUES ('T8', '1/A', 'A')");
  auto title = std::make_unique<frmAccount_ToReceive_New>();
  title->Load();
  title->SetCurrentKey("T8");
  title->SetUpdatable(false);
  ASSERT_TRUE(title->VoqLoad());
  title->Show();
  // Expectations inside a handler count only if it runs; the flag proves that the viewer really
  // opened.
  bool shown = false;
  host.on_modal<viewer::frm_ConsultaNotaFiscal>([&](viewer::frm_ConsultaNotaFiscal& v) {
    shown = true;
    EXPECT_FALSE(v.DocumentChange());
    v.Unload();
  });
  title->tabReceber.user_select_tab(1);
  title->cmdDetalhesNF.user_click();
  EXPECT_TRUE(shown);
  title->Unload();
}

TEST_F(SmallSubformsTest, DueDatesAreWrittenAsShownAfterConfirmation) {
  // The only receivable of the test, which is why the queries below need no WHERE.
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_orig_due__date, tore_due__date)"
      " VALUES ('T1', '2024-04-10', '2024-04-20')");
  frm_ConsultaNotaFiscal_Vencto_New f;
  f.Load();
  f.Tore_Pkey("T1");
  f.Show();
  EXPECT_EQ(f.dtpVencimento_Atual.Value(), vb::DateTime::from_parts(2024, 4, 20));
  // A current date before the printed one is taken as it is.
  f.dtpVencimento_Atual.user_pick(vb::DateTime::from_parts(2024, 4, 1));
  host.answer("Confirma alteração dos vencimentos?", ui::vbNo);
  // Answering no keeps the form open with the picked date still in the field, so the second click
  // saves 1 April without picking it again.
  f.cmdSalvar.user_click();
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(scalar("SELECT tore_due__date::date::text FROM Account_ToReceive"), "2024-04-20");
  host.answer("Confirma alteração dos vencimentos?", ui::vbYes);
  f.cmdSalvar.user_click();
  EXPECT_FALSE(f.loaded());
  // Only the current due date moved; the printed one is still 10 April.
  EXPECT_EQ(scalar("SELECT tore_orig_due__date::date || ' ' || tore_due__date::date::text"
                   " FROM Account_ToReceive"),
            "2024-04-10 2024-04-01");
}

}  // namespace
}  // namespace invoicing::test
