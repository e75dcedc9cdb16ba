// A new product takes the company's defaults: the tax situations, unit and IPI framing code by
// the leading characters of their entries, the tax rates and markups; without defaults the IPI
// list stands on "<ITEM NÃO SUJEITO AO IPI>" and nothing of the product shown before stays.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/marn_generic_settings.h"
#include "products/form/tests/product_form_fixture.h"
#include "products/screens/form/frmProduct_New_card_fields.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;
using products::product_form::amount_text;

class ProductFormNewTest : public ProductFormTest {
 protected:
  void set(const std::string& key, const std::string& value) {
    Marn_Generic::SaveSetting(conn(), key, "S", value, key, "MARN");
  }
  static std::string chosen(const ui::ComboBox& list) {
    return list.ListIndex() < 0 ? "<none>" : list.List(list.ListIndex());
  }
  // A product shown before the new one, with a framing code and tax situations of its own.
  std::unique_ptr<frmProduct_New> card_showing_a_product() {
    clear_seeded({"Unit_Measure"});
    conn().execute(
        "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('UNID', 'UNIDADES'),"
        " ('UN', 'UNIDADE')");
    add_product("P1", "A-1", "Parafuso",
                {{"prod_spcei_id", db::Value("999")},
                 {"prod_csti_fkey", db::Value("50")},
                 {"prod_trib_situ", db::Value("10")}});
    auto f = open();
    EXPECT_TRUE(f->VoqLoad("P1"));
    return f;
  }
};

TEST_F(ProductFormNewTest, WithoutDefaultsNothingOfTheProductShownStays) {
  auto f = card_showing_a_product();
  f->VoqNew();
  EXPECT_EQ(chosen(f->cboCST_IPI), "<ITEM NÃO SUJEITO AO IPI>");
  EXPECT_EQ(chosen(f->cboCENQU_IPI), "<none>");
  EXPECT_EQ(chosen(f->cboSituacao_Trib_B), "<none>");
  EXPECT_EQ(chosen(f->cboUnidade), "<none>");
  // The installed settings hold 0 for the rates: the ICMS base stays whole.
  EXPECT_EQ(amount_text(f->txtBase_ICMS), "100.0000");
  EXPECT_EQ(amount_text(f->txtAliquota_ICMS), "0.0000");
}

TEST_F(ProductFormNewTest, DefaultsChooseByLeadingCharacters) {
  set("CAD_PROD_DEFA_CST_ICMS_B", "10");
  set("CAD_PROD_DEFA_CST_IPI", "99");
  set("CAD_PROD_DEFA_CENQU_IPI", "999");
  set("CAD_PROD_DEFA_UN", "UN");
  set("CAD_PROD_DEFA_CST_PIS", "7");  // two characters are compared: matches nothing
  set("CAD_PROD_DEFA_ALIQ_ICMS", "18");
  set("CAD_PROD_DEFA_ALIQ_BASE_ICMS", "61,11");
  set("CAD_PROD_DEFA_MK_1", "35,5");
  auto f = card_showing_a_product();
  f->VoqNew();
  EXPECT_EQ(chosen(f->cboSituacao_Trib_B).substr(0, 2), "10");
  EXPECT_EQ(chosen(f->cboCST_IPI).substr(0, 2), "99");
  EXPECT_EQ(chosen(f->cboCENQU_IPI).substr(0, 3), "999");
  EXPECT_EQ(chosen(f->cboUnidade).substr(0, 4), "UN -") << "not the entry UNID";
  EXPECT_EQ(chosen(f->cboCST_PIS), "<none>");
  EXPECT_EQ(amount_text(f->txtAliquota_ICMS), "18.0000");
  EXPECT_EQ(amount_text(f->txtBase_ICMS), "61.1100");
  EXPECT_EQ(amount_text(f->txtMark_Up_1), "35.5000");
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeNew);
}

// The copy box of the short name is ticked again for a new product unless the company keeps
// the short name apart ("PROD_NO_SYNC_DESC_ALIA" = "1"), whatever the user left before.
TEST_F(ProductFormNewTest, TheShortNameFollowsTheDescriptionUnlessKeptApart) {
  for (const char* setting : {"", "1"}) {
    SCOPED_TRACE(setting);
    set("PROD_NO_SYNC_DESC_ALIA", setting);
    auto f = open();
    f->chkCopiarDescricao.SetValue(0);
    f->VoqNew();
    EXPECT_EQ(f->chkCopiarDescricao.Value(), *setting == '\0' ? 1 : 0);
  }
}

}  // namespace
}  // namespace product_form_test
