// The run that brings a CNAB 400 return file into the system: what it records and settles, the
// files it refuses whole, and that no payment is ever settled twice.
#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/tests/return_fixture.h"
#include "platform/testing/support.h"

namespace finance::banking::test {
namespace {

using finance::test::money;

// Runs content through a new cls_Bank_Services each time, so a second run can know of the first
// only through the database.
class ReturnRunTest : public ReturnTest {
 protected:
  // The account is taken by value because receive_content wants a variable it may write to; what
  // it writes there is dropped.
  ReceiveOutcome run(const std::string& content, std::string account = kAccount) {
    cls_Bank_Services services(conn());
    return services.receive_content(content, account);
  }
};

// The file reports the title twice: occurrence 02 is recorded without settling, 06 settles. That
// gives two recorded lines and one settled. The interest of 1.50 becomes a movement of the title,
// but the bank credit stays at the 100.00 paid and not 101.50.
TEST_F(ReturnRunTest, APaymentSettlesItsTitleWithInterestAndOneReconciledCredit) {
  const std::string t = receivable();
  const std::string content =
      file({header(), detail(t, "02", "0.00"), detail(t, "06", "100.00", "1.50"), trailer()});
  const ReceiveOutcome out = run(content);
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(out.settled, 1);
  EXPECT_EQ(out.recorded, 2);
  // Issue, interest and settlement on the title; one credit of the paid value on the account.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1"
                  " AND remo_mofi_fkey = '010004'",
                  t),
            1);
  EXPECT_EQ(
      text("SELECT bamo_valu::text FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1", kAccount),
      "100.0000");
  EXPECT_EQ(text("SELECT bamo_hist FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1", kAccount),
            "BAIXA CNAB 400 REF. DOCTO [000123/1] DE [00042-LOJA EXEMPLO]");
  EXPECT_EQ(text("SELECT bamo_data_refe::date::text FROM Bank_Account_Moviment"
                 " WHERE bamo_bacc_fkey = $1",
                 kAccount),
            "2026-03-15");
  // The settlement movement must hold the key of the bank credit it produced, which ties the title
  // to the account's entry.
  EXPECT_EQ(
      text("SELECT remo_bamo_fkey FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1"
           " AND remo_mofi_fkey = '010002'",
           t),
      text("SELECT bamo_pkey FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1", kAccount));
  // The file is kept with its content and numbered in the account's sequence.
  EXPECT_EQ(text("SELECT cnfi_pkey FROM CNAB_File"), "01341ITAU      0000000001");
  EXPECT_EQ(text("SELECT convert_from(cnfi_file, 'LATIN1') FROM CNAB_File"), content);
  // Both details are kept in the order of the file, each with its occurrence; the last column
  // tells the one that settled (t) from the one that did not (f).
  EXPECT_EQ(text("SELECT string_agg(concat_ws('/', cnft_sequ, cnft_barv_fkey, cnft_payvalue,"
                 " cnft_payjuros, cnft_paydate::date, cnft_quitado), ' ' ORDER BY cnft_sequ)"
                 " FROM CNAB_File_Tore"),
            "01/0134140002/0.0000/0.0000/2026-03-15/f"
            " 02/0134140006/100.0000/1.5000/2026-03-15/t");
}

