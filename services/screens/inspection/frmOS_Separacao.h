// frmOS_Separacao, "Separação dos Equipamentos por Atividade": one withdrawn item of a service
// order at a time, its withdrawn quantity distributed over the activities (or, for cylinders,
// over the combinations of cylinder services); saving adds a unit row for every unit newly
// separated, and closing offers to rebuild the order's charges and services from them.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "services/inspection/separation_store.h"

namespace services::inspection {

class frmOS_Separacao : public ui::Form {
 public:
  enum Column { kcAtividade, kcQtde, kcQtdeSeparada, kcOperPkey };

  frmOS_Separacao();

  void VoqLoad(const std::string& sOser_Pkey, int mode);
  void cboProduto_Click();
  void Load_Item(const std::string& osrt_pkey);
  void Load_Atividades(const std::string& osrt_pkey);
  void Atualiza_Totais();
  void cmdSalvar_Click();

  double pending() const { return pending_; }

  ui::ComboBox cboProduto{this, "cboProduto"};
  ui::Label panProduto{this, "panProduto"};
  ui::Label panQtde{this, "panQtde"};
  ui::Label panQtdeSeparada{this, "panQtdeSeparada"};
  ui::Label panQtdePendente{this, "panQtdePendente"};
  ui::ReportControl rptAtividades{this, "rptAtividades"};
  ui::TextBox txtMemo_Producao{this, "txtMemo_Producao"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sai&r"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void quantity_changing(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  int tell(const std::string& heading, const std::string& text, int buttons, int icon);

  std::string oser_pkey_, customer_, item_key_, loaded_memo_;
  SeparationMode mode_ = SeparationMode::Extinguishers;
  std::vector<bool> pending_items_;  // per list entry: pending when the list was built
  double withdrawn_ = 0, pending_ = 0;
  long outside_ = 0;  // units of the item in no activity of the grid
};

void open_separation(const std::string& oser_pkey, int mode);

// The question on closing a separation: whether the order's charges and services are to be
// made again from it (losing the prices and notes of the former ones); false on No or without
// the right to change the order's units.
bool confirm_charge_rebuild();

}  // namespace services::inspection
