// frm_Fiscal_Document_In_Item: "Adicionar Novo Item", the dialog in which the user types one
// item of the inbound document: movement type, CFOP, product, quantity, unit price, ICMS rate
// and reduction, IPI rate and the tax situation codes. The movement type proposes the CFOP by
// the issuer's state and, with the product, the situation codes. Confirming adds the item to
// the inbound form's grid (or replaces the row of the same product when the user agrees) and
// recomputes the document.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/text_box.h"

namespace purchasing::inbound {

class frm_Fiscal_Document_In;

class frm_Fiscal_Document_In_Item : public ui::Form {
 public:
  frm_Fiscal_Document_In_Item();

  static constexpr const char* kCaption = "Adicionar Novo Item";

  // The inbound form the item goes to (the form's own instance when not set).
  void set_target(frm_Fiscal_Document_In* form) { target_ = form; }
  // The issuer's supplier or customer key, whose state decides the CFOP.
  std::string Dist_Pkey;
  std::string Cust_Pkey;

  // Selects the entry of the movement type key and proposes its CFOP; false when no entry is
  // of that key (the list is left as it was).
  bool select_moviment_type(const std::string& moty_pkey);
  void cboMoty_Click();
  void perProduto_Changed();
  void cmdOk_Click();
  void cmdCancelar_Click() { Hide(); }
  bool confirmed() const { return confirmed_; }

  ui::ComboBox cboMoty{this, "cboMoty"};
  ui::CodeDescription perCFOP{this, "perCFOP"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::TextBox txtQty{this, "txtQty"};
  ui::TextBox txtUnitPric{this, "txtUnitPric"};
  ui::TextBox txtICMS{this, "txtICMS"};
  ui::TextBox txtRed_ICMS{this, "txtRed_ICMS"};
  ui::TextBox txtIPI{this, "txtIPI"};
  ui::ComboBox cboSituacao_Trib_A{this, "cboSituacao_Trib_A"};
  ui::ComboBox cboSituacao_Trib_B{this, "cboSituacao_Trib_B"};
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::ComboBox cboCST_PIS{this, "cboCST_PIS"};
  ui::ComboBox cboCST_COFINS{this, "cboCST_COFINS"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Confirmar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;

 private:
  frm_Fiscal_Document_In& target();
  std::string moty_pkey() const;
  void adjust_codes();
  int message(const std::string& text, int buttons);

  frm_Fiscal_Document_In* target_ = nullptr;
  std::string product_key_;
  bool confirmed_ = false;
};

}  // namespace purchasing::inbound
