// The counter's item editor and item grid: reading a product, its price from the lists, the
// condition increase or the contract, its ICMS-ST from a one-item unsaved invoice, and adding,
// changing, removing and discounting the grid's rows.
#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "core/data/marn_generic_work.h"
#include "core/forms/Cls_Boom_List.h"
#include "core/forms/mod_general_trevandolio_forms_data.h"
#include "core/screens/dialogs/frmGeneric_Numeric.h"
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/records/frmProduct_SelfColor.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens_Mod2.h"
#include "security/rights/Cls_Security.h"

namespace sales::counter_sale {
namespace {

// Runs the item editor and the item grid of the counter sale. A product read by code, search, lot
// or key goes through Carregar_Produto_Lido, which fills the editor and its cached facts, and
// Calcular_Preco_Item then derives price, discount and subtotal. cmdDET_Adicionar_Click checks the
// editor and writes the row, while cmdDET_Alterar_Click loads a row back into the editor for the
// same path. Pegar_Valor_ST supplies the tax columns, and changes to the rows end in
// Calcular_Totais. Kits skip the editor: Explodir_Kit writes one row per component.
constexpr const char* kContract = "DE CONTRATO";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, frmPedVenda_Balcao::kTitle);
}

// The discount limit of the branch (else of all branches), lowered by the seller's own.
double discount_limit(const std::string& branch, double own) {
  // A branch value of zero or less falls back to the general setting. The seller's own limit can
  // lower the result but not raise it: with 10 for the branch, an own limit of 5 gives 5 and one
  // of 15 still gives 10. An own limit of 0 means none is set.
  double limit = read_number(Marn_Generic::GetSetting("SELLPOINT_MAX_DESCONTO", nullptr, branch));
  if (limit <= 0) limit = read_number(Marn_Generic::GetSetting("SELLPOINT_MAX_DESCONTO"));
  if (own != 0 && own < limit) limit = own;
  return limit;
}

}  // namespace

int frmPedVenda_Balcao::selected_row() const {
  ui::ListItem* item = lvwProdutos.SelectedItem();
  // Grid rows count from 1, which leaves 0 free to mean that no row is selected.
  return item == nullptr ? 0 : item->Index();
}

// Serves both ways of finding a product: the search window and a typed or scanned code. The key
// and the found flag go back through the references, and a product that was found is loaded into
// the editor with automatic adding allowed.
void frmPedVenda_Balcao::perDET_Produto_Search(std::string& key, bool& found, int mode) {
  if (perDET_Produto.Locked()) return;
  const bool to_order = chkEncomenda.Value() == 1;
  ReadProduct read;
  if (mode == ui::kLookupSearch) {
    // The price list is the counter's own product search unless the company asks for the
    // product dialog; the price list gives the product back to the field.
    if (Marn_Generic::GetSetting("ERP_FL_SRC_PROD_DEFAULT") != "1") {
      // Returns with key and found as they came in, because the price list hands over the product
      // by itself.
      Abrir_Lista_Preco();
      return;
    }
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, false, true);
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
    // A product picked from a list carries no serial number, so serial reading refuses it unless
    // the item is to be ordered.
    if (optLeitura_NumeroSerie.Value() && !to_order) {
      warn("Só é possível adicionar produtos ao pedido mediante informação do número de série.");
      return;
    }
    // The dialog gives a key, but read_product works from a code, so the key is first turned into
    // the product's code.
    read = read_product(product_prices(search.ProductKey()).code, customer_key(),
                        ProductMatch::BarCode);
  } else if (mode == ui::kLookupCode) {
    std::string code = perDET_Produto.Code();
    // The standard reading finds the product by its bar code or GTIN in the one read.
    ProductMatch match = ProductMatch::BarCode;
    // The order of these tests matters: a short code is translated first, and an item to be
    // ordered is read by bar code or GTIN even in serial mode, since the serial branch comes last.
    if (optLeitura_CodigoResumido.Value()) {
      code = bar_code_of_short_code(read_number(code));
    } else if (optLeitura_CodigoPadrao.Value() || to_order) {
      match = ProductMatch::BarCodeOrGtin;
    } else if (optLeitura_NumeroSerie.Value()) {
      const SerialLot lot = serial_lot(code, branch_warehouse(branch_key()));
      // The balance is tested as it is displayed, so a remainder that formats to zero counts as no
      // stock.
      if (lot.found && read_number(standard(lot.balance)) > 0) {
        code = lot.bar_code;
        // The lot's whole balance becomes the quantity, and its number waits in panLote until the
        // row is added.
        txtDET_Qtde.SetText(standard(lot.balance));
        panLote.SetCaption(lot.number);
      } else {
        warn("Lote ou Número de Série não encontrado ou sem saldo neste almoxarifado.");
        code.clear();
      }
    }
    read = read_product(code, customer_key(), match);
    // Replaces what was typed with the product's own code, or empties the field when nothing was
    // found.
    perDET_Produto.SetCode(read.prices.found ? read.prices.code : std::string());
  } else {
    return;
  }
  // Set before the early return below, so the caller also learns of a failed reading.
  key = read.key;
  found = read.prices.found;
  perDET_Produto.SetDescription(read.prices.description);
  if (!found) return;
  Carregar_Produto_Lido(read, true);
}

