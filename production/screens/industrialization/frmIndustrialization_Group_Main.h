// frmIndustrialization_Group_Main: the console of the industrialization groups. It lists the
// groups by code, narrowed by a text; a group chosen in the list is shown below it for its
// description to be changed; "Novo" starts a group, which takes the next code when it is saved;
// a group that a process names is not deleted.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace production {

class frmIndustrialization_Group_Main : public ui::Form {
 public:
  frmIndustrialization_Group_Main();

  void cmdPesquisar_Click();
  void rptGrupos_SelectionChanged();
  void cmdNovo_Click();
  void cmdSalvar_Click();
  void cmdExcluir_Click();
  // The group shown below the list; empty while a new one is typed.
  const std::string& CurrentKey() const { return current_; }

  ui::TextBox txtFiltro{this, "txtFiltro"};
  ui::CommandButton cmdPesquisar{this, "cmdPesquisar", "&Pesquisar"};
  ui::ReportControl rptGrupos{this, "rptGrupos"};
  ui::Panel panCodigo{this, "panCodigo"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "&Excluir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  // Lists the groups again and shows `key` when it is among them.
  void refresh(const std::string& key);
  void show_group(const std::string& key, const std::string& code, const std::string& desc);

  std::string current_;
};

}  // namespace production
