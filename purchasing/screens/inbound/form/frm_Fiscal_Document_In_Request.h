// frm_Fiscal_Document_In_Request: "Importar de Pedido de Compra", the choice of the purchase
// orders an inbound document receives. On its first page the user marks the supplier's open
// orders; on the second the pending items of those orders, where she marks the rows ("x" in
// "SEL") and types the quantity to receive. Finishing keeps the choice and the terms of the
// order of the first item (movement type, warehouse, title position, payment term, cash-flow
// account and cost-centre shares) for the inbound form to read.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "purchasing/inbound/form_store/order_receipt_store.h"

namespace purchasing::inbound {

class frm_Fiscal_Document_In_Request : public ui::Form {
 public:
  frm_Fiscal_Document_In_Request();

  static constexpr const char* kCaption = "Importar de Pedido de Compra";
  static constexpr const char* kNothingChosen =
      "Nenhum produto foi selecionado ou configurado para ser importado.";

  // Grid columns.
  enum Col : int {
    kSel = 0,
    kCodigo,
    kProduto,
    kPedido,
    kEntrega,
    kUnitario,
    kQtdePedida,
    kQtdePendente,
    kReceber,
    kPesoUnit,
    kPesoTotal,
    kZero,
    kIcms,
    kRedIcms,
    kIpi,
    kIcmsSt,
    kProdPkey,
    kBuoiPkey,
    kBuyoPkey,
    kColumns
  };

  // Shows the supplier and lists its open orders (and those linked to the document).
  void VoqLoad_BuyOrders(const std::string& dist_pkey, const std::string& fiin_pkey);
  // "&Avançar": lists the pending items of the marked orders on the items page.
  void cmdAvancar_Click();
  void cmdVoltar_Click();
  void cmdConcluir_Click();
  void cmdCancelar_Click();

  bool Sucess = false;
  std::string Moty_Pkey, Almx_Pkey, Acpo_Pkey, Tall_Fkey, Cafl_Fkey;
  std::vector<form_store::CostShare> Centros_Custo;

  ui::TabControl tabPaginas{this, "tabPaginas", 2};
  ui::Panel panFornecedor{this, "panFornecedor"};
  ui::ListView lvwBuy{this, "lvwBuy"};
  ui::EditFlex Grid{this, "Grid", 1, kColumns};
  ui::CommandButton cmdVoltar{this, "cmdVoltar", "<< &Voltar"};
  ui::CommandButton cmdAvancar{this, "cmdAvancar", "&Avançar >>"};
  ui::CommandButton cmdConcluir{this, "cmdConcluir", "&Concluir"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 private:
  std::vector<std::string> marked_orders() const;
  void show_page(int page);
  int message(const std::string& text, int buttons);

  std::string fiin_pkey_;
};

}  // namespace purchasing::inbound
