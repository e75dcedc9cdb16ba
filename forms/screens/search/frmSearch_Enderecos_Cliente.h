// frmSearch_Enderecos_Cliente: picks one of a customer's delivery places, its further delivery
// addresses and its own default delivery address ("<ENTREGA PADRÃO>", id -1). The caller loads
// the form, calls VoqLoad with the customer key, shows it modally and, when Success, reads the
// address of Clend_ID itself. The typed text matches anywhere in the chosen column, accent- and
// case-blind, and is bound as a parameter, as is the customer key.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

class frmSearch_Enderecos_Cliente : public ui::Form {
 public:
  frmSearch_Enderecos_Cliente();

  std::string Clend_ID;  // the picked address's clend_id, "-1" for the default address
  bool Success = false;  // an address was picked

  // Keeps the customer key of the first call with one, then lists that customer's addresses
  // with the current search column and text.
  void VoqLoad(const std::string& customer_key);

  ui::ComboBox cboBuscar{this, "cboBuscar"};
  ui::TextBox txtBuscar{this, "txtBuscar"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "Buscar"};
  ui::ReportControl rptEndereco{this, "rptEndereco"};
  ui::CommandButton cmdSave{this, "cmdSave", "Selecionar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Fechar"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void cmdSave_Click();

  std::string customer_key_;
};
