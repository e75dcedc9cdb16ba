/*
 * Edits one user group on three tab pages, with cgrp_pkey_ deciding the mode: empty for a new
 * group, filled for an existing one. VoqLoad fills that key, reveals the other two pages and loads
 * them. Adding or removing a member goes straight to the store and the list is read again, while
 * the record and the rights wait for cmdOk_Click, which validates, saves and only then closes the
 * form. The rights tree works for the owner last given to it, so the owner is set before each load
 * or save.
 */
#include "security/screens/users/frmGroups.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/users/group_store.h"

namespace {

constexpr int kOkButton = 1;
constexpr int kYesNoButtons = 6;
constexpr int kYesButton = 2;
constexpr int kInformationIcon = 3;
constexpr int kQuestionIcon = 5;
// Column numbers of the members list: the name is shown, while the key sits in a hidden column
// that adding and removing read back.
constexpr int kMemberName = 0;
constexpr int kMemberKey = 1;

// Ignores case, so "ab1" and "AB1" count as the same member.
bool same_key(const std::string& a, const std::string& b) { return vb::UCase(a) == vb::UCase(b); }

// Restores the normal pointer however a handler ends.
}  // namespace

// tree_ is built on rptTree, imgList_16 and panCaminho, so it has to stay declared after them in
// the class: members are constructed in declaration order.
frmGroups::frmGroups() : ui::Form("frmGroups"), tree_(rptTree, imgList_16, &panCaminho) {
  SetCaption(security::kGroupFormTitle);
  lay_out();
  img16_x_16.Add(-1, "Usuario", "user");
  imgList_16.Add(-1, "Pasta", "folder");
  imgList_16.Add(-1, "Funcao", "item");
  txtMural.SetMultiLine(true);
  tree_.wire_buttons(cmdMarcar, cmdDesmarcar, cmdExpandir);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
}

void frmGroups::lay_out() {
  tabGroup.SetTabCaption(kPageDescription, "&Descrição");
  tabGroup.SetTabCaption(kPageMembers, "&Membros");
  tabGroup.SetTabCaption(kPageRights, "Direitos de Acesso");
  ui::Placement(*this).wide(tabGroup).buttons({cmdOk, cmdSair});
  ui::Placement(tabGroup, kPageDescription)
      .field(lblName, txtName)
      .field(lblDescription, txtDescription)
      .field(chkStatus)
      .wide(lblMural)
      .wide(txtMural);
  ui::Placement(tabGroup, kPageMembers)
      .field(lblUsers, cboUsers)
      .buttons({cmdAdd, cmdRemove})
      .wide(rptMembros);
  ui::Placement(tabGroup, kPageRights)
      .wide(rptTree)
      .buttons({cmdMarcar, cmdDesmarcar, cmdExpandir})
      .field(lblCaminho, panCaminho);
}

// --- Opening and loading ---------------------------------------------------------------------

void frmGroups::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill_users();
  // Both pages work on a saved group's key, so they stay hidden until VoqLoad has found one.
  tabGroup.SetTabVisible(kPageMembers, false);
  tabGroup.SetTabVisible(kPageRights, false);
}

void frmGroups::fill_users() {
  cboUsers.Clear();
  for (const security::KeyedName& u : security::users_by_name())
    ui::add_keyed(cboUsers, u.name, vb::Trim(u.key));
}

void frmGroups::VoqLoad(const std::string& sGroup_Pkey) {
  // Form_Load hides the pages that are shown further down, so it has to run before that, not
  // after.
  if (!loaded()) Load();
  ui::BusyPointer busy;
  const std::optional<security::GroupRecord> group = security::load_group(sGroup_Pkey);
  if (!group) return;  // no such group: the form stays as for a new one
  cgrp_pkey_ = group->key;
  tabGroup.SetTabVisible(kPageRights, true);
  tabGroup.SetTabVisible(kPageMembers, true);
  txtName.SetText(group->name);
  txtDescription.SetText(group->description);
  chkStatus.SetValue(group->inactive ? ui::vbChecked : ui::vbUnchecked);
  txtMural.SetText(group->mural);
  Load_Members();
  tree_.set_owner({security::RightsOwner::Kind::Group, cgrp_pkey_});
  tree_.Load_Tree();
}

void frmGroups::Load_Members() {
  rptMembros.Records().DeleteAll();
  // Columns are added on the first call only; later calls, after a member is added or removed,
  // just replace the records.
  if (rptMembros.Columns().Count() == 0) {
    rptMembros.SetIcons(&img16_x_16);
    rptMembros.Columns().Add(kMemberName, "Usuário", 250, true).SetAlignment(ui::vbLeftJustify);
    rptMembros.Columns().Add(kMemberKey, "", 0, false).SetVisible(false);
  }
  for (const security::KeyedName& member : security::group_members(cgrp_pkey_)) {
    Cls_CodeJock_Report row;
    row.AddItem(kMemberName, member.name);
    row.AddItem(kMemberKey, member.key);
    row.UpdateItem(rptMembros)->Item(kMemberName).SetIcon(0);
  }
  rptMembros.Populate();
}

// --- Members ---------------------------------------------------------------------------------

