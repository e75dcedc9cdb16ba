// frmProduct_Composicao_Descricao_Config, "Configuração - Perguntas e Respostas": the question
// groups of the description composers, the question tree of the chosen group and the answers of
// the selected question. Every change is written at once; the group's question order follows
// the tree after every addition and removal.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace products::descriptions {

// "Grupo de Perguntas": a group's name and uses.
class frmProduct_Composicao_Descricao_Config_Grupo : public ui::Form {
 public:
  frmProduct_Composicao_Descricao_Config_Grupo();
  // Reports success_, which is private, so a caller of the dialog can read the outcome but not
  // change it.
  bool Success() const { return success_; }

  ui::TextBox txtNome{this, "txtNome"};
  ui::CheckBox chkUso_Cadastro{this, "chkUso_Cadastro", "Utilizar no Cadastro de Produtos"};
  ui::CheckBox chkUso_OS{this, "chkUso_OS", "Utilizar na Ordem de Serviço"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  // Public like the controls, so the save step can also be run by a direct call, without a click
  // on the button.
  void cmdSalvar_Click();

 protected:
  // Protected: reached through the virtual call of ui::Form and not meant for users of the dialog.
  void Form_Load() override;

 private:
  // Starts false, so a dialog that is left before anything sets it reads as unsuccessful.
  bool success_ = false;
};

// The controls are members built with this form as parent. C++ builds the ui::Form base first and
// then the members in the order they are declared, so a control may rely on those above it but not
// on those below.
class frmProduct_Composicao_Descricao_Config : public ui::Form {
 public:
  frmProduct_Composicao_Descricao_Config();

  // The dropdown-list style lets the user pick an entry but not type one, so the text comes from
  // the list.
  ui::ComboBox cboGrupo_Pergunta{this, "cboGrupo_Pergunta", ui::vbComboDropdownList};
  ui::CommandButton cmdNovo_Grupo{this, "cmdNovo_Grupo", "&Novo Grupo"};
  ui::CommandButton cmdAlterar_Grupo{this, "cmdAlterar_Grupo", "Alterar Grupo"};
  ui::CommandButton cmdExcluir_Grupo{this, "cmdExcluir_Grupo", "&Excluir Grupo"};
  ui::Frame GroupBox1{this, "GroupBox1", "Perguntas do Grupo Selecionado"};
  ui::ReportControl rptPerguntas{this, "rptPerguntas"};
  ui::CommandButton cmdAdd_Acao{this, "cmdAdd_Acao", "&Adicionar"};
  ui::CommandButton cmdAdd_Acao_Filho{this, "cmdAdd_Acao_Filho", "Adicionar &Filho"};
  ui::CommandButton cmdRemove_Acao{this, "cmdRemove_Acao", "&Remover"};
  ui::CommandButton cmdCopiar{this, "cmdCopiar", "&Copiar Perguntas de Outro Grupo"};
  ui::Frame GroupBox2{this, "GroupBox2", "Respostas da Pergunta Selecionada"};
  ui::ReportControl rptRespostas{this, "rptRespostas"};
  ui::CheckBox chkResposta_Obrigatoria{this, "chkResposta_Obrigatoria",
                                       "Pergunta de preenchimento obrigatório"};
  ui::CommandButton cmdAdicionar_Resposta{this, "cmdAdicionar_Resposta", "&Adicionar"};
  ui::CommandButton cmdRemover_Resposta{this, "cmdRemover_Resposta", "&Remover"};

  int chosen_group() const;
  void Carregar_Grupos();
  void cboGrupo_Pergunta_Click();
  // The group is passed in and not taken from the combo, so the caller decides which tree is
  // loaded.
  void Carregar_Arvore_Perguntas(int group);
  void Carregar_Respostas(int question);
  void rptPerguntas_SelectionChanged();
  void cmdNovo_Grupo_Click();
  void cmdAlterar_Grupo_Click();
  void cmdExcluir_Grupo_Click();
  void cmdAdd_Acao_Click();
  void cmdAdd_Acao_Filho_Click();
  void cmdRemove_Acao_Click();
  void Reordenar_Perguntas();
  void chkResposta_Obrigatoria_Click();
  void cmdAdicionar_Resposta_Click();
  void cmdRemover_Resposta_Click();
  void cmdCopiar_Click();

 protected:
  void Form_Load() override;

 private:
  void Configurar_Colunas_Perguntas();
  // Both lookups return a pointer, which can be null where a reference could not; check it before
  // reading the record.
  ui::ReportRecord* selected_question();
  ui::ReportRecord* record_of_class(const std::string& classification);
  void select_group(int id);
  void edit_group(int group);
  // The list comes by non-const reference, so a record added here lands in the caller's own
  // collection, whichever level of the tree that is.
  void add_new_question(ui::ReportRecords& list, int group, const std::string& parent);
  // Starts false, so nothing counts as a load in progress until a method sets it.
  bool loading_ = false;
};

}  // namespace products::descriptions
