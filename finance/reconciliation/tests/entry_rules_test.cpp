// The accounting entries each kind of movement gives: a payment with fine, interest and
// discount, a receipt, transfers (a zero leg and the all-zero key included), the cash book,
// the entry numbers across movements, and the francesinha groups as multiple entries.
#include "finance/reconciliation/entry_rules.h"

#include <gtest/gtest.h>

#include "platform/vb/format.h"

namespace finance::reconciliation {
namespace {

// The parse result is dereferenced directly, so the text has to be a valid amount written with a
// decimal point.
vb::Currency money(const char* t) { return *vb::Currency::parse(t); }

// A movement with no title, transfer or francesinha; the tests add what they need. The sign of the
// value tells money paid out (negative) from money received. The time of 9:30 is there because the
// entries must carry the date alone.
ExportRow base(const char* value) {
  ExportRow r;
  r.reference = vb::DateTime::from_parts(2026, 3, 10, 9, 30, 0);
  r.value = money(value);
  r.bank_ledger = "1010";
  r.bank_ledger_stored = "1010";
  return r;
}

// Each setting gets its own made-up code, so an expected string shows exactly which setting an
// entry took its account or history from.
EntryRun run_of(ExportModel model) {
  EntryRun run;
  run.model = model;
  AccountingSettings& s = run.settings;
  s.pagar_conta_debito = "PDEF";
  s.pagar_conta_multa = "PMUL";
  s.pagar_conta_juros = "PJUR";
  s.pagar_conta_desconto = "PDES";
  s.pagar_hist_debito = "HPD";
  s.pagar_hist_multa = "HPM";
  s.pagar_hist_juros = "HPJ";
  s.pagar_hist_desconto = "HPX";
  s.receber_conta_credito = "RDEF";
  s.receber_conta_multa = "RMUL";
  s.receber_conta_juros = "RJUR";
  s.receber_hist_credito = "HRC";
  s.receber_hist_multa = "HRM";
  s.receber_hist_juros = "HRJ";
  s.hist_transf = "HTR";
  // Stands for the lookup of the history text. It echoes its arguments, so "HPD@10/03@T1" proves
  // the code, the date and the title that were passed. The receivable and payable keys are joined
  // because a row here carries at most one of them.
  run.complement = [](const std::string& code, vb::DateTime d, const std::string& tore,
                      const std::string& topa) {
    return code + "@" + vb::Format(db::Value(d), "dd/mm") + "@" + tore + topa;
  };
  return run;
}

// "number debit>credit value code [complement]" per entry.
std::string shown(const core::AccountingEntry& e) {
  // The amount comes out with a decimal comma, as in "1000,00". An entry without a complement
  // would end in empty brackets.
  return e.number + " " + e.debit + ">" + e.credit + " " + vb::Format(db::Value(e.value), "0.00") +
         " " + e.history_code + " [" + e.complement + "]";
}
std::vector<std::string> shown(const std::vector<core::AccountingEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(shown(e));
  return out;
}

TEST(EntryRulesTest, APaymentSplitsOffItsFineInterestAndDiscount) {
  // The bank paid 1050, of which 20 is fine and 30 interest, so the main entry is 1050 - 20 - 30 =
  // 1000. The three entries against 1010 add up to the 1050 that left the bank. The discount of 5
  // never passed through the bank: it is booked between the supplier's account and PDES and is not
  // taken from the 1000.
  EntryRun run = run_of(ExportModel::Contmatic);
  ExportRow r = base("-1050");
  r.topa_key = "T1";
  r.dist_ledger = "2100";
  r.fine = money("20");
  r.interest = money("30");
  r.discount = money("5");
  add_row_entries(run, r);
  // The discount credits against the payable's account, not the interest entry's.
  EXPECT_EQ(shown(run.entries),
            (std::vector<std::string>{
                "1 2100>1010 1000,00 HPD [HPD@10/03@T1]", "2 PMUL>1010 20,00 HPM [HPM@10/03@T1]",
                "3 PJUR>1010 30,00 HPJ [HPJ@10/03@T1]", "4 2100>PDES 5,00 HPX [HPX@10/03@T1]"}));
  // The next movement goes on numbering; the cash-flow account comes first.
  ExportRow next = base("-10");
  next.topa_key = "T2";
  // The title's own account 3300 wins over the supplier's 2100, and the row's history code 77 wins
  // over the default HPD. The run keeps its number between calls, so this entry is 5.
  next.topa_cc = "3300";
  next.dist_ledger = "2100";
  next.history_code = "77";
  add_row_entries(run, next);
  EXPECT_EQ(shown(run.entries.back()), "5 3300>1010 10,00 77 [77@10/03@T2]");
}

TEST(EntryRulesTest, DominioDatesTheTitlesEntriesByTheTitleWhenAsked) {
  EntryRun run = run_of(ExportModel::Dominio);
  // With this option the main and interest entries take the title's issue date, 01/02, while the
  // fine keeps the movement's date. The complement is built with the same date as its entry.
  run.dominio_issue_date = true;
  ExportRow r = base("-120");
  r.topa_key = "T1";
  r.topa_issue = vb::DateTime::from_parts(2026, 2, 1);
  r.fine = money("10");
  r.interest = money("10");
  add_row_entries(run, r);
  // Main entry, fine and interest; a discount of zero gives no entry.
  ASSERT_EQ(run.entries.size(), 3u);
  EXPECT_EQ(run.entries[0].date, vb::DateTime::from_parts(2026, 2, 1));
  EXPECT_EQ(run.entries[0].complement, "HPD@01/02@T1");
  EXPECT_EQ(run.entries[1].date, vb::DateTime::from_parts(2026, 3, 10));  // the fine
  EXPECT_EQ(run.entries[2].date, vb::DateTime::from_parts(2026, 2, 1));
}

TEST(EntryRulesTest, ReceiptsTransfersAndOtherMovements) {
  EntryRun run = run_of(ExportModel::Folhamatic);
  // 110 received with 10 of interest books 100 to the customer's account and 10 to RJUR.
  ExportRow receipt = base("110");
  receipt.tore_key = "R1";
  receipt.cust_ledger = "1200";
  receipt.interest = money("10");
  ExportRow in = base("50");
  in.transfer_key = "K1";
  in.transfer_ledger = "1020";
  in.history = "TRANSF";
  // Differs from the incoming transfer by its sign alone. That swaps the two accounts, while the
  // amount is booked without sign: 1010>1020 for 50 and 1020>1010 for 70.
  ExportRow out = in;
  out.value = money("-70");
  ExportRow zero = in;
  // A transfer of zero is treated as incoming and still gives its entry, with 0,00.
  zero.value = money("0");
  ExportRow zero_key = base("30");
  zero_key.transfer_key = "00000000-0000-0000-0000-000000000000";
  // Belongs to no title and no transfer, so it gives no entry and uses up no number.
  ExportRow manual = base("15");
  for (const ExportRow* r : {&receipt, &in, &out, &zero, &zero_key, &manual})
    add_row_entries(run, *r);
  // Transfers carry the movement's own history as complement, where the title entries go through
  // the complement function.
  EXPECT_EQ(shown(run.entries), (std::vector<std::string>{
                                    "1 1010>1200 100,00 HRC [HRC@10/03@R1]",
                                    "2 1010>RJUR 10,00 HRJ [HRJ@10/03@R1]",
                                    "3 1010>1020 50,00 HTR [TRANSF]",
                                    "4 1020>1010 70,00 HTR [TRANSF]",
                                    "5 1010>1020 0,00 HTR [TRANSF]",
                                }));
}

TEST(EntryRulesTest, TheCashBookGivesOneEntryPerMovement) {
  EntryRun run = run_of(ExportModel::MyExpress);
  ExportRow payment = base("-80");
  payment.topa_key = "T1";
  // The cash book does not split: the fine of 5 stays inside the single entry, whose value is the
  // full 80.
  payment.fine = money("5");
  payment.history = "PAGTO";
  ExportRow receipt = base("40");
  receipt.history_code = "9";
  add_row_entries(run, payment);
  add_row_entries(run, receipt);
  ASSERT_EQ(run.entries.size(), 2u);
  // Money going out has side D and money coming in side C. In both cases the entry names one
  // account, in the debit field for the payment. The history code is the payable default HPD where
  // the row has none, and the row's own 9 otherwise.
  EXPECT_EQ(run.entries[0].side + " " + run.entries[0].history_code + " " + run.entries[0].debit,
            "D HPD 1010");
  EXPECT_DOUBLE_EQ(run.entries[0].value, 80);
  EXPECT_EQ(run.entries[0].complement, "PAGTO");
  EXPECT_EQ(run.entries[1].side + " " + run.entries[1].history_code, "C 9");
  // Cash book entries are not numbered, unlike the double entries of the other models.
  EXPECT_TRUE(run.entries[0].number.empty());
}

TEST(EntryRulesTest, AFrancesinhaGroupIsOneMultipleEntryWithItsChildren) {
  EntryRun run = run_of(ExportModel::Contmatic);
  // The number is the next one to use: the first group takes 6 and the second 7.
  run.number = 6;
  std::vector<ExportRow> rows;
  for (const char* v : {"100", "200", "300"}) {
    ExportRow r = base(v);
    r.francesinha = "1";
    r.tore_key = std::string("R") + v;
    rows.push_back(r);
  }
  rows[0].fine = money("2");
  rows[0].interest = money("8");
  rows[0].tore_cc = "1300";
  // A later date within the group, to show below that the children take the date of the group's
  // first row and not their own.
  rows[1].reference = vb::DateTime::from_parts(2026, 3, 12);
  ExportRow payment = base("-400");
  payment.francesinha = "2";
  payment.topa_key = "T1";
  payment.discount = money("10");
  rows.push_back(payment);
  add_francesinha_groups(run, rows);
  ASSERT_EQ(run.multiple.size(), 2u);
  const core::MultipleEntry& receipts = run.multiple[0];
  // The parent books the whole group, 100 + 200 + 300 = 600, with M in place of the counterpart
  // account. Parent and children share one number.
  EXPECT_EQ(shown(receipts.parent), "6 1010>M 600,00 1 [ DIVERSOS]");
  // The first receipt is split into 100 - 2 - 8 = 90, 2 and 8, so the children add up to the
  // parent's 600. Its title's account 1300 is used; the other two name no account and fall back to
  // 1001. The accounts for fine and interest here are fixed ones, not RMUL and RJUR from the
  // settings.
  EXPECT_EQ(shown(receipts.children), (std::vector<std::string>{
                                          "6 1010>1300 90,00 1 [1@10/03@R100]",
                                          "6 1010>3021 2,00 89 [89@10/03@R100]",
                                          "6 1010>3018 8,00 88 [88@10/03@R100]",
                                          "6 1010>1001 200,00 1 [1@10/03@R200]",
                                          "6 1010>1001 300,00 1 [1@10/03@R300]",
                                      }));
  for (const auto& c : receipts.children) EXPECT_EQ(c.date, vb::DateTime::from_parts(2026, 3, 10));
  // A payable group: its discount is booked too.
  EXPECT_EQ(shown(run.multiple[1].parent), "7 M>1010 400,00 8 [ DIVERSOS]");
  // The discount comes on top of the 400 and is not part of the parent's amount, as it did not
  // pass through the bank.
  EXPECT_EQ(shown(run.multiple[1].children),
            (std::vector<std::string>{"7 2001>1010 400,00 8 [8@10/03@T1]",
                                      "7 2001>PDES 10,00 HPX [HPX@10/03@T1]"}));
  // Two groups used 6 and 7, whatever the number of their children.
  EXPECT_EQ(run.number, 8);
}

}  // namespace
}  // namespace finance::reconciliation