void frmPedVenda_Balcao::Carregar_Produto_Lido(const ReadProduct& read, bool automatic) {
  const ProductPrices& p = read.prices;
  perDET_Produto.SetCode(p.code);
  perDET_Produto.SetDescription(p.description);
  perDET_Produto.SetKey(read.key);
  // These three cache the product being edited. They must be set before Calcular_Preco_Item, which
  // reads the product again when editor_key_ differs, and cmdDET_Adicionar_Click reuses
  // editor_item_ in place of another query.
  editor_key_ = read.key;
  editor_prices_ = p;
  editor_item_ = read.item;
  // A contract price of the customer wins over the lists, and may not be changed.
  if (read.contract > 0) {
    // Must precede the price calculation, which takes the list to use from this combo.
    select_combo_key(cboDET_Lista_Preco, kContract);
    cboDET_Lista_Preco.SetEnabled(false);
  }
  Calcular_Preco_Item(read.key, customer_key(), PriceSource::Product);
  // In automatic mode the item goes straight to the grid, as long as the add button is enabled.
  // The code is then emptied and focused for the next reading, even when the checks turned the
  // item down.
  if (automatic && chkAutomatico.Value() == 1 && cmdDET_Adicionar.Enabled()) {
    cmdDET_Adicionar_Click();
    perDET_Produto.SetCode({});
    Voq_Proc::SafeSetFocus(&perDET_Produto);
  }
}

void frmPedVenda_Balcao::Carregar_Produto_Chave(const std::string& sProd_Pkey, bool automatic) {
  // Goes from key to code and reads by bar code, so the reading option chosen on the screen plays
  // no part here.
  const ReadProduct read =
      read_product(product_prices(sProd_Pkey).code, customer_key(), ProductMatch::BarCode);
  perDET_Produto.SetDescription(read.prices.description);
  if (read.prices.found) Carregar_Produto_Lido(read, automatic);
}

// Takes 0 for the standard code, 1 for the short code and 2 for the serial number. Any other value
// clears all three options, and optLeitura_Click then leaves column and quantity as they were.
void frmPedVenda_Balcao::Definir_Modo_Leitura(int eModo) {
  optLeitura_CodigoPadrao.SetValue(eModo == 0);
  optLeitura_CodigoResumido.SetValue(eModo == 1);
  optLeitura_NumeroSerie.SetValue(eModo == 2);
  optLeitura_Click();
}

void frmPedVenda_Balcao::optLeitura_Click() {
  // Serial numbers are read one by one: the quantity comes with the lot.
  if (optLeitura_NumeroSerie.Value()) {
    // The lot column is shown or hidden through its width: as wide as the code column here, zero
    // in the other modes.
    lvwProdutos.Column(col::Lote).SetWidth(lvwProdutos.Column(col::Codigo).Width());
    txtDET_Qtde.SetText("1");
    txtDET_Qtde.SetLocked(true);
  } else if (optLeitura_CodigoPadrao.Value() || optLeitura_CodigoResumido.Value()) {
    lvwProdutos.Column(col::Lote).SetWidth(0);
    txtDET_Qtde.SetLocked(false);
  }
}

void frmPedVenda_Balcao::lvwProdutos_Activate() {
  const int i = selected_row();
  if (i == 0) return;
  // Outside serial stock mode, activating a row simply opens it for editing. In that mode it asks
  // for the row's serial number instead.
  if (!Session().SerialNumberStockMode) {
    if (cmdDET_Alterar.Enabled()) cmdDET_Alterar_Click();
    return;
  }
  ui::ListItem& r = lvwProdutos.Item(i);
  // A row that already has a lot is left alone.
  if (!vb::Trim(cell(r, col::Lote)).empty()) return;
  std::string number;
  {
    frmGeneric_Textbox dialog;
    dialog.SetCaption("Informar Número de Série");
    dialog.panMessage.SetCaption("Informa o número de série do item");
    dialog.Show(ui::vbModal);
    if (dialog.Sucess()) number = vb::Trim(dialog.txtInformacao.Text());
    dialog.Unload();
  }
  if (number.empty()) return;
  // One serial number may stand on one row only, so the whole grid is searched before the stock is
  // queried. The comparison ignores outer spaces but not letter case.
  for (int k = 1; k <= lvwProdutos.ItemCount(); ++k) {
    if (vb::Trim(cell(lvwProdutos.Item(k), col::Lote)) == number) {
      warn("Este número de série já existe no pedido.");
      return;
    }
  }
  const SerialLot lot = serial_lot(number, branch_warehouse(branch_key()));
  if (!lot.found || read_number(standard(lot.balance)) <= 0) {
    warn("Lote ou Número de Série não encontrado ou sem saldo neste almoxarifado.");
  } else if (vb::LCase(cell(r, col::ProdPkey)) == vb::LCase(lot.product_key)) {
    // Same product: the lot is filled in and the item key emptied, while price and quantity stay.
    set_cell(r, col::Lote, number);
    set_cell(r, col::ItemPkey, {});
  } else {
    const std::string question =
        "O número de série informado pertence a outro produto:\r\n\r\nATUAL: [" +
        cell(r, col::Codigo) + "] - [" + cell(r, col::Produto) + "]\r\n\r\nINFORMADO: [" +
        lot.bar_code + "]-[" + lot.description + "]\r\n\r\nConfirma essa posição?";
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes) return;
    // The row keeps its quantity and takes the product and price of the lot. The list price is set
    // to the same value, so the discount restarts at zero: 2 units at 50 give a subtotal of 100.
    const double qty = cell_number(r, col::Qtde);
    set_cell(r, col::Codigo, lot.bar_code);
    set_cell(r, col::Lote, number);
    set_cell(r, col::Fabricante, lot.manufacturer);
    set_cell(r, col::Produto, lot.description);
    set_cell(r, col::ProdPkey, lot.product_key);
    set_cell(r, col::UN, lot.unit);
    set_cell(r, col::Unitario, standard(lot.sell_price));
    set_cell(r, col::SubTotal, standard(lot.sell_price * qty));
    set_cell(r, col::PrecoLista, standard(lot.sell_price));
    set_cell(r, col::DesctoConcedido, standard(0));
    set_cell(r, col::DesctoPerc, percent4(0));
    set_cell(r, col::ItemPkey, {});
    Calcular_Totais();
  }
  Verificar_Encomenda();
}

