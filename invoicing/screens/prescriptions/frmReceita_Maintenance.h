// frmReceita_Maintenance, "Manutenção de Receituários Agrícolas": the list of agronomic
// prescriptions filtered by status, registration period, invoice, customer and product, with
// the commands that create one by hand, open the editor, bind to an invoice, cancel, and open
// the report dialog.
#pragma once

#include <string>

#include "invoicing/prescriptions/prescription_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace invoicing {

class frmReceita_Maintenance : public ui::Form {
 public:
  frmReceita_Maintenance();

  // List columns (1-based sub-items after the first).
  enum Column { kData = 0, kNF, kART, kReceita, kCliente, kProduto, kStatus, kStat, kProd, kKey };

  ui::Toolbar tbrReceita{this, "tbrReceita"};
  ui::Frame fraFiltros{this, "fraFiltros", "Filtros"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtNF_Code{this, "txtNF_Code"};
  ui::TextBox txtClie_Code{this, "txtClie_Code"};
  ui::Panel panClie_Desc{this, "panClie_Desc"};
  ui::TextBox txtProd_Code{this, "txtProd_Code"};
  ui::Panel panProd_Desc{this, "panProd_Desc"};
  ui::Frame fraStatus{this, "fraStatus", "Status da Receita"};
  ui::OptionButton optAguardando{this, "optAguardando", "Aguardando Impressão"};
  ui::OptionButton optImpresso{this, "optImpresso", "Impresso"};
  ui::OptionButton optCancelado{this, "optCancelado", "Cancelado"};
  ui::OptionButton optNenhum{this, "optNenhum", "Todas"};
  ui::DatePicker dtpDateInicio{this, "dtpDateInicio"};
  ui::DatePicker dtpDateFim{this, "dtpDateFim"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::ListView lvwReceitas{this, "lvwReceitas"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  // Reloads the list with the filter (none: every prescription).
  void CarregaDados(const prescriptions::ListFilter* filter);
  void CarregaClienteNF(const std::string& fiou_pkey);
  prescriptions::ListFilter FazFiltros() const;
  void tbrReceita_ButtonClick(const std::string& key);
  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();

  const std::string& invoice_key() const { return invoice_key_; }
  const std::string& customer_key() const { return customer_key_; }
  const std::string& product_key() const { return product_key_; }

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  void set_toolbar();
  void reload();
  void enter_invoice();
  void enter_customer();
  void enter_product();
  void search_customer();
  void search_product();
  static void show_found(const std::optional<prescriptions::NamedKey>& found, ui::TextBox& box,
                         ui::Panel& description, std::string& key);

  std::string invoice_key_, customer_key_, product_key_;
  bool filling_customer_ = false;
};

}  // namespace invoicing
