// frmFaturamento, "Liberação de Pedidos e Faturamento": the invoicing workbench. Its first page
// lists the sales orders with quantities still to release and releases them; its second page
// lists in one grid the released orders and the outgoing documents that still wait for a step,
// beside the approved release requests, and carries the two command bars that invoice,
// print, transmit and cancel them. Hidden callers load it and borrow Faturar and
// COMMAND_Imprimir_NF; loading runs the whole start-up and loads no list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fiscal/screens/nfe_admin/workbench_commands.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/db/recordset.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace invoicing {

class WorkbenchCashDesk;

// Positions of the invoicing grid's columns (rptFaturamento), which other routines read.
enum GridColumn : int {
  kColMark = 0,
  kColEmissao = 1,
  kColSerie = 2,
  kColDestinatario = 3,
  kColUF = 4,
  kColDocumento = 5,
  kColCFOP = 6,
  kColStatus = 7,
  kColSituacao = 8,
  kColTotal = 9,
  kColVendedor = 10,
  kColPkey = 11,
  kColTipo = 12,
  kColCustPkey = 13,
  kColModelo = 14,
  kColProtocolo = 15,
  kColEmail = 16,
  kColDanfe = 17,
  kColChave = 18,
  kColLoteRecibo = 19,
  kColPedCancDate = 20,
  kColCancProtocolo = 21,
  kColDenegacao = 22,
  kColSite = 23,
  kColPadraoNfse = 24,
  kGridColumns = 25,  // what a statement given to the grid must return at least
  // The number of batches the document went out in: 0 when it was refused before it was sent.
  // A statement given to the grid may leave it out; the document then counts as sent.
  kColEnviada = 25
};

// Positions of the release-request grid's columns (rptSolicitacoes).
enum RequestColumn : int {
  kReqMark = 0,
  kReqId = 1,
  kReqPedido = 2,
  kReqSerie = 3,
  kReqCliente = 4,
  kReqUF = 5,
  kReqTotal = 6,
  kReqOrderKey = 7,
  kReqIdHidden = 8,
  kRequestColumns = 9
};

class frmFaturamento : public ui::Form {
 public:
  frmFaturamento();
  ~frmFaturamento() override;

  // --- public members used by hidden callers ---
  void COMMAND_Faturar();
  void COMMAND_Faturar_Solicitacao();
  void COMMAND_Faturar_Solicitacao_OLD() {}
  void COMMAND_Imprimir_NF(const std::string& sForcar_Fiou_Pkey);
  void RefreshGrid_Faturamento(const std::string& sNota_Pkey_Specific,
                               const std::string& sSQL_Forced,
                               const std::string& sGrupo_Fiou_Especifico);
  // The same with a statement of the caller's, its values bound as parameters.
  void RefreshGrid_Faturamento(const std::string& sNota_Pkey_Specific,
                               const workbench::Clause& forced,
                               const std::string& sGrupo_Fiou_Especifico);
  // Lists on the released tab exactly the orders of a lot release under its tag, each ticked,
  // with the footer total.
  void Mostrar_Liberacao_Lote(const std::string& tag, const std::vector<std::string>& orders);
  // The invoicing run with this screen's emission type, bank and cash desk.
  bool Faturar(const std::vector<std::string>& sPedido_Pkey, std::string& sNota_Pkey, bool bAgrupar,
               std::vector<std::string>& objColecao_Solbp, bool& bOcorreu_Faturamento_Separado);
  bool bNotShowMsgOnLoad = false;
  // Does again what the invoicing of the document left recorded as failed (each step is safe
  // to repeat); printing the document calls it first.
  void complete_pending_steps(const std::string& document);

  // --- form state ---
  bool bTransmissor_UniNFE = false;
  bool bControle_Caixa = false;
  std::unique_ptr<WorkbenchCashDesk> objCaixa;

  // --- command states, details and row positioning ---
  void Atualizar_Comandos();
  void COMMAND_Detalhes();
  void Posicionar_Linha(ui::ReportControl& rpt, const std::string& sKey, short iColumn);

