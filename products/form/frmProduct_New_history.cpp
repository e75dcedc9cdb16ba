// The product card's history tab and change log.
#include "products/form/frmProduct_New.h"

namespace products {

void frmProduct_New::Add_Change_Log(const std::string& /*product_key*/,
                                    const std::string& /*description*/) {}

void frmProduct_New::Load_Change_Log() {}

void frmProduct_New::Load_History_Inbound(bool /*purchases_only*/) {}

void frmProduct_New::Load_History_Sales_Invoices() {}

void frmProduct_New::Load_History_Sales_Orders() {}

void frmProduct_New::Load_History_Budgets() {}

void frmProduct_New::Load_History_Purchase_Orders() {}

void frmProduct_New::Load_History_Ordered_Balance() {}

void frmProduct_New::optHistorico_Click(int /*index*/) {}

void frmProduct_New::Clear_History() {}

void frmProduct_New::cmdBrowse_Encomendado_Click() {}

}  // namespace products
