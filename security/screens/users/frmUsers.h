// frmUsers: the user form ("Usuários"). It creates and changes one user: the employee he stands
// for, name, login, password, manager level, inactive flag, branch switching and default
// branch, grid export, notes, his groups, the good-morning panel's options and, for a user that
// exists, his menu rights and security directives, which can also be copied to another user.
//
// Passwords are kept only as salted hashes: the form never shows one. For a user that has a
// password, leaving both password boxes empty keeps it; typing one replaces it. Input checks
// are listed all at once in the pending dialog before anything is written; the user row, his
// rights and directives are then written in one transaction, so a failure leaves him as he
// was. Shown modally; it closes itself after a successful save.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "security/screens/rights/menu_rights_tree.h"

class Cls_Security;

namespace security {

// Refusals that keep the users able to manage themselves.
inline constexpr const char* kOwnInactivationText = "Você não pode inativar o seu próprio usuário.";
inline constexpr const char* kOwnDeletionText = "Você não pode excluir o seu próprio usuário.";
inline constexpr const char* kLastAdministratorInactivationText =
    "Este é o último administrador ativo do sistema e não pode ser inativado.";
inline constexpr const char* kLastAdministratorDeletionText =
    "Este é o último administrador ativo do sistema e não pode ser excluído.";
inline constexpr const char* kLastAdministratorDemotionText =
    "Este é o último administrador ativo do sistema e não pode perder o nível de gerência.";

}  // namespace security

class frmUsers : public ui::Form {
 public:
  enum Page : int { kDescricao = 0, kGrupos, kDireitos, kDiretivas, kBomDia };

  frmUsers();

  // Loads the user with that key; a key with no row leaves the form as for a new user.
  void VoqLoad(std::string_view user_key);
  // The key of the user being edited; empty for a new user.
  const std::string& current_key() const { return current_key_; }

  ui::TabControl tabUsers{this, "tabUsers", 5};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Fechar"};
  ui::CommandButton cmdRelatorio{this, "cmdRelatorio", "&Relatório de Direitos"};

  // "&Descrição"
  ui::Label lblFuncionarios{this, "lblFuncionarios", "Funcionário:"};
  ui::ComboBox cboFuncionarios{this, "cboFuncionarios"};
  ui::Label lblName{this, "lblName", "Usuário:"};
  ui::TextBox txtName{this, "txtName"};
  ui::Label lblLogin{this, "lblLogin", "Nome Login: "};
  ui::TextBox txtLogin{this, "txtLogin"};
  ui::Label lblSenha{this, "lblSenha", "Senha: "};
  ui::TextBox txtSenha{this, "txtSenha"};
  ui::Label lblConfirmacao{this, "lblConfirmacao", "Confirmação:"};
  ui::TextBox txtConfirmacao_Senha{this, "txtConfirmacao_Senha"};
  ui::CheckBox chkGerente{this, "chkGerente", "Possui Nível de Gerência"};
  ui::Label lblGerente{this, "lblGerente"};
  ui::CheckBox chkStatus{this, "chkStatus", "Usuário Inativo"};
  ui::CheckBox chkAlternarFilial{this, "chkAlternarFilial",
                                 "Usuário pode alternar entre as filiais"};
  ui::CheckBox chkPodeExportar{this, "chkPodeExportar",
                               "Usuário pode exportar resultados de consulta (Exportação de Grid)"};
  ui::Label lblFilial{this, "lblFilial", "Filial Padrão:"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Label lblDescription{this, "lblDescription", "Observações:"};
  ui::TextBox txtDescription{this, "txtDescription"};

  // "&Grupos"
  ui::Label lblGroups{this, "lblGroups", "Grupos:"};
  ui::ComboBox cboGroups{this, "cboGroups"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::ReportControl rptMembros{this, "rptMembros"};

  // "Direitos de Acesso"
  ui::ReportControl rptTree{this, "rptTree"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "&Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "&Desmarcar Todos"};
  ui::CommandButton cmdExpandir{this, "cmdExpandir", "&Expandir Árvore"};
  ui::CommandButton cmdCopiar{this, "cmdCopiar", "Copiar Direitos Para"};
  ui::Label lblCaminho{this, "lblCaminho", "Caminho:"};
  ui::Panel panCaminho{this, "panCaminho"};
  ui::ImageList imgList_16{this, "imgList_16"};

  // "Diretivas de Segurança"
  ui::ReportControl rptDireitos{this, "rptDireitos"};

  // "Bom Dia!"
  ui::CheckBox chkBomDia{this, "chkBomDia", "Exibir a tela \"Bom Dia\" ao iniciar o sistema"};
  ui::CheckBox chkResumo_Vendas{this, "chkResumo_Vendas", "Pode acessar Resumo de Vendas"};
  ui::CheckBox chkResumo_Faturamento{this, "chkResumo_Faturamento",
                                     "Pode acessar Resumo de Faturamento"};
  ui::CheckBox chkResumo_Compras{this, "chkResumo_Compras", "Pode acessar Resumo de Compras"};
  ui::CheckBox chkResumo_Producao{this, "chkResumo_Producao", "Pode acessar Resumo de Produção"};
  ui::CheckBox chkResumo_Financeiro{this, "chkResumo_Financeiro",
                                    "Pode acessar resumo de Financeiro"};
  ui::OptionButton optMsg_Aleatoria{this, "optMsg_Aleatoria",
                                    "Exibir mensagem aleatória a cada exibição"};
  ui::OptionButton optMsg_Custom{this, "optMsg_Custom", "Exibir mensagem fixa ao usuário"};
  ui::TextBox txtMensagem{this, "txtMensagem"};
  ui::Label lblAutor{this, "lblAutor", "Autor:"};
  ui::TextBox txtAutor{this, "txtAutor"};

  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdOk_Click();
  void cmdSair_Click();
  void cmdRelatorio_Click();
  void cboFuncionarios_Click();
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdCopiar_Click();
  void chkBomDia_Click();
  void Verificar_Bom_Dia();
  void optMsg_Aleatoria_Click();
  void optMsg_Custom_Click();

  // The user's rights tree and directives list (Load_Tree), and their writing (Save_Rights).
  void Load_Tree();
  void Setup_Directives_Columns();
  void Save_Rights();
  void Copy_Rights();
  void Carregar_Grupos();

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void fill_groups_combo();
  void fill_employees_combo();
  std::string chosen_employee() const;
  std::string chosen_group() const;
  // The input checks, each a not-permitted item of `check`.
  void add_input_problems(Cls_Security& check);
  void add_clashes(Cls_Security& check);
  bool show_problems(Cls_Security& check);
  // The user row (and the password columns when a password was typed).
  void write_user_row(bool is_new);
  void apply_good_morning_state();
  void mark_item_with_directives(ui::ReportRecord& row, const security::MenuTreeItem& item,
                                 int descendants);
  void tree_item_clicked(ui::ReportRow& row, ui::ReportRecordItem& item);

  security::MenuRightsTree tree_;
  std::string current_key_;
  bool rights_loaded_ = false;
  bool has_password_ = false;  // the loaded user has a password kept
  bool rebuild_menu_ = false;
  std::set<std::string> bound_items_;  // menu items with directives bound to them
};
