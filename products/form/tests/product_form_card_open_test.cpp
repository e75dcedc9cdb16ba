// The product card opens empty, in mode 0, with its caption.
#include <gtest/gtest.h>

#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

TEST_F(ProductFormTest, OpensEmptyInModeZero) {
  auto f = open();
  EXPECT_EQ(f->iFormMode, products::frmProduct_New::kModeEmpty);
  EXPECT_TRUE(f->sCurrentKey.empty());
  EXPECT_EQ(f->Caption(), "Produtos e Serviços");
}

}  // namespace
}  // namespace product_form_test
