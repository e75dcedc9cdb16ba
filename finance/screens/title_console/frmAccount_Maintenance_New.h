// frmAccount_Maintenance_New, "Manutenção de Títulos": the browser of payables and receivables.
// Its titles page lists the titles of one nature that match the filter panel, with the
// position's colour, the cheque state and the listed and marked totals; its consecutive-titles
// page lists the templates titles are generated from. Every title command runs from its command
// bar: the console chooses the titles, checks what must hold and hands them to the finance form
// that does the work, then rebuilds its list. One instance, shown from the main window's menu.
#pragma once

#include <string>
#include <vector>

#include "finance/title_console/title_console_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

// Holds its controls by value, each built on the form itself, and declares the handlers and
// helpers that work on them. The filter controls are gathered through Montar_Filtro into one
// TitleFilter. Commands then take one title's key, or work from the ticked rows that
// marked_records and marked_keys collect. Between events the form keeps two blocking flags, a
// loaded flag, a direct-edit flag and a recordset of titles.
class frmAccount_Maintenance_New : public ui::Form {
 public:
  // Pages of tabFinanceiro.
  static constexpr int kPageTitles = 0, kPageMovements = 1, kPageConsultations = 2,
                       kPageConsecutive = 3;
  // The consecutive-titles grid's key column.
  static constexpr int kConsecutiveKey = 15;

  // Member initialisers run before the body, in declaration order, so every control already exists
  // when the body starts and the four flags are false.
  frmAccount_Maintenance_New();

  // ---- titles page ----
  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  void cmdMarcar_TitCons_Click();
  void cmdDesmarcar_TitCons_Click();
  // The filter panel's conditions as the store takes them.
  finance::title_console::TitleFilter Montar_Filtro() const;
  // Takes no figures, unlike Totalizar_Grid_Titulos, so it has to work from the form's own state
  // at the time of the call.
  void Totalizar_Marcados();
  // The number of ticked data rows of the grid's column.
  static int Contar_Marcados(const ui::ReportControl& grid, int column);
  // The nature listed: 1 payables, 2 receivables, 0 when neither may be used.
  int Natureza() const;
  void optPagar_Click();
  void optReceber_Click();
  void Bloquear_Filtros(bool block);
  void Carregar_Titulos_Consecutivos();

  // ---- command bar ----
  void CommandBars_Execute(ui::CommandBarControl& control);
  // The bar's top-level control of that id (then the pop-ups'), or null.
  ui::CommandBarControl* command_of_id(int id);
  // Same lookup by text key instead of number. The result is a pointer to a control the bar holds:
  // test it before use and do not delete it.
  ui::CommandBarControl* command_of_key(const std::string& key);
  void Atualizar_Comandos();
  // Grid tools.
  void cmdGridEdit_Click();
  void cmdTelaCheia_Click();
  void cmdField_Calc_Click();
  void Calcular_Colunas_Cheque(const std::vector<int>& columns);
  // The grid is a parameter, so one routine can serve both the titles and the consecutive-titles
  // pages, which have separate export, print and column buttons. A change here reaches each grid
  // passed in.
  void export_csv(ui::ReportControl& grid);
  void preview_grid(ui::ReportControl& grid);
  void choose_columns(ui::ReportControl& grid);
  bool direct_edit() const { return direct_edit_; }
  void tabFinanceiro_Click();
  // Consultations page.
  void cboConsulta_Click();
  // Choosing an entry in cboConsulta and pressing this button are separate events, so the choice
  // can change after a result is already on screen.
  void cmdQry_Refresh_Click();
  void Consulta_Emitidos_Fluxo_Caixa();
  void Consulta_Centro_Custo(int kind);
  void rptConsultas_InplaceButtonDown(ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem& item);

