// The credit control through the headless Host: a customer's position against its limit and
// the running credit of its open titles, a new limit confirmed by a manager, the allowed types,
// the blocking criteria raced from two workstations, the status, the analysis print and the
// openers' rights.
#include <gtest/gtest.h>

#include <thread>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "finance/credit/credit_store.h"
#include "finance/screens/credit/credit_commands.h"
#include "finance/screens/credit/frmCustomer_Credit_New.h"
#include "finance/screens/credit/frmCustomer_Credit_New_Limit.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "registers/customer/Cls_Customer.h"
#include "sales/order_entry/order_entry_services.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/users/user_password.h"
#include "shell/commands/command_registry.h"

namespace finance::test {
namespace {

using credit::frmCustomer_Credit_New;
using credit::frmCustomer_Credit_New_Limit;
using F = frmCustomer_Credit_New;

class CreditControlTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_status) VALUES"
        " ('01000001', '000001', 'CLIENTE UM LTDA', 'CLIENTE UM', '2'),"
        " ('01000002', '000002', 'CLIENTE DOIS LTDA', 'CLIENTE DOIS', '2');"
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_ente, cuse_site, cuse_leve)"
        " VALUES ('0000000050', 'GERENTE', 'Gerente', '01', '001', 99),"
        " ('0000000051', 'AUXILIAR', 'Auxiliar', '01', '001', 10);"
        "INSERT INTO VOQ_StatusDescription (stde_tabl, stde_stat, stde_desc) VALUES ('cust', '2',"
        " 'ATIVO'), ('cust', '10', 'INATIVO');"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome) VALUES"
        " ('CAR', 'CAR', 'CARTEIRA'), ('BOL', 'BOL', 'BOLETO'), ('BO2', 'BO2', 'BOLETO');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda) VALUES"
        " ('010001', '0001', 'VENDA', 1), ('010002', '0002', 'REMESSA', 0);"
        "INSERT INTO Account_Position (acpo_pkey, acpo_code, acpo_desc, acpo_desconto_titulo)"
        " VALUES ('P1', '1', 'CARTEIRA', 0), ('P2', '2', 'DESCONTO BANCO', 1)");
    security::set_user_password(conn(), "0000000050", "senha");
    security::set_user_password(conn(), "0000000051", "senha");
    credit::add_credit_commands(commands_);
    open_command_ = commands_.find("CALL_Financ_Controle_Credito");
  }

  void grant_credit_right() {
    conn().execute("INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey) VALUES ($1, $2)",
                   {db::Value(Session().UserKey), db::Value(kCreditRightMenuItem)});
  }
  // A receivable of the customer, due that day, with its net value open.
  std::string receivable(const char* customer, const char* value, vb::DateTime due,
                         const char* position = "P1") {
    const std::string key = title(2, value);
    conn().execute(
        "UPDATE Account_ToReceive SET tore_cust_fkey = $2, tore_due__date = $3,"
        " tore_regi_date = $4, tore_acpo_fkey = $5, tore_docu_numb = $1 WHERE tore_pkey = $1",
        {db::Value(key), db::Value(customer), db::Value(due),
         db::Value(vb::DateTime::from_parts(2026, 1, 10)), db::Value(position)});
    return key;
  }
  void limit(const char* customer, const char* value, vb::DateTime when) {
    conn().execute(
        "INSERT INTO Customer_Credit_Limit (cucl_pkey, cucl_cust_fkey, cucl_date, cucl_valu,"
        " cucl_cuse_fkey) VALUES (NEWID(), $1, $2, $3, '0000000050')",
        {db::Value(customer), db::Value(when), db::Value(money(value))});
  }
  // The window's one instance, shown on the customer (the main window's opening, editable).
  F& open(const char* code = "000001") {
    grant_credit_right();
    F& f = Forms().renew<F>();
    f.Load();
    f.SetUpdatable(true);
    f.Show();
    if (*code) {
      f.perCustomer.SetCode(code);
      f.perCustomer.RaiseLookup(ui::kLookupCode);
    }
    return f;
  }
  void validate(const char* user) {
    host.on_modal<frmValidateUser>([user](frmValidateUser& d) {
      d.txtUser.user_type(user);
      d.txtPass.user_type("senha");
      d.cmdOk.user_click();
    });
  }
  void type_limit(double value, const char* memo = "REVISÃO") {
    host.on_modal<frmCustomer_Credit_New_Limit>([value, memo](frmCustomer_Credit_New_Limit& d) {
      d.txtValor.user_enter(value);
      d.txtMemo.user_type(memo);
      d.cmdAlterar.user_click();
    });
  }
  static std::string cell(F& f, int row, int column) {
    return f.rptTitulos.Records().Record(row).Item(column).display_text();
  }

  ui_test::TestHost host;
  shell::CommandRegistry commands_;
  const std::function<void()>* open_command_ = nullptr;
};

