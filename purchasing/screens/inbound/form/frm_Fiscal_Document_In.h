// frm_Fiscal_Document_In: "Entrada de Documentos (Emitido por Terceiros)", where the office
// records a fiscal document the company receives (a supplier's invoice, a freight document, a
// utility bill, a customer's return). The header names issuer, series and number; the items
// grid is the form's only store of items until the document is saved, each row keeping the
// product and saved item keys, the purchase-order links and the supplier's XML values beside
// what the user sees. The form moves between three states (Empty, New document, Saved
// document) through Habilitar_Edicao; the later commands (save, switches, XML import,
// explosion, packing lists) get the form's document through commands/inbound_commands.h. The
// SQL the form needs lives in the document's store and in form_store/.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "purchasing/inbound/inbound_document.h"

namespace purchasing::inbound {

// What Insert_Item takes besides the row's values.
struct InsertItemOptions {
  std::string pedido_compra = "NÃO";  // "Pedido Compra": "NÃO", "SIM" or "SIM - n Pedido(s)"
  // "Peso Liq. Total"; without it the quantity times the unit weight.
  std::optional<double> peso_liquido_total;
  // The IPI value the draft row keeps when it differs from the one shown.
  std::optional<vb::Currency> valor_ipi_rascunho;
  std::string dist_pkey;     // the issuer's supplier key, for the row's reference
  std::string cust_pkey;     // the issuer's customer key, for the row's reference
  bool leitura_xml = false;  // read from an XML or a draft: no draft row is written
};

class frm_Fiscal_Document_In : public ui::Form {
 public:
  frm_Fiscal_Document_In();

  static constexpr const char* kCaption = "Entrada de Documentos (Emitido por Terceiros)";
  static constexpr const char* kReservationTable = "fiscal_document_in";
  // Why a saved item is not changed in place.
  static constexpr const char* kItemAlreadySaved =
      "Este item já foi salvo na nota fiscal. Para alterar suas definições, primeiro remova-o da "
      "lista para que o processo de recebimento seja desfeito e em seguida adicione-o novamente.";

  // Item grid positions (the cells of every row).
  enum Col : int {
    kCodigo = 0,
    kDescricao,
    kQtde,
    kRecebido,
    kPedidoCompra,
    kUnitario,
    kTotal,
    kCFOP,
    kPesoUnit,
    kPesoTotal,
    kCstA,
    kCstB,
    kNCM,
    kAliqICMS,
    kRedICMS,
    kBaseICMS,
    kValorICMS,
    kBaseCredICMS,
    kValorCredICMS,
    kAliqIPI,
    kCstIPI,
    kBaseIPI,
    kValorIPI,
    kBaseCredIPI,
    kValorCredIPI,
    kCstPIS,
    kBaseCredPIS,
    kAliqPIS,
    kValorCredPIS,
    kCstCOFINS,
    kBaseCredCOFINS,
    kAliqCOFINS,
    kValorCredCOFINS,
    kFreteRat,
    kDescontoRat,
    kDespAcessRat,
    kSeguroRat,
    kBaseICMSST,
    kICMSST,
    kIVA,
    kAcresc,
    kCustoTotal,
    kCustoUnit,
    kAtCusto,
    kCustoAtual,
    kTipoMovimento,
    kFCI,
    kXmlFirst = 47,
    kXmlLast = 65,
    kProdPkey = 66,
    kFiitPkey = 67,
    kColumnCount = 68
  };

  // ---- State (form state) ----
  const std::string& CurrentKey() const { return mvarCurrentKey; }
  void SetCurrentKey(const std::string& key);
  // The issuer's code as the issuer field shows it and the key of it in the register.
  std::string issuer_key() const;
  // The reservation code of the document named in the header.
  std::string reservation_code() const;
  // Whether the form shows a document open for editing (New or Saved).
  bool editing() const { return editing_; }

