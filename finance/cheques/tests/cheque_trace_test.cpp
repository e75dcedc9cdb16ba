// The cheque form's traceability page: the list of the cheque's movements, the reversal of a
// settlement made with the cheque (for the cheque's part only, once) and of a transfer (every
// leg, once), with their refusals, and two workstations reversing one operation at once.
#include "finance/cheques/cheque_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#include "core/data/marn_generic_transaction.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/cheques/cheque_return.h"
#include "finance/cheques/tests/console_support.h"
#include "finance/screens/cheques/forms/cheque_commands.h"
#include "finance/screens/cheques/forms/cheque_print.h"
#include "finance/screens/cheques/forms/frmAccount_Class_Paym.h"
#include "finance/screens/cheques/forms/frmCad_Cheques.h"
#include "finance/screens/cheques/forms/frmCheck_Devo_Type.h"
#include "finance/screens/cheques/forms/frmCheck_Maintenance.h"
#include "finance/screens/cheques/forms/frmCheque_Devo_Topa_Tore.h"
#include "finance/tests/finance_test_fixture.h"
#include "invoicing/text_print/Cls_PrintNF.h"
#include "invoicing/text_print/pc_text.h"
#include "platform/db/connection.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"

namespace finance::test {
namespace {

namespace console = finance::cheques::testing;

namespace store = finance::cheques;

// Base for the tests on the movements page and for several fixtures below. It provides cheque ##1
// of 1000, one reversal code, and helpers that post settlements and transfers through the finance
// engine, so the form reads movements built the way the program builds them.
class ChequeTraceTest : public FinanceTest {
 public:
  static constexpr const char* kReversal = "010099";
  void SetUp() override {
    FinanceTest::SetUp();
    grant_form_rights({"MNU_FINANC_CHEQUES", "frmCheck_Maintenance"});
    // The cheque's 1000 is the ceiling that the settlement reversals are measured against.
    conn().execute(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01237', '237', 'BRADESCO');"
        "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_docu_numb, chec_sacado,"
        " chec_valo, chec_stat, chec_regi_date) VALUES ('##1', '01237', '1234', '000456',"
        " 'ACME', 1000, 'AD', '2026-03-14')");
    // With a single reversal code the form uses it without asking. A test that adds a second one
    // must also answer the dialog that offers the choice.
    reversal_code(kReversal, "0099");
  }
  // The reversal flag and mofi_gera_banco are both set. Without the latter a code doesn't qualify,
  // and the reversal is refused as NoCode.
  void reversal_code(const char* key, const char* code) {
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
        " mofi_gera_banco, mofi_emissao) VALUES ($1, $2, 'ESTORNO CHEQUE', 0, 1, 0, 0, true, 1,"
        " true, 0)",
        {key, code});
  }
  // Settles `value` of each title with one bank movement carrying the cheque, in `batch`.
  std::string settle(int nature, const std::vector<std::string>& titles, const char* value,
                     long batch = 0) {
    // Both kinds of movement are posted inside one transaction. The bank movement comes first,
    // since each title movement carries its key.
    Cls_FinanceMoviment fm = engine();
    Marn_Generic::TransactionScope tx("settle()");
    BankMovement b;
    b.sBacc_Fkey = kBank;
    b.bConciliado = true;
    b.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
    b.cValor = money(value);
    // The bank side runs against the title: settling a payable (1) takes money out (2), settling a
    // receivable (2) brings money in (1).
    b.Natureza = nature == 1 ? 2 : 1;
    b.sHistorico = "BAIXA";
    b.cheques = {{"##1", false}};
    std::string bamo;
    // EXPECT and not ASSERT: the helper returns a value, and gtest's fatal assertions only work in
    // functions returning void.
    EXPECT_TRUE(fm.Add_Bank_Moviment(b, bamo));
    for (const std::string& t : titles) {
      TitleMovement m;
      m.MovimentType = nature;
      m.FinanceCode = kSettle;
      m.AccountPkey = t;
      // Each title gets the full value, while the bank movement has it once. Two titles at 700
      // therefore give title movements of 1400 against one bank movement of 700.
      m.Value = money(value);
      m.BankMovimentPkey = bamo;
      m.lLote = batch;
      EXPECT_TRUE(fm.Add_Account_Moviment(m, false));
    }
    tx.commit();
    return bamo;
  }
  // A transfer of `value` from BANCO1 to BANCO2 carrying the cheque; keyed unless old.
  void transfer(const char* value, bool old = false) {
    Cls_FinanceMoviment fm = engine();
    Marn_Generic::TransactionScope tx("transfer()");
    // The outgoing leg is posted first, from kBank, then the incoming one to kOtherBank. Both are
    // in one transaction and carry the same cheque.
    for (int nature : {2, 1}) {
      BankMovement b;
      b.sBacc_Fkey = nature == 2 ? kBank : kOtherBank;
      b.sDataBase = vb::DateTime::from_parts(2026, 3, 11);
      b.cValor = money(value);
      b.Natureza = nature;
      b.sHistorico = "TRANSF";
      b.cheques = {{"##1", false}};
      // Old transfers have no key, so nothing ties the two legs together. The form refuses to
      // reverse those.
      b.sChave_Transferencia = old ? "" : "T-1";
      std::string bamo;
      EXPECT_TRUE(fm.Add_Bank_Moviment(b, bamo));
    }
    tx.commit();
  }
  // Leaves the form on its movements page with ##1 loaded. The tests select rows in that list, so
  // the cheque has to be loaded first.
  frmCad_Cheques& open_cheque() {
    frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
    f.Show();
    f.VoqLoad("##1");
    f.tabCheque.SetTab(1);
    return f;
  }
  // The index counts from 0 in the order shown. It goes through the visible rows, as a user's
  // selection does.
  void select(frmCad_Cheques& f, int index) {
    f.rptMovimentos.user_select(f.rptMovimentos.Rows().Row(index));
  }
  // Accepts whatever date the dialog offers. It must be queued after the answer to the
  // confirmation and before the one to the success message, matching the order in which the form
  // asks.
  void answer_day() {
    host.on_modal<frmGeneric_DateTime>([](frmGeneric_DateTime& d) {
      EXPECT_EQ(d.panMessage.Caption(), "Informe a data base da ocorrência do estorno.");
      d.cmdOk.user_click();
    });
  }