// Keeps list price, unit price, discount and subtotal in step. The source says which value was
// just changed, and the others are derived from it. An empty product key resets the editor
// instead.
void frmPedVenda_Balcao::Calcular_Preco_Item(const std::string& sProd_Pkey,
                                             const std::string& sCust_Pkey, PriceSource source) {
  if (sProd_Pkey.empty()) {
    // The quantity restarts at 1 for serial reading or when the setting asks for it, otherwise at
    // 0.
    txtDET_Qtde.SetText(
        optLeitura_NumeroSerie.Value() || Marn_Generic::GetSetting("SELLPOINT_QTDE") == "1" ? "1"
                                                                                            : "0");
    billed_memo_.clear();
    panDET_Preco_Lista.SetCaption({});
    panDET_Preco_Lista.SetEnabled(true);
    panDET_Preco_Lista.SetTag("0");
    for (ui::TextBox* t : {&txtDET_Desconto_Perc, &txtDET_Desconto_Valor, &txtDET_Unitario})
      t->SetText("0");
    panDET_SubTotal.SetCaption({});
    cboDET_Lista_Preco.SetEnabled(Session().DatabaseUpper() != "QIX_SOVRENA");
    // The contract entry belongs to the product just left, so the combo goes back to its first
    // list.
    if (combo_key(cboDET_Lista_Preco) == kContract) cboDET_Lista_Preco.SetListIndex(0);
    panLote.SetCaption({});
    return;
  }
  bool filled = false;
  // Reads again only when the product changed. The item facts are dropped too, so that
  // cmdDET_Adicionar_Click does not use those of the previous product.
  if (editor_key_ != sProd_Pkey) {
    editor_key_ = sProd_Pkey;
    editor_prices_ = product_prices(sProd_Pkey);
    editor_item_.reset();
  }
  // An empty description means the caller brought only a key, so the field is filled here and the
  // focus later moves to the quantity.
  if (perDET_Produto.Description().empty()) {
    const ProductPrices& p = editor_prices_;
    perDET_Produto.SetCode(p.code);
    perDET_Produto.SetDescription(p.description);
    perDET_Produto.SetKey(sProd_Pkey);
    filled = true;
  }
  const double increase = condition_increase(condition_key());
  switch (source) {
    case PriceSource::Product:
    case PriceSource::List: {
      const std::string list = combo_key(cboDET_Lista_Preco);
      double price = 0;
      bool priced = true;
      // A contract price is taken as it is, without the increase of the payment condition.
      if (list == kContract) {
        price = contract_price(sProd_Pkey, sCust_Pkey);
      } else {
        // Lists 1 to 10 sit at positions 0 to 9. With list 2 at 100 and an increase of 5 percent,
        // the price becomes 105. A key outside that range leaves the current price untouched.
        const int n = static_cast<int>(vb::Val(list));
        if (n >= 1 && n <= 10)
          price = editor_prices_.list[n - 1] * (1 + increase / 100);
        else
          priced = false;
      }
      if (priced) {
        panDET_Preco_Lista.SetCaption(standard(price));
        // The tag carries the increase that was applied; fill_row later stores it in the row's
        // CondPagto column.
        panDET_Preco_Lista.SetTag(list == kContract ? "0" : fmt::format("{}", increase));
        // Read back from the caption so that both hold the same displayed value. The contract
        // check in cmdDET_Adicionar_Click compares the two for equality.
        txtDET_Unitario.SetText(standard(read_number(panDET_Preco_Lista.Caption())));
      }
      // Choosing another list drops the discount given on the former one.
      if (source == PriceSource::List) {
        txtDET_Desconto_Perc.SetText("0");
        txtDET_Desconto_Valor.SetText("0");
      }
      break;
    }
    case PriceSource::DiscountPerc:
    case PriceSource::DiscountValue:
    case PriceSource::Unit: {
      const double list = read_number(panDET_Preco_Lista.Caption());
      // Without a list price no percentage can be worked out, and the divisions below would be by
      // zero. The unit price stays as typed.
      if (list == 0) {
        txtDET_Desconto_Perc.SetText("0");
        txtDET_Desconto_Valor.SetText("0");
        break;
      }
      if (source == PriceSource::DiscountPerc) {
        // A list price of 80 with 10 percent off gives a unit price of 72 and a discount of 8. The
        // discount is taken from the unit price as displayed, so the two add up to the list price.
        const double d = read_number(txtDET_Desconto_Perc.Text());
        txtDET_Unitario.SetText(standard(list * (100 - d) / 100));
        txtDET_Desconto_Valor.SetText(standard(list - read_number(txtDET_Unitario.Text())));
      } else if (source == PriceSource::DiscountValue) {
        // From a discount value: 20 off a list price of 80 gives a unit price of 60 and 25
        // percent.
        const double v = read_number(txtDET_Desconto_Valor.Text());
        txtDET_Unitario.SetText(standard(list - v));
        txtDET_Desconto_Perc.SetText(percent4(v / list * 100));
      } else {
        // From a typed unit price. One above the list gives a negative discount: 100 against a
        // list price of 80 yields -20 and -25 percent.
        const double v = list - read_number(txtDET_Unitario.Text());
        txtDET_Desconto_Valor.SetText(standard(v));
        txtDET_Desconto_Perc.SetText(percent4(v / list * 100));
      }
      break;
    }
    case PriceSource::None:
      break;
  }
  // Automatic mode puts the quantity back to 1 at every calculation for a product.
  if (chkAutomatico.Value() == 1) txtDET_Qtde.SetText("1");
  // Each calculation forgets the billed quantity, so cmdDET_Alterar_Click has to store it after
  // its last call to this method.
  billed_memo_.clear();
  panDET_SubTotal.SetCaption(currency(vb::Currency::from_double(
      read_number(txtDET_Qtde.Text()) * read_number(txtDET_Unitario.Text()))));
  if (filled && chkAutomatico.Value() != 1) Voq_Proc::SafeSetFocus(&txtDET_Qtde);
}

