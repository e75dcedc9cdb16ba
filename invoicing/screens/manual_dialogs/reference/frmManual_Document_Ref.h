// frmManual_Document_Ref, "Referenciar/Relacionar Nota Fiscal": the items of one source document
// (an own or demonstration note, another issuer's incoming note, non-conformity reports, an
// inventory listing or sales orders) with what is still open, for the user to state per item
// the quantity referenced and adjust the tax cells. It only chooses: it hides with Success set
// and its caller reads the referenced rows; it writes nothing and acts on no other form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "invoicing/manual_dialogs/reference/reference_store.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace invoicing {

class frmManual_Document_Ref : public ui::Form {
 public:
  // The grid's cells, by position.
  enum Cell : int {
    kCodigo = 0,
    kProduto = 1,
    kUN = 2,
    kICMS = 3,
    kBaseICMS = 4,
    kIPI = 5,
    kUnitario = 6,
    kPendente = 7,
    kReferenciada = 8,
    kTotal = 9,
    kIVA = 10,
    kSTBase = 11,
    kSTValor = 12,
    kCST = 13,
    kFiit = 14,
    kFiot = 15,
    kRqd = 16,
    kProd = 17,
    kCFOP = 18,
    kPedido = 19,
    kItemPed = 20,
    kCells = 21,
  };
  // The tabs, by index.
  enum Page : int { kOwnNote, kIncoming, kReports, kInventory, kSellOrders, kDemo };

  frmManual_Document_Ref();

  ui::TabControl tabNF{this, "tabNF", 6};
  // "Nota Fiscal Própria"
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtSaida_Docu_Numb{this, "txtSaida_Docu_Numb"};
  ui::CommandButton cmdBuscar_Nossa{this, "cmdBuscar_Nossa", "&Localizar Nota Fiscal"};
  ui::CheckBox chkCopiar_CST{this, "chkCopiar_CST",
                             "Carregar as informações de ICMS-ST (Base, Valor, IVA e CST) da nota "
                             "original (usar em devoluções totais de venda/compra)"};
  // "Nota Fiscal de Terceiros"
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::CodeDescription perDist{this, "perDist"};
  ui::TextBox txtType{this, "txtType"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::CommandButton cmdBuscar_Terceiros{this, "cmdBuscar_Terceiros", "&Localizar Nota Fiscal"};
  // "RQD"
  ui::TextBox txtRQD{this, "txtRQD"};
  ui::CommandButton cmdAdd_RQD{this, "cmdAdd_RQD", "Adicionar"};
  ui::ComboBox cboRQD{this, "cboRQD"};
  ui::CommandButton cmdBuscar_RQD{this, "cmdBuscar_RQD", "&Localizar RQD"};
  // "Inventário"
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::CommandButton cmdCarregar{this, "cmdCarregar", "Buscar Inventários"};
  ui::ComboBox cboInventarios{this, "cboInventarios"};
  ui::CommandButton cmdBuscar_Inventario{this, "cmdBuscar_Inventario", "&Carregar Inventário"};
  // "Pedido de Venda"
  ui::TextBox txtPV{this, "txtPV"};
  ui::CommandButton cmdAdd_PV{this, "cmdAdd_PV", "Adicionar"};
  ui::ComboBox cboPV{this, "cboPV"};
  ui::CommandButton cmdBuscar_PV{this, "cmdBuscar_PV", "&Carregar Pedido"};
  // "Demonstrações"
  ui::TextBox txtCI{this, "txtCI"};
  ui::CommandButton cmdBuscar_Demo{this, "cmdBuscar_Demo", "&Localizar Demo Pendente"};

  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panChave{this, "panChave"};
  ui::Panel panUF_Destino{this, "panUF_Destino"};
  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::CommandButton cmdZerar_IPI{this, "cmdZerar_IPI", "Zerar Coluna IPI"};
  ui::CommandButton cmdDescobrir_IVA{this, "cmdDescobrir_IVA", "Descobrir %IVA"};
  ui::CommandButton cmdCalcula_ICMS_ST{this, "cmdCalcula_ICMS_ST", "Calcular ICMS-ST"};
  ui::CommandButton cmdReceber_Total{this, "cmdReceber_Total", "Referenciar Toda Qtde Pendente"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Referenciar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Results for the caller.
  bool Success() const { return success_; }
  const std::string& Fiou_Pkey() const { return fiou_pkey_; }
  const std::string& Fiin_Pkey() const { return fiin_pkey_; }
  // The reports loaded, each quoted, separated by commas.
  std::string Rqd_Pkey() const;
  // The rows whose referenced quantity is above 0, in grid order.
  std::vector<manual::ReferencedLine> referenced_lines() const;

  // Prepares the dialog for a sales order: only the own-note tab (and the demonstrations in the
  // installation that ships them) and none of the tax and receive-total buttons.
  void Ajustar_Importacao_PV();

  // Loads the items of the one source given; the other arguments are empty or false.
  void Carregar_Itens(const std::string& sFiou_Pkey, const std::string& sFiin_Pkey,
                      const std::vector<std::string>& rqd_keys, bool bRqd_Sem_Origem,
                      const std::string& sInve_Pkey, const std::vector<std::string>& vivi_keys,
                      bool bDemo);
  void Limpar_Referencia();
  void Atualizar_Subtotais();

  // Searches.
  void cmdBuscar_Nossa_Click();
  void cmdBuscar_Demo_Click();
  void cmdBuscar_Terceiros_Click();
  void cmdBuscar_RQD_Click();
  void cmdCarregar_Click();
  void cmdBuscar_Inventario_Click();
  void cmdBuscar_PV_Click();
  void perDist_Search(std::string& key, bool& found, int mode);

  // Grid commands and editing.
  void cmdZerar_IPI_Click();
  void cmdDescobrir_IVA_Click();
  void cmdCalcula_ICMS_ST_Click();
  void cmdReceber_Total_Click();
  void cmdSave_Click();
  void cmdFechar_Click();
  void cmdAdd_PV_Click();
  void cmdAdd_RQD_Click();
  void rptProdutos_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                 ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void rptProdutos_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                                ui::ReportRecordItem& item);

  // A cell's number as the grid shows it (cut to two decimals).
  static double cell_number(const ui::ReportRecord& record, int cell);

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void wire();
  void create_columns();
  // The own-note and demonstration searches: the note of the series and typed number.
  void find_outgoing(const std::string& number, bool demo);
  void show_header(const reference::SourceHeader& h);
  void fill_grid(const std::vector<reference::SourceLine>& lines, bool reports);
  // Row total (cell 9) from unit price and referenced quantity.
  static void update_total(ui::ReportRecord& record);
  std::string series_code() const;
  bool inventory_missing();

  bool success_ = false;
  std::string fiou_pkey_, fiin_pkey_;
  std::vector<std::string> rqd_keys_;
};

namespace reference {
// Shows a fresh dialog (its source taxes copied when `copy_cst`; prepared for a sales order
// when `sales_order`) and returns its referenced rows, or nullopt when it was closed.
std::optional<manual::ReferenceResult> choose_references(bool copy_cst, bool sales_order = false);
// Installs the dialog as the manual document's referencing dialog (also the document viewer's
// and the sales order entry's).
void install_reference_dialog();
}  // namespace reference

}  // namespace invoicing
