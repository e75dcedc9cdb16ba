// Goods lent for demonstration and not yet back: the work table rebuilt from the shipments
// and their non-cancelled returns, and the warning the workbench gives before invoicing an
// order of such a customer in the installation that asks for it.
#include <gtest/gtest.h>

#include "invoicing/tests/workbench_fixture.h"
#include "invoicing/workbench/pending_demonstrations.h"
#include "platform/ui/constants.h"

namespace invoicing::test {
namespace {

// Writes shipments and returns straight into the fiscal document tables and compares what the
// rebuild leaves in Report_Demonstracao_Pendente. Both kinds are documents of C1 in
// Fiscal_Document_Out; only the return's item, through fiot_retorno_remessa_fiot_fkey, says which
// shipped item it brings back. The first test calls the rebuild itself. The second goes through
// the form's command and checks the dialogs the host recorded.
class WorkbenchDemonstrationsTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    WorkbenchTest::SetUp();
    // An upsert, so the letters hold even where the base set-up already has these types. 010016
    // gets a lower-case 's' on purpose: S4 below is shipped under it and must still be listed.
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_tipo) VALUES ('010015', 'S'), ('010016',"
        " 's'), ('DEVO', 'E') ON CONFLICT (moty_pkey) DO UPDATE SET moty_tipo = "
        "excluded.moty_tipo");
  }
  // An empty kardex is stored as NULL, which leaves the item without a warehouse; the expected
  // text then shows '-'.
  void shipped(const std::string& doc, const std::string& moty, const std::string& stat,
               const std::string& item, double qty, const std::string& kardex = "") {
    outgoing(doc, moty, stat);
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_kard_fkey) VALUES ($1, $2, 'P1', $3::numeric, NULLIF($4, ''))",
        {db::Value(item), db::Value(doc), db::Value(qty), db::Value(kardex)});
  }
  // of_item is the key of the shipped item, such as S1-I, not of its document. The return's own
  // item key is the document key plus '-I', so one call makes one item.
  void returned(const std::string& doc, const std::string& stat, const std::string& of_item,
                double qty) {
    outgoing(doc, "DEVO", stat);
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_retorno_remessa_fiot_fkey) VALUES ($1 || '-I', $1, 'P1', $2::numeric,"
        " $3)",
        {db::Value(doc), db::Value(qty), db::Value(of_item)});
  }
  void outgoing(const std::string& doc, const std::string& moty, const std::string& stat) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_moty_fkey, fiou_stat,"
        " fiou_cust_fkey) VALUES ($1, '001', $2, $3, 'C1')",
        {db::Value(doc), db::Value(moty), db::Value(stat)});
  }
};

TEST_F(WorkbenchDemonstrationsTest, TheWorkTableHoldsWhatHasNotComeBack) {
  const std::string kardex = scalar("SELECT kard_pkey FROM Kardex ORDER BY kard_pkey LIMIT 1");
  const std::string warehouse =
      scalar("SELECT kard_almx_fkey FROM Kardex WHERE kard_pkey = $1", {db::Value(kardex)});
  shipped("S1", "010015", "4", "S1-I", 10, kardex);  // 4 back, a cancelled 6 does not count
  returned("R1a", "4", "S1-I", 4);
  returned("R1b", "6", "S1-I", 6);
  shipped("S2", "010015", "4", "S2-I", 10);  // all back
  returned("R2a", "4", "S2-I", 4);
  returned("R2b", "4", "S2-I", 6);
  shipped("S3", "010016", "4", "S3-I", 10);  // more back than shipped
  // 7 + 6 = 13 against 10 shipped: the row must drop out, not show -3.
  returned("R3a", "4", "S3-I", 7);
  returned("R3b", "4", "S3-I", 6);
  shipped("S4", "010016", "6", "S4-I", 10);  // a cancelled shipment still counts
  shipped("S5", "VENDA", "4", "S5-I", 10);   // another movement type never does
  // A leftover row that the rebuild has to clear, since the expected text does not contain it.
  conn().execute(
      "INSERT INTO Report_Demonstracao_Pendente (rpdm_pkey, rpdm_fiot_pkey) VALUES ('old', 'x')");

  Mod_Specific_Customer::Gerar_Report_Demonstracao_Pendente();
  // Each row reads item:document:site:shipped:pending:warehouse, so S1-I shows 10 shipped and 10 -
  // 4 = 6 pending.
  EXPECT_EQ(scalar("SELECT string_agg(rpdm_fiot_pkey || ':' || rpdm_fiot_fiou_fkey || ':' ||"
                   " rpdm_fiou_site || ':' || trim_scale(rpdm_fiot_qty) || ':' ||"
                   " trim_scale(rpdm_qtde_pendente) || ':' || COALESCE(rpdm_kard_almx, '-'), ' '"
                   " ORDER BY rpdm_fiot_pkey) FROM Report_Demonstracao_Pendente"),
            "S1-I:S1:001:10:6:" + warehouse + " S4-I:S4:001:10:10:-");
  // Two stands for S1-I and S4-I, not for the 16 units pending.
  EXPECT_EQ(workbench::pending_demonstrations_of("C1"), 2);
  EXPECT_EQ(workbench::pending_demonstrations_of("C2"), 0);
}

// Only in its installation, and invoicing goes on after the warning.
TEST_F(WorkbenchDemonstrationsTest, InvoicingWarnsOfTheCustomersPendingDemonstrations) {
  shipped("S1", "010015", "4", "S1-I", 10);
  const std::string a = sold({{"P1", 1}});
  const std::string confirm =
      "Confirma o faturamento deste(s) pedido(s) e geração do documento fiscal?";
  Session().Database = "quenda_tarvelo";
  frmFaturamento& form = open();
  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();
  select(form, a);
  // Queued in the order the dialogs must appear: the warning, which offers no choice, then the
  // usual confirmation.
  host.answer("Atenção! O cliente possui demonstraçoes pendentes de retorno.", ui::vbOK);
  host.answer(confirm, ui::vbYes);
  form.CommandBars_NF.user_execute(30);
  // The shipment lives in the same table, so it is left out to count the new invoice alone.
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out WHERE fiou_pkey <> 'S1'"), "1");
  ASSERT_GE(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);
}

}  // namespace
}  // namespace invoicing::test
