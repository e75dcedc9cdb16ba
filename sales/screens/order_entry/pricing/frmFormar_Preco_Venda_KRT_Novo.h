// frmFormar_Preco_Venda_KRT_Novo: the KRT installation's price formation of a whole document.
// One row per document line (added in line order); per row the user may change the price list
// (1 to 6, which sets the list's margin), the margin and the purchase IPI, and for the whole
// document the twelve rates. Each change recomputes the row's cost and its unit and total
// prices without and with DIFAL. Sucess is true only after OK and the replacement confirmed;
// users outside the group named by "KRT_GRUPO_ACESSO_TELA_PRECO" are turned away on activation.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "sales/order_entry/pricing/Cls_Formar_Preco_KRT.h"

namespace sales {

// Column indexes of the dialog's grid.
struct krt_col {
  static constexpr int Codigo = 0, Produto = 1, UN = 2, PrecoTabela = 3, Tabela = 4, Margem = 5,
                       IPI = 6, ValorIPI = 7, ValorComIPIST = 8, Qtde = 9, Custo = 10,
                       UnitarioSemDIFAL = 11, TotalSemDIFAL = 12, UnitarioComDIFAL = 13,
                       TotalComDIFAL = 14, TotalMargem = 15, STPerc = 16;
};

class frmFormar_Preco_Venda_KRT_Novo : public ui::Form {
 public:
  frmFormar_Preco_Venda_KRT_Novo();

  void Adicionar(const Cls_Formar_Preco_KRT_Item& item);

  // The document's rates: set before showing, read after.
  void Entrada_Aliquota_IRPJ(double v) { set_rate(txtIRPJ, v); }
  double Entrada_Aliquota_IRPJ() const { return rate(txtIRPJ); }
  void Entrada_Aliquota_CSLL(double v) { set_rate(txtCSLL, v); }
  double Entrada_Aliquota_CSLL() const { return rate(txtCSLL); }
  void Entrada_Aliquota_PIS(double v) { set_rate(txtPIS, v); }
  double Entrada_Aliquota_PIS() const { return rate(txtPIS); }
  void Entrada_Aliquota_COFINS(double v) { set_rate(txtCOFINS, v); }
  double Entrada_Aliquota_COFINS() const { return rate(txtCOFINS); }
  void Entrada_Aliquota_ICMS(double v) { set_rate(txtICMS, v); }
  double Entrada_Aliquota_ICMS() const { return rate(txtICMS); }
  void Entrada_Aliquota_CPP(double v) { set_rate(txtCPP, v); }
  double Entrada_Aliquota_CPP() const { return rate(txtCPP); }
  void Entrada_Aliquota_IPI(double v) { set_rate(txtIPI, v); }
  double Entrada_Aliquota_IPI() const { return rate(txtIPI); }
  void Entrada_Aliquota_Comissoes(double v) { set_rate(txtComissoes, v); }
  double Entrada_Aliquota_Comissoes() const { return rate(txtComissoes); }
  void Entrada_Aliquota_Financeiro(double v) { set_rate(txtFinanceiro, v); }
  double Entrada_Aliquota_Financeiro() const { return rate(txtFinanceiro); }
  void Entrada_Aliquota_Frete(double v) { set_rate(txtFrete, v); }
  double Entrada_Aliquota_Frete() const { return rate(txtFrete); }
  void Entrada_Aliquota_Desp_Adm(double v) { set_rate(txtDesp_Adm, v); }
  double Entrada_Aliquota_Desp_Adm() const { return rate(txtDesp_Adm); }
  void Entrada_Aliquota_DIFAL(double v) { set_rate(txtDIFAL, v); }
  double Entrada_Aliquota_DIFAL() const { return rate(txtDIFAL); }
  // The twelve rates from KRT input slots 5 to 16 (v[n] is slot n).
  void Entrada_Aliquotas(const double* v);
  // Shown only.
  void Entrada_Aliquota_ICMS_Interna(double v);
  void Entrada_Aliquota_ICMS_Interestadual(double v);

  bool Sucess() const { return bSucess; }

  void cmdOK_Click();
  void cmdFechar_Click();
  // Recomputes every row and the totals (after a rate changed).
  void Recalcular();

  ui::ReportControl rptItens{this, "rptItens"};
  ui::TextBox txtIRPJ{this, "txtIRPJ"};
  ui::TextBox txtCSLL{this, "txtCSLL"};
  ui::TextBox txtPIS{this, "txtPIS"};
  ui::TextBox txtCOFINS{this, "txtCOFINS"};
  ui::TextBox txtICMS{this, "txtICMS"};
  ui::TextBox txtCPP{this, "txtCPP"};
  ui::TextBox txtIPI{this, "txtIPI"};
  ui::TextBox txtComissoes{this, "txtComissoes"};
  ui::TextBox txtFinanceiro{this, "txtFinanceiro"};
  ui::TextBox txtFrete{this, "txtFrete"};
  ui::TextBox txtDesp_Adm{this, "txtDesp_Adm"};
  ui::TextBox txtDIFAL{this, "txtDIFAL"};
  ui::Panel panICMS_Interna{this, "panICMS_Interna"};
  ui::Panel panICMS_Interestadual{this, "panICMS_Interestadual"};
  ui::Panel panTotal_Custo{this, "panTotal_Custo"};
  ui::Panel panTotal_Sem_DIFAL{this, "panTotal_Sem_DIFAL"};
  ui::Panel panTotal_Com_DIFAL{this, "panTotal_Com_DIFAL"};
  ui::CommandButton cmdOK{this, "cmdOK", "&OK"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  // The access check as the dialog opens; the rows are then priced with the rates given.
  void Form_Activate() override;

 private:
  static void set_rate(ui::TextBox& field, double v);
  static double rate(const ui::TextBox& field);
  void rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column, vb::Variant& value,
                              bool& cancel);
  bool calculate_row(ui::ReportRecord& r);
  std::string refusal_;  // why the last row could not be priced
  void show_totals();

  bool bSucess = false;
};

}  // namespace sales
