// A small record form of the tests' own, written to the record-form contract over the table
// Test_Canal that the fixture creates: a code field, a description, a note that saves on Enter,
// a flag enabled while editing, and either toolbar kind. It records the contract members the
// machinery calls.
#pragma once

#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "forms/screens/masterdata/master_form.h"
#include "platform/db/connection.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/placement.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "platform/vb/strings.h"

namespace masterdata_test {

class ChannelForm : public forms::MasterForm {
 public:
  ChannelForm() : forms::MasterForm("frmTest_Canal") {
    txtCode.SetTag("NUF");
    txtDesc.SetTag("RLO");
    txtNote.SetTag("RLS");
    chkActive.SetTag("RE");
    cmdClose.Click = [this] { cmdClose_Click(); };
  }

  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtNote{this, "txtNote"};
  ui::CheckBox chkActive{this, "chkActive", "Ativo"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  std::vector<std::string> calls;  // contract members called, in order
  std::string refuse_action;       // VoqBeforeAction answers false for this key
  bool save_fails = false;
  bool delete_fails = false;

  bool VoqBeforeAction(const std::string& sAction) override {
    calls.push_back("before " + sAction);
    return sAction != refuse_action;
  }
  void VoqAfterAction(const std::string& sAction) override { calls.push_back("after " + sAction); }
  // The company and the typed code zero-filled to three digits.
  std::string NewByCodeKey() override {
    const std::string code = vb::Trim(txtCode.Text());
    return Session().CompanyCode + std::string(code.size() < 3 ? 3 - code.size() : 0, '0') + code;
  }
  bool Search(const std::string& sCode) override {
    calls.push_back("search " + sCode);
    sCurrentKey = Session().CompanyCode + sCode;
    if (VoqLoad()) return true;
    sCurrentKey.clear();
    return false;
  }
  void cmdClose_Click() override {
    calls.push_back("close");
    Unload();
  }
  bool VoqLoad() override {
    calls.push_back("load " + sCurrentKey);
    db::Recordset rs = Session().Connection().open(
        "SELECT tcan_pkey, tcan_desc, tcan_note FROM Test_Canal WHERE tcan_pkey = $1",
        {db::Value(sCurrentKey)});
    if (rs.EOF_()) return false;
    txtCode.SetText(vb::Mid(rs.Fields(0).Value().text_or_empty(), 3));
    txtDesc.SetText(rs.Fields(1).Value().text_or_empty());
    txtNote.SetText(rs.Fields(2).Value().text_or_empty());
    return true;
  }
  bool VoqSave() override {
    calls.push_back("save");
    if (save_fails) return false;
    const std::string key = sCurrentKey.empty() ? NewByCodeKey() : sCurrentKey;
    Session().Connection().execute(
        "INSERT INTO Test_Canal (tcan_pkey, tcan_desc, tcan_note) VALUES ($1, $2, $3)"
        " ON CONFLICT (tcan_pkey) DO UPDATE SET tcan_desc = $2, tcan_note = $3",
        {db::Value(key), db::Value(txtDesc.Text()), db::Value(txtNote.Text())});
    sCurrentKey = key;
    return true;
  }
  bool VoqDelete() override {
    calls.push_back("delete");
    if (delete_fails) return false;
    return Session().Connection().execute("DELETE FROM Test_Canal WHERE tcan_pkey = $1",
                                          {db::Value(sCurrentKey)}) > 0;
  }
  std::string ValuesValidation() override {
    calls.push_back("validate");
    return vb::Trim(txtDesc.Text()).empty() ? "Descrição inválida!" : "";
  }
  std::string FindTableName(ui::Control*) override { return "Test_Canal"; }
  std::string FindFieldName(ui::Control*) override { return "tcan_desc"; }
  std::string FindReturnFieldName(ui::Control*) override { return "tcan_pkey"; }
  std::string FindWhereClause(ui::Control*) override { return {}; }
  void ReportSortFields() override { calls.push_back("sort fields"); }
  void CustomSearch() override { calls.push_back("custom search"); }

 protected:
  void Form_Load() override {
    sTable = "Test_Canal";
    sCurrentKey.clear();
    bDefaultEscHandler = true;
    StartMasterForm();
  }
  // The fields, then the toolbar's row; called by the kinds once their toolbar exists.
  void lay_out(ui::Control& toolbar) {
    ui::Placement form(*this);
    form.wide(toolbar)
        .field("Código", txtCode)
        .field("Descrição", txtDesc)
        .field("Observação", txtNote)
        .field(chkActive)
        .buttons({cmdClose});
  }
};

class ClassicChannelForm : public ChannelForm {
 public:
  ClassicChannelForm() { lay_out(tlbToolBar); }
  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
};

class BarChannelForm : public ChannelForm {
 public:
  BarChannelForm() { lay_out(cmbToolbar); }
  ui::CommandBars cmbToolbar{this, "cmbToolbar"};
};

}  // namespace masterdata_test
