// The settlement desk: what it prepares at load, its live totals, and its posting in one
// transaction (single and grouped titles, credit used and granted, cheques and card
// instalments), with the refusals before posting and the failures that undo it whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/session/session_context.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/screens/settlement_desk/frmFinance_Baixa.h"
#include "finance/screens/settlement_desk/frmFinance_Baixa_Cheques.h"
#include "finance/screens/settlement_desk/settlement_entries.h"
#include "finance/settlement_desk/Cls_Payment.h"
#include "finance/settlement_desk/settlement_desk_store.h"
#include "finance/tests/settlement_desk_fixture.h"
#include "platform/db/connection.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace finance::test {
namespace {

TEST_F(SettlementDeskTest, AccountsFillTheSlotsInOrderAndSettingsEnableTheBoxes) {
  conn().execute("UPDATE Bank_Account SET bacc_memo = NULL WHERE bacc_pkey = 'BANCO2'");
  conn().execute(
      "INSERT INTO Bank_Account (bacc_pkey, bacc_code, bacc_bank_fkey, bacc_cust_fkey) VALUES"
      " ('CRED', '9', '01000', $1)",
      {kCustomer});
  frmFinance_Baixa& d = open(2, {receivable("100", "D1")});
  EXPECT_EQ(d.lblLabel_Banco[0]->Caption(), "Bco: 001  | CC: CONTA 1" + std::string(35, '.'));
  EXPECT_EQ(d.lblLabel_Banco[0]->Tag(), "BANCO1");
  // A blank memo shows the code; a customer's credit account is never a slot.
  EXPECT_EQ(d.lblLabel_Banco[1]->Caption(), "Bco: 002  | CC: 2" + std::string(35, '.'));
  EXPECT_EQ(d.lblLabel_Banco[2]->Tag(), "");
  EXPECT_FALSE(d.txtBanco[2]->Enabled());
  EXPECT_TRUE(d.txtBanco[1]->Enabled());
  EXPECT_TRUE(d.txtCartao.Enabled());
  EXPECT_EQ(d.lblNatureza.Caption(), "A Receber");
  EXPECT_EQ(d.lblSacado_Cedente.Caption(), "ACME");
  EXPECT_EQ(d.lblDocumento.Caption(), "D1");
  EXPECT_EQ(d.panTotal_Liquido.Tag(), "100.00");
}

// The desk's net total counts a key as often as it is listed, in any case, and a key of no
// title as nothing; payables and receivables alike.
TEST_F(SettlementDeskTest, TheNetTotalCountsEachListedKeyAsOftenAsItIsListed) {
  const std::string a = title(2, "100.25"), b = title(2, "40"), p = title(1, "7.5");
  std::string lowered = b;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), ::tolower);
  EXPECT_EQ(finance::settlement::net_total(2, {a, a, lowered, "NO-SUCH"}).to_string(), "240.5");
  EXPECT_EQ(finance::settlement::net_total(1, {p, p}).to_string(), "15");
  EXPECT_EQ(finance::settlement::net_total(1, {"NO-SUCH"}).to_string(), "0");
}

TEST_F(SettlementDeskTest, MissingRenegotiationAndCreditTypesDisablePosting) {
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_renegociacao = 0, mofi_credito = 0");
  host.answer(
      "Para utilizar esse recurso é necessário que um movimento de Baixa por "
      "Renegociação/Agrupamento esteja configurado no sistema.",
      ui::vbOK);
  host.answer(
      "Para utilizar esse recurso é necessário que um movimento de concessão de crédito esteja "
      "configurado no sistema.",
      ui::vbOK);
  frmFinance_Baixa& d = open(1, {title(1, "10")});
  EXPECT_FALSE(d.cmdBaixar.Enabled());
  EXPECT_FALSE(d.txtCartao.Enabled());  // never for payables
}