void frmPedVenda_Balcao::Pegar_Valor_ST(const std::string& sProd_Pkey, double dQuantidade,
                                        double dUnitario, double& dREF_ICMS_ST_Valor,
                                        double& dREF_dICMS_ST_Base, double& dREF_ICMS_ST_IVA) {
  // Zeroed before the product is looked up, so an unknown product yields zeros and not the
  // caller's old values.
  dREF_ICMS_ST_Valor = dREF_dICMS_ST_Base = dREF_ICMS_ST_IVA = 0;
  const std::optional<TaxProduct> p = tax_product(sProd_Pkey);
  if (p)
    Pegar_Valor_ST(sProd_Pkey, *p, dQuantidade, dUnitario, dREF_ICMS_ST_Valor, dREF_dICMS_ST_Base,
                   dREF_ICMS_ST_IVA);
}

const CustomerFacts& frmPedVenda_Balcao::tax_customer() {
  // Keeps the last customer read, so pricing many rows costs one query. A customer that was not
  // found is tried again at the next call.
  if (tax_customer_key_ != customer_key() || !tax_customer_.found) {
    tax_customer_key_ = customer_key();
    tax_customer_ = customer_facts(tax_customer_key_);
  }
  return tax_customer_;
}

// Lets the invoice model do the tax work: a temporary document with this one item is calculated
// and the results are read from it. Callers that already hold the product's rates use this
// overload and spare the lookup.
void frmPedVenda_Balcao::Pegar_Valor_ST(const std::string& sProd_Pkey, const TaxProduct& tax,
                                        double dQuantidade, double dUnitario,
                                        double& dREF_ICMS_ST_Valor, double& dREF_dICMS_ST_Base,
                                        double& dREF_ICMS_ST_IVA, double* dREF_FCP_ST) {
  dREF_ICMS_ST_Valor = dREF_dICMS_ST_Base = dREF_ICMS_ST_IVA = 0;
  if (dREF_FCP_ST != nullptr) *dREF_FCP_ST = 0;
  const TaxProduct* p = &tax;
  const CustomerFacts& customer = tax_customer();
  fiscal::Cls_NotaFiscal doc;
  // Movement, destination state and country are set before the calculation runs.
  doc.Moty_Pkey(movement_key());
  doc.Estado_Destino(customer.state);
  doc.Pais_Destino(customer.country);
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(sProd_Pkey);
  item->ICMS_Aliquota(vb::Currency::from_double(p->icms));
  item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(p->icms_base));
  item->IPI_Aliquota(vb::Currency::from_double(p->ipi));
  item->ISS_Aliquota(vb::Currency::from_double(p->iss));
  item->Quantidade(vb::Currency::from_double(dQuantidade));
  item->Unitario(dUnitario);
  item->Situacao_Tributaria_A(p->cst_a);
  item->Situacao_Tributaria_B(p->cst_b);
  doc.Add_Item(item);
  doc.CalculateBuffer(true, customer.final_consumer, customer_key(), {}, true, branch_key());
  // Items count from 1, and the one added above is the first.
  const auto& calculated = doc.Item(1);
  dREF_ICMS_ST_Valor = calculated->ICMS_Valor_Subst_Tributaria().to_double();
  dREF_dICMS_ST_Base = calculated->ICMS_Valor_Base_Subst_Tributaria().to_double();
  dREF_ICMS_ST_IVA = calculated->IVA_Aliquota().to_double();
  // The FCP amount is handed over apart from the ST value, and only when the caller passes a place
  // for it.
  if (dREF_FCP_ST != nullptr) *dREF_FCP_ST = calculated->ICMS_vFCPST();
}

std::string frmPedVenda_Balcao::editor_list_text() const {
  return list_entry_text(cboDET_Lista_Preco.ListIndex());
}

// Gives the text stored in a row's ListaPreco column, or an empty text for an index outside the
// combo. Key "3" with text "A - B" becomes "3 - B"; a text without a dash is kept whole after the
// key. The contract entry gives its key alone.
std::string frmPedVenda_Balcao::list_entry_text(int i) const {
  if (i < 0 || i >= cboDET_Lista_Preco.ListCount()) return {};
  const std::string key = vb::Trim(cboDET_Lista_Preco.ItemKey(i));
  const std::string text = cboDET_Lista_Preco.List(i);
  // The list number first, so that its first two characters give it back.
  const size_t dash = text.find(" - ");
  return key == kContract
             ? key
             : key + " - " + (dash == std::string::npos ? text : text.substr(dash + 3));
}

void frmPedVenda_Balcao::fill_row(ui::ListItem& row, double q, double u) {
  // The list price comes from the editor's panel, so the panel must still show the product being
  // written.
  const double list = read_number(panDET_Preco_Lista.Caption());
  set_cell(row, col::Qtde, standard(q));
  set_cell(row, col::Unitario, standard(u));
  set_cell(row, col::DesctoPerc, percent4(read_number(txtDET_Desconto_Perc.Text())));
  set_cell(row, col::SubTotal, standard(u * q));
  set_cell(row, col::PrecoLista, panDET_Preco_Lista.Caption());
  // The discount granted covers the whole row: list 10, unit 9 and quantity 3 give 3.
  set_cell(row, col::DesctoConcedido, standard((list - u) * q));
  set_cell(row, col::ListaPreco, editor_list_text());
  set_cell(row, col::CondPagto, panDET_Preco_Lista.Tag());
  // Holds the higher of list and unit price, the base that the discount spread starts from. List
  // 10 gives 10 for a unit price of 9 and 12 for one of 12. It copies cells filled above, so it
  // has to come last.
  set_cell(row, col::PrecoExcetoOver,
           list > u ? cell(row, col::PrecoLista) : cell(row, col::Unitario));
}

