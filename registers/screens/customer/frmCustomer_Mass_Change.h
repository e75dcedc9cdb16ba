// frmCustomer_Mass_Change: " Alteração Cadastral em Grupo", the modal dialog that writes the
// same values into the ticked fields of every customer the browser handed in (Add_Customer).
// Salvar checks that something is ticked, that the user may change customers, gathers the
// unfilled choices and the seller release in the pending-authorisation dialog, asks for
// confirmation and writes every customer with one statement in one transaction; then it
// unloads itself. Cancelar unloads it without writing.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/task_dialog.h"
#include "registers/customer/customer_mass_change_store.h"
#include "registers/screens/common/browser_tools.h"

namespace registers {

class frmCustomer_Mass_Change : public ui::Form {
 public:
  frmCustomer_Mass_Change();

  void Add_Customer(const std::string& key) { customers_.push_back(key); }
  // The number of keys handed in (a key given twice counts twice); not cut to 16 bits, so a
  // long list is never taken for an empty one.
  int CountCustomer() const { return static_cast<int>(customers_.size()); }
  const std::vector<std::string>& customers() const { return customers_; }

  // The changes the ticked boxes ask for, as Salvar writes them.
  customer_mass_change::Changes changes() const;

  ui::Label lblInfo{this, "lblInfo",
                    "Informe quais campos serão afetados e informe o seu conteúdo. Todos os "
                    "clientes marcados serão alterados conforme as indicações abaixo."};
  ui::CheckBox chkSituacao{this, "chkSituacao", "Situação:"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::CheckBox chkVendedor_1{this, "chkVendedor_1", "Vendedor Padrão 1:"};
  ui::ComboBox cboVendedor1{this, "cboVendedor1"};
  ui::CheckBox chkVendedor_2{this, "chkVendedor_2", "Vendedor Padrão 2:"};
  ui::ComboBox cboVendedor2{this, "cboVendedor2"};
  ui::CheckBox chkRegiao{this, "chkRegiao", "Pertence à Região:"};
  ui::ComboBox cboRegiao{this, "cboRegiao"};
  ui::CheckBox chkRamo{this, "chkRamo", "Ramo de Atividade:"};
  ui::ComboBox cboRamo{this, "cboRamo"};
  ui::CheckBox chkTransportadora{this, "chkTransportadora", "Transportadora:"};
  ui::CodeDescription perCarrier{this, "perCarrier"};
  ui::CheckBox chkCondPagto{this, "chkCondPagto", "Cond. Pagto. Padrão:"};
  ui::ComboBox cboCondPagto{this, "cboCondPagto"};
  ui::CheckBox chkTipoMovimento{this, "chkTipoMovimento", "Tipo de Movimento:"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::CheckBox chkNascimento{this, "chkNascimento", "Data de Nascimento:"};
  ui::DatePicker dtpNascimento{this, "dtpNascimento"};
  ui::CheckBox chkClienteDesde{this, "chkClienteDesde", "É Nosso Cliente Desde:"};
  ui::DatePicker dtpClienteDesde{this, "dtpClienteDesde"};
  ui::CheckBox chkABC{this, "chkABC", "Classificação ABC:"};
  ui::ComboBox cboABC{this, "cboABC"};
  ui::CheckBox chkABC_Potencial{this, "chkABC_Potencial", "Potencial ABC:"};
  ui::ComboBox cboPotencial_ABC{this, "cboPotencial_ABC"};
  ui::CheckBox chkBaseComissao{this, "chkBaseComissao", "Base Comissão [%]:"};
  ui::NumericEdit txtComissao_Base_Perc{this, "txtComissao_Base_Perc"};
  ui::CheckBox chkComissaoV1{this, "chkComissaoV1", "Participação V1 [%]:"};
  ui::NumericEdit txtComissao_Vendedor1{this, "txtComissao_Vendedor1"};
  ui::CheckBox chkComissaoV2{this, "chkComissaoV2", "Participação V2 [%]:"};
  ui::NumericEdit txtComissao_Vendedor2{this, "txtComissao_Vendedor2"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdSalvar_Click();
  void cmdSair_Click();
  void perCarrier_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  std::vector<browser_tools::MassChangeField> fields() const;

  std::vector<std::string> customers_;
};

}  // namespace registers
