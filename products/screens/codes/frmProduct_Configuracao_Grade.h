// frmProduct_Configuracao_Grade, "Configuração - Grade": the grades that break a parent product
// into child products, each with breakdown rows on up to three levels (a code complement and a
// description complement); and its header dialog. Every change is written at once, after the
// product card's edit right is checked.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace products::codes {

class frmProduct_Configuracao_Grade_Detalhes : public ui::Form {
 public:
  frmProduct_Configuracao_Grade_Detalhes();
  void VoqLoad(int grade_id);
  bool Success() const { return success_; }

  ui::TextBox txtNome{this, "txtNome"};
  ui::TextBox txtObservacoes{this, "txtObservacoes"};
  ui::CheckBox chkInativa{this, "chkInativa", "Grade Inativa"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdSalvar_Click();

 protected:
  void Form_Load() override;

 private:
  bool success_ = false;
};

class frmProduct_Configuracao_Grade : public ui::Form {
 public:
  frmProduct_Configuracao_Grade();

  ui::ComboBox cboGrade{this, "cboGrade", ui::vbComboDropdownList};
  ui::CommandButton cmdNova_Grade{this, "cmdNova_Grade", "&Nova Grade"};
  ui::CommandButton cmdAlterar_Grade{this, "cmdAlterar_Grade", "Alterar Grade"};
  ui::CommandButton cmdExcluir_Grade{this, "cmdExcluir_Grade", "&Excluir Grade"};
  ui::Frame fraDesdobramentos{this, "fraDesdobramentos", "Desdobramentos da Grade"};
  ui::OptionButton optNivel_1{this, "optNivel_1", "Nível 1"};
  ui::OptionButton optNivel_2{this, "optNivel_2", "Nível 2"};
  ui::OptionButton optNivel_3{this, "optNivel_3", "Nível 3"};
  ui::ReportControl rptDesdobramentos{this, "rptDesdobramentos"};
  ui::CommandButton cmdAdicionar_Resposta{this, "cmdAdicionar_Resposta", "&Adicionar"};
  ui::CommandButton cmdRemover_Resposta{this, "cmdRemover_Resposta", "&Remover"};

  int chosen_grade() const;
  int level() const;
  void Carregar_Grades();
  void Carregar_Desdobramentos();
  void cmdNova_Grade_Click();
  void cmdAlterar_Grade_Click();
  void cmdExcluir_Grade_Click();
  void cmdAdicionar_Resposta_Click();
  void cmdRemover_Resposta_Click();

 protected:
  void Form_Load() override;

 private:
  void select_grade(int id);
};

void show_grade_register();

}  // namespace products::codes
