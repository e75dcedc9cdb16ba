// Supplier quotations: the record's numbering, sequence, preferred flag and deletion with its
// requisition links, two workstations saving at once, and the entry form's net price, checks,
// supplier code, and an edit that keeps what the form does not show.
#include <gtest/gtest.h>

#include <optional>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/quotations/Cls_Product_Quotation.h"
#include "purchasing/screens/quotations/frmProduct_Quotation_New.h"

namespace purchasing::quotations {
namespace {

// Seeds two products and two suppliers and holds the clock at 10:00 on 5 March 2026. The record
// tests write through save(), which uses the record class itself, and compare the table as the one
// string rows() builds, so a change to one row's number, sequence, quantity or mark shows up even
// when the test was about another row. QuotationEntryFormTest below reaches the same table through
// the entry form instead.
class SupplierQuotationTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The base SetUp has to come first, because the pin is handed two connections that exist only
    // after it: the one the test reads through and the session's own.
    clock_.emplace(vb::DateTime::from_parts(2026, 3, 5, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('P1', '1001', 'PARAFUSO'), ('P2', '1002', 'PORCA')");
    // A supplier's key here is '01' followed by its six-digit code. The form tests depend on this:
    // they type 123, see 000123 and find 01000123 in the row.
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES"
        " ('01000123', '000123', 'ALFA LTDA'), ('01000124', '000124', 'BETA LTDA')");
  }
  // Runs in the reverse order of SetUp: the form goes first, then the clock, while the connections
  // the clock was given still exist, and the session last.
  void TearDown() override {
    Forms().unload<frmProduct_Quotation_New>();
    clock_.reset();
    SessionTest::TearDown();
  }
  // An empty key asks for a new row, and the key that Save writes into the variable is returned. A
  // key passed in names the row to rewrite. The default quantity 0 is stored as 1, which is why
  // the expected texts show q1.
  std::string save(const char* product, const char* supplier, bool preferred, std::string key = {},
                   double qty = 0) {
    Cls_Product_Quotation q;
    q.Data_Cotacao = vb::DateTime::from_parts(2026, 3, 5);
    q.Prod_Pkey = product;
    q.Dist_Pkey = supplier;
    q.Preco_Unitario = vb::Currency::from_double(10);
    q.Preferencial = preferred;
    q.Qtde = qty;
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function returning
    // a string cannot do.
    EXPECT_TRUE(q.Save(key));
    return key;
  }
  std::string text(const std::string& sql) {
    return conn().open(sql).Fields(0).Value().text_or_empty();
  }
  // Example: "3:P1/01000123 s2 q5" is number 3, product P1, supplier 01000123, sequence 2,
  // quantity 5; a final " *" marks it preferred. The cast to float8 drops the column's trailing
  // zeros, and the ORDER BY keeps the text the same from run to run.
  std::string rows() {
    return text(
        "SELECT string_agg(proq_id || ':' || proq_prod_fkey || '/' || proq_dist_fkey || ' s' ||"
        " proq_sequ || ' q' || proq_qty::float8 || CASE WHEN proq_preferencial THEN ' *' ELSE ''"
        " END, '; ' ORDER BY proq_id) FROM Product_Quotation");
  }
  std::optional<voq::test::ClockPin> clock_;
  ui_test::TestHost host;
};

// Numbers run over the whole table, 1 to 4, while the sequence counts within one product and
// supplier: P1 with 01000123 reaches s2, and P1 with 01000124 starts at s1 again. The fourth save
// takes the mark from number 1 but leaves number 2 alone, which belongs to P2.
TEST_F(SupplierQuotationTest, NumbersSequencesAndOnePreferredQuotationPerProduct) {
  const std::string first = save("P1", "01000123", true);
  save("P2", "01000123", true);
  save("P1", "01000123", false, {}, 5);
  save("P1", "01000124", true);
  EXPECT_EQ(rows(),
            "1:P1/01000123 s1 q1; 2:P2/01000123 s1 q1 *; 3:P1/01000123 s2 q5; "
            "4:P1/01000124 s1 q1 *");
  // Puts another user in the row so that the last check proves the re-save writes the user again.
  conn().execute("UPDATE Product_Quotation SET proq_cuse_fkey = 'OUTRO' WHERE proq_pkey = $1",
                 {db::Value(first)});
  const std::string before =
      text("SELECT proq_id || ' ' || proq_regi_date FROM Product_Quotation WHERE proq_id = 1");
  // Re-saving the first one makes it the product's only preferred quotation again, raises its
  // sequence and keeps its number and registration.
  EXPECT_EQ(save("P1", "01000123", true, first), first);
  // The pair already holds sequences 1 and 2, so the re-saved row moves from s1 to s3, and the
  // mark moves from number 4 back to number 1.
  EXPECT_EQ(rows(),
            "1:P1/01000123 s3 q1 *; 2:P2/01000123 s1 q1 *; 3:P1/01000123 s2 q5; "
            "4:P1/01000124 s1 q1");
  EXPECT_EQ(text("SELECT proq_id || ' ' || proq_regi_date FROM Product_Quotation WHERE"
                 " proq_id = 1"),
            before);
  EXPECT_EQ(text("SELECT proq_cuse_fkey FROM Product_Quotation WHERE proq_id = 1"), "0000000001");
}

TEST_F(SupplierQuotationTest, AQuotationGoneOrDeletedIsReportedAndChangesNothing) {
  const std::string kept = save("P1", "01000123", true);
  const std::string gone = save("P1", "01000124", false);
  // L1 points at the quotation about to be deleted and L2 at another key, so finding only L2
  // afterwards shows that the deletion takes its own links and no others.
  conn().execute(
      "INSERT INTO Requisition_Liberation (relh_pkey, relh_proq_fkey) VALUES ('L1', $1), ('L2',"
      " 'OUTRA')",
      {db::Value(gone)});
  Cls_Product_Quotation remover;
  EXPECT_TRUE(remover.Delete(gone));
  // The row is gone by now, so the same key gives false the second time.
  EXPECT_FALSE(remover.Delete(gone));
  EXPECT_EQ(text("SELECT string_agg(relh_pkey, ',') FROM Requisition_Liberation"), "L2");
  // Saving the deleted one as preferred neither inserts it again nor clears the other flag.
  Cls_Product_Quotation q;
  q.Prod_Pkey = "P1";
  q.Dist_Pkey = "01000124";
  q.Preferencial = true;
  // Save needs a variable it can write to, and gone is const. A key that is not empty makes this a
  // rewrite, not an insertion.
  std::string key = gone;
  EXPECT_FALSE(q.Save(key));
  EXPECT_EQ(rows(), "1:P1/01000123 s1 q1 *");
  EXPECT_EQ(kept, text("SELECT proq_pkey FROM Product_Quotation"));
}

TEST_F(SupplierQuotationTest, TenWorkstationsSavingAtOnceNeverShareANumberOrSequence) {
  const std::vector<int> outcomes = voq::test::run_as_processes(10, [&](int, const auto& together) {
    become_workstation();
    Cls_Product_Quotation q;
    q.Prod_Pkey = "P1";
    q.Dist_Pkey = "01000123";
    // All ten ask for the mark on the same product, so they compete for it as well as for the
    // number and the sequence.
    q.Preferencial = true;
    std::string key;
    // Called once everything else is ready, so that the saves themselves meet and not the
    // preparation before them.
    together();
    return q.Save(key) ? 0 : 1;
  });
  EXPECT_EQ(outcomes, std::vector<int>(10, 0));
  // Expected 10/10/10/1: ten different numbers, ten different sequences, a highest number of 10,
  // which means no gaps, and one preferred row left.
  EXPECT_EQ(text("SELECT count(DISTINCT proq_id) || '/' || count(DISTINCT proq_sequ) || '/' ||"
                 " max(proq_id) || '/' || count(*) FILTER (WHERE proq_preferencial)"
                 " FROM Product_Quotation"),
            "10/10/10/1");
}

class QuotationEntryFormTest : public SupplierQuotationTest {
 protected:
  // Takes the instance kept in the form registry, the same one the base TearDown unloads, so a
  // test using this needs no cleanup of its own.
  frmProduct_Quotation_New& form() {
    frmProduct_Quotation_New& f = Forms().get<frmProduct_Quotation_New>();
    f.Load();
    f.Show();
    return f;
  }
};

TEST_F(QuotationEntryFormTest, NetPriceFollowsTheUnitPriceAndIcms) {
  // The net price is price × (1 − ICMS / 100): 100 at 18% gives 82, and 59.9 at 12% gives 59.9 ×
  // 0.88 = 52.712.
  struct Case {
    double price, icms, net;
  } cases[] = {{100, 18, 82}, {100, 0, 100}, {59.9, 12, 52.712}};
  frmProduct_Quotation_New& f = form();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    f.txtCotacaoICMS.SetValue(c.icms);
    f.txtCotacaoCusto.SetValue(c.price);
    f.update_net_price();
    EXPECT_DOUBLE_EQ(f.txtCotacaoUnitario.Value(), c.net);
  }
  // Leaving the net price grosses the unit price up; changing ICMS alone recomputes the net.
  f.txtCotacaoICMS.SetValue(18);
  f.txtCotacaoUnitario.SetValue(82);
  // The reverse calculation: 82 / (1 − 0.18) = 100.
  f.update_unit_price();
  EXPECT_DOUBLE_EQ(f.txtCotacaoCusto.Value(), 100);
  f.txtCotacaoICMS.SetValue(10);
  f.update_net_price();
  EXPECT_DOUBLE_EQ(f.txtCotacaoCusto.Value(), 100);
  EXPECT_DOUBLE_EQ(f.txtCotacaoUnitario.Value(), 90);
  // With ICMS 100 no price gives the net one: the unit price stays.
  f.txtCotacaoICMS.SetValue(100);
  f.txtCotacaoUnitario.SetValue(5);
  // The divisor would be 1 − 100 / 100 = 0, so the 100 already in the unit price is kept.
  f.update_unit_price();
  EXPECT_DOUBLE_EQ(f.txtCotacaoCusto.Value(), 100);
}

