/*
 * Gathers report filters from a form and turns them into one condition written twice, in the
 * report's formula language and in SQL. Form_Load fills the lists, filters() reads the controls
 * into a BuyReportFilter, and buy_report_condition builds both texts from it. Printing then uses
 * one of them: a report with its own query gets the SQL through buy_report_query, and one without
 * gets the formula as its selection. A new filter therefore has to be added in both languages, or
 * reports of the two kinds would select different rows.
 */
#include "purchasing/screens/buy_orders/browse/frm_Buy_Report.h"

#include <fmt/format.h>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/literal.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/browse/buy_order_browse_store.h"
#include "purchasing/screens/buy_orders/browse/supplier_field.h"
#include "purchasing/screens/requisitions/product_field.h"

namespace purchasing {

namespace {

// A report-language string literal: the text between single quotes, each quote doubled.
std::string literal(const std::string& text) {
  std::string out = "'";
  // For example, O'Neil becomes 'O''Neil', so a quote in the value does not end the literal early.
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}
std::string sql(const std::string& text) { return db::quote_text(text); }

// Gives the arguments of the formula function DATE, as plain numbers without leading zeros; iso
// serves the SQL side and dmy the text people read.
std::string ymd(vb::DateTime d) { return fmt::format("{},{},{}", d.year(), d.month(), d.day()); }
std::string dmy(vb::DateTime d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}
std::string iso(vb::DateTime d) {
  return fmt::format("{:04}-{:02}-{:02}", d.year(), d.month(), d.day());
}

}  // namespace

// An unset filter adds nothing, so with no filters both texts stay empty and select everything.
BuyReportCondition buy_report_condition(const BuyReportFilter& f) {
  BuyReportCondition c;
  // Takes both halves in one call so that neither text misses a condition. The AND is written only
  // when something is already there: site A and product P give two comparisons with one AND
  // between them.
  auto add = [&c](const std::string& formula, const std::string& condition) {
    c.formula += (c.formula.empty() ? "" : " AND ") + formula;
    c.sql += (c.sql.empty() ? "" : " AND ") + condition;
  };
  if (!f.site.empty())
    add("{buy_order.buyo_site} = " + literal(f.site), "buyo_site = " + sql(f.site));
  if (!f.movement_type.empty())
    add("{buy_order.buyo_moty_fkey} = " + literal(f.movement_type),
        "buyo_moty_fkey = " + sql(f.movement_type));
  if (!f.suppliers.empty()) {
    // Suppliers 10 and 20 become an OR of two comparisons in the formula and IN ('10', '20') in
    // SQL. The brackets around the OR are needed because AND binds tighter and would otherwise tie
    // the other filters to a single supplier.
    std::string any, in;
    for (const std::string& s : f.suppliers) {
      any += (any.empty() ? "" : " OR ") + ("{buy_order.buyo_dist_fkey} = " + literal(s));
      in += (in.empty() ? "" : ", ") + sql(s);
    }
    add("(" + any + ")", "buyo_dist_fkey IN (" + in + ")");
  }
  if (!f.product.empty())
    add("{buy_order_iten.buoi_prod_fkey} = " + literal(f.product),
        "buoi_prod_fkey = " + sql(f.product));
  // The text is trimmed before the test, so a field holding only spaces counts as no filter.
  if (const std::string doc = vb::Trim(f.document); !doc.empty())
    add("{buy_order_iten.buoi_sell_code} = " + literal(doc), "buoi_sell_code = " + sql(doc));
  // In SQL a null import flag counts as not imported. Origin 0 matches neither test and leaves
  // both kinds in.
  if (f.origin == 1) add("{buy_order.buyo_impo} = False", "COALESCE(buyo_impo, 0) = 0");
  if (f.origin == 2) add("{buy_order.buyo_impo} = True", "buyo_impo = 1");
  // Without a start date there is no period at all, and the end date is ignored.
  if (f.from) {
    // The end date covers its whole day: the dates carry their time.
    const vb::DateTime next = vb::DateAdd("d", 1, f.to.date_part());
    // This field and the column below must name the same date: delivery is kept on the item,
    // registration on the order.
    const char* field =
        f.by_delivery ? "buy_order_iten.buoi_deli_date" : "buy_order.buyo_regi_date";
    const char* column = f.by_delivery ? "buoi_deli_date" : "buyo_regi_date";
    // Doubled braces print one brace and {0} is the name, so {{{0}}} yields the field within
    // braces. The range excludes its end: from the 1st to the 30th tests for the 1st or later and
    // before the 31st.
    add(fmt::format("{{{0}}} >= DATE({1}) AND {{{0}}} < DATE({2})", field, ymd(*f.from), ymd(next)),
        fmt::format("{0} >= '{1}' AND {0} < '{2}'", column, iso(*f.from), iso(next)));
  }
  // Only these three letters get into the text, so they need no quote doubling. The zero that
  // stands for all types adds nothing.
  if (f.type == 'E' || f.type == 'V' || f.type == 'I')
    add(std::string("{buy_order_iten.buoi_type} = '") + f.type + "'",
        std::string("buoi_type = '") + f.type + "'");
  return c;
}

// Appends to the end of the stored query, which must therefore finish where a condition can
// follow, with no ORDER BY of its own.
std::string buy_report_query(const std::string& query, const std::string& condition,
                             const std::string& order) {
  std::string out = query;
  if (!condition.empty())
    out += (vb::UCase(query).find("WHERE") == std::string::npos ? " WHERE " : " AND ") + condition;
  if (!order.empty()) out += " ORDER BY " + order;
  return out;
}

// Sets up the controls, their handlers and the layout only; the lists are filled later, in
// Form_Load.
frm_Buy_Report::frm_Buy_Report() : ui::Form("frm_Buy_Report") {
  SetCaption(kCaption);
  set_mdi_child(true);
  cboType.SetFontName("Consolas");
  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  cboOrdem.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  optOrder_ASC.SetToolTipText("Ordenação Ascendente");
  optOrder_DESC.SetToolTipText("Ordenação Descendente");
  // The check box lets the start date be left out, which filters() passes on as an empty date and
  // so as no period.
  dtpEmissaoInicio.SetCheckBox(true);
  // The key and the found flag are passed by reference, so the lookup's answer goes back to the
  // field through them.
  perDistribuidor.Search = [this](std::string& k, bool& f, int m) {
    perDistribuidor_Search(k, f, m);
  };
  perProduto.Search = [this](std::string& k, bool& found, int mode) {
    resolve_product(perProduto, k, found, mode);
  };
  cboType.Click = [this] { cboType_Click(); };
  dtpEmissaoInicio.Click = [this] { dtpEmissaoFinal.SetEnabled(true); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
  ui::Placement(fraTipo)
      .field(cboType)
      .row()
      .field("Ordenado por:", cboOrdem)
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement(fraMovimento).field(cboMovimentType);
  ui::Placement(fraDistribuidor).field(perDistribuidor);
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraDocumento).field(txtDoc_Requisitante);
  ui::Placement(fraOutros)
      .row()
      .field("Tipo:", cboTipo)
      .field("Origem:", cboOrigem)
      .row()
      .field(optEmissao)
      .field(optEntrega)
      .field("Período:", dtpEmissaoInicio)
      .field("a", dtpEmissaoFinal);
  ui::Placement(*this)
      .wide(fraTipo)
      .field("Filial:", cboFilial)
      .row()
      .field(fraMovimento)
      .field(fraDocumento)
      .done()
      .wide(fraDistribuidor)
      .wide(fraProduto)
      .wide(fraOutros)
      .buttons({cmdPrinter, cmdClear, cmdClose});
  // Each group of options is chosen once the frames hold them.
  optOrder_ASC.SetValue(true);
  optEmissao.SetValue(true);
}

// The lists read from the database are filled inside the try. If that fails and the handler
// returns, the dates and fixed lists below are still set.
void frm_Buy_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  try {
    mod_Shared::FillBranchCombo(cboFilial, true);
    cboMovimentType.Clear();
    // The entry for all types comes first with an empty key, because filters() takes index 0 as no
    // restriction.
    ui::add_keyed(cboMovimentType, "<TODOS>", "");
    for (const auto& m : buy_orders::browse::inbound_movement_types(Session().Connection()))
      ui::add_keyed(cboMovimentType, m.text, m.key);
    cboMovimentType.SetListIndex(0);
    Marn_Generic::FillReportList(cboType, Name());
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Buy_Report.Form_Load()");
  }
  dtpEmissaoInicio.SetValue(vb::Date());
  dtpEmissaoFinal.SetValue(vb::Date());
  cboTipo.Clear();
  // The order matters: filters() turns positions 1, 2 and 3 into E, V and I.
  for (const char* t : {"<TODOS>", "ESTOQUE", "VENDA", "USO INTERNO"}) cboTipo.AddItem(t);
  cboTipo.SetListIndex(0);
  cboOrigem.Clear();
  // The position itself is used as the origin, 1 for national and 2 for imported, so these entries
  // must not be reordered.
  for (const char* o : {"<TODOS>", "NACIONAIS", "IMPORTADOS"}) cboOrigem.AddItem(o);
  cboOrigem.SetListIndex(0);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
}

