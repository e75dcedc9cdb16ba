// frmCritical_Process_Flow, "Rota Crítica do Processo": the critical routes of one product at a
// time: on the first tab the routes of its components, on the second its own route filtered by
// group. Steps are entered in the step dialog; the components are chosen in the component
// dialog, after which the routes of the components taken off are deleted; a component route is
// copied onto another component, and the own route to other products in the copy dialog.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "production/routings/critical_route_store.h"

class frmCritical_Process_Flow : public ui::Form {
 public:
  // The hidden columns of lvwItens (sub-items) and of the step lists.
  static constexpr int kProduct = 1, kCompositionItem = 2, kSheetItem = 3;
  static constexpr int kStepKey = 14;

  frmCritical_Process_Flow();

  ui::CodeDescription perProdutos{this, "perProdutos"};
  ui::TabControl tabRota{this, "tabRota", 2};
  ui::ListView lvwItens{this, "lvwItens"};
  ui::Panel panItem{this, "panItem"};
  ui::ListView lvwRota{this, "lvwRota"};
  ui::CommandButton cmdAddRemove{this, "cmdAddRemove", "&Adicionar / Remover"};
  ui::ComboBox cboGrupo{this, "cboGrupo"};
  ui::ListView lvwRota_Acabado{this, "lvwRota_Acabado"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Incluir"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdCopy{this, "cmdCopy", "Copiar Fluxo Atual"};
  ui::CommandButton cmdPaste{this, "cmdPaste", "Colar Fluxo Atual"};
  ui::CommandButton cmdCopyTo{this, "cmdCopyTo", "Copiar Para"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void SetCurrentKey(const std::string& key);
  const std::string& CurrentKey() const { return current_; }
  void ClearItem();

  void perProdutos_Search(std::string& key, bool& found, int mode);
  void lvwItens_ItemClick(ui::ListItem* item);
  void tabRota_Click();
  void cmdSalvar_Click();
  void cmdAlterar_Click();
  void cmdRemover_Click();
  void cmdCopy_Click();
  void cmdPaste_Click();
  void cmdAddRemove_Click();
  void cmdCopyTo_Click();

 protected:
  void Form_Load() override;

 private:
  void LoadComponents();
  void LoadRoute(const std::string& master, const std::string& child);
  std::string group() const;
  bool component_tab() const { return tabRota.Tab() == 0; }
  // Opens the step dialog for a new step (key "") or the step of the key; true when saved.
  bool open_step(const std::string& key);
  void reload_tab();

  std::string current_;
  production::routings::Route copied_;
};