void frmGroups::show_notice(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(nullptr, instruction, content, "", Voq_Proc::kMessageTitle,
                           Voq_Proc::kTaskDialogFooter, kOkButton, kInformationIcon,
                           kInformationIcon);
}

void frmGroups::cmdAdd_Click() {
  if (cboUsers.ListIndex() < 0) {
    show_notice(security::kGroupFormTitle, security::kChooseUserFirstText);
    return;
  }
  const std::string user_key = ui::selected_key(cboUsers);
  // The duplicate check runs over the listed rows, which Load_Members took from the store, and
  // returns before anything is written.
  for (int i = 0; i < rptMembros.Records().Count(); ++i) {
    const ui::ReportRecord& member = rptMembros.Records().Record(i);
    if (same_key(member.Item(kMemberKey).Value().text_or_empty(), user_key)) {
      show_notice(security::kGroupFormTitle, security::kUserAlreadyMemberText);
      return;
    }
  }
  if (cgrp_pkey_.empty()) return;  // the members page is hidden until the group exists
  security::add_member(cgrp_pkey_, user_key);
  Load_Members();
}

void frmGroups::cmdRemove_Click() {
  if (rptMembros.SelectedRows().Count() == 0) return;
  // Only the first selected row is acted on, and a row without a record has no key to remove.
  const ui::ReportRecord* member = rptMembros.SelectedRows().Row(0).Record();
  if (member == nullptr) return;
  // The key is copied before the question is asked, so the removal does not depend on the row once
  // the dialog has closed.
  const std::string user_key = member->Item(kMemberKey).Value().text_or_empty();
  if (Voq_Proc::ShowTaskDialog(&tskDialog, security::kRemoveMemberInstruction,
                               security::kRemoveMemberText, "", Voq_Proc::kMessageTitle,
                               Voq_Proc::kTaskDialogFooter, kYesNoButtons, kQuestionIcon,
                               kInformationIcon) != kYesButton)
    return;
  security::remove_member(cgrp_pkey_, user_key);
  Load_Members();
}

// --- Saving ----------------------------------------------------------------------------------

bool frmGroups::validate() {
  // Problems are collected instead of stopping at the first one, and the form may be saved only
  // when the count is zero.
  Cls_Security security;
  const std::string name = vb::Trim(txtName.Text());
  if (name.empty()) security.AddPendencia(security::kInvalidGroupNameText, Especie_Nao_Permitido);
  if (security::group_name_taken(name, cgrp_pkey_))
    security.AddPendencia(security::kDuplicateGroupNameText, Especie_Nao_Permitido);
  if (security.CountPendencias() == 0) return true;
  std::string seev;
  security.VerifyPendencias(security::kGroupFormTitle, name, "", seev);
  return false;
}

// Each pass of the loop is a complete attempt in its own transaction. Only a retry answer from
// HandleError starts another pass; otherwise the method ends with a commit, with false, or with
// EndProgram passing through.
bool frmGroups::save_group(bool is_new) {
  // A failed attempt may already have put a new key in cgrp_pkey_. This copy, empty for a new
  // group, puts the form back in its earlier mode.
  const std::string kept_key = cgrp_pkey_;
  for (;;) {
    try {
      // Rolled back unless committed, before the error handler below shows anything.
      Marn_Generic::TransactionScope tx("frmGroups.cmdOk_Click()");
      // is_new does not change between passes, so a retry for a new group asks for a key again.
      if (is_new) cgrp_pkey_ = security::new_group_key();
      security::write_group({.key = cgrp_pkey_,
                             .name = vb::Trim(txtName.Text()),
                             .description = vb::Trim(txtDescription.Text()),
                             .inactive = chkStatus.Value() == ui::vbChecked,
                             .mural = vb::Trim(txtMural.Text())},
                            is_new);
      // The owner has to follow the key, which for a new group was assigned just above.
      tree_.set_owner({security::RightsOwner::Kind::Group, cgrp_pkey_});
      tree_.Save_Rights();
      tx.commit();
      return true;
    } catch (const ui::EndProgram&) {
      // Caught ahead of the general handler so that ending the program is not treated as a failed
      // save.
      throw;
    } catch (const std::exception&) {
      // Rolled back and shown; the form stays open with what was typed.
      cgrp_pkey_ = kept_key;
      // The tree returns to the same key as the form and does not keep the key of a group that was
      // rolled back.
      tree_.set_owner({security::RightsOwner::Kind::Group, cgrp_pkey_});
      if (Marn_Generic::HandleError(true, false, "frmGroups.cmdOk_Click()") !=
          Marn_Generic::kErrorRetry)
        return false;
    }
  }
}

void frmGroups::cmdOk_Click() {
  if (!validate()) return;
  ui::BusyPointer busy;
  // Read before saving, because save_group fills cgrp_pkey_ and a new group would then be
  // announced as a changed one.
  const bool is_new = cgrp_pkey_.empty();
  if (!save_group(is_new)) return;
  Unload();
  if (core::MainWindowServices* main = core::main_window()) main->Make_Menu();
  if (is_new)
    show_notice(security::kNewGroupInstruction, security::kNewGroupText);
  else
    show_notice(security::kChangedGroupInstruction, security::kChangedGroupText);
}

void frmGroups::cmdSair_Click() { Unload(); }
