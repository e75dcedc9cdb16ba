// The item entry fields keep each other consistent: a typed unit price gives the discount
// against the list price, a typed total gives the unit price, a foreign price the local one;
// the ICMS-ST and IPI preview comes from the same run of the item model that prices the line,
// so what the preview shows is what the line will carry. The ICMS-ST calculator's result can
// be taken into the entry, and the item check lists the fields that refuse a line.
#include <memory>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/screens/icms_st/frmICMS_ST.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "sales/order_entry/store/order_entry_lookups_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/price_formation/item_price_formation.h"

namespace sales {

namespace oe = order_entry;

namespace {

// A field's number at the precision it was typed with ("," or "." as the decimal mark).
double full_number(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(text), 10));
}

}  // namespace

ItemTaxes frmPedVenda::entry_line_taxes(int mode) {
  const double list = read_number(panProd_Price.Caption());
  // Without a list price a discount gives no price, and a price no discount.
  const double unit = mode == 2 && list <= 0 ? 0 : read_number(txtProd_SellPrice.Text());
  const double discount = mode == 1 ? 0 : read_number(txtDiscount.Text());
  return Calculate_Item_Taxes(mode, read_number(txtQty.Text()), unit, discount, list,
                              read_number(txtIPI.Text()), read_number(txtICMS.Text()),
                              read_number(txtBaseICMS_Perc.Text()), perProduto.Key());
}

// A result of 0 leaves the field as it was, so values taken from the calculator stay.
void frmPedVenda::show_entry_preview(const ItemTaxes& t) {
  if (t.st_base > 0) txtST_Base.SetText(vb::Format(t.st_base, "Standard"));
  if (t.st_value > 0) {
    txtST_Valor.SetText(vb::Format(t.st_value, "Standard"));
    txtST_Valor_Change();
  }
  if (t.mva > 0) txtST_MVA.SetText(vb::Format(t.mva, "Standard"));
  panIPI_Valor.SetCaption(vb::Format(t.ipi_value, "Standard"));
}

// The preview of an entry without a product: the model on the fields as they stand.
void frmPedVenda::Preview_Item_Taxes() {
  ui::BusyPointer busy;
  ++lItem_Model_Runs;
  const oe::CustomerFacts customer = oe::customer_facts(customer_key());
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(movement_key());
  doc.Estado_Destino(vb::Trim(customer.stat));
  doc.Pais_Destino(vb::Trim(customer.coun));
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(oe::product_key_of_code(vb::Trim(perProduto.Code())));
  const auto cur = [](const std::string& t) { return vb::Currency::from_double(full_number(t)); };
  item->ICMS_Aliquota(cur(txtICMS.Text()));
  item->ICMS_BaseCalculo_Aliquota(cur(txtBaseICMS_Perc.Text()));
  item->IPI_Aliquota(cur(txtIPI.Text()));
  item->ISS_Aliquota(cur(txtISS.Text()));
  item->PIS_Aliquota(cur(txtPIS.Text()));
  item->COFINS_Aliquota(cur(txtCOFINS.Text()));
  item->Quantidade(cur(txtQty.Text()));
  item->Unitario(full_number(txtProd_SellPrice.Text()));
  item->Situacao_Tributaria_A(txtSit_Trib_A.Text());
  item->Situacao_Tributaria_B(txtSit_Trib.Text());
  doc.Add_Item(item);
  doc.CalculateBuffer(false, customer.final_consumer, customer_key(), {}, true, site_code());
  ItemTaxes t;
  const auto& calculated = doc.Item(1);
  t.st_base = calculated->ICMS_Valor_Base_Subst_Tributaria().to_double();
  t.st_value = calculated->ICMS_Valor_Subst_Tributaria().to_double() + calculated->ICMS_vFCPST();
  t.mva = calculated->IVA_Aliquota().to_double();
  t.ipi_value = calculated->IPI_Valor().to_double();
  show_entry_preview(t);
}

