// frmLiberaFaturamento_New: the modal dialog in which the user releases the items of one sales
// order for invoicing. Each item shows what is still open, what purchase requisitions hold and
// the physical stock not yet promised to other releases; the user ticks the items and types
// the quantity of each, checked as it is typed. OK writes the order's volume data and hides the
// form; the caller then asks ChecaLiberacao_New per item and writes the released quantities.
#pragma once

#include <map>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace invoicing {

inline constexpr const char* kNothingReleased =
    "Nenhum produto foi selecionado ou ajustado para a liberação!";
inline constexpr const char* kRequisitionPending =
    "Não é possível faturar este produto. Ele possui uma requisição de compra pendente que "
    "precisa ser liberada para que o saldo esteja disponível às operações de faturamento.";
inline constexpr const char* kOutOfStateConsumer =
    "ATENÇÃO! O Cliente é NÃO CONTRIBUINTE Fora do Estado, podendo haver destaque de DIFAL "
    "conforme legislação vigente.";

// Installs the form as the sales order's release dialog (session state).
void install_release_form();

}  // namespace invoicing

class frmLiberaFaturamento_New : public ui::Form {
 public:
  frmLiberaFaturamento_New();

  enum Column : int {
    kCheck = 0,
    kCode = 1,
    kMakerCode = 2,
    kDescription = 3,
    kUnit = 4,
    kPending = 5,
    kRequisition = 6,
    kFreeStock = 7,
    kReleased = 8,
    kItemKey = 9,
    kProductKey = 10,
  };

  ui::Label lblInstrucao{this, "lblInstrucao"};
  ui::Label panCodigo{this, "panCodigo"};
  ui::Label panEmissao{this, "panEmissao"};
  ui::Label panCust{this, "panCust"};
  ui::Label lblAlerta{this, "lblAlerta"};
  ui::CheckBox chkFaturados{this, "chkFaturados"};
  ui::CheckBox chkZerados{this, "chkZerados", "Exibir itens com preço zerado"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::Label lblQtdeItens{this, "lblQtdeItens", "0 Itens(s) existentes."};
  ui::Label lblQtdeMarcados{this, "lblQtdeMarcados", "0 Itens(s) marcados para liberação."};
  ui::Label lblLegenda{this, "lblLegenda",
                       "Saldo FI - LI: Saldo Físico menos Saldo Liberado p/ Faturamento"};
  ui::TextBox txtCarr_Qtde{this, "txtCarr_Qtde"};
  ui::TextBox txtCarr_Especie{this, "txtCarr_Especie"};
  ui::TextBox txtCarr_Marca{this, "txtCarr_Marca"};
  ui::TextBox txtCarr_Numeros{this, "txtCarr_Numeros"};
  ui::TextBox txtCarr_PesoBruto{this, "txtCarr_PesoBruto"};
  ui::TextBox txtCarr_PesoLiquido{this, "txtCarr_PesoLiquido"};
  ui::CommandButton cmdSelecionar{this, "cmdSelecionar", "Selecionar Todo Saldo Pendente"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Limpar Toda Seleção Existente"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Liberar Pedido"};
  ui::CommandButton cmdBack{this, "cmdBack", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::Timer tmrAlerta{this, "tmrAlerta", 1000, false};

  void VoqLoad(const std::string& sVivi_Pkey);
  bool Sucess() const { return success_; }
  // The released quantity of the item when its row is ticked.
  bool ChecaLiberacao_New(const std::string& sSeli_Pkey, double& dQtde);

  void cmdSelecionar_Click();
  void cmdDesmarcar_Click();
  void cmdOk_Click();
  void cmdBack_Click();

 protected:
  void Form_Load() override;

 private:
  void setup_columns();
  void mark_rows();
  void count_marked();
  bool accept_quantity(ui::ReportRecord& record, vb::Variant& value);
  bool refuse(const std::string& instruction, const std::string& content);
  bool physical_stock_allowed();
  void filter_changed(ui::CheckBox& box);

  std::string key_;
  std::map<std::string, bool> tinting_;  // per item: a product of the tinting system
  std::string docu_numb_;
  bool block_without_stock_ = false;
  bool success_ = false;
  bool alert_red_ = false;
};
