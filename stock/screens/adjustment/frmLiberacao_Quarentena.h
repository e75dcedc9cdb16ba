// frmLiberacao_Quarentena ("Liberação de Materiais em Quarentena"): the lots of an inbound
// document or of a production order with what of each is still in quarantine; the user types
// how much of each lot to release and, with a supervisor's authorisation, each line leaves the
// quarantine warehouse for the destination in a transaction of its own. Shown modally by the
// inbound documents and the production orders.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "stock/adjustment/quarantine_release_store.h"

namespace stock {

class frmLiberacao_Quarentena : public ui::Form {
 public:
  frmLiberacao_Quarentena();

  ui::TabControl tabQuarentena{this, "tabQuarentena", 3};
  ui::Frame fraEmitente{this, "fraEmitente", "Emitente:"};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::CodeDescription perDist{this, "perDist"};
  ui::TextBox txtType{this, "txtType"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Buscar"};
  ui::ReportControl rptFiin{this, "rptFiin"};
  ui::TextBox txtOP{this, "txtOP"};
  ui::CommandButton cmdBuscar_OP{this, "cmdBuscar_OP", "&Buscar"};
  ui::Panel panProduto{this, "panProduto"};
  ui::ReportControl rptOP{this, "rptOP"};
  ui::Frame fraSaida{this, "fraSaida", "Movimento para Registro de Saída da Quarentena"};
  ui::ComboBox cboSaida{this, "cboSaida"};
  ui::Frame fraEntrada{this, "fraEntrada", "Movimento para Registro de Entrada no Destino"};
  ui::ComboBox cboEntrada{this, "cboEntrada"};
  ui::Frame fraDestino{this, "fraDestino", "Almoxarifado de Destino"};
  ui::ComboBox cboAlmx_Destino{this, "cboAlmx_Destino"};
  ui::TabControl TabControl1{this, "TabControl1", 2};
  ui::ReportControl rptMovi{this, "rptMovi"};
  ui::ReportControl rptHistorico{this, "rptHistorico"};
  ui::CommandButton cmdPrintEtiquetas{this, "cmdPrintEtiquetas",
                                      "&Imprimir Etiquetas (Uma Por Unidade)"};
  ui::CommandButton cmdPrintEtiquetasProd{this, "cmdPrintEtiquetasProd",
                                          "Imprimir Etiquetas (Uma Por &Produto)"};
  ui::CommandButton cmdLiberar{this, "cmdLiberar", "&Liberar Material"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdBuscar_Click();
  void cmdBuscar_OP_Click();
  void cmdLiberar_Click();
  void Formata_Itens();
  // Prints a lot label for each unit (or each line, `per_product`) of the inbound lots that
  // have left quarantine, from the label position the user gives.
  void Imprime_Etiquetas(bool per_product);
  void Carrega_Historico(const std::string& item, const std::string& movement);
  void perDist_Search(std::string& key, bool& found, int mode);
  // "Estornar" of a line: one release of its lot goes back into quarantine.
  void Estornar(ui::ReportControl& grid, ui::ReportRow& row);

  // The lines of the grid of each mode, in grid order.
  const std::vector<quarantine_release::LotLine>& inbound_lines() const { return fiin_; }
  const std::vector<quarantine_release::LotLine>& production_lines() const { return op_; }

 protected:
  void Form_Load() override;

 private:
  bool inbound_mode() const { return tabQuarentena.Tab() == 0; }
  void show_lines(ui::ReportControl& grid, const std::vector<quarantine_release::LotLine>& lines,
                  bool production);
  void choose_destination(const std::string& warehouse);
  void liberar_ValueChanging(ui::ReportControl& grid, ui::ReportRow& row, vb::Variant& value,
                             bool& cancel);
  void warn(const std::string& text);
  void line_selected(ui::ReportControl& grid);

  std::vector<quarantine_release::LotLine> fiin_, op_;
};

// Opens a fresh release form on the inbound document or the production order of that key,
// searched, and shows it modally; installed as the opener the other screens call.
void open_quarantine_release_for_inbound(const std::string& document_key);
void open_quarantine_release_for_production_order(const std::string& order_key);

}  // namespace stock