  // ---- Items grid ----
  void Monta_Grid_Itens();
  void Formata_Itens();
  bool Localiza_Item_Produto(const std::string& prod_pkey, int& row) const;
  void Insert_Item(InboundItemValues& item, const InsertItemOptions& options = {});
  // Rewrites the row at `row` with the item (the add-item dialog's replacement of a product).
  void Replace_Item(int row, const InboundItemValues& item, const InsertItemOptions& options = {});
  // The row's values as the calculations and the save read them.
  InboundItemValues item_values(int row) const;
  int item_count() const { return const_cast<ui::ReportControl&>(rptItens).Records().Count(); }
  void Ajusta_CST(const std::string& moty_pkey, const std::string& prod_pkey, std::string& pis,
                  std::string& cofins, std::string& icms, std::string& ipi,
                  ui::ComboBox* combo_pis = nullptr, ui::ComboBox* combo_cofins = nullptr,
                  ui::ComboBox* combo_icms_a = nullptr, ui::ComboBox* combo_icms_b = nullptr,
                  ui::ComboBox* combo_ipi = nullptr);

  // ---- Totals and apportionment over the grid ----
  void Calcula_Total();
  void Atualiza_Rateio();
  double Total_Retido() const;

  // ---- The document ----
  bool VoqLoad();
  // The document as the form holds it, for the save and the later commands.
  InboundDocument document() const;
  // Shows the items and values of `doc` again after a command changed them.
  void show_items(const InboundDocument& doc);
  // Shows the header a supplier's XML filled in `doc` (issuer, number, series, model, emission
  // date, access key and the attached file, checked again at the save), then its items and
  // the instalments it bills; the new document is opened for editing.
  void show_imported_header(const InboundDocument& doc);
  // The payable installments in their list.
  void show_installments(const InboundDocument& doc);
  // The document just saved under `key` stays on the form: the form takes the key, drops its
  // reservation of the new document and shows the saved one.
  void adopt_saved_document(const std::string& key);

  // ---- Commands ----
  void cmdNovo_Click();
  void cmdAdicionar_Click();
  void cmdAlterar_Click();
  void cmdRemover_Click();
  void cboModelo_Click();
  void cboFilial_Click();
  void Selecionar_Modelo(const std::string& modelo);
  void cmdCTE_Remover_Click();
  void cmdCTE_Adicionar_Click();
  void cmdDuplicatas_Click();
  void cmdRetencao_Fonte_Click(int tax);
  void optRecalcular_Itens_Click(bool recalcular);
  void optEmitente_Click();
  void perDist_Search(std::string& key, bool& found, int mode);
  void Verifica_Devolucao_Venda();
  void perDevolucaoFornecedor_Search(std::string& key, bool& found, int mode);
  void perFluxoDevolucao_Search(std::string& key, bool& found, int mode);
  void perLista_Servico_Search(std::string& key, bool& found, int mode);
  void cmdPedido_Click();
  // Receiving purchase orders: through the choice dialog, or through the connector program,
  // whose answer (order item keys and quantities, "K1|Q1|K2|Q2") fills the document.
  void Importa_Pedido_Compra();
  void Importa_Pedido_Compra_Conector();
  void Receber_Resposta_Conector(const std::string& answer);
  // The CFOP the movement type gives an item of the document's issuer.
  std::string Retorna_CFOP_Emitente(const std::string& moty_pkey);
  // The installments dialog on the document's total, installments and their classification.
  void Definir_Duplicatas();
  void cmdSair_Click() { Unload(); }
  void cmdCadastro_Fornecedor_Click();
  void cmdDevDetalhes_Click();
  void cmdRetorno_Click();
  // Links the document's returned sold goods to the sales they return.
  void cmdDevolucao_Venda_Click();
  void cmdSearch_City_Click(int index);
  void cmdAtrelar_Pedido_Click();
  void cmdCopiar_Click(const ui::TextBox& field);
  // The "NF-e" tab's file commands.
  void cmdNFE_ImportXML_Click();
  void cmdNFE_SaveXML_Click();
  void cmdNFE_SaveXML_Invertido_Click();

  // ---- The later commands (frm_Fiscal_Document_In_commands.cpp) ----
  void cmdSalvar_Click();
  void chkBase_Click();
  void chkDesabilitar_Rateio_Click();
  void cmdRecalcular_Click();
  void cmdRatear_ICMSST_Click();
  void cmdImportar_XML_Click();
  void cmdExplodir_Click();
  void cmdOP_Romaneio_Vincular_Click();
  void cmdOP_Romaneio_Estornar_Click();
  void cmdImprimir_Romaneio_Click();

  // Companions of the installments (the payable titles are made with them).
  std::string mvarCodFin_Fkey;
  std::string mvarFluxoCaixa_Fkey;
  std::string mvarBanco_Fkey;
  std::string mvarAcpo_Pkey;
  std::vector<std::string> mvarCentroCusto_Acco_Pkey;
  std::vector<double> mvarCentroCusto_Valor;