void frmPedVenda_Balcao::cmdDET_Adicionar_Click() {
  // Carregar_Produto_Lido also calls this method directly, not just the button.
  if (!cmdDET_Adicionar.Enabled()) return;
  // Problems are gathered here and judged together further down, so the user sees them at once
  // rather than one per attempt.
  Cls_Security security;
  const double q = read_number(txtDET_Qtde.Text());
  const double u = read_number(txtDET_Unitario.Text());
  const double billed = read_number(billed_memo_);
  if (perDET_Produto.Description().empty())
    security.AddPendencia("Nenhum produto foi selecionado.", 2);
  if (q <= 0)
    security.AddPendencia("Quantidade inválida.", 2);
  else if (billed > q)
    security.AddPendencia(
        "A quantidade informada é inferior ao saldo já faturado deste produto "
        "(Faturado = " +
            standard(billed) + ", impossibilidando a alteração.",
        2);
  if (u <= 0)
    security.AddPendencia("Preço unitário inválido.", 2);
  else if (combo_key(cboDET_Lista_Preco) == kContract &&
           u != read_number(panDET_Preco_Lista.Caption()))
    security.AddPendencia(
        "O Cliente possui Preço de Contrato definido para este produto, não "
        "sendo possível alterar o seu unitário.",
        2);

  const std::string product = perDET_Produto.Key();
  const bool serial = Session().SerialNumberStockMode;
  const bool to_order = chkEncomenda.Value() == 1;
  int replace = 0;
  // Looks for rows with the same product; without a product the loop does not run. What a repeated
  // product means depends on the stock mode and on whether the item is to be ordered.
  for (int i = 1; i <= lvwProdutos.ItemCount() && !product.empty(); ++i) {
    ui::ListItem& r = lvwProdutos.Item(i);
    if (vb::LCase(cell(r, col::ProdPkey)) != vb::LCase(product)) continue;
    if (serial && to_order) {
      if (ui::MsgBox("Produto já inserido. Confirma inclusão de outro item igual?",
                     ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
        return;
    } else if (serial) {
      // In serial mode a product may repeat with another lot, but not with the same one.
      if (vb::Trim(cell(r, col::Lote)) == vb::Trim(panLote.Caption())) {
        warn("Produto já inserido. Para substituir remova o item anterior primeiro.");
        return;
      }
    } else {
      // Yes picks this row for replacement and stops the search. No goes on, so a further equal
      // row brings the question again.
      const int answer = Voq_Proc::ShowTaskDialog(
          &tskDialog, "Adicionar Item",
          "Este item já foi lançado! Deseja substituí-lo ?\r\n\r\n"
          "SIM: O item repetido será removido e este entrará em seu lugar.\r\n\r\n"
          "NÃO: Este item será adicionado mantendo o que já existe, gerando item repetido."
          "\r\n\r\nCANCELAR: Cancela essa operação sem realizar nenhuma mudança.\r\n\r\n",
          "", kTitle, Voq_Proc::kTaskDialogFooter, 14, Voq_Proc::kTaskIconWarning, 0);
      if (answer == 8) return;
      if (answer == Voq_Proc::kTaskYes) {
        // Only the position is remembered. The old row is removed after all checks pass, so a
        // refusal leaves the grid as it was.
        replace = i;
        break;
      }
    }
  }

  const std::string limit_for = seller_key() + "|" + branch_key();
  // The discount limit is kept for the pair of seller and branch and is read again when either
  // changes.
  if (limit_for_ != limit_for) {
    limit_for_ = limit_for;
    discount_limit_ = discount_limit(branch_key(), seller_max_discount(seller_key()));
  }
  const double limit = discount_limit_;
  // Uses the facts that came with the reading if they belong to this product; otherwise they are
  // queried.
  const std::optional<ItemProduct> facts = editor_key_ == product && editor_item_
                                               ? std::optional<ItemProduct>(*editor_item_)
                                               : item_product(product);
  // A limit of zero or less switches off both the discount check and the minimum price check.
  if (limit > 0) {
    const std::string custom = Session().CustomizationId;
    double l = limit;
    const double d = read_number(txtDET_Desconto_Perc.Text());
    // With a limit of zero, any discount on a service counts as exceeding it.
    if (custom == "PRAVIK" && facts && facts->service) l = 0;
    const std::string text =
        "O desconto concedido excede o máximo permitido (" + standard(l) + "%).";
    // A discount equal to the limit passes: with 10 allowed, 10 is accepted and 10.5 is not. The
    // minimum price is looked at only when the discount itself is within the limit.
    if (d > l)
      security.AddPendencia(text, 1, "LIBERA DESCONTO EXCEDIDO");
    else if (custom == "SORVANEL" && facts && u < facts->sell_pric3)
      security.AddPendencia("O preço praticado excede o mínimo definido na Lista de Preço 03.", 1,
                            "LIBERA DESCONTO EXCEDIDO");
  }
  if (security.CountPendencias() > 0) {
    const std::string memo =
        "Filial: " + vb::Trim(vb::Left(cboFilial.Text(), 50)) + "\r\n" +
        (mvarBalcao_Modo_Operacao == 1 ? "Pedido: " : "Orçamento: ") + panCodigo.Caption() +
        "\r\nVendedor: " + vb::Trim(vb::Left(cboDET_Vendedor.Text(), 50)) +
        "\r\nCliente: " + perDET_Customer.Code() + "-" + perDET_Customer.Description();
    std::string event;
    // A refusal returns with the editor still filled, so the user can correct the values and try
    // again.
    if (!security.VerifyPendencias(memo, panCodigo.Caption(), "", event, false, "")) return;
  }
  if (facts) {
    int position = lvwProdutos.ItemCount() + 1;
    // A replacement takes the place of the old row: replacing row 3 of 5 leaves four rows, and the
    // new one is inserted at position 3. Otherwise the item goes after the last row.
    if (replace > 0) {
      lvwProdutos.RemoveItem(replace);
      position = replace;
    }
    ui::ListItem& row = lvwProdutos.AddItem(position, {}, perDET_Produto.Code());
    set_cell(row, col::Lote, vb::Trim(panLote.Caption()));
    set_cell(row, col::Produto, perDET_Produto.Description());
    set_cell(row, col::UN, facts->unit);
    set_cell(row, col::Fabricante, facts->manufacturer);
    set_cell(row, col::ICMS, standard(facts->icms));
    set_cell(row, col::Base, standard(facts->icms_base));
    set_cell(row, col::IPI, standard(facts->ipi));
    // IPI on the whole row: 5 percent of 3 units at 10 is 1.50.
    set_cell(row, col::ValorIPI, standard(facts->ipi * u * q / 100));
    double st = 0, st_base = 0, iva = 0;
    Pegar_Valor_ST(product,
                   TaxProduct{facts->icms, facts->icms_base, facts->ipi, facts->iss, facts->cst_a,
                              facts->cst_b},
                   q, u, st, st_base, iva);
    set_cell(row, col::STValor, standard(st));
    set_cell(row, col::STBase, standard(st_base));
    set_cell(row, col::STIVA, standard(iva));
    fill_row(row, q, u);
    set_cell(row, col::Entrega, vb::Format(vb::Date(), "dd/MM/yyyy"));
    set_cell(row, col::Faturado, standard(0));
    set_cell(row, col::ProdPkey, product);
    // Empties the whole run of key and kit columns, so it depends on their numbers being
    // consecutive from ItemPkey to KitPaiQtde.
    for (int c = col::ItemPkey; c <= col::KitPaiQtde; ++c) set_cell(row, c, {});
    perDET_Produto.ClearField();
    Voq_Proc::SafeSetFocus(&perDET_Produto);
  }
  Calcular_Totais();
  if (chkAutomatico.Value() == 1) {
    perDET_Produto.ClearField();
    Voq_Proc::SafeSetFocus(&perDET_Produto);
  }
}

// Loads the selected row into the editor and leaves the row itself in place. Outside serial mode,
// adding the product again finds that row and offers to replace it.
void frmPedVenda_Balcao::cmdDET_Alterar_Click() {
  const int i = selected_row();
  if (i == 0) return;
  ui::ListItem& r = lvwProdutos.Item(i);
  if (!cell(r, col::OserPkey).empty()) {
    warn("Não é possível alterar itens oriundos de fechamento de Ordem de Serviço.");
    return;
  }
  const double qty = cell_number(r, col::Qtde);
  const double billed = cell_number(r, col::Faturado);
  // A fully billed row cannot be edited. Mode 0 explains why, while other modes just return.
  if (billed == qty) {
    if (mvarBalcao_Modo_Operacao == 0)
      ui::MsgBox(
          "Este produto já foi totalmente convertido em pedido, não podendo mais ser "
          "alterado.",
          ui::vbOKOnly | ui::vbExclamation, "Produto já convertido em Pedido!");
    return;
  }
  // The list number is in the first two characters, as list_entry_text wrote it: "3 - B" gives "3"
  // after trimming, and "10 - B" gives "10".
  const std::string list = vb::Trim(cell(r, col::ListaPreco).substr(0, 2));
  const std::string unit = standard(cell_number(r, col::Unitario));
  const std::string product = cell(r, col::ProdPkey);
  // Read by its key whatever the reading mode: the line's product and lot stay as they are.
  Carregar_Produto_Chave(product, false);
  // Set after the product is loaded, together with the quantity, so that the row's values stand in
  // the editor.
  panLote.SetCaption(vb::Trim(cell(r, col::Lote)));
  txtDET_Qtde.SetText(standard(qty));
  // When the combo is locked, its current entry stays. Otherwise the row's list is selected, or
  // the first entry if that list is no longer offered.
  if (cboDET_Lista_Preco.Enabled()) {
    int index = 0;
    for (int k = 0; k < cboDET_Lista_Preco.ListCount(); ++k)
      if (vb::Trim(cboDET_Lista_Preco.ItemKey(k)) == list) index = k;
    cboDET_Lista_Preco.SetListIndex(index);
  }
  // The row's own price replaces the list price just loaded, and the discount is derived from it:
  // list 100 and unit 90 give 10 percent.
  txtDET_Unitario.SetText(unit);
  Calcular_Preco_Item(perDET_Produto.Key(), customer_key(), PriceSource::Unit);
  Voq_Proc::SafeSetFocus(&txtDET_Qtde);
  // Must follow the calculation above, which clears it.
  billed_memo_ = standard(billed);
}

void frmPedVenda_Balcao::cmdDET_Remover_Click() {
  const int i = selected_row();
  if (i == 0) return;
  ui::ListItem& r = lvwProdutos.Item(i);
  // Any billed quantity blocks removal, even a partial one; editing is blocked only when all of it
  // is billed.
  if (cell_number(r, col::Faturado) > 0) {
    warn(mvarBalcao_Modo_Operacao == 1 ? "Não é possível remover item já faturado."
                                       : "Não é possível remover item já fechado em pedido.");
    return;
  }
  if (!cell(r, col::OserPkey).empty()) {
    warn("Não é possível alterar itens oriundos de fechamento de Ordem de Serviço.");
    return;
  }
  if (ui::MsgBox("Confirma remoção do item?", ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
    return;
  lvwProdutos.RemoveItem(i);
  Calcular_Totais();
}

// Creates a product through its dialog and loads it by key. Automatic adding is allowed, so in
// that mode the new product goes straight to the grid.
void frmPedVenda_Balcao::cmdDescartavel_Click() {
  if (!cmdDescartavel.Enabled()) return;
  direct_sale::Cls_Product_DirectSell product;
  std::string key;
  product.Create(true, key);
  if (!product.Sucess()) return;
  Carregar_Produto_Chave(product.CurrentKey(), true);
}

void frmPedVenda_Balcao::cmdSelfColor_Click() {
  if (!cmdSelfColor.Enabled()) return;
  std::string key;
  {
    products::frmProduct_SelfColor dialog;
    dialog.Show(ui::vbModal);
    if (dialog.Success()) key = dialog.Prod_Pkey();
    dialog.Unload();
  }
  if (!key.empty()) {
    perDET_Produto.SetCode(product_prices(key).code);
    // Passes through the field's own lookup, as a typed code would, so the chosen reading option
    // applies.
    perDET_Produto.RaiseLookup(ui::kLookupCode);
  }
  Voq_Proc::SafeSetFocus(&txtDET_Qtde);
}

void frmPedVenda_Balcao::chkEncomenda_Click() {
  // While a document is being loaded the box may change without wiping its rows. At other times,
  // switching between stock and to-order items empties the grid.
  if (mvarBalcao_Carregando) return;
  lvwProdutos.ClearItems();
  Calcular_Totais();
}

// Spreads a typed discount over the rows: collects them, lets spread_discount work out new prices,
// then writes back prices and taxes. An index of 1 adds the discounts already given to the typed
// amount; other values spread the typed amount alone.
void frmPedVenda_Balcao::cmdAplicar_Desconto_Itens_Click(int index) {
  frmGeneric_Numeric dialog;
  dialog.SetCaption("Ratear Desconto");
  dialog.panMessage.SetCaption("Informe o valor de desconto a ser rateado nos itens.");
  dialog.ShowModal();
  if (dialog.Sucess()) {
    const bool services = Marn_Generic::GetSetting("ERP_FL_DESC_ITENS_SERV") == "1";
    std::vector<SpreadRow> rows;
    double subtotal = 0, earlier = 0;
    for (int i = 1; i <= lvwProdutos.ItemCount(); ++i) {
      ui::ListItem& r = lvwProdutos.Item(i);
      SpreadRow s;
      s.qty = cell_number(r, col::Qtde);
      s.base_price = cell_number(r, col::PrecoExcetoOver);
      s.list_price = cell_number(r, col::PrecoLista);
      s.subtotal = cell_number(r, col::SubTotal);
      s.unit = cell_number(r, col::Unitario);
      const std::optional<ItemProduct> p = item_product(cell(r, col::ProdPkey));
      // Services stay out unless the setting includes them. A row whose product is not found takes
      // part like goods.
      s.takes_part = services || !(p && p->service);
      // Discount already inside the participating rows: 2 units at a base of 50 with a subtotal of
      // 90 hold 10. It is summed only when services are left out, as otherwise the panel's total
      // serves.
      if (!services && s.takes_part) earlier += s.qty * s.base_price - s.subtotal;
      subtotal += s.subtotal;
      rows.push_back(s);
    }
    const double typed = read_number(standard(dialog.txtValor.Value()));
    // The total the rows should reach: the present subtotal, with the excluded rows counted in,
    // less the typed amount.
    const double aim = read_number(standard(subtotal)) - typed;
    double amount = typed;
    // With index 1 the earlier discounts are included: 20 typed, 10 in the items and 5 on the
    // order make 35 to spread.
    if (index == 1) {
      amount += services ? read_number(panDET_DescontoItens.Caption()) : earlier;
      amount += read_number(txtDET_Desconto_Pedido.Text());
    }
    if (ui::MsgBox("Confirma rateio do valor informado entre os itens?",
                   ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
      return;
    const SpreadResult result = spread_discount(rows, amount, aim);
    // Both outcomes warn, but only a refusal stops here, before anything on the screen has
    // changed. After a reset the result is still written.
    if (result.refused || result.reset) warn("Valor de desconto inválido.");
    if (result.refused) return;
    // The part of the discount that the result assigns to the document goes into the order's
    // discount field, replacing what was there.
    txtDET_Desconto_Pedido.SetText(standard(result.to_document));
    for (int i = 1; i <= lvwProdutos.ItemCount(); ++i) {
      // The rows were collected in grid order, so entry i - 1 belongs to grid row i.
      const SpreadRow& s = rows[i - 1];
      if (!s.takes_part) continue;
      ui::ListItem& r = lvwProdutos.Item(i);
      set_cell(r, col::Unitario, standard(s.unit));
      set_cell(r, col::SubTotal, standard(s.subtotal));
      double st = 0, st_base = 0, iva = 0;
      // The tax depends on the unit price, so it is worked out again with the price as displayed
      // in the row.
      Pegar_Valor_ST(cell(r, col::ProdPkey), s.qty, read_number(standard(s.unit)), st, st_base,
                     iva);
      set_cell(r, col::STValor, standard(st));
      set_cell(r, col::STBase, standard(st_base));
      set_cell(r, col::STIVA, standard(iva));
    }
  }
  // The discount columns of every row follow the list price again.
  for (int i = 1; i <= lvwProdutos.ItemCount(); ++i) {
    ui::ListItem& r = lvwProdutos.Item(i);
    const double list = cell_number(r, col::PrecoLista);
    const double unit = cell_number(r, col::Unitario);
    set_cell(r, col::DesctoConcedido,
             standard(cell_number(r, col::Qtde) * list - cell_number(r, col::SubTotal)));
    // List 50 and unit 45 give 10 percent. A row without a list price gets 0, which avoids
    // dividing by zero.
    set_cell(r, col::DesctoPerc, percent4(list > 0 ? (1 - unit / list) * 100 : 0));
  }
  Calcular_Totais();
}

bool frmPedVenda_Balcao::sells_packaging_kits() {
  // Packaging kits are sold at the counter of a few installations only.
  const std::string customization = vb::UCase(vb::Trim(Session().CustomizationId));
  return customization == "FORNAVIUM" || customization == "CORVESA" || customization == "JQV";
}

void frmPedVenda_Balcao::cmdEmbalagens_Click() {
  if (sells_packaging_kits()) Adicionar_Embalagens();
}

void frmPedVenda_Balcao::Adicionar_Embalagens() {
  // The choices are copied out while the dialog exists, and the kits are exploded after it has
  // closed.
  std::vector<std::pair<std::string, double>> kits;
  {
    frmPedVenda_Embalagens_Mod2 dialog;
    dialog.ShowModal();
    if (!dialog.Success()) return;
    for (int i = 0; i < dialog.rptItens.Records().Count(); ++i) {
      const ui::ReportRecord& r = dialog.rptItens.Records().Record(i);
      const double qty = read_number(r.Item(kit_col::Quantidade).Value().text_or_empty());
      // Kits left without a quantity are passed over.
      if (qty > 0)
        kits.emplace_back(vb::Trim(r.Item(kit_col::ProdKey).Value().text_or_empty()), qty);
    }
  }
  for (const auto& [kit, qty] : kits) Explodir_Kit(kit, qty);
}

// Turns one kit into grid rows, one for each component that is found, all marked with the kit they
// came from. These rows bypass the editor's checks for repeated products and discount limits.
void frmPedVenda_Balcao::Explodir_Kit(const std::string& sKit_Pkey, double dQuantidade) {
  std::vector<Cls_Boom_List> components;
  {
    Marn_Generic::BusyWork busy("Aguarde...");
    mod_General_Trevandolio::ExplodeProductKit(components, sKit_Pkey, {},
                                               dQuantidade * kit_multiple(sKit_Pkey), 1, {}, false);
  }
  if (components.empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Falha na Explosão!",
                             "Não foi possível determinar os itens que compõem este produto. "
                             "Verifique a ficha técnica do mesmo e tente novamente.",
                             "", kTitle, Voq_Proc::kTaskDialogFooter, 1, Voq_Proc::kTaskIconError,
                             0);
    return;
  }
  // All rows of this explosion share one key, which ties them together as a group.
  const std::string kit_key = new_kit_key();
  const std::string list = editor_list_text();
  const std::string today = vb::Format(vb::Date(), "dd/MM/yyyy");
  for (const Cls_Boom_List& c : components) {
    const std::optional<KitComponent> k = kit_component(c.Prod_Pkey);
    // A component whose data is not found is skipped, and the others are still added.
    if (!k) continue;
    // Quantities and prices cut, not rounded, at the cent.
    const auto cut = [](double v) { return std::trunc(v * 100) / 100; };
    const double q = cut(c.Qtde);
    const double contract = cut(contract_price(c.Prod_Pkey, customer_key()));
    // As in the editor, a contract price above zero wins over the normal selling price.
    const double u = contract > 0 ? contract : k->sell_price;
    // Quantity and price are both cut before multiplying: 2 units at 10.559 count as 2 times
    // 10.55, which is 21.10.
    const double s = q * cut(u);
    double st = 0, st_base = 0, iva = 0, fcp = 0;
    Pegar_Valor_ST(c.Prod_Pkey, k->tax, q, u, st, st_base, iva, &fcp);
    ui::ListItem& r = lvwProdutos.AddItem(-1, {}, k->code);
    set_cell(r, col::Produto, k->description);
    set_cell(r, col::UN, k->unit);
    set_cell(r, col::Qtde, standard(q));
    set_cell(r, col::Unitario, standard(u));
    set_cell(r, col::DesctoPerc, percent4(0));
    set_cell(r, col::SubTotal, standard(s));
    set_cell(r, col::Fabricante, k->manufacturer);
    set_cell(r, col::ICMS, standard(k->tax.icms));
    set_cell(r, col::Base, standard(k->tax.icms_base));
    set_cell(r, col::IPI, standard(k->tax.ipi));
    set_cell(r, col::ValorIPI, standard(read_number(standard(k->tax.ipi)) * s / 100));
    // Here the FCP amount is part of the ST column: 12 of ST and 1.50 of FCP show as 13.50. The
    // other callers do not ask for it.
    set_cell(r, col::STValor, standard(st + fcp));
    set_cell(r, col::STBase, standard(st_base));
    set_cell(r, col::STIVA, standard(iva));
    // The list price equals the unit price, so the row starts without a discount.
    set_cell(r, col::PrecoLista, standard(u));
    set_cell(r, col::DesctoConcedido, standard(0));
    set_cell(r, col::ListaPreco, list);
    set_cell(r, col::CondPagto, panDET_Preco_Lista.Tag());
    set_cell(r, col::Entrega, today);
    set_cell(r, col::Faturado, standard(0));
    // Base for a later discount spread; with no discount on the row it is simply the unit price.
    set_cell(r, col::PrecoExcetoOver, cell(r, col::Unitario));
    set_cell(r, col::ProdPkey, c.Prod_Pkey);
    set_cell(r, col::ItemPkey, {});
    set_cell(r, col::OserPkey, {});
    // These three columns record the parent kit, the group key and the number of kits as ordered,
    // before the multiple is applied.
    set_cell(r, col::KitPai, sKit_Pkey);
    set_cell(r, col::KitChave, kit_key);
    set_cell(r, col::KitPaiQtde, fmt::format("{}", dQuantidade));
  }
  // Runs once after all components are in, not for each row.
  Calcular_Totais();
  Voq_Proc::ShowTaskDialog(&tskDialog, "Explosão de Estrutura!", "Estrutura explodida com sucesso!",
                           "", kTitle, Voq_Proc::kTaskDialogFooter, 1,
                           Voq_Proc::kTaskIconInformation, 0);
}

}  // namespace sales::counter_sale
