// frmControl_Panel_Settings: the system parameters editor. A section tree on the left picks
// which of seven section panels (and which of its pages) is shown; every field is filled from
// the settings valid for all branches while a loading flag keeps the change handlers quiet,
// and any later change shows the pending-changes warning and enables "&Salvar". Saving writes
// every key of the editor, with its type letter and description from the settings catalog,
// and rewrites the per-report attachment and printer lists, all in one transaction; a failed
// save is reported and leaves the changes pending. "&Fechar" closes without asking.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"
#include "shell/settings_pages/settings_page.h"
#include "shell/settings_pages/settings_store.h"

namespace shell {
inline constexpr const char* kSettingsFormTitle = "VoqMarn® - Parâmetros do Sistema";
inline constexpr const char* kPendingChangesText =
    "ATENÇÃO! Alguns parâmetros foram modificados. Salve antes de sair.";
inline constexpr const char* kThunderbirdMissingText =
    "O programa thunderbird não foi localizado nessa pasta.";
// The program the mail integration starts from the chosen folder.
inline constexpr const char* kThunderbirdProgram = "thunderbird";
}  // namespace shell

class frmControl_Panel_Settings : public ui::Form {
 public:
  frmControl_Panel_Settings();

  void SetPendingChanges(bool flag);
  void LoadSettings();
  void BuildSectionTree();
  void ShowSection(int section, int page);
  void LoadAttachmentList();
  void LoadPrinterList();

  bool loading() const { return loading_; }
  // A change by the user (none while loading) leaves the changes pending.
  void NoteChange();
  bool pending() const { return cmdSalvar.Enabled(); }

  ui::TreeView trvSettings{this, "trvSettings"};
  ui::Frame fraSections{this, "fraSections"};
  ui::TabControl tabSett_Ambiente{this, "tabSett_Ambiente", 2};
  ui::TabControl tabSett_Cadastros{this, "tabSett_Cadastros", 4};
  ui::TabControl tabSett_Compras{this, "tabSett_Compras", 3};
  ui::TabControl tabSett_Producao{this, "tabSett_Producao", 1};
  ui::TabControl tabSett_Vendas{this, "tabSett_Vendas", 4};
  ui::TabControl tabSett_Sellpoint{this, "tabSett_Sellpoint", 1};
  ui::TabControl tabSett_Financeiro{this, "tabSett_Financeiro", 1};

  // "Geral"
  ui::Label lblTopProduct{this, "lblTopProduct",
                          "Quantidade de Registros que devem ser retornados por padrão na tela "
                          "de busca de produtos e serviços:...................."};
  ui::ComboBox cboTopProduct{this, "cboTopProduct"};
  ui::CheckBox chk_SERIE_NOT_SHOW_ALL{
      this, "chk_SERIE_NOT_SHOW_ALL",
      "Nos locais onde existe filtro por SÉRIE FISCAL, não disponibilizar a opção <TODOS>"};

  // "Relatórios"
  ui::Label lblReportDirectory{this, "lblReportDirectory",
                               "Local onde os relatórios do sistema encontram-se armazenados:"};
  ui::TextBox pan_REPORT_DIRECTORY{this, "pan_REPORT_DIRECTORY"};
  ui::CommandButton cmd_REPORT_DIRECTORY_Browse{this, "cmd_REPORT_DIRECTORY_Browse", "..."};
  ui::Label lblThunderbird{
      this, "lblThunderbird",
      "Pasta do programa thunderbird para integração com o Mozilla Thunderbird:"};
  ui::TextBox pan_MOZILLA_THUNDERBIRD{this, "pan_MOZILLA_THUNDERBIRD"};
  ui::CommandButton cmd_MOZILLA_THUNDERBIRD_BROWSE{this, "cmd_MOZILLA_THUNDERBIRD_BROWSE", "..."};
  ui::Frame fraAnexo{this, "fraAnexo", "Anexos Automáticos por Tipo de Relatório"};
  ui::Label lblAnexo_RPT{this, "lblAnexo_RPT", "Arquivo de Relatório Relacionado:"};
  ui::TextBox txtAnexo_RPT{this, "txtAnexo_RPT"};
  ui::Label lblAnexo{this, "lblAnexo", "Anexo a ser inserido:"};
  ui::TextBox txtAnexo{this, "txtAnexo"};
  ui::CommandButton cmdAnexo_Add{this, "cmdAnexo_Add", "Adicionar"};
  ui::CommandButton cmdAnexo_Remove{this, "cmdAnexo_Remove", "Remover"};
  ui::ReportControl rptAnexo{this, "rptAnexo"};
  ui::Frame fraPrinter{this, "fraPrinter", "Forçar Impressoras específicas por Tipo de Relatório"};
  ui::Label lblPrinter_RPT{this, "lblPrinter_RPT", "Arquivo de Relatório Relacionado:"};
  ui::TextBox txtPrinter_RPT{this, "txtPrinter_RPT"};
  ui::Label lblPrinter{this, "lblPrinter", "Nome da Impressora a ser forçada (se existir):"};
  ui::TextBox txtPrinter{this, "txtPrinter"};
  ui::CommandButton cmdPrinter_Add{this, "cmdPrinter_Add", "Adicionar"};
  ui::CommandButton cmdPrinter_Remove{this, "cmdPrinter_Remove", "Remover"};
  ui::ReportControl rptPrinter{this, "rptPrinter"};

  ui::Image imgAlert{this, "imgAlert", "alert"};
  ui::Label lblPendingChanges{this, "lblPendingChanges", shell::kPendingChangesText};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void wire_events();
  ui::TabControl& panel(int section);

  void load_general();
  void fill_list(ui::ReportControl& grid, const shell::ReportList& list);
  std::vector<shell::ReportListRow> list_rows(const ui::ReportControl& grid) const;
  void add_row(ui::ReportControl& grid, const std::string& report, const std::string& value);
  void remove_row(ui::ReportControl& grid);
  void collect_general(shell::SettingsSave& save) const;

  void cmdSalvar_Click();
  void cmd_REPORT_DIRECTORY_Browse_Click();
  void cmd_MOZILLA_THUNDERBIRD_BROWSE_Click();
  void trvSettings_NodeClick(ui::Node& node);

  bool loading_ = false;
  shell::SettingsPages pages_;
};
