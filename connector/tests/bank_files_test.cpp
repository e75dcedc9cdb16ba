// The remittance files of the five banks (line lengths, record and segment order, the
// trailers' counts and totals) and the reading of their return files, with the faults that
// refuse a whole file.
#include "connector/bank_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "connector/tests/file_lines.h"

namespace connector::test {
namespace {

// The same company and account for whichever bank is asked, so the files differ by layout alone.
// The clock is part of the account: a fixed 2 March 2026 keeps the header's date the same on
// whatever day the tests run.
RemittanceAccount account(BoletoBank bank) {
  RemittanceAccount a;
  a.bank = bank;
  a.company_name = "Comércio Exemplo Ltda";
  a.company_cnpj = "11222333000181";
  a.agency = "1234";
  a.agency_dv = "5";
  a.account = "56789";
  a.account_dv = "0";
  a.beneficiary = "123456";
  a.agreement = "7654321";
  a.carteira = "1";
  a.file_number = 7;
  a.now = vb::DateTime::from_parts(2026, 3, 2, 9, 30, 0);
  return a;
}

// Titles that differ in number, document and value. The payer's accents and the hyphen of the zip
// code exercise the conversion to plain capitals and bare digits.
std::vector<RemittanceTitle> three_titles() {
  std::vector<RemittanceTitle> out;
  for (int i = 1; i <= 3; ++i) {
    RemittanceTitle t;
    // Seventeen digits, with no check digit: sixteen fixed ones and then i.
    t.our_number = "1400000000000000" + std::to_string(i);
    t.document = "NF" + std::to_string(100 + i);
    t.due = vb::DateTime::from_parts(2026, 4, 10);
    t.issued = vb::DateTime::from_parts(2026, 3, 1);
    // Gives 100.25, 200.25 and 300.25, which add up to 600.75 in the batch trailer.
    t.value = *vb::Currency::parse(std::to_string(100 * i) + ".25");
    t.payer_kind = "2";
    t.payer_document = "99888777000166";
    t.payer_name = "José da Conceição";
    t.payer_address = "Rua Ônix, 10";
    t.payer_zip = "01310-100";
    t.payer_city = "São Paulo";
    t.payer_state = "SP";
    out.push_back(t);
  }
  return out;
}

// Expects 13 lines: file header, batch header, three segments for each of three titles, batch
// trailer and file trailer.
TEST(ConnectorRemittances, ThreeTitlesInEachBanksCnab240) {
  // Daycoval is left out because its file is a CNAB 400 one, tested on its own below.
  for (BoletoBank bank :
       {BoletoBank::Caixa, BoletoBank::Sicoob, BoletoBank::Sicredi, BoletoBank::Sofisa}) {
    SCOPED_TRACE(bank_name(bank));
    const std::string text = write_remittance(account(bank), three_titles());
    EXPECT_NE(text.back(), '\n');  // the caller adds the last line end
    const auto lines = lines_of(text);
    // Asserted, not just expected, because the fixed indexes below go up to lines[12] and would
    // read past the end of a shorter file.
    ASSERT_EQ(lines.size(), 13u);
    std::string kinds;
    for (const std::string& l : lines) {
      ASSERT_EQ(l.size(), 240u);
      EXPECT_EQ(l.substr(0, 3), bank_code(bank));
      // Offset 7 is position 8, the record type. A detail record (3) also adds its segment letter
      // from position 14, so a P segment appends "3P".
      kinds += l[7];
      if (l[7] == '3') kinds += l[13];
      // An accented letter in UTF-8 takes two bytes, both above 127. Left unconverted it would
      // fail here, and would also shift the fields after it, since positions count bytes.
      for (unsigned char c : l) EXPECT_TRUE(c >= 32 && c < 127) << l;
    }
    // The order counts as well as the number: 0 and 1 open the file and the batch, P, Q and R stay
    // together for each title, 5 and 9 close.
    EXPECT_EQ(kinds, "013P3Q3R3P3Q3R3P3Q3R59");
    EXPECT_EQ(lines[0].substr(142, 1), "1");  // remittance
    EXPECT_EQ(lines[0].substr(143, 8), "02032026");
    EXPECT_EQ(lines[0].substr(157, 6), "000007");
    EXPECT_EQ(lines[1].substr(8, 1), "R");
    // Segment sequence numbers 1 to 9 in the batch.
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(lines[2 + i].substr(8, 5), "0000" + std::to_string(i + 1));
    // P: our-number, due date, value; Q: the payer in plain upper case.
    EXPECT_NE(lines[2].substr(37, 20).find("14000000000000001"), std::string::npos);
    EXPECT_EQ(lines[2].substr(77, 8), "10042026");
    // Amounts are written in cents without a separator: 100.25 becomes 10025, filled with zeros to
    // 15 digits.
    EXPECT_EQ(lines[2].substr(85, 15), "000000000010025");
    EXPECT_EQ(lines[3].substr(33, 17), "JOSE DA CONCEICAO");
    EXPECT_EQ(lines[3].substr(128, 8), "01310100");
    // Batch trailer: its 11 records, 3 titles worth 601,75; file trailer: 1 batch, 13 records.
    EXPECT_EQ(lines[11].substr(17, 6), "000011");
    // Counts titles, not segments: 3, though the batch has 9 detail records.
    EXPECT_EQ(lines[11].substr(23, 6), "000003");
    // 10025 + 20025 + 30025 = 60075 cents, in 17 digits.
    EXPECT_EQ(lines[11].substr(29, 17), "00000000000060075");
    EXPECT_EQ(lines[12].substr(3, 4), "9999");
    EXPECT_EQ(lines[12].substr(17, 6), "000001");
    // The batch's 11 records plus the file's own header and trailer.
    EXPECT_EQ(lines[12].substr(23, 6), "000013");
  }
}

// Ties the writer to the positions by which a return file's account is found. Offsets in substr
// are one less than positions: 59 is offset 58.
TEST(ConnectorRemittances, TheAccountIsWhereTheReturnRunLooksForIt) {
  // Caixa: the beneficiary in 59-65; Sicoob: account and digit ending at 71; Sicredi: the
  // beneficiary code ending at 71.
  EXPECT_EQ(lines_of(write_remittance(account(BoletoBank::Caixa), three_titles()))[0].substr(58, 7),
            "0123456");
  // Account 56789 and digit 0 are joined as 567890 and filled to seven digits.
  EXPECT_EQ(
      lines_of(write_remittance(account(BoletoBank::Sicoob), three_titles()))[0].substr(64, 7),
      "0567890");
  EXPECT_EQ(
      lines_of(write_remittance(account(BoletoBank::Sicredi), three_titles()))[0].substr(65, 6),
      "123456");
}

// In this layout a title takes one record instead of three segments, so three titles give five
// lines with the header and trailer.
TEST(ConnectorRemittances, ThreeTitlesInDaycovalsCnab400) {
  const auto lines = lines_of(write_remittance(account(BoletoBank::Daycoval), three_titles()));
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 400u);
    // Positions 395 to 400 number the lines from 1, header included, so index 0 must hold 000001.
    EXPECT_EQ(lines[i].substr(394, 6), "00000" + std::to_string(i + 1));
  }
  EXPECT_EQ(lines[0].substr(0, 26), "01REMESSA01COBRANCA       ");
  EXPECT_EQ(lines[0].substr(76, 3), "707");
  EXPECT_EQ(lines[1][0], '1');
  // The year has two digits here, unlike the eight-digit dates of CNAB 240.
  EXPECT_EQ(lines[1].substr(120, 6), "100426");
  EXPECT_EQ(lines[1].substr(126, 13), "0000000010025");
  EXPECT_EQ(lines[4][0], '9');
}

