// frmBuyer_Account_Close, "Fechamento de Vale": the pending items of the vouchers billed
// together, each marked with the quantity to bill (never above what is pending), the series of
// the invoice, its installments (from the first voucher's plan, a payment condition, or typed
// one by one in equal amounts) each with its payment type, and its memo, with the ISS withheld
// and the total to bill. "&Faturar" confirms only with a series, a total above 0 and
// installments.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "sales/vouchers/voucher_billing_store.h"

namespace sales::vouchers {

struct BillingRow {
  PendingRow item;
  bool marked = true;
  double qty = 0;  // to bill
};

struct BillingInstallment {
  int number = 0, days = 0;
  vb::DateTime due;
  double percent = 0;
  std::string payment_type;
  std::string payment_name;  // as the list shows it
};

class frmBuyer_Account_Close : public ui::Form {
 public:
  frmBuyer_Account_Close();

  ui::TabControl tabFechamento{this, "tabFechamento", 2};
  ui::Label lblAjuda{this, "lblAjuda"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::ListView voqGrid{this, "voqGrid"};
  ui::NumericEdit txtFaturar{this, "txtFaturar", 2};
  ui::CommandButton cmdDefinir{this, "cmdDefinir", "&Definir Quantidade"};
  ui::OptionButton optInstPredefinida{this, "optInstPredefinida", "Predefinida"};
  ui::CodeDescription perTall{this, "perTall"};
  ui::OptionButton optInstCustomizada{this, "optInstCustomizada", "Customizada"};
  ui::Frame fraCustomizada{this, "fraCustomizada"};
  ui::NumericEdit txtSequ{this, "txtSequ", 0};
  ui::NumericEdit txtDay{this, "txtDay", 0};
  ui::DatePicker dtpDueDate{this, "dtpDueDate"};
  ui::CommandButton cmdLimparParcelas{this, "cmdLimparParcelas", "&Limpar"};
  ui::ListView voqGrid_Tall{this, "voqGrid_Tall"};
  ui::ComboBox cboPagamento{this, "cboPagamento"};
  ui::CommandButton cmdPagamento{this, "cmdPagamento", "Definir &Pagamento"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Panel panTotal_Retido_Fonte{this, "panTotal_Retido_Fonte"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CommandButton cmdFaturar{this, "cmdFaturar", "&Faturar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  std::string Cust_Pkey;
  bool Controlar_Caixa = false;
  bool Sucess() const { return success_; }

  // The pending items, the proposed installments (days and percent) and the series of the
  // branch; filled by the billing run before the dialog is shown.
  void Fill(const std::vector<PendingRow>& rows, const std::vector<PlanDay>& plan,
            const std::string& branch);
  const std::vector<BillingRow>& Rows() const { return rows_; }
  const std::vector<BillingInstallment>& Installments() const { return installments_; }
  // The series letter chosen: the first character of the entry.
  std::string Serie() const;

  double Pegar_Valor_ISS_Retido() const;
  vb::Currency Pegar_Total_Faturar() const;
  bool Gerar_Parcelas(const std::string& condition_key);
  void voqGrid_ItemCheck(ui::ListItem& item);
  void voqGrid_ItemClick();
  void cmdDefinir_Click();
  void cmdFaturar_Click();
  void perTall_Search(std::string& key, bool& found, int mode);
  // Empties the installments and lets the custom ones be typed again.
  void GridFormat_Tall();
  void cmdLimparParcelas_Click() { GridFormat_Tall(); }
  void optInstPredefinida_Click();
  void optInstCustomizada_Click();
  // Enter in the number of custom installments, in their days and in their due date.
  void txtSequ_Enter();
  void txtDay_Enter();
  void dtpDueDate_Enter();
  // The payment types the selected installment may take, and the one chosen for it.
  void voqGrid_Tall_ItemClick();
  void cmdPagamento_Click();

 protected:
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void show_rows();
  void show_installments();
  void refresh_totals();
  void set_plan(const std::vector<PlanDay>& plan);
  void Adicionar_Parcela(bool from_date);
  void custom_entry(bool enabled);

  std::vector<BillingRow> rows_;
  std::vector<BillingInstallment> installments_;
  std::vector<PaymentTypeEntry> offered_;  // the payment types in cboPagamento
  bool success_ = false;
  bool filling_ = false;
};

}  // namespace sales::vouchers
