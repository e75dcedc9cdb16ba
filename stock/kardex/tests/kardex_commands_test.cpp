// The kardex screen's ledger commands: the location change, the recalculation or zeroing of
// a warehouse, the rights they ask and the document detail of a row.
#include <gtest/gtest.h>

#include "core/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "stock/kardex/kardex_store.h"
#include "stock/kardex/tests/kardex_fixture.h"

namespace stock::test {
namespace {

class KardexCommandsTest : public KardexTest {
 protected:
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
  host.answer_input("  " + std::string(130, 'B') + "  ");
  host.answer(ui::vbYes);
  host.answer("Informação atualizada.", ui::vbOK);
  f.cmdAlterar_Localizacao_Click();
  EXPECT_EQ(scalar("SELECT prod_localizacao FROM Product"), std::string(120, 'B'));
  EXPECT_EQ(f.panLocalizacao.Caption(), std::string(120, 'B'));
}

TEST_F(KardexCommandsTest, RecalculationNeedsTheRightAndZeroesOnlyAnUnusedWarehouse) {
  post("010001", 4, at(2));
  conn().execute(
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
      " VALUES ('P1', 'W2', 7, 1)");
  frmKardex& f = open("Filial");
  ASSERT_TRUE(f.cmdRecalcular.Visible());
  f.rptKardex.SelectedRows().DeleteAll();
  host.answer("Acesso Negado! Você não possui acesso ao recurso solicitado.", ui::vbOK);
  f.cmdRecalcular_Click();
  grant_kardex_edit();
  // No movement and no reservation in the warehouse: confirmed, both quantities are zeroed.
  host.answer("Confirma recálculo da Ficha Kardex partindo do registro selecionado?",
              ui::vbYes);
  f.cmdRecalcular_Click();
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

TEST_F(KardexCommandsTest, DetailOfARowWithoutDocumentSaysWhy) {
  post("010001", 4, at(2));
  frmKardex& f = open();
  f.rptKardex.SelectedRows().DeleteAll();
  f.cmdDetalhes_Click();  // no row selected: nothing
  EXPECT_TRUE(host.dialogs().empty());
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

}  // namespace
}  // namespace stock::test
