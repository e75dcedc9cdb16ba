// frmPedVenda_Balcao_Fechamento, "Fechamento do Pedido": the closing of a counter-sale order
// before it is saved. It shows the order's total, takes the name and telephone of a consumer
// customer, lists the term instalments of the order and takes the rest in cash under a payment
// type. "&Salvar" closes it (closing mode 0), "Si&nal" closes it as a down payment (mode 1);
// both only hide it, so that the save reads its two payment grids afterwards. The counter's
// cash desk (shifts, card details, exchanges) is not part of it: the exchange document is
// always empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "sales/counter_sale/frmPedVenda_Balcao.h"

class Cls_CashDesk_Payment;

namespace sales::counter_sale {

// A payment taken at the counter now.
struct CashPayment {
  vb::Currency valor;
  double percent = 0;
  std::string payment_type;
  std::shared_ptr<Cls_CashDesk_Payment> detail;  // card details; none here
};

class frmPedVenda_Balcao_Fechamento : public ui::Form {
 public:
  frmPedVenda_Balcao_Fechamento();

  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panRetido{this, "panRetido"};
  ui::CodeDescription perDET_Customer{this, "perDET_Customer"};
  ui::TextBox txtCust_Desc{this, "txtCust_Desc"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::ListView rptPrazo{this, "rptPrazo"};
  ui::Panel panAVista{this, "panAVista"};
  ui::ComboBox cboTipo_Pagamento{this, "cboTipo_Pagamento"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSinal{this, "cmdSinal", "Si&nal"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  double Total_Retido_Fonte = 0;
  double Total = 0;
  bool Seller_Free = true;
  std::string Cust_Pkey, Sell_Pkey, Filial;
  bool Itens_Sem_Lote = false;
  int Modo_Operacao = 1;

  // The term instalments of the order (those with days); the rest of the total is taken in
  // cash.
  void Definir_Parcelas(const std::vector<Parcela>& parcelas);
  // The stored customer name and telephone of a saved order.
  void VoqLoad(const std::string& sVivi_Pkey);

  bool Sucess() const { return sucess_; }
  int Modo_Fechamento() const { return modo_; }
  const std::string& Troca_Fiou_Pkey() const { return troca_; }
  const std::vector<CashPayment>& rptAV() const { return cash_; }
  const std::vector<Parcela>& Prazo() const { return term_; }

  void cmdSalvar_Click() { close(0); }
  void cmdSinal_Click() { close(1); }

 protected:
  void Form_Activate() override;

 private:
  void close(int mode);
  std::vector<CashPayment> cash_;
  std::vector<Parcela> term_;
  bool sucess_ = false;
  int modo_ = 0;
  std::string troca_;
};

}  // namespace sales::counter_sale