// The formation dialog's inputs: the product, the order's parties and sellers' commissions,
// and the item's formation values.
price_formation::ItemFormation frmPedVenda::item_formation() const {
  price_formation::ItemFormation item{perProduto.Code(), customer_key(), movement_key(),
                                      site_code()};
  const ui::TextBox* commissions[] = {&txtComissao_V1_Perc, &txtComissao_V2_Perc,
                                      &txtComissao_V3_Perc, &txtComissao_V4_Perc};
  for (int n = 0; n < 4; ++n) item.commissions[n] = read_number(commissions[n]->Text());
  for (int n = 0; n < 9; ++n) item.remembered[n] = dJoke_Numeric[n];
  return item;
}

void frmPedVenda::keep_formation(const price_formation::FormationValues& values) {
  for (int n = 0; n < 9; ++n) dJoke_Numeric[n] = read_number(vb::Format(values[n], "Standard"));
}

void frmPedVenda::cmdFormar_Preco_Click() {
  const std::optional<price_formation::FormedPrice> formed =
      price_formation::form_item_price(item_formation());
  if (!formed) return;
  txtProd_SellPrice.SetText(vb::Format(vb::Variant(formed->price), "STANDARD"));
  keep_formation(formed->values);
  txtProd_SellPrice_LostFocus();
}

void frmPedVenda::cmdFormar_Preco_Ex_Click() {
  const std::optional<price_formation::FormedPrice> formed =
      price_formation::form_item_price_ex(item_formation());
  if (!formed) return;
  txtProd_Sell_Price_Extrangeiro.SetText(vb::Format(vb::Variant(formed->price), "STANDARD"));
  txtProd_Sell_Price_Extrangeiro_Change();
  keep_formation(formed->values);
  txtProd_SellPrice_LostFocus();
}

// The unit price left: the discount against the list price, the total and the preview from
// one run of the model. While a product pick fills the entry it is priced at the end instead.
void frmPedVenda::txtProd_SellPrice_LostFocus() {
  if (bLoading || bEscolhendo_Produto) return;
  ui::BusyPointer busy;
  txtProd_SellPrice.SetText(vb::Format(read_number(txtProd_SellPrice.Text()), sFormatoPreco));
  if (vb::Trim(perProduto.Description()).empty()) {
    Preview_Item_Taxes();
    return;
  }
  const ItemTaxes t = entry_line_taxes(1);
  show_entry_preview(t);
  txtDiscount.SetText(vb::Format(t.discount, "Standard"));
  if (read_number(txtTotal.Text()) != read_number(vb::Format(t.total, "Standard")))
    txtTotal.SetText(vb::Format(t.total, "Standard"));
  panSubTotal_Item.SetCaption(vb::Format(t.total_taxes, "Standard"));
}

void frmPedVenda::txtQty_LostFocus() {
  ui::BusyPointer busy;
  txtProd_SellPrice_LostFocus();
}

void frmPedVenda::txtTotal_LostFocus() {
  const double qty = read_number(txtQty.Text());
  const double price = qty > 0 ? round_by_price_format(read_number(txtTotal.Text()) / qty) : 0;
  txtProd_SellPrice.SetText(vb::Format(price, sFormatoPreco));
  txtProd_SellPrice_LostFocus();
}

// The line was priced by each key released; a discount outside 0 to 100 % (which would give a
// negative price, or a price above the list) is refused and the discount of the price shown
// comes back.
void frmPedVenda::txtDiscount_LostFocus() {
  if (bLoading) return;
  const std::string typed = vb::Trim(txtDiscount.Text());
  const double discount = read_number(typed);
  if (Voq_Proc::IsNumber(db::Value(typed)) && discount >= 0 && discount <= 100) return;
  if (typed.empty()) return;
  ui::MsgBox("Desconto inválido. Informe um percentual de 0 a 100.",
             ui::vbOKOnly | ui::vbExclamation, kTitle);
  const double list = read_number(panProd_Price.Caption());
  const double unit = read_number(txtProd_SellPrice.Text());
  txtDiscount.SetText(
      vb::Format(list > 0 && unit != 0 ? 100 - unit * 100 / list : 0.0, "Standard"));
  Voq_Proc::SafeSetFocus(&txtDiscount);
}

