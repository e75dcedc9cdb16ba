// The finance page of the settings editor: the movement types the settlement desk uses by
// default, the payment type of card settlements, the default cash-flow accounts of titles that
// other documents generate, the accounts and history codes of the accounting export, and the
// account and portfolio given to the titles of returned cheques.
#pragma once

#include "platform/ui/lookup_field.h"
#include "platform/ui/tab_control.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

// Holds the controls of one settings page as public members and declares the steps it overrides
// from SettingsPage: placing the controls, filling them from the stored settings and gathering
// their values into a SettingsSave. Each control is built by its own default initializer, which
// passes &editor(); that works because the SettingsPage base is constructed before the members.
// The controls are constructed in the order they are declared, so a new one must not depend on
// another declared below it.
class FinanceSettingsPage : public SettingsPage {
 public:
  // The initializers below hand the editor's address to the controls, so the editor must stay
  // alive as long as they use it. Being explicit, the constructor can't turn a bare editor into a
  // page by silent conversion.
  explicit FinanceSettingsPage(frmControl_Panel_Settings& editor);

  void lay_out() override;
  void load() override;
  // Const, so gathering the values can't replace a field of the page; the result leaves only
  // through save.
  void collect(SettingsSave& save) const override;

  ui::TabControl tabFINA{&editor(), "tabFINA", 2};
  ui::Frame fraFINA_CAFL{&editor(), "fraFINA_CAFL", "Contas Fluxo de Caixa Padrões"};
  ui::CodeDescription per_CASH_FLOW_DEFAULT_TOPA{&editor(), "per_CASH_FLOW_DEFAULT_TOPA"};
  ui::CodeDescription per_VIVI_CAFL_PARTICIPANTE_DEF{&editor(), "per_VIVI_CAFL_PARTICIPANTE_DEF"};
  ui::CodeDescription per_FINA_CAFL_JUROS_AVULSO{&editor(), "per_FINA_CAFL_JUROS_AVULSO"};
  ui::CodeDescription per_FINA_CAFL_MULTA_AVULSO{&editor(), "per_FINA_CAFL_MULTA_AVULSO"};

  ui::Frame fraFINA_MOFI{&editor(), "fraFINA_MOFI", "Movimentos Padrões"};
  ui::ComboBox cbo_FINA_MOFI_BAIXA_BANCO{&editor(), "cbo_FINA_MOFI_BAIXA_BANCO"};
  ui::ComboBox cbo_FINA_MOFI_BAIXA_SEM_BANCO{&editor(), "cbo_FINA_MOFI_BAIXA_SEM_BANCO"};
  ui::ComboBox cbo_FINA_MOFI_JUROS{&editor(), "cbo_FINA_MOFI_JUROS"};
  ui::ComboBox cbo_FINA_MOFI_MULTA{&editor(), "cbo_FINA_MOFI_MULTA"};
  ui::ComboBox cbo_FINA_MOFI_DESCONTO{&editor(), "cbo_FINA_MOFI_DESCONTO"};
  ui::ComboBox cbo_FINA_BAIXA_CARTAO{&editor(), "cbo_FINA_BAIXA_CARTAO"};

