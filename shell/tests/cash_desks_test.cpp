// The cash-desk workstations form on the real database: the account list and its keys, the
// three checks listed together, what an add writes and leaves in the fields, the list (joined to
// its accounts, in name order without case) and the removal question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"
#include "shell/screens/cash_stations/frmEstacoes_Caixa.h"

namespace {

using security_test::ListedItems;

class CashDesksTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<ListedItems>(pending); });
    conn().execute(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES"
        " ('B1', '341', ' Itaú Unibanco S.A. '), ('B2', '001', 'Banco do Brasil')");
    conn().execute(
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
        " bacc_owne_name) VALUES"
        " ('{A-ITAU}', 'B1', '341', ' 12345-6 ', 'Loja Centro Comércio de Roupas Ltda'),"
        " ('{A-BB}', 'B2', '001', '777', 'Caixa Matriz'),"
        " ('{A-NOBANK}', 'B9', '999', '1', 'Sem banco')");
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    SessionTest::TearDown();
  }

  std::unique_ptr<frmEstacoes_Caixa> open() {
    auto f = std::make_unique<frmEstacoes_Caixa>();
    f->Load();
    f->Show();
    return f;
  }
  static void choose_account(frmEstacoes_Caixa& f, const std::string& key) {
    f.cboBank_Account.SetListIndex(ui::find_key(f.cboBank_Account, key));
  }
  static void add(frmEstacoes_Caixa& f, const std::string& name, const std::string& desc,
                  const std::string& account) {
    f.txtComp_Name.SetText(name);
    f.txtDesc.SetText(desc);
    choose_account(f, account);
    f.cmdAdd.user_click();
  }
  // The grid's lines as "station|description|account".
  static std::vector<std::string> listed(frmEstacoes_Caixa& f) {
    std::vector<std::string> out;
    const ui::ReportRows& rows = f.rptEstacoes.Rows();
    for (int i = 0; i < rows.Count(); ++i) {
      const ui::ReportRecord* r = rows.Row(i).Record();
      out.push_back(r->Item(frmEstacoes_Caixa::kStation).Value().text_or_empty() + "|" +
                    r->Item(frmEstacoes_Caixa::kDescription).Value().text_or_empty() + "|" +
                    r->Item(frmEstacoes_Caixa::kAccount).Value().text_or_empty());
    }
    return out;
  }
  long rows_in_table() {
    db::Recordset rs = conn().open("SELECT COUNT(*) FROM CashDesk_Account_Specific");
    return rs.Fields(0).Value().to_long();
  }
  static void select_line(frmEstacoes_Caixa& f, int line) {
    f.rptEstacoes.SetFocusedRow(&f.rptEstacoes.Rows().Row(line));
  }

  ui_test::TestHost host;
  std::vector<std::string> pending;
  PendingDialogFactory saved_;
};

TEST_F(CashDesksTest, TheAccountListShowsBankAccountAndOwnerInFixedColumnsAndKeepsTheKeyApart) {
  auto f = open();
  EXPECT_EQ(f->Caption(), "Estações de Caixa");
  EXPECT_EQ(f->cboBank_Account.FontName(), "Courier New");
  // Only accounts whose bank exists, in bank code order; texts trimmed, then cut or padded.
  ASSERT_EQ(f->cboBank_Account.ListCount(), 2);
  EXPECT_EQ(f->cboBank_Account.List(0),
            "001 | Banco do Brasil     | 777        | Caixa Matriz        |");
  EXPECT_EQ(f->cboBank_Account.List(1),
            "341 | Itaú Unibanco S.A.  | 12345-6    | Loja Centro Comércio|");
  EXPECT_EQ(ui::key_of(f->cboBank_Account, 0), "{A-BB}");
  EXPECT_EQ(ui::key_of(f->cboBank_Account, 1), "{A-ITAU}");
  EXPECT_EQ(f->cboBank_Account.ListIndex(), -1);
}

TEST_F(CashDesksTest, TheChecksListEveryBlankFieldTogetherAndWriteNothing) {
  struct Case {
    const char* name;
    const char* desc;
    const char* account;  // "" for none chosen
    std::vector<std::string> listed;
  } cases[] = {
      {"",
       "",
       "",
       {"Nome da estação inválido!", "Descrição da estação inválida!",
        "Conta Corrente do caixa inválida!"}},
      {"   ", "Caixa 1", "{A-BB}", {"Nome da estação inválido!"}},
      {"CAIXA-01", "    ", "{A-BB}", {"Descrição da estação inválida!"}},
      {"CAIXA-01", "Caixa 1", "", {"Conta Corrente do caixa inválida!"}},
  };
  auto f = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.desc + "/" + c.account);
    pending.clear();
    f->cboBank_Account.SetListIndex(-1);
    add(*f, c.name, c.desc, c.account);
    EXPECT_EQ(pending, c.listed);
    EXPECT_EQ(f->txtComp_Name.Text(), c.name);  // the fields keep what was typed
    EXPECT_EQ(rows_in_table(), 0);
  }
}

