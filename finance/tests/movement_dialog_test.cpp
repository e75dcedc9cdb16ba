// The single title movement dialog through the headless Host: what it shows, how the amount is
// derived, the checks of "&Movimentar", the destinations of an excess and of an over-reversal,
// the bank movement asked before anything is posted, and the receipt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/engine/payment_ticket.h"
#include "finance/screens/dialogs/frmAccount_Ticket.h"
#include "finance/screens/dialogs/frmFinanceMoviment_Excedent.h"
#include "finance/screens/dialogs/frmFinanceMoviment_Excedent_Estorno.h"
#include "finance/screens/dialogs/frmFinanceMoviment_New.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

constexpr const char* kConfirm = "Confirma lançamento ?";

class MovementDialogTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_cred_valo) VALUES ('01000007', 'ACME',"
        " 0);"
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO');"
        "UPDATE Bank_Account SET bacc_bank_fkey = '01001', bacc_owne_name = 'CAIXA';"
        "UPDATE Moviment_Finance_Type SET mofi_gera_banco = false;"
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_liquid,"
        " mofi_quit, mofi_gera_banco, mofi_recibo_default, mofi_emissao, mofi_stat, mofi_credito)"
        " VALUES ('010007', '0007', 'BAIXA BANCO', -1, true, true, 1, 0, 0, 0)");
    Cls_FinanceMoviment fm = engine();
    fm.Account_ToReceive.Mofi_Fkey = kIssue;
    fm.Account_ToReceive.ValorEmissao = money("100");
    fm.Account_ToReceive.Cust_Fkey = "01000007";
    fm.Account_ToReceive.Documento = "NF 55";
    ASSERT_TRUE(fm.Account_ToReceive.Add(true, receivable_));
  }
  void TearDown() override {
    bank_parameters_source() = nullptr;
    ticket_opener() = nullptr;
    FinanceTest::TearDown();
  }
  // Opens the dialog on the title and runs `user` while it is shown.
  void open(int nature, const std::string& key, std::function<void(frmFinanceMoviment_New&)> user) {
    host.on_modal<frmFinanceMoviment_New>([user](frmFinanceMoviment_New& d) {
      user(d);
      if (d.Visible()) d.cmdCancelar.user_click();
    });
    frmFinanceMoviment_New& d = Forms().renew<frmFinanceMoviment_New>();
    d.Titulo_Pkey(key);
    d.Natureza(nature);
    d.VoqLoad();
    d.ShowModal();
    Forms().unload<frmFinanceMoviment_New>();
  }
  static void code(frmFinanceMoviment_New& d, const char* typed) {
    d.perMofi.SetCode(typed);
    d.perMofi.RaiseLookup(ui::kLookupCode);
  }
  static void lancar(frmFinanceMoviment_New& d, const char* code_typed, double amount) {
    code(d, code_typed);
    d.txtValor_Movimentado.user_enter(amount);
    d.cmdLancar.user_click();
  }
  vb::Currency net(const std::string& key) {
    return amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", key);
  }
  // The excess dialog answers `option` (and the cash account for change).
  void on_excess(std::function<ui::OptionButton&(frmFinanceMoviment_Excedent&)> option) {
    host.on_modal<frmFinanceMoviment_Excedent>([option](frmFinanceMoviment_Excedent& d) {
      option(d).user_click();
      if (d.optTroco.Value()) d.cboBank_Account.user_select(0);
      d.cmdOk.user_click();
    });
  }

  ui_test::TestHost host;
  std::string receivable_;
};

TEST_F(MovementDialogTest, ShowsTheTitleAndDerivesTheAmount) {
  open(2, receivable_, [&](frmFinanceMoviment_New& d) {
    EXPECT_EQ(d.panNatureza.Caption(), "À RECEBER");
    EXPECT_EQ(d.lblSacado_Label.Caption(), "Sacado");
    EXPECT_EQ(d.panSacado_Cod.Caption(), "000007");
    EXPECT_EQ(d.panSacado_Desc.Caption(), "ACME");
    EXPECT_EQ(d.panValorLiquido.Caption(), "100,00");
    code(d, "7");
    EXPECT_EQ(d.perMofi.Code(), "0007");
    EXPECT_EQ(d.perMofi.Description(), "BAIXA BANCO");
    EXPECT_EQ(d.chkRecibo.Value(), 1);
    EXPECT_DOUBLE_EQ(d.txtValor_Movimentado.Value(), 100);
    d.txtPerc_Liquido.user_enter(25);
    EXPECT_DOUBLE_EQ(d.txtValor_Movimentado.Value(), 25);
    d.txtValor_Final.user_enter(130);
    EXPECT_DOUBLE_EQ(d.txtValor_Movimentado.Value(), 30);
    EXPECT_DOUBLE_EQ(d.txtPerc_Liquido.Value(), 30);
    code(d, "4");  // interest: no receipt
    EXPECT_EQ(d.chkRecibo.Value(), 0);
    EXPECT_FALSE(d.chkRecibo.Enabled());
    code(d, "1");  // an issue code is not offered
    EXPECT_EQ(d.perMofi.Description(), "");
  });
}

