// frmBuyer_Account, "Manutenção de Vales": the customer vouchers found by the filters, with
// their totals, pending quantities and state; a voucher selected alone can be cancelled (with
// the right "PERMITIR CANCELAMENTO") or printed, and the marked vouchers can be checked for
// billing together.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text_box.h"

namespace sales::vouchers {

inline constexpr const char* kCancelRight = "PERMITIR CANCELAMENTO";

class frmBuyer_Account : public ui::Form {
 public:
  frmBuyer_Account();

  ui::TextBox txtCliente{this, "txtCliente"};
  ui::TextBox txtVale{this, "txtVale"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::CheckBox chkPendentes{this, "chkPendentes", "Somente vales com saldo pendente"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar"};
  ui::ListView rptVales{this, "rptVales"};
  ui::CommandButton cmdDetalhar{this, "cmdDetalhar", "&Detalhar Vale"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar Vale"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir Vale"};
  ui::CommandButton cmdImprimir_Zerado{this, "cmdImprimir_Zerado", "Imprimir &Zerado"};
  ui::CommandButton cmdFaturar{this, "cmdFaturar", "&Faturar Vale"};
  ui::CommandButton cmdNotas{this, "cmdNotas", "&Notas Emitidas"};
  ui::CommandButton cmdRelatorios{this, "cmdRelatorios", "&Relatórios"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void cmdRefreshGrid_Click();
  // Dispatches a command key ("DETALHES", "CANCELAR", "IMPRIMIR", "IMPRIMIR_ZERADO", "FATURAR",
  // "NF", "RELATORIOS", "FECHAR").
  void CommandBars_Execute(const std::string& key);
  void Atualizar_Comandos();
  // Cancels the pending balance of the voucher; true when it did.
  bool Cancelar(const std::string& voucher);
  void Faturar_Vales();
  int Contar_Marcados() const;

 protected:
  void Form_Load() override;

 private:
  // False under cash-desk control while this workstation's cash desk is closed.
  bool billing_allowed() const;
  std::string selected_key() const;
  std::string selected_code() const;
  std::vector<std::string> marked_keys() const;
};

}  // namespace sales::vouchers