  // --- command bars ---
  void Montar_Menu_Principal();
  void Montar_Menu_NF();
  void CommandBars_NF_Execute(ui::CommandBarControl& Control);
  void CommandBars_Principal_Execute(ui::CommandBarControl& Control);

  // --- commands whose work lives with the workbench's dialogs: they run the command that
  // install_workbench_dialogs put in workbench_dialogs() (workbench_hooks.h), or say that it
  // is not available yet ---
  void run_dialog_command(const std::string& key);

  // --- the electronic-document actions on the selected row ---
  void Gerar_Transmitir_NFe();
  void Imprimir_Nota_Selecionada();
  void Imprimir_DANFE_Lote_PDF();
  void Consultar_Situacao_Lote();
  void Consultar_Situacao_NFe();
  void Processar_Retorno_NFe();
  void Processar_Retornos_UniNFE();
  void Enviar_Email_NFe();
  void Marcar_Email_Manual();
  void Recuperar_XML_Autorizado();
  void Consultar_RPS();

  // Takes the ticked rows out of the invoicing grid (the invoiced orders), in one pass.
  void remove_ticked_rows();

  // --- orders open for release, installments ---
  void Carregar_Pedidos(const std::string& vivi_pkey);
  // The page's filters as the list's conditions (every value bound).
  workbench::OrderFilter Montar_Filtro_Pedidos() const;
  vb::Currency Calcular_Valor_Pendente(const std::string& sVivi_Pkey);
  void Carregar_Parcelas(const std::string& sVivi_Pkey);
  void cmdLiberar_Click();
  void cmdDetalhes_Click();
  void cmdLiberacaoLoteOP_Click();
  void cmdLiberacaoAvancada_Click();
  void lvwEmpenho_Click();
  void lvwEmpenho_ColumnClick(int column);
  void lvwParcelas_DblClick();

  // --- release requests ---
  void Carregar_Solicitacoes();
  void rptSolicitacoes_SelectionChanged();

  // --- grid events ---
  void rptFaturamento_ItemButtonClick(ui::ReportRow& Row, const std::string& sCaption);
  void rptFaturamento_ItemCheck(ui::ReportRow& Row, ui::ReportRecordItem& Item);
  void rptFaturamento_SelectionChanged();

  // --- start-up handlers, filters and keys ---
  void cmdRefreshGrid_Click();
  void cmdRefreshGrid_NF_Click();
  void cboCanal_Click();
  void cboVendedorFat_Click();
  void dtpFat_Inicio_Change();
  void optPeriodo_Programado_Click();
  void optLiberacao_Fat_Programado_Click();
  void txtBank_Cod_Change();
  void perCustomer_Search(std::string& Key, bool& Found, int Mode);
  void tabPedidos_PageChanged();
  void tabFaturamento_Solicitacao_PageChanged();
  void optEmissao_SVC_AN_6_Click();
  void optEmissao_SVC_RS_7_Click();
  // The emission type chosen: 1, 6 or 7.
  int emission_type() const;

  // --- controls ---
  ui::Panel panToolbar{this, "panToolbar"};
  ui::CommandBars CommandBars_Principal{this, "CommandBars_Principal"};
  ui::TabControl tabPedidos{this, "tabPedidos", 2};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::ImageList imgList{this, "imgList"};
  ui::ImageList imgColumn{this, "imgColumn"};