  ui::Frame fraFINA_Contabil{&editor(), "fraFINA_Contabil", "Integração Contábil"};
  ui::Label lblFINA_Pagar{&editor(), "lblFINA_Pagar", "Pagamento - Contas a Pagar:"};
  // The payable boxes come in pairs, a CONTA box followed by the HIST box with the same ending.
  // Three pairs are DEBITO and the last, DESCONTO, is CREDITO, so the side can't be assumed from
  // the group.
  ui::TextBox txt_FINA_PAGAR_CONTA_DEBITO_DEFAULT{&editor(), "txt_FINA_PAGAR_CONTA_DEBITO_DEFAULT"};
  ui::TextBox txt_FINA_PAGAR_HIST_DEBITO_DEFAULT{&editor(), "txt_FINA_PAGAR_HIST_DEBITO_DEFAULT"};
  ui::TextBox txt_FINA_PAGAR_CONTA_DEBITO_MULTA{&editor(), "txt_FINA_PAGAR_CONTA_DEBITO_MULTA"};
  ui::TextBox txt_FINA_PAGAR_HIST_DEBITO_MULTA{&editor(), "txt_FINA_PAGAR_HIST_DEBITO_MULTA"};
  ui::TextBox txt_FINA_PAGAR_CONTA_DEBITO_JUROS{&editor(), "txt_FINA_PAGAR_CONTA_DEBITO_JUROS"};
  ui::TextBox txt_FINA_PAGAR_HIST_DEBITO_JUROS{&editor(), "txt_FINA_PAGAR_HIST_DEBITO_JUROS"};
  ui::TextBox txt_FINA_PAGAR_CONTA_CREDITO_DESCONTO{&editor(),
                                                    "txt_FINA_PAGAR_CONTA_CREDITO_DESCONTO"};
  ui::TextBox txt_FINA_PAGAR_HIST_CREDITO_DESCONTO{&editor(),
                                                   "txt_FINA_PAGAR_HIST_CREDITO_DESCONTO"};
  ui::Label lblFINA_Receber{&editor(), "lblFINA_Receber", "Recebimento - Contas a Receber:"};
  // The receivable pairs are all CREDITO and there is no DESCONTO pair, so code that walks both
  // groups can't treat them as mirror images: four pairs above, three here.
  ui::TextBox txt_FINA_RECEBER_CONTA_CREDITO_DEFAULT{&editor(),
                                                     "txt_FINA_RECEBER_CONTA_CREDITO_DEFAULT"};
  ui::TextBox txt_FINA_RECEBER_HIST_CREDITO_DEFAULT{&editor(),
                                                    "txt_FINA_RECEBER_HIST_CREDITO_DEFAULT"};
  ui::TextBox txt_FINA_RECEBER_CONTA_CREDITO_MULTA{&editor(),
                                                   "txt_FINA_RECEBER_CONTA_CREDITO_MULTA"};
  ui::TextBox txt_FINA_RECEBER_HIST_CREDITO_MULTA{&editor(), "txt_FINA_RECEBER_HIST_CREDITO_MULTA"};
  ui::TextBox txt_FINA_RECEBER_CONTA_CREDITO_JUROS{&editor(),
                                                   "txt_FINA_RECEBER_CONTA_CREDITO_JUROS"};
  ui::TextBox txt_FINA_RECEBER_HIST_CREDITO_JUROS{&editor(), "txt_FINA_RECEBER_HIST_CREDITO_JUROS"};
  // Stands alone, with no CONTA box beside it.
  ui::TextBox txt_FINA_HIST_TRANSF{&editor(), "txt_FINA_HIST_TRANSF"};

  ui::Frame fraFINA_DEVO_CHEQUE{&editor(), "fraFINA_DEVO_CHEQUE", "Devolução de Cheque"};
  // The adjacent literals are joined into one caption, so each piece but the last must keep its
  // trailing space or two words run together.
  ui::Label lblFINA_DEVO_CHEQUE{
      &editor(), "lblFINA_DEVO_CHEQUE",
      "Ao fazer uso do recurso de Devolução de Cheque, mediante geração de Título a Pagar e "
      "Receber representando os cheques devolvidos, especifique as informações que deverão "
      "constar nesses títulos."};
  // The payable and the receivable title of a returned cheque each have an account field of their
  // own, while the combo box below is a single choice.
  ui::CodeDescription per_FINA_DEVO_CHEQUE_CAFL_TOPA{&editor(), "per_FINA_DEVO_CHEQUE_CAFL_TOPA"};
  ui::CodeDescription per_FINA_DEVO_CHEQUE_CAFL_TORE{&editor(), "per_FINA_DEVO_CHEQUE_CAFL_TORE"};
  ui::ComboBox cbo_FINA_DEVO_CHEQUE_POSI{&editor(), "cbo_FINA_DEVO_CHEQUE_POSI"};

 private:
  void load_movement_types();
  void load_card_types();
};

}  // namespace shell
