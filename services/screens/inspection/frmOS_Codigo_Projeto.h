// The extinguisher project codes: the console frmOS_Codigo_Projeto_Main, "Manutenção de Códigos
// de Projeto - Extintores", lists them by manufacturer and creates, opens and deletes them; the
// dialog frmOS_Codigo_Projeto, "Código de Projeto", edits one (manufacturer or none, code,
// nominal charge, agent, pressures, capacity, standard) and saves it.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace services::inspection {

class frmOS_Codigo_Projeto : public ui::Form {
 public:
  frmOS_Codigo_Projeto();

  void VoqLoad(const std::string& sEcpj_Pkey);
  bool Sucess() const { return success_; }
  void cmdSalvar_Click();

  ui::Frame grpLabel{this, "grpLabel", "Código de Projeto"};
  ui::ComboBox cboFabricante{this, "cboFabricante"};
  ui::TextBox txtCodigo_Projeto{this, "txtCodigo_Projeto"};
  ui::TextBox txtCarga_Nominal{this, "txtCarga_Nominal"};
  ui::ComboBox cboAgente_Extintor{this, "cboAgente_Extintor"};
  ui::NumericEdit txtPressao_Teste{this, "txtPressao_Teste", 3};
  ui::Label lblUnidade_Teste{this, "lblUnidade_Teste", "kgf/cm2"};
  ui::NumericEdit txtPressao_Normal{this, "txtPressao_Normal", 3};
  ui::Label lblUnidade_Normal{this, "lblUnidade_Normal", "kgf/cm2"};
  ui::TextBox txtCapacidade{this, "txtCapacidade"};
  ui::ComboBox cboNorma{this, "cboNorma"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  void refuse(const std::string& instruction, const std::string& content);
  std::string key_;
  bool success_ = false;
};

class frmOS_Codigo_Projeto_Main : public ui::Form {
 public:
  frmOS_Codigo_Projeto_Main();

  void cboFabricante_Click();
  // The toolbar's commands by key: "Novo", "Detalhes", "Excluir".
  void CommandBars_Execute(const std::string& key);

  ui::Label panLabel{this, "panLabel", "Códigos de projeto dos extintores, por fabricante"};
  ui::ComboBox cboFabricante{this, "cboFabricante"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "Novo Código de Projeto"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Excluir"};
  ui::ReportControl rptCodProj{this, "rptCodProj"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  void Load_CodProj(const std::string& filter);
  std::string selected_key();
  void open_dialog(const std::string& key);
};

}  // namespace services::inspection
