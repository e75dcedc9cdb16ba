// frm_ConsultaNotaFiscal (" Nota Fiscal - Nosso Formulário"): the one window that shows an
// issued outgoing fiscal document by its key and, in edit mode, corrects it: identification,
// status, recipient, addresses, sellers and dates; operation, tax panel, withheld taxes and
// totals; carrier, volumes and memos; the NF-e tab and its events and XML; delivery place and
// extension fields; receivables, events, referenced and collection documents, packing lists,
// XML readers; the item grid with lots, warehouse, per-item taxes, tints and totals, and the
// documents the invoice came from.
//
// CarregaNotaFiscal may run again on the same window: every field a load would leave alone
// because the document has no extension or delivery row is emptied first, so a reused window
// never shows the previous document's values. The header's save is one transaction that
// refuses a document another user changed since it was loaded; commands not built yet say so.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fiscal/screens/invoice_model/uscNota_Fiscal_Impostos.h"
#include "invoicing/viewer/header_store.h"
#include "platform/db/recordset.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/menu.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

class Cls_Security;

namespace invoicing::viewer {

class frm_ConsultaNotaFiscal : public ui::Form {
 public:
  // The pages of tabNota.
  enum : int {
    kTabGeral,
    kTabImpostos,
    kTabItens,
    kTabCobranca,
    kTabTransporte,
    kTabObservacoes,
    kTabOutros,
    kTabNFe
  };
  // Columns of rptItens that the item commands read.
  enum : int {
    kColLotes = 1,
    kColItemPkey = 48,
    kColMask = 49,
    kColKardex = 50,
    kItemColumns = 51
  };

  frm_ConsultaNotaFiscal();
  ~frm_ConsultaNotaFiscal() override;

  // Shows the document of `key`; a key that names no document leaves the header as it was.
  void CarregaNotaFiscal(const std::string& key);
  // True switches to edit mode (the correctable fields enabled, editable and coloured for it),
  // False to read-only; the item grid's editability follows at its next build.
  void SetDocumentChange(bool editable);
  bool DocumentChange() const { return document_change_; }
  // Paints the cells of the item grid's editable columns light grey.
  void Formata_Itens();
  // Switches the carrier's detail fields on, or off and empty.
  void Habilita_Transportadora(bool enabled);
  void Carrega_Duplicatas(const std::string& key);
  void Carrega_Eventos(const std::string& key);
  void Carrega_Referenciadas(const std::string& key);
  void Carrega_Doc_Arrecadacao();
  void Carrega_Romaneios();
  void Carrega_Acesso_XML();

  const std::string& current_key() const { return key_; }
  fiscal::uscNota_Fiscal_Impostos& impostos() { return *impostos_; }