TEST_F(SettlementDeskTest, TotalsFollowEveryBox) {
  struct Case {
    const char *juros, *multa, *desconto, *slot, *card, *corrected, *paid, *pending, *granted;
  } cases[] = {
      {"10", "2", "5", "500", "300", "1007.00", "800.00", "207.00", "0.00"},
      {"", "", "", "1.100,00", "", "1000.00", "1100.00", "0.00", "100.00"},
      {"", "", "", "12,349", "", "1000.00", "12.34", "987.66", "0.00"},  // cut, not rounded
      {"", "", "", "1000", "", "1000.00", "1000.00", "0.00", "0.00"},
  };
  frmFinance_Baixa& d = open(2, {receivable("1000", "D1")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    d.txtJuros.SetText(c.juros);
    d.txtMulta.SetText(c.multa);
    d.txtDesconto.SetText(c.desconto);
    d.txtBanco[0]->SetText(c.slot);
    d.txtCartao.SetText(c.card);
    EXPECT_EQ(d.panValor_Corrigido.Tag(), c.corrected);
    EXPECT_EQ(d.panTotal_Pago.Tag(), c.paid);
    EXPECT_EQ(d.panTotal_Pendente.Tag(), c.pending);
    EXPECT_EQ(d.panCredito_Concedido.Tag(), c.granted);
  }
  // A fill button puts the pending total there; pressed again at once it puts zero.
  d.txtBanco[0]->SetText("");
  d.tabBaixa.SetTab(1);
  d.cmdBanco[1]->user_click();
  EXPECT_EQ(d.panTotal_Pendente.Tag(), "0.00");
  d.cmdBanco[1]->user_click();
  EXPECT_EQ(d.panTotal_Pendente.Tag(), "1000.00");
}

// A negative amount and totals past the largest the system holds are refused in Portuguese,
// with nothing posted.
TEST_F(SettlementDeskTest, NegativeAmountsAndOverflowingTotalsAreRefused) {
  const std::string t = receivable("1000", "D1");
  frmFinance_Baixa& d = open(2, {t});
  struct Case {
    ui::TextBox* box;
    const char* value;
    const char* message;
  } cases[] = {
      {&d.txtJuros, "-500", "O valor dos juros não pode ser negativo."},
      {&d.txtMulta, "-1", "O valor da multa não pode ser negativo."},
      {&d.txtDesconto, "-5", "O valor do desconto não pode ser negativo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    c.box->SetText(c.value);
    d.txtBanco[0]->SetText("1000");
    host.answer(c.message, ui::vbOK);
    d.cmdBaixar.user_click();
    EXPECT_FALSE(d.Sucess());
    c.box->SetText("");
  }
  const std::string too_large =
      "Os valores informados ultrapassam o maior valor que o sistema registra "
      "(R$ 922.337.203.685.477,58): corrija-os antes de efetuar a baixa.";
  d.txtJuros.SetText("900000000000000");
  host.answer(too_large, ui::vbOK);
  d.txtMulta.SetText("200000000000000");
  host.answer(too_large, ui::vbOK);
  d.cmdBaixar.user_click();
  EXPECT_FALSE(d.Sucess());
  EXPECT_EQ(net(t), money("1000"));
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
}

TEST_F(SettlementDeskTest, OneTitlePaidThroughASlotPostsABankCreditCarryingItsDocument) {
  const std::string t = receivable("1000", "NF123");
  frmFinance_Baixa& d = open(2, {t});
  d.txtJuros.SetText("10");
  d.txtDesconto.SetText("5");
  d.tabBaixa.SetTab(1);
  d.cmdBanco[1]->user_click();
  d.cmdBaixar.user_click();
  EXPECT_TRUE(d.Sucess());
  EXPECT_FALSE(d.Visible());
  EXPECT_EQ(net(t), money("0"));
  EXPECT_EQ(text("SELECT bamo_docu_numb FROM Bank_Account_Moviment WHERE bamo_bacc_fkey ="
                 " 'BANCO2'"),
            "NF123");
  EXPECT_EQ(amount("SELECT bamo_valu FROM Bank_Account_Moviment WHERE bamo_conc = 1"),
            money("1005"));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment m JOIN Bank_Account_Moviment"
                  " b ON b.bamo_pkey = m.remo_bamo_fkey WHERE m.remo_mofi_fkey = $1",
                  kSettle),
            1);
  EXPECT_EQ(
      text("SELECT remo_memo FROM Account_ToReceive_Moviment WHERE remo_mofi_fkey = $1", kInterest),
      "BAIXA AVANÇADA DE TÍTULO: JUROS");
}