TEST_F(MovementDialogTest, TheChecksRefuseBeforeAnythingIsPosted) {
  const std::string paid = title(2, "50");
  post(2, paid, kSettle, "50");
  struct Case {
    std::string title;
    const char* code;
    double amount;
    const char* message;
  };
  const Case cases[] = {
      {"", "2", 10, "Não foi possível encontrar o título em questão! Reinicie a operação."},
      {receivable_, "", 10,
       "É necessário informar um Código Financeiro para realização do movimento!"},
      {paid, "2", 10,
       "O título não possui liquidez. Você só pode movimentá-lo caso o movimento seja de estorno, "
       "caso contrário, o sistema não aceitará novas movimentações."},
      {receivable_, "2", 0, "ATENÇÃO! O valor do movimento está inferior a zero!"},
      {receivable_, "2", 10, kConfirm},  // answered No
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    host.answer(c.message, c.message == std::string(kConfirm) ? ui::vbNo : ui::vbOK);
    open(2, c.title, [&](frmFinanceMoviment_New& d) { lancar(d, c.code, c.amount); });
  }
  conn().execute(
      "UPDATE Periodos_Permitidos SET perpr_inicio = '2090-01-01', perpr_fim ="
      " '2091-01-01'");
  host.answer("A data do movimento financeiro está fora do Período Financeiro Permitido.",
              ui::vbOK);
  open(2, receivable_, [&](frmFinanceMoviment_New& d) { lancar(d, "2", 10); });
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1",
                  receivable_),
            1);
}

