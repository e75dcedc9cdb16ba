// Settling on the first day: the company's bank account is registered from the menu, a
// receivable is settled into it and a payable from it at the settlement desk, and the account's
// statement shows each reconciled.
#include <string>
#include <utility>

#include "app/tests/newcomer_fixture.h"
#include "finance/screens/banks/frmBank_Account.h"
#include "finance/screens/reconciliation/frmBank_Conciliation.h"
#include "finance/screens/settlement_desk/frmFinance_Baixa.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "finance/title_console/title_console_store.h"
#include "platform/vb/datetime.h"
#include "platform/vb/strings.h"

namespace app_test {

std::string NewcomerScenario::register_bank_account() {
  // The company's account at its bank, typed from the bank's FEBRABAN number on.
  on_menu<finance::banks::frmBank_Account>(
      {"Cadastros", "Financeiros", "Contas Bancárias"}, Opens::Window,
      [&](finance::banks::frmBank_Account& f) {
        EXPECT_EQ(f.ActiveControl(), &f.txtBank_code);
        f.txtBank_code.user_replace("341");
        f.user_key(ui::vbKeyReturn);
        EXPECT_EQ(f.panBank_Desc.Caption(), "ITAU UNIBANCO S.A.");
        ASSERT_EQ(f.ActiveControl(), &f.txtCode) << "a conta não recebe o foco";
        f.txtCode.user_replace("12345-7");
        host_->answer(kCreateCode, ui::vbYes);
        f.user_key(ui::vbKeyReturn);
        ASSERT_TRUE(f.bIsEditing);
        EXPECT_EQ(f.ActiveControl(), &f.txtOwne_Name);
        for (auto [field, text] :
             {std::pair{&f.txtOwne_Name, "MINHA EMPRESA LTDA"}, std::pair{&f.txtSite, "0123"},
              std::pair{&f.txtMone_limi, "0"}, std::pair{&f.txtBase_Mont_Cost, "0"},
              std::pair{&f.txtMana_Name, "GERENTE DA AGÊNCIA"},
              std::pair{&f.txtMana_Phon, "(11) 3003-4828"}}) {
          bring_up(*field);
          field->user_replace(text);
        }
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
        EXPECT_FALSE(f.bIsEditing);
      });
  EXPECT_EQ(scalar("SELECT bacc_bank_fkey || ' ' || bacc_code FROM Bank_Account WHERE"
                   " bacc_cust_fkey IS NULL AND bacc_dist_fkey IS NULL"),
            "01341 12345-7");
  const std::string account = scalar(
      "SELECT bacc_pkey FROM Bank_Account WHERE bacc_cust_fkey IS NULL AND"
      " bacc_dist_fkey IS NULL");
  return account;
}

void NewcomerScenario::settle_at_the_desk(bool payable, const std::string& title,
                                          const std::string& account, const std::string& amount,
                                          const std::string& history) {
  on_menu<frmAccount_Maintenance_New>(
      {"Financeiro", "Manutenção de Títulos"}, Opens::Window, [&](frmAccount_Maintenance_New& f) {
        (payable ? f.optPagar : f.optReceber).user_click();
        f.dtrPeriodo.user_pick(std::nullopt, std::nullopt);
        f.cmdRefreshGrid.user_click();
        ui::ReportRow* row = nullptr;
        for (int i = 0; i < f.rptTitulo.Rows().Count(); ++i) {
          ui::ReportRow& r = f.rptTitulo.Rows().Row(i);
          if (r.Record() != nullptr &&
              r.Record()->Item(finance::title_console::col::kKey).Value().text_or_empty() == title)
            row = &r;
        }
        ASSERT_NE(row, nullptr) << "o título não está na manutenção de títulos";
        ASSERT_TRUE(f.rptTitulo.user_select(*row));
        host_->on_modal<frmFinance_Baixa>([&](frmFinance_Baixa& d) {
          EXPECT_EQ(d.lblLabel_Banco[0]->Tag(), account);
          EXPECT_TRUE(d.txtBanco[0]->Enabled()) << "o espaço da conta está desabilitado";
          EXPECT_TRUE(d.cmdBaixar.Enabled());
          bring_up(*d.cmdBanco[0]);
          d.cmdBanco[0]->user_click();  // the whole pending amount through the account
          EXPECT_EQ(d.txtBanco[0]->Text(), amount);
          bring_up(d.txtHistorico);
          d.txtHistorico.user_replace(history);
          d.cmdBaixar.user_click();
        });
        f.CommandBars.user_execute(*f.command_of_key("Baixa_Avancada"));
      });
}

void NewcomerScenario::find_reconciled_on_the_statement(const std::string& account,
                                                        const std::string& amount) {
  on_menu<finance::reconciliation::frmBank_Conciliation>(
      {"Financeiro", "Conciliação Bancária"}, Opens::Window,
      [&](finance::reconciliation::frmBank_Conciliation& f) {
        int entry = -1;
        for (int i = 1; i < f.cboBank_Account.ListCount(); ++i)
          if (vb::Trim(vb::Right(f.cboBank_Account.List(i), 15)) == account) entry = i;
        ASSERT_GT(entry, 0) << "a conta não está no extrato";
        f.cboBank_Account.user_select(entry);
        f.dtpInicio.user_pick(vb::DateTime::from_parts(2000, 1, 1, 0, 0, 0));
        f.dtpFinal.user_pick(vb::DateTime::from_parts(2099, 12, 31, 0, 0, 0));
        f.cmdRefreshGrid.user_click();
        ui::ReportRow* row = nullptr;
        for (int i = 0; i < f.rptBank.Rows().Count(); ++i) {
          ui::ReportRow& r = f.rptBank.Rows().Row(i);
          if (r.Record() != nullptr &&
              r.Record()->Item(finance::reconciliation::col::kValor).Caption().find(amount) !=
                  std::string::npos)
            row = &r;
        }
        ASSERT_NE(row, nullptr) << "o lançamento de " << amount << " não está no extrato";
        // Posted by the desk as reconciled on the settlement day: the statement's reconciled
        // balance holds it.
        EXPECT_NE(
            row->Record()->Item(finance::reconciliation::col::kSaldoConc).Caption().find(amount),
            std::string::npos);
      });
  EXPECT_EQ(scalar("SELECT string_agg(bamo_conc::text, ' ') FROM Bank_Account_Moviment WHERE"
                   " bamo_bacc_fkey = $1",
                   {db::Value(account)}),
            "1");
}

TEST_F(NewcomerScenario, AReceivableIsSettledIntoTheBankAndReconciled) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  ASSERT_NO_FATAL_FAILURE(sell());
  std::string account;
  ASSERT_NO_FATAL_FAILURE(account = register_bank_account());
  ASSERT_FALSE(account.empty());

