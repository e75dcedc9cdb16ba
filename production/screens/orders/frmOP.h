// frmOP, "Ordem de Produção": the one screen where a production order is typed in, numbered
// and saved, opened by other screens for one order (editable or read-only) and worked on: its
// header, its component lines with their stock positions and costs (edited in place), its
// technical description, its programmings with their command bar, the product's current
// technical sheet and the components' lead times. Callers set CurrentKey, call VoqLoad with
// the editable flag and show the form modally; a new order is the form shown without a key.
// Every write goes through the order's store or the production order core, each in one
// transaction with no dialog open inside it; editing needs the editable state.
#pragma once

#include <string>

#include "core/session/register_changes.h"
#include "platform/ui/chart.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/tree_view.h"

namespace production {

class frmOP : public ui::Form {
 public:
  // Grid columns that other code reads by position.
  enum : int { kColLine = 17, kColProduct = 18, kGridCols = 19 };
  // Columns of the programming list (1-based sub-items after the first column).
  enum : int { kProgProduced = 4, kProgFinished = 9, kProgKind = 12, kProgKey = 13 };

  frmOP();

  // Why the components of an order with finished programmings cannot change.
  static constexpr const char* kFinishedProgrammings =
      "Esta Ordem de Produção possui uma ou mais PROGRAMAÇÕES JÁ CONCLUÍDAS, o que impede que a "
      "ficha técnica do produto acabado seja alterada.\n\n1) Se a nova programação exigir um "
      "conjunto diferente de componentes, opte por desmembrar a parte pendente esta OP em uma "
      "nova OP separada e independente.\n\n2) Se a alteração desejada na relação de componentes "
      "for válida também para as programações já concluídas, primeiro estorne a baixa destas "
      "programações reabrindo a OP, em seguida repita a operação de alteração de dos componentes.";

  void CurrentKey(const std::string& key) { current_key_ = key; }
  const std::string& CurrentKey() const { return current_key_; }
  bool Updatable() const { return updatable_; }
  double LoadedQuantity() const { return loaded_qty_; }

  // Loads the order named by CurrentKey; false when it was not found.
  bool VoqLoad(bool Updatable);
  void Habilitar_Abas(bool Habilitar);
  void Habilitar_Programacao(bool Habilitar);

