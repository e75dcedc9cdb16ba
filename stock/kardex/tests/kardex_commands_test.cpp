// The kardex screen's ledger commands: the location change, the recalculation or zeroing of
// a warehouse, the rights they ask and the document detail of a row.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "stock/kardex/kardex_store.h"
#include "stock/kardex/tests/kardex_fixture.h"
#include "stock/screens/kardex/frmKardex_Edit.h"

namespace stock::test {
namespace {

// Rights are granted inside a test, not at set-up, so that one test can check the refusal first
// and the permitted path after it. The edit dialog's fixture below builds on this one.
class KardexCommandsTest : public KardexTest {
 protected:
  // The INSERT takes fuse_pkey from the function's own row, so it adds nothing when no row has
  // this name and form, and the guarded commands would then still refuse.
  void grant_kardex_edit() {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name ="
        " 'PERMITIR EDIÇÃO DE REGISTRO' AND fuse_form_name = 'frmKardex'",
        {db::Value(Session().UserKey)});
  }
};

TEST_F(KardexCommandsTest, LocationChangeAsksTheRightThenWritesTheTrimmedText) {
  frmKardex& f = open();
  // Without the product card's edit right nothing is asked and nothing changes.
  host.answer(ui::vbOK);
  f.cmdAlterar_Localizacao_Click();
  EXPECT_EQ(scalar("SELECT prod_localizacao FROM Product"), "A-01");
  grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
  // Blanks, and the unchanged text, change nothing and ask nothing more.
  for (const char* typed : {"   ", "A-01"}) {
    host.answer_input(typed);
    f.cmdAlterar_Localizacao_Click();
  }
  // 134 characters are typed: trimming takes the 4 blanks and the cut leaves 120 of the 130
  // letters. Both the table and the caption must show the cut text, so the screen cannot keep what
  // was typed.
  host.answer_input("  " + std::string(130, 'B') + "  ");
  host.answer(ui::vbYes);
  host.answer("Informação atualizada.", ui::vbOK);
  f.cmdAlterar_Localizacao_Click();
  EXPECT_EQ(scalar("SELECT prod_localizacao FROM Product"), std::string(120, 'B'));
  EXPECT_EQ(f.panLocalizacao.Caption(), std::string(120, 'B'));
}

TEST_F(KardexCommandsTest, RecalculationNeedsTheRightAndZeroesOnlyAnUnusedWarehouse) {
  post("010001", 4, at(2));
  // Stock is inserted directly, without a kardex row, so that W2 (\"Filial\") holds 7 free and 1
  // reserved that no movement accounts for.
  conn().execute(
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
      " VALUES ('P1', 'W2', 7, 1)");
  frmKardex& f = open("Filial");
  ASSERT_TRUE(f.cmdRecalcular.Visible());
  // No starting row is selected here or in the second half, so the two warehouses differ in
  // whether they have movements.
  f.rptKardex.SelectedRows().DeleteAll();
  host.answer("Acesso Negado! Você não possui acesso ao recurso solicitado.", ui::vbOK);
  f.cmdRecalcular_Click();
  grant_kardex_edit();
  // No movement and no reservation in the warehouse: confirmed, both quantities are zeroed.
  host.answer("Confirma recálculo da Ficha Kardex partindo do registro selecionado?", ui::vbYes);
  f.cmdRecalcular_Click();
  // The CASE gives a word instead of a number, so the check does not depend on how many decimals
  // the column prints; it is NULL unless both quantities are 0.
  EXPECT_EQ(scalar("SELECT CASE WHEN stoc_actu_qty = 0 AND stoc_lock_qty = 0 THEN 'zero' END"
                   " FROM Stock WHERE stoc_almx_fkey = 'W2'"),
            "zero");
  // The warehouse with movements asks for a starting row instead.
  f.cboAlmoxarifado.user_select("Principal");
  f.rptKardex.SelectedRows().DeleteAll();
  host.answer("Selecione um registro de partida para o recálculo!", Voq_Proc::kTaskOk);
  f.cmdRecalcular_Click();
  EXPECT_EQ(scalar("SELECT CASE WHEN stoc_actu_qty = 4 THEN 'four' END FROM Stock"
                   " WHERE stoc_almx_fkey = 'W1'"),
            "four");
}

TEST_F(KardexCommandsTest, SheetOfOneWarehouseSelectsItsPeriodTypesAndWarehouse) {
  post("010001", 4, at(2));
  frmKardex& f = open();
  f.drgPeriodo.SetStartDate(at(1));
  f.drgPeriodo.SetEndDate(at(31));
  f.perMoty.AddEntry("010001", "Compra");
  // A key that would break the formula: dropping the braces turns 01{0'9} into 010'9, and doubling
  // the quote gives the 010''9 expected below.
  f.perMoty.AddEntry("01{0'9}", "Outro");
  Cls_Crystal report;
  f.prepare_sheet(report);
  EXPECT_EQ(f.sheet_template(), "kardex.rpt");
  // Quotes doubled and braces dropped: a key never ends the formula's text or names a field.
  EXPECT_EQ(report.SelectionFormula(),
            "{kardex.kard_prod_fkey} = 'P1'  AND {kardex.kard_data} >= DATE(2026, 3, 1) AND"
            " {kardex.kard_data} <= DATE(2026, 3, 31) AND ( {kardex.kard_moty_fkey} = '010001'"
            " OR {kardex.kard_moty_fkey} = '010''9' ) AND {kardex.kard_almx_fkey} = 'W1'");
  ASSERT_EQ(report.formula_count(), 6);
  EXPECT_EQ(report.Formulas(3).FormulaName, "f_saldo_fisico");
  EXPECT_EQ(report.Formulas(3).FormulaValue, "4.00");
  // An empty start and no movement type leave both conditions out.
  f.cmdLimpar_Click();
  Cls_Crystal plain;
  f.prepare_sheet(plain);
  EXPECT_EQ(plain.SelectionFormula(),
            "{kardex.kard_prod_fkey} = 'P1'  AND {kardex.kard_almx_fkey} = 'W1'");
}

TEST_F(KardexCommandsTest, SheetOfEveryWarehouseWritesTheCounterpartsAndPrints) {
  const std::string first = post("010001", 4, at(2));
  const std::string second = post("010002", 1, at(3), "W2");
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("stock/reports") + "/")});
  frmKardex& f = open(frmKardex::kAll);
  ASSERT_EQ(f.rptKardex.Records().Count(), 2);
  // Only the first row gets an issuer, with blanks around it, so the print must store the trimmed
  // text for that row and leave the second one empty.
  f.rptKardex.Records().Record(0).Item(kCellEmitente).SetValue(std::string("  Cliente A  "));
  Cls_Crystal report;
  f.prepare_sheet(report);
  EXPECT_EQ(f.sheet_template(), "kardex_all.rpt");
  EXPECT_EQ(report.SelectionFormula().find("kard_almx_fkey"), std::string::npos);
  f.cmdPrint_Ficha_Click();
  EXPECT_EQ(scalar("SELECT kard_joker_varchar_01 FROM Kardex WHERE kard_pkey = " + first),
            "Cliente A");
  EXPECT_EQ(
      scalar("SELECT COALESCE(kard_joker_varchar_01, '') FROM Kardex WHERE kard_pkey = " + second),
      "");
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Ficha Kardex do Produto - PREVIEW");
  EXPECT_GE(preview->page_count(), 1);
  // Unloaded so that the search after the second print cannot be satisfied by this preview.
  preview->Unload();
  // One warehouse prints its own template and writes nothing.
  f.cboAlmoxarifado.user_select("Principal");
  f.cmdRefreshGrid_Click();
  f.cmdPrint_Ficha_Click();
  bool shown = false;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) shown = true;
  EXPECT_TRUE(shown);
}

