// frm_Fiscal_Document_In_XML_Vincular_PC: "Vincular Pedido de Compra", the picker of the
// supplier's open purchase orders (left) and the open items of the selected one (right). In
// mode 0 the user confirms a whole order; in mode 1 she ticks the one order item an XML item
// is tied to.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "purchasing/inbound/xml_import/order_link_store.h"

namespace purchasing::xml_import {

class frm_Fiscal_Document_In_XML_Vincular_PC : public ui::Form {
 public:
  frm_Fiscal_Document_In_XML_Vincular_PC();

  int Modo_Operacao = 0;  // 0 whole order, 1 one item
  void set_Dist_Pkey(std::string key) { dist_pkey_ = std::move(key); }
  void VoqLoad();
  bool Success() const { return success_; }
  const std::string& Buyo_Pkey() const { return buyo_pkey_; }
  const std::string& Buoi_Pkey() const { return buoi_pkey_; }
  const std::string& nItemPed() const { return item_sequence_; }
  // The chosen order item (mode 1), as listed.
  const order_links::OpenItem* chosen_item() const;
  // The open items of the order last selected, as the picker lists them.
  const std::vector<order_links::OpenItem>& listed_items() const { return items_; }

  void rptPedido_SelectionChanged();
  void rptItens_ItemCheck(ui::ReportRow& row);
  void cmdImportar_Click();
  void cmdFechar_Click();

  ui::ReportControl rptPedido{this, "rptPedido"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "&Importar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  std::string dist_pkey_, buyo_pkey_, buoi_pkey_, item_sequence_;
  std::vector<order_links::OpenItem> items_;
  bool success_ = false;
};

}  // namespace purchasing::xml_import