TEST_F(CreditControlTest, ThePositionAndTheRunningCreditOfTheOpenTitlesFollowTheLimitInForce) {
  receivable("01000001", "200", vb::DateTime::from_parts(2026, 4, 20));
  receivable("01000001", "300", vb::DateTime::from_parts(2026, 3, 15));  // due today: overdue
  receivable("01000002", "999", vb::DateTime::from_parts(2026, 4, 1));   // another customer
  limit("01000001", "5000", vb::DateTime::from_parts(2025, 1, 1));
  limit("01000001", "1000", vb::DateTime::from_parts(2025, 6, 1));  // the latest is in force

  F& f = open();
  ASSERT_TRUE(f.tabPrincipal.Visible());
  EXPECT_EQ(f.panNominal.Caption(), "R$ 1.000,00");
  EXPECT_EQ(f.panPendente.Caption(), "R$ 500,00");
  EXPECT_EQ(f.panDescontados.Caption(), "R$ 0,00");
  EXPECT_EQ(f.panCredito.Caption(), "R$ 500,00");
  ASSERT_EQ(f.rptTitulos.Records().Count(), 2);
  EXPECT_EQ(cell(f, 0, F::kValor), "300,00");
  EXPECT_EQ(cell(f, 0, F::kCredito), "800,00");
  EXPECT_EQ(cell(f, 0, F::kSituacao), "Vencido");
  EXPECT_EQ(cell(f, 1, F::kCredito), "1.000,00");
  EXPECT_EQ(cell(f, 1, F::kSituacao), "A Vencer");
  ASSERT_EQ(f.lvwLimites.ItemCount(), 2);
  EXPECT_TRUE(f.lvwLimites.Item(2).Bold());
  EXPECT_EQ(f.lvwLimites.Item(2).SubItems(3), "Gerente");

  // Pending above the limit blocks; a settled title in a discount portfolio still counts.
  const std::string discounted =
      receivable("01000001", "700", vb::DateTime::from_parts(2026, 5, 1), "P2");
  post(2, discounted, kSettle, "700");
  f.perCustomer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.panDescontados.Caption(), "R$ 700,00");
  EXPECT_EQ(f.panCredito.Caption(), "BLOQUEADO");
  ASSERT_EQ(f.rptTitulos.Records().Count(), 3);
  EXPECT_EQ(cell(f, 2, F::kDesconto), "700,00");

  // No limit at all: nothing is checked.
  f.perCustomer.SetCode("000002");
  f.perCustomer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.panNominal.Caption(), "ILIMITADO");
  EXPECT_EQ(f.panCredito.Caption(), "ILIMITADO");
  EXPECT_EQ(cell(f, 0, F::kCredito), "N/A");
}

TEST_F(CreditControlTest, ANewLimitIsConfirmedByAManagerAndSignedByHim) {
  F& f = open();
  // Without a customer in the specific mode nothing is asked.
  f.perCustomer.ClearField();
  host.answer("Você optou por configurar um cliente específico mas não selecionou nenhum.",
              ui::vbOK);
  f.cmdAdicionar_Click();
  f.perCustomer.SetCode("000001");
  f.perCustomer.RaiseLookup(ui::kLookupCode);

  // A user below the manager's level confirms nothing; a cancelled dialog writes nothing.
  type_limit(1500.12);
  validate("AUXILIAR");
  f.cmdAdicionar_Click();
  host.on_modal<frmCustomer_Credit_New_Limit>(
      [](frmCustomer_Credit_New_Limit& d) { d.cmdCancelar.user_click(); });
  f.cmdAdicionar_Click();
  EXPECT_EQ(count("SELECT count(*) FROM Customer_Credit_Limit"), 0);

  type_limit(1500.12);
  validate("GERENTE");
  f.cmdAdicionar_Click();
  EXPECT_EQ(text("SELECT concat_ws('|', cucl_cust_fkey, cucl_valu, cucl_memo, cucl_cuse_fkey,"
                 " cucl_date) FROM Customer_Credit_Limit"),
            "01000001|1500.1200|REVISÃO|0000000050|2026-03-15 10:00:00");
  EXPECT_EQ(f.panNominal.Caption(), "R$ 1.500,12");

  // A limit of exactly 0 lifts the check only when the user confirms it.
  type_limit(0);
  host.answer(
      "Zerar o limite de crédito irá desabilitar a checagem e liberar faturamentos "
      "irrestritos. Confirma esta condição?",
      ui::vbNo);
  f.cmdAdicionar_Click();
  EXPECT_EQ(count("SELECT count(*) FROM Customer_Credit_Limit"), 1);
  clock_->set(vb::DateTime::from_parts(2026, 3, 15, 10, 5, 0));
  type_limit(0);
  host.answer(ui::vbYes);
  validate("GERENTE");
  f.cmdAdicionar_Click();
  EXPECT_EQ(f.lvwLimites.ItemCount(), 2);
  EXPECT_EQ(f.lvwLimites.Item(2).SubItems(2), "ILIMITADO");
  EXPECT_EQ(f.panCredito.Caption(), "ILIMITADO");
}

