// The fiscal-book item editor on the real database, opened through the document viewer's
// hook that the exports install: the book row copied from the item once (the IPI base by its
// rule), corrections saved only under the directive and only when valid, and two stations
// opening items at once.
#include <gtest/gtest.h>

#include <thread>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "exports/fiscal_book/fiscal_book_store.h"
#include "exports/screens/exports_commands.h"
#include "exports/screens/fiscal_book/frmLivro_Fiscal_Item.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "security/rights/record_rights.h"

namespace exports::fiscal_book {
namespace {

// The tests reach the editor the way the viewer does and then read QIX_Livro_Fiscal directly, so
// they check what was stored and not only what the form shows.
class FiscalBookTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    install_exports_services();
    // The three items differ in what decides the IPI base. 01I1 has a rate and an amount but a
    // base of 0, 01I2 has its own base of 80, and 01I3 has a base of 80 with rate and amount 0.
    // 01I3 also has a null code and description.
    conn().execute_script(R"SQL(
INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_prod_bar__code, fiot_prod_desc, fiot_qty,
  fiot_unit_pric, fiot_clas_fkey, fiot_prod_trib_situ_a, fiot_prod_trib_situ, fiot_tax1_rate,
  fiot_icms_valor_base, fiot_icms_valor, fiot_tax2_rate, fiot_ipi_valor, fiot_ipi_valor_bc,
  fiot_pis_valor_bc, fiot_pis_aliq, fiot_pis_valor)
VALUES ('01I1', 'PAR1', 'Parafuso', 2, 50, '5.102', '0', '00', 18, 100, 18, 10, 10, 0, 100, 0.65, 0.65),
       ('01I2', 'PAR2', 'Porca', 2, 50, '5.102', '0', '00', 18, 100, 18, 10, 10, 80, 0, 0, 0),
       ('01I3', NULL, NULL, 2, 50, '5.102', '0', '00', 0, 0, 0, 0, 0, 80, 0, 0, 0);
)SQL");
  }
  void TearDown() override {
    // The form instance is kept by the Forms registry and would outlive the test, so it is
    // unloaded while the session still exists.
    Forms().unload<frmLivro_Fiscal_Item>();
    SessionTest::TearDown();
  }
  // Gives the book directive to user 0000000001. The key is looked up by function name, so an
  // unknown name inserts no row and raises no error; the tests would then see saving still
  // refused.
  void grant_directive() {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey)"
        " SELECT '0000000001', fuse_pkey FROM VOQ_Function_Security"
        " WHERE fuse_function_name = $1",
        {db::Value(kBookDirective)});
  }
  // The column name is joined into the SQL text because a parameter cannot stand for a column, so
  // pass a literal from the test here. The item key is bound as a value.
  double book_value(const std::string& item, const char* column) {
    return conn()
        .open(std::string("SELECT ") + column +
                  " AS V FROM QIX_Livro_Fiscal WHERE livr_fiot_fkey = $1",
              {db::Value(item)})
        .Fields("V")
        .Value()
        .to_double();
  }
  // Counts the whole table, not the rows of one item, so the expected numbers rely on a test
  // starting with an empty book.
  long book_rows() {
    return conn().open("SELECT COUNT(*) AS N FROM QIX_Livro_Fiscal").Fields("N").Value().to_long();
  }
  // Opens the editor as the viewer's book button does and runs `user` while it is shown.
  void open_from_viewer(const std::string& item, std::function<void(frmLivro_Fiscal_Item&)> user) {
    // The handler is registered first because the call below opens a modal form, and the handler
    // is what works the form while it is shown. It has to close the form by cancelling or saving.
    host.on_modal<frmLivro_Fiscal_Item>(std::move(user));
    invoicing::viewer::viewer_dialogs().fiscal_book_item(item);
  }
  ui_test::TestHost host;
};

