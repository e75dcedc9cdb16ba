// frmCarrier: the carrier card ("Transportadoras") on the classic toolbar: the carrier's
// documents by person or company, address, contacts, destination regions with weight bands and
// additional charges. CarrierStore holds its SQL; the region and charge dialogs edit one row
// each. Other screens load one carrier through VoqLoad and show the card modally.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/carrier/carrier_store.h"

namespace registers {

class frmCarrier : public forms::MasterForm {
 public:
  frmCarrier();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TabControl tabCarr{this, "tabCarr", 4};
  // "Geral"
  ui::TextBox txtAlia{this, "txtAlia"};
  ui::OptionButton optPeople_0{this, "optPeople_0", "&Jurídica"};
  ui::OptionButton optPeople_1{this, "optPeople_1", "Física"};
  ui::TextBox txtAdrr{this, "txtAdrr"};
  ui::TextBox txtNumb{this, "txtNumb"};
  ui::TextBox txtComp{this, "txtComp"};
  ui::TextBox txtNeib{this, "txtNeib"};
  ui::TextBox txtCity{this, "txtCity"};
  ui::ComboBox cboStat{this, "cboStat"};
  ui::MaskedEdit mskZip{this, "mskZip", "#####-###"};
  ui::TextBox txtCoun{this, "txtCoun"};
  ui::TextBox txtPhon{this, "txtPhon"};
  ui::TextBox txtFax{this, "txtFax"};
  ui::Label panDocu_01{this, "panDocu_01", "&I.E."};  // labels mskDocu_02
  ui::MaskedEdit mskDocu_02{this, "mskDocu_02"};
  ui::Label panDocu_02{this, "panDocu_02", "CNP&J"};  // labels mskDocu_01
  ui::MaskedEdit mskDocu_01{this, "mskDocu_01"};
  ui::TextBox txtDocu_03{this, "txtDocu_03"};
  ui::TextBox txtDocu_04{this, "txtDocu_04"};
  ui::NumericEdit txtFrete_Perc{this, "txtFrete_Perc", 2};
  // "Complementares": the web and e-mail addresses stand here, where the focus rules of the
  // tabs put them.
  ui::TextBox txtInet_Addr{this, "txtInet_Addr"};
  ui::TextBox txtInet_Mail{this, "txtInet_Mail"};
  ui::TextBox txtMail_NFe{this, "txtMail_NFe"};
  ui::TextBox txtPlaca{this, "txtPlaca"};
  ui::TextBox txtMemo{this, "txtMemo"};
  // "Contatos"
  ui::Toolbar tbrContact{this, "tbrContact"};
  ui::ListView lvwContact{this, "lvwContact"};
  // "Cálculo de Fretes"
  ui::Label lblRegion{this, "lblRegion", "Custos por Região de Destino"};
  ui::Toolbar tbrRegion{this, "tbrRegion"};
  ui::ListView lvwRegion{this, "lvwRegion"};
  ui::Label lblTax{this, "lblTax", "Taxas e Custos Adicionais"};
  ui::Toolbar tbrTax{this, "tbrTax"};
  ui::ListView lvwTax{this, "lvwTax"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // The form contract.
  bool VoqLoad() override;
  bool VoqLoad(const std::string& key);
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  bool VoqLoadField() override { return false; }
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string FindComplement(ui::Control* active) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void ReportSortFields() override;
  void HandleEsc() override;
  void cmdClose_Click() override;

  void optPeople_Click(int index);
  void tabCarr_Click();
  void tbrContact_ButtonClick(const std::string& key);
  void tbrRegion_ButtonClick(const std::string& key);
  void tbrTax_ButtonClick(const std::string& key);
  void lvwContact_DblClick();
  void lvwRegion_DblClick();

  bool IsLoaded() const { return bIsLoaded; }

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void SetEnvironment();
  void LoadContacts();
  void LoadRegions();
  void LoadTaxes();
  void apply_people(bool company);
  CarrierRecord record_of_card() const;
  // The selected item's last column, "" when none is selected.
  static std::string selected_key(const ui::ListView& list, int key_column);

  CarrierStore store_;
  bool bIsLoaded = false;
  std::string sLastAction;
  std::string sLoadedDocu_01;
  std::string sLoadedDocu_02;
};

}  // namespace registers