  ui_test::TestHost host;
};

// The cheque's part of a settlement: the smaller of the cheque and the movement, once.
TEST_F(ChequeTraceTest, ASettlementIsReversedForTheChequesPartOnce) {
  struct Case {
    const char* movement;
    const char* reversed;
  };
  // A movement of 1500 is more than the cheque's 1000, so 1000 is reversed; one of 600 is less, so
  // the whole 600 is.
  for (const Case c : {Case{"1500", "1000.0000"}, Case{"600", "600.0000"}}) {
    SCOPED_TRACE(c.movement);
    // Empties movements and titles but keeps the cheque, so the second case starts as the first
    // did. Links go before the movements they point to, and title movements before their titles.
    conn().execute_script(
        "DELETE FROM Bank_Account_Moviment_Checks; DELETE FROM Bank_Account_Moviment;"
        " DELETE FROM Account_ToPay_Moviment; DELETE FROM Account_ToPay");
    // The title's 2000 is above both movements, so it never limits the amount and only the cheque
    // and the movement decide.
    const std::string p = title(1, "2000");
    settle(1, {p}, c.movement);
    frmCad_Cheques& f = open_cheque();
    ASSERT_EQ(f.rptMovimentos.Records().Count(), 1);
    EXPECT_EQ(f.rptMovimentos.Records().Record(0).Item(5).Value(), vb::Variant("A PAGAR"));
    EXPECT_EQ(f.rptMovimentos.Records().Record(0).Item(1).Value(), vb::Variant("(-) Debitado"));
    select(f, 0);
    host.answer("Confirma operação de estorno do cheque atual?", ui::vbYes);
    answer_day();
    host.answer("Estorno de pagamento realizado com sucesso.", ui::vbOK);
    f.cmdEstornar.user_click();
    // The settlement was a debit, so its reversal is positive. The filter on
    // bamo_mov_estornado_bamo_fkey picks the reversal alone, because that column points back to
    // the movement undone.
    EXPECT_EQ(text("SELECT bamo_valu::text FROM Bank_Account_Moviment WHERE"
                   " bamo_mov_estornado_bamo_fkey IS NOT NULL"),
              c.reversed);
    EXPECT_EQ(text("SELECT pamo_valu::text || '|' || pamo_memo FROM Account_ToPay_Moviment WHERE"
                   " pamo_mov_estornado_pamo_fkey IS NOT NULL"),
              std::string(c.reversed) + "|SISTEMA: ESTORNO DE BAIXA COM CHEQUE");
    // The reversal row is listed in red and bold, carrying the cheque as a reversal.
    ASSERT_EQ(f.rptMovimentos.Records().Count(), 2);
    const ui::ReportRecord& back = f.rptMovimentos.Records().Record(1);
    EXPECT_EQ(back.Item(1).Value(), vb::Variant("(+) Creditado"));
    EXPECT_TRUE(back.Item(0).Bold());
    EXPECT_EQ(back.Item(0).ForeColor(), 255);
    // Again on the settlement, and on the reversal itself.
    select(f, 0);
    // The text comes from reversal_message, so the test pins down the outcome and not the wording.
    // No confirmation is queued: the refusal comes before the question.
    host.answer(store::reversal_message(store::ReversalOutcome::AlreadyReversed), ui::vbOK);
    f.cmdEstornar.user_click();
    select(f, 1);
    host.answer(store::reversal_message(store::ReversalOutcome::IsReversal), ui::vbOK);
    f.cmdEstornar.user_click();
    // Still one after both refused attempts.
    EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Moviment WHERE"
                    " pamo_mov_estornado_pamo_fkey IS NOT NULL"),
              1);
    // The form is closed before the next case deletes the movements it is showing.
    Forms().unload<frmCad_Cheques>();
  }
}

// A batch of receivables settled by the cheque: all reversed under one new batch, together for
// no more than the cheque's value.
TEST_F(ChequeTraceTest, ABatchReversalSharesOneBatchAndNeverExceedsTheCheque) {
  // Two titles of 700 add up to 1400, more than the cheque's 1000, so the second reversal has to
  // be cut.
  const std::string a = title(2, "700");
  const std::string b = title(2, "700");
  settle(2, {a, b}, "700", 41);
  // A second code makes the form ask which one to use.
  reversal_code("010098", "0098");
  frmCad_Cheques& f = open_cheque();
  // The list has a row for each title movement, although both share one bank movement.
  ASSERT_EQ(f.rptMovimentos.Records().Count(), 2);
  EXPECT_EQ(f.rptMovimentos.Records().Record(0).Item(4).Value(), vb::Variant("41"));
  // Only one row is selected, yet the whole batch is reversed.
  select(f, 0);
  // Index 1 is 010099, as the expected reversals below show, so the choice is really carried
  // through and isn't just the first entry.
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& c) {
    EXPECT_EQ(c.cboGeneric.ListCount(), 2);
    c.cboGeneric.SetListIndex(1);
    c.cmdOk.user_click();
  });
  host.answer("Confirma operação de estorno do cheque atual?", ui::vbYes);
  answer_day();
  host.answer("Estorno de pagamento realizado com sucesso.", ui::vbOK);
  f.cmdEstornar.user_click();
  // The first title takes 700 of the cheque's 1000 and leaves 300 for the second. Both reversals
  // share batch 42, the number after the settled batch 41.
  EXPECT_EQ(text("SELECT string_agg(remo_valu::text || '/' || remo_lote || '/' || remo_mofi_fkey,"
                 " ', ' ORDER BY remo_valu DESC) FROM Account_ToReceive_Moviment WHERE"
                 " remo_mov_estornado_remo_fkey IS NOT NULL"),
            "700.0000/42/010099, 300.0000/42/010099");
  // The bank side agrees: -700 and -300 make -1000, negative because the receipts were credits.
  EXPECT_EQ(amount("SELECT sum(bamo_valu) FROM Bank_Account_Moviment WHERE"
                   " bamo_mov_estornado_bamo_fkey IS NOT NULL"),
            money("-1000"));
}

