// The stand-alone window saved through the shared save: its own header fields reach the
// document and its companion row.
#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "invoicing/tests/manual_save_fixture.h"

namespace invoicing::test {
namespace {

// The freight mode is written by its position in the list.
TEST_F(ManualSaveTest, TheStandAloneWindowWritesTheFreightModeByItsPosition) {
  // Position is the zero-based list index: 0 must save "E", 1 "D" and 5 "S".
  struct Case {
    int position;
    const char* code;
  };
  for (const Case c : {Case{0, "E"}, Case{1, "D"}, Case{5, "S"}}) {
    // The query below has no WHERE, so each round needs a table that holds just its own document;
    // clearing also frees number 000001 for reuse.
    conn().execute("DELETE FROM Fiscal_Document_Out_Item; DELETE FROM Fiscal_Document_Out");
    frmManual_Document_MDIFree& f = open_manual_document_window();
    fill(f, "000001");
    // Position 5 needs at least six modes in the list; a shorter list stops the test here instead
    // of selecting nothing valid.
    ASSERT_GT(f.cboModalidade_Frete.ListCount(), c.position);
    f.cboModalidade_Frete.SetListIndex(c.position);
    add(f, {row("P1", 1, 10)});
    ASSERT_FALSE(save(f).empty());
    EXPECT_EQ(scalar("SELECT fiou_carr_paid FROM Fiscal_Document_Out"), c.code) << c.position;
    // The next round must start from a fresh window, so f may not be used past this line.
    Forms().unload<frmManual_Document_MDIFree>();
  }
}

TEST_F(ManualSaveTest, TheStandAloneWindowSavesItsOwnHeaderFields) {
  frmManual_Document_MDIFree& f = open_manual_document_window();
  fill(f, "000001");
  f.cboModalidade_Frete.SetListIndex(2);  // the third freight mode
  f.chkClienteRetira.SetValue(1);
  f.txtPedido_Cliente.SetText(" PC-9 ");
  // An emptied order number is expected to be stored as NULL, not as an empty text.
  f.txtPedido_Nosso.SetText("");
  f.txtDupl_Memo.SetText("Pagar no banco");
  f.cboNFE_TipoEmissao.SetListIndex(2);
  add(f, {row("P1", 1, 10)});
  ASSERT_FALSE(save(f).empty());
  // In SQL one NULL piece would turn the whole joined text into NULL, hence the IS NULL test for
  // the emptied field. The JOIN gives no row unless the companion row was saved. " PC-9 " arrives
  // trimmed, and emission type index 2 is stored as 3.
  EXPECT_EQ(scalar("SELECT fiou_carr_paid || '/' || fiou_pedido_cliente || '/' ||"
                   " (fiou_pedido_nosso IS NULL) || '/' || fiou_tall_memo || '/' ||"
                   " fiou_nfe_tipo_emissao || '/' || fiex_cust_retira FROM Fiscal_Document_Out"
                   " JOIN Fiscal_Document_Out_Ex ON fiex_fiou_fkey = fiou_pkey"),
            "T/PC-9/true/Pagar no banco/3/1");
  Forms().unload<frmManual_Document_MDIFree>();
}

// A new entry after the save opens another stand-alone window, not the child-window form.
TEST_F(ManualSaveTest, ANewEntryAfterTheSaveOpensTheSameKindOfWindow) {
  frmManual_Document_MDIFree& f = open_manual_document_window();
  fill(f, "000001");
  add(f, {row("P1", 1, 10)});
  // Answers are queued before the click because the dialogs open while the click runs.
  host.answer(
      "O tipo de movimento escolhido solicita geração de duplicatas, mas nenhuma foi definida."
      "\r\n\r\nConfirma essa posição?",
      ui::vbYes);
  host.answer(kConfirm, ui::vbYes);
  host.answer(kDone, ui::vbYes);
  f.cmdSave[0].user_click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out"), "1");
  const auto* again = Forms().find<frmManual_Document_MDIFree>();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->loaded());
  const auto* child = Forms().find<frmManual_Document>();
  // The child-window form may exist from elsewhere, so being absent and being unloaded both pass.
  EXPECT_TRUE(child == nullptr || !child->loaded());
  Forms().unload<frmManual_Document_MDIFree>();
}

}  // namespace
}  // namespace invoicing::test
