// frmPedVenda_Devolucao: the return of part of a sales order. Per line the user states the
// quantity coming back (at most what is left of the line after earlier returns of its product)
// and the unit price credited (at most the order's), chooses the branch, movement type and
// seller of the return and may type an observation; "&Salvar" posts a return order with the
// lines' quantities negative, in one transaction (with the Quenda installation's titles).
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace sales {

class frmPedVenda_Devolucao : public ui::Form {
 public:
  frmPedVenda_Devolucao();

  // Item indexes of the grid's records.
  enum Column : int {
    kCodigo = 0,
    kProduto,
    kUN,
    kQtde,
    kUnitario,
    kQtdeDevolvida,
    kUnitarioDev,
    kAlmoxarifado,
    kSeliPkey,
    kProdFkey
  };

  void VoqLoad(const std::string& sVivi_Pkey);
  // What earlier returns of this order took back of the product (negative).
  double Qtde_Devolvida_Anterior(const std::string& prod_pkey);

  ui::Panel panPedido{this, "panPedido"};
  ui::Panel panCliente{this, "panCliente"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CodeDescription perSeller_1{this, "perSeller_1"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdCust_Detail{this, "cmdCust_Detail", "Detalhar Cliente"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdAlterar_Click();
  void cmdCust_Detail_Click();
  void cmdFechar_Click();
  void perSeller_1_Search(std::string& key, bool& found, int mode);
  void rptItens_ValueChanging(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);

 protected:
  void Form_Load() override;

 private:
  // Asks, per participant without a customer, to complete its card (Quenda installation).
  bool Validar_Participantes_Clientes(const std::string& vivi_pkey);
  bool checks_before_posting();

  std::string order_, customer_;
};

}  // namespace sales