void frmPedVenda::txtProd_Sell_Price_Extrangeiro_Change() {
  const double local =
      read_number(txtCotacao_Moeda.Text()) * full_number(txtProd_Sell_Price_Extrangeiro.Text());
  const std::string shown = vb::Format(local, "###,###,##0.00####");
  panProd_Price.SetCaption(shown);
  txtProd_SellPrice.SetText(shown);
}

void frmPedVenda::txtST_Valor_Change() {
  panST_Valor.SetCaption(vb::Format(read_number(txtST_Valor.Text()), "Standard"));
}

void frmPedVenda::cmdICMS_ST_Click() {
  auto dialog = std::make_unique<fiscal::frmICMS_ST>();
  dialog->SetAliquota_ICMS_Origem(full_number(txtICMS.Text()));
  dialog->SetIVA(full_number(txtST_MVA.Text()));
  dialog->txtIPI.SetValue(read_number(txtIPI.Text()));
  dialog->SetTotal_Produtos(vb::Currency::from_double(read_number(txtTotal.Text())));
  dialog->Calcula_ICMS_ST();
  dialog->ShowModal();
  if (dialog->Success()) {
    txtST_MVA.SetText(vb::Format(dialog->IVA(), "Standard"));
    txtST_Base.SetText(vb::Format(dialog->Valor_BC_ST(), "Standard"));
    txtST_Valor.SetText(vb::Format(dialog->Valor_ICMS_ST(), "Standard"));
    txtST_Valor_Change();
  }
  if (dialog->loaded()) dialog->Unload();
}

std::string frmPedVenda::Validate_Item_Fields() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(perProduto.Code());
  const double qty = read_number(txtQty.Text());
  if (vb::Trim(perProduto.Description()).empty()) {
    invalid.push_back("Produto - Item do Pedido");
  } else {
    products::Cls_Product product;
    if (!product.Get_Aceita_Qtde_Fracionada_ByCode(code, qty))
      invalid.push_back("Unidade de Medida não aceita quantidade fracionada");
    const oe::ProductStateFacts state = oe::product_state_facts(code);
    if (state.inactive) {
      if (!state.catalogue) invalid.push_back("O produto encontra-se INATIVO em seu cadastro");
    } else if (state.inactive_components > 0) {
      invalid.push_back(
          "O produto possui Ficha Técnica e um ou mais dos seus componentes encontra-se "
          "INATIVO em seu cadastro");
    }
  }
  if (lTipoDocumento == 2 && !dtpDeli_Date.Value()) invalid.push_back("Data de Entrega do Produto");
  // A negative quantity would add a line that takes the value off the document.
  if (qty <= 0) invalid.push_back("Quantidade");
  const std::string discount = vb::Trim(txtDiscount.Text());
  const double unit = read_number(txtProd_SellPrice.Text());
  if ((discount.empty() || !Voq_Proc::IsNumber(db::Value(discount)) ||
       read_number(discount) > 100) &&
      unit > 0)
    invalid.push_back("Desconto");
  if (Marn_Generic::GetSetting("ERP_LOCK_SEBI_SELI_PRIC_ZERO") == "1") {
    if (chkExportacao.Value() == 1 && read_number(txtCotacao_Moeda.Text()) == 0)
      invalid.push_back("Cotação Moeda Estrangeira");
    if (unit <= 0) invalid.push_back("Preço Unitário");
  }
  installation_item_fields(invalid);
  if (invalid.empty()) return {};
  const bool many = invalid.size() > 1;
  std::string list;
  for (const std::string& name : invalid) list += (list.empty() ? "" : ", ") + name;
  const std::string s = many ? "s" : "";
  return "Informaç" + std::string(many ? "ões" : "ão") + " inválida" + s + " no" + s + " campo" +
         s + ":\r\n\r\n" + list + "\r\n\r\n" + std::to_string(invalid.size()) + " erro" + s +
         "  fo" + (many ? "ram" : "i") + " detectado" + s + "!";
}

}  // namespace sales
