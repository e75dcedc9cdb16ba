/*
 * Prints supplier reports from a choice of templates, narrowed by the filters on the form. Loading
 * fills the lists, and choosing a report resets the sort controls and enables the filters.
 * Printing turns the filters into a selection formula and, as a by-product, a readable description
 * kept in a member, which one of the templates prints. Most list filters work by position, with
 * the first entry meaning no restriction, so the order of the entries is part of the logic. Two
 * lookup handlers resolve the supplier and line-of-business codes.
 */
#include "registers/screens/supplier/frmDistributor_Report.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/supplier/supplier_report_store.h"
#include "registers/supplier/supplier_store.h"

namespace registers {

namespace {

// The caption is what the user picks; the name is the entry's key and, with ".rpt" added, the file
// that is opened.
struct Kind {
  const char* caption;
  const char* name;
};
// The name "Cad_Distributor_Synt" is also compared in cmdPrinter_Click, so renaming it here means
// changing it there too.
constexpr Kind kKinds[] = {{"Distribuidor Analítico", "Cad_Distributor_Anal"},
                           {"Distribuidor Sintético", "Cad_Distributor_Synt"},
                           {"Ficha Cadastral do Fornecedor", "Distributor_Card"},
                           {"Envelope", "Distributor_Envelope"}};

using supplier_report::literal;

// The keys of the items chosen in the field, in order.
std::vector<std::string> chosen_keys(const ui::PersistCombo& field) {
  std::vector<std::string> keys;
  for (int i = 0; i < field.ListCount(); ++i) keys.push_back(field.GetPkey(i));
  return keys;
}

// Puts a blank entry first, which means no restriction, and then one entry for each value read.
void fill_distinct(ui::ComboBox& list, const char* column) {
  list.Clear();
  list.AddItem("");
  list.SetListIndex(-1);
  try {
    db::Recordset rs = supplier_record::open_distinct_supplier_values(column);
    // With no rows, or after an error, the index stays at -1. BuildSelectionFormula tests for an
    // index above 0, so that counts as no filter, just like the blank entry.
    if (rs.EOF_()) return;
    for (; !rs.EOF_(); rs.MoveNext()) list.AddItem(rs.Fields(0).Value().text_or_empty());
    list.SetListIndex(0);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmDistributor_Report.LoadCityStateLists()");
  }
}

}  // namespace

frmDistributor_Report::frmDistributor_Report() : ui::Form("frmDistributor_Report") {
  SetCaption(kCaption);
  set_mdi_child(true);
  perDistribuidor.SetCodeWidth(6);
  perDistribuidor.Search = [this](std::string& k, bool& f, int m) {
    perDistribuidor_Search(k, f, m);
  };
  perRamo.SetCodeWidth(5);
  perRamo.Search = [this](std::string& k, bool& f, int m) { perRamo_Search(k, f, m); };
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  optOrder_ASC.SetToolTipText("Ordenação Ascendente");
  optOrder_DESC.SetToolTipText("Ordenação Descendente");

  // Each input is first placed in its own frame; the frames are then arranged on the form below.
  ui::Placement(fraType).field(cboType);
  ui::Placement(fraDistribuidor).field(perDistribuidor);
  ui::Placement(fraCity).field(cboCity);
  ui::Placement(fraState).field(cboState);
  ui::Placement(fraStatus).field(cboStatus);
  ui::Placement(fraCriticidade).field(cboCriticidade);
  ui::Placement(fraTipoFornecedor).field(cboTipoFornecedor);
  ui::Placement(fraRamo).field(perRamo);
  ui::Placement(fraOrdem).row().field(cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  ui::Placement form(*this);
  form.wide(fraType).wide(fraDistribuidor);
  form.row().field(fraCity).field(fraState);
  form.row().field(fraStatus).field(fraCriticidade);
  form.wide(fraTipoFornecedor).wide(fraRamo).wide(fraOrdem);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
}

void frmDistributor_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  LoadCityStateLists();
  cboType.Clear();
  for (const Kind& k : kKinds) ui::add_keyed(cboType, k.caption, k.name);
  // No report is chosen at the start, so template_name() is empty and printing is refused until
  // the user picks one.
  cboType.SetListIndex(-1);
  cboStatus.Clear();
  // BuildSelectionFormula passes the position on as the status: 0 for all, 1 for active, 2 for
  // inactive.
  for (const char* s : {"<TODOS>", "ATIVOS", "INATIVOS"}) cboStatus.AddItem(s);
  cboStatus.SetListIndex(0);
  // "<TODAS>" lists every supplier; "<INDEFINIDA>" those without a criticality.
  cboCriticidade.Clear();
  // The position is one more than the level shown: "1 - ALTA" sits at index 2, because the two
  // general entries come first.
  for (const char* c : {"<TODAS>", "<INDEFINIDA>", "1 - ALTA", "2 - MÉDIA", "3 - BAIXA"})
    cboCriticidade.AddItem(c);
  cboCriticidade.SetListIndex(0);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  // Called directly so that the ascending and descending buttons match the list just refilled.
  cboOrdem_Click();
  cboTipoFornecedor.Clear();
  // Both fixed entries have an empty key and are told apart by position alone: 0 for every type, 1
  // for suppliers without one. The types read below start at index 2.
  ui::add_keyed(cboTipoFornecedor, "<TODOS>", "");
  ui::add_keyed(cboTipoFornecedor, "<INDEFINIDO>", "");
  cboTipoFornecedor.SetListIndex(0);
  try {
    // Field 0 is the key and field 1 the text shown, both trimmed. An error on the way keeps the
    // fixed entries and those already added.
    for (db::Recordset rs = supplier_record::open_supplier_types(); !rs.EOF_(); rs.MoveNext())
      ui::add_keyed(cboTipoFornecedor, vb::Trim(rs.Fields(1).Value().text_or_empty()),
                    vb::Trim(rs.Fields(0).Value().text_or_empty()));
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmDistributor_Report.Form_Load()");
  }
}

void frmDistributor_Report::LoadCityStateLists() {
  fill_distinct(cboCity, "dist_city");
  fill_distinct(cboState, "dist_stat");
}

// Empty text stands for "no report chosen", which both cboType_Click and cmdPrinter_Click test.
std::string frmDistributor_Report::template_name() const {
  return cboType.ListIndex() < 0 ? std::string() : ui::selected_key(cboType);
}

// The sort list is reset on each click, but the filters are touched only once a report is chosen.
// All six are then enabled, whichever template it is.
void frmDistributor_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
  if (template_name().empty()) return;
  SetFilterScheme(true, true, true, true, true, true);
}