TEST_F(CreditControlTest, AllowedTypesAreListedOnceAndTheDefaultsChangeNoCustomer) {
  F& f = open();
  struct Case {
    ui::CodeDescription& picker;
    ui::CommandButton& add;
    ui::CommandButton& remove;
    ui::ListView& list;
    const char* code;
    const char* same_name;  // another type of the same name, or a code that is not offered
    const char* refusal;
  };
  const Case cases[] = {{f.perPagamento, f.cmdAdicionar_Pagamento, f.cmdRemover_Pagamento,
                         f.lvwPagamento, "BOL", "BO2", "Este Tipo de Pagamento já foi selecionado"},
                        {f.perMovimento, f.cmdAdicionar_Movimento, f.cmdRemover_Movimento,
                         f.lvwMovimento, "0001", "0002", "Informe o Tipo de Movimento"}};
  int page = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    f.tabPrincipal.SetTab(page++);
    host.answer(c.refusal == cases[0].refusal ? "Informe o Tipo de Pagamento"
                                              : "Informe o Tipo de Movimento",
                ui::vbOK);
    c.add.user_click();
    c.picker.SetCode(c.code);
    c.picker.RaiseLookup(ui::kLookupCode);
    c.add.user_click();
    c.picker.SetCode(c.same_name);
    c.picker.RaiseLookup(ui::kLookupCode);
    host.answer(c.refusal, ui::vbOK);
    c.add.user_click();
    ASSERT_EQ(c.list.ItemCount(), 1);
  }
  EXPECT_EQ(text("SELECT concat_ws('|', cupt_cust_fkey, cupt_acpa_fkey) FROM"
                 " Customer_Account_Payment_Type"),
            "01000001|BOL");
  EXPECT_EQ(text("SELECT concat_ws('|', cutm_cust_fkey, cutm_moty_fkey) FROM"
                 " Customer_Moviment_Type"),
            "01000001|010001");

  // The defaults are rows without a customer; the customer's rows stay.
  f.optDefault.user_click();
  EXPECT_EQ(f.lvwPagamento.ItemCount(), 0);
  f.tabPrincipal.SetTab(1);
  f.perPagamento.SetCode("CAR");
  f.perPagamento.RaiseLookup(ui::kLookupCode);
  f.cmdAdicionar_Pagamento.user_click();
  EXPECT_EQ(count("SELECT count(*) FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey IS"
                  " NULL AND cupt_acpa_fkey = 'CAR'"),
            1);
  f.optEspecifico.user_click();
  f.perCustomer.SetCode("000001");
  f.perCustomer.RaiseLookup(ui::kLookupCode);
  ASSERT_EQ(f.lvwPagamento.ItemCount(), 1);
  f.tabPrincipal.SetTab(1);
  f.lvwPagamento.user_click(f.lvwPagamento.Item(1));
  f.cmdRemover_Pagamento.user_click();
  EXPECT_EQ(f.lvwPagamento.ItemCount(), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Customer_Account_Payment_Type"), 1);  // the default
}

TEST_F(CreditControlTest, CriteriaAndStatusAreWrittenOnConfirmationOnly) {
  F& f = open();
  EXPECT_FALSE(f.optSim.Value());
  EXPECT_FALSE(f.optNao.Value());
  EXPECT_EQ(f.cboStatus.Text(), "2 - ATIVO");
  f.tabPrincipal.SetTab(3);
  f.optSim.user_click();
  f.txtDias.user_replace("abc");
  host.answer("Informe o número de dias de atraso.", ui::vbOK);
  f.cmdAplicar_Dupl_Click();
  f.txtDias.user_replace("15");
  f.chkLiberarAV.user_click();
  host.answer("Confirma alteração dos critérios de bloqueio?", ui::vbNo);
  f.cmdAplicar_Dupl_Click();
  EXPECT_EQ(count("SELECT count(*) FROM Customer_Credit_Control"), 0);
  for (int i = 0; i < 2; ++i) {  // the second time the row is updated
    host.answer("Confirma alteração dos critérios de bloqueio?", ui::vbYes);
    f.cmdAplicar_Dupl_Click();
  }
  EXPECT_EQ(text("SELECT string_agg(concat_ws('|', ccrc_cust_fkey, ccrc_bloquear_atrasados,"
                 " ccrc_dias_atraso, ccrc_liberar_av), ';') FROM Customer_Credit_Control"),
            "01000001|1|15|1");

  for (int i = 0; i < f.cboStatus.ListCount(); ++i)
    if (f.cboStatus.List(i) == "10 - INATIVO") f.cboStatus.user_select(i);
  host.answer("Confirma alteração de status?", ui::vbYes);
  f.cmdAplicar_Click();
  EXPECT_EQ(text("SELECT cust_status FROM Customer WHERE cust_pkey = '01000001'"), "10");
}

