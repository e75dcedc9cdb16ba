#include "security/frmGroups.h"

#include <exception>

#include "core/Cls_Record.h"
#include "core/application_services.h"
#include "core/marn_generic_data.h"
#include "core/marn_generic_error.h"
#include "core/marn_generic_transaction.h"
#include "core/mod_general_trevandolio_sql.h"
#include "core/voq_proc_forms.h"
#include "forms/base/Cls_CodeJock_Report.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/strings.h"
#include "security/Cls_Security.h"

namespace {

constexpr int kKeyLength = 50;  // a combo entry's key: its last 50 characters, trimmed
constexpr int kOkButton = 1;
constexpr int kYesNoButtons = 6;
constexpr int kYesButton = 2;
constexpr int kInformationIcon = 3;
constexpr int kQuestionIcon = 5;
constexpr int kMemberName = 0;
constexpr int kMemberKey = 1;

using ui::cell;

std::string key_of_entry(const std::string& entry) {
  return vb::Trim(vb::Right(entry, kKeyLength));
}

bool same_key(const std::string& a, const std::string& b) { return vb::UCase(a) == vb::UCase(b); }

// Restores the normal pointer however a handler ends.
struct Hourglass {
  Hourglass() {
    ui::Screen::SetMousePointer(ui::vbHourglass);
    ui::DoEvents();
  }
  ~Hourglass() { ui::Screen::SetMousePointer(ui::vbDefault); }
};

}  // namespace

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
  tabGroup.set_layout(cell(0, 0, 2));
  struct Placed {
    ui::Control* control;
    int page;
    ui::LayoutHint hint;
  } placed[] = {
      {&lblName, kPageDescription, cell(0, 0)},
      {&txtName, kPageDescription, cell(0, 1)},
      {&lblDescription, kPageDescription, cell(1, 0)},
      {&txtDescription, kPageDescription, cell(1, 1)},
      {&chkStatus, kPageDescription, cell(2, 1)},
      {&lblMural, kPageDescription, cell(3, 0, 2)},
      {&txtMural, kPageDescription, cell(4, 0, 2)},
      {&lblUsers, kPageMembers, cell(0, 0)},
      {&cboUsers, kPageMembers, cell(0, 1)},
      {&cmdAdd, kPageMembers, cell(0, 2)},
      {&cmdRemove, kPageMembers, cell(0, 3)},
      {&rptMembros, kPageMembers, cell(1, 0, 4)},
      {&rptTree, kPageRights, cell(0, 0, 4)},
      {&cmdMarcar, kPageRights, cell(1, 0)},
      {&cmdDesmarcar, kPageRights, cell(1, 1)},
      {&cmdExpandir, kPageRights, cell(1, 2)},
      {&lblCaminho, kPageRights, cell(2, 0)},
      {&panCaminho, kPageRights, cell(2, 1, 3)},
  };
  for (Placed& p : placed) {
    p.control->SetContainer(&tabGroup, p.page);
    p.control->set_layout(p.hint);
  }
  cmdOk.set_layout(cell(1, 0));
  cmdSair.set_layout(cell(1, 1));
}

// --- Opening and loading ---------------------------------------------------------------------

void frmGroups::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill_users();
  tabGroup.SetTabVisible(kPageMembers, false);
  tabGroup.SetTabVisible(kPageRights, false);
}

void frmGroups::fill_users() {
  cboUsers.Clear();
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT cuse_desc, cuse_pkey FROM VOQ_User ORDER BY cuse_desc, cuse_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    cboUsers.AddItem(rs.Fields("cuse_desc").Value().text_or_empty() + std::string(200, ' ') +
                     rs.Fields("cuse_pkey").Value().text_or_empty());
  }
}

void frmGroups::VoqLoad(const std::string& sGroup_Pkey) {
  if (!loaded()) Load();
  Hourglass pointer;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT cgrp_pkey, cgrp_name, cgrp_desc, cgrp_inativo, cgrp_mural FROM VOQ_Groups"
      " WHERE cgrp_pkey = $1",
      {db::Value(sGroup_Pkey)});
  if (rs.EOF_()) return;  // no such group: the form stays as for a new one
  cgrp_pkey_ = rs.Fields("cgrp_pkey").Value().text_or_empty();
  tabGroup.SetTabVisible(kPageRights, true);
  tabGroup.SetTabVisible(kPageMembers, true);
  txtName.SetText(vb::Trim(rs.Fields("cgrp_name").Value().text_or_empty()));
  txtDescription.SetText(vb::Trim(rs.Fields("cgrp_desc").Value().text_or_empty()));
  const db::Value inactive = rs.Fields("cgrp_inativo").Value();
  chkStatus.SetValue(!inactive.is_null() && inactive.to_bool() ? ui::vbChecked : ui::vbUnchecked);
  txtMural.SetText(vb::Trim(rs.Fields("cgrp_mural").Value().text_or_empty()));
  Load_Members();
  tree_.set_owner({security::RightsOwner::Kind::Group, cgrp_pkey_});
  tree_.Load_Tree();
}