TEST_F(KardexCommandsTest, DetailOfARowWithoutDocumentSaysWhy) {
  post("010001", 4, at(2));
  frmKardex& f = open();
  f.rptKardex.SelectedRows().DeleteAll();
  f.cmdDetalhes_Click();  // no row selected: nothing
  EXPECT_TRUE(host.dialogs().empty());
  // Picks the first row that stands for a kardex entry; rows without a record and records with an
  // empty key cell are passed over.
  for (ui::ReportRow* row : f.rptKardex.Rows())
    if (row->Record() && !row->Record()->Item(kCellId).Value().text_or_empty().empty()) {
      f.rptKardex.user_select(*row);
      break;
    }
  host.answer(Voq_Proc::kTaskOk);
  f.cmdDetalhes_Click();
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].instruction, "Detalhe Indisponível");
}

// The third case shows why whole keys are compared: 0000000001 is the start of 00000000012, and a
// plain substring search would find it. Comma, semicolon and blank all separate keys, and an empty
// key is not listed even when the setting has content.
TEST(KardexEditSettings, ListedKeysAreWholeKeysNeverParts) {
  const struct {
    const char* setting;
    const char* key;
    bool listed;
  } cases[] = {{"0000000001", "0000000001", true},
               {"0000000007, 0000000001;0000000009", "0000000001", true},
               {"00000000012", "0000000001", false},
               {"", "0000000001", false},
               {"010001 010113", "010113", true},
               {"010001", "", false}};
  for (const auto& c : cases)
    EXPECT_EQ(listed_in_setting(c.setting, c.key), c.listed) << c.setting << " / " << c.key;
}

class KardexEditTest : public KardexCommandsTest {
 protected:
  // The first setting decides who sees the dialog's delete button, the second which movement types
  // may be deleted. The type is a parameter so that a test can start with one that does not match
  // its row.
  void list_user_and_type(const std::string& type) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('SOLDRAN_KARDEX_EDIT_USERS', $1),"
        " ('SOLDRAN_MOTY_KARD_EXCLUSAO', $2)",
        {db::Value(Session().UserKey), db::Value(type)});
  }
};

