// Quotations for requisition products: the dialog's supplier list, unpriced quotations stored
// product by product in one transaction (none when one fails, distinct numbers for two
// workstations at once), and the requisition console's commands that open it and list what
// was generated.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/screens/quotations/frmProduct_Quotation_Maint.h"
#include "purchasing/screens/quotations/frmProduct_Quotations.h"
#include "purchasing/screens/requisitions/frmProduct_Requisition_Maint.h"
#include "purchasing/tests/requisition_fixture.h"

namespace purchasing::quotations {
namespace {

using Console = frmProduct_Requisition_Maint;

// Seeds two products and two suppliers, then drives the quotation dialog, directly or through the
// requisition console, and reads the stored quotations back from the database as text. Expected
// message boxes are queued on the host before the click that raises them, in the order in which
// they come up. Forms live in the Forms() registry and keep their lists there, so a test starts
// from a newly built dialog and TearDown unloads the forms before the base fixture ends.
class QuotationGenerationTest : public purchasing::test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    product("P1", "ARRUELA");
    product("P2", "BUCHA");
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000045', '000045',"
        " 'Alfa Ltda'), ('01000046', '000046', 'Beta SA')");
  }
  void TearDown() override {
    Forms().unload<frmProduct_Quotations>();
    Forms().unload<frmProduct_Quotation_Maint>();
    Forms().unload<Console>();
    RequisitionTest::TearDown();
  }
  // Enters a supplier the way a user does: the lookup must be raised after the code is set, so
  // that the typed text resolves to a supplier before the add button reads it. A short code is
  // enough, as "45" finds 000045. A message the add button will show has to be queued before this
  // call.
  static void add_supplier(frmProduct_Quotations& d, const char* code) {
    d.perFornecedor.SetCode(code);
    d.perFornecedor.RaiseLookup(ui::kLookupCode);
    d.cmdForn_Add_Click();
  }
  // Unloads the earlier instance first, so that get builds one with empty lists. Load is called
  // without showing the form modally, which lets the test click its buttons itself. A second call
  // ends the form the first reference points to.
  frmProduct_Quotations& dialog() {
    Forms().unload<frmProduct_Quotations>();
    frmProduct_Quotations& d = Forms().get<frmProduct_Quotations>();
    d.Load();
    return d;
  }
  // Flattens the table into one string ordered by proq_id, so one comparison checks the values,
  // the number of rows and the order in which they were numbered. With no rows string_agg yields
  // null, which text() returns as an empty string.
  std::string quotations() {
    return text(
        "SELECT string_agg(proq_prod_fkey || '/' || proq_dist_fkey || '/' || proq_qty"
        " || '/' || proq_unit_pric::numeric(9,2) || '/' || proq_preferencial, ' ' ORDER BY proq_id)"
        " FROM Product_Quotation");
  }
  // Returns the first column of the first row. No row and a null value both come back empty, so a
  // caller cannot tell them apart.
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
  }
  ui_test::TestHost host;
};

