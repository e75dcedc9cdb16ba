// The product card's look-up fields.
#include "products/form/frmProduct_New.h"

namespace products {

void frmProduct_New::perCliente_Search(std::string& /*Key*/, bool& /*Found*/, int /*Mode*/) {}

void frmProduct_New::perCliente_Clear() {}

void frmProduct_New::perFornecedor_Search(std::string& /*Key*/, bool& /*Found*/, int /*Mode*/) {}

void frmProduct_New::perFornecedor_Clear() {}

void frmProduct_New::perFabricante_Search(std::string& /*Key*/, bool& /*Found*/, int /*Mode*/) {}

void frmProduct_New::perFamily_Search(std::string& /*Key*/, bool& /*Found*/, int /*Mode*/) {}

void frmProduct_New::perLista_Servico_Search(std::string& /*Key*/, bool& /*Found*/, int /*Mode*/) {}

void frmProduct_New::perProduto_Similar_Search(std::string& /*Key*/, bool& /*Found*/,
                                               int /*Mode*/) {}

}  // namespace products