TEST_F(ChequeTraceTest, RefusedOrCancelledReversalsWriteNothing) {
  const std::string p = title(1, "500");
  settle(1, {p}, "500");
  // Taken after the settlement and compared once at the end, so a single count covers all the
  // refusals in between.
  const long long before = count("SELECT count(*) FROM Bank_Account_Moviment");
  frmCad_Cheques& f = open_cheque();
  // No row is selected yet, so both buttons are refused, each with its own message.
  host.answer("Não há nenhum movimento selecionado para estorno.", ui::vbOK);
  f.cmdEstornar.user_click();
  host.answer("O movimento selecionado não está vinculado a nenhum título.", ui::vbOK);
  f.cmdDetalhar_Titulo.user_click();
  select(f, 0);
  // Answering no ends the reversal without a further message, whereas closing the date dialog
  // afterwards does report the cancellation.
  host.answer("Confirma operação de estorno do cheque atual?", ui::vbNo);
  f.cmdEstornar.user_click();
  host.answer("Confirma operação de estorno do cheque atual?", ui::vbYes);
  host.on_modal<frmGeneric_DateTime>([](frmGeneric_DateTime& d) { d.cmdFechar.user_click(); });
  host.answer("Estorno de baixa cancelado.", ui::vbOK);
  f.cmdEstornar.user_click();
  // The only reversal code stops qualifying. The refusal comes before the confirmation, so no
  // answer is queued for that.
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_gera_banco = false WHERE mofi_pkey = $1",
                 {kReversal});
  host.answer(store::reversal_message(store::ReversalOutcome::NoCode), ui::vbOK);
  f.cmdEstornar.user_click();
  // Without the right to change cheques.
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_gera_banco = true");
  // The code was made usable again just above, so the missing right is the only thing left that
  // can refuse.
  conn().execute("DELETE FROM VOQ_Rights");
  host.answer("Você não possui permissão para estornar movimentações de cheques.", ui::vbOK);
  f.cmdEstornar.user_click();
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), before);
}

TEST_F(ChequeTraceTest, ATransferIsReversedLegByLegOnce) {
  transfer("1000");
  frmCad_Cheques& f = open_cheque();
  // One row per leg. Selecting either stands for the whole transfer, so the single click below
  // must undo both.
  ASSERT_EQ(f.rptMovimentos.Records().Count(), 2);
  EXPECT_EQ(f.rptMovimentos.Records().Record(0).Item(5).Value(), vb::Variant("TRANSFERÊNCIA"));
  select(f, 0);
  host.answer("Confirma estorno da operação selecionada?", ui::vbYes);
  answer_day();
  host.answer("Estorno de transferência realizado com sucesso.", ui::vbOK);
  // BANCO1 had lost 1000 and gets it back; BANCO2 had gained 1000 and gives it up.
  f.cmdEstornar.user_click();
  // Each leg reversed by the opposite nature, under one new transfer key, pointing to its leg.
  EXPECT_EQ(text("SELECT string_agg(r.bamo_bacc_fkey || ' ' || r.bamo_valu::text, ', ' ORDER BY"
                 " r.bamo_bacc_fkey) FROM Bank_Account_Moviment r JOIN Bank_Account_Moviment o"
                 " ON o.bamo_pkey = r.bamo_mov_estornado_bamo_fkey WHERE r.bamo_valu = -o.bamo_valu"
                 " AND r.bamo_bacc_fkey = o.bamo_bacc_fkey"),
            "BANCO1 1000.0000, BANCO2 -1000.0000");
  // One distinct key that isn't 'T-1' means that the two reversal legs form a transfer of their
  // own and are not mixed with the original.
  EXPECT_EQ(count("SELECT count(DISTINCT bamo_chave_transf) FROM Bank_Account_Moviment WHERE"
                  " bamo_mov_estornado_bamo_fkey IS NOT NULL AND bamo_chave_transf <> 'T-1'"),
            1);
  ASSERT_EQ(f.rptMovimentos.Records().Count(), 4);
  // Tries all four rows. The two original legs answer AlreadyReversed and the two new ones
  // IsReversal, which the hidden flag in the row's kTraceEstorno column tells apart.
  for (int row = 0; row < 4; ++row) {
    const bool reversal =
        f.rptMovimentos.Records().Record(row).Item(frmCad_Cheques::kTraceEstorno).Value() ==
        vb::Variant(true);
    select(f, row);
    host.answer(store::reversal_message(reversal ? store::ReversalOutcome::IsReversal
                                                 : store::ReversalOutcome::AlreadyReversed),
                ui::vbOK);
    f.cmdEstornar.user_click();
  }
  // Two legs and their two reversals; the four refused clicks added nothing.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 4);
}

TEST_F(ChequeTraceTest, AnOldTransferIsNotReversed) {
  // Posted without a transfer key, the mark of an old transfer. The count of 2 below is just its
  // own legs.
  transfer("100", true);
  frmCad_Cheques& f = open_cheque();
  select(f, 0);
  host.answer(store::reversal_message(store::ReversalOutcome::OldTransfer), ui::vbOK);
  f.cmdEstornar.user_click();
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 2);
}

