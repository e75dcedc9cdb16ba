/*
 * Builds the document viewer's window: it arranges the controls on their pages, connects their
 * events to the form's methods and switches the carrier fields on and off. The constructor numbers
 * the control arrays, lays out the pages, wires the events and then does the same two steps for
 * item editing. Positions in the control arrays are the thread between the parts: the place a
 * control takes on a page and the handler it gets in wire both depend on its index. Changing an
 * index therefore means checking the layout and the wiring together.
 */
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "invoicing/viewer/header_store.h"
#include "invoicing/viewer/viewer_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer {
namespace {}  // namespace

frm_ConsultaNotaFiscal::frm_ConsultaNotaFiscal() : ui::Form("frm_ConsultaNotaFiscal") {
  SetCaption(" Nota Fiscal - Nosso Formulário");
  SetKeyPreview(true);
  mnuGerar_Servico.SetVisible(false);  // a pop-up menu, not one of the menu bar
  // Codes are padded with zeros to a fixed width: customer 42 reads 000042, and carrier 42 reads
  // 0042.
  perCliente.SetZeroFill(true);
  perCliente.SetCodeWidth(6);
  perCarrier.SetZeroFill(true);
  perCarrier.SetCodeWidth(4);
  // Wide enough for the whole access key (44 digits) and an authority's status with its reason.
  txtNFE_Chave_Acesso.SetMaxLength(44);
  txtNFE_Situacao.SetMaxLength(255);
  // Each element is told its own position in its array. The bounds of these three loops are the
  // array sizes (two, four and five), so an array that grows must move to the right loop or its
  // new element keeps no number.
  for (int i = 0; i < 2; ++i) {
    dtpHora[i].SetIndex(i);
    txtTotalNotaFiscal[i].SetIndex(i);
    txtChave[i].SetIndex(i);
    panUsuario[i].SetIndex(i);
    panUsuario_Data[i].SetIndex(i);
    cmdSearch_City[i].SetIndex(i);
    cmdSearch_Country[i].SetIndex(i);
    cmdMaskUnit[i].SetIndex(i);
    cmdAut_XML[i].SetIndex(i);
  }
  for (int i = 0; i < 4; ++i) {
    cmdNFE_Copiar[i].SetIndex(i);
    cboHistorico[i].SetIndex(i);
    cmdAplicar_Historico[i].SetIndex(i);
    cmdSomar_Historico[i].SetIndex(i);
  }
  for (int i = 0; i < 5; ++i) {
    panLegenda[i].SetIndex(i);
    lblLegenda[i].SetIndex(i);
  }
  // An exit date may be missing: its picker then shows no date.
  dtpOut_Date.SetCheckBox(true);
  // Both pickers show a time only: element 0 stands beside the issue date and element 1 beside the
  // exit date, which hold the day.
  dtpHora[0].SetFormat(ui::dtpTime);
  dtpHora[1].SetFormat(ui::dtpTime);
  // The base pages are laid out and wired before the item-editing steps, which come on top of
  // them. lay_out also creates impostos_, so nothing that uses it may run earlier.
  lay_out();
  wire();
  lay_out_item_editing();
  wire_item_editing();
}

// Defined here, where the type behind impostos_ is complete, because a smart pointer member needs
// the full type to delete its object.
frm_ConsultaNotaFiscal::~frm_ConsultaNotaFiscal() = default;

// Names the pages, makes the long text boxes multi-line and leaves the contents to three methods,
// one for each group of pages. The caption order must agree with the kTab constants, since those
// methods address the pages through them.
void frm_ConsultaNotaFiscal::lay_out() {
  const char* pages[] = {"&Geral",    "Im&postos e Totais",     "&Itens",
                         "&Cobrança", "&Transporte e Outros",   "&Observações",
                         "&Outros",   "&Nota Fiscal Eletrônica"};
  for (int i = 0; i < 8; ++i) tabNota.SetTabCaption(i, pages[i]);
  tabEndereco.SetTabCaption(0, "Destinarário");
  tabEndereco.SetTabCaption(1, "Local de Entrega");
  for (ui::MaskedEdit* m : {&txtDocu_01, &mskDocu_01, &txtCEP}) m->SetMaxLength(20);
  for (ui::TextBox* t : {&txtMemo, &txtMemo_infAdFisco, &txtMemo2, &txtMemo_Interno, &txtMemo_DIFAL,
                         &txtDupl_Memo, &txtDescricao_Servico, &txtRetorno, &txtNFE_QRCode})
    t->SetMultiLine(true);
  lay_out_general();
  lay_out_taxes_items();
  lay_out_other_tabs();
  ui::Placement(*this).wide(tabNota).buttons({cmdSalvar, cmdFechar});
}