// A receivable of 100 settled with 120: where the 20 goes.
TEST_F(MovementDialogTest, AnExcessGoesWhereTheUserSays) {
  struct Case {
    const char* name;
    std::function<ui::OptionButton&(frmFinanceMoviment_Excedent&)> option;
    std::function<void(MovementDialogTest&)> check;
  };
  const Case cases[] = {
      {"change", [](auto& d) -> ui::OptionButton& { return d.optTroco; },
       [](MovementDialogTest& t) {
         EXPECT_EQ(t.text("SELECT format('%s|%s|%s|%s', bamo_bacc_fkey, bamo_valu::numeric(9,2),"
                          " bamo_conc, bamo_hist) FROM Bank_Account_Moviment"),
                   "BANCO1|-20.00|1|TROCO REF. BAIXA DE TIT. NF 55");
         EXPECT_EQ(Marn_Generic::GetSetting("SELLER_BANK_ACCOUNT_CASH"), "BANCO1");
       }},
      {"credit", [](auto& d) -> ui::OptionButton& { return d.optCredito; },
       [](MovementDialogTest& t) {
         EXPECT_EQ(t.amount("SELECT cust_cred_valo FROM Customer"), money("20"));
       }},
      {"ignored", [](auto& d) -> ui::OptionButton& { return d.optJaLancado; },
       [](MovementDialogTest& t) {
         EXPECT_EQ(t.count("SELECT count(*) FROM Account_ToReceive"), 1);
         EXPECT_EQ(t.amount("SELECT cust_cred_valo FROM Customer"), vb::Currency());
       }},
      {"fine", [](auto& d) -> ui::OptionButton& { return d.optMulta; },
       [](MovementDialogTest& t) {
         EXPECT_EQ(t.text("SELECT format('%s|%s|%s|%s|%s', tore_docu_numb, tore_sequ, tore_valu,"
                          " tore_valu_liqu, tore_cust_fkey) FROM Account_ToReceive WHERE"
                          " tore_docu_numb = 'MULTA'"),
                   "MULTA|0001|20.0000|0.0000|01000007");
       }},
      {"interest", [](auto& d) -> ui::OptionButton& { return d.optJuros; },
       [](MovementDialogTest& t) {
         EXPECT_EQ(t.text("SELECT string_agg(remo_mofi_fkey || '=' || remo_valu::numeric(9,2), ','"
                          " ORDER BY remo_sequ) FROM Account_ToReceive_Moviment WHERE"
                          " remo_tore_fkey = $1",
                          t.receivable_),
                   "010001=100.00,010004=20.00,010002=120.00");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute(
        "DELETE FROM Account_ToReceive_Moviment WHERE remo_sequ <> '001';"
        "DELETE FROM Account_ToReceive WHERE tore_docu_numb = 'MULTA';"
        "DELETE FROM Bank_Account_Moviment; UPDATE Customer SET cust_cred_valo = 0;"
        "UPDATE Account_ToReceive SET tore_valu = 100, tore_valu_liqu = 100,"
        " tore_paid_valu = 0, tore_othe_tax__valu = 0");
    host.answer(kConfirm, ui::vbYes);
    on_excess(c.option);
    open(2, receivable_, [&](frmFinanceMoviment_New& d) {
      lancar(d, "2", 120);
      EXPECT_FALSE(d.Visible());  // closed after posting
    });
    EXPECT_EQ(net(receivable_), vb::Currency());
    c.check(*this);
  }
}

TEST_F(MovementDialogTest, ACancelledExcessPostsNothing) {
  host.answer(kConfirm, ui::vbYes);
  host.on_modal<frmFinanceMoviment_Excedent>(
      [](frmFinanceMoviment_Excedent& d) { d.cmdCancelar.user_click(); });
  host.answer(
      "Como o valor lançado é superior ao valor líquido do título, é obrigatório especificar o "
      "destino do valor excedente! O movimento foi cancelado.",
      ui::vbOK);
  open(2, receivable_, [&](frmFinanceMoviment_New& d) { lancar(d, "2", 120); });
  EXPECT_EQ(net(receivable_), money("100"));
}

// Without the bank accounts' movement dialog (not in this version, so the program installs no
// bank movement source) a code that moves a bank account posts nothing and says why.
TEST_F(MovementDialogTest, ABankCodeWithoutTheBankMovementDialogPostsNothing) {
  ticket_opener() = [](const PaymentTicket&) {};
  host.answer(kConfirm, ui::vbYes);
  host.answer(
      "A movimentação bancária não está disponível nesta instalação: o movimento não foi "
      "lançado.",
      ui::vbOK);
  open(2, receivable_, [&](frmFinanceMoviment_New& d) { lancar(d, "7", 60); });
  EXPECT_EQ(net(receivable_), money("100"));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
}

TEST_F(MovementDialogTest, AReversalAboveTheSettledSum) {
  post(2, receivable_, kSettle, "100");
  // On a receivable the difference gets a movement of its own.
  host.answer(kConfirm, ui::vbYes);
  host.on_modal<frmFinanceMoviment_Excedent_Estorno>([](frmFinanceMoviment_Excedent_Estorno& d) {
    EXPECT_FALSE(d.chkBank.Enabled());
    EXPECT_EQ(d.panDiferenca.Caption(), "R$ 50,00");
    d.optJuros.user_click();
    d.cmdOk.user_click();
  });
  open(2, receivable_, [&](frmFinanceMoviment_New& d) { lancar(d, "3", 150); });
  EXPECT_EQ(text("SELECT string_agg(remo_mofi_fkey || '=' || remo_valu::numeric(9,2), ',' ORDER BY"
                 " remo_sequ) FROM Account_ToReceive_Moviment"),
            "010001=100.00,010002=100.00,010003=100.00,010004=50.00");
  EXPECT_EQ(net(receivable_), money("150"));
  // On a payable it is refused.
  const std::string payable = title(1, "100");
  post(1, payable, kSettle, "100");
  host.answer(kConfirm, ui::vbYes);
  host.answer(
      "O movimento utilizado é do tipo ESTORNO DE QUITAÇÃO mas o valor movimentado excede o valor "
      "quitado do título. Isto não é permitido para títulos a PAGAR.",
      ui::vbOK);
  open(1, payable, [&](frmFinanceMoviment_New& d) { lancar(d, "3", 150); });
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Moviment"), 2);
}

TEST_F(MovementDialogTest, AReceivableReceiptTakesTheNextNumberOnce) {
  install_payment_ticket();
  conn().execute(
      "UPDATE Moviment_Finance_Type SET mofi_recibo_default = 1 WHERE mofi_pkey = '010002'");
  Marn_Generic::SaveSetting("NUMERO_RECIBO_CARTEIRA", "S", "0000000041", "", "");
  Marn_Generic::SaveSetting("Report_Directory", "S", voq::test::source_path("finance/reports"), "",
                            "");
  std::vector<std::string> numbers;
  for (int print = 0; print < 2; ++print)
    host.on_modal("frmPreview_Crystal", [](ui::Form& preview) { preview.Hide(); });
  host.on_modal<frmAccount_Ticket>([&](frmAccount_Ticket& t) {
    EXPECT_EQ(t.panValor.Caption(), "R$ 100,00");
    EXPECT_EQ(t.panExtenso.Caption(), "cem Reais");
    t.cmdImprimir.user_click();
    t.cmdImprimir.user_click();
    numbers.push_back(t.number());
    EXPECT_EQ(t.last_selection(), "{Recibo_Aux.Campo1} = '0'");
    t.cmdSair.user_click();
  });
  host.answer(kConfirm, ui::vbYes);
  open(2, receivable_, [&](frmFinanceMoviment_New& d) { lancar(d, "2", 100); });
  EXPECT_THAT(numbers, ::testing::ElementsAre("0000000042"));
  EXPECT_EQ(Marn_Generic::GetSetting("NUMERO_RECIBO_CARTEIRA"), "0000000042");
}

}  // namespace
}  // namespace finance::test