// Two workstations reverse the same settlement, and the same transfer, at the same moment: each
// is reversed once.
TEST_F(ChequeTraceTest, TwoWorkstationsReversingOneOperationReverseItOnce) {
  // Both operations carry the same cheque, so reversing one must not be taken as having reversed
  // the other.
  const std::string p = title(1, "1000");
  const std::string bamo = settle(1, {p}, "1000");
  const std::string pamo = text(
      "SELECT pamo_pkey FROM Account_ToPay_Moviment WHERE"
      " pamo_mofi_fkey = $1",
      kSettle);
  transfer("1000");
  // Any leg would do, as one leg stands for the whole transfer; min() only makes the choice
  // repeatable.
  const std::string leg = text(
      "SELECT min(bamo_pkey) FROM Bank_Account_Moviment WHERE"
      " bamo_chave_transf = 'T-1'");
  const vb::DateTime when = vb::DateTime::from_parts(2026, 3, 15, 10, 0, 0);
  // Four processes: 0 and 2 compete for the settlement, 1 and 3 for the transfer. All prepare
  // first and meet in together(), so the calls overlap.
  std::vector<int> outcomes = voq::test::run_as_processes(4, [&](int i, const auto& together) {
    become_workstation();
    together();
    if (i % 2 == 0)
      return static_cast<int>(
          store::reverse_settlement("##1", {bamo, pamo, 1, ""}, kReversal, when));
    return static_cast<int>(store::reverse_transfer("##1", leg, when));
  });
  // The order in which processes finish isn't fixed, so the outcomes are sorted. Two of each are
  // expected, one winner and one loser per operation.
  std::sort(outcomes.begin(), outcomes.end());
  const int done = static_cast<int>(store::ReversalOutcome::Reversed);
  const int again = static_cast<int>(store::ReversalOutcome::AlreadyReversed);
  EXPECT_EQ(outcomes, (std::vector<int>{done, done, again, again}));
  // The sorted outcomes don't say which pair won twice or not at all. These counts do: one
  // reversal on the payable here, and the bank side just below.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Moviment WHERE"
                  " pamo_mov_estornado_pamo_fkey IS NOT NULL"),
            1);
  // One reversal for the settlement and two for the legs of the transfer make three.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment WHERE bamo_mov_estornado_bamo_fkey"
                  " IS NOT NULL"),
            3);
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

// For a cheque that has no movements to undo: its return is represented by titles, a receivable
// from a customer, a payable to a supplier, or both. Adds one of each party to the seeded cheque.
class ChequeReturnTitlesTest : public ChequeTraceTest {
 public:
  void SetUp() override {
    ChequeTraceTest::SetUp();
    grant_form_rights({"MNU_FINANC_CHEQUES", "frmCheck_Maintenance"});
    // These are updates only, so both settings must already exist; a missing row would be passed
    // over without an error. The receivable and the payable get different cash flows.
    conn().execute_script(
        "UPDATE VOQ_Setting SET sett_valu = '01001' WHERE sett_pkey ="
        " 'FINA_DEVO_CHEQUE_CAFL_TORE';"
        "UPDATE VOQ_Setting SET sett_valu = '01002' WHERE sett_pkey ="
        " 'FINA_DEVO_CHEQUE_CAFL_TOPA';"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000007', '000007',"
        " 'CLIENTE SETE');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000009', '000009',"
        " 'FORNECEDOR NOVE')");
  }
  // The console's return of the cheque, which never moved, by titles named by hand.
  void return_by_hand(const std::function<void(frmCheque_Devo_Topa_Tore&)>& fill) {
    // Opens its own console and unloads it at the end. The fill callback runs while the titles
    // dialog is open, so answers for messages raised from that dialog are queued inside the
    // callback.
    frmCheck_Maintenance& c = Forms().renew<frmCheck_Maintenance>();
    c.Show();
    c.cmdRefreshGrid.user_click();
    console::select_row(c, 1);
    host.answer("Confirma devolução/estorno do cheque ?", ui::vbYes);
    host.answer(ui::vbYes);  // name a drawer or a payee by hand
    host.on_modal<frmCheque_Devo_Topa_Tore>(fill);
    c.tbrCheque.user_click("Devolver");
    Forms().unload<frmCheck_Maintenance>();
  }
};

TEST_F(ChequeReturnTitlesTest, AChequeThatNeverMovedIsReturnedByTitlesOnce) {
  // The first save, with nothing ticked, is refused and leaves the dialog open, so the same
  // callback can go on filling it in.
  return_by_hand([&](frmCheque_Devo_Topa_Tore& f) {
    host.answer("Ao menos uma das opções precisa estar marcada e corretamente preenchida.",
                ui::vbOK);
    f.cmdSalvar.user_click();
    f.chkTore.user_click();
    // Typing only "7" is enough: the lookup by code finds customer 000007, and the description
    // proves which party was taken.
    f.perSacado.user_type("7");
    f.perSacado.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.perSacado.Description(), "CLIENTE SETE");
    f.chkTopa.user_click();
    f.perCedente.user_type("9");
    f.perCedente.RaiseLookup(ui::kLookupCode);
    // Unticked, the payee no longer counts although its code stays.
    f.chkTopa.user_click();
    host.answer(
        "Deseja gerar título a pagar/receber para representar o cheque devolvido, "
        "conforme indicado acima?",
        ui::vbYes);
    host.answer("Títulos gerados!", ui::vbOK);
    f.cmdSalvar.user_click();
  });
  // Without a movement to measure by, the title takes the cheque's full 1000.
  EXPECT_EQ(text("SELECT tore_cust_fkey || '|' || tore_docu_numb || '|' || tore_valu::text FROM"
                 " Account_ToReceive"),
            "01000007|CD 237-000456|1000.0000");
  // The payee was looked up and then unticked, so no payable may be made from the code left in the
  // field.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay"), 0);
  EXPECT_EQ(text("SELECT chec_stat FROM Checks"), "DV");
  // A second return, started before the first ended, writes nothing more.
  EXPECT_EQ(store::return_into_titles("##1", "01000007", "01000009"),
            store::ReturnOutcome::AlreadyReversed);
  // Distinguishes a refusal from one that had already written: the second call named both parties
  // and still left one receivable.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 1);
}

