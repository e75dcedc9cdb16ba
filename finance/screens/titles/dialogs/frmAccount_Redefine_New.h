// frmAccount_Redefine_New, "Redefinição de Duplicatas a Receber": the user lists new
// instalments (due date, value, payment type) for one outgoing invoice; saving replaces the
// invoice's receivables by them and renumbers them by original due date, in one transaction.
// The instalments must add up to the invoice's total, and receivables that already carry a
// settlement or another movement besides their issue are never replaced.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/vb/currency.h"

class frmAccount_Redefine_New : public ui::Form {
 public:
  frmAccount_Redefine_New();

  void SetFiou_Pkey(std::string key) { fiou_pkey_ = std::move(key); }
  void SetFilial(std::string site) { filial_ = std::move(site); }

  ui::DatePicker dtpVencimento{this, "dtpVencimento"};
  ui::NumericEdit txtValor{this, "txtValor"};
  ui::ComboBox cboTipoPagamento{this, "cboTipoPagamento"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdRedefinir{this, "cmdRedefinir", "Re&definir"};
  ui::ListView lvwAccount{this, "lvwAccount"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdRedefinir_Click();
  void cmdSalvar_Click();
  void RefreshTotal();

 protected:
  void Form_Load() override;

 private:
  vb::Currency listed_total() const;
  // Writes the titles; false (nothing written) when a check or a title failed.
  bool generate();

  std::string fiou_pkey_;
  std::string filial_;
};
