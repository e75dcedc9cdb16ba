// frmFinance_Baixa, "Baixa de Título": settles in one posting the open titles of one supplier or
// customer. The net open value is corrected by interest, fine and discount and paid over up to
// 24 company accounts, one further account, an amount without bank movement, a card amount and
// the party's credit account; cheques ride on each account's line; more than is owed becomes
// credit granted to the party. Several titles are first grouped into one new title. The
// posting is one transaction: any failure undoes all of it and leaves the desk as it was.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "finance/settlement_desk/desk_cheque.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "sales/sell_orders/sell_order_records.h"

class frmFinance_Baixa : public ui::Form {
 public:
  static constexpr int kSlots = 24;

  frmFinance_Baixa();

  // 1 payable, 2 receivable; set before anything else (it prepares the screen).
  void SetNatureza(long natureza);
  void AddAccount(const std::string& sPkey, bool bShow_Message_Credito);
  bool Sucess() const { return m_Sucess; }

  void Atualiza_Totais();
  void cmdBanco_Click(int slot);  // 1..24
  void cmdBanco_Outros_Click();
  void btnCheques_Click(int slot);  // 1..24; 0 is "Outros"
  void btnDados_Cartao_Click();
  void btnPagar_Click();
  void cmdBaixa_Credito_Click();
  void cmdBaixa_Sem_Banco_Click();
  void cboBanco_Outros_Click();
  void cmdFechar_Click();
  void cmdBaixar_Click();

  ui::Label lblTitulo{this, "lblTitulo", "Movimento de Baixa - Quitação"};
  ui::Label lblNatureza{this, "lblNatureza"};
  ui::Label lblSacado_Cedente{this, "lblSacado_Cedente"};
  ui::Label lblDocumento{this, "lblDocumento"};
  ui::Label lblVencimento{this, "lblVencimento"};
  ui::TabControl tabBaixa{this, "tabBaixa", 4};

  ui::Panel panTotal_Liquido{this, "panTotal_Liquido"};
  ui::TextBox txtJuros{this, "txtJuros"};
  ui::TextBox txtMulta{this, "txtMulta"};
  ui::TextBox txtDesconto{this, "txtDesconto"};
  ui::TextBox txtObs_Juros{this, "txtObs_Juros"};
  ui::TextBox txtObs_Multa{this, "txtObs_Multa"};
  ui::TextBox txtObs_Desconto{this, "txtObs_Desconto"};
  ui::Panel panValor_Corrigido{this, "panValor_Corrigido"};
  ui::CheckBox chkJuros_Multa_Avulso{
      this, "chkJuros_Multa_Avulso",
      "Registrar lançamento de Juros e Multa em Título a Receber separado."};

  std::array<std::unique_ptr<ui::Label>, kSlots> lblLabel_Banco;
  std::array<std::unique_ptr<ui::TextBox>, kSlots> txtBanco;
  std::array<std::unique_ptr<ui::CommandButton>, kSlots> cmdBanco;
  std::array<std::unique_ptr<ui::CommandButton>, kSlots> btnCheques;

  ui::ComboBox cboBanco_Outros{this, "cboBanco_Outros"};
  ui::TextBox txtBanco_Outros{this, "txtBanco_Outros"};
  ui::CommandButton cmdBanco_Outros{this, "cmdBanco_Outros", "+"};
  ui::CommandButton btnCheques_Outros{this, "btnCheques_Outros", "Cheques (0)"};
  ui::Label lblBaixa_Sem_Banco{this, "lblBaixa_Sem_Banco", "Baixa Sem Movimentação Bancária:"};
  ui::TextBox txtBaixa_Sem_Banco{this, "txtBaixa_Sem_Banco"};
  ui::CommandButton cmdBaixa_Sem_Banco{this, "cmdBaixa_Sem_Banco", "+"};
  ui::CommandButton btnPagar{this, "btnPagar", "A Pagar (0)"};
  ui::TextBox txtObs_Baixa_Sem_Mov_Bancario{this, "txtObs_Baixa_Sem_Mov_Bancario"};
  ui::Label lblLabel_Credito{this, "lblLabel_Credito", "Crédito Utilizado (Saldo: R$ 0,00):"};
  ui::TextBox txtCredito{this, "txtCredito"};
  ui::CommandButton cmdBaixa_Credito{this, "cmdBaixa_Credito", "+"};
  ui::Label lblCartao{this, "lblCartao", "Reparcelamentos - Cartão de Crédito e Débito:"};
  ui::TextBox txtCartao{this, "txtCartao"};
  ui::CommandButton btnDados_Cartao{this, "btnDados_Cartao", "Dados do Cartão"};
  ui::DatePicker dtpData_Baixa{this, "dtpData_Baixa"};
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::TextBox txtHistorico{this, "txtHistorico"};

  ui::Panel panTotal_Pendente{this, "panTotal_Pendente"};
  ui::Panel panTotal_Pago{this, "panTotal_Pago"};
  ui::Panel panCredito_Concedido{this, "panCredito_Concedido"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::CommandButton cmdBaixar{this, "cmdBaixar", "&Baixar"};

  // The desk's state, as the posting reads it.
  std::vector<std::string> m_Titulos;
  long m_Natureza = 0;
  bool m_Sucess = false;
  std::string m_Cust_Pkey, m_Dist_Pkey, m_Cafl_Fkey, m_Bacc_Credito;
  vb::Currency m_Saldo_Credito;
  std::optional<Cls_CashDesk_Payment> m_Pagamento_Cartao;
  std::string m_Mofi_Baixa_Banco, m_Mofi_Baixa_Sem_Banco, m_Mofi_Juros, m_Mofi_Multa,
      m_Mofi_Desconto, m_Mofi_Renegociacao, m_Mofi_Credito, m_Mofi_Estorno_Fluxo_Caixa,
      m_Cafl_Juros_Avulso, m_Cafl_Multa_Avulso;
  std::array<finance::settlement::DeskCheques, kSlots> m_Cheques_Banco;
  finance::settlement::DeskCheques m_Cheques_Outros;
  // Counterpart payables: cash-flow accounts and their amounts, position for position.
  std::vector<std::string> m_Topa_Cafl;
  std::vector<vb::Currency> m_Topa_Valor;

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  struct Posting;
  void lay_out();
  // The amount of a box or a panel's Tag, cut to two decimals.
  static vb::Currency amount(const std::string& text);
  static void show_amount(ui::Panel& panel, vb::Currency value);
  void fill_with_pending(ui::TextBox& box);
  finance::settlement::DeskCheques& cheques_of(int slot);
  ui::CommandButton& cheque_button(int slot);
  ui::TextBox& amount_box(int slot);
  bool checks_pass(Posting& p);
  // The amounts of the posting read from the boxes; false, after telling the user, when one
  // is negative or their totals pass the largest amount the system holds.
  bool amounts_pass(Posting& p);
  static const char* const kTooLarge;
  bool totals_overflow_ = false;
  bool post(Posting& p);
  // Registers the line's typed cheques and links every cheque to the target title.
  void register_and_link(finance::settlement::DeskCheques& cheques, const std::string& target);
  bool Gerar_Titulo_Agrupado(std::string& key, const Posting& p);
  bool Gerar_Titulos_Contrapartida(const Posting& p);
  bool Gerar_Titulo_Juros_Mult(const std::string& target, vb::Currency juros, vb::Currency multa,
                               const Posting& p);
  bool Gerar_Titulos_Desdobramento_Cartao(const std::string& target, vb::Currency card,
                                          const Posting& p);
  std::string outros_key() const;
  std::string outros_name(int length) const;

  bool loaded_ = false;
};