// Fills the first page. row() puts the fields that follow on one line and done() returns to the
// page, so a row that ends a chain needs no done(). A frame is filled through a Placement of its
// own and then counts as one field of the page that takes it.
void frm_ConsultaNotaFiscal::lay_out_general() {
  ui::Placement(fraDocumento).wide(panDocumento);
  ui::Placement(fraStatus).wide(panStatus);
  ui::Placement(fraEmissao).row().field(dtpEmissao).field(dtpHora[0]).done().wide(panDataEmissao);
  ui::Placement(fraSaida).row().field(dtpOut_Date).field(dtpHora[1]).done().wide(panDataSaida);
  ui::Placement(fraImpressao).wide(panDataImpressao);
  ui::Placement(fraCFOP).wide(panCFOP);
  ui::Placement(fraVendedores)
      .row()
      .field("Vendedor 1:", txtSell_Code)
      .field(panSell_Desc)
      .done()
      .row()
      .field("Vendedor 2:", txtSell2_Code)
      .field(panSell2_Desc)
      .done()
      .field("Efetuou Doc:", panSellEfet_Code);
  // The document total appears twice in the window: element 1 here and element 0 on the taxes
  // page. The LostFocus handlers set in wire keep the two equal.
  ui::Placement(tabNota, kTabGeral)
      .row()
      .field("Filial:", panFilial)
      .field(cmdAlterar_Numero)
      .done()
      .row()
      .field(fraDocumento)
      .field(fraStatus)
      .field(fraImpressao)
      .done()
      .row()
      .field(fraEmissao)
      .field(fraSaida)
      .done()
      .row()
      .field(fraVendedores)
      .field(fraCFOP)
      .done()
      .field("Total da Nota:", txtTotalNotaFiscal[1])
      .wide(tabEndereco);
  // Element 0 of the city and country search buttons serves the recipient, element 1 the delivery
  // address on the next page. wire passes the same number to search_city and search_country, so
  // swapping them would fill the wrong address.
  ui::Placement(tabEndereco, 0)
      .row()
      .field(optCliente)
      .field(optFornecedor)
      .field("Destinatário:", perCliente)
      .done()
      .row()
      .field("Nome:", txtCust_Desc)
      .field(lblDoc_01, txtDocu_01)
      .field("Fone:", txtFone)
      .done()
      .row()
      .field("IE:", txtIE)
      .field("IP:", txtIP)
      .field("SUFRAMA:", txtSuframa)
      .done()
      .row()
      .field("Endereço:", txtEndereco)
      .field("Nº:", txtNumero)
      .field("Complemento:", txtComplemento)
      .done()
      .row()
      .field("CEP:", txtCEP)
      .field("Bairro:", txtBairro)
      .field("Cidade:", txtCidade)
      .field(cmdSearch_City[0])
      .done()
      .row()
      .field("UF:", cboEstado)
      .field("País:", txtPais)
      .field(cmdSearch_Country[0])
      .done()
      .wide(fraConsumidor)
      .buttons({cmdCust_Detail, cmdAtualizarCust_Deli});
  // The final-consumer box and the presence list keep to their own frame: the list's long
  // entries would widen every column of the page.
  ui::Placement(fraConsumidor)
      .row()
      .field(chkConsumidor_Final)
      .field("Indicador de Presença:", cboPresenca);
  // The check box stands on the page itself and not in fraEntrega, so disabling or hiding that
  // frame as a whole does not reach the box.
  ui::Placement(tabEndereco, 1).field(chkEndereco_Entrega).wide(fraEntrega);
  ui::Placement(fraEntrega)
      .row()
      .field("Endereço:", txtEntrega_Endereco)
      .field("Nº:", txtEntrega_Numero)
      .done()
      .row()
      .field("Complemento:", txtEntrega_Complemento)
      .field("CEP:", txtEntrega_CEP)
      .done()
      .row()
      .field("Bairro:", txtEntrega_Bairro)
      .field("Cidade:", txtEntrega_Cidade)
      .field(cmdSearch_City[1])
      .done()
      .row()
      .field("UF:", cboEntrega_UF)
      .field("País:", txtEntrega_Pais)
      .field(cmdSearch_Country[1])
      .done()
      .row()
      .field("CNPJ / CPF / DOC EX:", txtEntrega_Documento)
      .field("IE:", txtEntrega_IE)
      .done()
      .row()
      .field("Telefone:", txtEntrega_Telefone)
      .field("E-Mail:", txtEntrega_Email)
      .done()
      .field("Razão Social ou Nome do Recebedor:", txtEntrega_Nome)
      .field("Nome do Local / Identificação do Endereço:", txtEntrega_Identificacao)
      .buttons({cmdBuscar_Endereco});
}