// Two separate guards are tested. The identical file is refused as a whole by its content. The
// second file differs by one 02 line, so it gets past that check, and the payment itself has to be
// recognised as already settled.
TEST_F(ReturnRunTest, TheSameReturnFileTwiceSettlesNothingTheSecondTime) {
  const std::string t = receivable();
  const std::string content = file({header(), detail(t, "06", "100.00"), trailer()});
  ASSERT_TRUE(run(content).ok);
  // Counted after the first run, so both later runs are compared with the state it left.
  const long long posted = movements(t);

  const ReceiveOutcome again = run(content);
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.message, "Este arquivo de retorno já foi processado. Nenhum título foi baixado.");
  EXPECT_EQ(movements(t), posted);
  EXPECT_EQ(bank_movements(), 1);
  EXPECT_EQ(files(), 1);

  // Another file that reports the same payment again is recorded, but settles nothing.
  const ReceiveOutcome other =
      run(file({header(), detail(t, "02", "0.00"), detail(t, "06", "100.00"), trailer()}));
  ASSERT_TRUE(other.ok) << other.message;
  EXPECT_EQ(other.settled, 0);
  EXPECT_EQ(other.already_settled, 1);
  EXPECT_EQ(movements(t), posted);
  EXPECT_EQ(bank_movements(), 1);
}

