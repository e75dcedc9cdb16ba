// frmTipoMovimentoFinanc: the financial codes register ("Códigos Financeiros"), a record form on
// the classic toolbar. A code is four digits per company with the four operations a movement of
// it makes on a title's nominal, net, addition and discount values, and the switches of its
// special roles. The switches obey the rules of the *_rules file as the user changes them;
// loading a code shows what is stored and only brings the enabled states into line.
// FinanceCodeStore holds the SQL.
#pragma once

#include <array>
#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/frame.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/finance/finance_code_store.h"

namespace registers {

class frmTipoMovimentoFinanc : public forms::MasterForm {
 public:
  frmTipoMovimentoFinanc();

  static constexpr const char* kSubtrai = "Subtrai";
  static constexpr const char* kNeutro = "Neutro";
  static constexpr const char* kSoma = "Soma";
  static constexpr const char* kCredito = "CRÉDITO";
  static constexpr const char* kDebito = "DÉBITO";

  // True while VoqLoad fills the controls.
  bool bLoading = false;

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CheckBox chkInativo{this, "chkInativo", "MOVIMENTO INATIVO"};
  ui::TabControl SSTab1{this, "SSTab1", 2};
  ui::Frame Frame1{this, "Frame1", "Configuração do Movimento"};
  ui::ComboBox cboValorNominal{this, "cboValorNominal"};
  ui::ComboBox cboValorLiquido{this, "cboValorLiquido"};
  ui::ComboBox cboAcrescimo{this, "cboAcrescimo"};
  ui::ComboBox cboDesconto{this, "cboDesconto"};
  ui::TextBox txtValorDefault{this, "txtValorDefault"};
  ui::CheckBox chkPrintDupl{this, "chkPrintDupl", "Imprime Espelho da Duplicata no Ato de Entrada"};
  ui::CheckBox chkGerarBanco{this, "chkGerarBanco", "Gerar movimentação bancária"};
  ui::CheckBox chkCodQuitacao{this, "chkCodQuitacao", "Movimento de Quitação do Título"};
  ui::CheckBox chkEstorno{this, "chkEstorno", "Movimento de Estorno de Quitação"};
  ui::CheckBox chkJuros{this, "chkJuros", "Este movimento é utilizado para JUROS"};
  ui::CheckBox chkGeraComissao{this, "chkGeraComissao", "Movimento GERA COMISSÃO sobre títulos."};
  ui::ComboBox cboComissao{this, "cboComissao"};
  ui::Frame Frame2{this, "Frame2", "Movimentos Especiais Pré-Configurados"};
  ui::CheckBox chkEmissao{this, "chkEmissao", "Movimento para Emissão de Título"};
  ui::CheckBox chkRenegociacao{this, "chkRenegociacao", "Movimento para Baixa de Renegociação"};
  ui::CheckBox chkDevolucaoCheque{this, "chkDevolucaoCheque",
                                  "Movimento para Estorno em Devoluções de Cheque"};
  ui::CheckBox chkLiberacaoComissao{this, "chkLiberacaoComissao",
                                    "Movimento para Liberação de Comissão"};
  ui::CheckBox chkCredito{this, "chkCredito",
                          "Movimento para Concessão de Crédito ao Cedente/Sacado na Baixa "
                          "Avançada de Títulos"};
  ui::CheckBox chkEstornoFluxoCaixa{this, "chkEstornoFluxoCaixa",
                                    "Movimento para Estorno no Fluxo de Caixa (Usado na baixa "
                                    "com opção de Juros/Multa em título separado)"};
  ui::TextBox txtMemo{this, "txtMemo"};

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  bool VoqLoadField() override { return true; }
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void cmdClose_Click() override { Unload(); }

  // The switch rules, one per box, run whenever the box's value changes.
  void chkEmissao_Click();
  void chkRenegociacao_Click();
  void chkDevolucaoCheque_Click();
  void chkLiberacaoComissao_Click();
  void chkCredito_Click();
  void chkEstornoFluxoCaixa_Click();
  void chkEstorno_Click();
  void chkCodQuitacao_Click();
  void chkJuros_Click();
  void chkGeraComissao_Click();

  // The six pre-configured switches, in the frame's order.
  std::array<ui::CheckBox*, 6> special_switches();
  // The four operation lists: nominal, net, additions, discounts.
  std::array<ui::ComboBox*, 4> operation_lists();

 protected:
  void Form_Load() override;

 private:
  // A pre-configured switch ticked or unticked.
  void special_switch_changed(ui::CheckBox& box);
  void special_switch_ticked(ui::CheckBox& box);
  void special_switch_unticked(ui::CheckBox& box);
  // The enabled states the rules give the switches shown, without changing any value.
  void align_enabled_states();
  // Every switch unticked and enabled, the operations neutral, no commission kind, no memo.
  void reset_switches();
  void show(const FinanceCode& code);
  FinanceCode typed() const;

  bool rules_muted_ = false;  // set while code fills the controls: no rule runs
  FinanceCodeStore store_;
};

}  // namespace registers