  ui::TabControl tabNota{this, "tabNota", 8};
  // "&Geral"
  ui::Panel panFilial{this, "panFilial"};
  ui::Frame fraDocumento{this, "fraDocumento", "N° do Documento"};
  ui::Panel panDocumento{this, "panDocumento"};
  ui::Frame fraStatus{this, "fraStatus", "Status"};
  ui::Panel panStatus{this, "panStatus", "Aguardando Impressão"};
  ui::Frame fraEmissao{this, "fraEmissao", "Emissão"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  std::array<ui::DatePicker, 2> dtpHora{{{this, "dtpHora"}, {this, "dtpHora"}}};
  ui::Panel panDataEmissao{this, "panDataEmissao"};
  ui::Frame fraSaida{this, "fraSaida", "Saída"};
  ui::DatePicker dtpOut_Date{this, "dtpOut_Date"};
  ui::Panel panDataSaida{this, "panDataSaida"};
  ui::Frame fraImpressao{this, "fraImpressao", "Impressão"};
  ui::Panel panDataImpressao{this, "panDataImpressao"};
  ui::Frame fraCFOP{this, "fraCFOP", "CFOP's Consolidados"};
  ui::Panel panCFOP{this, "panCFOP"};
  ui::Frame fraVendedores{this, "fraVendedores", "Vendedores"};
  ui::TextBox txtSell_Code{this, "txtSell_Code"};
  ui::Panel panSell_Desc{this, "panSell_Desc"};
  ui::TextBox txtSell2_Code{this, "txtSell2_Code"};
  ui::Panel panSell2_Desc{this, "panSell2_Desc"};
  ui::Panel panSellEfet_Code{this, "panSellEfet_Code"};
  ui::CommandButton cmdAlterar_Numero{this, "cmdAlterar_Numero", "&Alterar Número"};
  ui::TabControl tabEndereco{this, "tabEndereco", 2};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::CodeDescription perCliente{this, "perCliente"};
  ui::CommandButton cmdCust_Detail{this, "cmdCust_Detail", "Detalhes"};
  ui::TextBox txtCust_Desc{this, "txtCust_Desc"};
  ui::Label lblDoc_01{this, "lblDoc_01", "CNPJ:"};
  ui::MaskedEdit txtDocu_01{this, "txtDocu_01"};
  ui::TextBox txtIE{this, "txtIE"};
  ui::TextBox txtIP{this, "txtIP"};
  ui::TextBox txtSuframa{this, "txtSuframa"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::TextBox txtComplemento{this, "txtComplemento"};
  ui::MaskedEdit txtCEP{this, "txtCEP"};
  ui::TextBox txtBairro{this, "txtBairro"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::ComboBox cboEstado{this, "cboEstado", ui::vbComboDropdown};
  ui::TextBox txtPais{this, "txtPais"};
  ui::TextBox txtFone{this, "txtFone"};
  ui::Frame fraConsumidor{this, "fraConsumidor", "Consumidor Final e Presença do Comprador"};
  ui::CheckBox chkConsumidor_Final{this, "chkConsumidor_Final",
                                   "Operação realizada com CONSUMIDOR FINAL | TAG <indFinal>"};
  ui::ComboBox cboPresenca{this, "cboPresenca"};
  ui::CheckBox chkEndereco_Entrega{
      this, "chkEndereco_Entrega",
      "O Local de Entrega é diferente do endereço de faturamento do Destinatário (será "
      "identificado no XML da NF-e)"};
  ui::Frame fraEntrega{this, "fraEntrega", "Local de Entrega"};
  ui::TextBox txtEntrega_Endereco{this, "txtEntrega_Endereco"};
  ui::TextBox txtEntrega_Numero{this, "txtEntrega_Numero"};
  ui::TextBox txtEntrega_Complemento{this, "txtEntrega_Complemento"};
  ui::TextBox txtEntrega_CEP{this, "txtEntrega_CEP"};
  ui::TextBox txtEntrega_Bairro{this, "txtEntrega_Bairro"};
  ui::TextBox txtEntrega_Cidade{this, "txtEntrega_Cidade"};
  ui::ComboBox cboEntrega_UF{this, "cboEntrega_UF", ui::vbComboDropdown};
  ui::TextBox txtEntrega_Documento{this, "txtEntrega_Documento"};
  ui::TextBox txtEntrega_Nome{this, "txtEntrega_Nome"};
  ui::TextBox txtEntrega_Pais{this, "txtEntrega_Pais"};
  ui::TextBox txtEntrega_IE{this, "txtEntrega_IE"};
  ui::TextBox txtEntrega_Telefone{this, "txtEntrega_Telefone"};
  ui::TextBox txtEntrega_Email{this, "txtEntrega_Email"};
  ui::TextBox txtEntrega_Identificacao{this, "txtEntrega_Identificacao"};
  ui::CommandButton cmdBuscar_Endereco{this, "cmdBuscar_Endereco", "Buscar"};
  ui::CommandButton cmdAtualizarCust_Deli{this, "cmdAtualizarCust_Deli", "&Atualizar do Cadastro"};
  // F3 beside the recipient's city and country (0) and the delivery place's (1).
  std::array<ui::CommandButton, 2> cmdSearch_City{
      {{this, "cmdSearch_City", "F3"}, {this, "cmdSearch_City", "F3"}}};
  std::array<ui::CommandButton, 2> cmdSearch_Country{
      {{this, "cmdSearch_Country", "F3"}, {this, "cmdSearch_Country", "F3"}}};

  // "Im&postos e Totais"
  ui::Frame fraNatureza{this, "fraNatureza", "CFOP e Natureza da Operação:"};
  ui::Panel panNatureza_Operacao{this, "panNatureza_Operacao"};
  ui::Frame fraMoty{this, "fraMoty", "Tipo de Movimento:"};
  ui::Panel panMoty_Desc{this, "panMoty_Desc"};
  ui::Frame fraSerie{this, "fraSerie", "Série Interna"};
  ui::Panel panSerie{this, "panSerie"};
  // Pages "Impostos" (the tax panel) and "Operação, Retenções e Totais".
  ui::TabControl tabImpostos{this, "tabImpostos", 2};
  ui::Frame fraRetencao{this, "fraRetencao", "Retenção de Tributos"};
  ui::NumericEdit txtValor_Retido_PIS{this, "txtValor_Retido_PIS"};
  ui::NumericEdit txtValor_Retido_COFINS{this, "txtValor_Retido_COFINS"};
  ui::NumericEdit txtValor_Retido_CSLL{this, "txtValor_Retido_CSLL"};
  ui::NumericEdit txtValor_Retido_IRRF_BC{this, "txtValor_Retido_IRRF_BC"};
  ui::NumericEdit txtValor_Retido_IRRF{this, "txtValor_Retido_IRRF"};
  ui::NumericEdit txtValor_Retido_Prev_BC{this, "txtValor_Retido_Prev_BC"};
  ui::NumericEdit txtValor_Retido_Prev{this, "txtValor_Retido_Prev"};
  ui::Panel panValor_Retido_ISSQN{this, "panValor_Retido_ISSQN"};
  ui::Panel panTotalProdutos{this, "panTotalProdutos"};
  ui::Panel panTotalServicos{this, "panTotalServicos"};
  std::array<ui::NumericEdit, 2> txtTotalNotaFiscal{
      {{this, "txtTotalNotaFiscal"}, {this, "txtTotalNotaFiscal"}}};
  ui::Frame grpExportacao_Cotacao{this, "grpExportacao_Cotacao", "Exportação"};
  ui::NumericEdit txtCotacao_Atual{this, "txtCotacao_Atual", 4};
  ui::Frame fraImportacao{this, "fraImportacao", "Importação:"};
  ui::NumericEdit txtDespesas_Importacao{this, "txtDespesas_Importacao"};
  ui::Frame fraIE_ST{this, "fraIE_ST", "IE ST"};
  ui::TextBox txtIE_ST{this, "txtIE_ST"};
  ui::CommandButton cmdRecalcularCustoImportacao{this, "cmdRecalcularCustoImportacao",
                                                 "Recalcular Custo de Importação"};
  ui::CommandButton cmdRecalcula{this, "cmdRecalcula", "&Recalcular e Salvar"};

  // "&Itens"
  ui::ReportControl rptItens{this, "rptItens"};
  ui::Frame grpServico{this, "grpServico", "Discriminação dos Serviços (Campo único na NFS-e)"};
  ui::TextBox txtDescricao_Servico{this, "txtDescricao_Servico"};
  ui::CommandButton cmdServico_Gerar_Texto{this, "cmdServico_Gerar_Texto",
                                           "&Gerar Texto Automático"};
  ui::Menu mnuGerar_Servico{this, "mnuGerar_Servico", "Gerar Serviço"};
  ui::Menu mnuGerar_Servico_Itens_1{this, "mnuGerar_Servico_Itens_1",
                                    "Somar descrição dos itens - Sem Valores", &mnuGerar_Servico};
  ui::Menu mnuGerar_Servico_Itens_2{this, "mnuGerar_Servico_Itens_2",
                                    "Somar descrição dos itens - Com Valores", &mnuGerar_Servico};
  ui::Menu mnuGerar_Servico_Sep_1{this, "mnuGerar_Servico_Sep_1", "-", &mnuGerar_Servico};
  ui::Menu mnuGerar_Servico_Custom{this, "mnuGerar_Servico_Custom", "Texto Customizado",
                                   &mnuGerar_Servico};
  // Unit masks of the items: by hand (0) and from the items' NCM (1).
  std::array<ui::CommandButton, 2> cmdMaskUnit{
      {{this, "cmdMaskUnit", "Máscara de Unidade"}, {this, "cmdMaskUnit", "Máscaras pelo NCM"}}};
  ui::Panel panQtdeItens{this, "panQtdeItens", "0"};
  ui::Panel panValorProdutos{this, "panValorProdutos"};
  ui::Panel panValorDireta{this, "panValorDireta"};
  ui::Panel panValorServicos{this, "panValorServicos"};
  ui::Frame fraLegenda{this, "fraLegenda", "Legenda"};
  std::array<ui::Panel, 5> panLegenda{{{this, "panLegenda"},
                                       {this, "panLegenda"},
                                       {this, "panLegenda"},
                                       {this, "panLegenda"},
                                       {this, "panLegenda"}}};
  std::array<ui::Label, 5> lblLegenda{{{this, "lblLegenda", "Produtos Descartáveis"},
                                       {this, "lblLegenda", "Produtos com Receituário"},
                                       {this, "lblLegenda", "Produtos Montados"},
                                       {this, "lblLegenda", "Produtos Inativos"},
                                       {this, "lblLegenda", "Produtos Com Máscara"}}};
  ui::Frame fraDocumentos{this, "fraDocumentos", "Documentos que Originaram a Nota Fiscal"};
  ui::ListView lvwDocumentos{this, "lvwDocumentos"};

  // "&Cobrança"
  ui::Frame fraCobranca{this, "fraCobranca", "Endereço de Cobrança"};
  ui::Panel panCobEndereco{this, "panCobEndereco"};
  ui::Panel panCobCompl{this, "panCobCompl"};
  ui::Panel panCobCep{this, "panCobCep"};
  ui::Panel panCobBairro{this, "panCobBairro"};
  ui::Panel panCobCidade{this, "panCobCidade"};
  ui::Panel panCobEstado{this, "panCobEstado"};
  ui::ReportControl rptDuplicatas{this, "rptDuplicatas"};
  ui::TextBox txtDupl_Memo{this, "txtDupl_Memo"};

  // "&Transporte e Outros"
  ui::CodeDescription perCarrier{this, "perCarrier"};
  ui::MaskedEdit mskDocu_01{this, "mskDocu_01"};
  ui::TextBox txtDocu_02{this, "txtDocu_02"};
  ui::TextBox txtCarr_Endereco{this, "txtCarr_Endereco"};
  ui::TextBox txtCarr_Numb{this, "txtCarr_Numb"};
  ui::TextBox txtCarr_Complemento{this, "txtCarr_Complemento"};
  ui::TextBox txtCarr_Bairro{this, "txtCarr_Bairro"};
  ui::MaskedEdit mskCarr_CEP{this, "mskCarr_CEP", "#####-###"};
  ui::TextBox txtCarr_Cidade{this, "txtCarr_Cidade"};
  ui::ComboBox cboCarr_UF{this, "cboCarr_UF"};
  ui::ComboBox cboModalidade_Frete{this, "cboModalidade_Frete"};
  ui::TextBox txtCarr_Placa{this, "txtCarr_Placa"};
  ui::ComboBox cboCarr_Placa_UF{this, "cboCarr_Placa_UF"};
  ui::TextBox txtRNTC{this, "txtRNTC"};
  ui::CommandButton cmdBuscarVeiculo{this, "cmdBuscarVeiculo", "&Buscar Veículo"};
  ui::CommandButton cmdCarregar_Especie{this, "cmdCarregar_Especie", "Carregar os Já Usados"};
  ui::CommandButton cmdCarregar_Marca{this, "cmdCarregar_Marca", "Carregar os Já Usados"};
  ui::CommandButton cmdCalc_Peso{this, "cmdCalc_Peso",
                                 "Calcular Pesos baseado no Cadastro dos Produtos"};
  ui::ComboBox cboCarr_Marca{this, "cboCarr_Marca", ui::vbComboDropdown};
  ui::TextBox txtCarr_Numeros{this, "txtCarr_Numeros"};
  ui::NumericEdit txtCarr_Qtde{this, "txtCarr_Qtde", 0};
  ui::ComboBox cboCarr_Especie{this, "cboCarr_Especie", ui::vbComboDropdown};
  ui::NumericEdit txtCarr_PesoBruto{this, "txtCarr_PesoBruto", 3};
  ui::NumericEdit txtCarr_PesoLiquido{this, "txtCarr_PesoLiquido", 3};
  ui::CheckBox chkClienteRetira{this, "chkClienteRetira", "Cliente Retira (EX-WORKS)"};
  ui::TextBox txtMotorista{this, "txtMotorista"};
  ui::TextBox txtMotorista_RG{this, "txtMotorista_RG"};
  ui::TextBox txtPedido_Cliente{this, "txtPedido_Cliente"};
  ui::TextBox txtPedido_Nosso{this, "txtPedido_Nosso"};
  ui::TextBox txtNumero_Certificado{this, "txtNumero_Certificado"};
  ui::Frame fraExterior{this, "fraExterior",
                        "Informações de Comérco Exterior (Usar apenas na Exportação)"};
  ui::ComboBox cboEX_UF_Embarque{this, "cboEX_UF_Embarque", ui::vbComboDropdown};
  ui::TextBox txtEX_LocalEmbarque{this, "txtEX_LocalEmbarque"};

  // "&Observações"
  // The observation boxes 0 to 3 (txtMemo, txtMemo2, txtMemo_Interno, txtMemo_infAdFisco), each
  // in its frame with its fiscal histories.
  std::array<ui::Frame, 4> fraObservacao{
      {{this, "fraObservacao",
        "Observações do Contribuinte (TAG infCpl - Informações Complementares de interesse do "
        "Contribuinte)"},
       {this, "fraObservacao", "2a Observação (Não disponível na NF-e)"},
       {this, "fraObservacao", "Observações Internas não impressas"},
       {this, "fraObservacao",
        "Observações Fiscais (TAG infAdFisco - Informações Adicionais de Interesse do Fisco)"}}};
  // Elements 4 and 5 of their control array.
  std::array<ui::Label, 2> lblObservacoes{
      {{this, "lblObservacoes", "Observações Lei Transparencia (Lei 12.741/12):"},
       {this, "lblObservacoes", "Observações de ICMS Interestadual  DIFAL:"}}};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TextBox txtMemo_infAdFisco{this, "txtMemo_infAdFisco"};
  ui::TextBox txtMemo2{this, "txtMemo2"};
  ui::TextBox txtMemo_Interno{this, "txtMemo_Interno"};
  ui::Panel panLei_Transparencia{this, "panLei_Transparencia"};
  ui::TextBox txtMemo_DIFAL{this, "txtMemo_DIFAL"};
  // Fiscal histories beside the observation boxes 0 to 3 (txtMemo, txtMemo2, txtMemo_Interno,
  // txtMemo_infAdFisco): replace the box's text, or add to it.
  std::array<ui::ComboBox, 4> cboHistorico{{{this, "cboHistorico"},
                                            {this, "cboHistorico"},
                                            {this, "cboHistorico"},
                                            {this, "cboHistorico"}}};
  std::array<ui::CommandButton, 4> cmdAplicar_Historico{
      {{this, "cmdAplicar_Historico", "Aplicar Histórico"},
       {this, "cmdAplicar_Historico", "Aplicar Histórico"},
       {this, "cmdAplicar_Historico", "Aplicar Histórico"},
       {this, "cmdAplicar_Historico", "Aplicar Histórico"}}};
  std::array<ui::CommandButton, 4> cmdSomar_Historico{
      {{this, "cmdSomar_Historico", "Somar Histórico"},
       {this, "cmdSomar_Historico", "Somar Histórico"},
       {this, "cmdSomar_Historico", "Somar Histórico"},
       {this, "cmdSomar_Historico", "Somar Histórico"}}};

  // "&Outros"
  std::array<ui::TextBox, 2> txtChave{{{this, "txtChave"}, {this, "txtChave"}}};
  ui::Frame fraNSU{this, "fraNSU", "NSU - Decreto nº 4.719 ICMS/SC"};
  ui::Panel panNSU{this, "panNSU"};
  ui::Panel panNSU_Data{this, "panNSU_Data"};
  ui::TextBox txtArquivamento{this, "txtArquivamento"};
  ui::ComboBox cboTipo_Nota{this, "cboTipo_Nota"};
  ui::Frame fraECF{this, "fraECF", "ECF - COO"};
  ui::Panel panECF_COO{this, "panECF_COO"};
  std::array<ui::Panel, 2> panUsuario{{{this, "panUsuario"}, {this, "panUsuario"}}};
  std::array<ui::Panel, 2> panUsuario_Data{{{this, "panUsuario_Data"}, {this, "panUsuario_Data"}}};
  ui::CommandButton cmdDetalhar_Agrupamento{this, "cmdDetalhar_Agrupamento",
                                            "Detalhar Grupo de Faturamento"};
  ui::CommandButton cmdForcarEstoque{this, "cmdForcarEstoque", "Forçar Movimentação de Estoque"};
  // The derived NF-e of one installation, and the lot repairs of one maintenance workstation.
  ui::CommandButton cmdZPT_Duplicar{this, "cmdZPT_Duplicar", "Gerar NF-e Derivada"};
  ui::CommandButton Command1{this, "Command1", "Ajusta Series Nota"};
  ui::CommandButton Command2{this, "Command2", "Ajusta Todas Notas"};
  ui::Frame fraRomaneios{this, "fraRomaneios", "Romaneios de Embarque de OP vinculados"};
  ui::ListView lvwRomaneios{this, "lvwRomaneios"};
  ui::CommandButton cmdOP_Romaneio_Vincular{this, "cmdOP_Romaneio_Vincular", "&Vincular"};
  ui::CommandButton cmdOP_Romaneio_Estornar{this, "cmdOP_Romaneio_Estornar", "&Estornar"};
  ui::CommandButton cmdOP_Romaneio_Imprimir{this, "cmdOP_Romaneio_Imprimir", "&Imprimir"};
  ui::CommandButton cmdOP_Romaneio_Detalhar{this, "cmdOP_Romaneio_Detalhar", "&Detalhar"};
  ui::Frame fraAut_XML{this, "fraAut_XML", "Pessoas autorizadas a acessar o XML da NF-e"};
  ui::ListView lvwAut_XML{this, "lvwAut_XML"};
  // Add (0) or remove the selected (1) person allowed to download the XML.
  std::array<ui::CommandButton, 2> cmdAut_XML{
      {{this, "cmdAut_XML", "Adicionar"}, {this, "cmdAut_XML", "Remover"}}};
  ui::TabControl tabOutros{this, "tabOutros", 2};
  ui::Frame fraReferenciada{this, "fraReferenciada", "Documento Referenciado"};
  ui::ReportControl rptNota_Referenciada{this, "rptNota_Referenciada"};
  ui::CommandButton cmdRef_Procurar{this, "cmdRef_Procurar", "&Referenciar"};
  ui::CommandButton cmdRef_Limpar{this, "cmdRef_Limpar", "&Limpar"};
  ui::Frame fraC112{this, "fraC112", "Documentos de Arrecadação (SPED Registro C112)"};
  ui::ReportControl rptC112{this, "rptC112"};
  ui::CommandButton cmdC112_Adicionar{this, "cmdC112_Adicionar", "&Atrelar"};
  ui::CommandButton cmdC112_Detalhar{this, "cmdC112_Detalhar", "&Detalhar"};
  ui::CommandButton cmdC112_Remover{this, "cmdC112_Remover", "&Remover"};

  // "&Nota Fiscal Eletrônica": pages "Identificação", "Registro de Eventos", "Outras Informações"
  ui::TabControl tabNFe{this, "tabNFe", 3};
  ui::Panel panNFE_Ambiente{this, "panNFE_Ambiente"};
  ui::ComboBox cboNFE_TipoEmissao{this, "cboNFE_TipoEmissao"};
  ui::ComboBox cboFinalidade{this, "cboFinalidade"};
  ui::TextBox txtNFE_Chave_Acesso{this, "txtNFE_Chave_Acesso"};
  std::array<ui::CommandButton, 4> cmdNFE_Copiar{{{this, "cmdNFE_Copiar", "Copiar"},
                                                  {this, "cmdNFE_Copiar", "Copiar"},
                                                  {this, "cmdNFE_Copiar", "Copiar"},
                                                  {this, "cmdNFE_Copiar", "Copiar"}}};
  ui::TextBox txtNFE_Numero_Lote{this, "txtNFE_Numero_Lote"};
  ui::TextBox txtNFE_Recibo_Lote{this, "txtNFE_Recibo_Lote"};
  ui::TextBox txtNFE_DataHora_Lote{this, "txtNFE_DataHora_Lote"};
  ui::TextBox txtNFE_Situacao{this, "txtNFE_Situacao"};
  ui::Frame fraAutorizacao{this, "fraAutorizacao", "Autorização do Documento Eletrônico"};
  ui::TextBox txtNFE_Protocolo{this, "txtNFE_Protocolo"};
  ui::TextBox txtNFE_DataHora_Protocolo{this, "txtNFE_DataHora_Protocolo"};
  ui::TextBox txtNFE_Protocolo_Denegacao{this, "txtNFE_Protocolo_Denegacao"};
  ui::TextBox txtNFE_DataHora_Protocolo_Denegacao{this, "txtNFE_DataHora_Protocolo_Denegacao"};
  ui::Panel panNFE_XML_File{this, "panNFE_XML_File"};
  ui::CommandButton cmdNFE_SaveXML{this, "cmdNFE_SaveXML", "Salvar Como"};
  ui::CommandButton cmdNFE_ImportXML{this, "cmdNFE_ImportXML", "Anexar"};
  ui::TextBox txtNFE_QRCode{this, "txtNFE_QRCode"};
  ui::CommandButton cmdNFE_Copiar_QRCode{this, "cmdNFE_Copiar_QRCode", "Copiar"};
  ui::TextBox txtNFSE_URL{this, "txtNFSE_URL"};
  ui::CommandButton cmdNFSE_Copiar_URL{this, "cmdNFSE_Copiar_URL", "Copiar"};
  ui::CommandButton cmdNFSE_Abrir_URL{this, "cmdNFSE_Abrir_URL", "Navegar"};
  ui::CommandButton cmdNFE_Copiar_Situacao{this, "cmdNFE_Copiar_Situacao", "Copiar"};
  ui::Frame fraCancelamento{
      this, "fraCancelamento",
      "Cancelamento da NF-e (OBSOLETO - Método anterior ao cancelamento por evento)"};
  ui::TextBox txtNFE_Protocolo_Canc{this, "txtNFE_Protocolo_Canc"};
  ui::CommandButton cmdNFE_Copiar_Protocolo_Canc{this, "cmdNFE_Copiar_Protocolo_Canc", "Copiar"};
  ui::Panel panNFE_XML_File_Canc{this, "panNFE_XML_File_Canc"};
  ui::CommandButton cmdNFE_SaveXML_Canc{this, "cmdNFE_SaveXML_Canc", "Salvar Como"};
  ui::TextBox txtNFE_DataHora_Protocolo_Canc{this, "txtNFE_DataHora_Protocolo_Canc"};
  ui::TextBox txtNFE_DataHora_Ped_Canc{this, "txtNFE_DataHora_Ped_Canc"};
  ui::CommandButton cmdNFE_Canc_Solicit{this, "cmdNFE_Canc_Solicit", "Cancelar Solicitação"};
  ui::ReportControl rptEventos{this, "rptEventos"};
  ui::TextBox txtRetorno{this, "txtRetorno"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir CC-e"};
  ui::CommandButton cmdCancelamento{this, "cmdCancelamento", "Novo Evento de Cancelamento"};
  ui::CommandButton cmdCCe{this, "cmdCCe", "Nova Carta de Correção Eletrônica"};

  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sai&r"};

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  void lay_out_general();
  void lay_out_taxes_items();
  void lay_out_other_tabs();
  void wire();
  // The steps of the load, each reading the header row.
  void show_identification(const db::Recordset& rs);
  void show_status(const db::Recordset& rs);
  void show_recipient(const db::Recordset& rs);
  void show_taxes(const db::Recordset& rs);
  void show_carrier(const db::Recordset& rs);
  void show_memos_and_others(const db::Recordset& rs);
  void show_electronic(const db::Recordset& rs);
  void show_delivery(const db::Recordset& rs);
  void show_extension(const std::string& key);
  void clear_extension();
  void clear_delivery();
  // The item stage: grid, panels, dependent controls, originating documents.
  void MontaGrid_Itens();
  void load_items(const std::string& key);
  void add_item_row(const db::Recordset& rs, double& disposable);
  void load_documents(const std::string& key);
  void perCliente_Search(std::string& key, bool& found, int mode);
  void perCarrier_Search(std::string& key, bool& found, int mode);
  void chkEndereco_Entrega_Click();
  void cmdBuscar_Endereco_Click();
  void cmdAtualizarCust_Deli_Click();
  void search_city(int index);
  void search_country(int index);
  // Transport aids: vehicle, weights from the products, species and brands already used.
  void cmdBuscarVeiculo_Click();
  void cmdCalc_Peso_Click();
  void load_used(ui::ComboBox& list, const std::vector<std::string>& values);
  // NF-e events: the right, the unregistered attempts cleared and the model checked first.
  std::optional<store::EventState> event_start();
  void cmdCancelamento_Click();
  void cmdCCe_Click();
  void cmdNFE_Canc_Solicit_Click();
  // Authorised XML: attach, save to a folder; the copy buttons and the NFS-e address.
  void cmdNFE_ImportXML_Click();
  void cmdNFE_SaveXML_Click();
  void cmdNFE_SaveXML_Canc_Click();
  void copy_text(const std::string& text);
  void cmdNFSE_Abrir_URL_Click();
  // XML download authorisations and referenced documents.
  void cmdAut_XML_Adicionar();
  void cmdAut_XML_Remover();
  void cmdRef_Procurar_Click();
  void cmdRef_Limpar_Click();
  // Collection documents (C112): link, detail, unlink the selected payable.
  std::string selected_payable();
  void cmdC112_Adicionar_Click();
  void cmdC112_Detalhar_Click();
  void cmdC112_Remover_Click();
  void cmdAlterar_Numero_Click();
  // Texts: fiscal histories into the observation boxes, the service order's text.
  ui::TextBox& history_box(int index);
  void apply_history(int index, bool append);
  void mnuGerar_Servico_Custom_Click();
  void Importar_Servicos_OS();
  void cmdPrint_Click();
  // The header's checks (every failure listed at once; true when none) and its save.
  bool Validar_Cabecalho();
  void check_delivery(Cls_Security& security, bool brazil);
  void cmdSalvar_Click();
  std::vector<store::Column> header_columns();
  void add_carrier_columns(std::vector<store::Column>& columns);
  std::vector<store::Column> extension_columns();
  std::vector<store::Column> delivery_columns();
  // F3 and Enter in a seller code: the seller's search, or its code zero-filled and resolved.
  void seller_search(ui::TextBox& code, ui::Panel& alias);
  void seller_enter(ui::TextBox& code, ui::Panel& alias);
  // Start-up lists: states by the branch's country, fiscal histories, fixed lists.
  void fill_state_lists();
  void fill_history_lists();
  void fill_fixed_lists();

  std::unique_ptr<fiscal::uscNota_Fiscal_Impostos> impostos_;
  std::string key_;
  std::string version_;  // the document row's version when it was loaded
  std::string model_;    // the series model of the document being loaded
  std::string moty_;     // its movement type
  bool document_change_ = false;

  // Item, receivable and stock editing
 public:
  // Writes the tax panel's values, then has the invoice model recalculate the document, in one
  // transaction that `first` (when given) opens with its own writes; reloads on success. False,
  // with nothing kept, when the model refused (its reason shown) or a statement failed.
  bool LocalRecalculate_New(bool bReajustar_ICMS, const std::function<void()>& first = {});
  void cmdRecalcula_Click();
  void cmdAdicionar_Click();
  void cmdDetalhes_Click();
  void rptItens_InplaceButtonDown(ui::ReportRow& row, ui::ReportColumn& column);
  void rptItens_RequestEdit(ui::ReportRow& row, ui::ReportColumn& column,
                            ui::ReportRecordItem& item, bool& cancel);
  void rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                              ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                             ui::ReportRecordItem& item);
  void cmdForcarEstoque_Click();
  void tbrDoc_ButtonClick(const std::string& button);
  void cmdDup_Boleto_Click(int index);
  void cmdDup_Detalhes_Click();
  void cmdDup_Excluir_Click();
  void cmdDup_Redefinir_Click();
  void cmdDup_Vencimentos_Click();
  void cmdCotacao_Recalcular_Click();
  void cmdRecalcularCustoImportacao_Click();
  void txtDespesas_Importacao_LostFocus();
  void cmdDetalheProduto_Click();
  void cmdItem_Referenciado_Click();
  void cmdLivro_Click();
  void cmdCust_Detail_Click();
  void cmdDetalhar_Agrupamento_Click();
  void cmdVolumes_Click();
  // Leaves each item of a repeated product at most one lot row of a number not taken before.
  void Ajustar_Lotes_Nota(const std::string& fiou_pkey);
  static bool Lote_Ja_Usado(const std::vector<std::string>& used, const std::string& lot);
  void Command1_Click();
  void Mascara_Unidade_Item();
  void cmdZPT_Duplicar_Click();
  void cmdReferenciar_Click();
  void cmdOP_Romaneio_Vincular_Click();
  void cmdOP_Romaneio_Estornar_Click();
  void cmdOP_Romaneio_Imprimir_Click();
  void cmdOP_Romaneio_Detalhar_Click();
  void Estornar_Romaneio_Entrada();
  void Estornar_Romaneio_OP();
  void Mascara_Unidade_Automatica();
  void Command2_Click();

  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar Item"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhar Item"};
  ui::Toolbar tbrDoc{this, "tbrDoc"};
  std::array<ui::CommandButton, 2> cmdDup_Boleto{
      {{this, "cmdDup_Boleto", "Gerar &Boleto (CNAB)"},
       {this, "cmdDup_Boleto", "Gerar Boleto (Máscara)"}}};
  ui::CommandButton cmdDup_Detalhes{this, "cmdDup_Detalhes", "&Detalhes"};
  ui::CommandButton cmdDup_Excluir{this, "cmdDup_Excluir", "&Excluir"};
  ui::CommandButton cmdDup_Redefinir{this, "cmdDup_Redefinir", "&Redefinir"};
  ui::CommandButton cmdDup_Vencimentos{this, "cmdDup_Vencimentos", "&Vencimentos"};
  ui::CommandButton cmdCotacao_Recalcular{this, "cmdCotacao_Recalcular",
                                          "&Aplicar Cotação, Recalcular e Salvar"};
  ui::CommandButton cmdDetalheProduto{this, "cmdDetalheProduto", "&Detalhar Produto"};
  ui::CommandButton cmdItem_Referenciado{this, "cmdItem_Referenciado", "&Item Refrenciado"};
  ui::CommandButton cmdLivro{this, "cmdLivro", "&Detalhar Livro Fiscal do Item"};
  ui::CommandButton cmdVolumes{this, "cmdVolumes", "&Volumes"};
  ui::CommandButton cmdReferenciar{this, "cmdReferenciar", "Importar Itens de Outra Nota Fiscal"};

 private:
  void lay_out_item_editing();
  void wire_item_editing();
  // The commands that follow the edit mode.
  void set_item_editing_mode(bool editable);
  // The header totals summed again from the saved items; `full` adds the DIFAL and FCP totals,
  // the returned IPI and FCP-ST and the import question.
  void refresh_totals(bool full);
  std::string selected_item_key();
  std::string selected_receivable_key();
  std::string selected_item_column(int index);
  // Whether the document's movement type is an exit: its lists are production loading lists.
  bool production_lists();
  std::string selected_packing_list();
  void ncm_changing(ui::ReportRow& row, const std::string& text, vb::Variant& value, bool& cancel);
  void Desatrelar();
};

}  // namespace invoicing::viewer
