// The product card's compact arrangement of its tallest page, laid over the construction's
// layout before the card is first shown, so the card fits a 1366 x 768 screen with a title bar.
#pragma once

namespace products {

class frmProduct_New;

namespace product_form {

void arrange_card(frmProduct_New& form);

}  // namespace product_form
}  // namespace products
