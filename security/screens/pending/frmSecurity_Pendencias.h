// frmSecurity_Pendencias: the pending authorisation dialog ("Inconsistências ou Pendências").
// It lists the points a check collected with their status, shows the request's text, lets a
// user who holds every directive the items name authorise it with his login and password, and
// closes by itself as authorised once another workstation releases the recorded event (it
// polls the event every 5,000 ms). One attempt per dialog: authorising, leaving or a release
// elsewhere hide it with the outcome in Autorizado; the check that showed it reads the outcome
// and records it.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/timer.h"
#include "security/pending/PendingDialog.h"

class frmSecurity_Pendencias : public ui::Form, public PendingDialog {
 public:
  static constexpr int kPollInterval = 5000;
  // Grid columns.
  static constexpr int kColDescricao = 0;
  static constexpr int kColPosicao = 1;
  static constexpr int kColHidden = 2;
  static constexpr int kColFuncao = 3;

  frmSecurity_Pendencias();

  // Members of the dialog.
  bool Autorizado() const override { return autorizado_; }
  void set_Autorizado(bool authorised) override { autorizado_ = authorised; }
  void NotCheckSkill(bool not_check_skill) { not_check_skill_ = not_check_skill; }
  bool not_check_skill() const { return not_check_skill_; }
  void Seev_Pkey(std::string key) { seev_pkey_ = std::move(key); }
  const std::string& seev_pkey() const { return seev_pkey_; }
  std::string ValidateUserPkey() const override { return validate_user_pkey_; }
  void set_ValidateUserPkey(const std::string& user_key) override {
    validate_user_pkey_ = user_key;
  }

  // What the pending check asks of the dialog.
  void block_authorisation() override;
  void set_Seev_Pkey(const std::string& key) override { Seev_Pkey(key); }
  void add_item(const Pendencia& item) override;
  void set_memo(const std::string& memo) override;
  void set_NotCheckSkill(bool not_check_skill) override { NotCheckSkill(not_check_skill); }
  void show_modal() override { ShowModal(); }
  void unload() override { Unload(); }

  void Setup_Grid_Columns();

  ui::Label lblTitulo{this, "lblTitulo", "Relação de Inconsistências ou Pendências"};
  ui::Label lblAjuda{this, "lblAjuda"};
  ui::ReportControl rptPendencias{this, "rptPendencias"};
  ui::Panel panMemo{this, "panMemo"};
  ui::Panel panDesc{this, "panDesc"};
  ui::CommandButton cmdAutorizar{this, "cmdAutorizar", "&Autorizar!"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Imprimir Listagem"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};
  ui::ImageList imgList{this, "imgList"};
  ui::Timer tmrPendencia{this, "tmrPendencia", kPollInterval};

  void cmdAutorizar_Click();
  void cmdPrint_Click();
  void cmdSair_Click();
  void tmrPendencia_Timer();
  void rptPendencias_SelectionChanged();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  // The directives of the listed items that the user was not granted, one per line.
  std::string missing_directives_of(const std::string& user_key);
  void show_selected_description();

  bool autorizado_ = false;
  bool not_check_skill_ = false;
  std::string seev_pkey_;
  std::string validate_user_pkey_;
};

namespace security {

// Makes the pending check show frmSecurity_Pendencias; the program's start-up calls it once.
void register_pending_dialog();

}  // namespace security
