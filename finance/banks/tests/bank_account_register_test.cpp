// The bank account register through the headless Host: the key built from the bank and account
// codes, what a new and an updated account store, the fields that keep an account from being
// saved, the closing date, the searches that never reach credit accounts, deletion guarded by
// the account's movements, and two workstations registering the same account.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/banks/tests/banks_fixture.h"
#include "finance/screens/banks/frmBank_Account.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace finance::test {
namespace {

using banks::frmBank_Account;

// Drives the real form against the test database. new_account hands back the live form so a test
// can change single fields before VoqSave, and row reads the stored record back so that form and
// table can be compared.
class BankAccountRegisterTest : public BanksTest {
 public:
  // The register shown, with bank `bank` confirmed by Enter and a new account `code` being
  // edited with every required field filled.
  frmBank_Account& new_account(const char* bank, const char* code) {
    frmBank_Account& f = Forms().renew<frmBank_Account>();
    f.Show();
    // Tests that leave these options alone rely on a fresh form being active and unrestricted, so
    // both defaults are checked before anything is typed.
    EXPECT_TRUE(f.optActive.Value());
    EXPECT_TRUE(f.optRestricao_Nada.Value());
    f.txtBank_code.SetFocus();
    // The code only counts as confirmed after Enter with the focus in this box; that is what turns
    // a typed "1" into "001" and fills in the bank's name.
    f.txtBank_code.SetText(bank);
    f.user_key(ui::vbKeyReturn);
    f.txtCode.SetFocus();
    f.txtCode.SetText(code);
    f.VoqBeforeAction("BNew");
    // Editing mode is set by hand here, and tests that renew the form after saving put it back to
    // false first.
    f.bIsEditing = true;
    f.txtOwne_Name.SetText("EMPRESA D'OURO");
    f.txtSite.SetText("4321");
    f.txtMana_Name.SetText("GERENTE");
    f.txtMana_Phon.SetText("1133334444");
    // Brazilian notation: the point groups thousands and the comma starts the decimals, so this is
    // 1500.75. The cost below has three decimals on purpose: 10,999 must be stored as 10.99, while
    // rounding would give 11.00.
    f.txtMone_limi.SetText("1.500,75");
    f.txtBase_Mont_Cost.SetText("10,999");
    return f;
  }
  // Joins the stored columns into one string, so one comparison covers them all. In SQL a null
  // operand makes the whole concatenation null, hence COALESCE on the columns that may be empty;
  // '<null>' keeps a null apart from an empty string. The two restriction flags stand together
  // without a separator, so "10" means cheque only.
  std::string row(const std::string& key) {
    return text(
        "SELECT bacc_bank_fkey || '|' || bacc_bank_code || '|' || bacc_code || '|' ||"
        " bacc_owne_name || '|' || bacc_mone_limi::numeric(19,2) || '|' ||"
        " bacc_base_mont_cost::numeric(19,2) || '|' || COALESCE(bacc_type, '<null>') || '|' ||"
        " bacc_site_fkey || '|' || COALESCE(bacc_type_cnab, '<null>') || '|' ||"
        " bacc_apenas_cheque || bacc_apenas_especie || '|' || COALESCE(bacc_conta_contabil, '')"
        " || '|' || COALESCE(bacc_prefixo_cnab, '') || '|' || to_char(bacc_regi_date,"
        " 'YYYY-MM-DD') || '|' || COALESCE(bacc_end__date::text, '<null>') FROM Bank_Account"
        " WHERE bacc_pkey = $1",
        key);
  }
};

// Agency 4321 and account 56789 give the Itaú digit 5: another digit typed is told before the
// save (the account is stored as typed), the right one passes without a word.
TEST_F(BankAccountRegisterTest, AnItauAccountWhoseDigitIsNotTheComputedOneIsTold) {
  conn().execute(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01341', '341',"
      " 'ITAU UNIBANCO') ON CONFLICT DO NOTHING");
  for (const auto& [code, warned] : {std::pair{"56789-5", false}, std::pair{"56789-0", true}}) {
    SCOPED_TRACE(code);
    // Counted before the form is filled, so a dialog raised while typing would also break the
    // comparison after the save.
    const std::size_t shown = host.dialog_texts().size();
    frmBank_Account& f = new_account("341", code);
    // The reply is queued before the save, since the message appears inside VoqSave. None is
    // queued for the right digit, where no dialog may appear.
    if (warned) host.answer(ui::vbOK);
    ASSERT_TRUE(f.VoqSave());
    f.bIsEditing = false;
    const auto& texts = host.dialog_texts();
    ASSERT_EQ(texts.size(), shown + (warned ? 1 : 0));
    if (warned)
      EXPECT_NE(texts.back().find("Os boletos do Itaú serão gerados com o dígito 5"),
                std::string::npos)
          << texts.back();
    // Accepting the warning must not correct the code: "56789-0" is looked up exactly as typed.
    EXPECT_EQ(text("SELECT bacc_code FROM Bank_Account WHERE bacc_bank_code = '341' AND"
                   " bacc_code = $1",
                   code),
              code);
  }
}

TEST_F(BankAccountRegisterTest, ANewAccountIsKeyedByBankAndCodeAndStoredAsTyped) {
  // A branch other than the first shows that the account takes its branch from the session: "002"
  // ends up as "01002" in bacc_site_fkey.
  Session().BranchCode = "002";
  frmBank_Account& f = new_account("1", "123");
  EXPECT_EQ(f.txtBank_code.Text(), "001");
  EXPECT_EQ(f.panBank_Desc.Caption(), "BANCO DO BRASIL");
  // The key is the bank's key followed by the account code as typed: "01001" and "123" give
  // "01001123". The code is not padded, unlike the bank code.
  EXPECT_EQ(f.NewByCodeKey(), "01001123");
  f.cboType.SetListIndex(0);
  f.optRestricao_Cheque.SetValue(true);
  f.optInactive.SetValue(true);  // a new account is stored active whatever is chosen
  f.txtContaContabil.SetText("1.1.02");
  f.txtPrefixo_CNAB.SetText("BB");
  ASSERT_EQ(f.ValuesValidation(), "");
  ASSERT_TRUE(f.VoqSave());
  f.bIsEditing = false;
  // Reading the less obvious parts: type 1 comes from list index 0, the first '<null>' from the
  // CNAB type nobody chose, and the date from the fixture's clock. The last '<null>' is the
  // closing date, absent although the inactive option was set.
  EXPECT_EQ(row("01001123"),
            "01001|001|123|EMPRESA D'OURO|1500.75|10.99|1|01002|<null>|10|1.1.02|BB|2026-03-15|"
            "<null>");

  // Loaded again, the account shows what was stored.
  frmBank_Account& g = Forms().renew<frmBank_Account>();
  g.Show();
  g.txtBank_code.SetText("001");
  g.txtCode.SetFocus();
  g.txtCode.SetText("123");
  ASSERT_TRUE(g.Search("123"));
  EXPECT_EQ(g.txtOwne_Name.Text(), "EMPRESA D'OURO");
  // The limit is shown again with a decimal comma but without the thousands point it was typed
  // with.
  EXPECT_EQ(g.txtMone_limi.Text(), "1500,75");
  EXPECT_EQ(g.cboType.Text(), "CONTA CORRENTE");
  EXPECT_TRUE(g.optRestricao_Cheque.Value());
  EXPECT_TRUE(g.optActive.Value());
  // A null CNAB type must come back as no selection, not as the first entry of the list.
  EXPECT_EQ(g.cboCNABType.ListIndex(), -1);
}

TEST_F(BankAccountRegisterTest, AClosedAccountKeepsTheDayItWasClosedOnUntilItIsReopened) {
  frmBank_Account& f = new_account("237", "9");
  ASSERT_TRUE(f.VoqSave());
  // Pointing the form at the stored key makes the following saves update that row: "01", bank
  // "237" and code "9" give "012379".
  f.sCurrentKey = "012379";
  f.optInactive.SetValue(true);
  f.cboCNABType.SetListIndex(1);
  ASSERT_TRUE(f.VoqSave());
  EXPECT_EQ(text("SELECT bacc_type_cnab || ' ' || bacc_end__date::text FROM Bank_Account WHERE"
                 " bacc_pkey = '012379'"),
            "400 2026-03-15 10:00:00");
  // The closing day is moved back so that a new stamp would show: if saving a still inactive
  // account wrote the date again, it would read 15 March instead of 2 January.
  conn().execute(
      "UPDATE Bank_Account SET bacc_end__date = '2026-01-02' WHERE bacc_pkey = '012379'");
  ASSERT_TRUE(f.VoqSave());
  EXPECT_EQ(text("SELECT bacc_end__date::date::text FROM Bank_Account WHERE bacc_pkey = '012379'"),
            "2026-01-02");
  f.optActive.SetValue(true);
  // Clearing the type on an update stores an empty string, whereas a new account stores null. The
  // query below leaves bacc_type_cnab without COALESCE, so a null there would blank the whole
  // result and fail.
  f.cboCNABType.SetListIndex(-1);
  ASSERT_TRUE(f.VoqSave());
  EXPECT_EQ(text("SELECT COALESCE(bacc_end__date::text, '<null>') || ' [' || bacc_type_cnab ||"
                 " ']' FROM Bank_Account WHERE bacc_pkey = '012379'"),
            "<null> []");
}

TEST_F(BankAccountRegisterTest, ValidationNamesEveryMissingOrNonNumericField) {
  // The case that empties everything has to stay last, because the loop clears four further boxes
  // for it and never fills them again. Its seven errors are the three values held here plus those
  // four boxes.
  struct Case {
    const char* code;
    const char* limit;
    const char* cost;
    const char* message;
  } cases[] = {
      {"1", "0", "0", ""},
      {"1", "abc", "0", "Informação inválida no campo\rLimite\r1 erro  foi detectado!"},
      {"", "", "",
       "Informações inválidas nos campos\rConta, Cód. Agência, Nome Gerente, Fone "
       "Gerente, Banco, Limite, Custo Base\r7 erros  foram detectados!"},
  };
  frmBank_Account& f = new_account("1", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Recognises that case by its message. The first-letter test is false for the empty message of
    // the valid case.
    const bool all =
        *c.message == 'I' && std::string(c.message).find("7 erros") != std::string::npos;
    f.txtCode.SetText(c.code);
    f.txtMone_limi.SetText(c.limit);
    f.txtBase_Mont_Cost.SetText(c.cost);
    for (ui::TextBox* box : {&f.txtSite, &f.txtMana_Name, &f.txtMana_Phon, &f.txtBank_code})
      if (all) box->SetText("");
    EXPECT_EQ(f.ValuesValidation(), c.message);
  }
}

TEST_F(BankAccountRegisterTest, CreditAccountsAreNeitherLoadedNorListedBySearch) {
  // A filled bacc_cust_fkey is what makes these credit accounts. One belongs to bank 001 and one
  // to bank 000, so the search is tried on them both with and without a bank filter.
  conn().execute(
      "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
      " bacc_cust_fkey) VALUES ('01001CL7', '01001', '001', 'CL7', '01000007'), ('01000CL8',"
      " '01000', '000', 'CL8', '01000008')");
  frmBank_Account& f = Forms().renew<frmBank_Account>();
  f.Show();
  // The key exists in the table, so a failed load can only come from the account being a credit
  // one.
  f.sCurrentKey = "01001CL7";
  EXPECT_FALSE(f.VoqLoad());
  for (const char* bank : {"", "1"}) {
    f.txtBank_code.SetText(bank);
    EXPECT_EQ(count("SELECT count(*) FROM bank_account WHERE " + f.FindWhereClause(&f.txtCode) +
                    " AND bacc_pkey LIKE '%CL%'"),
              0)
        << bank;
  }
  // The clause is concatenated into the query, so a quote typed in the bank box must stay part of
  // the value. If it closed the literal, the OR would become a condition and rows could match.
  f.txtBank_code.SetText("1' OR '1'='1");
  EXPECT_EQ(count("SELECT count(*) FROM bank_account WHERE " + f.FindWhereClause(&f.txtCode)), 0);
}

TEST_F(BankAccountRegisterTest, AnAccountWithMovementsIsNotDeletedAndAMissingOneIsNotReported) {
  // One settled title leaves a movement on kBank, which is enough to block the deletion;
  // kOtherBank has none from this test.
  post(2, title(2, "10"), kSettle, "10", kBank);
  frmBank_Account& f = Forms().renew<frmBank_Account>();
  f.Show();
  f.sCurrentKey = kBank;
  host.answer(ui::vbOK);  // the message naming the movements that still use it
  EXPECT_FALSE(f.VoqDelete());
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account WHERE bacc_pkey = $1", kBank), 1);
  f.sCurrentKey = kOtherBank;
  EXPECT_TRUE(f.VoqDelete());
  // The second deletion finds the row already gone: it returns false, and no reply is queued
  // because no message is expected.
  EXPECT_FALSE(f.VoqDelete());
}

// Two workstations register the same bank and account code at once: one account is stored,
// the other workstation is told and writes nothing.
TEST_F(BankAccountRegisterTest, TwoWorkstationsRegisteringOneAccountStoreItOnce) {
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    // Each process needs its own host to answer its dialogs. It is never deleted, so it lives
    // until the process ends.
    ui_test::TestHost& station = *new ui_test::TestHost;
    frmBank_Account& f = new_account("237", "55");
    f.txtOwne_Name.SetText(i == 0 ? "PRIMEIRA" : "SEGUNDA");
    // Either station may lose, so both queue the reply; the winner simply never uses it.
    station.answer("Já existe uma conta bancária com este banco e este código.", ui::vbOK);
    // Called once the form is complete, so that the two saves themselves coincide and not the
    // typing before them.
    together();
    return f.VoqSave() ? 0 : 1;
  });
  // Which station wins is not fixed, so the outcomes are sorted: exactly one saved (0) and one
  // refused (1).
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{0, 1}));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account WHERE bacc_pkey = '0123755'"), 1);
}

}  // namespace
}  // namespace finance::test