// Takes a snapshot of the controls. In the lists, index 0 and the -1 of no selection both leave
// the filter unset.
BuyReportFilter frm_Buy_Report::filters() const {
  BuyReportFilter f;
  if (cboFilial.ListIndex() > 0) f.site = mod_Shared::BranchCodeOf(cboFilial);
  if (cboMovimentType.ListIndex() > 0) f.movement_type = ui::selected_key(cboMovimentType);
  for (int i = 0; i < perDistribuidor.ListCount(); ++i)
    f.suppliers.push_back(perDistribuidor.GetPkey(i));
  // A product key counts only when the field also has a description; without one it is ignored.
  if (!perProduto.Description().empty()) f.product = vb::Trim(perProduto.Key());
  f.document = txtDoc_Requisitante.Text();
  f.origin = cboOrigem.ListIndex() > 0 ? cboOrigem.ListIndex() : 0;
  static constexpr char kTypes[] = {0, 'E', 'V', 'I'};
  // The upper bound keeps the index inside the four entries of kTypes. Position 2, for instance,
  // gives V.
  if (cboTipo.ListIndex() > 0 && cboTipo.ListIndex() < 4) f.type = kTypes[cboTipo.ListIndex()];
  f.by_delivery = optEntrega.Value();
  f.from = dtpEmissaoInicio.Value();
  // An end date left without a value falls back to today.
  f.to = dtpEmissaoFinal.Value().value_or(vb::Date());
  return f;
}

