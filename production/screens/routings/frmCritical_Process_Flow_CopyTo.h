// frmCritical_Process_Flow_CopyTo, "Copiar Para:": copies a product's own critical route (of one
// group or every group) to the products ticked in a search list, each target's route of the
// group the copies take replaced, all in one transaction; then offers to delete the source.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/text_box.h"

class frmCritical_Process_Flow_CopyTo : public ui::Form {
 public:
  frmCritical_Process_Flow_CopyTo();

  ui::TextBox txtSearch{this, "txtSearch"};
  ui::OptionButton optCodigo{this, "optCodigo", "Código"};
  ui::OptionButton optDescricao{this, "optDescricao", "Descrição"};
  ui::CommandButton cmdLocalizar{this, "cmdLocalizar", "Localizar"};
  ui::ListView lvwProduct{this, "lvwProduct"};
  ui::ProgressBar pgbProgress{this, "pgbProgress"};
  ui::CommandButton cmdMarcar0{this, "cmdMarcar0", "&Marcar Tudo"};
  ui::CommandButton cmdMarcar1{this, "cmdMarcar1", "&Desmarcar Tudo"};
  ui::ComboBox cboGrupo{this, "cboGrupo"};
  ui::CommandButton cmdPaste{this, "cmdPaste", "Colar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void SetGrupo(const std::string& group) { grupo_ = group; }
  // The source product; its name goes into the search text.
  void SetProd_Pkey(const std::string& key);

  void cmdLocalizar_Click();
  void cmdMarcar_Click(bool tick);
  void cmdPaste_Click();

 protected:
  void Form_Load() override;

 private:
  std::string grupo_;
  std::string prod_pkey_;
};