TEST_F(SettlementDeskTest, SeveralTitlesAreGroupedOnTheSettlementDate) {
  const std::string a = receivable("100", "A"), b = receivable("200", "B");
  frmFinance_Baixa& d = open(2, {a, b});
  EXPECT_EQ(d.lblDocumento.Caption(), "**Vários**");
  d.dtpData_Baixa.SetValue(vb::DateTime::from_parts(2026, 3, 12, 9, 0, 0));
  d.txtBanco[0]->SetText("300");
  d.cmdBaixar.user_click();
  ASSERT_TRUE(d.Sucess());
  const std::string grouped =
      text("SELECT tore_pkey FROM Account_ToReceive WHERE tore_docu_numb = 'TÍTULO AGRUPADO'");
  EXPECT_EQ(amount("SELECT tore_valu FROM Account_ToReceive WHERE tore_pkey = $1", grouped),
            money("300"));
  EXPECT_EQ(net(grouped), money("0"));
  EXPECT_EQ(net(a), money("0"));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Renegotiation WHERE"
                  " rere_new__tore_fkey = $1",
                  grouped),
            2);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_mofi_fkey = $1"
                  " AND remo_movi_date::date = '2026-03-12'",
                  kRenegotiation),
            2);
  EXPECT_EQ(text("SELECT bamo_docu_numb FROM Bank_Account_Moviment"), "BAIXA");
}

TEST_F(SettlementDeskTest, PayingMoreGrantsTheRestToANewCreditAccount) {
  const std::string t = receivable("1000", "D1");
  frmFinance_Baixa& d = open(2, {t});
  d.txtBanco[0]->SetText("1100");
  d.cmdBaixar.user_click();
  ASSERT_TRUE(d.Sucess());
  EXPECT_EQ(d.m_Bacc_Credito, "01001CL000001");
  EXPECT_EQ(amount("SELECT bamo_valu FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1",
                   d.m_Bacc_Credito),
            money("-100"));
  EXPECT_EQ(text("SELECT bamo_hist FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1",
                 d.m_Bacc_Credito),
            "CRÉDITO CONCEDIDO");
  EXPECT_EQ(
      text("SELECT remo_memo FROM Account_ToReceive_Moviment WHERE remo_mofi_fkey = $1", kCredit),
      "GERAÇÃO DE CRÉDITO");
}

TEST_F(SettlementDeskTest, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    std::function<void(frmFinance_Baixa&)> input;
    const char* message;
  } cases[] = {
      {"nothing paid", [](frmFinance_Baixa&) {}, kNothingPaid},
      {"card without details", [](frmFinance_Baixa& d) { d.txtCartao.SetText("1000"); },
       "Informe os dados do cartão (botão \"Dados do Cartão\") para o valor recebido em cartão "
       "antes de efetuar a baixa."},
      {"no history chosen",
       [](frmFinance_Baixa& d) {
         d.txtBaixa_Sem_Banco.SetText("1000");
         d.cboHistorico.SetListIndex(-1);
       },
       "É necessário selecionar um histórico bancário pra que saia no Extrato."},
      {"empty history",
       [](frmFinance_Baixa& d) {
         d.txtBanco[0]->SetText("1000");
         d.txtHistorico.SetText("   ");
       },
       "É necessário especificar um histórico bancário pra que saia no Extrato."},
      {"credit over the balance",
       [](frmFinance_Baixa& d) {
         d.txtCredito.SetText("0,01");
         d.txtBanco[0]->SetText("999,99");
       },
       "O crédito utilizado não pode superar o saldo que o Sacado ou Cliebte possui."},
      {"discount over the open value",
       [](frmFinance_Baixa& d) {
         d.txtDesconto.SetText("5.000,00");
         d.txtBanco[0]->SetText("1000");
       },
       "O desconto não pode superar o valor em aberto do título."},
      {"date outside the period",
       [](frmFinance_Baixa& d) {
         d.txtBanco[0]->SetText("1000");
         d.dtpData_Baixa.SetValue(vb::DateTime::from_parts(2090, 1, 1));
       },
       "A data da baixa está fora do Período Financeiro Permitido."},
  };
  conn().execute(
      "UPDATE Periodos_Permitidos SET perpr_inicio = '2026-01-01', perpr_fim = '2026-12-31'");
  const std::string t = receivable("1000", "D1");
  const long long before = title_movements();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmFinance_Baixa& d = open(2, {t});
    c.input(d);
    host.answer(c.message, ui::vbOK);
    d.cmdBaixar.user_click();
    EXPECT_FALSE(d.Sucess());
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(bank_movements(), 0);
    EXPECT_EQ(title_movements(), before);
  }
}

