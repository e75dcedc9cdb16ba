// frmOS_Separacao_Cilindro, "Separação dos Cilindros por Serviço": one withdrawn cylinder item
// of a service order at a time, in the planned or the real separation; opening an item creates
// one unit row per cylinder up to its quantity, the user ticks the services of each unit and
// types its cylinder number, saving stores the services and the flags they set, and closing
// offers to rebuild the order's cylinder charges of the mode.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace services::inspection {

class frmOS_Separacao_Cilindro : public ui::Form {
 public:
  enum UnitColumn { kuSel, kuItem, kuProduto, kuCilindro, kuServicos, kuPkey };
  enum ServiceColumn { ksSel, ksServico, ksId };

  frmOS_Separacao_Cilindro();

  void SetPrevisto(bool planned) { planned_ = planned; }
  void VoqLoad(const std::string& sOser_Pkey);
  void cboProduto_Click();
  void Load_Item(const std::string& osrt_pkey);
  void cmdSalvar_Click();

  // The service set held for the unit of a units-grid record.
  std::vector<int> services_of(const ui::ReportRecord& unit) const;

  ui::ComboBox cboProduto{this, "cboProduto"};
  ui::Label panProduto{this, "panProduto"};
  ui::Label panQtde{this, "panQtde"};
  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::ReportControl rptServicos{this, "rptServicos"};
  ui::Frame fraMemo{this, "fraMemo",
                    "Observações para Produção (Alterações realizadas aqui serão atualizadas no "
                    "cadastro do cliente)"};
  ui::TextBox txtMemo_Producao{this, "txtMemo_Producao"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sai&r"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void clear_item();
  void Load_Servicos();
  void show_unit_services();
  void service_ticked();
  void number_edited(ui::ReportRecordItem& item);
  int tell(const std::string& heading, const std::string& text, int buttons, int icon);

  bool planned_ = false, loading_ = false;
  std::string oser_pkey_, customer_, item_key_, loaded_memo_;
  bool has_items_ = false;
  // Per units-grid record index: the services as listed and as now chosen.
  std::vector<std::vector<int>> loaded_, chosen_;
};

// The console's commands: the planned or the real separation of the order's cylinders.
void open_cylinder_separation(const std::string& oser_pkey, bool planned);

}  // namespace services::inspection
