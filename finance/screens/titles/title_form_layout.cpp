// The "Principal" tab both title forms show: party, identity, banks, cash flow, instalment,
// dates, values, position, payment type and the audit mark.
#include "finance/screens/titles/title_form.h"
#include "platform/ui/placement.h"

namespace finance::titles {

void TitleForm::place_main_tab(ui::TabControl& tabs, const char* party_caption,
                               ui::Control* cost_centres, ui::Control* apportion) {
  ui::Placement main(tabs, 0);
  main.row()
      .field(party_caption, party_field())
      .field(cmdDetalhes)
      .done()
      .field("Descrição:", txtDesc)
      .row()
      .field("Documento:", txtDocu_Numb)
      .field("Cód. Emissão:", cboMofi_Emissao)
      .done()
      .row()
      .field("Banco Portador:", perBanco)
      .field("Banco de Baixa:", perBancoBaixa);
  if (cost_centres) main.row().field("Centro de Custo:", *cost_centres).field(*apportion);
  main.field("Fluxo de Caixa:", perFluxoCaixa)
      .row()
      .field("Parcela:", panSequ)
      .field(updSequ_Up)
      .field(updSequ_Down)
      .done()
      .row()
      .field("Data da Emissão:", dtpPrin_Date)
      .field("Vencimento Atual:", dtpDue__Date)
      .field(lblVenctoOriginal_Label, panVenctoOriginal)
      .done()
      .wide(fraValores)
      .row()
      .field("Carteira:", cboPosition)
      .field("Tipo Pagamento:", cboPayment)
      .done()
      .field("Data Entrada na Carteira:", dtpData_Carteira)
      .field(chkOk);
  ui::Placement(fraValores)
      .row()
      .field("Valor de Emissão:", txtValu)
      .field("Descontos:", panDisc_Valu)
      .field("Acréscimos:", panOthe_Tax__Valu)
      .done()
      .row()
      .field("Valor Líquido:", panValu_Liquido)
      .field("Valor Quitado:", panValu_Quitado);
}

}  // namespace finance::titles
