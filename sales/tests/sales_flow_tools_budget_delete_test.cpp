/*
 * Runs the sales flow form's budget deletion and separation print against a seeded database. Each
 * test first writes its rows through the fixture's helpers or plain SQL, then calls the form's
 * method directly, without going through a button. Deletions are judged by counting the rows left
 * in the tables, the print by the caption of the preview form it opens. Message boxes are answered
 * through the fixture's host, and each answer is queued before the call that raises the box.
 */
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

class BudgetDeletionTest : public SalesFlowTest {
 protected:
  // Reads the first column of the first row, which suits the COUNT queries passed here, as they
  // return a row even when nothing matches.
  long count(const std::string& sql) { return conn().open(sql).Fields(0).Value().to_long(); }
  frmFluxoVendas_New& form() {
    frmFluxoVendas_New& f = Forms().get<frmFluxoVendas_New>();
    f.Show();
    return f;
  }
};

// Everything that hangs on the budget goes, its own composition after its items; what points
// to it is unlinked and stays (the revised budget, the order made from it, a contract closing);
// a prospect another budget still names stays.
TEST_F(BudgetDeletionTest, DeletesTheBudgetWithItsDependantsAndUnlinksTheRest) {
  // B1 is the budget to delete. B0 names it as its next revision, and B2 shares its prospect CP1,
  // so one deletion shows both the unlinking and the prospect being kept.
  budget("B1", "0000000011", "S1", "sebu_cupo_fkey = 'CP1'");
  budget("B0", "0000000010", "S1", "sebu_revisao_proxima = 'B1'");
  budget("B2", "0000000012", "S1", "sebu_cupo_fkey = 'CP1'");
  order("O1", "0000000001", "C1", "S1", 2);
  // The order points to the budget by sebu_id, not by its key, hence the subselect. The second
  // item B1-2 leads through PB1 to composition PC1 and its line PI1, a chain that can only be
  // followed while the item still exists. ST1 and CR1 likewise have rows of their own below them.
  conn().execute_script(
      "UPDATE Sell_Order SET vivi_sebu_id = (SELECT sebu_id FROM Sell_Order_Budget WHERE"
      " sebu_pkey = 'B1') WHERE vivi_pkey = 'O1';"
      "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_fkey, sebi_qty,"
      " sebi_qty_total, sebi_unit_pric, sebi_qty_converted, sebi_orde, sebi_prbc_fkey) VALUES"
      " ('B1-2', 'B1', 'P2', 1, 1, 10, 0, 2, 'PB1');"
      "INSERT INTO Product_Composition_Budget_Product (prbc_pkey, prbc_prco_fkey) VALUES"
      " ('PB1', 'PC1');"
      "INSERT INTO Product_Composition (prco_pkey) VALUES ('PC1');"
      "INSERT INTO Product_Composition_Iten (prit_pkey, prit_prco_fkey) VALUES ('PI1', 'PC1');"
      "INSERT INTO Sell_Order_Budget_History (sbpo_pkey, sbpo_sebu_fkey) VALUES ('H1', 'B1');"
      "INSERT INTO Steps (step_pkey, step_sebu_fkey) VALUES ('ST1', 'B1');"
      "INSERT INTO Step_Detail (stdt_step_fkey) VALUES ('ST1');"
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_sebu_fkey) VALUES ('CR1', 'B1');"
      "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey) VALUES ('CA1', 'CR1');"
      "INSERT INTO CRM_Follow_Up_Participantes (crmp_pkey, crmp_crmf_fkey) VALUES"
      " ('CP', 'CR1');"
      "INSERT INTO Sell_Order_Budget_ToReceive (setb_pkey, setb_sebu_fkey) VALUES ('T1', 'B1');"
      "INSERT INTO Contrato_Vigencia_Fechamento (cvfch_pkey, cvfch_sebu_fkey) VALUES"
      " ('CV1', 'B1');"
      "INSERT INTO Customer_Potential (cupo_pkey) VALUES ('CP1');");

  EXPECT_TRUE(form().Excluir_Orcamento("B1"));
  // Counts without a condition expect the whole table to be empty. The last three look for links
  // still filled in, since their rows are meant to survive.
  for (const char* gone :
       {"SELECT COUNT(*) FROM Sell_Order_Budget WHERE sebu_pkey = 'B1'",
        "SELECT COUNT(*) FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = 'B1'",
        "SELECT COUNT(*) FROM Product_Composition_Budget_Product",
        "SELECT COUNT(*) FROM Product_Composition", "SELECT COUNT(*) FROM Product_Composition_Iten",
        "SELECT COUNT(*) FROM Sell_Order_Budget_History", "SELECT COUNT(*) FROM Steps",
        "SELECT COUNT(*) FROM Step_Detail", "SELECT COUNT(*) FROM CRM_Follow_Up",
        "SELECT COUNT(*) FROM CRM_Follow_Up_Alert",
        "SELECT COUNT(*) FROM CRM_Follow_Up_Participantes",
        "SELECT COUNT(*) FROM Sell_Order_Budget_ToReceive",
        "SELECT COUNT(*) FROM Sell_Order WHERE vivi_sebu_id IS NOT NULL",
        "SELECT COUNT(*) FROM Contrato_Vigencia_Fechamento WHERE cvfch_sebu_fkey IS NOT NULL",
        "SELECT COUNT(*) FROM Sell_Order_Budget WHERE sebu_revisao_proxima IS NOT NULL"})
    EXPECT_EQ(count(gone), 0) << gone;
  // The contract closing is counted without its budget key because the list above has just shown
  // that link to be null. CP1 is still there because B2 names it.
  for (const char* kept : {"SELECT COUNT(*) FROM Sell_Order WHERE vivi_pkey = 'O1'",
                           "SELECT COUNT(*) FROM Sell_Order_Budget WHERE sebu_pkey = 'B0'",
                           "SELECT COUNT(*) FROM Contrato_Vigencia_Fechamento",
                           "SELECT COUNT(*) FROM Customer_Potential WHERE cupo_pkey = 'CP1'"})
    EXPECT_EQ(count(kept), 1) << kept;

  // The last budget naming the prospect takes it along.
  EXPECT_TRUE(form().Excluir_Orcamento("B2"));
  // With B1 and B2 both gone, no budget refers to CP1 any more.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Customer_Potential"), 0);
}

