// The CNAB parameter screen: an account's parameters listed per layout, edited and saved with
// only the changed values written, so an our-number counter advanced meanwhile survives.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "finance/banking/tests/return_fixture.h"
#include "finance/screens/banking/frmBank_Services.h"
#include "finance/title_console/title_console_services.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace finance::banking::test {
namespace {

// Drives the parameter screen against the test database. SetUp stores one value for each of two
// layouts of the same account. Each test first registers a handler with the host, and
// bank_file_settings() then opens the screen and runs that handler on it. Once the screen has
// closed, the table itself is read, through stored() or a count, to see what the save wrote.
class CnabParametersTest : public ReturnTest {
 protected:
  void SetUp() override {
    ReturnTest::SetUp();
    app::install_program_services();
    conn().execute(
        "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
        " bacp_valu) VALUES ('01341ITAUitau_400_SequencialNossoNum', '01341ITAU',"
        " 'itau_400_SequencialNossoNum', '123'), ('01341ITAUsicredi_240_UA_Posto', '01341ITAU',"
        " 'sicredi_240_UA_Posto', 'X')");
  }
  // The account is bound as $1, but the key is joined into the SQL text, so pass a plain parameter
  // key with no quote in it.
  std::string stored(const char* key) {
    return text(
        "SELECT bacp_valu FROM Bank_Account_CNABParameters WHERE bacp_bacc_fkey = $1"
        " AND bacp_cnpa_fkey = '" +
            std::string(key) + "'",
        kAccount);
  }
  // Row 0 is the heading, so the search starts at 1. It returns -1 when no row has the
  // description, which callers must check before they index the grid.
  int row_of(frmBank_Services& f, const std::string& desc) {
    for (int r = 1; r < f.cefParameters.Rows(); ++r)
      if (f.cefParameters.TextMatrix(r, 0) == desc) return r;
    return -1;
  }
  ui_test::TestHost host;
};

TEST_F(CnabParametersTest, AnAccountsValuesAreEditedAndOnlyTheChangedOnesWritten) {
  host.on_modal<frmBank_Services>([&](frmBank_Services& f) {
    EXPECT_EQ(f.cboTipoCNAB.ListCount(), 2);
    EXPECT_EQ(f.cboTipoCNAB.ListIndex(), -1);
    // One row means the heading alone: nothing is listed yet.
    EXPECT_EQ(f.cefParameters.Rows(), 1);
    f.perContaCorrente.SetCode("56789-7");  // typed with the bank empty: the bank follows
    f.perContaCorrente.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.perBanco.Code(), "341");
    EXPECT_EQ(f.cefParameters.Rows(), 1);   // the layout is chosen next
    f.cboTipoCNAB.SetListIndex(1);          // 400
    // Thirteen parameters and the heading make 14 rows. The assertion stops the handler here,
    // because the steps below index into the grid.
    ASSERT_EQ(f.cefParameters.Rows(), 14);  // Itaú's thirteen parameters
    const int counter = row_of(f, "Sequencial Nosso Nº");
    ASSERT_GT(counter, 0);
    EXPECT_EQ(f.cefParameters.TextMatrix(counter, 1), "123");
    const int wallet = row_of(f, "Número Carteira");
    EXPECT_FALSE(f.cefParameters.user_edit(wallet, 1, ""));  // a value is never emptied
    EXPECT_TRUE(f.cefParameters.user_edit(wallet, 1, "109"));

    // A boleto run advances the counter while the screen is open.
    conn().execute(
        "UPDATE Bank_Account_CNABParameters SET bacp_valu = '124' WHERE bacp_bacc_fkey = $1"
        " AND bacp_cnpa_fkey = 'itau_400_SequencialNossoNum'",
        {db::Value(std::string(kAccount))});
    // Both answers are queued before the click, in the order the save shows its dialogs: the
    // question, then the notice.
    host.answer("Confirma alteração dos parâmetros?", ui::vbYes);
    host.answer("Os dados foram salvos com êxito", ui::vbOK);
    f.cmdSalvar_Click();
    f.Unload();
  });
  title_console::title_console_services().bank_file_settings();
  // SetUp stored no row for the wallet, so this shows that the save also writes a parameter that
  // had no value before.
  EXPECT_EQ(stored("itau_400_NumeroCarteira"), "109");
  // The grid was loaded with 123. Had the save written every row back, it would have replaced the
  // 124 stored meanwhile.
  EXPECT_EQ(stored("itau_400_SequencialNossoNum"), "124");
  EXPECT_EQ(stored("sicredi_240_UA_Posto"), "X");  // the other layout's values stay
}

TEST_F(CnabParametersTest, SavingWithoutAnAccountOrLayoutOrAnsweringNoWritesNothing) {
  host.on_modal<frmBank_Services>([&](frmBank_Services& f) {
    // The confirmation comes before the check for missing values, so even a Yes ends in the
    // refusal.
    host.answer("Confirma alteração dos parâmetros?", ui::vbYes);
    host.answer("Informe todos os valores solicitados.", ui::vbOK);
    f.cmdSalvar_Click();
    f.perContaCorrente.SetCode("56789-7");
    f.perContaCorrente.RaiseLookup(ui::kLookupCode);
    f.cboTipoCNAB.SetListIndex(1);
    // The edit leaves a change waiting to be saved, so it is the answer No that keeps it from
    // being written.
    ASSERT_TRUE(f.cefParameters.user_edit(1, 1, "N"));
    host.answer("Confirma alteração dos parâmetros?", ui::vbNo);
    f.cmdSalvar_Click();
    f.Unload();
  });
  title_console::title_console_services().bank_file_settings();
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_CNABParameters"), 2);
}

}  // namespace
}  // namespace finance::banking::test