// One case for each way a file can be malformed, each with its message and line number. All run
// against the same title and database, so a case that left anything behind would also break the
// counts of those after it.
TEST_F(ReturnRunTest, AHostileFileIsRefusedWholeAndSettlesNothing) {
  const std::string t = receivable();
  const std::string good = detail(t, "06", "100.00");
  std::string letters = good;
  // Offset 253 is column 254, the paid amount. Two of its characters are the letter O, which look
  // like zeros and must not be read as such.
  letters.replace(253, 13, "00000001O0O00");
  // In the unknown account case the caller still names a valid account; the header's own account
  // is checked all the same. The last case has no fixed message because its text includes the
  // title's key, so the loop builds it. Its credit date is 31 February.
  const struct {
    const char* what;
    std::string content;
    const char* message;
  } cases[] = {
      {"empty", "", "Arquivo inválido.\n\nO arquivo está vazio."},
      {"empty line", file({header(), good, "", trailer()}),
       "Arquivo inválido.\n\nLinha 3: linha em branco."},
      {"short record", file({header(), good.substr(0, 399), trailer()}),
       "Arquivo inválido.\n\nLinha 2: o registro tem 399 posições em vez de 400."},
      {"long record", file({header(), good + "X", trailer()}),
       "Arquivo inválido.\n\nLinha 2: o registro tem 401 posições em vez de 400."},
      {"unknown record", file({header(), record('5', {}), good, trailer()}),
       "Arquivo inválido.\n\nLinha 2: tipo de registro desconhecido."},
      {"letters in an amount", file({header(), letters, trailer()}),
       "Arquivo inválido.\n\nLinha 2: valor não numérico nas posições 254 a 266."},
      {"cut short", file({header(), good}),
       "Arquivo inválido.\n\nO registro final (trailer) não foi encontrado: o arquivo pode estar "
       "incompleto. Nenhum título foi baixado."},
      {"detail first", file({good, header(), trailer()}),
       "Arquivo inválido.\n\nLinha 1: detalhe antes do registro de cabeçalho."},
      {"after the trailer", file({header(), trailer(), good}),
       "Arquivo inválido.\n\nLinha 3: há registros depois do registro final (trailer)."},
      {"unknown account",
       file({record('0', {{33, "99999"}, {38, "1"}, {77, "341"}}), good, trailer()}),
       "Não foi possível encontrar a C/C especificada no arquivo de retorno."},
      {"impossible credit date",
       file({header(), detail(t, "06", "100.00", "0.00", "310224"), trailer()}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReceiveOutcome out = run(c.content);
    EXPECT_FALSE(out.ok);
    if (*c.message)
      EXPECT_EQ(out.message, c.message);
    else
      EXPECT_EQ(out.message,
                "Arquivo inválido.\n\nLinha 2: a data de crédito do título " + t + " é inválida.");
    // One movement is the starting state, since creating the receivable posts its issue.
    EXPECT_EQ(movements(t), 1);  // its issue only
    EXPECT_EQ(bank_movements(), 0);
    EXPECT_EQ(files(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM CNAB_File_Tore"), 0);
  }
}

// Each record is weighed against its title before anything is posted: one that pays or charges
// beyond what the title can owe refuses the whole file, naming the line and the title.
TEST_F(ReturnRunTest, ARecordBeyondWhatItsTitleOwesRefusesTheWholeFile) {
  const std::string first = receivable();
  const std::string t = receivable("100.00", "00000124");
  // Works on a copy of the record and overwrites the 13 positions from a 1-based column: 241 for
  // the discount, 228 for the rebate.
  const auto with = [](std::string record, size_t column, const char* value) {
    return record.replace(column - 1, 13, amount13(value));
  };
  std::string letters = detail(t, "06", "100.00");
  letters.replace(227, 13, "0000000001,00");
  // The limit is the open value less discount and rebate, plus a tolerance of 0,05. For a title of
  // 100,00 that is 100,05; with a discount of 10,00 it is 90,05, and with a rebate of 20,00 it is
  // 80,05. Paying 100,06 is one cent too much. Interest and fine together have a limit of their
  // own, the open value itself.
  const struct {
    const char* what;
    std::string record;
    const char* message;
  } cases[] = {
      {"paid far above the title", detail(t, "06", "99999999999.99"),
       "o valor pago (99.999.999.999,99) passa do valor em aberto do título (100,00)"},
      {"paid above the tolerance", detail(t, "06", "100.06"), "(no máximo 100,05)"},
      {"interest far above the title", detail(t, "06", "100.00", "9999999.99"),
       "os juros (9.999.999,99) e a multa (0,00) passam de 100% do valor em aberto do título"},
      {"paid in full despite a discount", with(detail(t, "06", "100.00"), 241, "10.00"),
       "menos desconto e abatimento (no máximo 90,05)"},
      {"paid in full despite a rebate", with(detail(t, "06", "100.00"), 228, "20.00"),
       "(no máximo 80,05)"},
      {"a rebate that is no number", letters, "valor não numérico nas posições 228 a 240"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReceiveOutcome out =
        run(file({header(), detail(first, "06", "100.00"), c.record, trailer()}));
    EXPECT_FALSE(out.ok);
    // rfind with position 0 tests the start of the text only, so the message has to begin with the
    // number of the offending line.
    EXPECT_EQ(out.message.rfind("Arquivo inválido.\n\nLinha 3: ", 0), 0u) << out.message;
    EXPECT_NE(out.message.find(c.message), std::string::npos) << out.message;
    for (const std::string& title : {first, t}) EXPECT_EQ(movements(title), 1);  // issue only
    EXPECT_EQ(bank_movements(), 0);
    EXPECT_EQ(files(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM CNAB_File_Tore"), 0);
    EXPECT_EQ(text("SELECT tore_valu_liqu::text FROM Account_ToReceive WHERE tore_pkey = $1", t),
              "100.0000");
  }
  // Within the tolerance, interest and a discount it is taken; a settling record that paid
  // nothing settles nothing and is not counted.
  const std::string zero = receivable("50.00", "00000125");
  // The first title pays exactly the limit, 100.05. The second owes 100.00 less 10.00 discount
  // plus 5.00 interest, which is the 95.00 paid. The third has a settling occurrence but paid
  // nothing, so it gets no movement and its open value stays at 50.00.
  const ReceiveOutcome out =
      run(file({header(), detail(first, "06", "100.05"),
                with(detail(t, "06", "95.00", "5.00"), 241, "10.00"),
                detail(zero, "06", "0.00", "0.00", "150326", "00000125", "50.00"), trailer()}));
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(out.settled, 2);
  EXPECT_EQ(bank_movements(), 2);
  EXPECT_EQ(movements(zero), 1);
  EXPECT_EQ(text("SELECT tore_valu_liqu::text FROM Account_ToReceive WHERE tore_pkey = $1", zero),
            "50.0000");
}

// With an account given, it must belong to the bank named in the header. With none given, the
// header's agency and account find it, and receive_content hands the key back through its
// argument.
TEST_F(ReturnRunTest, AnAccountOfAnotherBankIsRefusedAndTheHeadersAccountIsUsedWhenNoneIsGiven) {
  const std::string t = receivable();
  const std::string content = file({header(), detail(t, "06", "100.00"), trailer()});
  const ReceiveOutcome wrong = run(content, "01237BRAD");
  EXPECT_FALSE(wrong.ok);
  EXPECT_EQ(wrong.message,
            "A conta corrente informada não é do banco do arquivo de retorno (341). Nenhum título"
            " foi baixado.");
  EXPECT_EQ(bank_movements(), 0);

  cls_Bank_Services services(conn());
  std::string account;
  ASSERT_TRUE(services.receive_content(content, account).ok);
  EXPECT_EQ(account, kAccount);
  EXPECT_EQ(bank_movements(), 1);
}

// Without a key both the boleto number and the face value must match. One cent of difference
// leaves the line unknown, yet the file is still accepted. The second file has another face value,
// so it is not taken for a repeat of the first.
TEST_F(ReturnRunTest, ADetailWithoutKeyFindsItsTitleByOurNumberAndFaceValueToTheCent) {
  const std::string t = receivable("100.00", "00000777");
  const ReceiveOutcome cent_off = run(file(
      {header(), detail("", "06", "100.00", "0.00", "150326", "00000777", "100.01"), trailer()}));
  ASSERT_TRUE(cent_off.ok) << cent_off.message;
  EXPECT_EQ(cent_off.unknown, 1);
  EXPECT_EQ(bank_movements(), 0);

  const ReceiveOutcome found = run(file(
      {header(), detail("", "06", "100.00", "0.00", "150326", "00000777", "100.00"), trailer()}));
  ASSERT_TRUE(found.ok) << found.message;
  EXPECT_EQ(found.settled, 1);
  // The unmatched line of the first file was not settled, so the filter leaves the matched one
  // alone.
  EXPECT_EQ(text("SELECT cnft_tore_fkey FROM CNAB_File_Tore WHERE cnft_quitado"), t);
}

// The run settles its titles in one batch: the same rows as settling each title by itself,
// on two accounts alike (title movements, bank credits with their numbers, day order and
// balances once recalculated), a credit dated before another included.
TEST_F(ReturnRunTest, SettlingTitlesTogetherWritesWhatSettlingThemOneByOneWrites) {
  // The credit date is ISO text, and it is empty for the case that pays nothing.
  struct Case {
    const char* value;
    const char* paid;
    const char* fine;
    const char* interest;
    const char* credit;
  };
  // In turn: a payment that includes fine and interest (100.00 + 2.00 + 1.50 = 103.50), a full
  // payment dated before the first, interest charged with nothing paid, and a part payment of
  // 20.00 on a title of 60.00.
  const Case cases[] = {{"100.00", "103.50", "2.00", "1.50", "2026-03-15"},
                        {"80.00", "80.00", "0", "0", "2026-03-10"},
                        {"50.00", "0", "0", "0.75", ""},
                        {"60.00", "20.00", "0", "0", "2026-03-12"}};
  cls_Bank_Services services(conn());
  std::vector<std::string> single, batched;
  std::vector<cls_Bank_Services::Settlement> batch;
  for (const Case& c : cases) {
    single.push_back(receivable(c.value));
    batched.push_back(receivable(c.value));
    batch.push_back({batched.back(), money(c.paid), money(c.fine), money(c.interest), c.credit,
                     batch.size() + 2});
  }
  Cls_FinanceMoviment fm(conn());
  // One by one on kBank, then the same amounts as a batch on kOtherBank, so that each account
  // holds the rows of one way only.
  for (std::size_t i = 0; i < batch.size(); ++i)
    ASSERT_TRUE(services.ReceiveFile_Settle_Title(kBank, single[i], batch[i].paid, batch[i].fine,
                                                  batch[i].interest, batch[i].credit_date, false));
  // No value returned means that no settlement of the batch was refused.
  EXPECT_EQ(services.settle_titles(kOtherBank, batch), std::nullopt);
  // The start date lies before the earliest credit, 10/03, so the balances of all the credits are
  // worked out again on both accounts.
  for (const char* account : {kBank, kOtherBank})
    fm.RecalculaSaldo(account, vb::DateTime::from_parts(2026, 3, 9));
  // Bank movement keys are compared from their seventh character on, because the two accounts'
  // keys differ at the start. The title's own totals follow its movements in the same string.
  const std::string titles =
      "SELECT string_agg(concat_ws('|', remo_sequ, remo_mofi_fkey, remo_valu, remo_movi_date,"
      " substr(remo_bamo_fkey, 7)), ' ' ORDER BY remo_pkey) || ' / ' || (SELECT concat_ws('|',"
      " tore_valu, tore_valu_liqu, tore_othe_tax__valu, tore_paid_valu) FROM Account_ToReceive"
      " WHERE tore_pkey = $1) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1";
  for (std::size_t i = 0; i < batch.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(titles, batched[i]), text(titles, single[i]));
  }
  const std::string credits =
      "SELECT string_agg(concat_ws('|', substr(bamo_pkey, 7), bamo_sequ, bamo_data_refe,"
      " bamo_sequ_refe, bamo_valu, bamo_sald, bamo_sald_conc, bamo_sald_notc, bamo_conc,"
      " bamo_hist), ' ' ORDER BY bamo_pkey) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1";
  EXPECT_EQ(text(credits, kOtherBank), text(credits, kBank));
  // Three credits for four cases, since the one with interest alone pays nothing into the account.
  // Checking the count also stops two empty results from passing as equal.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1", kBank),
            3);
}

// A title that settles again further down the file is decided after the lines before it are
// written: a second part payment settles, the same payment reported again does not.
TEST_F(ReturnRunTest, ATitlePaidInPartsInOneFileSettlesEachPaymentOnce) {
  const std::string t = receivable("100.00");
  const std::string other = receivable("30.00");
  const ReceiveOutcome out =
      run(file({header(), detail(t, "06", "60.00"), detail(other, "06", "30.00"),
                detail(t, "06", "40.00", "0.00", "160326"),
                detail(t, "06", "40.00", "0.00", "160326"), trailer()}));
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(out.settled, 3);
  EXPECT_EQ(out.already_settled, 1);
  EXPECT_EQ(out.recorded, 4);
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", t),
            vb::Currency());
  // cnft_sequ counts within the title and not within the file: this title's details are the first,
  // third and fourth, yet they are numbered 01, 02 and 03.
  EXPECT_EQ(text("SELECT string_agg(cnft_sequ || cnft_quitado::text, ' ' ORDER BY cnft_sequ) FROM"
                 " CNAB_File_Tore WHERE cnft_tore_fkey = $1",
                 t),
            "01true 02true 03false");
  EXPECT_EQ(bank_movements(), 3);
}

TEST_F(ReturnRunTest, TwoWorkstationsReceivingTheSameFileSettleItOnce) {
  const std::string t = receivable();
  const std::string content = file({header(), detail(t, "06", "100.00"), trailer()});
  // The outcome comes back as a number because a failed assertion in another process would not
  // count in this one. Each process makes its own connection and services before together(), so
  // the setup doesn't separate the two calls being tested.
  const std::vector<int> results = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    cls_Bank_Services services;
    std::string account = kAccount;
    together();
    return services.receive_content(content, account).ok ? 1 : 0;
  });
  // Exactly one run succeeds, whichever it is; the other has to be refused.
  EXPECT_EQ(results[0] + results[1], 1);
  EXPECT_EQ(files(), 1);
  EXPECT_EQ(bank_movements(), 1);
  EXPECT_EQ(movements(t), 2);
}

// Two workstations running two files that report payments of the same titles: each payment
// settles once, whichever file comes first, and both files are kept.
TEST_F(ReturnRunTest, TwoWorkstationsReceivingFilesOfTheSameTitlesSettleEachOnce) {
  std::vector<std::string> t;
  for (int i = 0; i < 6; ++i) t.push_back(receivable());
  // The two files share titles 2 and 3, and name them in opposite order, the order in which locks
  // taken line by line could block each other. Together they report eight payments, two of them
  // repeats, so six may settle.
  const std::string contents[] = {
      file({header(), detail(t[0], "06", "100.00"), detail(t[1], "06", "100.00"),
            detail(t[2], "06", "100.00"), detail(t[3], "06", "100.00"), trailer()}),
      file({header(), detail(t[5], "06", "100.00"), detail(t[3], "06", "100.00"),
            detail(t[2], "02", "0.00"), detail(t[2], "06", "100.00"), detail(t[4], "06", "100.00"),
            trailer()})};
  const std::vector<int> settled = voq::test::run_as_processes(2, [&](int i, const auto& together) {
    become_workstation();
    cls_Bank_Services services;
    std::string account = kAccount;
    together();
    const ReceiveOutcome out = services.receive_content(contents[i], account);
    // A refused file gives -1, which keeps the sum below from reaching 6.
    return out.ok ? out.settled : -1;
  });
  EXPECT_EQ(settled[0] + settled[1], 6);
  EXPECT_EQ(files(), 2);
  EXPECT_EQ(bank_movements(), 6);
  for (const std::string& key : t) EXPECT_EQ(movements(key), 2) << key;
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive WHERE tore_valu_liqu <> 0"), 0);
  // Each credit is 100.00, so the balances must rise in six distinct steps. Two processes that
  // both added to the same earlier balance would store one value twice.
  EXPECT_EQ(count("SELECT count(DISTINCT bamo_sald) FROM Bank_Account_Moviment"), 6);
}

// The run's day is 15/03/2026. A title due on the 12th is three days late and blocks its customer;
// one due on the 13th is two days late and does not. The second call must find nobody new to
// block.
TEST_F(ReturnRunTest, OverdueCustomersAreBlockedOnceHoweverManyFilesFollow) {
  const std::string t = receivable();
  conn().execute("UPDATE Account_ToReceive SET tore_due__date = '2026-03-12' WHERE tore_pkey = $1",
                 {db::Value(t)});
  // This title moves to a customer of its own, so that a wrong block would show up as a second
  // one.
  const std::string recent = receivable();
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('C43', '43', 'B')");
  conn().execute(
      "UPDATE Account_ToReceive SET tore_due__date = '2026-03-13',"
      " tore_cust_fkey = 'C43' WHERE tore_pkey = $1",
      {db::Value(recent)});
  cls_Bank_Services services(conn());
  EXPECT_EQ(services.block_overdue_customers(), 1);  // due 3 days before 15/03
  EXPECT_EQ(services.block_overdue_customers(), 0);
  EXPECT_EQ(text("SELECT cucl_cust_fkey || ' ' || cucl_valu FROM Customer_Credit_Limit"),
            "C42 1.0000");
}

TEST_F(ReturnRunTest, TheServicesRefuseToStartWithoutTheMovementTypesOfReturns) {
  // One blank type out of the three is enough for the refusal.
  Marn_Generic::SaveSetting("CNAB_MOFI_JUROS", "S", "", "", "FINANCE");
  // try and catch instead of EXPECT_THROW, because the error's number and text are checked too.
  try {
    cls_Bank_Services services(conn());
    FAIL() << "created";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), cls_Bank_Services::kNoParameters);
    EXPECT_EQ(e.description(),
              "Não existem parâmetros definidos para movimentação financeira CNAB");
  }
}

}  // namespace
}  // namespace finance::banking::test