// A return file of `bank` in CNAB 240: the headers, one T and U per title, the trailers.
struct Paid {
  // As the bank writes it, with leading zeros and the check digit.
  const char* our_number;
  const char* movement;
  // In cents. The interest comes on top of paid_cents: 123456 and 150 make a paid total of 123606.
  long long paid_cents, interest_cents;
};

// Record takes positions counted from 1, then a width. Each title adds two detail records, so the
// file has 4 + 2n lines, and the trailers' counts are worked out from seq.
std::string return240(BoletoBank bank, const std::vector<Paid>& titles) {
  const std::string code = bank_code(bank);
  std::vector<std::string> lines;
  // The 2 in position 143 marks a return; a remittance has 1 there.
  lines.push_back(Record(240).num(1, 3, code).num(4, 4, 0).num(8, 1, 0).num(143, 1, 2).text());
  lines.push_back(Record(240).num(1, 3, code).num(4, 4, 1).num(8, 1, 1).alpha(9, 1, "T").text());
  long long seq = 0;
  for (const Paid& p : titles) {
    // T carries the title's identity, due date and face value, with a tariff of 250 cents in
    // positions 199 to 213.
    lines.push_back(Record(240)
                        .num(1, 3, code)
                        .num(4, 4, 1)
                        .num(8, 1, 3)
                        .num(9, 5, ++seq)
                        .alpha(14, 1, "T")
                        .num(16, 2, p.movement)
                        .num(38, 20, p.our_number)
                        .alpha(59, 15, "NF101")
                        .num(74, 8, "10042026")
                        .num(82, 15, p.paid_cents)
                        .num(199, 15, 250)
                        .text());
    // U carries the interest, the total paid and two dates. Due, occurrence and credit dates fall
    // on 10, 11 and 12 April, so a reader that mixed them up would be caught.
    lines.push_back(Record(240)
                        .num(1, 3, code)
                        .num(4, 4, 1)
                        .num(8, 1, 3)
                        .num(9, 5, ++seq)
                        .alpha(14, 1, "U")
                        .num(16, 2, p.movement)
                        .num(18, 15, p.interest_cents)
                        .num(33, 15, 0)
                        .num(48, 15, 0)
                        .num(63, 15, 0)
                        .num(78, 15, p.paid_cents + p.interest_cents)
                        .num(138, 8, "11042026")
                        .num(146, 8, "12042026")
                        .text());
  }
  // The batch header and this trailer count too: for one title seq is 2 and the count is 4.
  lines.push_back(Record(240).num(1, 3, code).num(4, 4, 1).num(8, 1, 5).num(18, 6, seq + 2).text());
  // Adds the file's header and this trailer to the batch: 6 records for one title.
  lines.push_back(Record(240)
                      .num(1, 3, code)
                      .num(4, 4, 9999)
                      .num(8, 1, 9)
                      .num(18, 6, 1)
                      .num(24, 6, seq + 4)
                      .text());
  std::string out;
  // With the two bytes of the line end each line takes 242 bytes, the length the "no trailer" case
  // below cuts off.
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

TEST(ConnectorReturns, SegmentsTAndUGiveEachTitlesOccurrenceAndAmounts) {
  const ReturnFile f = read_return(BoletoBank::Sicoob, 240,
                                   return240(BoletoBank::Sicoob, {{"00000428", "06", 123456, 150},
                                                                  {"00000436", "02", 5000, 0}}));
  ASSERT_EQ(f.refusal, "");
  ASSERT_EQ(f.records.size(), 2u);
  const ReturnRecord& r = f.records[0];
  // Leading zeros are dropped and the check digit stays: 00000428 is read as 428.
  EXPECT_EQ(r.our_number, "428");
  EXPECT_EQ(r.occurrence, "06");
  EXPECT_EQ(r.occurrence_text, "Liquidação");
  EXPECT_EQ(r.document, "NF101");
  EXPECT_EQ(r.title_value, *vb::Currency::parse("1234.56"));
  // The title's 1234.56 plus interest of 1.50, taken from segment U and not from the face value in
  // T.
  EXPECT_EQ(r.paid, *vb::Currency::parse("1236.06"));
  EXPECT_EQ(r.interest, *vb::Currency::parse("1.50"));
  EXPECT_EQ(r.tariff, *vb::Currency::parse("2.50"));
  EXPECT_EQ(r.occurrence_date, "2026-04-11");
  EXPECT_EQ(r.credit_date, "2026-04-12");
  EXPECT_EQ(f.records[1].occurrence, "02");
}

TEST(ConnectorReturns, AFaultyFileIsRefusedWholeAndNamed) {
  const std::string good = return240(BoletoBank::Caixa, {{"140000000000000421", "06", 1000, 0}});
  // Changes one line of the good file and joins the lines again with a bare line feed. Indexes
  // start at 0: file header, batch header, T, U, batch trailer, file trailer.
  auto with_line = [&](std::size_t index, auto change) {
    auto lines = lines_of(good);
    change(lines[index]);
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
  };
  const struct {
    const char* name;
    BoletoBank bank;
    int layout;
    std::string content;
    // A fragment the refusal must contain, so the rest of its wording may change.
    const char* reason;
  } cases[] = {
      {"another bank's file", BoletoBank::Sicredi, 240, good, "não é do banco Sicredi"},
      {"a 400 layout asked of a 240 bank", BoletoBank::Caixa, 400, good,
       "não usa o layout CNAB 400"},
      {"a short line", BoletoBank::Caixa, 240, with_line(2, [](std::string& l) { l.pop_back(); }),
       "linha 3 tem 239 posições"},
      {"a letter in the paid value", BoletoBank::Caixa, 240,
       with_line(3, [](std::string& l) { l[85] = 'X'; }), "valor pago, posições 78 a 92"},
      {"an amount out of bounds", BoletoBank::Caixa, 240,
       with_line(3, [](std::string& l) { l.replace(77, 15, "999999999999999"); }),
       "fora dos limites"},
      {"an impossible date", BoletoBank::Caixa, 240,
       with_line(3, [](std::string& l) { l.replace(145, 8, "31022026"); }), "não existe"},
      {"a T without its U", BoletoBank::Caixa, 240,
       with_line(3, [](std::string& l) { l[13] = 'T'; }), "não tem segmento U"},
      {"a remittance segment", BoletoBank::Caixa, 240,
       with_line(2, [](std::string& l) { l[13] = 'P'; }), "segmento \"P\""},
      {"a wrong record count", BoletoBank::Caixa, 240,
       with_line(5, [](std::string& l) { l.replace(23, 6, "000009"); }), "informa 9 registros"},
      {"no trailer", BoletoBank::Caixa, 240, good.substr(0, good.size() - 242), "trailer"},
      {"not a return", BoletoBank::Caixa, 240, with_line(0, [](std::string& l) { l[142] = '1'; }),
       "não é o header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReturnFile f = read_return(c.bank, c.layout, c.content);
    // One fault empties the whole result, even when the title's own segments are sound.
    EXPECT_TRUE(f.records.empty());
    EXPECT_NE(f.refusal.find(c.reason), std::string::npos) << f.refusal;
  }
}

// One title per record, with the value in positions 153 to 165 and again as the amount paid in 254
// to 266. The tests pass seq themselves so that the order can be broken.
TEST(ConnectorReturns, DaycovalsCnab400Return) {
  auto detail = [](long long seq, const char* our, const char* occurrence, long long paid) {
    return Record(400)
        .num(1, 1, 1)
        .num(63, 11, our)
        .num(109, 2, occurrence)
        .num(111, 6, "110426")
        .alpha(117, 10, "NF101")
        .num(153, 13, paid)
        .num(176, 13, 0)
        .num(228, 13, 0)
        .num(241, 13, 0)
        .num(254, 13, paid)
        .num(267, 13, 0)
        .num(296, 6, "120426")
        .num(395, 6, seq)
        .text();
  };
  // Kept apart from the file text because the good file and the misnumbered one both start with
  // it.
  Record header(400);
  header.alpha(1, 19, "02RETORNO01COBRANCA").num(77, 3, "707").num(395, 6, 1);
  const std::string file = header.text() + "\r\n" + detail(2, "00000000422", "06", 9990) + "\r\n" +
                           Record(400).num(1, 1, 9).num(395, 6, 3).text() + "\r\n";
  const ReturnFile f = read_return(BoletoBank::Daycoval, 400, file);
  ASSERT_EQ(f.refusal, "");
  ASSERT_EQ(f.records.size(), 1u);
  EXPECT_EQ(f.records[0].our_number, "422");
  EXPECT_EQ(f.records[0].paid, *vb::Currency::parse("99.90"));
  EXPECT_EQ(f.records[0].credit_date, "2026-04-12");
  // Out of order: refused.
  const std::string swapped = header.text() + "\r\n" + detail(3, "00000000422", "06", 9990) +
                              "\r\n" + Record(400).num(1, 1, 9).num(395, 6, 3).text() + "\r\n";
  // The lines are numbered 1, 3, 3: the detail says 3 where 2 is due, which is enough to refuse
  // the file.
  EXPECT_NE(read_return(BoletoBank::Daycoval, 400, swapped).refusal.find("fora de ordem"),
            std::string::npos);
}

}  // namespace
}  // namespace connector::test
