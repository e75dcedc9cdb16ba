// frmPedVenda_Balcao_Fechamento_Cartao, " Dados do Cartão": the data of one card payment (the
// administrator, the brand, the authorisation number and the number of instalments) with the
// schedule it makes. A payment type with a fixed plan shows that plan; otherwise the amount is
// split evenly, every instalment the type's clearing days after the one before. The result is
// a cash-desk payment record; the dialog writes nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

class Cls_CashDesk_Payment;

namespace sales::counter_sale {

class frmPedVenda_Balcao_Fechamento_Cartao : public ui::Form {
 public:
  frmPedVenda_Balcao_Fechamento_Cartao();

  enum Column : int { kVencimento = 0, kPercentual = 1, kValor = 2 };
  static constexpr int kDebit = 37;  // the "DÉBITO" entry's position, counted from 1

  ui::Panel panTipo_Pagamento{this, "panTipo_Pagamento"};
  ui::Panel panValor{this, "panValor"};
  ui::ComboBox cboParcelas{this, "cboParcelas"};
  ui::ReportControl rptParcela{this, "rptParcela"};
  ui::ComboBox cboManager{this, "cboManager"};
  ui::ComboBox cboAdministradora{this, "cboAdministradora"};
  ui::TextBox txtAutorizacao{this, "txtAutorizacao"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "Fechar"};

  bool Permite_Debido = false;  // set before loading
  void SetTotal(double total);
  void Carregar_Detalhe_Parcela(const std::string& acpa,
                                const std::shared_ptr<Cls_CashDesk_Payment>& payment);
  std::shared_ptr<Cls_CashDesk_Payment> Pegar_Detalhe_Parcela() const;
  bool Sucess() const { return sucess_; }
  void Formatar_Grid();

  void cmdSalvar_Click();
  void cboParcelas_Click();

 protected:
  void Form_Load() override;

 private:
  void Recalcular_Parcelas(int count);
  void add_row(vb::DateTime due, double percent, double value);

  std::string acpa_;
  double total_ = 0;
  int interval_ = 0;
  bool sucess_ = false;
};

// The card dialog for one amount of a card type, starting from `current` when there is one and
// offering debit only with `debit`; the payment the cashier confirmed, or none.
std::shared_ptr<Cls_CashDesk_Payment> card_payment(const std::string& acpa, vb::Currency amount,
                                                   std::shared_ptr<Cls_CashDesk_Payment> current,
                                                   bool debit);

}  // namespace sales::counter_sale
