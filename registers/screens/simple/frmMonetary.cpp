#include "registers/screens/simple/frmMonetary.h"

#include "core/data/recordset_fields.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace registers {

frmMonetary::frmMonetary()
    : SimpleRegisterForm(
          {"frmMonetary", "Unidade Monetária", "Monetary", "mone", "mone_Desc", "mone_PKey"},
          {"Monetary",
           "mone_pkey",
           KeyScope::Code,
           3,
           {{"Product", "prod_mone_fkey", "Produtos"},
            {"Monetary_Quotation", "moqu_mone_fkey", "Cotações de Moedas"},
            {"Buy_Order", "buyo_impo_mone_fkey", "Pedidos de Compra"}}}) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(5);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(30);
  txtDesc.SetBackColor(0xC0FFFF);
  txtSymbol.SetTag("LMRS");
  txtSymbol.SetMaxLength(5);
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(tlbToolBar)
      .field("Código", txtCode)
      .field("Descrição", txtDesc)
      .field("Símbolo", txtSymbol)
      .buttons({cmdClose});
}

void frmMonetary::Form_KeyPress(int& KeyAscii) { Marn_Generic::FormKeyPress(*this, KeyAscii); }

void frmMonetary::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "mone_code"));
  txtDesc.SetText(core::text_of(row, "mone_desc"));
  txtSymbol.SetText(core::text_of(row, "mone_symb"));
}

// The key and code of a currency are written once; an update changes its name and symbol.
ColumnValues frmMonetary::values(bool inserting) {
  ColumnValues v;
  if (inserting) v.emplace_back("mone_code", db::Value(typed_code()));
  v.emplace_back("mone_desc", db::Value(vb::Trim(txtDesc.Text())));
  v.emplace_back("mone_symb", db::Value(vb::Trim(txtSymbol.Text())));
  return v;
}

std::vector<std::string> frmMonetary::invalid_fields() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.emplace_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.emplace_back("Nome");
  if (vb::Trim(txtSymbol.Text()).empty()) invalid.emplace_back("Símbolo Monetário");
  return invalid;
}

}  // namespace registers