// Two workstations saving the first criteria of one customer at once make one row: the other
// workstation's save holds the table while this one's waits, then updates its row.
TEST_F(CreditControlTest, TwoWorkstationsSavingTheFirstCriteriaAtOnceMakeOneRow) {
  db::Connection other(params());
  other.begin_transaction();
  other.lock_table("Customer_Credit_Control");
  other.execute(
      "INSERT INTO Customer_Credit_Control (ccrc_pkey, ccrc_cust_fkey, ccrc_bloquear_atrasados,"
      " ccrc_dias_atraso, ccrc_liberar_av) VALUES ('OUTRA', '01000001', 0, 5, 0)");
  std::thread late([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  credit::save_criteria("01000001", {.block = true, .days = 30});
  late.join();
  EXPECT_EQ(text("SELECT string_agg(concat_ws('|', ccrc_pkey, ccrc_bloquear_atrasados,"
                 " ccrc_dias_atraso), ';') FROM Customer_Credit_Control"),
            "OUTRA|1|30");
}

TEST_F(CreditControlTest, TheAnalysisPrintsThisWorkstationsRowsOfEveryCustomer) {
  receivable("01000001", "300", vb::DateTime::from_parts(2026, 4, 1));
  limit("01000001", "1000", vb::DateTime::from_parts(2025, 6, 1));
  conn().execute(
      "INSERT INTO Report_Credit_Limit (rpcl_pkey, rpcl_comp_name, rpcl_cust_fkey) VALUES"
      " ('X', 'ESTACAO2', '01000002')");
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("finance/reports") + "/")});
  F& f = open("");
  f.tabPrincipal.SetVisible(true);
  f.tabPrincipal.SetTab(4);
  f.cboType.user_select(0);
  ASSERT_EQ(f.cboOrdem.ListCount(), 4);
  f.cboOrdem.user_select(3);
  f.optOrder_DESC.user_click();
  f.cmdPrinter_Click();
  EXPECT_EQ(text("SELECT string_agg(concat_ws('|', rpcl_comp_name, rpcl_cust_fkey,"
                 " rpcl_limite_nominal, rpcl_titulos_pendentes, rpcl_limite_atual), ';' ORDER BY"
                 " rpcl_comp_name, rpcl_cust_fkey) FROM Report_Credit_Limit"),
            "ESTACAO1|01000001|1000.0000|300.0000|700.0000;"
            "ESTACAO1|01000002|0.0000|0.0000|0.0000;ESTACAO2|01000002");
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Controle de Crédito do Cliente - PREVIEW");
  EXPECT_GE(preview->page_count(), 1);
  preview->Unload();
}

TEST_F(CreditControlTest, OnlyTheCreditRightOpensItEditableAndAReadOnlyWindowWritesNothing) {
  ASSERT_NE(open_command_, nullptr);
  // The main window's command without the right: read-only, every writing path refuses.
  host.on_modal<F>([this](F& f) {
    EXPECT_FALSE(f.Updatable());
    EXPECT_FALSE(f.cmdAdicionar.Enabled());
    f.perCustomer.SetCode("000001");
    f.perCustomer.RaiseLookup(ui::kLookupCode);
    for (auto click : {&F::cmdAdicionar_Click, &F::cmdAplicar_Click, &F::cmdPrinter_Click}) {
      host.answer(
          "Seu usuário não possui permissão para alterar as definições de crédito do "
          "cliente.",
          ui::vbOK);
      (f.*click)();
    }
    f.cmdFechar.user_click();
  });
  (*open_command_)();
  EXPECT_EQ(count("SELECT count(*) FROM Report_Credit_Limit"), 0);

  // The order entry shows the customer read-only and keeps the window on him.
  host.on_modal<F>([](F& f) {
    EXPECT_FALSE(f.Updatable());
    EXPECT_FALSE(f.optDefault.Enabled());
    EXPECT_EQ(f.perCustomer.Description(), "CLIENTE DOIS");
    f.cmdFechar.user_click();
  });
  sales::order_entry_services().customer_credit("000002");

  grant_credit_right();
  host.on_modal<F>([](F& f) {
    EXPECT_TRUE(f.Updatable());
    EXPECT_TRUE(f.optDefault.Enabled());
    f.cmdFechar.user_click();
  });
  (*open_command_)();
}

}  // namespace
}  // namespace finance::test