// Fills the taxes page, which has two inner pages, and the items page. The small frames are filled
// first and placed as blocks further down.
void frm_ConsultaNotaFiscal::lay_out_taxes_items() {
  ui::Placement(fraNatureza).wide(panNatureza_Operacao);
  ui::Placement(fraMoty).wide(panMoty_Desc);
  ui::Placement(fraSerie).wide(panSerie);
  ui::Placement(fraRetencao)
      .row()
      .field("Retenção de PIS:", txtValor_Retido_PIS)
      .field("Retenção de COFINS:", txtValor_Retido_COFINS)
      .field("Retenção de CSLL:", txtValor_Retido_CSLL)
      .done()
      .row()
      .field("Retenção de ISSQN:", panValor_Retido_ISSQN)
      .field("BC do IRRF:", txtValor_Retido_IRRF_BC)
      .field("Valor do IRRF:", txtValor_Retido_IRRF)
      .done()
      .row()
      .field("BC Prev. Social:", txtValor_Retido_Prev_BC)
      .field("Retenção Prev Social:", txtValor_Retido_Prev);
  ui::Placement(grpExportacao_Cotacao).field("Cotação:", txtCotacao_Atual);
  ui::Placement(fraImportacao).field("Total Despesas com Importação:", txtDespesas_Importacao);
  ui::Placement(fraIE_ST).field(txtIE_ST);
  tabImpostos.SetTabCaption(0, "Impostos");
  tabImpostos.SetTabCaption(1, "Operação, Retenções e Totais");
  ui::Placement(tabNota, kTabImpostos).wide(tabImpostos);
  // The first inner page is filled by a component of its own, created here and owned by the form.
  // Running this method again would replace the component, so it belongs to construction only.
  impostos_ = std::make_unique<fiscal::uscNota_Fiscal_Impostos>(*this, tabImpostos, 0, 2);
  ui::Placement(tabImpostos, 1)
      .row()
      .field(fraNatureza)
      .field(fraMoty)
      .field(fraSerie)
      .done()
      .wide(fraRetencao)
      .row()
      .field(grpExportacao_Cotacao)
      .field(fraImportacao)
      .field(fraIE_ST)
      .done()
      .row()
      .field("Total Produtos:", panTotalProdutos)
      .field("Total Serviços:", panTotalServicos)
      .done()
      .field("Total da Nota:", txtTotalNotaFiscal[0])
      .buttons({cmdRecalcularCustoImportacao, cmdRecalcula});
  ui::Placement(grpServico).wide(txtDescricao_Servico).buttons({cmdServico_Gerar_Texto});
  // The key column has width 0: each row carries its document key without showing it. Whatever
  // reads the list relies on this column order.
  lvwDocumentos.AddColumn(-1, "", "Documento", 1800);
  lvwDocumentos.AddColumn(-1, "", "Espécie", 1800);
  lvwDocumentos.AddColumn(-1, "", "Doc_Pkey", 0);
  lvwDocumentos.SetView(ui::lvwReport);
  ui::Placement(fraDocumentos).wide(lvwDocumentos);
  // A legend entry is a colour panel and a label with the same index; the two arrays must stay
  // paired.
  ui::Placement(fraLegenda)
      .row()
      .field(panLegenda[0], lblLegenda[0])
      .field(panLegenda[1], lblLegenda[1])
      .field(panLegenda[2], lblLegenda[2])
      .done()
      .row()
      .field(panLegenda[3], lblLegenda[3])
      .field(panLegenda[4], lblLegenda[4]);
  ui::Placement(tabNota, kTabItens)
      .wide(rptItens)
      .buttons({cmdMaskUnit[0], cmdMaskUnit[1]})
      .row()
      .field("Nº de Itens", panQtdeItens)
      .field("Total Produtos", panValorProdutos)
      .field("Total Produtos Descartáveis", panValorDireta)
      .field("Total Serviços", panValorServicos)
      .done()
      .row()
      .field(fraLegenda)
      .field(grpServico)
      .field(fraDocumentos);
}

