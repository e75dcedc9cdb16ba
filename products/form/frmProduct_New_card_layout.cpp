#include "products/form/frmProduct_New_card_layout.h"

#include "platform/ui/placement.h"
#include "products/form/frmProduct_New.h"

namespace products::product_form {

void arrange_card(frmProduct_New& f) {
  // The cost formation: the table price and its formula share a row.
  ui::Placement cost_formula(f.fraFormulacao_Custo);
  cost_formula.row().field("Preço de Tabela:", f.txtPreco_Tabela).field("Fórmula:", f.cboFormulaCR);
  cost_formula.wide(f.grd_Formacao_Custo);
  cost_formula.row()
      .field("Pré Custo de Reposição:", f.panPre_Custo_Reposicao)
      .field(f.chkFormacao_Sincronizar_Custo);

  // The taxes: the benefit code beside the ICMS rates, the transparency rate beside PIS and
  // COFINS.
  ui::Placement taxes(f.tabFiscal, 0);
  taxes.row()
      .field("%ICMS Alíquota Interna:", f.txtAliquota_ICMS)
      .field("%ICMS Base de Cálculo:", f.txtBase_ICMS)
      .field(f.lblIVA, f.txtIVA)
      .field("cBenef:", f.txtCodigo_cBenef);
  taxes.field("Origem:", f.cboSituacao_Trib_A);
  taxes.field("Situação Tributária:", f.cboSituacao_Trib_B);
  taxes.field("CSOSN:", f.cboCSON);
  taxes.row().field("%IPI Alíquota:", f.txtAliquota_IPI).field("CST IPI:", f.cboCST_IPI);
  taxes.field("Enquadramento IPI:", f.cboCENQU_IPI);
  taxes.row()
      .field("%PIS Alíquota:", f.txtAliquota_PIS)
      .field("%COFINS Alíquota:", f.txtAliquota_COFINS)
      .field("Lei da Transparência (Nº 12.741/12):", f.txtLeiTransp);
  taxes.field("CST PIS:", f.cboCST_PIS);
  taxes.field("CST COFINS:", f.cboCST_COFINS);
  taxes.row()
      .field("%ISS Alíquota:", f.txtAliquota_ISS)
      .field("Código da Atividade:", f.txtCodigo_Atividade);
  taxes.field("Lista de Serviços:", f.perLista_Servico);

  // The miscellaneous page: its last two switches share a row.
  ui::Placement misc(f.tabOutros, 0);
  misc.row().field("Altura (cm):", f.txtCubagem[0]).field("Largura (cm):", f.txtCubagem[1]);
  misc.row().field("Comprimento (cm):", f.txtCubagem[2]).field("=", f.lblLabel);
  misc.row()
      .field("Nº de Pontos em Promoções de Venda:", f.txtPontuacao_Venda)
      .field("Preço do Lote Mínimo na Industrialização:", f.txtPreco_Lote_Minimo);
  misc.row()
      .field("% Comissão Vendedor 1:", f.txtComissao_V1)
      .field("% Comissão Vendedor 2:", f.txtComissao_V2);
  misc.row()
      .field("Estoque Mínimo:", f.txtQtde_Minima_Copia)
      .field("Estoque Máximo:", f.txtQtde_Maxima_Copia);
  misc.row()
      .field("Lead Time (LT):", f.txtLead_Time)
      .field("Estoque de Segurança (ES):", f.txtEstoque_Seguranca);
  misc.row()
      .field("Demanda Média Mensal (D):", f.txtDemanda_Mensal)
      .field("EM = (D / 30) * (ES + LT):", f.panEstoque_Minimo_Sugerido);
  misc.row()
      .field("Demanda Calculada Em:", f.panDemanda_Data)
      .field("Média Calculada sobre (Últimos Meses):", f.cboDemanda_Meses);
  misc.row()
      .field("Catálogo:", f.txtCatalogo)
      .field("Qtde por Lote na Reposição (Qtde Lote Múltiplos):", f.txtLote_Minimo);
  misc.field(f.chkIgnorar_Reposicao);
  misc.row().field(f.chkNF_Separada).field(f.chkLoja_Virtual_Enviar);
}

}  // namespace products::product_form