  // The bakery pays its first instalment into that account: the title is settled at the
  // settlement desk, opened from the titles console.
  const std::string first_title =
      scalar("SELECT tore_pkey FROM Account_ToReceive ORDER BY tore_sequ LIMIT 1");
  ASSERT_NO_FATAL_FAILURE(
      settle_at_the_desk(false, first_title, account, "8,33", "RECEBIMENTO PADARIA"));
  EXPECT_EQ(scalar("SELECT trim_scale(tore_valu_liqu) FROM Account_ToReceive WHERE tore_pkey = $1",
                   {db::Value(first_title)}),
            "0");
  EXPECT_EQ(scalar("SELECT trim_scale(sum(bamo_valu))::text FROM Bank_Account_Moviment WHERE"
                   " bamo_bacc_fkey = $1",
                   {db::Value(account)}),
            "8.33");

  // The bank's statement shows the credit, reconciled.
  find_reconciled_on_the_statement(account, "8,33");
}

TEST_F(NewcomerScenario, APayableIsSettledFromTheBankAndReconciled) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  ASSERT_NO_FATAL_FAILURE(import_the_suppliers_xml());
  std::string account;
  ASSERT_NO_FATAL_FAILURE(account = register_bank_account());
  ASSERT_FALSE(account.empty());

  // The supplier's first instalment is paid from the account at the settlement desk.
  const std::string first_title =
      scalar("SELECT topa_pkey FROM Account_ToPay ORDER BY topa_due__date LIMIT 1");
  ASSERT_NO_FATAL_FAILURE(
      settle_at_the_desk(true, first_title, account, "175,00", "PAGAMENTO DISTRIBUIDORA ALFA"));
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(topa_valu_liqu)::text, ' ' ORDER BY"
                   " topa_due__date) FROM Account_ToPay"),
            "0 175");
  EXPECT_EQ(scalar("SELECT trim_scale(sum(bamo_valu))::text FROM Bank_Account_Moviment WHERE"
                   " bamo_bacc_fkey = $1",
                   {db::Value(account)}),
            "-175");

  // The bank's statement shows the debit, reconciled.
  find_reconciled_on_the_statement(account, "175,00");
}

}  // namespace app_test
