// The outgoing document's header and collections.
#include <gtest/gtest.h>

#include "fiscal/invoice_model/nota_fiscal_memo.h"
#include "fiscal/tests/nota_fiscal_fixture.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace fiscal::test {
namespace {

using voq::test::error_of;

class NotaFiscalModel : public NotaFiscalTest {};

TEST_F(NotaFiscalModel, NewDocumentIsEmptyAndKeepsTheCountryTrimmedInUpperCase) {
  Cls_NotaFiscal doc;
  EXPECT_EQ(doc.Count(), 0);
  EXPECT_EQ(doc.Memo_Count(), 0);
  EXPECT_EQ(doc.Other_Taxes_Count(), 0);
  EXPECT_EQ(doc.Desconto_ICMS(), vb::Currency());
  doc.Pais_Destino("  argentina ");
  EXPECT_EQ(doc.Pais_Destino(), "ARGENTINA");
  doc.Estado_Destino("rj");
  EXPECT_EQ(doc.Estado_Destino(), "rj");
}

TEST_F(NotaFiscalModel, ItemsKeepTheirOrderAndTheCallersObjects) {
  auto doc = document({{"A"}, {"B"}, {"C"}});
  doc->Remove_Item(2);
  ASSERT_EQ(doc->Count(), 2);
  EXPECT_EQ(doc->Item(2), items[2]);  // the former third item moved up
  doc->Add_Item(items[0]);            // the same object again is held twice
  EXPECT_EQ(doc->Count(), 3);
  EXPECT_EQ(doc->Item(3), doc->Item(1));
}

TEST_F(NotaFiscalModel, PositionsOutsideTheCollectionRaiseTheCollectionErrorAndChangeNothing) {
  auto doc = document({{"A"}, {"B"}});
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"Item(0)", [&] { doc->Item(0); }},
      {"Item(Count + 1)", [&] { doc->Item(3); }},
      {"Remove_Item(0)", [&] { doc->Remove_Item(0); }},
      {"Remove_Item(Count + 1)", [&] { doc->Remove_Item(3); }},
      {"Memo(1)", [&] { doc->Memo(1); }},
      {"Other_Taxes(1)", [&] { doc->Other_Taxes(1); }},
  };
  for (const auto& [name, call] : calls) {
    EXPECT_EQ(error_of(call), vb::kSubscriptOutOfRange) << name;
    EXPECT_EQ(doc->Count(), 2) << name;
  }
}

TEST_F(NotaFiscalModel, MoreThan32767ItemsCannotBeCounted) {
  Cls_NotaFiscal doc;
  auto item = std::make_shared<Cls_NotaFiscal_Item>(doc.Item_Document());
  for (int i = 0; i < 32767; ++i) doc.Add_Item(item);
  EXPECT_EQ(doc.Count(), 32767);
  doc.Add_Item(item);
  EXPECT_EQ(error_of([&] { doc.Count(); }), vb::kOverflow);
}

}  // namespace
}  // namespace fiscal::test