// Fills the billing, transport, notes, other data and electronic document pages. The last two hold
// a further tab control each, whose pages are filled separately.
void frm_ConsultaNotaFiscal::lay_out_other_tabs() {
  ui::Placement(fraCobranca)
      .row()
      .field("Endereço:", panCobEndereco)
      .field("Complem.:", panCobCompl)
      .done()
      .row()
      .field("CEP:", panCobCep)
      .field("Bairro:", panCobBairro)
      .field("Cidade:", panCobCidade)
      .field("UF:", panCobEstado);
  ui::Placement(tabNota, kTabCobranca)
      .wide(fraCobranca)
      .wide(rptDuplicatas)
      .field("Observações de Fatura (Saem Impressas no DANFE)", txtDupl_Memo);
  ui::Placement(fraExterior)
      .field("UF onde ocorrerá o embarque dos produtos:", cboEX_UF_Embarque)
      .field("Local onde ocorrerá o embarque dos produtos:", txtEX_LocalEmbarque);
  // Only part of this page follows the carrier: Habilita_Transportadora switches the document,
  // address and plate fields. The brand, species, quantity and weight fields are not in its list
  // and keep their state when the carrier is cleared.
  ui::Placement(tabNota, kTabTransporte)
      .row()
      .field("Transportadora:", perCarrier)
      .field("Tipo de Frete:", cboModalidade_Frete)
      .done()
      .row()
      .field("CNPJ / CPF:", mskDocu_01)
      .field("IE:", txtDocu_02)
      .field("RNTC:", txtRNTC)
      .done()
      .row()
      .field("Endereço:", txtCarr_Endereco)
      .field("Nº:", txtCarr_Numb)
      .field("Complemento:", txtCarr_Complemento)
      .done()
      .row()
      .field("Bairro:", txtCarr_Bairro)
      .field("CEP:", mskCarr_CEP)
      .done()
      .row()
      .field("Cidade:", txtCarr_Cidade)
      .field("UF:", cboCarr_UF)
      .done()
      .row()
      .field("Placa do Veículo:", txtCarr_Placa)
      .field("Placa UF:", cboCarr_Placa_UF)
      .field(cmdBuscarVeiculo)
      .done()
      .row()
      .field("Marca:", cboCarr_Marca)
      .field(cmdCarregar_Marca)
      .field("Números:", txtCarr_Numeros)
      .done()
      .row()
      .field("Espécie:", cboCarr_Especie)
      .field(cmdCarregar_Especie)
      .field("Quantidade:", txtCarr_Qtde)
      .done()
      .row()
      .field("Peso Bruto:", txtCarr_PesoBruto)
      .field("Peso Líquido:", txtCarr_PesoLiquido)
      .field(chkClienteRetira)
      .done()
      .buttons({cmdCalc_Peso})
      .row()
      .field("Motorista:", txtMotorista)
      .field("RG:", txtMotorista_RG)
      .done()
      .field("Nº Certificado de Qualidade:", txtNumero_Certificado)
      .row()
      .field("Pedido Cliente:", txtPedido_Cliente)
      .field("Nosso Pedido:", txtPedido_Nosso)
      .done()
      .wide(fraExterior);
  // The two labels are numbered 4 and 5, while the frames take 0 to 3, so a label's Index() is not
  // its position in lblObservacoes.
  for (int i = 0; i < 2; ++i) lblObservacoes[i].SetIndex(i + 4);
  for (int i = 0; i < 4; ++i) fraObservacao[i].SetIndex(i);
  // Each of the four boxes with its fiscal-history list and buttons below it.
  for (int i = 0; i < 4; ++i) {
    // history_box(i) gives the text box that belongs to frame i. The list and the two buttons use
    // the same i, and wire hands it on to apply_history, so box, list and buttons must share one
    // position.
    ui::Placement(fraObservacao[i])
        .wide(history_box(i))
        .row()
        .field(cboHistorico[i])
        .field(cmdAplicar_Historico[i])
        .field(cmdSomar_Historico[i]);
  }
  // The order on the page is not the index order: frames 0 and 3 take the full width, then 1 and 2
  // share a row. Rearranging the page needs no renumbering.
  ui::Placement(tabNota, kTabObservacoes)
      .wide(fraObservacao[0])
      .wide(fraObservacao[3])
      .row()
      .field(fraObservacao[1])
      .field(fraObservacao[2])
      .done()
      .row()
      .field(lblObservacoes[0])
      .field(lblObservacoes[1])
      .done()
      .row()
      .field(panLei_Transparencia)
      .field(txtMemo_DIFAL);
  ui::Placement(fraNSU).row().field(panNSU).field(panNSU_Data);
  ui::Placement(fraECF).field("Contador de Ordem de Operação", panECF_COO);
  // All three columns are given a width, so the key is visible here, unlike the one in
  // lvwDocumentos.
  for (const char* c : {"OP", "Sequência", "Pror_Pkey"}) lvwRomaneios.AddColumn(-1, "", c, 1600);
  lvwRomaneios.SetView(ui::lvwReport);
  ui::Placement(fraRomaneios)
      .wide(lvwRomaneios)
      .buttons({cmdOP_Romaneio_Vincular, cmdOP_Romaneio_Estornar, cmdOP_Romaneio_Imprimir,
                cmdOP_Romaneio_Detalhar});
  lvwAut_XML.AddColumn(-1, "", "CNPJ / CPF", 2400);
  lvwAut_XML.SetView(ui::lvwReport);
  // Element 0 is the adding button and element 1 the removing one, as wire connects them.
  ui::Placement(fraAut_XML).wide(lvwAut_XML).buttons({cmdAut_XML[0], cmdAut_XML[1]});
  ui::Placement(fraReferenciada)
      .wide(rptNota_Referenciada)
      .buttons({cmdRef_Procurar, cmdRef_Limpar});
  ui::Placement(fraC112).wide(rptC112).buttons(
      {cmdC112_Adicionar, cmdC112_Detalhar, cmdC112_Remover});
  ui::Placement(tabNota, kTabOutros)
      .row()
      .field("Fiou_PKey:", txtChave[0])
      .field("Fiex_troca_vivi_fkey:", txtChave[1])
      .done()
      .row()
      .field("Tipo de Nota", cboTipo_Nota)
      .field("Pasta / Local de Arquivamento", txtArquivamento)
      .done()
      .row()
      .field(fraNSU)
      .field(fraECF)
      .done()
      .row()
      .field("Criação:", panUsuario[0])
      .field(panUsuario_Data[0])
      .done()
      .row()
      .field("Últ Atualização:", panUsuario[1])
      .field(panUsuario_Data[1])
      .done()
      .buttons({cmdDetalhar_Agrupamento, cmdForcarEstoque})
      .buttons({cmdZPT_Duplicar, Command1, Command2})
      .wide(tabOutros);
  tabOutros.SetTabCaption(0, "Romaneios e XML");
  tabOutros.SetTabCaption(1, "Documentos Referenciados");
  ui::Placement(tabOutros, 0).row().field(fraRomaneios).field(fraAut_XML);
  ui::Placement(tabOutros, 1).wide(fraReferenciada).wide(fraC112);
  // Button 3 of cmdNFE_Copiar stands beside the authorisation protocol; the other three are on the
  // identification page, where the batch number has button 2 and the receipt button 1. The array
  // of copied boxes in wire must keep this pairing.
  ui::Placement(fraAutorizacao)
      .row()
      .field("Protocolo Autorização:", txtNFE_Protocolo)
      .field(txtNFE_DataHora_Protocolo)
      .field(cmdNFE_Copiar[3])
      .done()
      .row()
      .field("Protocolo Denegação:", txtNFE_Protocolo_Denegacao)
      .field(txtNFE_DataHora_Protocolo_Denegacao)
      .done()
      .row()
      .field("Arquivo XML:", panNFE_XML_File)
      .field(cmdNFE_SaveXML)
      .field(cmdNFE_ImportXML);
  ui::Placement(fraCancelamento)
      .row()
      .field("N° Protocolo SEFAZ:", txtNFE_Protocolo_Canc)
      .field(txtNFE_DataHora_Protocolo_Canc)
      .field(cmdNFE_Copiar_Protocolo_Canc)
      .done()
      .row()
      .field("XML Cancelamento:", panNFE_XML_File_Canc)
      .field(cmdNFE_SaveXML_Canc)
      .done()
      .field("Cancelamento Solicitado pelo Usuário em:", txtNFE_DataHora_Ped_Canc)
      .buttons({cmdNFE_Canc_Solicit});
  tabNFe.SetTabCaption(0, "Identificação");
  tabNFe.SetTabCaption(1, "Registro de Eventos");
  tabNFe.SetTabCaption(2, "Outras Informações");
  ui::Placement(tabNota, kTabNFe).wide(tabNFe);
  ui::Placement(tabNFe, 0)
      .row()
      .field("Ambiente:", panNFE_Ambiente)
      .field("Finalidade:", cboFinalidade)
      .done()
      .field("Tipo de Emissão:", cboNFE_TipoEmissao)
      .row()
      .field("Chave de Acesso:", txtNFE_Chave_Acesso)
      .field(cmdNFE_Copiar[0])
      .done()
      .row()
      .field("Situação da NF-e:", txtNFE_Situacao)
      .field(cmdNFE_Copiar_Situacao)
      .done()
      .row()
      .field("N° Lote de Envio:", txtNFE_Numero_Lote)
      .field(cmdNFE_Copiar[2])
      .field(txtNFE_DataHora_Lote)
      .done()
      .row()
      .field("N° Recibo Envio Lote:", txtNFE_Recibo_Lote)
      .field(cmdNFE_Copiar[1])
      .done()
      .wide(fraAutorizacao);
  // txtRetorno below the event grid is filled by the grid's SelectionChanged handler with the text
  // of the selected event.
  ui::Placement(tabNFe, 1)
      .wide(fraCancelamento)
      .wide(rptEventos)
      .wide(txtRetorno)
      .buttons({cmdCancelamento, cmdCCe, cmdPrint});
  ui::Placement(tabNFe, 2)
      .row()
      .field("QRCode NFC-e", txtNFE_QRCode)
      .field(cmdNFE_Copiar_QRCode)
      .done()
      .row()
      .field("URL NFS-e", txtNFSE_URL)
      .field(cmdNFSE_Copiar_URL)
      .field(cmdNFSE_Abrir_URL);
}

