// The product card's cost and sale-price formulas, price lists and their synchronisation, and
// the cost composition and price formation grids.
#include "products/form/frmProduct_New.h"

namespace products {

void frmProduct_New::Calcular_Custo_Reposicao(const std::string& /*formula_key*/,
                                              bool /*synchronise*/) {}

void frmProduct_New::Calcular_Preco_Venda(const std::string& /*formula_key*/,
                                          const std::array<bool, 10>& /*lists*/) {}

void frmProduct_New::Carregar_Parametros_CR(const std::string& /*product_key*/) {}

void frmProduct_New::Carregar_Parametros_PV(const std::string& /*product_key*/) {}

void frmProduct_New::Salvar_Formacao_Custo(const std::string& /*product_key*/) {}

void frmProduct_New::Atualizar_Amarracao() {}

void frmProduct_New::Atualizar_Sinc_Listas() {}

void frmProduct_New::Carregar_Nomes_Listas() {}

void frmProduct_New::panPrice_Name_DblClick(int /*n*/) {}

void frmProduct_New::chkSinc_Lista_1_Click() {}

void frmProduct_New::chkSinc_Lista_2_Click() {}

void frmProduct_New::chkSinc_Lista_3_Click() {}

void frmProduct_New::chkSinc_Lista_4_Click() {}

void frmProduct_New::chkSinc_Lista_5_Click() {}

void frmProduct_New::chkSinc_Lista_6_Click() {}

void frmProduct_New::chkSinc_Lista_7_Click() {}

void frmProduct_New::chkSinc_Lista_8_Click() {}

void frmProduct_New::chkSinc_Lista_9_Click() {}

void frmProduct_New::chkSinc_Lista_10_Click() {}

void frmProduct_New::grd_Formacao_Custo_DblClick() {}

void frmProduct_New::grd_Formacao_Custo_KeyPress(int& /*KeyAscii*/) {}

void frmProduct_New::grd_Formacao_Preco_DblClick() {}

void frmProduct_New::grd_Formacao_Preco_KeyPress(int& /*KeyAscii*/) {}

void frmProduct_New::TxtCell_FormacaoCusto_KeyPress(int& /*KeyAscii*/) {}

void frmProduct_New::TxtCell_FormacaoCusto_LostFocus() {}

void frmProduct_New::TxtCell_FormacaoPreco_KeyPress(int& /*KeyAscii*/) {}

void frmProduct_New::TxtCell_FormacaoPreco_LostFocus() {}

void frmProduct_New::tabCusto_SelectedChanged() {}

void frmProduct_New::tabProduto_SelectedChanged() {}

void frmProduct_New::tabFichaTecnica_SelectedChanged() {}

void frmProduct_New::txtPreco_Tabela_LostFocus() {}

void frmProduct_New::txtCusto_Moeda_Estrangeira_LostFocus() {}

void frmProduct_New::txtNacionalizacao_LostFocus() {}

void frmProduct_New::txtCusto_Reposicao_LostFocus() {}

void frmProduct_New::txtMark_Up_1_LostFocus() {}

void frmProduct_New::txtMark_Up_2_LostFocus() {}

void frmProduct_New::txtMark_Up_3_LostFocus() {}

void frmProduct_New::txtMark_Up_4_LostFocus() {}

void frmProduct_New::txtMark_Up_5_LostFocus() {}

void frmProduct_New::txtMark_Up_6_LostFocus() {}

void frmProduct_New::txtMark_Up_7_LostFocus() {}

void frmProduct_New::txtMark_Up_8_LostFocus() {}

void frmProduct_New::txtMark_Up_9_LostFocus() {}

void frmProduct_New::txtMark_Up_10_LostFocus() {}

void frmProduct_New::txtPreco_Venda_1_LostFocus() {}

void frmProduct_New::txtPreco_Venda_2_LostFocus() {}

void frmProduct_New::txtPreco_Venda_3_LostFocus() {}

void frmProduct_New::txtPreco_Venda_4_LostFocus() {}

void frmProduct_New::txtPreco_Venda_5_LostFocus() {}

void frmProduct_New::txtPreco_Venda_6_LostFocus() {}

void frmProduct_New::txtPreco_Venda_7_LostFocus() {}

void frmProduct_New::txtPreco_Venda_8_LostFocus() {}

void frmProduct_New::txtPreco_Venda_9_LostFocus() {}

void frmProduct_New::txtPreco_Venda_10_LostFocus() {}

}  // namespace products
