// frmNota_Fiscal_OP_Romaneio, "Nota Fiscal x OP por Romaneio de Embarque": links an issued
// outbound document to a pending shipping list of a production order found by its number,
// issuing from stock every quantity the list loaded, dated on the document's real exit date
// (or now, where retroactive movements are locked), and closing the list.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "production/programming/shipping_link_store.h"

namespace production {

class frmNota_Fiscal_OP_Romaneio : public ui::Form {
 public:
  frmNota_Fiscal_OP_Romaneio();

  void Fiou_Pkey(const std::string& key);
  void txtOP_LostFocus();
  void cmdBuscar_OP_Click();
  void cmdSalvar_Click();

  ui::TextBox txtOP{this, "txtOP"};
  ui::CommandButton cmdBuscar_OP{this, "cmdBuscar_OP", "Buscar"};
  ui::Panel panOP_Produto{this, "panOP_Produto"};
  ui::Panel panOP_Emissao{this, "panOP_Emissao"};
  ui::Panel panOP_Qtde{this, "panOP_Qtde"};
  ui::ComboBox cboRomaneio{this, "cboRomaneio"};
  ui::Label lblLabel_Data_Saida{this, "lblLabel_Data_Saida", "Data Real de Embarque:"};
  ui::DatePicker dtpData_Saida_Real{this, "dtpData_Saida_Real"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  bool Movimentar_Estoque(const std::string& prom_pkey, vb::DateTime moment);
  bool current_moment_ = false;
  std::string fiou_pkey_;
};

// Shows the order found by its number in the panels and its shipping lists in `lists`; with
// no order, empties them all, so that nothing of a previous order can be chosen.
void show_order(const std::optional<shipping_link::OrderFound>& order, ui::Panel& product,
                ui::Panel& issued, ui::Panel& quantity, ui::ComboBox& lists);

}  // namespace production