TEST_F(KardexEditTest, SaveWritesTheDateAndACostOnlyWhenChanged) {
  const std::string key = post("010001", 4, at(10));
  // Four decimals, so that a save which rounded the cost would show in the string compared below.
  conn().execute("UPDATE Kardex SET kard_custo = 2.4567 WHERE kard_pkey = $1", {db::Value(key)});
  grant_kardex_edit();
  {
    // A memo alone keeps the stored cost's decimals and does not mark the row as changed.
    frmKardex_Edit dialog;
    dialog.Load();
    dialog.VoqLoad(key);
    // This test lists no user for deletion, so the button stays hidden although the edit right is
    // granted.
    EXPECT_FALSE(dialog.cmdExcluir.Visible());
    dialog.txtObservacoes.SetText("  conferido  ");
    host.answer("Confirma os dados acima e alteração do movimento?", ui::vbYes);
    dialog.cmdSalvar_Click();
    EXPECT_TRUE(dialog.Success());
  }
  EXPECT_EQ(scalar("SELECT kard_custo || '/' || kard_user_updt || '/' || kard_memo FROM Kardex"),
            "2.4567/false/conferido");
  {
    // The second save changes the cost and the day, and kard_user_updt turns true. The picker gets
    // a date without a time, yet the row must keep its own: 10 March 10:00 with the 5th picked
    // becomes 5 March 10:00.
    frmKardex_Edit dialog;
    dialog.Load();
    dialog.VoqLoad(key);
    dialog.txtCusto.SetValue(3.5);
    dialog.dtpData.SetValue(at(5).date_part());
    host.answer(ui::vbYes);
    dialog.cmdSalvar_Click();
    EXPECT_EQ(dialog.Data_Ajustada(), at(5));
  }
  EXPECT_EQ(scalar("SELECT kard_custo || '/' || kard_user_updt || '/' || kard_data FROM Kardex"),
            "3.5000/true/2026-03-05 10:00:00");
}

TEST_F(KardexEditTest, DeleteNeedsTheListedTypeAndCopiesTheRowFirst) {
  const std::string key = post("010001", 4, at(10));
  conn().execute("INSERT INTO Kardex_Lote (klot_kard_fkey, klot_prod_fkey) VALUES ($1, 'P1')",
                 {db::Value(key)});
  // The user is listed but the row's type is not: 010002 against a row of 010001, so the button
  // shows and the deletion is refused.
  list_user_and_type("010002");
  frmKardex_Edit dialog;
  dialog.Load();
  ASSERT_TRUE(dialog.cmdExcluir.Visible());
  dialog.VoqLoad(key);
  host.answer("Esse tipo de movimento não pode ser excluído.", ui::vbOK);
  dialog.cmdExcluir_Click();
  // The dialog stays open while the setting changes, so the type list has to be read at the click,
  // not kept from loading.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '010002,010001' WHERE sett_pkey ="
      " 'SOLDRAN_MOTY_KARD_EXCLUSAO'");
  host.answer("Confirma exclusão do movimento? ATENÇÃO, operação irreversível.", ui::vbYes);
  dialog.cmdExcluir_Click();
  EXPECT_TRUE(dialog.Success());
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote"), "0");
  EXPECT_EQ(scalar("SELECT kard_operacao || '/' || kard_prod_fkey FROM Kardex_Changed"),
            "EXCLUÍDO/P1");
}

TEST_F(KardexEditTest, AMoveTakesTheRowsLotsAlong) {
  const std::string key = post("010001", 4, at(10));
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P2', '789002', "
      "'Porca');");
  conn().execute("INSERT INTO Kardex_Lote (klot_kard_fkey, klot_prod_fkey) VALUES ($1, 'P1')",
                 {db::Value(key)});
  EXPECT_TRUE(move_kardex_entry(conn(), key, "P2", ""));
  EXPECT_EQ(scalar("SELECT kard_prod_fkey FROM Kardex"), "P2");
  EXPECT_EQ(scalar("SELECT klot_prod_fkey FROM Kardex_Lote"), "P2");
  // The copy is taken before the update, so it still names P1 while the row and its lot already
  // name P2.
  EXPECT_EQ(scalar("SELECT kard_operacao || '/' || kard_prod_fkey FROM Kardex_Changed"),
            "ALTERADO/P1");
  EXPECT_FALSE(move_kardex_entry(conn(), "999999999", "P2", ""));
}

// Both threads delete the same row at about the same time. The transaction that gets the row lock
// copies and deletes it; the other then finds no row and returns false, so one success and one
// copy are expected.
TEST_F(KardexEditTest, TwoWorkstationsDeletingOneRowDeleteItOnce) {
  const std::string key = post("010001", 4, at(10));
  std::atomic<int> deleted{0};
  std::atomic<bool> go{false};
  const auto workstation = [&] {
    // Each thread needs its own connection, as two workstations have, and opens it before waiting
    // so that connecting does not keep the two deletions apart.
    db::Connection c(params());
    while (!go) std::this_thread::yield();
    if (delete_kardex_entry(c, key, "")) ++deleted;
  };
  std::thread a(workstation), b(workstation);
  go = true;
  // Both joins must come before the checks and before the locals captured by reference go out of
  // scope; a std::thread destroyed while still joinable ends the program.
  a.join();
  b.join();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Changed"), "1");
}

}  // namespace
}  // namespace stock::test
