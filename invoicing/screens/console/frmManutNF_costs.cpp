// The item grid's cost columns, computed on demand row by row (average cost at a reference
// date, last purchase cost, their totals and markups, the item's share of the orders'
// pre-expenses), and its footer of totals with the markups of those totals. Cost columns are
// computed only for users allowed to see costs.
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/console/console_form_store.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing {

namespace {

// Works on the item grid in place: each computed value goes into its cell as a number plus a
// formatted caption, and the columns are then made visible. The picker dialog only yields column
// indexes; the calculation walks the rows once and fetches costs through the stock and console
// queries. A reference date is kept across the rows of a run, so that the user is not asked for it
// on each one. Footer totals come last, because their markups are worked out from sums of cells
// that must already be filled.
constexpr const char* kHideCosts = "OCULTAR COLUNAS DE CUSTO";
constexpr const char* kCostFormat = "#,###,##0.000#";

const vb::Currency kHundred = vb::Currency::from_units(100);
const vb::Currency kOne = vb::Currency::from_units(1);

vb::Currency cell(const ui::ReportRecord& record, int column) {
  return Cls_CodeJock::cell_number(record.find_item(column));
}

// (price ÷ cost − 1) × 100; 0 for a cost of 0 or less.
vb::Currency markup(vb::Currency price, vb::Currency cost) {
  if (cost <= vb::Currency()) return {};
  return (price / cost - kOne) * kHundred;
}

// Stores the number as the cell's value and the text as its caption, so later sums read the number
// and not the formatted text. A record without that column is left as it is.
void put(ui::ReportRecord& record, int column, vb::Currency value, const std::string& text) {
  ui::ReportRecordItem* item = record.find_item(column);
  if (item == nullptr) return;
  item->SetValue(vb::Variant(value));
  item->SetCaption(text);
}

std::string percent(vb::Currency value) { return vb::Format(vb::Variant(value), "STANDARD") + "%"; }
std::string cost_text(vb::Currency value) { return vb::Format(vb::Variant(value), kCostFormat); }

// Cut, not rounded, to two decimals.
vb::Currency cut_cents(vb::Currency value) {
  // The raw value counts ten-thousandths, so the last two digits are the third and fourth
  // decimals: 12.3456 is 123456 raw, loses 56 and becomes 12.34. The remainder takes the sign of
  // the value, so negatives are cut towards zero as well.
  return vb::Currency::from_raw(value.raw() - value.raw() % 100);
}

ui::ReportColumn* column_of(ui::ReportControl& grid, int item_index) {
  return grid.Columns().Find(item_index);
}

}  // namespace

void frmManutNF::cmdField_Calc_Anal_Click() {
  // Unloading first gives a fresh dialog, without columns added by an earlier use.
  Forms().unload<frmCodeJock_ColCalc>();
  frmCodeJock_ColCalc& dialog = Forms().get<frmCodeJock_ColCalc>();
  dialog.FormName(Name());
  // This right is a restriction: holding it removes the cost columns from the choice and leaves
  // just the pre-expense share.
  if (!right(kHideCosts)) {
    dialog.Add_Column(rptNF_Anal, 42, "Custo médio na data que será solicitada ao usuário");
    dialog.Add_Column(rptNF_Anal, 72, "Custo calculado na última nota de entrada");
    dialog.Add_Column(rptNF_Anal, 73,
                      "Custo calculado na última nota de entrada multiplicado pela Quantidade");
  }
  dialog.Add_Column(rptNF_Anal, 79,
                    "Valor proporcional das Pré-Despesas atreladas ao PV da Nota Fiscal");
  if (!dialog.Fill_Report()) {
    Forms().unload<frmCodeJock_ColCalc>();
    return;
  }
  dialog.ShowModal();
  if (dialog.Sucess()) {
    // The selection is copied out before the dialog is unloaded, because the calculation runs
    // after the dialog is gone.
    const std::vector<int> chosen = dialog.Get_Columns_Selected();
    Forms().unload<frmCodeJock_ColCalc>();
    Calcular_Colunas_Custo(chosen);
    return;
  }
  Forms().unload<frmCodeJock_ColCalc>();
}

// Fills the chosen columns for each row with a record, then shows them and refreshes the footer if
// a totalled column is visible. One index can fill a whole group: 42 also writes 43 and 44, and
// any of 72, 73 or 74 writes all three.
void frmManutNF::Calcular_Colunas_Custo(const std::vector<int>& columns) {
  // A user who may not see costs gets only the pre-expense share, whoever asks.
  const bool costs_hidden = right(kHideCosts);
  const std::string indu = vb::Trim(Marn_Generic::GetSetting("INDU_IN_MOTY_FKEY"));
  const int total = rptNF_Anal.Rows().Count();
  ui::ProgressBar* progress = core::main_window() ? core::main_window()->progress_bar() : nullptr;
  if (progress != nullptr) {
    progress->SetMin(0);
    progress->SetMax(total);
  }
  Marn_Generic::BusyWork busy("Calculando colunas, aguarde...");
  // Declared outside the loop so that a date given for one row serves the rows after it.
  std::string reference;
  for (int n = 1; n <= total; ++n) {
    if (progress != nullptr) progress->SetValue(n);
    busy.message("Calculando colunas, aguarde... (Registro " + std::to_string(n) + " de " +
                 std::to_string(total) + ")");
    ui::ReportRecord* record = rptNF_Anal.Rows().Row(n - 1).Record();
    // Rows without a record, such as group headings, have nothing to compute but still advance the
    // progress count.
    if (record == nullptr) continue;
    const std::string product = vb::Trim(record->Item(kColAnalProdFkey).Value().text_or_empty());
    const std::string kardex = vb::Trim(record->Item(71).Value().text_or_empty());
    const std::string document = vb::Trim(record->Item(kColAnalFiouPkey).Value().text_or_empty());
    const std::string branch = console_form::document_site(document);
    const vb::Currency qty = cell(*record, 20);
    const vb::Currency price = cell(*record, 21);
    for (int chosen : columns) {
      if (chosen == 42 && !costs_hidden) {
        bool asked = false;
        const vb::Currency avg =
            vb::Currency::from_double(average_cost_of_row(*record, reference, asked));
        put(*record, 42, avg, cost_text(avg));
        put(*record, 43, avg * qty, cost_text(avg * qty));
        put(*record, 44, markup(price, avg), percent(markup(price, avg)));
      } else if ((chosen == 72 || chosen == 73 || chosen == 74) && !costs_hidden) {
        // The cost is cut to cents before it is multiplied, so the total and the markup agree with
        // the unit cost that is stored: 3 units at 1.2399 give 3 × 1.23 = 3.69, not 3.7197.
        const vb::Currency cost =
            cut_cents(vb::Currency::from_double(last_purchase_cost(product, kardex, branch, indu)));
        put(*record, 72, cost, cost_text(cost));
        put(*record, 73, qty * cost, cost_text(qty * cost));
        put(*record, 74, markup(price, cost), percent(markup(price, cost)));
      } else if (chosen == 79) {
        const std::string item = vb::Trim(record->Item(70).Value().text_or_empty());
        const console_form::PreExpense e = console_form::pre_expense(item, document);
        vb::Currency share;
        // The three amounts must be positive or the share stays 0; this also keeps the division
        // away from a zero order value. The document amount is only a condition and does not enter
        // the formula.
        if (e.expenses > vb::Currency() && e.order_goods > vb::Currency() &&
            e.document > vb::Currency())
          share = qty * price * e.expenses / e.order_goods;
        put(*record, 79, share, vb::Format(vb::Variant(share), "CURRENCY"));
      }
    }
  }
  rptNF_Anal.Populate();
  for (int chosen : columns) {
    if (costs_hidden && chosen != 79) continue;
    // Choosing 42 or 72 reveals the total and markup beside the unit cost. Choosing 73 reveals
    // that column alone, although 72 and 74 were filled too.
    std::vector<int> shown{chosen};
    if (chosen == 42) shown = {42, 43, 44};
    if (chosen == 72) shown = {72, 73, 74};
    for (int index : shown)
      if (ui::ReportColumn* c = column_of(rptNF_Anal, index)) c->SetVisible(true);
  }
  const auto visible = [this](int index) {
    ui::ReportColumn* c = column_of(rptNF_Anal, index);
    return c != nullptr && c->Visible();
  };
  // Tests what is visible now, not what was chosen, so a cost total shown by an earlier run also
  // gets its footer renewed. Columns 42 and 72 hold unit costs, which are not summed.
  if (visible(43) || visible(73) || visible(79)) Definir_Subtotais_Analitico();
  // The busy state is ended before the closing message, which waits for the user.
  busy.end();
  Voq_Proc::ShowTaskDialog(&tskDialog, "Calcular Colunas", "Colunas calculadas com sucesso!", "",
                           core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

// The average cost of the row's warehouse at the reference date, asked once a run (again after
// a cancelled or invalid answer); 0 for an item that moved no stock.
double frmManutNF::average_cost_of_row(const ui::ReportRecord& record, std::string& reference,
                                       bool& asked) {
  // The question comes before the check of the row's stock entry, so even a row that moved no
  // stock can trigger it. A row for which no valid date was given gets 0 and is not revisited when
  // a later row obtains one.
  if (reference.empty()) {
    asked = true;
    // Proposes the end of the period filter, or an empty answer when the period is open-ended.
    const std::string proposed =
        dtrPeriodo.EndDate() ? vb::Format(vb::Variant(*dtrPeriodo.EndDate()), "dd/MM/yyyy") : "";
    const std::string answer = vb::Trim(ui::InputBox(
        "Informa a Data de Refrência para o Custo Médio:", "Data de Referência - Custo Médio",
        proposed));
    if (!answer.empty() && vb::IsDate(vb::Variant(answer))) reference = answer;
  }
  const std::string kardex = vb::Trim(record.Item(71).Value().text_or_empty());
  if (kardex.empty() || reference.empty()) return 0;
  const std::string warehouse = console_form::kardex_warehouse(kardex);
  const std::string product = vb::Trim(record.Item(kColAnalProdFkey).Value().text_or_empty());
  double unit_cost = 0;
  double average = 0;
  // The call returns its results through the two variables passed to it; only the average is used.
  stock::Cls_Stock().GetTotal_Qty_Retroative(product, vb::CDate(vb::Variant(reference)), warehouse,
                                             unit_cost, average, "", "23:59:59");
  return average;
}

// Picks the cost source by the session's database. The two databases named here read the last
// stock entry of the allowed movement types in the row's warehouse and ignore the branch; the
// others use the purchase lookup by branch and ignore the stock entry.
double frmManutNF::last_purchase_cost(const std::string& product, const std::string& kardex,
                                      const std::string& branch, const std::string& indu_moty) {
  const std::string database = Session().DatabaseUpper();
  if (database == "TROSKANE" || database == "VELMORUSK") {
    const std::string warehouse = kardex.empty() ? "" : console_form::kardex_warehouse(kardex);
    // Blank parts of the setting are dropped, so "A| |B" yields the types A and B.
    std::vector<std::string> types;
    for (const std::string& t :
         vb::Split(Marn_Generic::GetSetting("TROSKANE_MOTY_ULT_CUSTO_KARDEX"), "|"))
      if (!vb::Trim(t).empty()) types.push_back(vb::Trim(t));
    return console_form::last_kardex_cost(product, warehouse, types).to_double();
  }
  return console_form::last_purchase_cost(product, branch, indu_moty).to_double();
}

void frmManutNF::cmdField_Anal_Click() {
  frmFieldChooser::ShowFor(*this, rptNF_Anal, "17042013_1408");
}

// Sums the listed columns into the footer, then derives the footer markups from those sums.
// Markups cannot be added up: rows of 100 over 50 and 300 over 200 have markups of 100% and 50%,
// but the totals give 400 / 250, which is 60%.
void frmManutNF::Definir_Subtotais_Analitico() {
  struct Total {
    short column;
    const char* format;
  };
  static constexpr Total kTotals[] = {
      {22, "CURRENCY"}, {34, "CURRENCY"}, {33, "CURRENCY"},  {35, "CURRENCY"}, {24, "CURRENCY"},
      {30, "CURRENCY"}, {32, "CURRENCY"}, {20, "#,##0.000"}, {43, "CURRENCY"}, {37, "CURRENCY"},
      {63, "CURRENCY"}, {73, "CURRENCY"}, {69, "CURRENCY"},  {76, "CURRENCY"}, {79, "CURRENCY"}};
  {
    Cls_CodeJock grid_tools;
    for (const Total& t : kTotals) grid_tools.AddSubtotal(t.column, t.format);
    grid_tools.DoSubtotal(rptNF_Anal);
  }
  // Without a footer record there is no place for the markups.
  if (rptNF_Anal.FooterRecords().Count() == 0) return;
  ui::ReportRecord& footer = rptNF_Anal.FooterRecords().Record(0);
  const vb::Currency product_total = cell(footer, 22);
  // Each pair names the markup column and the cost total it is measured against; the price side is
  // the footer of column 22 in each case. A cost total of 0 gives a markup of 0.
  static constexpr std::pair<int, int> kMarkups[] = {{44, 43}, {64, 37}, {65, 63}, {74, 73}};
  for (const auto& [markup_column, cost_column] : kMarkups) {
    const vb::Currency value = markup(product_total, cell(footer, cost_column));
    if (ui::ReportRecordItem* item = footer.find_item(markup_column)) {
      item->SetValue(vb::Variant(value));
      item->SetCaption(percent(value));
      item->SetBold(true);
    }
  }
  // Repeated because the footer captions were changed after the totals were made.
  rptNF_Anal.Populate();
}

}  // namespace invoicing
