// frmPayment_Option, the cash desk's receipt of an amount due at once ("Recebimento de Parcela
// à Vista no Caixa"): the cashier splits it over the active payment types (one row each, plus
// ten free rows), card rows carry their default card split, and the change is what cash pays
// beyond the amount. "&RECEBER" takes the split only when nothing is pending, gives each row
// its clearing days and registers one cheque per cheque row; a cheque not registered removes
// the ones registered before and closes the dialog unconfirmed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "finance/settlement_desk/Cls_Payment.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/vb/currency.h"

namespace sales::cash_desk {

class frmPayment_Option : public ui::Form {
 public:
  frmPayment_Option();

  enum Column : int { kTipo = 0, kValor = 1, kChave = 2, kDias = 3, kCheque = 4, kDetalhe = 5 };
  static constexpr int kFreeRows = 10;

  ui::Panel panLabel{this, "panLabel"};
  ui::ReportControl rptPaym{this, "rptPaym"};
  ui::Panel panLiquido{this, "panLiquido"};
  ui::Panel panLancado{this, "panLancado"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::Panel panTroco{this, "panTroco"};
  ui::CommandButton cmdCartao_Detalhes{this, "cmdCartao_Detalhes", "Dados do Cartão"};
  ui::CommandButton cmdRenegociar{this, "cmdRenegociar", "&RECEBER"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void SetTotal(vb::Currency total);
  void VoqLoad(const finance::CashDeskPayments& payments);
  void SetSeto_Pkey(const std::string& key);
  finance::CashDeskPayments Pegar_Pagamentos() const;
  bool Sucess() const { return sucess_; }

  // The row of a payment type, -1 when none; the rows' amounts as entered.
  int row_of(const std::string& acpa) const;
  // Puts what is still pending on the row (the in-cell "LANÇAR").
  void Lancar(int row);
  void cmdRenegociar_Click();
  void cmdCancelar_Click();
  void cmdCartao_Detalhes_Click();
  // Deletes the cheques registered for the rows.
  void Excluir_Cheques();

 protected:
  void Form_Load() override;

 private:
  struct Row {
    std::string acpa, name;
    vb::Currency amount;
    int days = 0;
    std::string cheque;
    std::shared_ptr<Cls_CashDesk_Payment> detail;
  };
  void Carregar_Grid();
  void render();
  void Atualizar_Totais();
  // The amount of a row checked and stored; false (after the message) when refused.
  bool set_amount(int row, const vb::Variant& value);
  void set_type(int row, const std::string& acpa);
  void card_step(int row);
  bool register_cheque(Row& r, bool on_sight);
  void task(const std::string& instruction, const std::string& text);

  std::vector<Row> rows_;
  vb::Currency total_, balance_, change_;
  bool sucess_ = false;
};

// Deletes the cheques of a collection of payments (those carrying one).
void Excluir_Cheques(const finance::CashDeskPayments& payments);

}  // namespace sales::cash_desk
