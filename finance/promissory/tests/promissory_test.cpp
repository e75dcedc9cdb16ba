// The promissory note record on the real database: a new note takes the server's key, a note
// saved over a key that names no note or deleted when it is not there is reported so, and its
// texts are kept exactly.
#include <gtest/gtest.h>

#include "finance/promissory/Cls_Promissory.h"
#include "finance/tests/finance_test_fixture.h"

namespace finance::test {
namespace {

using promissory::Cls_Promissory;

class PromissoryTest : public FinanceTest {};

TEST_F(PromissoryTest, ANoteIsSavedLoadedAndDeletedAndMissingKeysAreReported) {
  Cls_Promissory note;
  note.Documento = "NP 1'2";
  note.Vencimento = vb::DateTime::from_parts(2026, 4, 10, 8, 30, 0);
  note.Valor = money("1234.5678");
  note.Favorecido = "EMPRESA MODELO";
  ASSERT_TRUE(note.VoqSave());
  ASSERT_FALSE(note.CurrentKey.empty());
  const std::string key = note.CurrentKey;

  Cls_Promissory loaded;
  EXPECT_FALSE(loaded.VoqLoad("NAO-EXISTE"));
  ASSERT_TRUE(loaded.VoqLoad(key));
  EXPECT_EQ(loaded.Documento, "NP 1'2");
  EXPECT_EQ(loaded.Valor, money("1234.5678"));
  EXPECT_EQ(loaded.Vencimento, vb::DateTime::from_parts(2026, 4, 10, 8, 30, 0));
  EXPECT_EQ(text("SELECT pryd_regi_date::text FROM Promissory_Document"), "1899-12-30 00:00:00");
  loaded.Memo = "PAGO";
  EXPECT_TRUE(loaded.VoqSave());
  EXPECT_EQ(count("SELECT count(*) FROM Promissory_Document"), 1);

  Cls_Promissory gone;
  gone.CurrentKey = "NAO-EXISTE";
  EXPECT_FALSE(gone.VoqSave());
  EXPECT_FALSE(gone.VoqDelete("NAO-EXISTE"));
  EXPECT_TRUE(gone.VoqDelete(key));
  EXPECT_EQ(count("SELECT count(*) FROM Promissory_Document"), 0);
}

}  // namespace
}  // namespace finance::test
