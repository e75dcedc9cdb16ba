// frmOperations_and_Activities_Add, "Adicionar nova Operação ou Atividade": edits one operation:
// name, remarks, the collector's flags, the minimum time of the previous activity, an outside
// address and the service product. "Salvar" only confirms; the tree command that opened it
// writes the row. The dictionary of custom fields and the products whose lot consumption is
// collected here are written at once by the dialog's own commands, for a stored operation only.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "production/routings/operations_store.h"

class frmOperations_and_Activities_Add : public ui::Form {
 public:
  frmOperations_and_Activities_Add();

  ui::Panel panClassification{this, "panClassification"};
  ui::TextBox txtNome{this, "txtNome"};
  ui::TextBox txtObservacoes{this, "txtObservacoes"};
  ui::CheckBox chkColetor{
      this, "chkColetor",
      "Disponibilizar esta Atividade como um Motivo de Interrupção de Apontamento no Módulo "
      "Coletor de Apontamentos."};
  ui::CheckBox chkColetor_Apont_LNao_Produtivo{
      this, "chkColetor_Apont_LNao_Produtivo",
      "Disponibilizar esta Atividade para Apontamento Não Produtivo no Módulo Coletor de "
      "Apontamentos."};
  ui::CheckBox chkInativo{this, "chkInativo", "Atividade Inativa"};
  ui::CodeDescription perServico{this, "perServico"};
  ui::Frame fraQualidade{this, "fraQualidade", "Parâmetros da Qualidade"};
  ui::Label lblTempo{this, "lblTempo",
                     "Exigir tempo mínimo da ATIVIDADE ANTERIOR ao iniciar apontamento nesta "
                     "atividade:"};
  ui::TextBox txtTempo_Minimo_Anterior{this, "txtTempo_Minimo_Anterior"};
  ui::Label lblMinutos{this, "lblMinutos", "Minutos"};
  ui::CheckBox chkBloqueio{
      this, "chkBloqueio",
      "Impedir apontamentos em atividades subsequentes da ficha circulante caso essa Atividade "
      "não esteja completamente concluída/apontada. Aplica-se apenas ao Módulo Coletor de "
      "Apontamentos de Produção."};
  ui::CheckBox chkOPRetrabalho{
      this, "chkOPRetrabalho",
      "Disponibilizar esta Atividade como uma operação de Retrabalho na Ficha Circulante gerada "
      "automaticamente através da Disposição de RQD aberto através do Módulo Coletor de "
      "Apontamentos."};
  ui::CheckBox chkIgnorar_Copia_OP_Retrab{
      this, "chkIgnorar_Copia_OP_Retrab",
      "Na abertura de OP de Retrabalho via Módulo Coletor, ignorar essa atividade durante cópia "
      "da ficha circulante da OP de Retrabalhada. Essa atividade NÃO irá aparecer "
      "automaticamente na ficha circulante da OP de Retrabalho."};
  ui::CheckBox chkApontamento_Livre{
      this, "chkApontamento_Livre",
      "Atividade de Apontamento Livre (não possui relação com Ordem de Produção)"};
  ui::TextBox txtURL{this, "txtURL"};
  ui::TabControl tabDados{this, "tabDados", 2};
  ui::ReportControl rptDicionario{this, "rptDicionario"};
  ui::CommandButton cmdAdicionar_Campo{this, "cmdAdicionar_Campo", "&Adicionar"};
  ui::CommandButton cmdRemover_Campo{this, "cmdRemover_Campo", "&Remover"};
  ui::CommandButton cmdValores_Padroes{this, "cmdValores_Padroes", "Valores Padrões"};
  ui::CheckBox chkInfo_Lotes{
      this, "chkInfo_Lotes",
      "Habilitar coleta de Informaçõs sobre Consumo de Lotes no Módulo Coletor"};
  ui::ListView lvwProdutos{this, "lvwProdutos"};
  ui::CommandButton cmdAdicionar_Produto{this, "cmdAdicionar_Produto", "&Adicionar"};
  ui::CommandButton cmdRemover_Produto{this, "cmdRemover_Produto", "&Remover"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // The parent's code of a new operation ("" for the top level); shows the proposed code.
  void SetClassification(const std::string& classification);
  // Loads the operation of the key with its dictionary and products; an unknown key leaves
  // the dialog empty and keyless.
  void SetOper_Pkey(const std::string& key);
  const std::string& Oper_Pkey() const { return oper_pkey_; }
  bool Sucess() const { return sucess_; }
  std::string GetNewClassification() const;
  std::string GetSuperParent() const;
  // What the tree command writes.
  production::routings::Operation Fields() const;

  void LoadDictionary(const std::string& key);
  void LoadProducts();
  void cmdSalvar_Click();
  void cmdFechar_Click();
  void cmdAdicionar_Campo_Click();
  void cmdRemover_Campo_Click();
  void cmdValores_Padroes_Click();
  void cmdAdicionar_Produto_Click();
  void cmdRemover_Produto_Click();
  void perServico_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void update_defaults_button();
  std::string selected_field_key() const;
  void show_service(const production::routings::ServiceProduct& p);

  std::string oper_pkey_;
  std::string classification_;
  bool sucess_ = false;
};