// A filter switched off is also emptied, so that it cannot go on narrowing the report while the
// user is unable to change it.
void frmDistributor_Report::SetFilterScheme(bool supplier, bool city, bool state, bool status,
                                            bool criticality, bool line_of_business) {
  if (!supplier) perDistribuidor.RemoveAll();
  // Going back to entry 0 removes the restriction. An empty list has no entry 0, hence the count
  // test.
  for (auto [list, on] : {std::pair{&cboCity, city}, std::pair{&cboState, state},
                          std::pair{&cboStatus, status}, std::pair{&cboCriticidade, criticality}})
    if (!on && list->ListCount() > 0) list->SetListIndex(0);
  if (!line_of_business) perRamo.RemoveAll();
  perDistribuidor.SetEnabled(supplier);
  cboCity.SetEnabled(city);
  cboState.SetEnabled(state);
  cboStatus.SetEnabled(status);
  cboCriticidade.SetEnabled(criticality);
  perRamo.SetEnabled(line_of_business);
  cboType.SetFocus();
}

void frmDistributor_Report::cboOrdem_Click() {
  // Index 0 and no choice at all both count as the standard order, which is fixed to ascending
  // with both direction buttons locked.
  const bool standard = cboOrdem.ListIndex() <= 0;
  if (standard) optOrder_ASC.SetValue(true);
  optOrder_ASC.SetEnabled(!standard);
  optOrder_DESC.SetEnabled(!standard);
}

// Returns the formula and rebuilds filter_description_ on the way, so the description is current
// only after this call.
std::string frmDistributor_Report::BuildSelectionFormula() {
  supplier_report::ReportFilters filters;
  std::string& d = filter_description_;
  // Emptied first, or the parts from an earlier print would be repeated in front of the new ones.
  d.clear();
  // The chosen suppliers go into the filters but add nothing to the description.
  filters.supplier_keys = chosen_keys(perDistribuidor);
  // Above 0 leaves out both the blank entry and a list without a choice, so the optional city
  // stays unset in those cases.
  if (cboCity.ListIndex() > 0) {
    filters.city = cboCity.List(cboCity.ListIndex());
    d += "[CIDADE:" + *filters.city + "] ";
  }
  if (cboState.ListIndex() > 0) {
    filters.state = cboState.List(cboState.ListIndex());
    d += "[UF:" + *filters.state + "] ";
  }
  filters.status = cboStatus.ListIndex();
  if (filters.status == 1)
    d += "[STATUS: Ativo] ";
  else if (filters.status == 2)
    d += "[STATUS: Inativo] ";
  // Passed on as a position, not as a level: choosing "2 - MÉDIA" gives 3.
  filters.criticality = cboCriticidade.ListIndex();
  if (filters.criticality > 0)
    d += "[CRITICIDADE: " + cboCriticidade.List(filters.criticality) + "] ";
  // Position 1 asks for suppliers without a type and needs no key; a key is read only from 2 on,
  // where the stored types begin.
  filters.type = cboTipoFornecedor.ListIndex();
  if (filters.type == 1) {
    d += "[TIPO FORNECEDOR: <INDEFINIDO>] ";
  } else if (filters.type > 1) {
    filters.type_key = ui::selected_key(cboTipoFornecedor);
    d += "[TIPO FORNECEDOR: " + cboTipoFornecedor.List(filters.type) + "] ";
  }
  if (perRamo.ListCount() > 0) {
    filters.line_of_business_keys = chosen_keys(perRamo);
    std::string names;
    // The comma goes before each name but the first, so two entries read "[RAMOS: A, B] ".
    for (const ui::PersistEntry& e : perRamo.entries())
      names += (names.empty() ? "" : ", ") + e.description;
    d += "[RAMOS: " + names + "] ";
  }
  return supplier_report::selection_formula(filters);
}