void frm_Buy_Report::cboType_Click() {
  // Each change of report rebuilds the sort list, so a choice made for the previous report does
  // not carry over.
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &perDistribuidor, &perProduto, &optEmissao, &optEntrega, &dtpEmissaoInicio,
           &dtpEmissaoFinal, &cboTipo, &cboOrigem})
    c->SetEnabled(true);
  Voq_Proc::SafeSetFocus(&cboType);
}

void frm_Buy_Report::cmdPrinter_Click() {
  // No report chosen means index -1, and the method leaves before the busy message starts.
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbInformation, core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  try {
    std::string formula, query, order, file, before, after;
    // Fills the six strings for the chosen report. Whether query comes back empty decides below
    // which of the two conditions is used.
    Marn_Generic::GetReportCustomization(cboType, Name(), formula, query, order, file, before,
                                         after);
    Cls_Crystal report;
    report.WindowTitle(std::string(kCaption) + " - PREVIEW");
    report.WindowState(2);
    report.Report_Filename(file);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    // Read once, so the period printed on the report and the condition come from the same values.
    const BuyReportFilter f = filters();
    // The inner single quotes are part of the text, because the value is itself a formula and has
    // to be a string literal in that language.
    report.AddFormula("f_Periodo", f.from ? "'Período de " + dmy(*f.from) + " a " + dmy(f.to) + "'"
                                          : "'Nenhum Período foi Especificado'");
    const BuyReportCondition c = buy_report_condition(f);
    if (query.empty()) {
      // The report's own formula and the filters are joined with AND only when both exist; if one
      // is empty the other stands alone, which avoids a dangling AND.
      report.SelectionFormula(formula.empty()               ? c.formula
                              : vb::Trim(c.formula).empty() ? formula
                                                            : formula + " AND " + c.formula);
    } else {
      // The selection is emptied because the filters go into the SQL on this path.
      report.SelectionFormula("");
      report.SQLQuery(buy_report_query(query, c.sql, order));
    }
    report.ShowReport(false, false, false);
  } catch (...) {
    // The busy state is ended first, so that it is already over when the error is handled.
    busy.end();
    Marn_Generic::HandleError(true, false, "frm_Buy_Report.cmdPrinter_Click()");
  }
}

void frm_Buy_Report::cmdClear_Click() {
  perDistribuidor.RemoveAll();
  perProduto.ClearField();
  cboTipo.SetListIndex(0);
  cboOrigem.SetListIndex(0);
  // This list can be empty if Form_Load failed before filling it, and then there is no first entry
  // to select. The two lists above have fixed entries and need no such test.
  if (cboMovimentType.ListCount() > 0) cboMovimentType.SetListIndex(0);
  optEmissao.SetValue(true);
  dtpEmissaoInicio.SetValue(vb::Date());
  dtpEmissaoFinal.SetValue(vb::Date());
}

// Only forwards to resolve_supplier, which answers through key and found.
void frm_Buy_Report::perDistribuidor_Search(std::string& key, bool& found, int mode) {
  resolve_supplier(perDistribuidor, key, found, mode);
}

}  // namespace purchasing