  // ---- controls ----
  ui::CommandBars CommandBars{this, "CommandBars"};
  // The text passed with the owner repeats the member's name for each control; change both
  // together when renaming one.
  ui::ImageList imgList{this, "imgList"};
  ui::ImageList imgColumn{this, "imgColumn"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::Label lblPeriodo_Permitido{this, "lblPeriodo_Permitido", "Período Permitido:"};
  ui::Label lblLabel_Filial{this, "lblLabel_Filial", "Filial Atual:"};
  // A drop-down list accepts only its own entries, so no free text can arrive from it, but it can
  // still have nothing selected.
  ui::ComboBox cboFilial{this, "cboFilial", ui::vbComboDropdownList};

  ui::Frame grpNatureza{this, "grpNatureza", "Natureza"};
  ui::OptionButton optPagar{this, "optPagar", "A Pagar"};
  ui::OptionButton optReceber{this, "optReceber", "A Receber"};
  ui::Frame fraTexto{this, "fraTexto", "Texto Parcial"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::TextBox txtMemo{this, "txtMemo"};
  // Starts with the supplier-side wording, as the grpSacado_Cedente frame does. That wording fits
  // payables; a receivable is owed by a sacado.
  ui::Label lblSacado_Cedente{this, "lblSacado_Cedente", "Cedente:"};
  ui::TextBox txtSacado_Cedente{this, "txtSacado_Cedente"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  // One range, dtrPeriodo, serves three different dates. The same two days select different titles
  // depending on whether issue, due or settlement date is chosen.
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::OptionButton optVencimento{this, "optVencimento", "Vencimento"};
  ui::OptionButton optQuitacao{this, "optQuitacao", "Quitação"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame grpSacado_Cedente{this, "grpSacado_Cedente", "Cedentes Específicos (Fornecedores)"};
  ui::PersistCombo perSacado_Cedente{this, "perSacado_Cedente"};
  ui::Frame fraPosicao{this, "fraPosicao", "Posição dos Títulos"};
  // Check boxes, not options, so positions can be combined, and by their captions they overlap. A
  // title of 100,00 with nothing paid fits this one and chkTotalPendente; with 40,00 paid it fits
  // only this one; with 100,00 paid, only chkTotalLiquidado.
  ui::CheckBox chkParcial{this, "chkParcial", "Pendentes ou Liquidados Parcialmente"};
  ui::CheckBox chkTotalLiquidado{this, "chkTotalLiquidado", "Totalmente Liquidados"};
  ui::CheckBox chkTotalPendente{this, "chkTotalPendente", "Totalmente Pendentes"};
  ui::Frame fraFaixa{this, "fraFaixa", "Faixa de Valores"};
  ui::ComboBox cboFaixa{this, "cboFaixa", ui::vbComboDropdownList};
  // Amounts are text with a decimal comma, as the starting 0,00 shows. Conversion must honour
  // that: a parser expecting a point would read 12,50 as 12.
  ui::TextBox txtFaixa{this, "txtFaixa", "0,00"};
  ui::TextBox txtFaixa_Variacao{this, "txtFaixa_Variacao", "0,00"};
  // The ampersand makes the next letter the access key. A, L, M, E and P are taken by the captions
  // declared here, so a new button needs another letter.
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};

  // Four pages numbered from 0, matching kPageTitles = 0 to kPageConsecutive = 3. Adding or moving
  // a page means changing this count and those constants together.
  ui::TabControl tabFinanceiro{this, "tabFinanceiro", 4};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdGroup_SubTotal{this, "cmdGroup_SubTotal", "Subtotais"};
  ui::CommandButton cmdExportar{this, "cmdExportar", "Exportar CSV"};
  ui::CommandButton cmdPreview{this, "cmdPreview", "Imprimir"};
  ui::CommandButton cmdColunas{this, "cmdColunas", "Colunas"};
  // The caption offers to enable editing, which agrees with direct_edit_ starting false. Keep the
  // two in step if either starting value changes.
  ui::CommandButton cmdGridEdit{this, "cmdGridEdit", "Habilitar Edição Direta no Grid"};
  ui::CommandButton cmdTelaCheia{this, "cmdTelaCheia", "Tela Cheia"};
  ui::CommandButton cmdField_Calc{this, "cmdField_Calc", "Calcular Colunas"};
  ui::CommandButton cmdLegenda{this, "cmdLegenda", "&Exibir Legenda"};
  ui::ReportControl rptTitulo{this, "rptTitulo"};
  ui::ReportControl rptMovimentos{this, "rptMovimentos"};
  ui::Label lblConsulta{this, "lblConsulta", "Consulta:"};
  ui::ComboBox cboConsulta{this, "cboConsulta", ui::vbComboDropdownList};
  ui::CommandButton cmdQry_Refresh{this, "cmdQry_Refresh", "&Processar Consulta"};
  ui::ReportControl rptConsultas{this, "rptConsultas"};
  ui::CommandButton cmdMarcar_TitCons{this, "cmdMarcar_TitCons", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar_TitCons{this, "cmdDesmarcar_TitCons", "Desmarcar Todos"};
  ui::CommandButton cmdExportar_TitCons{this, "cmdExportar_TitCons", "Exportar CSV"};
  ui::CommandButton cmdPreview_TitCons{this, "cmdPreview_TitCons", "Imprimir"};
  ui::CommandButton cmdColunas_TitCons{this, "cmdColunas_TitCons", "Colunas"};
  // Its key is in column 15 (kConsecutiveKey), whereas the titles grid keeps its key in column 21.
  // Code written for one grid cannot reuse the other's index.
  ui::ReportControl rptTitConsecutivos{this, "rptTitConsecutivos"};

  ui::Panel panMaisFiltros{this, "panMaisFiltros"};
  ui::Frame fraMaisFiltros{this, "fraMaisFiltros", "Outros Filtros Específicos:"};
  ui::ComboBox cboMovimento{this, "cboMovimento", ui::vbComboDropdownList};
  // Works by exclusion: ticking it takes titles out of the list rather than asking for them.
  ui::CheckBox chkIgnorarLibComissao{
      this, "chkIgnorarLibComissao",
      "Ignorar títulos que contenham movimento de liberação de comissão"};
  ui::CodeDescription perGrupoFluxoCaixa{this, "perGrupoFluxoCaixa"};
  ui::CodeDescription perFluxoCaixa{this, "perFluxoCaixa"};
  ui::ComboBox cboVendedorSacado{this, "cboVendedorSacado", ui::vbComboDropdownList};
  ui::Frame fraVendedor{this, "fraVendedor", "Vendedor"};
  // This pair decides whose salesperson is meant, the debtor's or the source invoice's. The second
  // choice has a meaning for receivables only, as its caption says.
  ui::OptionButton optVendedor_Sacado{this, "optVendedor_Sacado", "Do Sacado"};
  ui::OptionButton optVendedor_Nota{this, "optVendedor_Nota",
                                    "Da Nota Fiscal de Origem (somente em Títulos a RECEBER)"};
  ui::ComboBox cboBanco{this, "cboBanco", ui::vbComboDropdownList};
  ui::ComboBox cboTipoPagamento{this, "cboTipoPagamento", ui::vbComboDropdownList};
  ui::Frame fraCarteira{this, "fraCarteira", "Carteira"};
  // The pair sets the sense of cboCarteira: the same entry either selects that carteira or rules
  // it out.
  ui::OptionButton optCarteira_Igual{this, "optCarteira_Igual", "Igual a:"};
  ui::OptionButton optCarteira_Diferente{this, "optCarteira_Diferente", "Diferente de:"};
  ui::ComboBox cboCarteira{this, "cboCarteira", ui::vbComboDropdownList};
  ui::ComboBox cboSerie{this, "cboSerie", ui::vbComboDropdownList};
  ui::Panel panOutros{this, "panOutros"};
  ui::Frame fraNotaOrigem{this, "fraNotaOrigem", "Nota Fiscal que Originou o Título"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::Frame fraReneg{this, "fraReneg", "Títulos renegociados, agrupados ou desdobrados"};
  // By the captions, if title A is split into B and C while D is untouched, Old means A, New means
  // B and C, Nunca means D, and Finais means B, C and D. Split B again and it fits both Old and
  // New, but is no longer final.
  ui::OptionButton optReneg_Todos{this, "optReneg_Todos", "Exibir TODOS"};
  ui::OptionButton optReneg_Old{this, "optReneg_Old",
                                "Exibir apenas os que FORAM DESDOBRADOS (geraram títulos novos)"};
  ui::OptionButton optReneg_New{
      this, "optReneg_New",
      "Exibir apenas os ORIUNDOS DE DESDOBRAMENTO (gerados a partir de outros títulos)"};
  ui::OptionButton optReneg_Nunca{
      this, "optReneg_Nunca",
      "Exibir apenas os que NUNCA FORAM DESDOBRADOS (nem gerados nem geraram)"};
  ui::OptionButton optReneg_Finais{
      this, "optReneg_Finais",
      "Exibir apenas os Títulos Finais (originais ou gerados a partir de outros)"};
  ui::Frame fraAcerto{this, "fraAcerto", "Acerto Financeiro"};
  ui::TextBox txtAcerto_Comprovante_Entrega{this, "txtAcerto_Comprovante_Entrega"};
  ui::TextBox txtAcerto_Numero{this, "txtAcerto_Numero"};
  ui::Frame fraOrigem{this, "fraOrigem", "Documento de Origem"};
  ui::TextBox txtNota_Fiscal_Propria{this, "txtNota_Fiscal_Propria"};
  ui::TextBox txtPedido_Venda{this, "txtPedido_Venda"};

  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};

  // Read-only views of the two flags. When both are true neither nature may be used, the case for
  // which Natureza() has its 0.
  bool bloquear_pagar() const { return bBloquear_Pagar; }
  bool bloquear_receber() const { return bBloquear_Receber; }

 protected:
  void Form_Load() override;
  // Setting Cancel to a non-zero value keeps the form open.
  void Form_Unload(int& Cancel) override;
  void Form_Deactivate() override;

 private:
  // Set-up steps.
  void fill_lists();
  void apply_rights();
  void payables_alert();
  void BuildCommandBar();
  // Titles page.
  void present_columns();
  // The four figures are non-const references, so the caller owns them, must initialise them, and
  // sees what each call leaves there. The cheque map is const: use find or at, since operator[]
  // will not compile on it.
  void decorate(ui::ReportRecord& record, double& term, double& issued, double& delay, double& paid,
                const std::map<std::string, bool>& cheques);
  // Both arguments are doubles, so swapping them compiles without complaint: term comes first,
  // delay second.
  void Totalizar_Grid_Titulos(double prazo, double atraso);
  void dtpInicio_Change();
  // The key code comes by reference, so a change made here reaches the control; setting it to 0
  // swallows the keystroke.
  void text_filter_key(int& key_ascii);
  void install_grid_tools();
  // The consultation's period, the end day to 23:59 (or 23:59:59); false (told) without one.
  bool consultation_period(vb::DateTime& from, vb::DateTime& to, bool whole_last_minute);
  void rptTitulo_RequestEdit(ui::ReportColumn& column, ui::ReportRecordItem& item, bool& cancel);
  // Runs before the new value is stored: value can still be altered and cancel can refuse it.
  // rptTitulo_ValueChanged has no cancel, so a check that may reject an entry belongs here or in
  // rptTitulo_RequestEdit.
  void rptTitulo_ValueChanging(ui::ReportColumn& column, ui::ReportRecordItem& item,
                               vb::Variant& value, bool& cancel);
  void rptTitulo_ValueChanged(ui::ReportColumn& column, ui::ReportRecordItem& item);
  // The three lookup handlers share this shape. Nothing is returned: the answer goes back through
  // found, and key is a reference, so the handler can replace what was typed.
  void perFluxoCaixa_Search(std::string& key, bool& found, int mode);
  void perGrupoFluxoCaixa_Search(std::string& key, bool& found, int mode);
  void perSacado_Cedente_Search(std::string& key, bool& found, int mode);
  void reset_renegotiation_filter();
  void fill_series();
  // Commands.
  std::string current_key() const;
  bool allowed(const char* right) const;
  // The marked titles' keys (column 21) in grid order, and their records.
  std::vector<ui::ReportRecord*> marked_records() const;
  // These are string copies, so they outlive a rebuild of the list. The pointers from
  // marked_records refer to grid records and should not be kept across one.
  std::vector<std::string> marked_keys() const;
  // Gives one answer for the whole set of keys, not one per title.
  bool carteira_isolada_ok(const std::vector<std::string>& keys);
  void open_title(const std::string& command, const std::string& key);
  void new_title();
  void Excluir(const std::string& key);
  void Movimentar_Titulos(const std::string& key, const std::string& mofi_pkey);
  void Baixa_Avancada(const std::string& key);
  // Has no key parameter, so the titles have to come from the form, and what is ticked at the time
  // of the call matters.
  void Renegociar_Titulos();
  void Alterar_Lote();
  void Abrir_Cheques_Titulo(const std::string& key);
  void Novo_Cheque_Titulo();
  void Atrelar_Cheques();
  void Receber_Classificado();
  void Imprimir_Espelho(const std::string& key);
  void Imprimir_Duplicata(const std::string& key);
  // One routine covers both directions; reversal tells them apart, so each command must pass its
  // own value.
  void credit_form(const std::string& key, bool reversal);
  void hand_over_marked(const char* feature, int nature_required, const char* none_marked);
  void task(const std::string& instruction, const std::string& content, int icon);

  // False means not blocked, so until the flags are set both natures look open. Code that depends
  // on rights must run after that.
  bool bBloquear_Pagar = false;
  bool bBloquear_Receber = false;
  // Setting a control from code can raise its event before set-up has finished; this flag, false
  // at first, lets code tell the two phases apart.
  bool loaded_ = false;
  bool direct_edit_ = false;
  // Declared last, so it is destroyed first, before the controls.
  db::Recordset titles_;
};
