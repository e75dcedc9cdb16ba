// frmPedVenda_Balcao_Fechamento, "Fechamento de Venda": how a counter sales order is paid. The
// operator covers the order's total with cash lines (received now) and term instalments,
// entered by hand, drawn from an instalment condition or divided automatically, against the
// credits that already reduce what is owed (advance payments, an exchange, taxes withheld).
// "[F9] &Fechar Venda" closes it (closing mode 0) and "Registrar Sinal" registers an advance
// payment (mode 1), each after its checks and the authorisations another user must grant;
// both only hide the dialog, and the caller reads the two grids afterwards. It writes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"

class Cls_CashDesk_Payment;

namespace sales::counter_sale {

// A payment taken at the counter now.
struct CashPayment {
  vb::Currency valor;
  double percent = 0;
  std::string payment_type;
  std::shared_ptr<Cls_CashDesk_Payment> detail;  // the card record of a card payment
  std::string payment_name;
};

class frmPedVenda_Balcao_Fechamento : public ui::Form {
 public:
  frmPedVenda_Balcao_Fechamento();

  enum CashColumn : int { kAvValor = 0, kAvPerc = 1, kAvTipo = 2, kAvCartao = 3 };
  enum TermColumn : int { kPrDias = 0, kPrVenc = 1, kPrValor = 2, kPrPerc = 3, kPrTipo = 4 };
  static constexpr const char* kCustomCondition = "<CONDIÇÃO PERSONALIZADA>";

  ui::Panel panTotal_Geral{this, "panTotal_Geral"};
  ui::CodeDescription perDET_Customer{this, "perDET_Customer"};
  ui::TextBox txtCust_Desc{this, "txtCust_Desc"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::ComboBox cboDET_Vendedor{this, "cboDET_Vendedor"};
  ui::ComboBox cboDET_Condicao_Pagamento{this, "cboDET_Condicao_Pagamento"};
  ui::ReportControl rptAV{this, "rptAV"};
  ui::CommandButton cmdAV_Adicionar{this, "cmdAV_Adicionar", "&Adicionar"};
  ui::CommandButton cmdAV_Remover{this, "cmdAV_Remover", "&Remover"};
  ui::CommandButton cmdCartao_Detalhes{this, "cmdCartao_Detalhes", "Dados do Cartão"};
  ui::ReportControl rptPrazo{this, "rptPrazo"};
  ui::CommandButton cmdPrazo_Adicionar{this, "cmdPrazo_Adicionar", "A&dicionar"};
  ui::CommandButton cmdPrazo_Remover{this, "cmdPrazo_Remover", "R&emover"};
  ui::CommandButton cmdDividir{this, "cmdDividir", "Divisão Automática"};
  ui::Panel panTotal_AV{this, "panTotal_AV"};
  ui::Panel panTotal_Prazo{this, "panTotal_Prazo"};
  ui::Panel panTotal_Recebido{this, "panTotal_Recebido"};
  ui::Panel panTotal_Credito_Sinal{this, "panTotal_Credito_Sinal"};
  ui::Panel panTotal_Credito_Troca{this, "panTotal_Credito_Troca"};
  ui::Panel panTotal_Retencoes_Fonte{this, "panTotal_Retencoes_Fonte"};
  ui::Panel panTotal_Pendente{this, "panTotal_Pendente"};
  ui::Panel panValor_Rebate{this, "panValor_Rebate"};
  ui::Panel panTotal_Rebatido{this, "panTotal_Rebatido"};
  ui::CommandButton cmdTroca{this, "cmdTroca", "Registrar Troca"};
  ui::CommandButton cmdSinal{this, "cmdSinal", "Registrar Sinal"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "[F9] &Fechar Venda"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "[F4] &Cancelar"};

  // Inputs, set by the caller before the dialog is shown.
  double Total = 0;
  double Total_Retido_Fonte = 0;
  bool Seller_Free = true;
  std::string Filial;
  bool Itens_Sem_Lote = false;
  int Modo_Operacao = 0;
  // The counter-sale form's movement type and order code, which the checks read.
  std::string Moty_Pkey, Codigo_Pedido;
  // Credits, set by VoqLoad.
  double Credito_Sinal = 0;
  double Credito_Troca = 0;
  std::string Vivi_Pkey;

  void SetCust_Pkey(const std::string& key);
  void SetSell_Pkey(const std::string& key);
  void SetSeller_Free(bool free);
  // Fills the grids from instalments already worked out by the caller: those without days are
  // cash lines, the others term instalments; what none covers is one more cash line.
  void Definir_Parcelas(const std::vector<Parcela>& parcelas);
  // A saved order: its credits, consumer name and telephone and its instalments.
  void VoqLoad(const std::string& sVivi_Pkey);

  bool Sucess() const { return sucess_; }
  int Modo_Fechamento() const { return modo_; }
  const std::string& Troca_Fiou_Pkey() const { return troca_; }
  const std::vector<CashPayment>& cash_lines() const { return cash_; }
  const std::vector<Parcela>& Prazo() const { return term_; }
  vb::Currency pending() const { return pending_; }

  void cmdSalvar_Click();
  void cmdSinal_Click();
  void cmdCancelar_Click();
  void cmdAV_Adicionar_Click();
  void cmdAV_Remover_Click();
  void cmdPrazo_Adicionar_Click();
  void cmdPrazo_Remover_Click();
  void cmdDividir_Click();
  void cmdCartao_Detalhes_Click();
  void cmdTroca_Click();
  void cboDET_Condicao_Pagamento_Click();
  bool Validar_Fechamento(int mode);
  void Atualizar_Totais();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void FormataGrid_A_Vista();
  void FormataGrid_A_Prazo();
  void render();
  void Limpar_Parcelas();
  void Calcular_Rebate(vb::Currency cash_sum);
  void Selecionar_Condicao_Cliente(const std::string& key);
  void Carregar_Condicao_Pagamento(const std::string& key);
  void recompute();
  void perDET_Customer_Search(std::string& key, bool& found, int mode);
  std::string customer_key() const;
  void fill_type_choices(ui::ReportColumn& column, bool term);
  void cash_value_changing(int line, int column, vb::Variant& value, bool& cancel);
  void term_value_changing(int line, int column, vb::Variant& value, bool& cancel);
  void close(int mode);

  std::vector<CashPayment> cash_;
  std::vector<Parcela> term_;
  vb::Currency pending_;
  bool sucess_ = false;
  int modo_ = 0;
  bool programmatic_condition_ = false;
  std::string troca_;
};

}  // namespace sales::counter_sale
