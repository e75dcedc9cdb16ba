// frmCustomer_Price, "Preços de Contrato por Cliente x Produto": the contract prices of
// customers and products with their last change, filtered by one customer and any products.
// Price, renewal days, next review and commission are edited in place and stored at once;
// marked rows are readjusted in bulk; new prices are created for a customer and a product
// (with an extinguisher's charge and service products) and the selected one deleted. Two
// installations also turn the marked prices into budgets.
#pragma once

#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"

namespace sales {

class frmCustomer_Price : public ui::Form {
 public:
  frmCustomer_Price();

  ui::CodeDescription perCustomer{this, "perCustomer"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar"};
  ui::Frame fraResultado{this, "fraResultado"};
  ui::ReportControl rptContrato{this, "rptContrato"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo Preço de Contrato"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "&Excluir Preço"};
  ui::CommandButton cmdReajuste{this, "cmdReajuste", "&Reajustar Valores"};
  ui::CommandButton cmdGerar_Orcamento{this, "cmdGerar_Orcamento", "&Gerar Orçamentos"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void cmdNovo_Click();
  void cmdExcluir_Click();
  void cmdReajuste_Click();
  void cmdGerar_Orcamento_Click();
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();
  void cmdField_Click();
  void Atualizar_Botoes();
  bool Existe_Marcado() const;
  // The price keys of the marked rows, in grid order.
  std::vector<std::string> marked_keys() const;
  // Appends the products a new contract price of `product_key` covers.
  static void Coletar_Produtos_Contrato(std::vector<std::string>& keys,
                                        const std::string& product_key);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

 private:
  void define_columns();
  void fill_grid(db::Recordset& rs);
  void show_count();
  void cell_changing(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void cell_changed(ui::ReportRecord& record, ui::ReportRecordItem& item);
};

}  // namespace sales
