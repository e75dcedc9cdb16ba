// The import declaration model: positions, the searches by number (trimmed, exact, the first
// of equal numbers), removal moving the later declarations up, and the additions' reset.
#include <gtest/gtest.h>

#include "platform/vb/error.h"
#include "purchasing/inbound/audit/Cls_DI.h"

namespace purchasing::import {
namespace {

Cls_DI_Detail declaration(const char* number, const char* exporter) {
  Cls_DI_Detail d;
  d.Numero = number;
  d.Codigo_Exportador = exporter;
  return d;
}

TEST(ImportDeclarationModel, AnEmptyListFindsNothingAndRemovesNothing) {
  Cls_DI di;
  // Any value other than 0 and 1 serves; it shows that a failed search leaves the caller's index
  // untouched.
  int index = 7;
  EXPECT_EQ(di.Count(), 0);
  EXPECT_FALSE(di.Procura_DI("123"));
  EXPECT_EQ(di.Get_DI("123", index), nullptr);
  EXPECT_EQ(index, 7);
  EXPECT_FALSE(di.Remover_DI("123"));
  // Positions start at 1, and one beyond the count raises an error instead of returning an empty
  // declaration.
  EXPECT_THROW(di.Item(1), vb::RuntimeError);
}

TEST(ImportDeclarationModel, NumbersAreComparedTrimmedAndExactlyAndTheFirstIsTaken) {
  Cls_DI di;
  di.Adicionar_DI(declaration("  123  ", "A"));
  di.Adicionar_DI(declaration("abc", "B"));
  di.Adicionar_DI(declaration("123", "C"));
  EXPECT_TRUE(di.Procura_DI("123"));
  EXPECT_FALSE(di.Procura_DI("ABC"));
  int index = 0;
  // Blanks are ignored on both sides: " 123" finds the declaration entered as "  123  ".
  ASSERT_NE(di.Get_DI(" 123", index), nullptr);
  EXPECT_EQ(di.Get_DI("123", index)->Codigo_Exportador, "A");
  EXPECT_EQ(index, 1);
  // Takes out A only. B moves from position 2 to 1 and C from 3 to 2, so the same search now finds
  // C and gives index 2.
  EXPECT_TRUE(di.Remover_DI("123"));
  ASSERT_EQ(di.Count(), 2);
  EXPECT_EQ(di.Item(1).Codigo_Exportador, "B");
  EXPECT_EQ(di.Get_DI("123", index)->Codigo_Exportador, "C");
  EXPECT_EQ(index, 2);
  EXPECT_THROW(di.Item(3), vb::RuntimeError);
}

TEST(ImportDeclarationModel, ResettingTheAdditionsKeepsAnAdditionTakenBefore) {
  Cls_DI_Detail d;
  d.Add_Adicoes({1, "FAB", 2.5, ""});
  d.Add_Adicoes({1, "FAB2", 0, "DB1"});  // the same number twice is kept
  EXPECT_EQ(d.Count_Adicoes(), 2);
  // Held by value on purpose; a reference into the list would not outlive the reset on the next
  // line.
  const Cls_DI_Detail_Adicoes taken = d.Adicoes(2);
  d.Reset_Adicoes();
  EXPECT_EQ(d.Count_Adicoes(), 0);
  EXPECT_EQ(taken.Numero_Drawback, "DB1");
  EXPECT_THROW(d.Adicoes(1), vb::RuntimeError);
}

}  // namespace
}  // namespace purchasing::import
