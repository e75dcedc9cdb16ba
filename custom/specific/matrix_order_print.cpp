/*
 * Fills the formulas of a Crystal report with one sales order and shows it in preview. The public
 * functions choose the variant and hand over to MatrixPrint, whose run() reads the items from the
 * session's database and their counterparts from the sister catalog, turns each item into
 * formulas, then adds totals, header, due date and blanks for unused lines before showing the
 * report. The running totals and the line counter live in the object and are never reset, so one
 * object serves one print.
 */
#include "custom/specific/matrix_order_print.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "custom/specific/matrix_order_store.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace custom::Mod_Specific_Customer {
namespace {

namespace store = matrix_order_store;

// Items with this bar code stay off the numbered lines and out of the totals ending in
// _Sem_Pallet. The code is compared as text, so its leading zeros count.
constexpr const char* kPalletBarCode = "000018";
// Bounds only the blanking of unused lines: an eleventh item still gets formulas, numbered 11.
constexpr int kNumberedLines = 10;
// Compared letter for letter, so the name tested must already be in upper case.
constexpr const char* kInstallations[] = {"CORVESA",  "FORNAVIUM", "QUIRNA",
                                          "DROSVANI", "FENWA",     "JQV"};

// Formula texts: a number at two decimals cut, a text literal, a blank.
double cut2(double value) { return vb::round_by_rule(value, 2, vb::RoundingRule::Cut); }
// Adding 0.0 turns a negative zero into a plain one; otherwise -0.004, cut to two decimals, could
// print as -0.00.
std::string num(double value) { return fmt::format("{:.2f}", cut2(value) + 0.0); }
// Inner quotes are doubled so that they do not end the literal early: Caixa d'agua becomes 'Caixa
// d''agua'.
std::string lit(const std::string& text) { return "'" + vb::Replace(text, "'", "''") + "'"; }

std::string line(int n) { return Voq_Proc::ZeroFill(std::to_string(n), 2); }

std::string address(const std::string& street, const std::string& number,
                    const std::string& district, const std::string& city,
                    const std::string& state) {
  return vb::Trim(street) + ", " + vb::Trim(number) + " - " + vb::Trim(district) + " - " +
         vb::Trim(city) + "/" + state;
}

// The unit price as a text of digits: three decimals, without the marks (12.5 gives '12500').
std::string price_digits(double price) {
  return "'" + vb::Replace(vb::Replace(fmt::format("{:.3f}", price), ".", ""), ",", "") + "'";
}

// True for at least one character and digits only, which keeps std::stod in item() from throwing
// on letters or an empty text.
bool numeric(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

class MatrixPrint {
 public:
  MatrixPrint(std::string key, int model, bool fornavium)
      : key_(std::move(key)), model_(model), fornavium_(fornavium) {}

  void run() {
    db::Connection& conn = Session().Connection();
    // A copy of the session's parameters in which only the database changes; the session's own
    // connection stays as it is.
    db::ConnectionParams sister_params = conn.params();
    sister_params.database = sister_database();
    auto sister = std::make_unique<db::Connection>(sister_params);
    Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
    const std::vector<store::Item> items = store::items(conn, key_);
    std::vector<std::string> keys;
    for (const store::Item& i : items) keys.push_back(i.key);
    const std::map<std::string, store::SisterValues> values = store::sister_values(*sister, keys);
    for (const store::Item& i : items) {
      const auto found = values.find(i.key);
      // An item the sister catalog lacks counts as 0 with invoice, so its whole value falls to the
      // part without invoice.
      const store::SisterValues v = found == values.end() ? store::SisterValues{} : found->second;
      item(conn, i, v);
    }
    sister.reset();
    // Has to follow the item loop: it uses the finished sums and counter_, by then the first free
    // line.
    if (fornavium_) pallet_totals();
    add("ST_Total", num(st_total_));
    add("Total_Produtos", num(products_));
    add("TotalComNota_Sem_Pallet", num(with_invoice_np_));
    add("TotalSemNota_Sem_Pallet", num(without_invoice_np_));
    add("Total_Produtos_Sem_Pallet", num(products_np_));
    // The zero date of VB, kept when the order has no header or no registration date; the due date
    // is then counted from it, so 30 days give 29/1/1900.
    vb::DateTime base = vb::DateSerial(1899, 12, 30);
    if (const std::optional<store::Header> h = store::header(conn, key_)) {
      // The delivery address is printed only when it differs from the customer's; a null on either
      // side counts as no difference.
      const bool same = h->cust_adrr_null || h->deli_adrr_null ||
                        vb::Trim(h->deli_adrr) == vb::Trim(h->cust_adrr);
      add("f_Observacao", same ? "''"
                               : lit(address(h->deli_adrr, h->deli_numb, h->deli_neib, h->deli_city,
                                             h->deli_stat)));
      add("f_Identificacao_Cliente", lit(h->cust_code + " - " + h->cust_alia));
      add("f_Vendedor", lit(h->seller));
      add("f_Fone", lit(h->cust_phon));
      if (h->registered) base = *h->registered;
      add("f_Emissao", h->registered ? lit(fmt::format("{:02}/{:02}/{:04}", base.day(),
                                                       base.month(), base.year()))
                                     : "''");
      add("f_Endereco",
          lit(address(h->cust_adrr, h->cust_numb, h->cust_neib, h->cust_city, h->cust_stat)));
    }
    const vb::DateTime due = vb::DateAdd("d", store::installment_days(conn, key_), base);
    add("f_Data_Venc", fmt::format("'{}   {}  {:04}'", due.day(), due.month(), due.year()));
    for (int n = counter_; n <= kNumberedLines; ++n) {
      for (const char* name : {"Qtde_Item_", "UN_Item_", "Produto_Item_", "TotalComNota_Item_",
                               "TotalSemNota_Item_", "ST_Item_"})
        add(name + line(n), "");
      if (fornavium_) {
        add("Qtde_Palete_" + line(n), "");
        add("PC_Palete_" + line(n), "");
        add("TotalPeso_Item_" + line(n), "0");
      }
    }
    add("TotalComNota", num(with_invoice_));
    add("TotalSemNota", num(without_invoice_));
    // The selection formula compares the key without its braces, while the queries above use it as
    // received.
    report_.SelectionFormula(
        "{Sell_Order.vivi_pkey} = " +
        fiscal::formula_text(vb::Replace(vb::Replace(key_, "{", ""), "}", "")));
    report_.Mail_FileName("PV_" + store::order_number(conn, key_));
    report_.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    // Any model other than the separation copy gets the order's report.
    report_.Report_Filename(model_ == kMatrixSeparation ? "Seller_Sell_Order_Matricial_OC.rpt"
                                                        : "Seller_Sell_Order_Matricial.rpt");
    report_.WindowState(2);
    report_.WindowTitle("Pedido de Venda - PREVIEW");
    report_.ShowReport(false, false, false);
  }

 private:
  void add(const std::string& name, const std::string& value) { report_.AddFormula(name, value); }

  // Writes one item's formulas and adds it to the sums. Pallets go to the Virnoc line, or for
  // FORNAVIUM are only gathered for pallet_totals(); everything else takes the next numbered line.
  void item(db::Connection& conn, const store::Item& i, const store::SisterValues& v) {
    const double value = i.qty * i.unit_price;
    const double without = value - v.with_invoice;
    if (vb::Trim(i.bar_code) == kPalletBarCode) {
      if (fornavium_) {
        // Quantities are cut before they are summed, so the total matches the printed lines: 1.006
        // twice gives 2.00. The money sums are added uncut and cut once by num(), so the same
        // figures give 2.01.
        pallet_qty_ += cut2(i.qty);
        // Price and description are overwritten by each pallet, so the summed line shows those of
        // the last one.
        pallet_price_ = cut2(i.unit_price);
        pallet_desc_ = i.description;
        pallet_with_ += v.with_invoice;
        pallet_without_ += without;
        pallet_st_ += cut2(i.st);
      } else {
        add("Virnoc_Qtde_Item_01", num(i.qty));
        add("Virnoc_UN_Item_01", num(i.unit_price));
        add("Virnoc_Produto_Item_01", lit(i.description));
        add("Virnoc_TotalComNota_Item_01", num(v.with_invoice));
        add("Virnoc_TotalSemNota_Item_01", num(without));
        add("Virnoc_ST_Item_01", num(i.st));
      }
    } else {
      const std::string nn = line(counter_);
      if (fornavium_) qty_total_ += cut2(i.qty);
      add("Qtde_Item_" + nn, num(i.qty));
      add("UN_Item_" + nn, fornavium_ ? price_digits(i.unit_price) : num(i.unit_price));
      add("Produto_Item_" + nn, lit(i.description));
      add("TotalComNota_Item_" + nn, num(v.with_invoice));
      add("TotalSemNota_Item_" + nn, num(without));
      add("ST_Item_" + nn, num(v.st));
      if (fornavium_) {
        add("TotalPeso_Item_" + nn, num(i.qty * i.net_weight));
        // Set for an item exploded from a parent product. The pallet's piece count is the number
        // in the last three characters of the parent's bar code: a code ending in 120 gives
        // 120.00, and one ending in letters leaves the formula out.
        if (!i.parent.empty()) {
          const std::string code = store::bar_code(conn, i.parent);
          add("Qtde_Palete_" + nn, num(i.parent_qty));
          const std::string tail = code.size() >= 3 ? code.substr(code.size() - 3) : code;
          if (numeric(tail)) add("PC_Palete_" + nn, num(std::stod(tail)));
        } else {
          add("Qtde_Palete_" + nn, "");
          add("PC_Palete_" + nn, "");
        }
      }
      products_np_ += value;
      with_invoice_np_ += v.with_invoice;
      without_invoice_np_ += without;
      // Only numbered items advance the counter, so a pallet between two items leaves no gap.
      ++counter_;
    }
    // The general totals take in the pallets as well, unlike the _np_ sums above.
    st_total_ += v.st;
    products_ += value;
    with_invoice_ += v.with_invoice;
    without_invoice_ += without;
  }

  // FORNAVIUM: one summed pallet line, the products total on the first free line, the
  // quantity total.
  void pallet_totals() {
    // Without a positive pallet quantity the Virnoc formulas are not added at all.
    if (pallet_qty_ > 0) {
      add("Virnoc_Qtde_Item_01", num(pallet_qty_));
      add("Virnoc_UN_Item_01", num(pallet_price_));
      add("Virnoc_Produto_Item_01", lit(pallet_desc_));
      add("Virnoc_TotalComNota_Item_01", num(pallet_with_));
      add("Virnoc_TotalSemNota_Item_01", num(pallet_without_));
      add("Virnoc_ST_Item_01", num(pallet_st_));
    }
    add("Total_Item_" + line(counter_), num(products_np_));
    add("Total_Qtde", num(qty_total_));
  }

  std::string key_;
  int model_;
  bool fornavium_;
  Cls_Crystal report_;
  int counter_ = 1;
  double st_total_ = 0, products_ = 0, with_invoice_ = 0, without_invoice_ = 0;
  double products_np_ = 0, with_invoice_np_ = 0, without_invoice_np_ = 0;
  double pallet_qty_ = 0, pallet_price_ = 0, pallet_with_ = 0, pallet_without_ = 0, pallet_st_ = 0,
         qty_total_ = 0;
  std::string pallet_desc_;
};

}  // namespace

bool matrix_installation(const std::string& database) {
  for (const char* name : kInstallations)
    if (database == name) return true;
  return false;
}

std::string sister_database() {
  const std::string chosen = vb::Trim(Marn_Generic::GetSetting("PEDIDO_MATRICIAL_BANCO_BB"));
  if (!chosen.empty()) return chosen;
  const std::string installation = Session().DatabaseUpper();
  const std::string connected = Session().Connection().params().database;
  // Falls back to the connected database when its name does not begin with the installation's or
  // the installation is not listed; both sides of the print then read the same items.
  if (vb::UCase(connected).rfind(installation, 0) != 0 || !matrix_installation(installation))
    return connected;
  // What follows the installation's name is kept as it is: CORVESA_TESTE gives BB_TESTE, and
  // QUIRNA_TESTE gives QUIRNA_BB_TESTE.
  const std::string rest = connected.substr(installation.size());
  return (installation == "CORVESA" ? std::string("BB") : installation + "_BB") + rest;
}

void Imprimir_Pedido_Matricial_Padrao(const std::string& order_key, int model) {
  MatrixPrint(order_key, model, false).run();
}

void Imprimir_Pedido_Matricial_Fornavium(const std::string& order_key, int model) {
  MatrixPrint(order_key, model, true).run();
}

void Imprimir_Pedido_Matricial_Instalacao(const std::string& order_key, int model) {
  const std::string database = Session().DatabaseUpper();
  // FORNAVIUM is tested first because matrix_installation() accepts it too and would send it to
  // the common print.
  if (database == "FORNAVIUM")
    Imprimir_Pedido_Matricial_Fornavium(order_key, model);
  else if (matrix_installation(database))
    Imprimir_Pedido_Matricial_Padrao(order_key, model);
}

void Imprimir_Pedido_Matricial(const std::string& order_key) {
  Imprimir_Pedido_Matricial_Instalacao(order_key, kMatrixOrder);
}

}  // namespace custom::Mod_Specific_Customer
