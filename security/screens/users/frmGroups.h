// frmGroups: creates and edits one user group: its name (trimmed, not empty, unique among
// groups), description, inactive flag and the fixed message shown to its members; its members,
// written at once as they are added or removed; and, through the menu rights tree, the menu
// functions the group grants. A new group shows only its description page: members and rights
// are edited once it has been saved and opened again.
//
// "&Salvar" writes the group row and its rights in one transaction, closes the form and has
// the main window rebuild its menu; a failure leaves both as they were and the form open.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "security/screens/rights/menu_rights_tree.h"

namespace security {

inline constexpr const char* kGroupFormTitle = "Grupo de Usuários";
inline constexpr const char* kChooseUserFirstText = "Selecione um usuário primeiro.";
inline constexpr const char* kUserAlreadyMemberText = "Este usuário já foi adicionado ao grupo.";
inline constexpr const char* kRemoveMemberInstruction = "Remover Usuário";
inline constexpr const char* kRemoveMemberText =
    "Confirma a retirada do usuário como participante deste grupo?";
inline constexpr const char* kInvalidGroupNameText = "Nome do grupo inválido.";
inline constexpr const char* kDuplicateGroupNameText = "Já existe um grupo com este nome.";
inline constexpr const char* kNewGroupInstruction = "Novo Grupo";
inline constexpr const char* kNewGroupText = "Novo grupo criado com sucesso.";
inline constexpr const char* kChangedGroupInstruction = "Alteração de Grupo";
inline constexpr const char* kChangedGroupText = "Grupo alterado com sucesso.";

}  // namespace security

class frmGroups : public ui::Form {
 public:
  frmGroups();

  // Loads an existing group into the form; a key with no group leaves it as for a new one.
  void VoqLoad(const std::string& sGroup_Pkey);
  const std::string& group_key() const { return cgrp_pkey_; }

  enum Page : int { kPageDescription = 0, kPageMembers = 1, kPageRights = 2 };

  ui::TabControl tabGroup{this, "tabGroup", 3};
  ui::Label lblName{this, "lblName", "Nome:"};
  ui::TextBox txtName{this, "txtName"};
  ui::Label lblDescription{this, "lblDescription", "Descrição:"};
  ui::TextBox txtDescription{this, "txtDescription"};
  ui::CheckBox chkStatus{this, "chkStatus", "Grupo Inativo"};
  ui::Label lblMural{this, "lblMural", "Mensagem fixa no Mural de Recados:"};
  ui::TextBox txtMural{this, "txtMural"};

  ui::Label lblUsers{this, "lblUsers", "Usuários:"};
  ui::ComboBox cboUsers{this, "cboUsers"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ImageList img16_x_16{this, "img16_x_16"};
  ui::ReportControl rptMembros{this, "rptMembros"};

  ui::ImageList imgList_16{this, "imgList_16"};
  ui::ReportControl rptTree{this, "rptTree"};
  ui::Label lblCaminho{this, "lblCaminho", "Caminho:"};
  ui::Panel panCaminho{this, "panCaminho"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "&Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "&Desmarcar Todos"};
  ui::CommandButton cmdExpandir{this, "cmdExpandir", "&Expandir Árvore"};

  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdOk_Click();
  void cmdSair_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();

  security::MenuRightsTree& tree() { return tree_; }

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void fill_users();
  void Load_Members();
  // The pending list of the name checks; true when the name may be saved.
  bool validate();
  // The group row and its rights; true when both were written.
  bool save_group(bool is_new);
  void show_notice(const std::string& instruction, const std::string& content);

  std::string cgrp_pkey_;
  security::MenuRightsTree tree_;
};
