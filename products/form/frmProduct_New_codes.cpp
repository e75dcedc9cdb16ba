// The product card's customer and supplier codes, similar products, navigation and searches,
// and its nature, code, classification and stock-level fields.
#include "products/form/frmProduct_New.h"

namespace products {

void frmProduct_New::Load_Mascaras_Cliente(const std::string& /*product_key*/) {}

void frmProduct_New::Load_Mascaras_Fornecedor(const std::string& /*product_key*/) {}

void frmProduct_New::Load_Similares(const std::string& /*product_key*/) {}

void frmProduct_New::Save_Mascaras_Cliente(const std::string& /*product_key*/) {}

void frmProduct_New::Save_Mascaras_Fornecedor(const std::string& /*product_key*/) {}

void frmProduct_New::Save_Similares(const std::string& /*product_key*/) {}

void frmProduct_New::cmdMascara_Cliente_Add_Click() {}

void frmProduct_New::cmdMascara_Cliente_Alterar_Click() {}

void frmProduct_New::cmdMascara_Cliente_Remover_Click() {}

void frmProduct_New::cmdMascara_Fornecedor_Add_Click() {}

void frmProduct_New::cmdMascara_Fornecedor_Alterar_Click() {}

void frmProduct_New::cmdMascara_Fornecedor_Remover_Click() {}

void frmProduct_New::cmdSimilar_Add_Click() {}

void frmProduct_New::cmdSimilar_Remove_Click() {}

std::string frmProduct_New::Find_Product_Key(int /*direction*/, const std::string& /*column*/,
                                             const std::string& /*value*/) {
  return {};
}

void frmProduct_New::cmdSearch_Codigo_Click(int /*index*/) {}

void frmProduct_New::cmdSearch_Descricao_Click(int /*index*/) {}

void frmProduct_New::cmdSearch_Code_Click(int /*index*/) {}

void frmProduct_New::cmdGTIN_Click() {}

void frmProduct_New::Show_Cubage() {}

void frmProduct_New::Show_Minimum_Stock() {}

void frmProduct_New::Show_Stock_Balances(const std::string& /*product_key*/) {}

void frmProduct_New::Calcular_Cubagem() {}

void frmProduct_New::Calcular_Estoque_Minimo() {}

void frmProduct_New::mskNCM_LostFocus() {}

void frmProduct_New::optCodigo_Padrao_Click() {}

void frmProduct_New::optNatureza_Produto_Click() {}

void frmProduct_New::optNatureza_Servico_Click() {}

void frmProduct_New::chkCopiarDescricao_Click() {}

void frmProduct_New::txtCodigo_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}

void frmProduct_New::txtCodigo_KeyPress(int& /*KeyAscii*/) {}

void frmProduct_New::txtCodigoResumido_KeyPress(int& /*KeyAscii*/) {}

void frmProduct_New::txtDescricao_Change() {}

void frmProduct_New::txtDescricao_LostFocus() {}

void frmProduct_New::txtBase_ICMS_Change() {}

void frmProduct_New::txtAliquota_ICMS_Change() {}

void frmProduct_New::txtAliquota_IPI_Change() {}

void frmProduct_New::txtAliquota_ISS_Change() {}

void frmProduct_New::txtAliquota_PIS_Change() {}

void frmProduct_New::txtAliquota_COFINS_Change() {}

void frmProduct_New::txtCubagem_Change() {}

void frmProduct_New::txtDemanda_Mensal_Change() {}

void frmProduct_New::txtEstoque_Seguranca_Change() {}

void frmProduct_New::txtLead_Time_Change() {}

void frmProduct_New::txtQtde_Minima_Change() {}

void frmProduct_New::txtQtde_Minima_Copia_Change() {}

void frmProduct_New::txtQtde_Maxima_Change() {}

void frmProduct_New::txtQtde_Maxima_Copia_Change() {}

}  // namespace products