// A budget revised (or deleted) since the screen listed it is refused under its lock, after the
// rollback, with nothing deleted.
TEST_F(BudgetDeletionTest, ARevisedBudgetIsRefusedInsideTheTransaction) {
  // No budget B9 is seeded: a filled next revision is enough for the refusal.
  budget("B1", "0000000011", "S1", "sebu_revisao_proxima = 'B9'");
  host.answer(
      "Este orçamento foi revisionado e uma versão superior foi gerada, portanto não pode mais "
      "sofrer alterações ou ser excluído.",
      ui::vbOK);
  EXPECT_FALSE(form().Excluir_Orcamento("B1"));
  // The one item is the row the fixture writes along with the budget, so a count of 1 means that
  // nothing was removed.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = 'B1'"), 1);
  // A depth of 0 shows that the refusal left no transaction open on the connection.
  EXPECT_EQ(conn().transaction_depth(), 0);
  // A key with no row behind it takes the other refusal, with a message of its own.
  host.answer("O orçamento não existe mais: foi excluído em outra estação.", ui::vbOK);
  EXPECT_FALSE(form().Excluir_Orcamento("B-gone"));
}

// The separation print of an order written with braces previews that order.
TEST_F(BudgetDeletionTest, SeparationPrintOfABracedKey) {
  order("O1", "0000000001", "C1", "S1", 2);
  // The setting may already exist, so it is inserted or overwritten. The conflict target has to
  // repeat the expressions of the unique index, or PostgreSQL rejects the statement.
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1)"
      " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
      " DO UPDATE SET sett_valu = excluded.sett_valu",
      {db::Value(voq::test::source_path("sales/reports") + "/")});
  form().Imprimir_Separacao("{O1}");
  bool previewed = false;
  // The host lists forms of every kind, so the cast picks out the previews and hidden ones are
  // passed over. With several visible, the last one decides.
  for (ui::Form* f : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(f); p && p->Visible())
      previewed = p->Caption() == "Pedido de Separação - PREVIEW";
  EXPECT_TRUE(previewed);
  // Closes the preview so that it does not stay open after the test.
  frmPreview_Crystal::close_all();
}

}  // namespace
}  // namespace sales::test
