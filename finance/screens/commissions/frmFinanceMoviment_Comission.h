// frmFinanceMoviment_Comission, "Movimentação Financeira para Liberação de Comissão": for the
// receivables marked in the title console, what was issued, settled, already released and is
// still pending; the user lowers the amounts to release and posts one release movement per
// title, all in one transaction.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace finance::commissions {

class frmFinanceMoviment_Comission : public ui::Form {
 public:
  static constexpr const char* kFormName = "frmFinanceMoviment_Comission";
  static constexpr int kDocumento = 0, kSacado = 1, kVencimento = 2, kEmissao = 3, kQuitado = 4,
                       kComissionado = 5, kPendente = 6, kComissionar = 7, kTorePkey = 8;

  frmFinanceMoviment_Comission();

  void AddAccount(const std::string& key) { keys_.push_back(key); }
  void VoqLoad();
  void cmdLancar_Click();

  ui::Label lblLabel{this, "lblLabel"};
  ui::ReportControl rptTitulos{this, "rptTitulos"};
  ui::OptionButton optQuitado{this, "optQuitado", "Base de Cálculo com base no Valor Quitado"};
  ui::OptionButton optEmissao{this, "optEmissao", "Base de Cálculo com base no Valor de Emissao"};
  ui::ComboBox cboMovimento{this, "cboMovimento"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdLancar{this, "cmdLancar", "&Lançar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void value_changing(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void refuse(const char* message);
  std::vector<std::string> keys_;
};

// Opens the dialog for the receivables, as the title console asks.
void release_commission(const std::vector<std::string>& keys);

}  // namespace finance::commissions