  // page 1 "&Pedidos Aguardando Liberação"
  ui::CommandButton cmdLiberar{this, "cmdLiberar", "&Liberar"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhes"};
  ui::CommandButton cmdLiberacaoAvancada{this, "cmdLiberacaoAvancada", "Liberação Analítica"};
  ui::CommandButton cmdLiberacaoLoteOP{this, "cmdLiberacaoLoteOP", "Liberação por Lote x OP"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::Frame fraVendedor{this, "fraVendedor", "Vendedor"};
  ui::ComboBox cboVendedor{this, "cboVendedor"};
  ui::Frame fraLiberacao_Periodo{this, "fraLiberacao_Periodo", "Período de:"};
  ui::OptionButton optLiberacao_Emissao{this, "optLiberacao_Emissao", "Emissão"};
  ui::OptionButton optLiberacao_Fat_Programado{this, "optLiberacao_Fat_Programado",
                                               "Faturam. Programado"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::Frame fraFiltros_Liberar{this, "fraFiltros_Liberar", ""};
  ui::ComboBox cboFilialLiberar{this, "cboFilialLiberar"};
  ui::CodeDescription perCustomer{this, "perCustomer"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::ComboBox cboPosicao_Pedido{this, "cboPosicao_Pedido"};
  ui::TextBox txtRomaneio{this, "txtRomaneio"};
  ui::ListView lvwEmpenho{this, "lvwEmpenho"};
  ui::Panel panMemo{this, "panMemo"};
  ui::Panel panTotal{this, "panTotal"};

  // page 2 "&Notas Fiscais e Pedidos Liberados"
  ui::Panel SSPanel1{this, "SSPanel1"};
  ui::CommandBars CommandBars_NF{this, "CommandBars_NF"};
  ui::Frame fraTipoEmissao{this, "fraTipoEmissao", "Tipo de Emissão NF-e"};
  ui::OptionButton optEmissao_Normal_1{this, "optEmissao_Normal_1", "1 - Emissão normal"};
  ui::OptionButton optEmissao_SVC_AN_6{this, "optEmissao_SVC_AN_6", "6 - Contingência SVC-AN"};
  ui::OptionButton optEmissao_SVC_RS_7{this, "optEmissao_SVC_RS_7", "7 - Contingência SVC-RS"};
  ui::CommandButton cmdRefreshGrid_NF{this, "cmdRefreshGrid_NF", "&Atualizar Grid"};
  ui::Frame fraFiltros_NF{this, "fraFiltros_NF", ""};
  ui::ComboBox cboFilialNF{this, "cboFilialNF"};
  ui::Panel panSerie{this, "panSerie"};
  ui::CommandButton cmdSerie{this, "cmdSerie", "&Alterar Série"};
  ui::CommandButton cmdRedefinirPagto{this, "cmdRedefinirPagto", "&Redefinir Condição de Pagto"};
  ui::ComboBox cboMoty{this, "cboMoty"};
  ui::ComboBox cboVendedorFat{this, "cboVendedorFat"};
  ui::ComboBox cboCanal{this, "cboCanal"};
  ui::ComboBox cboPeriodicidade{this, "cboPeriodicidade"};
  ui::Frame fraDocumentos{this, "fraDocumentos", "Documentos Exibidos"};
  ui::OptionButton optDoc_Todos{this, "optDoc_Todos", "Todos"};
  ui::OptionButton optDoc_PV{this, "optDoc_PV", "Pedidos de Venda"};
  ui::OptionButton optDoc_NF{this, "optDoc_NF", "Notas Fiscais"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período de:"};
  ui::OptionButton optPeriodo_Emissao{this, "optPeriodo_Emissao", "Emissão"};
  ui::OptionButton optPeriodo_Programado{this, "optPeriodo_Programado", "Faturamento Programado"};
  ui::DatePicker dtpFat_Inicio{this, "dtpFat_Inicio"};
  ui::DatePicker dtpFat_Fim{this, "dtpFat_Fim"};
  ui::ListView lvwParcelas{this, "lvwParcelas"};
  ui::Frame fraCust_Memo{this, "fraCust_Memo", " Observações do Cliente:"};
  ui::TextBox txtCust_Memo{this, "txtCust_Memo"};
  ui::Frame fraPed_NF_Memo{this, "fraPed_NF_Memo", " Observações do Pedido/Nota:"};
  ui::TextBox txtPed_NF_Memo{this, "txtPed_NF_Memo"};
  ui::Panel panFiltros_NF{this, "panFiltros_NF"};
  ui::Panel panRodape_NF{this, "panRodape_NF"};
  ui::Frame fraSerie_Banco{this, "fraSerie_Banco", ""};
  ui::TextBox txtBank_Cod{this, "txtBank_Cod"};
  ui::Panel panBank_Desc{this, "panBank_Desc"};
  ui::Label lblCompr_Entrega{this, "lblCompr_Entrega", "Comprovante Entrega:"};
  ui::TextBox txtCompr_Entrega{this, "txtCompr_Entrega"};
  ui::TabControl tabFaturamento_Solicitacao{this, "tabFaturamento_Solicitacao", 2};
  ui::ReportControl rptFaturamento{this, "rptFaturamento"};
  ui::ReportControl rptSolicitacoes{this, "rptSolicitacoes"};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  void wire();
  void fill_filters();
  void check_transmitters();
  void fill_grid(db::Recordset& rs);
  void contingency_confirmation(ui::OptionButton& option, const char* code);
  void bank_lookup_done();
  // The chosen row of the active grid: its key cell, empty for none or a group row.
  std::string chosen_key() const;
  ui::ReportRecord* chosen_record(const ui::ReportControl& rpt) const;
  std::string chosen_cell(int column) const;
  // The ticked rows' keys in display order, or the chosen row's key alone.
  std::vector<std::string> ticked_or_chosen(ui::ReportControl& rpt, int column,
                                            const std::string& chosen) const;
  int count_ticked(ui::ReportControl& rpt) const;
  void remove_selected_row();
  // The steps after a committed invoicing, each recorded with the document when it fails.
  struct AfterInvoicing {
    bool copy_branch = false;  // the receivables take the document's branch
    bool rebate = false;       // the card rebate of its receivables
  };
  void complete_invoicing(const std::string& document, AfterInvoicing steps);
  // Posts the batch movements of the requests' shipping lists on the document, all in one
  // transaction; a failure is recorded with the document and kept for the run's warnings.
  void move_shipping_list_lots(const std::vector<std::string>& requests,
                               const std::string& document);
  void Movimentar_Lotes_Romaneio(const std::string& request, const std::string& document);
  // The customer's demonstrations not yet back, told before invoicing (one installation).
  void warn_pending_demonstrations(const std::string& first_order);
  // One step a document still owes, done again and cleared; raises when it fails again.
  void redo_pending_step(const std::string& document, const std::string& step);
  bool Verificar_Saldo_Solicitacoes(const std::vector<std::string>& requests);
  void Imprimir_Boletos_Nota(const std::string& key);
  void Imprimir_Etiquetas_Garantia(const std::string& key);
  void print_boletos(const std::string& key);
  std::vector<std::string> last_run_warnings_;
  // True when the user holds the right the command asks for; else tells her.
  bool may_run(const std::string& key);
  void open_web_link(const std::string& key);
  void cash_desk_dialog(const std::string& key);
  fiscal::NfeWorkbenchCommands nfe_commands();
  bool loading_ = false;
  int sort_column_ = -1;
  bool sort_descending_ = false;

  // --- members added for the workbench's dialogs and commands (cancellations, credit,
  // payment terms, series, card data, recipient and delivery place) go below this line ---
 public:
  void COMMAND_Cancelar_Liberacao();
  void COMMAND_Cancelar_Liberacao_Solicitacao();
  // With an empty key, the chosen row's document, whose row goes once it is cancelled.
  void COMMAND_Cancelar_NF(std::string& sFiou_Pkey, bool bAsk);
  void COMMAND_Cancelar_NFe_Manual();
  void COMMAND_Credito();
  void cmdRedefinirPagto_Click();
  void cmdSerie_Click();
  void Identificar_Recebimentos_Cartao(const std::string& sFiou_Pkey);
  void Baixar_Lotes_Automatico(const std::string& sFiou_Pkey);

 private:
  // Builds the commands' contexts from the form's grids, pages and refreshes.
  friend struct WorkbenchDialogAccess;
};

}  // namespace invoicing
