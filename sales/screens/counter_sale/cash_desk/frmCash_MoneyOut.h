// frmCash_MoneyOut, "Retirada de Caixa": money taken out of the workstation's cash desk as a
// payable title to a supplier, issued and settled at once against the cash account. The title
// with its cost-centre share and issue movement, the exit on the cash account, the settlement
// and the day's invoicing row are one transaction, bounded by the balance read again under the
// account's lock. The five choices that classify the title are offered again next time.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace sales::cash_desk {

struct MoneyOutField;

class frmCash_MoneyOut : public ui::Form {
 public:
  frmCash_MoneyOut();

  ui::Panel panTitulo{this, "panTitulo"};
  ui::CodeDescription perCedente{this, "perCedente"};
  ui::CodeDescription perMoviment{this, "perMoviment"};
  ui::CodeDescription perMofi_Down{this, "perMofi_Down"};
  ui::CodeDescription perAccount{this, "perAccount"};
  ui::CodeDescription perCash{this, "perCash"};
  ui::Panel panDisponivel{this, "panDisponivel"};
  ui::NumericEdit txtValor{this, "txtValor", 2};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::CommandButton cmdLancar{this, "cmdLancar", "&Lançar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Cancelar"};

  void cmdLancar_Click();

 protected:
  void Form_Load() override;

 private:
  void bind(ui::CodeDescription& field, const MoneyOutField& f, const char* setting);
  std::string key_of(const MoneyOutField& f, const std::string& code) const;

  std::string account_;
  vb::Currency available_;
};

}  // namespace sales::cash_desk