// Eight desks settle the same title at the same moment, a receivable and then a payable: one
// settlement and one bank movement are posted; every other desk is told the title was settled
// elsewhere and posts nothing.
TEST_F(SettlementDeskTest, EightDesksSettlingOneTitleAtOncePostOneSettlement) {
  constexpr const char* kSettledElsewhere =
      "O título já foi baixado por outra estação de trabalho. Nada foi lançado.";
  for (const int nature : {2, 1}) {
    SCOPED_TRACE(nature == 2 ? "receivable" : "payable");
    const std::string t = nature == 2 ? receivable("1000", "D1") : title(1, "1000");
    const long long banked = bank_movements();
    std::vector<int> outcomes = voq::test::run_as_processes(8, [&](int, const auto& together) {
      become_workstation();
      // The workstation's desktop, never destroyed: the child ends without checking the answer
      // that only a losing workstation uses.
      ui_test::TestHost& station = *new ui_test::TestHost;
      frmFinance_Baixa& d = open(nature, {t});
      d.tabBaixa.SetTab(1);
      d.cmdBanco[1]->user_click();  // the whole open value through the second account
      together();                   // every desk open on the title before any posts
      station.answer(kSettledElsewhere, ui::vbOK);  // used only by the desks that lose
      d.cmdBaixar.user_click();
      if (d.Sucess()) return 0;
      return station.dialog_texts() == std::vector<std::string>{kSettledElsewhere} ? 1 : 2;
    });
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(bank_movements(), banked + 1);
    EXPECT_EQ(
        amount(nature == 2 ? "SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1"
                           : "SELECT topa_valu_liqu FROM Account_ToPay WHERE topa_pkey = $1",
               t),
        money("0"));
  }
}

// A desk opened before another workstation posted part of the title posts nothing: it is
// told the open value now and asked to open the settlement again.
TEST_F(SettlementDeskTest, AnOpenValueChangedSinceTheDeskOpenedIsRefused) {
  const std::string t = receivable("1000", "D1");
  frmFinance_Baixa& d = open(2, {t});
  d.tabBaixa.SetTab(1);
  d.cmdBanco[1]->user_click();
  post(2, t, kSettle, "400");
  const long long before = title_movements();
  host.answer(
      "O valor em aberto do título mudou desde que a baixa foi aberta (agora R$ 600,00): outra "
      "estação de trabalho lançou movimentos nele. Nada foi lançado; abra a baixa novamente.",
      ui::vbOK);
  d.cmdBaixar.user_click();
  EXPECT_FALSE(d.Sucess());
  EXPECT_EQ(title_movements(), before);
  EXPECT_EQ(bank_movements(), 0);
  EXPECT_EQ(net(t), money("600"));
}

