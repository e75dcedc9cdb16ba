// The IBS and CBS inputs the calculation gives every item: switches, situation code and
// classification (the movement type's, else the product's), and what the classification says.
#include <gtest/gtest.h>

#include "fiscal/tests/nota_fiscal_fixture.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace fiscal::test {
namespace {

using voq::test::error_of;

// These tests set IBS/CBS codes and switches on the movement type and the product, calculate a
// one-item document and read the resulting codes, reductions and rates from the item. The
// classification is looked up in its table, which decides whether the regular-taxation codes are
// filled and which reductions apply. Presets placed on the item before the calculation show
// whether a value was overwritten or left alone. The last test checks how far a calculation gets
// before a NULL switch stops it.
class NotaFiscalIbsCbsClass : public NotaFiscalTest {
 protected:
  void SetUp() override {
    NotaFiscalTest::SetUp();
    product_with("OWN", "",
                 {{"prod_IBSCBS_cstic_id", "200"}, {"prod_IBSCBS_cClassTrib", "200001"}});
    product("NONE");
    // 200001 carries the regular-taxation group and reductions read with two decimals.
    update(
        "SPED_NFe_cClassTrib_IBS_CBS", "cltrib_cClassTrib", "200001",
        {{"cltrib_ind_gTribRegular", "1"}, {"cltrib_pRedIBS", "60.555"}, {"cltrib_pRedCBS", "40"}});
  }

  // One item of the product, its regular codes and reductions preset to show what is kept.
  std::unique_ptr<Cls_NotaFiscal> sale(const std::string& prod) {
    // The presets must go in between building and calculating. A result of "X" or 7 then means the
    // calculation never wrote the field, whereas "" or 0 means it cleared it.
    auto doc = document({{prod}});
    items[0]->IBSCBS_gTribRegular_CSTReg("X");
    items[0]->IBSCBS_gTribRegular_cClassTribReg("X");
    items[0]->IBSCBS_pRedIBS(7);
    items[0]->IBSCBS_pRedCBS(7);
    calculate(*doc);
    return doc;
  }
};

TEST_F(NotaFiscalIbsCbsClass, CodesComeFromTheMovementTypeElseTheProduct) {
  // The regular codes come from the product even when the classification comes from the movement
  // type: type codes 000 and 200001 with product OWN give regular codes 200 and 200001. For NONE
  // they are therefore empty, though the reductions still apply.
  struct Case {
    const char* name;
    const char* moty_cst;
    const char* moty_class;
    const char* prod;
    const char *cst, *class_trib, *cst_reg, *class_reg;
    double red_ibs, red_cbs;
  } cases[] = {
      {"the product's own", "", "", "OWN", "200", "200001", "200", "200001", 60.55, 40},
      {"the type's for every item", "000", "000001", "OWN", "000", "000001", "", "", 0, 0},
      {"the type's group, the product's codes", "000", "200001", "OWN", "000", "200001", "200",
       "200001", 60.55, 40},
      {"a group for a product without codes", "", "200001", "NONE", "", "200001", "", "", 60.55,
       40},
      {"a classification not in the table", "", "999999", "OWN", "200", "999999", "", "", 0, 0},
      {"no classification keeps the rest", "", "", "NONE", "", "", "X", "X", 7, 7},
  };
  for (const auto& c : cases) {
    movement_type(kMoty,
                  {{"moty_IBSCBS_cst", c.moty_cst}, {"moty_IBSCBS_cClassTrib", c.moty_class}});
    auto doc = sale(c.prod);
    const auto& item = *items[0];
    EXPECT_EQ(item.IBSCBS_CST(), c.cst) << c.name;
    EXPECT_EQ(item.IBSCBS_cClassTrib(), c.class_trib) << c.name;
    EXPECT_EQ(item.IBSCBS_gTribRegular_CSTReg(), c.cst_reg) << c.name;
    EXPECT_EQ(item.IBSCBS_gTribRegular_cClassTribReg(), c.class_reg) << c.name;
    EXPECT_DOUBLE_EQ(item.IBSCBS_pRedIBS(), c.red_ibs) << c.name;
    EXPECT_DOUBLE_EQ(item.IBSCBS_pRedCBS(), c.red_cbs) << c.name;
  }
}

TEST_F(NotaFiscalIbsCbsClass, EachTaxIsComputedByItsOwnSwitchWithTheReduction) {
  movement_type(kMoty, {{"moty_calc_ibs", "1"}, {"moty_calc_cbs", "0"}});
  sale("OWN");
  EXPECT_DOUBLE_EQ(items[0]->IBSCBS_pIBSUF(), 0.1);
  // The reduction is the cut 60.55, not the stored 60.555, so the effective rate is 0.1 * 0.3945 =
  // 0.03945.
  EXPECT_NEAR(items[0]->IBSCBS_gIBSUF_gRed_pAliqEfet(), 0.1 * (1 - 60.55 / 100), 1e-9);
  EXPECT_DOUBLE_EQ(items[0]->IBSCBS_pCBS(), 0);

  movement_type(kMoty, {{"moty_calc_ibs", "0"}, {"moty_calc_cbs", "1"}});
  sale("NONE");
  EXPECT_DOUBLE_EQ(items[0]->IBSCBS_pIBSUF(), 0);
  EXPECT_DOUBLE_EQ(items[0]->IBSCBS_pCBS(), 0.9);
}

TEST_F(NotaFiscalIbsCbsClass, ANullSwitchEndsTheCalculationAfterCfopsAndMemoEntries) {
  const int site_history = history("Da filial");
  site("001", "SP", "", {{"site_hifs_id", std::to_string(site_history)}});
  for (const char* column : {"moty_calc_ibs", "moty_calc_cbs"}) {
    // Columns are written in order, so the final pair replaces the "0" given just above to the
    // same switch and leaves the other switch valid.
    movement_type(kMoty, {{"moty_cfop_code", "5102"},
                          {"moty_calc_ibs", "0"},
                          {"moty_calc_cbs", "0"},
                          {column, "NULL"}});
    auto doc = document({{"OWN"}});
    EXPECT_EQ(error_of([&] { calculate(*doc); }), vb::kInvalidUseOfNull) << column;
    EXPECT_EQ(items[0]->CFOP(), "5102") << column;
    ASSERT_EQ(doc->Memo_Count(), 1) << column;
    EXPECT_EQ(doc->Memo(1)->Hifs_Pkey, std::to_string(site_history)) << column;
    // The product has a classification of its own, so an empty one here shows that the error came
    // before the codes were assigned.
    EXPECT_EQ(items[0]->IBSCBS_cClassTrib(), "") << column;
  }
}

}  // namespace
}  // namespace fiscal::test