void frmGroups::Load_Members() {
  rptMembros.Records().DeleteAll();
  if (rptMembros.Columns().Count() == 0) {
    rptMembros.SetIcons(&img16_x_16);
    rptMembros.Columns().Add(kMemberName, "Usuário", 250, true).SetAlignment(ui::vbLeftJustify);
    rptMembros.Columns().Add(kMemberKey, "", 0, false).SetVisible(false);
  }
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT cuse_desc, cuse_pkey FROM VOQ_Users_Groups"
      " INNER JOIN VOQ_User ON cusg_cuse_fkey = cuse_pkey"
      " WHERE cusg_cgrp_fkey = $1 ORDER BY cuse_desc, cuse_pkey",
      {db::Value(cgrp_pkey_)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    Cls_CodeJock_Report row;
    row.AddItem(kMemberName, rs.Fields("cuse_desc").Value().text_or_empty());
    row.AddItem(kMemberKey, rs.Fields("cuse_pkey").Value().text_or_empty());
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
  const std::string user_key = key_of_entry(cboUsers.Text());
  for (int i = 0; i < rptMembros.Records().Count(); ++i) {
    const ui::ReportRecord& member = rptMembros.Records().Record(i);
    if (same_key(member.Item(kMemberKey).Value().text_or_empty(), user_key)) {
      show_notice(security::kGroupFormTitle, security::kUserAlreadyMemberText);
      return;
    }
  }
  if (cgrp_pkey_.empty()) return;  // the members page is hidden until the group exists
  Cls_Record rec;
  rec.AddNew("VOQ_Users_Groups");
  rec.Fd("cusg_cgrp_fkey", db::Value(cgrp_pkey_), Cls_Record::kText);
  rec.Fd("cusg_cuse_fkey", db::Value(user_key), Cls_Record::kText);
  rec.CreateSQL();
  Marn_Generic::ExecuteSQL(rec.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
  Load_Members();
}

void frmGroups::cmdRemove_Click() {
  if (rptMembros.SelectedRows().Count() == 0) return;
  const ui::ReportRecord* member = rptMembros.SelectedRows().Row(0).Record();
  if (member == nullptr) return;
  const std::string user_key = member->Item(kMemberKey).Value().text_or_empty();
  if (Voq_Proc::ShowTaskDialog(&tskDialog, security::kRemoveMemberInstruction,
                               security::kRemoveMemberText, "", Voq_Proc::kMessageTitle,
                               Voq_Proc::kTaskDialogFooter, kYesNoButtons, kQuestionIcon,
                               kInformationIcon) != kYesButton)
    return;
  Marn_Generic::ExecuteSQL(
      "DELETE FROM VOQ_Users_Groups WHERE cusg_cgrp_fkey = $1 AND cusg_cuse_fkey = $2",
      {db::Value(cgrp_pkey_), db::Value(user_key)}, nullptr, Marn_Generic::adExecuteNoRecords);
  Load_Members();
}

// --- Saving ----------------------------------------------------------------------------------

bool frmGroups::validate() {
  Cls_Security security;
  const std::string name = vb::Trim(txtName.Text());
  if (name.empty()) security.AddPendencia(security::kInvalidGroupNameText, Especie_Nao_Permitido);
  db::Recordset same =
      cgrp_pkey_.empty()
          ? Marn_Generic::ExecuteSQL("SELECT COUNT(*) FROM VOQ_Groups WHERE cgrp_name = $1",
                                     {db::Value(name)})
          : Marn_Generic::ExecuteSQL(
                "SELECT COUNT(*) FROM VOQ_Groups WHERE cgrp_name = $1"
                " AND cgrp_pkey <> $2",
                {db::Value(name), db::Value(cgrp_pkey_)});
  if (same.Fields(0).Value().to_long() > 0)
    security.AddPendencia(security::kDuplicateGroupNameText, Especie_Nao_Permitido);
  if (security.CountPendencias() == 0) return true;
  std::string seev;
  security.VerifyPendencias(security::kGroupFormTitle, name, "", seev);
  return false;
}

bool frmGroups::save_group(bool is_new) {
  const std::string kept_key = cgrp_pkey_;
  for (;;) {
    try {
      Marn_Generic::Transaction(Marn_Generic::kBeginTransaction, "frmGroups.cmdOk_Click()");
      Cls_Record rec;
      if (is_new) {
        db::Recordset id = Marn_Generic::ExecuteSQL("SELECT NewID() AS ID");
        cgrp_pkey_ = id.Fields("Id").Value().text_or_empty();
        rec.AddNew("VOQ_Groups");
        rec.Fd("cgrp_pkey", db::Value(cgrp_pkey_), Cls_Record::kText);
      } else {
        rec.Edit("VOQ_Groups",
                 "WHERE cgrp_pkey = '" + mod_General_Trevandolio::SqlQuote(cgrp_pkey_) + "'");
      }
      rec.Fd("cgrp_name", db::Value(vb::Trim(txtName.Text())), Cls_Record::kText);
      rec.Fd("cgrp_desc", db::Value(vb::Trim(txtDescription.Text())), Cls_Record::kText);
      rec.Fd("cgrp_upda_date", db::Value("GETDATE()"), Cls_Record::kRawSql);
      rec.Fd("cgrp_inativo", db::Value(chkStatus.Value() == ui::vbChecked ? 1 : 0),
             Cls_Record::kSmallInt);
      rec.Fd("cgrp_mural", db::Value(vb::Trim(txtMural.Text())), Cls_Record::kText);
      rec.CreateSQL();
      Marn_Generic::ExecuteSQL(rec.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
      tree_.set_owner({security::RightsOwner::Kind::Group, cgrp_pkey_});
      tree_.Save_Rights();
      Marn_Generic::Transaction(Marn_Generic::kCommitTransaction, "frmGroups.cmdOk_Click()");
      return true;
    } catch (const ui::EndProgram&) {
      throw;
    } catch (const std::exception&) {
      // Rolled back and shown; the form stays open with what was typed.
      cgrp_pkey_ = kept_key;
      tree_.set_owner({security::RightsOwner::Kind::Group, cgrp_pkey_});
      if (Marn_Generic::HandleError(true, false, "frmGroups.cmdOk_Click()") !=
          Marn_Generic::kErrorRetry)
        return false;
    }
  }
}

void frmGroups::cmdOk_Click() {
  if (!validate()) return;
  Hourglass pointer;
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