  // ---- Header ----
  ui::Frame fraCabecalho{this, "fraCabecalho"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Label lblEmitente{this, "lblEmitente", "Emitente:"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::CodeDescription perDist{this, "perDist"};
  ui::Label lblSerie{this, "lblSerie", "Série:"};
  ui::TextBox txtType{this, "txtType"};
  ui::Label lblNumero{this, "lblNumero", "Nº:"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "Novo"};
  ui::ComboBox cboModelo{this, "cboModelo"};
  ui::CommandButton cmdModelo_Nfe{this, "cmdModelo_Nfe", "NF-e"};
  ui::CommandButton cmdModelo_Cte{this, "cmdModelo_Cte", "CT-e"};
  ui::CommandButton cmdModelo_ECF{this, "cmdModelo_ECF", "ECF"};
  ui::CommandButton cmdModelo_SV{this, "cmdModelo_SV", "Serviço"};
  ui::CommandButton cmdModelo_Mod1{this, "cmdModelo_Mod1", "Mod 1"};
  ui::DatePicker dtpData_Emissao{this, "dtpData_Emissao"};
  ui::DatePicker dtpData_Entrada{this, "dtpData_Entrada"};
  ui::DatePicker dtpHora_Entrada{this, "dtpHora_Entrada"};
  ui::Label lblAlmoxarifado{this, "lblAlmoxarifado",
                            "Almoxarifado para Movimentação dos Materiais:"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::TextBox txtDocArquivo{this, "txtDocArquivo"};

  // ---- Items ----
  ui::Frame fraItens{this, "fraItens"};
  ui::TabControl tabDetalhes{this, "tabDetalhes", 3};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::OptionButton optRecalcular_Itens_SIM{
      this, "optRecalcular_Itens_SIM",
      "Preencher automaticamente os impostos dos itens (bases de cálculo e valores de ICMS e "
      "IPI)"};
  ui::OptionButton optRecalcular_Itens_NAO{
      this, "optRecalcular_Itens_NAO",
      "Permitir que os impostos sejam editados manualmente nos itens"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdExplodir{this, "cmdExplodir", "Explodir Estrutura"};
  ui::CommandButton cmdPedido{this, "cmdPedido", "Receber Pedido"};
  ui::CommandButton cmdImportar_XML{this, "cmdImportar_XML", "Importar XML"};

  // ---- Footer ----
  ui::TabControl tabRodape{this, "tabRodape", 9};
  // 0 "Impostos"
  ui::Frame fraValores{this, "fraValores"};
  ui::TextBox txtTran_Valu{this, "txtTran_Valu"};
  ui::TextBox txtDisc_Valu{this, "txtDisc_Valu"};
  ui::TextBox txtDisp{this, "txtDisp"};
  ui::TextBox txtInsu_Valu{this, "txtInsu_Valu"};
  ui::TextBox txtFiin_Prod_Valu{this, "txtFiin_Prod_Valu"};
  ui::TextBox txtFiin_Valu{this, "txtFiin_Valu"};
  ui::Frame fraTotais{this, "fraTotais"};
  ui::Panel panICMS_Base{this, "panICMS_Base"};
  ui::Panel panICMS_Valor{this, "panICMS_Valor"};
  ui::Panel panIPI_Base{this, "panIPI_Base"};
  ui::Panel panIPI_Valor{this, "panIPI_Valor"};
  ui::Panel panISS_Base{this, "panISS_Base"};
  ui::Panel panISS_Valor{this, "panISS_Valor"};
  ui::Panel panICMS_ST_Base{this, "panICMS_ST_Base"};
  ui::Panel panICMS_ST_Valor{this, "panICMS_ST_Valor"};
  ui::CommandButton cmdRatear_ICMSST_Base{this, "cmdRatear_ICMSST_Base", "Ratear"};
  ui::CommandButton cmdRatear_ICMSST{this, "cmdRatear_ICMSST", "Ratear"};
  ui::CheckBox chkDesabilitar_Rateio{
      this, "chkDesabilitar_Rateio",
      "Desabilitar rateio e habilitar edição direta por item no grid"};
  ui::CommandButton cmdRecalcular{this, "cmdRecalcular", "Recalcular"};
  ui::Frame fraParametros{this, "fraParametros", "Parâmetros para Cálculo Automático"};
  ui::CheckBox chkBaseICMS_Seguro{this, "chkBaseICMS_Seguro", "Seguro entra na Base do ICMS"};
  ui::CheckBox chkBaseICMS_Financeiro{this, "chkBaseICMS_Financeiro",
                                      "Despesas Acessórias entra na Base do ICMS"};
  ui::CheckBox chkBaseICMS_Frete{this, "chkBaseICMS_Frete", "Frete entra na Base do ICMS"};
  ui::CheckBox chkBaseICMS_IPI{this, "chkBaseICMS_IPI", "IPI entra na Base do ICMS"};
  ui::CheckBox chkBaseIPI_Frete{this, "chkBaseIPI_Frete", "Frete entra na Base do IPI"};
  ui::OptionButton optFrete_Destacado{this, "optFrete_Destacado",
                                      "Frete Destacado na NF (Embute no Total)"};
  ui::OptionButton optFrete_Conhecimento{this, "optFrete_Conhecimento",
                                         "Frete via Conhecimento (Citado apenas p/ Rateio)"};
  ui::Panel panData_Criacao{this, "panData_Criacao"};
  ui::Panel panData_Atualizacao{this, "panData_Atualizacao"};
  // 1 "Duplicatas"
  ui::ListView lvwDuplicatas{this, "lvwDuplicatas"};
  ui::CommandButton cmdDuplicatas{this, "cmdDuplicatas", "Definir Duplicatas"};
  ui::Frame grpPedido_Atrelado{this, "grpPedido_Atrelado",
                               "Pedido de Venda Atrelado a esta Despesa"};
  ui::Panel panPedido_Venda_Numero{this, "panPedido_Venda_Numero"};
  ui::Panel panPedido_Venda_Cliente{this, "panPedido_Venda_Cliente"};
  ui::CommandButton cmdAtrelar_Pedido{this, "cmdAtrelar_Pedido", "Atrelar"};
  // 2 "Observações"
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CheckBox chkCertificado{this, "chkCertificado",
                              "A Nota Fiscal possui Certificado de Qualidade atrelado a ela"};
  ui::CheckBox chkInspecao{
      this, "chkInspecao",
      "Os materiais ou serviços desta Nota Fiscal requerem Inspeção pela Qualidade"};
  ui::Panel panInspecao_Data{this, "panInspecao_Data"};
  ui::Panel panInspecao_Usuario{this, "panInspecao_Usuario"};
  ui::TextBox txtInspecao_Memo{this, "txtInspecao_Memo"};
  // 3 "Acerto Financeiro - Devolução"
  ui::Label lblDevolucao{this, "lblDevolucao",
                         "Gerar Título a PAGAR para devolução ao Cliente, que será representado "
                         "pelo CADASTRO DE FORNECEDOR abaixo:"};
  ui::CodeDescription perDevolucaoFornecedor{this, "perDevolucaoFornecedor"};
  ui::CommandButton cmdCadastro_Fornecedor{
      this, "cmdCadastro_Fornecedor", "Quero cadastrar esse cliente como um FORNECEDOR (Cedente)"};
  ui::CommandButton cmdDevDetalhes{this, "cmdDevDetalhes", "&Detalhes"};
  ui::TextBox txtTotalDevolver{this, "txtTotalDevolver"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::DatePicker dtpVencimento{this, "dtpVencimento"};
  ui::CodeDescription perFluxoDevolucao{this, "perFluxoDevolucao"};
  // 4 "NF-e"
  ui::Frame fraNFE{this, "fraNFE", "NFe - Nota Fiscal Eletrônica"};
  ui::TextBox txtNFE_Chave_Acesso{this, "txtNFE_Chave_Acesso"};
  ui::CommandButton cmdCopiar_Chave{this, "cmdCopiar_Chave", "Copiar"};
  ui::TextBox txtNFE_Protocolo{this, "txtNFE_Protocolo"};
  ui::CommandButton cmdCopiar_Protocolo{this, "cmdCopiar_Protocolo", "Copiar"};
  ui::Panel panNFE_XML_File{this, "panNFE_XML_File"};
  ui::CommandButton cmdNFE_ImportXML{this, "cmdNFE_ImportXML", "Anexar"};
  ui::CommandButton cmdNFE_SaveXML{this, "cmdNFE_SaveXML", "Salvar Como"};
  ui::CommandButton cmdNFE_SaveXML_Invertido{this, "cmdNFE_SaveXML_Invertido", "Salvar Invertido"};
  // 5 "Retenções na Fonte"
  ui::Frame fraRetencoes{this, "fraRetencoes",
                         "Impostos Retidos na Fonte (Abate no Total da Nota e Duplicatas)"};
  // Withholdings in the order COFINS, CSLL, INSS, IR, ISSQN, PIS.
  static constexpr int kRetencoes = 6;
  ui::TextBox txtRetencao_Fonte[kRetencoes] = {
      {this, "txtRetencao_Fonte_COFINS"}, {this, "txtRetencao_Fonte_CSLL"},
      {this, "txtRetencao_Fonte_INSS"},   {this, "txtRetencao_Fonte_IR"},
      {this, "txtRetencao_Fonte_ISSQN"},  {this, "txtRetencao_Fonte_PIS"}};
  ui::TextBox txtRetencao_Fonte_Aliq[kRetencoes] = {
      {this, "txtRetencao_Fonte_COFINS_Aliq"}, {this, "txtRetencao_Fonte_CSLL_Aliq"},
      {this, "txtRetencao_Fonte_INSS_Aliq"},   {this, "txtRetencao_Fonte_IR_Aliq"},
      {this, "txtRetencao_Fonte_ISSQN_Aliq"},  {this, "txtRetencao_Fonte_PIS_Aliq"}};
  ui::TextBox txtRetencao_Fonte_Codigo[kRetencoes] = {
      {this, "txtRetencao_Fonte_COFINS_Codigo"}, {this, "txtRetencao_Fonte_CSLL_Codigo"},
      {this, "txtRetencao_Fonte_INSS_Codigo"},   {this, "txtRetencao_Fonte_IR_Codigo"},
      {this, "txtRetencao_Fonte_ISSQN_Codigo"},  {this, "txtRetencao_Fonte_PIS_Codigo"}};
  ui::CommandButton cmdRetencao_Fonte[kRetencoes] = {
      {this, "cmdRetencao_Fonte_COFINS", "..."}, {this, "cmdRetencao_Fonte_CSLL", "..."},
      {this, "cmdRetencao_Fonte_INSS", "..."},   {this, "cmdRetencao_Fonte_IR", "..."},
      {this, "cmdRetencao_Fonte_ISSQN", "..."},  {this, "cmdRetencao_Fonte_PIS", "..."}};
  ui::Label lblTotal_Retido{this, "lblTotal_Retido", "Total Retido:"};
  ui::Panel panTotal_Retido{this, "panTotal_Retido"};
  ui::Label lblISS_Forma_Tributacao{this, "lblISS_Forma_Tributacao", "Forma de Tributação:"};
  ui::ComboBox cboISS_Forma_Tributacao{this, "cboISS_Forma_Tributacao"};
  ui::Label lblISS_Local{this, "lblISS_Local", "Onde o ISS é Devido:"};
  ui::ComboBox cboISS_Local{this, "cboISS_Local"};
  ui::Label lblLista_Servico{this, "lblLista_Servico", "Atividade (LC 116/2003):"};
  ui::CodeDescription perLista_Servico{this, "perLista_Servico"};
  // 6 "Energia, Gás e Água"
  ui::Frame fraClasse_Consumo{this, "fraClasse_Consumo", "Classe de Consumo (SPED)"};
  ui::ComboBox cboClasse_Consumo_Energia{this, "cboClasse_Consumo_Energia"};
  ui::ComboBox cboClasse_Consumo_Gas{this, "cboClasse_Consumo_Gas"};
  ui::ComboBox cboClasse_Consumo_Agua{this, "cboClasse_Consumo_Agua"};
  ui::Frame fraEnergia{this, "fraEnergia", "Energia Elétrica (SPED)"};
  ui::ComboBox cboEnergia_Tipo_Ligacao{this, "cboEnergia_Tipo_Ligacao"};
  ui::ComboBox cboEnergia_Grupo_Tensao{this, "cboEnergia_Grupo_Tensao"};
  // 7 "CT-e - Notas Referenciadas"
  ui::ReportControl rptCTE{this, "rptCTE"};
  ui::CommandButton cmdCTE_Adicionar{this, "cmdCTE_Adicionar", "Adicionar"};
  ui::CommandButton cmdCTE_Remover{this, "cmdCTE_Remover", "Remover"};
  ui::Frame fraD100{this, "fraD100", "SPED - Registro D100"};
  ui::Panel panCOD_MUN_ORIG{this, "panCOD_MUN_ORIG"};
  ui::Panel panCOD_MUN_DEST{this, "panCOD_MUN_DEST"};
  ui::CommandButton cmdSearch_City[2] = {{this, "cmdSearch_City_Origem", "..."},
                                         {this, "cmdSearch_City_Destino", "..."}};
  // 8 "Outros"
  ui::Frame fraRomaneios{this, "fraRomaneios", "Romaneios de Embarque Vinculado"};
  ui::ListView lvwRomaneios{this, "lvwRomaneios"};
  ui::CommandButton cmdOP_Romaneio_Vincular{this, "cmdOP_Romaneio_Vincular", "Vincular"};
  ui::CommandButton cmdOP_Romaneio_Estornar{this, "cmdOP_Romaneio_Estornar", "Estornar"};
  ui::CommandButton cmdOP_Romaneio_Imprimir{this, "cmdOP_Romaneio_Imprimir", "Imprimir"};

  // ---- Form buttons ----
  ui::CommandButton cmdImprimir_Romaneio{this, "cmdImprimir_Romaneio", "Imprimir Romaneio"};
  ui::CommandButton cmdRetorno{this, "cmdRetorno", "Processar Retorno"};
  ui::CommandButton cmdDevolucao_Venda{this, "cmdDevolucao_Venda", "Vincular Devolução"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommonDialog CommonDialog{this, "CommonDialog"};

  // Footer tab pages by index.
  enum Rodape : int {
    kImpostos = 0,
    kDuplicatas,
    kObservacoes,
    kDevolucao,
    kNFe,
    kRetencoesPage,
    kEnergia,
    kCTe,
    kOutros
  };

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  // What a row keeps that its cells do not show.
  struct RowExtras {
    Fiin_Buyo_Links pedidos;
    std::optional<Cls_Fiin_Fiit_XML> xml;
  };

  void lay_out();
  void wire_events();
  void Habilitar_Edicao(bool bHabilitar);
  void clear_document();
  void Formatar_Grade_CTe();
  void add_cte_row(const InboundCteReference& ref);
  void fill_lists();
  void fill_document(const InboundDocument& doc);
  void restrict_saved_document();
  std::string Monta_Referencia_Item(const std::string& prod_pkey, const std::string& dist_pkey,
                                    const std::string& cust_pkey) const;
  void write_draft(const InboundItemValues& item, const InsertItemOptions& options);
  void restore_draft(const std::string& issuer_key, const std::string& numero);
  void write_item_values(int row, const InboundItemValues& item);
  InboundDocumentValues document_values() const;
  void show_totals(const InboundDocumentValues& values);
  void Desfaz_Recebimento_Item(int row);
  // Before an import replaces the items: asks, and removes every row (undoing a saved row's
  // receipt); false when the user declined.
  bool confirm_replacing_items();
  void remove_all_items();
  // One received order item as a document item.
  void add_received_item(const struct OrderReceiptLine& line);
  // The warehouse of the order chosen and closed; the installments from its payment term.
  void take_order_warehouse(const std::string& almx_pkey);
  void installments_from_order(const std::string& cafl_pkey,
                               const std::vector<std::pair<std::string, double>>& shares,
                               const std::string& tall_pkey);
  void set_tax_columns_editable(bool editable);
  void set_share_columns_editable(bool editable);
  int selected_item_row() const;
  void show_withheld_total();
  int message(const std::string& text, int buttons);
  // A task dialog titled with the program's title, an OK button and the icon given.
  void task(const std::string& instruction, const std::string& content, int icon);
  // The folder the user chose to write a file in (its name proposed); nullopt when cancelled.
  std::optional<std::filesystem::path> choose_folder(const std::string& file_name);
  // The grid checks of an edited cell: false refuses the value (the message shown).
  bool check_cell(int column, const vb::Variant& value);
  void rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                              ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                             ui::ReportRecordItem& item);

  std::string mvarCurrentKey;
  bool bBloquear_Eventos = false;
  bool bCarregando = false;
  bool editing_ = false;
  // The attached XML was taken although no trusted roots could prove its signer's chain.
  bool xml_unchecked_chain_accepted_ = false;
  std::map<const ui::ReportRecord*, RowExtras> extras_;
  // The loaded document's values the form shows nowhere, kept for the next save.
  InboundDocument loaded_;
};

}  // namespace purchasing::inbound