void frmDistributor_Report::cmdPrinter_Click() {
  const std::string name = template_name();
  if (name.empty()) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbInformation, core::kAppTitle);
    return;
  }
  // Lasts until the method ends, so the message stays up while the report is built and opened.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  try {
    Cls_Crystal report;
    report.WindowTitle(std::string(kCaption) + " - PREVIEW");
    report.WindowState(2);
    report.Report_Filename(name + ".rpt");
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory", nullptr, {}, {}));
    // Must come before the description is used below, because this call is what fills it.
    report.SelectionFormula(BuildSelectionFormula());
    // Only this template is given the filter description, passed through literal() to become a
    // text within a formula.
    if (vb::UCase(name) == "CAD_DISTRIBUTOR_SYNT")
      report.AddFormula("f_filter_desc", literal(filter_description_));
    report.ShowReport(false, false, false);
  } catch (...) {
    // Ended by hand so that the busy message is gone before the error is reported.
    busy.end();
    Marn_Generic::HandleError(true, false, "frmDistributor_Report.cmdPrinter_Click()");
    return;
  }
}

// Empties the supplier and line-of-business fields and sets city and state back to blank; the
// other choices stay as they are.
void frmDistributor_Report::cmdClear_Click() {
  perDistribuidor.RemoveAll();
  perRamo.RemoveAll();
  for (ui::ComboBox* list : {&cboCity, &cboState})
    if (list->ListCount() > 0) list->SetListIndex(0);
  perDistribuidor.SetFocus();
}

void frmDistributor_Report::cmdClose_Click() { Unload(); }

// Serves two modes, a typed code and the search window. Any other mode returns with key and found
// untouched.
void frmDistributor_Report::perDistribuidor_Search(std::string& key, bool& found, int mode) {
  auto lookup = [](const char* column, const std::string& k) {
    return Marn_Generic::LookupValue(column, "Distributor", "dist_pkey", k).text_or_empty();
  };
  if (mode == ui::kLookupCode) {
    // The typed code is padded to the field's width before the key is formed: 123 becomes 000123,
    // and the company code goes in front. Without the padding the key would not match the stored
    // one.
    perDistribuidor.SetCode(
        Voq_Proc::ZeroFill(perDistribuidor.Code(), perDistribuidor.CodeWidth()));
    key = Session().CompanyCode + perDistribuidor.Code();
    // An unknown key gives an empty description, which is what makes found false at the end.
    perDistribuidor.SetDescription(lookup("dist_desc", key));
  } else if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Distributor";
    search.SearchField = "dist_desc";
    search.ReturnField = "dist_pkey";
    // A cancelled search changes neither the key nor the field.
    if (search.ShowSearch("", false) && !search.GenericPkey().empty()) {
      key = search.GenericPkey();
      perDistribuidor.SetCode(lookup("dist_code", key));
      perDistribuidor.SetDescription(lookup("dist_desc", key));
    }
  } else {
    return;
  }
  // After a cancelled search this reflects the description the field already had.
  found = !perDistribuidor.Description().empty();
}

// Works like perDistribuidor_Search, but on the lines of business and with a code width of 5, so
// 42 becomes 00042.
void frmDistributor_Report::perRamo_Search(std::string& key, bool& found, int mode) {
  auto lookup = [](const char* column, const std::string& k) {
    return Marn_Generic::LookupValue(column, "Ramos", "ramo_pkey", k).text_or_empty();
  };
  if (mode == ui::kLookupCode) {
    perRamo.SetCode(Voq_Proc::ZeroFill(perRamo.Code(), perRamo.CodeWidth()));
    key = Session().CompanyCode + perRamo.Code();
    perRamo.SetDescription(lookup("ramo_desc", key));
  } else if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Ramos";
    search.SearchField = "ramo_desc";
    search.ReturnField = "ramo_pkey";
    if (search.ShowSearch("", false) && !search.GenericPkey().empty()) {
      key = search.GenericPkey();
      // The search returns only the key, so code and description are read back from the table to
      // fill the field.
      perRamo.SetCode(lookup("ramo_code", key));
      perRamo.SetDescription(lookup("ramo_desc", key));
    }
  } else {
    return;
  }
  found = !perRamo.Description().empty();
}

}  // namespace registers