// Each click stops at the first check that fails, in the order product, supplier, rates, so the
// test supplies one missing thing at a time to reach the next message.
TEST_F(QuotationEntryFormTest, RequiredFieldsAndRatesAreCheckedBeforeAnythingIsSaved) {
  frmProduct_Quotation_New& f = form();
  // Answers are queued before the click, because the message box opens while the click is still
  // running.
  host.answer("A seleção do produto ou serviço cotado é obrigatória.", ui::vbOK);
  f.cmdSalvar.user_click();
  f.perProduto.user_type("1001");
  // Moving the focus to the next field is what makes the product field look up the typed code.
  f.perFornecedor.user_focus();
  EXPECT_EQ(f.perProduto.Description(), "PARAFUSO");
  host.answer("A seleção do fornecedor cotado é obrigatória.", ui::vbOK);
  f.cmdSalvar.user_click();
  f.perFornecedor.user_type("123");
  f.dtpCotacaoData.user_focus();
  EXPECT_EQ(f.perFornecedor.Code(), "000123");
  EXPECT_EQ(f.perFornecedor.Description(), "ALFA LTDA");
  f.txtCotacaoICMS.SetValue(120);
  host.answer("Os percentuais de IPI, ICMS e desconto devem estar entre 0 e 100.", ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(text("SELECT count(*) FROM Product_Quotation"), "0");
  // A negative price is refused by the control as it is entered, without waiting for the save.
  EXPECT_THROW(f.txtCotacaoCusto.user_enter(-1), std::exception);
  EXPECT_FALSE(f.Sucess());
}

TEST_F(QuotationEntryFormTest, SavesOneRowAndAnEditKeepsItsQuantityAndDisablesLinkedFields) {
  frmProduct_Quotation_New& f = form();
  f.perProduto.user_type("1001");
  f.perFornecedor.user_type("123");
  f.dtpCotacaoData.user_focus();
  // Prices are cut and not rounded to the cent: 12.349 becomes 12.34 and 10.129 becomes 10.12,
  // where rounding would give 12.35 and 10.13. The 7.9 days of delivery become 7 in the same way.
  f.txtCotacaoCusto.SetValue(12.349);
  f.txtCotacaoUnitario.SetValue(10.129);
  f.txtCotacaoEntrega.SetValue(7.9);
  f.chkPreferencial.SetValue(ui::vbChecked);
  f.cmdSalvar.user_click();
  ASSERT_TRUE(f.Sucess());
  const std::string key = f.CurrentKey();
  EXPECT_EQ(text("SELECT proq_unit_pric::float8 || ' ' || proq_cust_sem_imposto::float8 || ' ' ||"
                 " proq_entrega::int || ' ' || proq_dist_fkey FROM Product_Quotation"),
            "12.34 10.12 7 01000123");
  // The form does not show the quantity, so it is set behind its back; an edit that wrote a
  // default instead would lose the 40.
  conn().execute("UPDATE Product_Quotation SET proq_qty = 40");
  conn().execute(
      "INSERT INTO Requisition (requ_pkey, requ_docu_numb, requ_qtde, requ_cuse_fkey,"
      " requ_regi_date) VALUES ('R1', '000077', 40, '0000000001', '2026-03-01')");
  conn().execute(
      "INSERT INTO Requisition_Liberation (relh_pkey, relh_requ_fkey, relh_proq_fkey) VALUES"
      " ('L1', 'R1', $1)",
      {db::Value(key)});
  // Without the unload, the registry would hand back the form just used, its fields still filled,
  // and the edit would prove nothing about loading.
  Forms().unload<frmProduct_Quotation_New>();
  frmProduct_Quotation_New& edit = Forms().get<frmProduct_Quotation_New>();
  edit.Load();
  edit.VoqLoad(key);
  EXPECT_EQ(edit.perFornecedor.Description(), "ALFA LTDA");
  EXPECT_FALSE(edit.perProduto.Enabled());
  EXPECT_FALSE(edit.perFornecedor.Enabled());
  // ASSERT, since the next line reads record 0 and needs it to exist.
  ASSERT_EQ(edit.rptRequisicao.Records().Count(), 1);
  EXPECT_EQ(edit.rptRequisicao.Records().Record(0).Item(2).Caption(), "01/03/2026");
  edit.Show();
  edit.cmdSalvar.user_click();
  // A save that inserted a copy with the same quantity would read "2 40".
  EXPECT_EQ(text("SELECT count(*) || ' ' || proq_qty::float8 FROM Product_Quotation GROUP BY"
                 " proq_qty"),
            "1 40");
}

}  // namespace
}  // namespace purchasing::quotations
