// frmAccount_Ticket, "Recibo de Pagamento": a receipt for one amount received from a customer
// or paid to a supplier, printed (previewed) through its report template. A receivable
// receipt takes the next receipt number on its first print and keeps it for later prints.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

class frmAccount_Ticket : public ui::Form {
 public:
  frmAccount_Ticket();

  void Data_Recibo(vb::DateTime d);
  void Dist_Pkey(const std::string& k) { dist_ = k; }
  void Natureza(int n) { natureza_ = n; }
  void Observacao(const std::string& o);
  void RazaoSocial(const std::string& r);
  void Topa_Pkey(const std::string& k) { topa_ = k; }
  void Tore_Pkey(const std::string& k) { tore_ = k; }
  void Valor(vb::Currency v);

  ui::Panel panRazaoSocial{this, "panRazaoSocial"};
  ui::Panel panValor{this, "panValor"};
  ui::Panel panExtenso{this, "panExtenso"};
  ui::DatePicker dtpData_Recibo{this, "dtpData_Recibo"};
  ui::TextBox txtObservacao{this, "txtObservacao"};
  ui::CheckBox chkVia{this, "chkVia", "Emitir em duas vias"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void cmdImprimir_Click();
  void cmdSair_Click();

  // The selection the last print gave the report (for the tests and the trace).
  const std::string& last_selection() const { return last_selection_; }
  const std::string& number() const { return number_; }

 protected:
  void Form_Load() override;

 private:
  std::string dist_, topa_, tore_, razao_;
  int natureza_ = 2;
  vb::Currency valor_;
  std::string extenso_;
  bool numbered_ = false;
  std::string number_;
  std::string last_selection_;
};

namespace finance {
// Makes the title builders' Show_Ticket open this receipt (session state).
void install_payment_ticket();
}  // namespace finance
