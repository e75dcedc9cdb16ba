// The earlier prices of the item being typed: the consultation of one source the user picks
// (last invoice, last order, the supplier's quotation, the register's prices), which proposes
// the item's price and rates, and last year's price with the indicator comparing the new price
// with it.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"

namespace purchasing {

namespace es = buy_orders::entry;

namespace {

constexpr const char* kNA = "N/A";
constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB(191, 219, 255)

double two(double value) { return Marn_Generic::SqlNumberValue(vb::Variant(value), 2); }
std::string rate(double value) { return vb::Format(vb::Variant(value), "Standard"); }

}  // namespace

// Finds a price and rates by one of three ways (import, register prices, past purchase) and only
// then writes them to the entry fields, so the defaults are applied in one place.
void frmProduct_Request::cboConsulta_Item_Click() {
  const int source = cboConsulta_Item.ListIndex();
  if (source < 0) return;
  // The choice is remembered before the product is looked at, so it is kept even with no product
  // typed.
  core::SaveUserSetting(core::kUserSettingsApp, "frmProduct_Request.cboConsulta_Item", "ListIndex",
                        std::to_string(source));
  db::Connection& conn = Session().Connection();
  const std::optional<es::Product> product = vb::Trim(perProduto.Code()).empty()
                                                 ? std::nullopt
                                                 : es::product_by_code(conn, perProduto.Code());
  // Everything is reset first; a source that finds nothing then shows N/A rather than the previous
  // item's figures.
  for (ui::Panel* p : {&panHist_Preco, &panHist_Emissao, &panHist_Documento, &panHist_ICMS,
                       &panHist_IPI, &panHist_IVA, &panHist_Red_ICMS})
    p->SetCaption(kNA);
  panHist_Memo.SetCaption("");
  // An empty optional means nothing was found and leaves the typed value alone, while a found zero
  // is written like any other figure.
  std::optional<double> price;
  std::optional<double> icms, ipi;
  // An import ignores the chosen source: the price comes from the register and both rates are
  // proposed as zero.
  if (chkImpo.Value() == 1) {
    if (product) {
      const es::ProductPrices prices = es::product_prices(conn, product->key);
      // The import cost counts only if it is above zero at two decimals; otherwise the replacement
      // price is used.
      price = two(prices.import_cost) > 0 ? prices.import_cost : prices.replacement;
    }
    icms = 0.0;
    ipi = 0.0;
  } else if (product && (source == 5 || source == 6)) {
    // The register has prices but no rates for this use, so icms and ipi stay empty and the typed
    // rates remain unless the supplier has defaults.
    const es::ProductPrices prices = es::product_prices(conn, product->key);
    price = source == 5 ? prices.replacement : prices.list;
    panHist_Preco.SetCaption(vb::Format(vb::Variant(*price), "#,###,##0.0000"));
  } else if (product) {
    const auto found =
        es::past_purchase(conn, source, product->key, Session().CompanyCode + perFornecedor.Code());
    if (found) {
      double shown = found->price;
      if (source == 2 && Session().DatabaseUpper() == "RUVO" && cboSufixo.Text() == "A")
        shown = found->cost_without_tax;
      price = shown;
      icms = found->icms;
      ipi = found->ipi;
      panHist_Preco.SetCaption(vb::Format(vb::Variant(shown), "#,###,##0.0000"));
      panHist_Emissao.SetCaption(vb::Format(vb::Variant(found->date), "dd/MM/yyyy hh:mm"));
      panHist_Documento.SetCaption(found->document);
      panHist_Memo.SetCaption(" " + found->supplier);
      panHist_ICMS.SetCaption(rate(found->icms));
      panHist_IPI.SetCaption(rate(found->ipi));
      // Without these figures both captions keep the N/A set above.
      if (found->has_iva) {
        panHist_IVA.SetCaption(rate(found->iva));
        panHist_Red_ICMS.SetCaption(rate(found->reduction));
      }
      if (source == 2) {
        // The quotation's lead time is shown, but the item gets a date only when ticked.
        dtpEntregaItem.SetValue(
            vb::DateAdd("d", static_cast<long>(found->lead_days), Marn_Generic::GetServerDate()));
        dtpEntregaItem.SetValue(std::nullopt);
      }
    }
  }
  if (price) txtUnit_Pric.SetValue(*price);
  // A default other than zero wins over what was found: default 18 and found 12 gives 18, default
  // 0 gives 12. With neither, the typed rate stays.
  if (dICMS_Padrao != 0)
    txtTax1.SetValue(dICMS_Padrao);
  else if (icms)
    txtTax1.SetValue(*icms);
  if (dIPI_Padrao != 0)
    txtTax2.SetValue(dIPI_Padrao);
  else if (ipi)
    txtTax2.SetValue(*ipi);
  // A supplier without a default discount leaves the discount the user typed.
  if (dDesconto_Padrao != 0) txtDisc_Iten.SetValue(dDesconto_Padrao);
}

// An issue date in 2024 looks in 2023; without an issue date the server's year counts.
void frmProduct_Request::Busca_Preco_Ano_Anterior(const std::string& product_key) {
  // Last year is the year before the order's issue date, as the indicator's caption says.
  const int year =
      (dtpEmissao.Value() ? dtpEmissao.Value()->year() : Marn_Generic::GetServerDate().year()) - 1;
  const auto found = es::price_in_year(Session().Connection(), product_key, year, cboSufixo.Text());
  if (found) {
    txtPreco_Ano_Anterior.SetBackColor(kLightBlue);
    txtPreco_Ano_Anterior.SetValue(two(found->price));
    // The tag ties the price to its item. Verifica_Indicador_Preco reads that item's price again
    // through it, and Inclui_Item stores it in the row.
    txtPreco_Ano_Anterior.SetTag(found->item_key);
  } else {
    txtPreco_Ano_Anterior.SetBackColor(ui::kDefaultColor);
    txtPreco_Ano_Anterior.SetValue(0);
    // The old tag has to go as well, or the next check would compare against the previous
    // product's item.
    txtPreco_Ano_Anterior.SetTag("");
  }
  txtPreco_Ano_Anterior.SetReadOnly(false);
}

// Allows two entries when a reference item is known: zero, to leave the item out of the indicator,
// or the price that was found. Any other figure is replaced by the found price after a message.
void frmProduct_Request::Verifica_Indicador_Preco() {
  const double past = two(txtPreco_Ano_Anterior.Value());
  std::string text;
  if (past == 0) {
    text = "Não Participante";
  } else {
    // Without a tag there is nothing to check against, so a price typed by hand is accepted.
    const double found =
        txtPreco_Ano_Anterior.Tag().empty()
            ? 0.0
            : two(es::item_price(Session().Connection(), txtPreco_Ano_Anterior.Tag()));
    // Both figures were brought to two decimals the same way, which makes a direct comparison of
    // doubles workable.
    if (found > 0 && past != found) {
      ui::MsgBox(
          "Você deve informar 0,00 (ZERO) caso não queira que o item participe do "
          "indicador ou deve manter o preço localizado pelo sistema (" +
              rate(found) + ").",
          ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      txtPreco_Ano_Anterior.SetValue(found);
    }
    // The field is read again because it may just have been corrected. Against 10.00, a unit price
    // of 9.50 is a reduction, 10.00 is equal and 10.01 an increase.
    const double compared = two(txtPreco_Ano_Anterior.Value());
    const double unit = two(txtUnit_Pric.Value());
    text = unit == compared ? "IGUAL" : unit < compared ? "REDUÇÃO DE PREÇO" : "AUMENTO DE PREÇO";
  }
  txtIndicador_TAG.SetText(text);
}

}  // namespace purchasing
