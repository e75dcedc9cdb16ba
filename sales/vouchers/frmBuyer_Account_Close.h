// frmBuyer_Account_Close, "Fechamento de Vale": the pending items of the vouchers billed
// together, each marked with the quantity to bill (never above what is pending), the series of
// the invoice, its installments (from the first voucher's plan or a payment condition) and its
// memo, with the ISS withheld and the total to bill. "&Faturar" confirms only with a series, a
// total above 0 and installments.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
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
  ui::CodeDescription perTall{this, "perTall"};
  ui::ListView voqGrid_Tall{this, "voqGrid_Tall"};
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

 private:
  void show_rows();
  void show_installments();
  void refresh_totals();
  void set_plan(const std::vector<PlanDay>& plan);

  std::vector<BillingRow> rows_;
  std::vector<BillingInstallment> installments_;
  bool success_ = false;
  bool filling_ = false;
};

}  // namespace sales::vouchers