TEST_F(QuotationGenerationTest, EveryProductIsQuotedByEverySupplierProductByProduct) {
  frmProduct_Quotations& d = dialog();
  EXPECT_EQ(d.Caption(), "Gerar Cotações");
  d.AddProduct("P1", 2.567);
  // An unregistered product adds no row and no message is queued for it, so only P1 and P2 reach
  // the list.
  d.AddProduct("MISSING", 5);
  d.AddProduct("P2", 0);
  ASSERT_EQ(d.rptProdutos.Records().Count(), 2);
  // The grid shows the quantity as given, while the save cuts it: 2.567 is stored as 2.56, where
  // rounding would have made it 2.57.
  EXPECT_EQ(d.rptProdutos.Records().Record(0).Item(2).Caption(), "2,567");

  host.answer("Nenhum fornecedor foi relacionado para cotação.", ui::vbOK);
  d.cmdSalvar_Click();
  host.answer("Selecione um fornecedor a ser cotado primeiro.", ui::vbOK);
  d.cmdForn_Add_Click();
  add_supplier(d, "45");
  // "45" and "000045" resolve to the same supplier, so the duplicate is recognised by the supplier
  // found and not by the text typed.
  host.answer("O fornecedor selecionado já foi adicionado à relação.", ui::vbOK);
  add_supplier(d, "000045");
  add_supplier(d, "46");
  ASSERT_EQ(d.rptFornecedores.Records().Count(), 2);
  EXPECT_TRUE(d.perFornecedor.Code().empty());

  // Refusing the confirmation writes nothing and leaves the dialog filled, so the next save works
  // on the same lists.
  host.answer(ui::vbNo);
  d.cmdSalvar_Click();
  EXPECT_EQ(quotations(), "");
  EXPECT_FALSE(d.Success());

  host.answer(ui::vbYes);
  d.cmdSalvar_Click();
  ASSERT_TRUE(d.Success());
  EXPECT_FALSE(d.Visible());
  // The quantity cut to two decimals; none stored as 1; no price, not preferred.
  EXPECT_EQ(quotations(),
            "P1/01000045/2.5600/0.00/false P1/01000046/2.5600/0.00/false "
            "P2/01000045/1.0000/0.00/false P2/01000046/1.0000/0.00/false");
  // The list of what was generated can still be read after the save has hidden the dialog.
  ASSERT_EQ(d.Count_Cotacoes(), 4);
  std::string product, key, remark;
  // Positions count from 1. The order is P1/45, P1/46, P2/45, P2/46, so position 2 is P1 at
  // supplier 000046; counted from 0 it would be P2.
  d.Get_Cotacoes(2, product, key, remark);
  EXPECT_EQ(product, "P1");
  EXPECT_EQ(remark, "[FORNECEDOR: 000046-Beta SA]");
  EXPECT_EQ(text("SELECT proq_dist_fkey FROM Product_Quotation WHERE proq_pkey = '" + key + "'"),
            "01000046");
}

TEST_F(QuotationGenerationTest, AFailureOnOneQuotationLeavesNoneOfTheRun) {
  // The trigger refuses only the second supplier. The insert for 01000045 comes first and
  // succeeds, so an empty table afterwards shows that it was rolled back.
  conn().execute(
      "CREATE FUNCTION refuse_beta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF"
      " NEW.proq_dist_fkey = '01000046' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW;"
      " END $$; CREATE TRIGGER refuse_beta BEFORE INSERT ON Product_Quotation FOR EACH ROW"
      " EXECUTE FUNCTION refuse_beta()");
  frmProduct_Quotations& d = dialog();
  d.AddProduct("P1", 1);
  add_supplier(d, "45");
  add_supplier(d, "46");
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);  // the error reported
  d.cmdSalvar_Click();
  EXPECT_FALSE(d.Success());
  EXPECT_EQ(quotations(), "");
}

TEST_F(QuotationGenerationTest, TwoWorkstationsGeneratingAtOnceNumberEveryQuotationOnce) {
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    // The child queues its answer on a host created in its own process, not on the fixture's.
    ui_test::TestHost child_host;
    frmProduct_Quotations& d = dialog();
    d.AddProduct("P1", 1);
    d.AddProduct("P2", 1);
    add_supplier(d, "45");
    add_supplier(d, "46");
    child_host.answer(ui::vbYes);
    // Both processes finish filling their dialogs before this point, so that the saves, where the
    // numbers are taken, overlap.
    together();
    d.cmdSalvar_Click();
    return d.Success() ? 0 : 1;
  });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  // Two processes with two products and two suppliers each store 2 x 2 x 2 = 8 rows. Eight
  // distinct numbers among them mean that none was given twice.
  EXPECT_EQ(text("SELECT count(DISTINCT proq_id) || '/' || count(*) FROM Product_Quotation"),
            "8/8");
}