TEST_F(SettlementDeskTest, ABlockedSlotUndoesEverythingPostedBeforeIt) {
  conn().execute(
      "UPDATE Bank_Account SET bacc_data_conciliacao = '2026-03-15' WHERE bacc_pkey"
      " = 'BANCO2'");
  const std::string t = receivable("1000", "D1");
  frmFinance_Baixa& d = open(2, {t});
  d.txtJuros.SetText("10");
  settlement::DeskCheque typed;
  typed.bank_code = "237";
  typed.agency = "1234";
  typed.number = "000999";
  typed.issuer = "FULANO";
  typed.value = money("500");
  d.m_Cheques_Banco[0] = {typed};
  d.txtBanco[0]->SetText("500");
  d.txtBanco[1]->SetText("510");
  const long long before = title_movements();
  host.answer("A conta bancária [" + d.lblLabel_Banco[1]->Caption() +
                  "] está bloqueada neste período, não sendo possível movimentá-la.",
              ui::vbOK);
  d.cmdBaixar.user_click();
  EXPECT_FALSE(d.Sucess());
  EXPECT_EQ(bank_movements(), 0);
  EXPECT_EQ(title_movements(), before);
  EXPECT_EQ(net(t), money("1000"));
  // The cheque registered by the undone attempt is gone, and the desk still lists it unregistered.
  EXPECT_EQ(count("SELECT count(*) FROM Checks"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Checks_Account"), 0);
  EXPECT_EQ(d.m_Cheques_Banco[0].front().key, "");
}

TEST_F(SettlementDeskTest, ADatabaseErrorInsidePostingIsShownAndUndoneWithoutEndingTheProgram) {
  // A trigger standing for a server failure on the title movement after the bank movement.
  conn().execute(
      "CREATE FUNCTION fail_movement() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF"
      " NEW.remo_mofi_fkey = '010002' THEN RAISE EXCEPTION 'disk full'; END IF; RETURN NEW;"
      " END $$");
  conn().execute(
      "CREATE TRIGGER fail_movement BEFORE INSERT ON Account_ToReceive_Moviment FOR EACH ROW"
      " EXECUTE FUNCTION fail_movement()");
  const std::string t = receivable("1000", "D1");
  frmFinance_Baixa& d = open(2, {t});
  d.txtBanco[0]->SetText("1000");
  const long long before = title_movements();
  host.answer(ui::vbOK);
  d.cmdBaixar.user_click();
  EXPECT_FALSE(host.ended());
  EXPECT_FALSE(d.Sucess());
  EXPECT_TRUE(d.Visible());
  EXPECT_EQ(bank_movements(), 0);
  EXPECT_EQ(title_movements(), before);
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);
}

// The credit balance shown at open is checked again under the credit account's lock when the
// posting spends it: what another workstation spent meanwhile is no longer available.
TEST_F(SettlementDeskTest, CreditSpentElsewhereMeanwhileIsRefused) {
  Cls_FinanceMoviment other(conn());
  const std::string account = other.Abrir_Conta_Credito(kCustomer, "");
  auto spend = [&](const char* value, int nature) {
    BankMovement b;
    b.bConciliado = true;
    b.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
    b.sBacc_Fkey = account;
    b.cValor = money(value);
    b.Natureza = nature;
    b.sHistorico = "CRÉDITO";
    std::string key;
    ASSERT_TRUE(other.Add_Bank_Moviment(b, key));
  };
  spend("100", 2);  // a customer's credit is a debit balance
  const std::string t = receivable("1000", "D1");
  host.answer("Atenção, o Sacado possui valor de crédito disponível.", ui::vbOK);
  frmFinance_Baixa& d = open(2, {t});
  EXPECT_EQ(d.m_Saldo_Credito, money("100"));
  d.tabBaixa.SetTab(3);
  d.cmdBaixa_Credito.user_click();
  d.txtBanco[0]->SetText("900");
  spend("60", 1);  // another desk spends 60 of it and commits
  host.answer("O crédito utilizado não pode superar o saldo que o Sacado ou Cliebte possui.",
              ui::vbOK);
  d.cmdBaixar.user_click();
  EXPECT_FALSE(d.Sucess());
  EXPECT_EQ(net(t), money("1000"));
  // Exactly the balance passes.
  d.txtCredito.SetText("40");
  d.txtBanco[0]->SetText("960");
  d.m_Saldo_Credito = money("40");
  d.cmdBaixar.user_click();
  EXPECT_TRUE(d.Sucess());
  EXPECT_EQ(net(t), money("0"));
}

// Another workstation's posting on another account, still open, does not hold this one up:
// the bank movements lock their own account only.
TEST_F(SettlementDeskTest, APostingOnAnotherAccountLeftOpenElsewhereDoesNotHoldTheDeskUp) {
  const std::string t = receivable("1000", "D1");
  Cls_FinanceMoviment other(conn());
  conn().begin_transaction();
  BankMovement b;
  b.bConciliado = true;
  b.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
  b.sBacc_Fkey = kOtherBank;
  b.cValor = money("10");
  b.sHistorico = "OUTRA ESTAÇÃO";
  std::string key;
  ASSERT_TRUE(other.Add_Bank_Moviment(b, key));
  // Waiting on the other workstation would end in an error instead of hanging the test.
  Session().Connection().execute("SET lock_timeout = '3s'");
  frmFinance_Baixa& d = open(2, {t});
  d.txtBanco[0]->SetText("1000");
  d.cmdBaixar.user_click();
  EXPECT_TRUE(d.Sucess());
  conn().rollback();
  Session().Connection().execute("RESET lock_timeout");
  EXPECT_EQ(net(t), money("0"));
}

TEST(ChequeMagneticLine, SplitsWellFormedLinesOnly) {
  struct Case {
    std::string line;
    bool ok;
    const char *bank, *agency, *number, *account;
  } cases[] = {
      {"<23712345<0180001234>123456789012:", true, "237", "1234", "000123", "678901"},
      {"<23712345<0180001234>123456789012Ç", true, "237", "1234", "000123", "678901"},
      {"<23712345<0180001234>123456789012?", true, "237", "1234", "000123", "678901"},
      {"<23712345<0180001234>12345678901:", false, "", "", "", ""},   // 33 characters
      {"23712345<0180001234>1234567890123:", false, "", "", "", ""},  // no "<"
      {"<23712345<0180001234>1234567890123", false, "", "", "", ""},  // no end mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string bank = "x", agency = "x", number = "x", account = "x";
    EXPECT_EQ(Cls_Checks::Ler_Codigo_Barras(c.line, bank, agency, number, account), c.ok);
    EXPECT_EQ(bank, c.bank);
    EXPECT_EQ(agency, c.agency);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(account, c.account);
  }
}

// From the menu's caller: a receivable settled with a cheque read at the desk and a card split
// into two instalments; the bank balance, the title, the cheque and the card titles agree.
TEST_F(SettlementDeskTest, AReceivableSettledWithAChequeAndACard) {
  const std::string t = receivable("1000", "NF77");
  settlement::card_split_entry() = [](vb::Currency amount) {
    EXPECT_EQ(amount, money("400"));
    Cls_CashDesk_Payment p;
    p.Acpa_Pkey = "01C";
    p.Crca_Pkey = "01001";
    p.Cartao_Numero_Autorizacao_ = "AUT9";
    p.Adicionar_Desdobramento(vb::DateTime::from_parts(2026, 4, 15), 50, 200);
    p.Adicionar_Desdobramento(vb::DateTime::from_parts(2026, 5, 15), 50, 200);
    return std::optional<Cls_CashDesk_Payment>(p);
  };
  host.on_modal<frmFinance_Baixa>([&](frmFinance_Baixa& d) {
    d.cboHistorico.SetListIndex(0);
    d.txtHistorico.SetText("RECEBIMENTO NF77");
    host.on_modal<frmFinance_Baixa_Cheques>([&](frmFinance_Baixa_Cheques& c) {
      c.txtChequeCodBar.user_type("<23712345<0180001234>123456789012:");
      EXPECT_EQ(c.perBanco.Description(), "BRADESCO");
      EXPECT_EQ(c.txtCheque_Numero.Text(), "000123");
      c.txtCheque_Emitente.SetText("FULANO");
      c.txtCheque_Valor.SetText("600,00");
      c.cmdAdicionar_Cheque.user_click();
      host.answer("Confirma lançamento dos cheques relacionados?", ui::vbYes);
      c.cmdSalvar.user_click();
    });
    d.tabBaixa.SetTab(1);
    d.btnCheques[0]->user_click();
    EXPECT_EQ(d.btnCheques[0]->Caption(), "Cheques (1)");
    EXPECT_FALSE(d.txtBanco[0]->Enabled());
    EXPECT_EQ(count("SELECT count(*) FROM Checks"), 0);  // registered only by the posting
    d.txtCartao.SetText("400");
    d.tabBaixa.SetTab(3);
    d.btnDados_Cartao.user_click();
    EXPECT_EQ(d.panTotal_Pendente.Tag(), "0.00");
    d.cmdBaixar.user_click();
  });
  EXPECT_TRUE(settlement::open_settlement_desk(2, {t}));
  const std::string cheque = text("SELECT chec_pkey FROM Checks");
  EXPECT_EQ(cheque, "##00000000000000000000001");
  EXPECT_EQ(text("SELECT chec_stat FROM Checks"), "CP");
  EXPECT_EQ(count("SELECT count(*) FROM Checks_Account WHERE chac_tore_fkey = $1", t), 1);
  EXPECT_EQ(
      count("SELECT count(*) FROM Bank_Account_Moviment_Checks WHERE bach_chec_fkey = $1", cheque),
      1);
  EXPECT_EQ(engine().GetSaldo("BANCO1", 1), money("600"));
  EXPECT_EQ(net(t), money("0"));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive WHERE tore_docu_numb LIKE 'NF77-R%'"
                  " AND tore_valu_liqu = 200 AND tore_crca_fkey = '01001'"),
            2);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1 AND"
                  " remo_valu = 400 AND remo_memo LIKE 'BAIXA POR DESDOBRAMENTO EM CARTÃO EM %'",
                  t),
            1);
}

