// frmOP_Lote, "Abertura de Ordem de Produção em Lote": opens one production order for each
// ticked row of a list of products, all with the same movement types, warehouses and order
// type. The replenishment screen fills it through Add_Product and shows it modally; the
// orders of a run are created in one transaction.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace production {

class frmOP_Lote : public ui::Form {
 public:
  enum : int {
    kColMark = 0,
    kColDesc,
    kColQty,
    kColDoc,
    kColKind,
    kColProduct,
    kColOrder,
    kColItem,
    kColProductionOrder,
    kCols
  };

  frmOP_Lote();

  // Adds one ticked row when the product exists.
  void Add_Product(const std::string& product, double quantity, const std::string& sales_order,
                   const std::string& item, const std::string& production_order);

  ui::ReportControl rptOP{this, "rptOP"};
  ui::Frame fraMovimentos{this, "fraMovimentos", "Movimentos de Transformação"};
  ui::ComboBox cboMoty_Saida{this, "cboMoty_Saida"};
  ui::ComboBox cboMoty_Entrada{this, "cboMoty_Entrada"};
  ui::Frame fraAlmoxarifados{this, "fraAlmoxarifados", "Almoxarifados Envolvidos no Processo"};
  ui::ComboBox cboAlmo_Materia_Prima{this, "cboAlmo_Materia_Prima"};
  ui::ComboBox cboAlmo_WIP{this, "cboAlmo_WIP"};
  ui::ComboBox cboAlmo_Produto_Acabado{this, "cboAlmo_Produto_Acabado"};
  ui::ComboBox cboTipoOP{this, "cboTipoOP"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdSalvar_Click();
  void cmdFechar_Click() { Unload(); }
  // A typed quantity: refused unless it is a number above zero.
  void rptOP_ValueChanging(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);

 protected:
  void Form_Load() override;
};

}  // namespace production