// The console's details show the cheque as stored, with its movements, and keep its key for
// a rewrite or a reversal.
TEST_F(ChequeReturnTitlesTest, TheConsolesDetailsShowTheStoredChequeWithItsMovements) {
  // A credit date unlike the registration date of 14/03, so that finding it in the form shows that
  // the stored value was loaded.
  conn().execute("UPDATE Checks SET chec_cred_date = '2026-03-28'");
  transfer("1000");
  frmCheck_Maintenance& c = Forms().renew<frmCheck_Maintenance>();
  c.Show();
  c.cmdRefreshGrid.user_click();
  console::select_row(c, 1);
  // The checks run while the details are open. The handler has to close the form itself, or the
  // click on "Detalhes" below would not return.
  host.on_modal<frmCad_Cheques>([](frmCad_Cheques& f) {
    EXPECT_EQ(f.CurrentKey(), "##1");
    EXPECT_EQ(f.dtpData.Value(), vb::DateTime::from_parts(2026, 3, 28));
    EXPECT_EQ(f.rptMovimentos.Records().Count(), 2);
    f.cmdCancelar.user_click();
  });
  c.tbrCheque.user_click("Detalhes");
}

TEST_F(ChequeReturnTitlesTest, TwoWorkstationsReturningByTitlesMakeOneSet) {
  // The cheque has no movements here, so a guard that looked only at bank movements would let both
  // calls through.
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    together();
    return static_cast<int>(store::return_into_titles("##1", "01000007", "01000009"));
  });
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{static_cast<int>(store::ReturnOutcome::Returned),
                                        static_cast<int>(store::ReturnOutcome::AlreadyReversed)}));
  // Naming both parties makes a receivable and a payable, each for the full 1000. The loser adds
  // to neither.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 1);
  EXPECT_EQ(text("SELECT topa_dist_fkey || '|' || topa_valu::text FROM Account_ToPay"),
            "01000009|1000.0000");
}