  // Header.
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir"};
  ui::CommandButton cmdCustos{this, "cmdCustos", "&Mão-de-Obra e Gastos"};
  ui::Panel panOwne_Date{this, "panOwne_Date"};
  ui::Panel panOwner_Cuse_Fkey{this, "panOwner_Cuse_Fkey"};
  ui::Label lblMsg_Urgencia{this, "lblMsg_Urgencia"};
  ui::TabControl tabOp{this, "tabOp", 6};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // Page 0, "&Geral".
  ui::Frame fraClassificacao{this, "fraClassificacao", "Classificação ou Grupo"};
  ui::Panel panClassificacao{this, "panClassificacao"};
  ui::Frame fraEmissao{this, "fraEmissao", "Emissão"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::Frame fraDependentes{this, "fraDependentes",
                           "Entidades que dependem desta Ordem de Produção"};
  ui::ListView lvwDep{this, "lvwDep"};
  ui::CommandButton cmdAtrelar{this, "cmdAtrelar", "&Atrelar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Desatrelar"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhar Dependente"};
  ui::Frame fraProduto{this, "fraProduto", "Produto Acabado (PA)"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::DatePicker dtpPrevisao{this, "dtpPrevisao"};
  ui::OptionButton optPrevisao_Manual{this, "optPrevisao_Manual", "Manual"};
  ui::OptionButton optPrevisao_LT{this, "optPrevisao_LT", "Lead-Time Total"};
  ui::ComboBox cboCusto{this, "cboCusto"};
  ui::Frame fraMovimentos{this, "fraMovimentos", "Movimentos de Transformação"};
  ui::ComboBox cboMoty_Entrada{this, "cboMoty_Entrada"};
  ui::ComboBox cboMoty_Saida{this, "cboMoty_Saida"};
  ui::Frame fraCodificacao{this, "fraCodificacao", "Codificação"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::OptionButton optCodeManual{this, "optCodeManual", "Manual"};
  ui::OptionButton optCodeAutomatico{this, "optCodeAutomatico", "Automática"};
  ui::Frame fraAlmoxarifados{this, "fraAlmoxarifados", "Almoxarifados Envolvidos no Processo"};
  ui::ComboBox cboAlmo_Produto_Acabado{this, "cboAlmo_Produto_Acabado"};
  ui::ComboBox cboAlmo_Materia_Prima{this, "cboAlmo_Materia_Prima"};
  ui::ComboBox cboAlmo_WIP{this, "cboAlmo_WIP"};
  ui::CommandButton cmdAlmx_Terceiros{this, "cmdAlmx_Terceiros", "Almoxarifado de Terceiros"};
  ui::CheckBox chkIgnorar_Quarentena{
      this, "chkIgnorar_Quarentena",
      "Ignorar Processo de Quarentena nesta Ordem de Produção caso seja aplicável."};
  ui::Frame fraTipoOP{this, "fraTipoOP", "Tipo de Ordem de Produção"};
  ui::ComboBox cboTipoOP{this, "cboTipoOP"};
  ui::Frame fraStatusOP{this, "fraStatusOP", "Status Manual"};
  ui::ComboBox cboStatusOP{this, "cboStatusOP"};

  // Page 1, "&Componentes (MP)", with its own pages.
  ui::TabControl tabComponentes{this, "tabComponentes", 3};
  ui::Toolbar tbrItens{this, "tbrItens"};
  ui::Panel panProdutoSelecionado{this, "panProdutoSelecionado"};
  ui::FlexGrid grdItens{this, "grdItens", 1, kGridCols};
  ui::TextBox TxtCell{this, "TxtCell"};
  ui::Label lblLegenda{this, "lblLegenda"};
  ui::ReportControl rptABC{this, "rptABC"};
  ui::Frame fraABC{this, "fraABC", "Parâmetros para Classificação ABC"};
  ui::CommandButton cmdRecalcular_ABC{this, "cmdRecalcular_ABC", "&Recalcular"};
  ui::Panel panMontante_A{this, "panMontante_A"};
  ui::Panel panFaixa_A{this, "panFaixa_A"};
  ui::Panel panMontante_B{this, "panMontante_B"};
  ui::Panel panFaixa_B{this, "panFaixa_B"};
  ui::Panel panMontante_C{this, "panMontante_C"};
  ui::Panel panFaixa_C{this, "panFaixa_C"};
  ui::ReportControl rptAnexos{this, "rptAnexos"};

  // Page 2, "&Descritivo Técnico e Observações".
  ui::Panel panProd_Desc{this, "panProd_Desc"};
  ui::TextBox txtDesc_Tecn{this, "txtDesc_Tecn"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::NumericEdit txtLeadTime{this, "txtLeadTime", 0};
  ui::TextBox txtNorma{this, "txtNorma"};
  ui::TextBox txtDesenho{this, "txtDesenho"};
  ui::CheckBox chkDesenho_Aprovacao{this, "chkDesenho_Aprovacao", "Com Aprovação do Cliente"};
  ui::TextBox txtReferencia{this, "txtReferencia"};
  ui::Panel panProjeto{this, "panProjeto"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::CheckBox chkRQT{this, "chkRQT", "Esta Ordem de Produção exige RQT"};
  ui::Frame fraInspecao{this, "fraInspecao", "Inspeção de Qualidade"};
  ui::CheckBox chkInspecao{
      this, "chkInspecao",
      "Esta Ordem de Produção está sujeita à Inspeção de Qualidade. Observações:"};
  ui::ComboBox cboTipoInspecao{this, "cboTipoInspecao"};
  ui::TextBox txtInspecaoMemo{this, "txtInspecaoMemo"};

  // Page 3, "&Produção".
  ui::CommandBars CommandBars_Progr{this, "CommandBars_Progr"};
  ui::ListView lvwOP_Moviment{this, "lvwOP_Moviment"};
  ui::Frame fraRQD_Origem{
      this, "fraRQD_Origem",
      "RQD (Registro da Qualidade de Disposição) que Originou Esta Ordem de Produção "
      "(Retrabalho)"};
  ui::Panel panRQD{this, "panRQD"};
  ui::Panel panRQD_Defeito{this, "panRQD_Defeito"};
  ui::CommandButton cmdDetalhes_RQD_Retr{this, "cmdDetalhes_RQD_Retr", "Detalhar RQD"};
  ui::Frame fraRQD{this, "fraRQD",
                   "RQD (Registro da Qualidade de Disposição) gerados na programação selecionada"};
  ui::ReportControl rptRQD{this, "rptRQD"};
  ui::CommandButton cmdDetalhes_RQD{this, "cmdDetalhes_RQD", "Detalhar RQD"};

  // Page 4, "Ficha Técnica Atual"; page 5, "Lead-Time".
  ui::TreeView trvFicha{this, "trvFicha"};
  ui::ReportControl rptLead{this, "rptLead"};
  ui::Chart ChartControl{this, "ChartControl"};

  // Loaders.
  void Carregar_Componentes(bool Manter_Posicao);
  void FormataGrid_Itens();
  void Carregar_Programacoes();
  void Carregar_RQD_Origem();
  void Carregar_Curva_ABC(const std::string& order);
  void Carregar_Anexos();
  void Carregar_Dependencias(const std::string& order);
  // A button of the attachments grid: "Abrir" writes the note's file to the temporary folder
  // and opens it, "Detalhar" shows the note.
  void Tratar_Botao_Anexo(ui::ReportRow& row, ui::ReportColumn& column);
  void Criar_Menu_Programacao();

  // Handlers.
  void cmdSalvar_Click();
  void cmdFechar_Click();
  void txtDocu_Numb_LostFocus();
  void optCodeAutomatico_Click();
  void optCodeManual_Click();
  void optPrevisao_LT_Click();
  void optPrevisao_Manual_Click();
  void perProduto_Search(std::string& key, bool& found, int mode);
  void txtDesc_Tecn_GotFocus();
  void tabOp_Click(int previous_tab);
  void grdItens_RowColChange();
  void grdItens_DblClick();
  void TxtCell_KeyPress(int& KeyAscii);
  void TxtCell_LostFocus();
  void CommandBars_Progr_Execute(ui::CommandBarControl& control);
  // Header commands.
  void cboTipoOP_Click();
  void chkInspecao_Click();
  void cmdAlmx_Terceiros_Click();
  void cmdAtrelar_Click();
  void cmdRemover_Click();
  void cmdDetalhes_Click();
  void cmdDetalhes_RQD_Retr_Click();
  void cmdDetalhes_RQD_Click();
  // Lists the quality reports of the selected programming.
  void lvwOP_Moviment_Click();
  void cmdImprimir_Click();
  void cmdLP_RefreshGrid_Click();
  void cmdRecalcular_ABC_Click();
  // The order's labour and general costs, in their dialog.
  void cmdCustos_Click();
  void tbrItens_ButtonClick(const std::string& key);
  // Cancels a pending shipping-list programming (the caller checked it).
  void Cancelar_Romaneio(const std::string& prom_pkey);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  // F6 in the product field creates a direct-sale product and puts it there.
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void fill_movement_types();
  // Movement types registered while the order is open are offered when it comes back to the
  // front, its choices and items kept.
  core::RegisterLists register_lists_{{"Moviment_Type"}, [this] {
                                        ui::refill_keeping_choice(
                                            {&cboMoty_Entrada, &cboMoty_Saida},
                                            [this] { fill_movement_types(); });
                                      }};
  bool save_checks(bool& stop);
  void save_new_order();
  void save_loaded_order();
  void open_cell_editor();
  bool quantity_edit_allowed();
  void commit_cell(int column, const std::string& text);
  bool can_delete_programmings() const;
  void add_component();
  void remove_component();
  void separate_component();
  bool authorised(const std::string& description, const std::string& memo);
  // The selected programming's cells: kind, key, produced and finished texts.
  struct Selected {
    int kind = 0;
    std::string key, produced, finished;
  };
  bool selected_programming(Selected& out) const;
  void run_programming_command(const std::string& key, const Selected& s, bool selected);
  void delete_programming(const Selected& s);
  void cancel_shipping_list(const Selected& s);
  void post_production(const Selected& s);
  void recalculate_cost(const Selected& s);
  void lots(const Selected& s, bool components);
  void print_programming(const Selected& s);
  int task(const std::string& instruction, const std::string& content, int buttons, int icon);

  std::string current_key_;
  bool updatable_ = true;
  double loaded_qty_ = 0;
};

}  // namespace production