TEST_F(SettlementDeskTest, ATypedChequeAlreadyRegisteredIsRefusedBeforePosting) {
  conn().execute(
      "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_cc, chec_docu_numb,"
      " chec_valo, chec_stat) VALUES ('##00000000000000000000007', '01237', '1234', '999',"
      " '000123', 50, 'AD')");
  const std::string t = receivable("100", "D1");
  frmFinance_Baixa& d = open(2, {t});
  settlement::DeskCheque typed;
  typed.bank_code = "237";
  typed.agency = "1234";
  typed.account = "678901";  // another account, same bank, agency and number
  typed.number = "000123";
  typed.value = money("100");
  d.m_Cheques_Banco[0] = {typed};
  d.txtBanco[0]->SetText("100");
  host.answer(Cls_Checks::kDuplicateMessage, ui::vbOK);
  d.cmdBaixar.user_click();
  EXPECT_FALSE(d.Sucess());
  EXPECT_EQ(count("SELECT count(*) FROM Checks"), 1);
  EXPECT_EQ(bank_movements(), 0);
}

TEST_F(SettlementDeskTest, TheCashDeskPaymentTakesTheMoneyType) {
  Cls_Payment none;
  CashDeskPayments payments;
  EXPECT_THROW(none.SetPayment_Money(money("10"), payments), vb::RuntimeError);
  Cls_Payment pay;
  pay.CashDesk_Pkey("CX1");
  EXPECT_FALSE(pay.SetPayment_Money(money("10"), payments));
  EXPECT_TRUE(payments.empty());
  conn().execute(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_dinheiro) VALUES ('01D', 1), ('01X',"
      " 0)");
  payments.push_back(std::make_shared<Cls_CashDesk_Payment>());
  EXPECT_TRUE(pay.SetPayment_Money(money("12.5"), payments));
  ASSERT_EQ(payments.size(), 2u);
  EXPECT_EQ(payments[1]->Acpa_Pkey, "01D");
  EXPECT_EQ(payments[1]->Valor, 12.5);
  EXPECT_TRUE(payments[1]->A_Vista);
}

}  // namespace
}  // namespace finance::test
