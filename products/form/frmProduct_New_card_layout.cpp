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
}

}  // namespace products::product_form
