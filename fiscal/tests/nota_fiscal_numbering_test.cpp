// The numbering sequences of outgoing documents: the next number follows the numbers stored,
// is taken only inside a transaction, is never handed to two workstations, and a rolled-back
// save gives its number back.
#include "fiscal/saved_document/nota_fiscal_numbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/testing/support.h"

namespace fiscal {
namespace {

using voq::test::error_of;

class NotaFiscalNumberingTest : public voq::test::SessionTest {
 protected:
  void document(const std::string& key, const std::string& series, const db::Value& number,
                const db::Value& nsu = db::Value::null()) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb, fiou_nsu) "
        "VALUES ($1, $2, $3, $4::numeric)",
        {db::Value(key), db::Value(series), number, nsu});
  }
  void extension(const std::string& document, int rps, int batch,
                 const db::Value& group = db::Value::null()) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfse_numero_rps, "
        "fiex_nfse_lote_interno, fiex_grupo_fiou_fkey) VALUES ($1, $2, $3, $4)",
        {db::Value(document), db::Value(rps), db::Value(batch), group});
  }
  // One number taken in a transaction of its own on the session's connection.
  template <class Fn>
  std::string taken(Fn&& fn) {
    Marn_Generic::TransactionScope tx("numbering test");
    std::string n = fn();
    tx.commit();
    return n;
  }
};

TEST_F(NotaFiscalNumberingTest, NextNumbersFollowTheStoredNumbersOfEachRule) {
  // NF-e series 1: numbers with letters and other series do not count.
  document("N1", "1", "0000000041");
  document("N2", "1", "0000000102");
  document("N3", "1", "00000A0500");
  document("N4", "2", "0000000900");
  // A series matches in any case.
  document("N5", "b", "0000000300");
  // NSU over every series; a null NSU counts as nothing.
  document("S1", "3", db::Value::null(), "7");
  document("S2", "4", db::Value::null(), "7");
  // Coupons: three characters and seven digits; an all-digit tail after letters counts.
  document("C1", "ECF", "ECF0000125");
  document("C2", "ECF", "ECF0000099");
  document("C3", "ECF", "ECFAB00999");
  document("C4", "ecf", "ECF0000130");
  // Group documents: only documents some extension names as its group.
  document("G1", "G", "GRP0000009");
  document("G2", "G", "GRP0000010");
  document("G3", "G", "GRP0000500");  // no member: not a group document
  extension("M1", 0, 0, "G1");
  extension("M2", 0, 0, "G2");
  // RPS and batches per series.
  document("R1", "RPS", "1");
  document("R2", "RPS", "2");
  document("R3", "RPS", "3");
  extension("R1", 0, 4);
  extension("R2", 15, 4);
  extension("R3", 16, 5);

  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_NFE_Number("1"); }), "103");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_NFE_Number("9"); }), "1");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_NFE_Number("B"); }), "301");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNSU(); }), "8");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_ECF_Number("ECF"); }), "131");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_Group_Number(); }), "11");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_NFSE_RPS("RPS"); }), "17");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_NFSE_Lote_Interno_Envio("RPS"); }), "6");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_NFSE_RPS("1"); }), "1");
}

TEST_F(NotaFiscalNumberingTest, EmptyTablesStartEverySequenceAtOne) {
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNSU(); }), "1");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_Group_Number(); }), "1");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_ECF_Number("1"); }), "1");
}

TEST_F(NotaFiscalNumberingTest, AGroupNumberNotEndingInANumberFailsTheGroupSequence) {
  document("G1", "G", "GRP0000009");
  document("G2", "G", "GRP00000XY");  // the highest as text
  extension("M1", 0, 0, "G1");
  extension("M2", 0, 0, "G2");
  EXPECT_FALSE(
      error_of([&] { taken([] { return Cls_NotaFiscal::GetNext_Group_Number(); }); }).nothing());
}

TEST_F(NotaFiscalNumberingTest, StoredNumbersAndTheCounterBothCount) {
  document("A", "1", "0000000005");
  const std::string first = taken([] { return Cls_NotaFiscal::GetNext_NFE_Number("1"); });
  EXPECT_EQ(first, "6");
  // A number taken but not stored still moves the sequence on (it was handed out) ...
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_NFE_Number("1"); }), "7");
  // ... and a number written by some other path above the counter is not handed out again.
  document("B", "1", "0000000050");
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_NFE_Number("1"); }), "51");
}

TEST_F(NotaFiscalNumberingTest, ARolledBackSaveGivesItsNumberBack) {
  document("A", "1", "0000000010");
  {
    Marn_Generic::TransactionScope tx("failed save");
    const std::string n = Cls_NotaFiscal::GetNext_NFE_Number("1");
    EXPECT_EQ(n, "11");
    Session().Connection().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb) "
        "VALUES ('B', '1', lpad($1, 10, '0'))",
        {db::Value(n)});
    // The save fails here: the scope rolls back.
  }
  EXPECT_EQ(taken([] { return Cls_NotaFiscal::GetNext_NFE_Number("1"); }), "11");
}

TEST_F(NotaFiscalNumberingTest, OutsideATransactionNothingIsTaken) {
  EXPECT_FALSE(error_of([] { Cls_NotaFiscal::GetNSU(); }).nothing());
  const db::Value rows =
      conn().open("SELECT count(*) FROM Fiscal_Document_Out_Counter").Fields(0).Value();
  EXPECT_EQ(rows.as_integer(), 0);
}

// Several workstations save documents of one series, and of another one, at once: every
// number is taken once, with no gap, whether the counter exists yet or not.
TEST_F(NotaFiscalNumberingTest, WorkstationsNumberingOneSeriesNeverShareANumber) {
  document("OLD", "1", "0000000100");
  constexpr int kWorkstations = 6;
  constexpr int kEach = 8;
  std::mutex m;
  std::vector<long long> numbers;
  run_on_workstations(kWorkstations, [&](int station, db::Connection& c) {
    for (int k = 0; k < kEach; ++k) {
      c.begin_transaction();
      const std::int64_t n = take_document_number(c, DocumentSequence::NfeNumber, "1");
      const std::int64_t other = take_document_number(c, DocumentSequence::NfeNumber, "2");
      c.execute(
          "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb) VALUES "
          "($1, '1', lpad($2::text, 10, '0')), ($3, '2', lpad($4::text, 10, '0'))",
          {db::Value("W" + std::to_string(station) + "-" + std::to_string(k)),
           db::Value(static_cast<long long>(n)),
           db::Value("X" + std::to_string(station) + "-" + std::to_string(k)),
           db::Value(static_cast<long long>(other))});
      c.commit();
      std::lock_guard lock(m);
      numbers.push_back(n);
    }
  });
  std::sort(numbers.begin(), numbers.end());
  std::vector<long long> expected;
  for (int i = 1; i <= kWorkstations * kEach; ++i) expected.push_back(100 + i);
  EXPECT_EQ(numbers, expected);
  const db::Value distinct = conn()
                                 .open(
                                     "SELECT count(DISTINCT fiou_docu_numb) FROM "
                                     "Fiscal_Document_Out WHERE fiou_seri = '2'")
                                 .Fields(0)
                                 .Value();
  EXPECT_EQ(distinct.as_integer(), kWorkstations * kEach);
}

}  // namespace
}  // namespace fiscal
