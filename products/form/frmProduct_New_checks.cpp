// The product card's checks before saving and their authorisation.
#include "products/form/frmProduct_New.h"

namespace products {

bool frmProduct_New::Validate_Product() { return false; }

}  // namespace products
