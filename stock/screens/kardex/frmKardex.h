// frmKardex ("Ficha Kardex do Produto"): the stock ledger of one product. The user picks the
// product, a warehouse (or "<TODOS>"), a period and movement types; the balance panels show
// the product's stock figures and the ledger tab lists its kardex rows in posting order with
// their entries, exits, stored balances, costs and counterparts, the balance before the first
// listed row and the totals. Nothing here writes. A child window of the main window with one
// shared instance; other screens open a fresh one on a product (open_kardex_on_product).
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/chart.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

class Cls_Crystal;

namespace stock {
struct KardexFilter;

class frmKardex : public ui::Form {
 public:
  frmKardex();

  static constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB 191, 219, 255
  static constexpr const char* kAll = "<TODOS>";

  ui::Panel panToolbar{this, "panToolbar"};
  ui::Label lblProduto{this, "lblProduto", "Analisando o Produto:"};
  ui::CodeDescription perProduct{this, "perProduct"};
  ui::Panel panUnidade{this, "panUnidade"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  ui::Frame fraAlmoxarifado{this, "fraAlmoxarifado", "Almoxarifado Pesquisado"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::Label lblLocalizacao{this, "lblLocalizacao", "Localização no Estoque:"};
  ui::Panel panLocalizacao{this, "panLocalizacao"};
  ui::CommandButton cmdAlterar_Localizacao{this, "cmdAlterar_Localizacao", "Alterar"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período de Movimento"};
  ui::DateRange drgPeriodo{this, "drgPeriodo"};
  ui::Frame fraMoty{this, "fraMoty", "Movimento Específico"};
  ui::PersistCombo perMoty{this, "perMoty"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};

  ui::Frame fraSaldos{this, "fraSaldos"};
  ui::Label lblResumo{this, "lblResumo", "Resumo dos Saldos às:"};
  ui::Panel panLabel_Resumo{this, "panLabel_Resumo"};
  ui::Label lblFisico{this, "lblFisico", "Físico:"};
  ui::Panel panSaldo_Fisico{this, "panSaldo_Fisico"};
  ui::Label lblEmpenhado{this, "lblEmpenhado", "Empenhado:"};
  ui::Panel panSaldo_Empenhado{this, "panSaldo_Empenhado"};
  ui::Label lblDisponivel{this, "lblDisponivel", "Disponível:"};
  ui::Panel panSaldo_Disponivel{this, "panSaldo_Disponivel"};
  ui::Label lblEmProducao{this, "lblEmProducao", "Em Produção Total:"};
  ui::Panel panSaldo_Em_Producao{this, "panSaldo_Em_Producao"};
  ui::Label lblEncomendado{this, "lblEncomendado", "Encomendado:"};
  ui::Panel panSaldo_Encomendado{this, "panSaldo_Encomendado"};
  ui::Label lblQuarentena{this, "lblQuarentena", "Em Quarentena:"};
  ui::Panel panSaldo_Quarentena{this, "panSaldo_Quarentena"};

  ui::Label lblHelp{this, "lblHelp",
                    "Nenhum Produto Selecionado! Selecione um Produto para habilitar a pesquisa."};
  ui::TabControl tabKardex{this, "tabKardex", 4};
  ui::CheckBox chkCores{this, "chkCores",
                        "Diferenciar por cores as Entradas, Saídas e Cancelamentos (Estornos)"};
  ui::CheckBox chkOrdenacao{this, "chkOrdenacao", "Permitir Ordenação Manual"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhar Documento"};
  ui::CommandButton cmdEditar{this, "cmdEditar", "Editar Registro"};
  ui::CommandButton cmdRecalcular{this, "cmdRecalcular", "Recalcular Sequência"};
  ui::CommandButton cmdPrint_Ficha{this, "cmdPrint_Ficha", "&Imprimir Ficha"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "CSV"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdProd_Detail{this, "cmdProd_Detail", "Detalhar Produto"};
  ui::ReportControl rptKardex{this, "rptKardex"};

  ui::Frame fraEmpenho_Opcoes{this, "fraEmpenho_Opcoes"};
  ui::Label Label1{this, "Label1", "Exibir Empenhos de:"};
  ui::OptionButton optEmpenho_Todos{this, "optEmpenho_Todos", "Em Todos os Almoxarifados"};
  ui::OptionButton optEmpenho_Selecionado{this, "optEmpenho_Selecionado",
                                          "No Almoxarifado selecionado"};
  ui::CommandButton cmdAtualizar_Emp{this, "cmdAtualizar_Emp", "&Atualizar Lista"};
  ui::CommandButton cmdDetalhes_Emp{this, "cmdDetalhes_Emp", "&Detalhar Documento"};
  ui::CommandButton cmdField_Emp{this, "cmdField_Emp", "Campos"};
  ui::CommandButton cmdExportCSV_Emp{this, "cmdExportCSV_Emp", "CSV"};
  ui::CommandButton cmdField_Calc{this, "cmdField_Calc", "Calcular"};
  ui::ReportControl rptEmpenho{this, "rptEmpenho"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  ui::Frame fraLotes_Opcoes{this, "fraLotes_Opcoes"};
  ui::OptionButton optLotes_Ativos{this, "optLotes_Ativos", "Exibir somente Lotes Ativos"};
  ui::OptionButton optLotes_Todos{this, "optLotes_Todos", "Exibir Todos os Lotes"};
  ui::Label lblLocalizar{this, "lblLocalizar", "Localizar:"};
  ui::TextBox txtLocalizar{this, "txtLocalizar"};
  ui::ReportControl rptLotes{this, "rptLotes"};
  ui::CheckBox chkLote_Filtrar_Almox{this, "chkLote_Filtrar_Almox",
                                     "Exibir apenas os movimentos do almoxarifado selecionado."};
  ui::Label lblLote_Det{this, "lblLote_Det", "Detalhe sobre a Movimentação do Lote Selecionado:"};
  ui::ReportControl rptLote_Det{this, "rptLote_Det"};
  ui::Label lblLote_Almx{this, "lblLote_Almx",
                         "Almoxarifados onde o Lote Selecionado se encontra:"};
  ui::ReportControl rptLote_Almx{this, "rptLote_Almx"};

  ui::Label lblTipoAnalise{this, "lblTipoAnalise", "Tipo de Gráfico:"};
  ui::ComboBox cboKardex_TipoAnalise{this, "cboKardex_TipoAnalise"};
  ui::Chart chartKardex{this, "chartKardex"};
  ui::StatusBar stdStatus{this, "stdStatus"};

  // Reloads the open tab.
  void RefreshGrid();
  void cmdRefreshGrid_Click();
  void cmdSair_Click();
  void perProduct_Search(std::string& key, bool& found, int mode);
  void perProduct_Change();
  void perMoty_Search(std::string& key, bool& found, int mode);
  void cboAlmoxarifado_Click();
  void chkCores_Click();
  void chkOrdenacao_Click();
  void Load_Saldos();
  void Paint_Kardex_Colors(bool paint);
  void Load_Empenhos();
  void cmdDetalhes_Emp_Click();
  void cmdExportCSV_Emp_Click();
  void cmdField_Calc_Click();
  void Calcular_Colunas_Empenho(const std::vector<int>& columns);
  void Load_Lotes();
  void rptLotes_SelectionChanged();
  void Localizar_Lote(const std::string& text);
  void Load_Variacao_Mensal();

  // ---- Ledger commands (frmKardex_commands.cpp) ----
  void cmdAlterar_Localizacao_Click();
  void cmdDetalhes_Click();
  void cmdEditar_Click();
  void cmdRecalcular_Click();
  void cmdPrint_Ficha_Click();
  // The kardex sheet's template, selection and balance formulas as the screen stands.
  void prepare_sheet(Cls_Crystal& report) const;
  std::string sheet_template() const { return all_warehouses() ? "kardex_all.rpt" : "kardex.rpt"; }
  void cmdRptPreview_Click();
  void cmdExportCSV_Click();
  void cmdField_Click();
  void cmdLimpar_Click();
  void cmdProd_Detail_Click();

  const std::string& current_product() const { return product_key_; }
  // The key of the chosen warehouse; "" for "<TODOS>" or none.
  std::string warehouse_key() const;
  bool all_warehouses() const;

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

 private:
  void Load_Kardex();
  // The data record of the ledger's first selected row; null without one or on a group row.
  const ui::ReportRecord* selected_ledger_record() const;
  void enable_product(bool found);
  void blank_figures();
  KardexFilter filter() const;
  void set_ledger_columns();
  // The texts of one load, each made once (quantities, costs, dates repeat from row to row).
  struct LedgerTexts;
  // Gives a ledger row, just filled from the statement, its captions and display values.
  // `chain`: the row has a production order, whose chain cells are read here.
  void format_record(ui::ReportRecord& record, LedgerTexts& texts, bool chain);
  void add_production_chain(ui::ReportRecord& record);
  // The footer's entry and exit totals, summed while the rows were filled, and the balance
  // before the first row.
  void add_totals_and_header(vb::Currency total_in, vb::Currency total_out);
  // Ends the busy state and says that the figures could not be read, with the error's text.
  static void report_failure(const std::exception& e);
  void inform(const std::string& instruction, const std::string& content);

  std::string product_key_;
  bool loading_ = false;       // a load unticks the manual-ordering box without reloading again
  bool lots_loading_ = false;  // the lots list is being rebuilt: its selection is not final
};

// The product field's look-up of the kardex screens: the product search (mode 0) or the code
// typed; the field gets the product's code and description.
void look_up_product(ui::CodeDescription& field, std::string& key, bool& found, int mode);
// The product card of the product whose code is `code`, modally; an empty card when none.
void show_product_card(const std::string& code);

// Opens a fresh kardex screen on the product of that code, shows it and loads its ledger;
// nothing when the code is empty. With a period, the ledger is that period's (an empty start
// lists every date up to the end).
void open_kardex_on_product(const std::string& product_code);
void open_kardex_on_product(const std::string& product_code, std::optional<vb::DateTime> start,
                            std::optional<vb::DateTime> end);

}  // namespace stock