// Connects every event used by the base pages. The handlers capture this and mostly pass on to a
// method of the same name; the short ones do their work in place.
void frm_ConsultaNotaFiscal::wire() {
  // The key and the found flag are passed on by reference, so the search method can change the key
  // and report whether it matched.
  perCliente.Search = [this](std::string& key, bool& found, int mode) {
    perCliente_Search(key, found, mode);
  };
  perCarrier.Search = [this](std::string& key, bool& found, int mode) {
    perCarrier_Search(key, found, mode);
  };
  // Once the code is reset, neither the name nor the detail button has a customer to refer to, so
  // both are withdrawn. The carrier's Reset goes further, since disabling its fields also empties
  // them.
  perCliente.Reset = [this] {
    cmdCust_Detail.SetEnabled(false);
    txtCust_Desc.SetText("");
  };
  perCarrier.Reset = [this] { Habilita_Transportadora(false); };
  // A changed code drops the old name at once, so that no name stands beside a code it does not
  // belong to. Code that fills both must therefore set the code first and the description after
  // it.
  txtSell_Code.Change = [this] { panSell_Desc.SetCaption(""); };
  txtSell2_Code.Change = [this] { panSell2_Desc.SetCaption(""); };
  // A code was looked up as either customer or supplier, so switching the kind empties it instead
  // of keeping a number that could mean someone else.
  optCliente.Click = [this] { perCliente.SetCode(""); };
  optFornecedor.Click = [this] { perCliente.SetCode(""); };
  chkEndereco_Entrega.Click = [this] { chkEndereco_Entrega_Click(); };
  cmdBuscar_Endereco.Click = [this] { cmdBuscar_Endereco_Click(); };
  cmdBuscarVeiculo.Click = [this] { cmdBuscarVeiculo_Click(); };
  cmdCalc_Peso.Click = [this] { cmdCalc_Peso_Click(); };
  cmdCarregar_Especie.Click = [this] { load_used(cboCarr_Especie, store::used_species()); };
  cmdCarregar_Marca.Click = [this] { load_used(cboCarr_Marca, store::used_brands()); };
  // The two total fields mirror each other when one is left.
  txtTotalNotaFiscal[0].LostFocus = [this] {
    // Typing 150 in one field and leaving it puts 150 in the other. While the focus is still in
    // the edited field the two can differ.
    txtTotalNotaFiscal[1].SetValue(txtTotalNotaFiscal[0].Value());
  };
  txtTotalNotaFiscal[1].LostFocus = [this] {
    txtTotalNotaFiscal[0].SetValue(txtTotalNotaFiscal[1].Value());
  };
  cmdAtualizarCust_Deli.Click = [this] { cmdAtualizarCust_Deli_Click(); };
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because the click comes long after the loop has ended; a
    // reference to it would dangle.
    cmdSearch_City[i].Click = [this, i] { search_city(i); };
    cmdSearch_Country[i].Click = [this, i] { search_country(i); };
  }
  rptEventos.SelectionChanged = [this] {
    // With nothing selected the handler leaves the text of the last event in place instead of
    // clearing it.
    if (rptEventos.SelectedRows().Count() == 0) return;
    const ui::ReportRecord* r = rptEventos.SelectedRows().Row(0).Record();
    // The text is in the sixth cell, so the row needs at least six, and a row without a record is
    // skipped. A null cell value shows as an empty text.
    if (r != nullptr && r->ItemCount() > 5)
      txtRetorno.SetText(vb::Trim(r->Item(5).Value().text_or_empty()));
  };
  // The form is unloaded here, not just hidden, so values a caller needs from it have to be taken
  // before that.
  cmdFechar.Click = [this] { Unload(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdCancelamento.Click = [this] { cmdCancelamento_Click(); };
  cmdCCe.Click = [this] { cmdCCe_Click(); };
  cmdNFE_Canc_Solicit.Click = [this] { cmdNFE_Canc_Solicit_Click(); };
  cmdNFE_ImportXML.Click = [this] { cmdNFE_ImportXML_Click(); };
  cmdNFE_SaveXML.Click = [this] { cmdNFE_SaveXML_Click(); };
  cmdNFSE_Abrir_URL.Click = [this] { cmdNFSE_Abrir_URL_Click(); };
  cmdAut_XML[0].Click = [this] { cmdAut_XML_Adicionar(); };
  cmdAut_XML[1].Click = [this] { cmdAut_XML_Remover(); };
  cmdRef_Procurar.Click = [this] { cmdRef_Procurar_Click(); };
  cmdRef_Limpar.Click = [this] { cmdRef_Limpar_Click(); };
  cmdC112_Adicionar.Click = [this] { cmdC112_Adicionar_Click(); };
  cmdC112_Detalhar.Click = [this] { cmdC112_Detalhar_Click(); };
  cmdC112_Remover.Click = [this] { cmdC112_Remover_Click(); };
  cmdAlterar_Numero.Click = [this] { cmdAlterar_Numero_Click(); };
  for (int i = 0; i < 4; ++i) {
    // Both buttons end in the same method; the flag is false for cmdAplicar_Historico and true for
    // cmdSomar_Historico.
    cmdAplicar_Historico[i].Click = [this, i] { apply_history(i, false); };
    cmdSomar_Historico[i].Click = [this, i] { apply_history(i, true); };
  }
  // The button only opens the menu that the constructor took off the menu bar; the work starts
  // from the menu's entry.
  cmdServico_Gerar_Texto.Click = [this] { PopupMenu(mnuGerar_Servico); };
  mnuGerar_Servico_Custom.Click = [this] { mnuGerar_Servico_Custom_Click(); };
  // Each copy button puts its field's text on the clipboard as shown.
  ui::TextBox* copied[] = {&txtNFE_Chave_Acesso, &txtNFE_Recibo_Lote, &txtNFE_Numero_Lote,
                           &txtNFE_Protocolo};
  // The capture copies the pointer out of the local array, which is gone once wire returns, while
  // the boxes it points to are members of the form. The text is read at the click, so a document
  // loaded later is copied correctly.
  for (int i = 0; i < 4; ++i)
    cmdNFE_Copiar[i].Click = [this, box = copied[i]] { copy_text(box->Text()); };
  cmdNFE_Copiar_Protocolo_Canc.Click = [this] { copy_text(txtNFE_Protocolo_Canc.Text()); };
  cmdNFE_Copiar_QRCode.Click = [this] { copy_text(txtNFE_QRCode.Text()); };
  cmdNFE_Copiar_Situacao.Click = [this] { copy_text(txtNFE_Situacao.Text()); };
  cmdNFSE_Copiar_URL.Click = [this] { copy_text(txtNFSE_URL.Text()); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdNFE_SaveXML_Canc.Click = [this] { cmdNFE_SaveXML_Canc_Click(); };
}

// Switches the carrier's own fields as a group, and empties them when they are switched off. Code
// that disables them and then shows a carrier's data must fill the fields after this call, or they
// are wiped.
void frm_ConsultaNotaFiscal::Habilita_Transportadora(bool enabled) {
  // The casts give the list a single element type: the controls are of different classes, and a
  // braced list in a range for cannot deduce a common one.
  for (ui::Control* c :
       {static_cast<ui::Control*>(&mskDocu_01), static_cast<ui::Control*>(&txtDocu_02),
        static_cast<ui::Control*>(&txtCarr_Endereco), static_cast<ui::Control*>(&txtCarr_Numb),
        static_cast<ui::Control*>(&txtCarr_Complemento), static_cast<ui::Control*>(&txtCarr_Bairro),
        static_cast<ui::Control*>(&mskCarr_CEP), static_cast<ui::Control*>(&txtCarr_Cidade),
        static_cast<ui::Control*>(&txtCarr_Placa), static_cast<ui::Control*>(&cboCarr_Placa_UF),
        static_cast<ui::Control*>(&cboCarr_UF)})
    c->SetEnabled(enabled);
  // Enabling leaves the contents alone, so the fields may be filled before or after that call.
  if (enabled) return;
  // The masked fields are reset through Voq_Proc::SetMaskText, while the plain boxes below simply
  // take an empty text.
  Voq_Proc::SetMaskText(mskDocu_01);
  Voq_Proc::SetMaskText(mskCarr_CEP);
  for (ui::TextBox* t : {&txtDocu_02, &txtCarr_Endereco, &txtCarr_Numb, &txtCarr_Complemento,
                         &txtCarr_Bairro, &txtCarr_Cidade, &txtCarr_Placa})
    t->SetText("");
  // Index -1 leaves a list with no entry chosen, so no state of the previous carrier remains
  // selected.
  cboCarr_Placa_UF.SetListIndex(-1);
  cboCarr_UF.SetListIndex(-1);
}

}  // namespace invoicing::viewer