TEST_F(CashDesksTest, AnAddWritesTrimmedTextsAndEmptiesTheFieldsSoASecondClickFailsAllChecks) {
  auto f = open();
  add(*f, "  caixa-01 ", "  Balcão da frente  ", "{A-ITAU}");
  EXPECT_TRUE(pending.empty());
  db::Recordset rs = conn().open(
      "SELECT csac_pkey, csac_comp_name, csac_desc, csac_bacc_fkey FROM CashDesk_Account_Specific");
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Fields("csac_comp_name").Value().text_or_empty(), "caixa-01");
  EXPECT_EQ(rs.Fields("csac_desc").Value().text_or_empty(), "Balcão da frente");
  EXPECT_EQ(rs.Fields("csac_bacc_fkey").Value().text_or_empty(), "{A-ITAU}");
  EXPECT_FALSE(rs.Fields("csac_pkey").Value().text_or_empty().empty());
  EXPECT_EQ(
      listed(*f),
      (std::vector<std::string>{"caixa-01|Balcão da frente|Loja Centro Comércio de Roupas Ltda"}));
  EXPECT_EQ(f->txtComp_Name.Text(), "");
  EXPECT_EQ(f->txtDesc.Text(), "");
  EXPECT_EQ(f->cboBank_Account.ListIndex(), -1);

  f->cmdAdd.user_click();
  EXPECT_EQ(pending.size(), 3u);
  EXPECT_EQ(rows_in_table(), 1);
}

TEST_F(CashDesksTest, TheListIsInNameOrderWithoutCaseKeepsTwinsAndDropsRowsWithoutAnAccount) {
  auto f = open();
  add(*f, "caixa-02", "Fundos", "{A-BB}");
  add(*f, "CAIXA-01", "Frente", "{A-BB}");
  add(*f, "Caixa-03", "Depósito", "{A-ITAU}");
  add(*f, "CAIXA-01", "Frente outra conta", "{A-ITAU}");
  ASSERT_EQ(rows_in_table(), 4);
  // The name compares without case, as the computer's own name is matched against it.
  db::Recordset same = conn().open(
      "SELECT COUNT(*) FROM CashDesk_Account_Specific WHERE csac_comp_name = 'Caixa-01'");
  EXPECT_EQ(same.Fields(0).Value().to_long(), 2);

  std::vector<std::string> lines = listed(*f);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(0, 9), "CAIXA-01|");
  EXPECT_EQ(lines[1].substr(0, 9), "CAIXA-01|");
  EXPECT_EQ(lines[2], "caixa-02|Fundos|Caixa Matriz");
  EXPECT_EQ(lines[3], "Caixa-03|Depósito|Loja Centro Comércio de Roupas Ltda");

  conn().execute("DELETE FROM Bank_Account WHERE bacc_pkey = '{A-BB}'");
  f->LoadStations();
  EXPECT_EQ(listed(*f), (std::vector<std::string>{
                            "CAIXA-01|Frente outra conta|Loja Centro Comércio de Roupas Ltda",
                            "Caixa-03|Depósito|Loja Centro Comércio de Roupas Ltda"}));
  EXPECT_EQ(rows_in_table(), 4);
}

TEST_F(CashDesksTest, RemovingAsksFirstAndOnlyYesDeletesTheSelectedWorkstation) {
  auto f = open();
  add(*f, "CAIXA-01", "Frente", "{A-BB}");
  add(*f, "CAIXA-02", "Fundos", "{A-BB}");

  f->cmdRemove.user_click();  // no line selected: nothing asked, nothing deleted
  EXPECT_TRUE(host.dialogs().empty());

  select_line(*f, 1);
  host.answer("Confirma a exclusão desta estação como Estação de Caixa?", ui::vbNo);
  f->cmdRemove.user_click();
  EXPECT_EQ(rows_in_table(), 2);
  EXPECT_EQ(host.dialogs().back().title, "Voq Zuzadevu - VoqMarn® 5.0");
  EXPECT_EQ(host.dialogs().back().icon, ui::vbQuestion);

  host.answer("Confirma a exclusão desta estação como Estação de Caixa?", ui::vbYes);
  f->cmdRemove.user_click();
  EXPECT_EQ(listed(*f), (std::vector<std::string>{"CAIXA-01|Frente|Caixa Matriz"}));
  EXPECT_EQ(rows_in_table(), 1);
}

TEST_F(CashDesksTest, SairUnloadsTheForm) {
  auto f = open();
  f->cmdFechar.user_click();
  EXPECT_FALSE(f->loaded());
}

}  // namespace
