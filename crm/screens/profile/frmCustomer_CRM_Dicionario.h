// frmCustomer_CRM_Dicionario: "CRM - Ficha Perfil do Cliente": one customer's answers to the
// active items of the profile checklist, grouped by the items' groups, edited in the grid and
// saved together.
#pragma once

#include <string>
#include <vector>

#include "crm/profile/profile_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"

class frmCustomer_CRM_Dicionario : public ui::Form {
 public:
  frmCustomer_CRM_Dicionario();

  ui::TabControl TabControl1{this, "TabControl1", 2};
  ui::ReportControl rptCheck{this, "rptCheck"};
  ui::Label lblFixo{this, "lblFixo",
                    "Os itens fixos da ficha perfil são mantidos no cadastro do cliente."};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  void VoqLoad(const std::string& cust_pkey);
  void cmdSave_Click();

 protected:
  void Form_Load() override;

 private:
  std::string customer_;
  std::vector<crm::ProfileItem> items_;
  crm::ProfileStore store_;
};