// From the requisition console: the marked requisitions' products once each, the links of
// every requisition to its product's quotations, and the quotations listed back.
TEST_F(QuotationGenerationTest, TheRequisitionConsoleQuotesItsMarkedRowsAndListsTheQuotations) {
  grant_form_rights({"MNU_COMPRAS_REQUISICOES", "frmProduct_Requisition_Maint"});
  const std::string a = requisition("P1", "2");
  const std::string b = requisition("P2", "3");
  const std::string c = requisition("P1", "4");
  requisition("", "1");  // free text: nothing to quote
  Console& f = Forms().get<Console>();
  f.Show();
  f.cmdRefreshGrid_Click();
  host.answer("Nenhuma requisição foi marcada para geração de cotação.", ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(60));
  for (int i = 0; i < f.rptRequisicao.Records().Count(); ++i)
    f.rptRequisicao.Records().Record(i).Item(Console::kMark).SetChecked(true);
  std::string listed;
  // The handler is registered before the command because the dialog runs modally inside it:
  // control returns to the test only once the save in the handler has closed the dialog. The
  // product list is copied out while the dialog is open.
  host.on_modal<frmProduct_Quotations>([&](frmProduct_Quotations& d) {
    for (int i = 0; i < d.rptProdutos.Records().Count(); ++i)
      listed += d.rptProdutos.Records().Record(i).Item(0).Value().text_or_empty() + ":" +
                d.rptProdutos.Records().Record(i).Item(2).Caption() + " ";
    add_supplier(d, "45");
    d.cmdSalvar_Click();
  });
  host.answer(
      "Confirma geração de cotações para os produtos relacionados nos fornecedores "
      "selecionados?",
      ui::vbYes);
  host.answer("Cotações geradas com sucesso!", ui::vbOK);
  f.CommandBars_Execute(*f.bar_control(60));
  // Each product once, its requisitions' quantities summed.
  EXPECT_TRUE(listed == "P2:3,000 P1:6,000 " || listed == "P1:6,000 P2:3,000 ") << listed;
  // The requisitions a and c share P1's quotation, so three links point to two quotations. They
  // are sorted by key to match the ORDER BY of the query below.
  std::vector<std::pair<std::string, std::string>> links = {{a, "P1"}, {b, "P2"}, {c, "P1"}};
  std::sort(links.begin(), links.end());
  std::string expected;
  // The released quantity is 0.00: generating a quotation writes a liberation row that links it to
  // the requisition without attending any of the quantity.
  for (const auto& [k, p] : links)
    expected += (expected.empty() ? "" : ", ") + k + ">" + p +
                ":0.00:Cotação Gerada - [FORNECEDOR: 000045-Alfa Ltda]";
  EXPECT_EQ(text("SELECT string_agg(r.requ_pkey || '>' || q.proq_prod_fkey || ':' ||"
                 " l.relh_qtde_liberada::numeric(9,2) || ':' || l.relh_memo, ', ' ORDER BY"
                 " r.requ_pkey) FROM Requisition_Liberation l JOIN Requisition r ON"
                 " l.relh_requ_fkey = r.requ_pkey JOIN Product_Quotation q ON l.relh_proq_fkey"
                 " = q.proq_pkey"),
            expected);

  // "Cotações Geradas": the quotation console on the marked requisitions, whatever the dates.
  // The grid was queried again: the requisitions are marked anew.
  for (int i = 0; i < f.rptRequisicao.Records().Count(); ++i)
    f.rptRequisicao.Records().Record(i).Item(Console::kMark).SetChecked(true);
  f.rptRequisicao.user_select(f.rptRequisicao.Rows().Row(0));
  f.CommandBars_Execute(*f.bar_control(70));
  frmProduct_Quotation_Maint* console = Forms().find<frmProduct_Quotation_Maint>();
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(console->Visible());
  EXPECT_EQ(console->cboRequisicao.ListCount(), 4);
  // P1's quotation is linked to two requisitions but is listed once.
  EXPECT_EQ(console->rptCotacao.Records().Count(), 2);
}

}  // namespace
}  // namespace purchasing::quotations
