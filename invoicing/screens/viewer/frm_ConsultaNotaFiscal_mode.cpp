// The viewer's edit-mode switch: which controls the mode enables, shows, locks and colours.
// Controls it does not name keep what the design and the load gave them.
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui/constants.h"

namespace invoicing::viewer {
namespace {

constexpr ui::Color kLightYellow = ui::RGB(255, 255, 192);
constexpr ui::Color kWhite = ui::vbWhite;
constexpr ui::Color kButtonFace = static_cast<ui::Color>(0x8000000FL);
constexpr ui::Color kServiceReadOnly = ui::RGB(191, 219, 255);

void enable(std::initializer_list<ui::Control*> controls, bool on) {
  for (ui::Control* c : controls) c->SetEnabled(on);
}

// Enabled in edit mode, `edit_color` then and button face otherwise.
void enable_coloured(std::initializer_list<ui::Control*> controls, bool on, ui::Color edit_color) {
  for (ui::Control* c : controls) {
    c->SetEnabled(on);
    c->SetBackColor(on ? edit_color : kButtonFace);
  }
}

}  // namespace

void frm_ConsultaNotaFiscal::SetDocumentChange(bool v) {
  // Recipient, addresses and sellers.
  enable_coloured({&perCliente, &txtSell_Code, &txtSell2_Code}, v, kLightYellow);
  enable(
      {&optCliente, &optFornecedor, &cmdAtualizarCust_Deli, &cmdSearch_City[0], &cmdSearch_City[1]},
      v);
  // Dates: pickers to edit, text panels to read.
  for (ui::Control* c :
       {static_cast<ui::Control*>(&dtpEmissao), static_cast<ui::Control*>(&dtpHora[0]),
        static_cast<ui::Control*>(&dtpOut_Date), static_cast<ui::Control*>(&dtpHora[1])})
    c->SetVisible(v);
  panDataEmissao.SetVisible(!v);
  panDataSaida.SetVisible(!v);
  // Totals, taxes and the export rate.
  enable({&txtTotalNotaFiscal[0], &txtTotalNotaFiscal[1], &grpExportacao_Cotacao, &txtCotacao_Atual,
          &cmdRecalcula},
         v);
  if (impostos_) impostos_->SetLocked(!v);
  // Items and the service description.
  // The item and receivable commands follow the mode through the item editing's own switch.
  enable({&cmdMaskUnit[0], &cmdMaskUnit[1], &cmdServico_Gerar_Texto}, v);
  txtDescricao_Servico.SetLocked(!v);
  txtDescricao_Servico.SetBackColor(v ? kWhite : kServiceReadOnly);
  // Receivables.
  enable_coloured({&txtDupl_Memo}, v, kWhite);
  // Carrier, freight, vehicle, volumes and orders.
  enable_coloured({&perCarrier,        &mskDocu_01,          &txtDocu_02,        &txtCarr_Endereco,
                   &txtCarr_Numb,      &txtCarr_Complemento, &txtCarr_Bairro,    &mskCarr_CEP,
                   &txtCarr_Cidade,    &txtCarr_Placa,       &cboCarr_Placa_UF,  &txtRNTC,
                   &txtCarr_Qtde,      &cboCarr_Especie,     &cboCarr_Marca,     &txtCarr_Numeros,
                   &txtCarr_PesoBruto, &txtCarr_PesoLiquido, &txtPedido_Cliente, &txtPedido_Nosso},
                  v, kWhite);
  enable({&cboModalidade_Frete, &cmdBuscarVeiculo, &cmdCarregar_Especie, &cmdCarregar_Marca,
          &cmdCalc_Peso},
         v);
  // Observations: editable but always selectable.
  for (ui::TextBox* t :
       {&txtMemo, &txtMemo_infAdFisco, &txtMemo_DIFAL, &txtMemo2, &txtMemo_Interno}) {
    t->SetEnabled(true);
    t->SetLocked(!v);
    t->SetBackColor(v ? kLightYellow : kButtonFace);
  }
  for (int i = 0; i < 4; ++i)
    enable({&cboHistorico[i], &cmdAplicar_Historico[i], &cmdSomar_Historico[i]}, v);
  // NF-e, referenced documents, delivery place and save.
  enable({&cboNFE_TipoEmissao, &cboFinalidade, &cmdRef_Procurar, &cmdRef_Limpar,
          &chkEndereco_Entrega, &cmdBuscar_Endereco, &cmdSalvar},
         v);
  // The delivery fields take typing in edit mode whether or not the box is ticked.
  for (ui::TextBox* t :
       {&txtEntrega_Documento, &txtEntrega_Nome, &txtEntrega_Identificacao, &txtEntrega_Endereco,
        &txtEntrega_Numero, &txtEntrega_Complemento, &txtEntrega_Bairro, &txtEntrega_Cidade,
        &txtEntrega_CEP, &txtEntrega_Pais, &txtEntrega_IE, &txtEntrega_Telefone, &txtEntrega_Email})
    t->SetLocked(!v);
  set_item_editing_mode(v);
  document_change_ = v;
}

}  // namespace invoicing::viewer
