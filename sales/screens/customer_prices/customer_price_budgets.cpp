/*
 * Turns the marked rows of the contract-price grid into saved budgets, one budget per row.
 * generate_budgets asks once for the common data, then hands each marked row to Gerar_Orcamento,
 * which reads the customer, fills the header, adds one item and one instalment and saves. The
 * marks carry the result: a saved row loses its mark, a failed one keeps it.
 */
#include "sales/screens/customer_prices/customer_price_budgets.h"

#include <memory>

#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_record.h"
#include "platform/vb/dates.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/customer_prices/customer_price_store.h"
#include "sales/screens/customer_prices/frmCustomer_Price.h"
#include "sales/screens/customer_prices/frmCustomer_Price_Orcamento.h"

namespace sales::customer_prices {

namespace {

using col = price_col;
constexpr const char* kStandardWarehouse = "11111111-1111-1111-1111-111111111111";

// Builds the budget's single line from the product's register data. The quantity is 1 and the
// original, unit and selling prices are all the contract price, so the line shows no discount.
Cls_Sell_Order_Budget_Item budget_item(const std::string& product_key, double price) {
  const BudgetProduct p = budget_product(product_key);
  Cls_Sell_Order_Budget_Item i;
  i.Prod_Fkey = product_key;
  i.Orde = 1;
  i.Qty = i.Qty_Total = 1;
  i.Orig_Pric = i.Unit_Pric = i.Prod_Sell_Price = price;
  i.Prod_Desc = p.desc;
  i.Prod_Alia = p.alia;
  i.Prod_Unit = p.unit;
  i.Prod_Bar__Code = p.bar_code;
  i.Prod_Trib_Situ = p.trib_situ;
  i.Pric_List = 1;
  i.Base_Comissao = 100;
  i.Almx_Pkey = kStandardWarehouse;
  return i;
}

// Builds and saves one budget; false when it was not saved (a message told why).
bool Gerar_Orcamento(const frmCustomer_Price_Orcamento& d, const std::string& customer_key,
                     const std::string& product_key, vb::Currency price) {
  const BudgetCustomer c = budget_customer(customer_key);
  // The movement type goes into the budget's header, so a customer without one is refused before
  // anything is built.
  if (c.movement_type.empty()) {
    Marn_Generic::EndWork();
    // The message shows the key without its first two characters, so 01000123 appears as 000123.
    // The min keeps substr from throwing on a key shorter than that.
    ui::MsgBox("O cliente código " + customer_key.substr(std::min<size_t>(2, customer_key.size())) +
                   " não possui tipo de movimento definido.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  Cls_Sell_Order_Budget b;
  // Numbered by Save in the sequence of the branch the budget belongs to.
  b.Seri = d.series();
  b.Filial = Session().BranchCode;
  b.Cust_Fkey = customer_key;
  b.Stat = 1;
  b.Moty_Fkey = c.movement_type;
  const vb::DateTime now = vb::Now();
  // The day comes from the dialog and the time from the clock: an issue date of 10 March entered
  // at 14:30 is registered as 10 March, 14:30.
  b.Regi_Date = vb::DateTime::from_day_number(d.dtpEmissao.Date().day_number(), now.time_micros());
  // With one item of quantity 1, the budget's total is the price itself.
  b.Valu = price.to_double();
  b.Sell_Fkey = d.seller_key();
  b.Tall_Fkey = d.installmenting_key();
  b.Cafl_Fkey = Marn_Generic::GetSetting("CASH_FLOW_DEFAULT");
  b.Carr_Paid = "E";
  b.Print_ICMS_Incluso = true;
  b.Cust_deli_adrr = c.deli_adrr;
  b.Cust_deli_numb = c.deli_numb;
  b.Cust_deli_comp = c.deli_comp;
  b.Cust_deli_zip = c.deli_zip;
  b.Cust_deli_neib = c.deli_neib;
  b.Cust_deli_city = c.deli_city;
  b.Cust_deli_stat = c.deli_stat;
  b.Cust_deli_coun = c.deli_coun;
  b.AddItem(budget_item(product_key, price.to_double()));
  // A single instalment carries the whole value, hence 100 percent and sequence 1.
  Cls_Sell_Account account;
  account.Perc = 100;
  account.Sequ = 1;
  account.ToDate = now;
  b.AddAccount(account);
  return b.Save();
}

}  // namespace

void generate_budgets(frmCustomer_Price& screen) {
  if (!screen.Existe_Marcado()) {
    ui::MsgBox("Marque um ou mais produtos primeiro.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  auto dialog = std::make_unique<frmCustomer_Price_Orcamento>();
  dialog->Load();
  dialog->ShowModal();
  if (!dialog->Success()) return;
  int saved = 0, marked = 0;
  {
    ui::BusyPointer busy;
    ui::ReportRecords& records = screen.rptContrato.Records();
    for (int i = 0; i < records.Count(); ++i) {
      ui::ReportRecord& r = records.Record(i);
      ui::ReportRecordItem& mark = r.Item(col::Mark);
      if (!mark.Checked()) continue;
      ++marked;
      // A row that fails is skipped and keeps its mark, and the loop goes on with the next one.
      if (!Gerar_Orcamento(*dialog, r.Item(col::CustomerKey).Value().text_or_empty(),
                           r.Item(col::ProductKey).Value().text_or_empty(),
                           r.Item(col::Price).Value().to_currency()))
        continue;
      ++saved;
      // A budget made is unmarked, so running the command again makes it no second time.
      mark.SetChecked(false);
    }
  }
  screen.rptContrato.Populate();
  dialog->Unload();
  // At least one row was marked on entry, so equal counts mean real success. With three marked and
  // two saved, the other branch reports "2 de 3".
  if (saved == marked) {
    ui::MsgBox("Orçamentos gerados com sucesso.", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
  } else {
    ui::MsgBox(std::to_string(saved) + " de " + std::to_string(marked) +
                   " orçamentos gerados. Os preços que ficaram marcados não geraram orçamento.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
}

}  // namespace sales::customer_prices
