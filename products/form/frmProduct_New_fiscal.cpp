// The product card's fiscal histories, tax situation codes, fuel codes and code patterns.
#include "products/form/frmProduct_New.h"

namespace products {

void frmProduct_New::Load_Fiscal_Histories(const std::string& /*product_key*/) {}

void frmProduct_New::Add_Fiscal_History_Item(const std::string& /*history_id*/,
                                             const std::string& /*applies_to*/,
                                             const std::string& /*movement_type*/) {}

void frmProduct_New::Save_Fiscal_Histories(const std::string& /*product_key*/) {}

void frmProduct_New::cmdHistorico_Adicionar_Click() {}

void frmProduct_New::cmdHistorico_Remover_Click() {}

void frmProduct_New::Load_ANP_Codes() {}

void frmProduct_New::cboAgenteExtintor_Click() {}

void frmProduct_New::cboCST_PIS_Click() {}

void frmProduct_New::cboCST_COFINS_Click() {}

void frmProduct_New::cboCST_IPI_Click() {}

void frmProduct_New::cboPadrao_Click() {}

}  // namespace products
