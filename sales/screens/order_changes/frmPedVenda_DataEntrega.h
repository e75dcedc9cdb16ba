// frmPedVenda_DataEntrega, "Pedido de Venda - Confirmação de Prazos de Entrega": the items of a
// newly generated order with their delivery dates and the days left to them; each date is
// changed as a date or as days from today, and "Confirmar Prazos" writes every item's date and
// its production orders' forecast in one transaction, then closes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "sales/order_changes/delivery_date_store.h"

namespace sales {

class frmPedVenda_DataEntrega : public ui::Form {
 public:
  enum : int { kCodigo = 0, kProduto, kUN, kQtde, kEntrega, kDias, kColumns };

  frmPedVenda_DataEntrega();

  // The items of the order of that number (every order of it) or, with an empty number, of
  // the order of that key; the header from the first of them.
  void VoqLoad(const std::string& number, const std::string& vivi_pkey);

  ui::Label lblLabel{this, "lblLabel", "Pedido:"};
  ui::Panel panPedido{this, "panPedido"};
  ui::Panel panCliente{this, "panCliente"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "Confirmar Prazos"};

  void rptItens_ValueChanging(ui::ReportRecord& record, int column, vb::Variant& value,
                              bool& cancel);
  void cmdAlterar_Click();

 protected:
  // An installation's variant of the dialog, under its own name.
  explicit frmPedVenda_DataEntrega(const std::string& name);

  void Form_Load() override;
  // The window closes only by confirming: every generated order has its dates confirmed.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // What a variant changes: the items listed, the header shown and what confirming writes.
  virtual std::vector<order_changes::DatedItem> load_items(const std::string& number,
                                                           const std::string& vivi_pkey);
  virtual void load_header(const std::string& number, const std::string& vivi_pkey);
  virtual void confirm();
  // False when the window may be closed without confirming (nothing is written then).
  virtual bool must_confirm() const { return true; }

  std::vector<order_changes::DatedItem> items_;  // by record

 private:
  void show_row(ui::ReportRecord& record);
  bool confirmed_ = false;
};

}  // namespace sales