// The sales order's cheque instalment: the start installs the cheque register's entry, which
// takes the cheque through the registration form for the instalment's value and day, and its
// registration with the receivable inside the caller's transaction.
TEST_F(ChequeReturnTitlesTest, TheSalesOrdersChequeInstalmentIsRegisteredWithItsTitle) {
  // Installing fills in the services that the sales order looks up, empty until then. The
  // reference taken next is to shared state, which the end of the test clears.
  cheques::install_cheque_dialogs();
  const auto& s = sales::flow::order_action_services();
  ASSERT_TRUE(s.cheque_entry && s.register_cheque);
  host.on_modal<frmCad_Cheques>([](frmCad_Cheques& f) {
    // The instalment fixes value and date. The value arrives filled in and the date is locked, so
    // the user can't register a cheque that differs from the instalment.
    EXPECT_EQ(f.txtValor.Text(), "250,00");
    EXPECT_FALSE(f.dtpData.Enabled());
    // The bank code alone isn't enough: confirm_bank() has to accept it before saving.
    f.txtBank_code.SetText("237");
    EXPECT_TRUE(f.confirm_bank());
    f.txtSite.SetText("1");
    f.txtCC.SetText("2");
    f.txtDocu_Numb.SetText("777");
    f.txtSacado.SetText("CLIENTE SETE");
    f.cmdSalvar.user_click();
  });
  const std::optional<sales::flow::OrderCheque> c =
      s.cheque_entry(money("250"), vb::DateTime::from_parts(2026, 4, 15, 9, 0, 0));
  ASSERT_TRUE(c);
  // The instalment was given with 09:00, but the cheque keeps the day only.
  EXPECT_EQ(c->date, vb::DateTime::from_parts(2026, 4, 15));
  const std::string t = title(2, "250");
  // The first pass registers the cheque, gets a non-empty text back and commits. The second gets
  // an empty text, the sign of a refusal, and leaves the scope without commit().
  for (const bool first : {true, false}) {
    // The same cheque again is refused; its caller rolls its titles back.
    Marn_Generic::TransactionScope tx("test");
    EXPECT_EQ(s.register_cheque(*c, t).empty(), !first);
    if (first) tx.commit();
  }
  // The join requires the link to the title as well as the cheque, so a cheque stored without its
  // receivable would count as zero.
  EXPECT_EQ(count("SELECT count(*) FROM Checks c JOIN Checks_Account a ON a.chac_chec_fkey ="
                  " c.chec_pkey WHERE c.chec_docu_numb = '777' AND a.chac_tore_fkey = $1",
                  t),
            1);
  // The services are shared by the whole process. They are cleared so that later tests don't find
  // these dialogs installed.
  sales::flow::order_action_services() = {};
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

// Adds nothing of its own; the printing tests rely on the inherited cheque ##1, 1000 to ACME.
class ChequePrintTest : public ChequeTraceTest {};

// The cheque form: the value between hashes from column 97, the value in words from 21, the
// payee from 8, the city and day from 65, the month (its Ç in the printer's code page) from 87
// and the year from 112; 34 lines, the first after the condensed-print code.
TEST_F(ChequePrintTest, TheChequeFormPutsEachFieldInItsColumn) {
  Cls_PrintNF doc;
  doc.NewDoc(130, 1, true, true, 1, false, 0);
  store::fill_cheque_form(
      doc, {money("1234.5"), "  Fulano de Tal ", vb::DateTime::from_parts(2024, 3, 5), "Campinas"});
  // Fatal, because the checks below read lines by number and need all 34 to be there.
  ASSERT_EQ(doc.Header().LineCount(), 34);
  // Columns count from 1, hence the minus one. The length is taken from the decoded text, not from
  // the UTF-8 bytes: "MARÇO " is seven bytes but fills six columns, and using seven would shift
  // the comparison.
  const auto at = [&](int line, int column, const std::string& text) {
    EXPECT_EQ(text_print::utf8_text(doc.Header().line_chars(line).substr(
                  static_cast<std::size_t>(column - 1), text_print::decode_text(text).size())),
              text)
        << "line " << line;
  };
  at(1, 97, "#1.234,50#");
  at(3, 21, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS");
  // The payee was given in mixed case with blanks around it, and is expected trimmed and in
  // capitals.
  at(6, 8, "FULANO DE TAL ");
  at(7, 65, "CAMPINAS, 5 ");
  at(7, 87, "MARÇO ");
  at(7, 112, "2024");
  // Looks at the bytes for the printer and not at the decoded text. Ç must go out as the single
  // byte 0x80; as UTF-8 it would be two bytes and push the rest of the line to the right.
  const std::string bytes = doc.document_bytes();
  EXPECT_NE(bytes.find("MAR\x80O"), std::string::npos);
  // One line feed per line, so the form advances by exactly its 34 lines.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 34);
}

TEST_F(ChequePrintTest, TheConsolePrintsTheChequeOnItsPortOrSaysWhyNot) {
  grant_form_rights({"MNU_FINANC_CHEQUES", "frmCheck_Maintenance"});
  frmCheck_Maintenance& c = Forms().renew<frmCheck_Maintenance>();
  c.Show();
  c.cmdRefreshGrid.user_click();
  console::select_row(c, 1);
  // With no port set, the user still confirms first and is then told that nothing was printed.
  host.answer("Confirma impressão do cheque?", ui::vbYes);
  host.answer(
      "A porta da impressora de cheques não está configurada (parâmetro CHEQUE_PORT). O cheque "
      "não foi impresso.",
      ui::vbOK);
  host.choose_menu("Print_CHQ");
  c.tbrCheque.user_click("Imprimir");
  const std::string file = ::testing::TempDir() + "/cheque_port.txt";
  // Removes what an earlier run may have left, so the text read below can only come from this
  // print.
  std::remove(file.c_str());
  // A file path serves as the port, which lets the test read back what would reach the printer.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'CHEQUE_PORT'", {file});
  host.answer("Confirma impressão do cheque?", ui::vbYes);
  c.tbrCheque_ButtonMenuClick("Print_CHQ");
  std::ifstream in(file, std::ios::binary);
  const std::string sent((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only the value and the drawer are looked for; the exact columns are covered by the form test
  // above.
  EXPECT_NE(sent.find("#1.000,00#"), std::string::npos);
  EXPECT_NE(sent.find("ACME"), std::string::npos);
}

TEST_F(ChequePrintTest, TheCopyShowsTheChequeWithThePayablesItPaid) {
  // The payable is linked to the cheque without any settlement, so the copy has to find it through
  // Checks_Account.
  const std::string p = title(1, "1000");
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000009', '000009',"
      " 'FORNECEDOR NOVE');"
      "INSERT INTO Checks_Account (chac_pkey, chac_chec_fkey, chac_topa_fkey) VALUES"
      " (gen_random_uuid()::text, '##1', '" +
      p +
      "');"
      "UPDATE Account_ToPay SET topa_dist_fkey = '01000009', topa_docu_numb = 'NF 77'");
  Cls_Crystal r;
  r.Report_Directory(voq::test::source_path("finance/reports"));
  store::prepare_copy_report(r, "##1");
  auto report = r.ShowReport(false, true, false);
  ASSERT_NE(report, nullptr);
  std::string text;
  // Only the first page, index 0, is read. It is joined into one text so that a failed search can
  // print the whole page.
  for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
  EXPECT_NE(text.find("mil Reais"), std::string::npos) << text;
  EXPECT_NE(text.find("NF 77"), std::string::npos) << text;
  EXPECT_NE(text.find("FORNECEDOR NOVE"), std::string::npos) << text;
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

// Receipts split over several payment types. The seeded types differ in what matters to the form:
// one is cash with a two-day clearing, one asks for a cheque, and one is for another use and must
// not be offered.
class ClassifiedReceiptTest : public ChequeTraceTest {
 public:
  void SetUp() override {
    ChequeTraceTest::SetUp();
    conn().execute_script(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_tipo_uso, acpa_cheque_pre,"
        " acpa_cheque_av, acpa_embute_compensacao, acpa_dias_compensacao) VALUES"
        " ('001', 'Dinheiro', 1, 0, 0, 1, 2), ('002', 'Cheque Pré', 1, 1, 0, 0, 0),"
        " ('003', 'Boleto', 2, 0, 0, 0, 0);"
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_stat) VALUES"
        " ('010050', '0050', 'DESCONTO', 0, -1, 0, 1, false, 0)");
    // Needed so that the form can open the cheque registration for its cheque shares.
    cheques::install_cheque_dialogs();
  }
  ui::ReportRecord& row(frmAccount_Class_Paym& f, int i) { return f.rptPaym.Records().Record(i); }
  // Goes through the grid's own edit, so the form's checks run. Returns false when the form
  // rejects the value, and any rejection message must be queued beforehand.
  bool edit(frmAccount_Class_Paym& f, int i, int column, vb::Variant value) {
    return f.rptPaym.user_edit(f.rptPaym.Rows().Row(i), *f.rptPaym.Columns().Find(column),
                               std::move(value));
  }
  // Prepares the next cheque dialog, filled in and saved or given up. The captures are by value
  // because the handler runs after this function has returned. Called twice, it serves two dialogs
  // in that order.
  void cheque(const std::string& number, bool save = true) {
    host.on_modal<frmCad_Cheques>([number, save](frmCad_Cheques& f) {
      if (!save) return f.cmdCancelar.user_click();
      // The share already fixes the value, so the cheque dialog must not let it be changed.
      EXPECT_FALSE(f.txtValor.Enabled());
      f.txtBank_code.SetText("237");
      EXPECT_TRUE(f.confirm_bank());
      f.txtSite.SetText("1");
      f.txtCC.SetText("2");
      f.txtDocu_Numb.SetText(number);
      f.txtSacado.SetText("ACME");
      f.cmdSalvar.user_click();
    });
  }
};

TEST_F(ClassifiedReceiptTest, TheSplitMustMakeUpTheTotalAndItsChequesAreOnlyTaken) {
  frmAccount_Class_Paym& f = Forms().renew<frmAccount_Class_Paym>();
  f.Load();
  f.SetTotal(money("300"));
  f.Show();
  // Dinheiro and Cheque Pré, then five blank rows; a bank-collection type is not offered.
  ASSERT_EQ(f.rptPaym.Records().Count(), 7);
  // Cheque Pré comes before Dinheiro although its key is higher, so the rows are in order of name.
  EXPECT_EQ(row(f, 0).Item(0).Caption(), "Cheque Pré");
  // Row 2 is blank, so it has no type yet and can't take a value.
  host.answer("Informe o tipo de pagamento antes de especificar o valor.", ui::vbOK);
  EXPECT_FALSE(edit(f, 2, frmAccount_Class_Paym::kValor, vb::Variant("10")));
  host.answer("O valor informado é inválido, informe um número maior ou igual a zero.", ui::vbOK);
  EXPECT_FALSE(edit(f, 1, frmAccount_Class_Paym::kValor, vb::Variant("-1")));
  host.answer("O valor informado é inválido.", ui::vbOK);
  EXPECT_FALSE(edit(f, 1, frmAccount_Class_Paym::kValor, vb::Variant("abc")));
  // Accepted, but the third decimal is cut: 100,009 counts as 100,00 and leaves 300 - 100 = 200.
  EXPECT_TRUE(edit(f, 1, frmAccount_Class_Paym::kValor, vb::Variant("100,009")));
  EXPECT_EQ(f.panSaldo.Caption(), "200,00");
  host.answer("Existe saldo pendente. Lance o valore faltante e tente novamente.", ui::vbOK);
  f.cmdRenegociar.user_click();
  // A blank row given a payment type takes a second cheque share.
  EXPECT_TRUE(edit(f, 0, frmAccount_Class_Paym::kValor, vb::Variant("120")));
  EXPECT_TRUE(edit(f, 2, frmAccount_Class_Paym::kTipo, vb::Variant("002")));
  EXPECT_EQ(row(f, 2).Item(0).Caption(), "Cheque Pré");
  EXPECT_TRUE(edit(f, 2, frmAccount_Class_Paym::kValor, vb::Variant("60")));
  // 300 - 120 - 100 - 60 - 30 = -10, so the discount counts against the total just as the shares
  // do. Lowering it to 20 below brings the balance to exactly 0.
  f.txtDesconto.SetText("30,00");
  EXPECT_EQ(f.panSaldo.Caption(), "-10,00");
  host.answer("Os valores lançados superam o limite da parcela.", ui::vbOK);
  f.cmdRenegociar.user_click();
  f.txtDesconto.SetText("20,00");
  // The second cheque given up: nothing is registered and the receipt is not confirmed.
  host.answer("Confirma recebimento ?", ui::vbYes);
  // The first dialog is saved and the second is cancelled, so one cheque is already complete when
  // the receipt is abandoned.
  cheque("11");
  cheque("", false);
  host.answer("Você precisa cadastrar todos os cheques citados para concluir o processo.",
              ui::vbOK);
  f.cmdRenegociar.user_click();
  EXPECT_FALSE(f.Sucess());
  // Cheque 11 was saved in its dialog and still isn't in the table: the dialog only hands the data
  // back.
  EXPECT_EQ(count("SELECT count(*) FROM Checks WHERE chec_docu_numb = '11'"), 0);

  // Shown again without reloading, so the split entered before is still there. Both cheques have
  // to be taken anew, though.
  f.Show();
  host.answer("Confirma recebimento ?", ui::vbYes);
  cheque("11");
  cheque("12");
  f.cmdRenegociar.user_click();
  ASSERT_TRUE(f.Sucess());
  const cheques::ClassifiedReceipt& r = f.Receipt();
  EXPECT_EQ(r.discount, money("20"));
  EXPECT_EQ(r.discount_code, "010050");
  // The shares follow the rows: 120 by cheque, 100 in cash, 60 by cheque. With the discount of 20
  // they make up the 300.
  ASSERT_EQ(r.shares.size(), 3u);
  EXPECT_EQ(r.shares[0].payment_type, "002");
  EXPECT_EQ(r.shares[0].value, money("120"));
  ASSERT_TRUE(r.shares[0].cheque);
  EXPECT_EQ(r.shares[0].days, 1);  // a post-dated cheque from tomorrow on
  EXPECT_EQ(r.shares[1].name, "Dinheiro");
  EXPECT_EQ(r.shares[1].value, money("100"));  // cut to two decimals
  // Two days is the clearing time seeded for Dinheiro.
  EXPECT_EQ(r.shares[1].days, 2);
  EXPECT_FALSE(r.shares[1].cheque);
  ASSERT_TRUE(r.shares[2].cheque);
  EXPECT_EQ(r.shares[2].cheque->number, "12");
  // Even after a successful confirmation, no cheque is stored; the receipt carries them for the
  // caller to register.
  EXPECT_EQ(count("SELECT count(*) FROM Checks WHERE chec_docu_numb IN ('11', '12')"), 0);
  Forms().unload<frmAccount_Class_Paym>();
}

TEST_F(ClassifiedReceiptTest, ADiscountOfTheWholeTotalIsRefused) {
  frmAccount_Class_Paym& f = Forms().renew<frmAccount_Class_Paym>();
  f.Load();
  // With a total of 0 and no discount entered, the two are equal, the smallest case of a discount
  // that leaves nothing to receive.
  f.SetTotal(money("0"));
  f.Show();
  host.answer("O valor do desconto não pode ser igual ao total de títulos a serem baixados.",
              ui::vbOK);
  f.cmdRenegociar.user_click();
  EXPECT_FALSE(f.Sucess());
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

// The console's further filters: the day of the credit date, a customer's titles (settled in a
// period or not) and one title.
TEST_F(ChequeReturnTitlesTest, TheConsoleFiltersByDayPartyAndTitle) {
  // ##2 is credited on the 5th and ##1 on the 20th, so a filter on the day separates them.
  conn().execute_script(
      "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_docu_numb, chec_sacado, chec_valo,"
      " chec_stat, chec_regi_date, chec_cred_date) VALUES ('##2', '01237', '000457', 'OUTRO', 50,"
      " 'AD', '2026-03-14', '2026-04-05');"
      "UPDATE Checks SET chec_cred_date = '2026-04-20' WHERE chec_pkey = '##1'");
  const std::string paid = title(2, "1000"), open = title(2, "50");
  // No condition: both titles go to customer 7, so filtering by customer alone cannot tell the
  // cheques apart and only the settlement can.
  conn().execute("UPDATE Account_ToReceive SET tore_cust_fkey = '01000007'");
  post(2, paid, kSettle, "1000");
  conn().execute_script(
      "INSERT INTO Checks_Account (chac_chec_fkey, chac_tore_fkey) VALUES ('##1', '" + paid +
      "'), ('##2', '" + open + "')");
  frmCheck_Maintenance& c = Forms().renew<frmCheck_Maintenance>();
  c.Show();
  c.dtpEmissao_Inicio.SetChecked(false);
  // Refreshes first, so each comparison sees the filters as they stand at that moment. Each key is
  // followed by a blank, hence the trailing one in the expected texts.
  const auto keys = [&] {
    c.cmdRefreshGrid.user_click();
    std::string out;
    for (const auto& r : c.Rows()) out += r.key + " ";
    return out;
  };
  EXPECT_EQ(keys(), "##1 ##2 ");
  // The index is the day itself, so 5 means the 5th. Index 0 below lifts the filter again.
  c.cboDia.SetListIndex(5);
  EXPECT_EQ(keys(), "##2 ");
  c.cboDia.SetListIndex(0);
  // The further filters show in place of the grid.
  c.cmdMaisFiltros.user_click();
  EXPECT_FALSE(c.fraResultado.Visible());
  EXPECT_EQ(c.cmdMaisFiltros.Caption(), "<< Mais Filtros");
  c.optTitulos_Receber.SetValue(true);
  // As in the titles dialog, the short code is enough to find the customer. Both cheques stay
  // listed, since both titles are theirs.
  c.perSacadoCedente.user_type("7");
  c.perSacadoCedente.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(c.perSacadoCedente.Description(), "CLIENTE SETE");
  EXPECT_EQ(keys(), "##1 ##2 ");
  // Only the titles settled in the period: the settlement was posted on 15/03/2026.
  c.dtpInicio.SetValue(vb::DateTime::from_parts(2026, 3, 15));
  // Ticking the start puts the period into effect. It drops ##2, whose title is open, and keeps
  // ##1.
  c.dtpInicio.SetChecked(true);
  c.dtpFinal.SetValue(vb::DateTime::from_parts(2026, 3, 15));
  EXPECT_EQ(keys(), "##1 ");
  // After the clearing, the starting date is unticked once more and the party's description is
  // emptied by hand, so only the title chosen next narrows the list.
  c.cmdLimpar_Filtros_Click();
  c.dtpEmissao_Inicio.SetChecked(false);
  c.perSacadoCedente.SetDescription("");
  c.optReceber.SetValue(true);
  // A single title is given by its nature and its key together; 2 marks it as a receivable.
  c.SetTitulo_Natureza(2);
  c.SetTitulo_Especifico_Pkey(open);
  EXPECT_EQ(keys(), "##2 ");
  // The same button works both ways: the second click brings the grid back and hides the filters.
  c.cmdMaisFiltros.user_click();
  EXPECT_TRUE(c.fraResultado.Visible());
  EXPECT_FALSE(c.fraTitulo.Visible());
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

TEST_F(ChequeTraceTest, TheReturnOperationsDialogTellsWhatWasTicked) {
  frmCheck_Devo_Type& f = Forms().renew<frmCheck_Devo_Type>();
  f.Show();
  // Only the title option is ticked, so the answers below must differ: true for the title, false
  // for the bank.
  f.chkTitulo.user_click();
  f.cmdConfirmar.user_click();
  EXPECT_TRUE(f.Sucess());
  EXPECT_TRUE(f.titulo());
  EXPECT_FALSE(f.Banco());
  // Confirming hides the form without unloading it, so the caller can still read the answers
  // afterwards.
  EXPECT_FALSE(f.Visible());
  f.Show();
  f.cmdCancelar.user_click();
  // Sucess was true from the first round. Cancelling must take it back, or a caller reusing the
  // form would act on the old confirmation.
  EXPECT_FALSE(f.Sucess());
  Forms().unload<frmCheck_Devo_Type>();
}

}  // namespace
}  // namespace finance::test