TEST_F(FiscalBookTest, TheBookRowIsCopiedOnceWithTheIpiBaseByItsRule) {
  // 01I1 has no base of its own and gets 100, which equals 2 x 50; 01I2 keeps its 80; 01I3 gets 0
  // despite its stored 80, since it bears no IPI.
  const std::pair<const char*, double> cases[] = {{"01I1", 100}, {"01I2", 80}, {"01I3", 0}};
  for (const auto& [item, base] : cases) {
    // Cancelling does not undo the copy: the row is written when the editor opens, so it can be
    // read back after the form was cancelled.
    open_from_viewer(item, [](frmLivro_Fiscal_Item& f) { f.cmdCancelar_Click(); });
    EXPECT_DOUBLE_EQ(book_value(item, "livr_ipi_base_valor"), base) << item;
  }
  EXPECT_EQ(book_rows(), 3);
  EXPECT_EQ(conn()
                .open("SELECT MIN(livr_pkey) AS K FROM QIX_Livro_Fiscal")
                .Fields("K")
                .Value()
                .text_or_empty(),
            "1");
  // The item keeps what was invoiced.
  EXPECT_EQ(conn()
                .open("SELECT fiot_ipi_valor_bc AS V FROM Fiscal_Document_Out_Item"
                      " WHERE fiot_pkey = '01I1'")
                .Fields("V")
                .Value()
                .to_double(),
            0);
  // Opening 01I3 a second time must find its row and add none, and its null product code has to
  // show as empty text.
  open_from_viewer("01I3", [](frmLivro_Fiscal_Item& f) {
    EXPECT_EQ(f.panProduto_Codigo.Caption(), "");
    EXPECT_EQ(f.txtCFOP.Text(), "5.102");
    f.cmdCancelar_Click();
  });
  EXPECT_EQ(book_rows(), 3);
}

TEST_F(FiscalBookTest, CorrectionsNeedTheDirectiveAndValidValues) {
  open_from_viewer("01I1", [](frmLivro_Fiscal_Item& f) {
    EXPECT_FALSE(f.cmdSalvar.Enabled());
    f.cmdCancelar_Click();
  });
  // The store checks the right itself, so a caller that bypasses the disabled button is refused as
  // well.
  EXPECT_THROW(save_book_row(conn(), "01I1", {}), security::AccessDenied);

  // Granted midway on purpose: the steps above need a user without the directive, and the editor
  // is opened again so that it picks up the right.
  grant_directive();
  open_from_viewer("01I1", [this](frmLivro_Fiscal_Item& f) {
    EXPECT_TRUE(f.cmdSalvar.Enabled());
    EXPECT_DOUBLE_EQ(f.txtPIS_Valor_Base.Value(), 100);
    f.txtCFOP.SetText("51A2");
    // Answers are queued before the click, because the message box opens and waits for its reply
    // inside cmdSalvar_Click.
    host.answer("CFOP inválido: informe quatro dígitos (por exemplo 5.102).", ui::vbOK);
    f.cmdSalvar_Click();
    f.txtCFOP.SetText("5.405");
    f.txtIPI_Valor.SetValue(12.5);
    host.answer("Confirma alteração no Livro?", ui::vbNo);
    f.cmdSalvar_Click();
    // Answering No leaves the editor open with the typed values, so the next click saves the same
    // 5.405 and 12.5.
    EXPECT_TRUE(f.Visible());
    host.answer("Confirma alteração no Livro?", ui::vbYes);
    f.cmdSalvar_Click();
  });
  EXPECT_DOUBLE_EQ(book_value("01I1", "livr_ipi_valor"), 12.5);
  // Opened again: the book's values, not the item's.
  open_from_viewer("01I1", [](frmLivro_Fiscal_Item& f) {
    EXPECT_EQ(f.txtCFOP.Text(), "5.405");
    f.cmdCancelar_Click();
  });
  // Every other figure keeps its default, so the negative ICMS base is the one value out of range.
  BookValues negative;
  negative.icms_base = -1;
  EXPECT_TRUE(book_values_problem(negative));
  // The directive is granted by now, so the refusal comes from the value and has a different
  // exception type than the one without the right.
  EXPECT_THROW(save_book_row(conn(), "01I1", negative), std::invalid_argument);
}

// Ten stations open items at once, four of them the same item: one row per item, no key twice.
TEST_F(FiscalBookTest, StationsOpeningItemsAtOnceGetOneRowEachAndTheirOwnKeys) {
  std::vector<std::thread> stations;
  for (int i = 0; i < 10; ++i)
    stations.emplace_back([this, i] {
      // Each thread opens its own connection, so the calls really compete in the database and do
      // not queue on the fixture's connection.
      db::Connection other(params());
      // Stations 0 to 3 take 01I1, the odd ones 5, 7 and 9 take 01I2, and 4, 6 and 8 take 01I3, so
      // every item is contested.
      ensure_book_row(other, i < 4 ? "01I1" : (i % 2 ? "01I2" : "01I3"));
    });
  // All threads must end before the rows are counted, and they use the fixture through the
  // captured this.
  for (std::thread& t : stations) t.join();
  EXPECT_EQ(book_rows(), 3);
  EXPECT_EQ(conn()
                .open("SELECT COUNT(DISTINCT livr_pkey) AS N FROM QIX_Livro_Fiscal")
                .Fields("N")
                .Value()
                .to_long(),
            3);
  // An item key that is not in the database is reported by a false result, not by an exception.
  EXPECT_FALSE(ensure_book_row(conn(), "NAO-EXISTE"));
}

}  // namespace
}  // namespace exports::fiscal_book
