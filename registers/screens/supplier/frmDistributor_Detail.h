// frmDistributor_Detail: "Distribuidor", the read-only view of one supplier: code, names,
// person or company, documents through the mask settings, address, phones, web, status with
// its description, memo and contacts, each value in a locked box. VoqLoad fills it; nothing is
// edited or written.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace registers {

class frmDistributor_Detail : public ui::Form {
 public:
  frmDistributor_Detail();

  // Fills the window from the supplier of `key` and its contacts. False when no supplier has
  // the key (nothing is filled) or the reading failed (reported through the error handler).
  bool VoqLoad(const std::string& key);
  void cmdClose_Click();

  ui::TextBox panCode{this, "panCode"};
  ui::TextBox panDesc{this, "panDesc"};
  ui::TabControl tabdist{this, "tabdist", 3};
  // "Geral"
  ui::TextBox panAlia{this, "panAlia"};
  ui::OptionButton optPeople_0{this, "optPeople_0", "&Jurídica"};
  ui::OptionButton optPeople_1{this, "optPeople_1", "Física"};
  ui::TextBox panAdrr{this, "panAdrr"};
  ui::TextBox panNumb{this, "panNumb"};
  ui::TextBox panPhon{this, "panPhon"};
  ui::TextBox panComp{this, "panComp"};
  ui::TextBox panFax{this, "panFax"};
  ui::TextBox panNeib{this, "panNeib"};
  ui::TextBox panCep{this, "panCep"};
  ui::TextBox panCity{this, "panCity"};
  ui::TextBox panStat{this, "panStat"};
  ui::TextBox panCoun{this, "panCoun"};
  ui::Label panDocu_01_p{this, "panDocu_01_p", "&I.E."};  // labels panDocu_02
  ui::TextBox panDocu_02{this, "panDocu_02"};
  ui::Label panDocu_02_p{this, "panDocu_02_p", "CNP&J"};  // labels panDocu_01
  ui::TextBox panDocu_01{this, "panDocu_01"};
  ui::TextBox panDocu_03{this, "panDocu_03"};
  ui::TextBox panDocu_04{this, "panDocu_04"};
  // "Complementares"
  ui::TextBox panStat_Code{this, "panStat_Code"};
  ui::TextBox panStat_Desc{this, "panStat_Desc"};
  ui::TextBox panInet_Addr{this, "panInet_Addr"};
  ui::TextBox panInet_Mail{this, "panInet_Mail"};
  ui::TextBox panMemo{this, "panMemo"};
  // "Contatos"
  ui::ListView lvwContact{this, "lvwContact"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void LoadContacts(const std::string& key);
};

}  // namespace registers
