// frm_Fiscal_Document_In_Unidade: "Conversão de Unidade de Medida", the dialog that converts
// one XML item into the product's unit by a proportion: the destination quantity is the XML
// quantity times the proportion and the unit price follows from the item's unchanged total.
// Typing either the proportion or the destination quantity recomputes the other; "Salvar"
// refuses an empty or zero proportion and hides the dialog with Success for the caller.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"

namespace purchasing::xml_import {

class frm_Fiscal_Document_In_Unidade : public ui::Form {
 public:
  frm_Fiscal_Document_In_Unidade();

  void set_Origem_Qtde(double quantity);
  void set_Origem_UN(const std::string& unit) { panOrigem_UN.SetCaption(unit); }
  void set_Destino_UN(const std::string& unit) { panDestino_UN.SetCaption(unit); }
  void set_Origem_Unitario(double price);
  bool Success() const { return success_; }
  // The destination unit price shown, as a number.
  double destination_price() const { return price_; }

  void Recalculate(const ui::Control& changed);
  void cmdMascarar_Click();
  void cmdFechar_Click();

  ui::Frame fraOrigem{this, "fraOrigem", "DE:  Embalagem de Origem - Unidade do Fornecedor"};
  ui::Panel panOrigem_Qtde{this, "panOrigem_Qtde"};
  ui::Panel panOrigem_UN{this, "panOrigem_UN"};
  ui::Panel panOrigem_Unitario{this, "panOrigem_Unitario"};
  ui::Panel panOrigem_Total{this, "panOrigem_Total"};
  ui::Frame fraDestino{this, "fraDestino", "PARA:  Nossa Unidade"};
  ui::NumericEdit txtProporcao{this, "txtProporcao", 10};
  ui::NumericEdit txtDestino_Qtde{this, "txtDestino_Qtde", 6};
  ui::Panel panDestino_UN{this, "panDestino_UN"};
  ui::Panel panDestino_Unitario{this, "panDestino_Unitario"};
  ui::CommandButton cmdMascarar{this, "cmdMascarar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void show_origin();

  double quantity_ = 0, unit_price_ = 0, total_ = 0, price_ = 0;
  bool success_ = false;
};

}  // namespace purchasing::xml_import
