/*
 * Gathers the product filters and previews price lists, stock limits, scores and the NCM by CEST
 * list. The family filter works at one of three levels, and the selected level option steers the
 * lookup table, the code width and the field named in the selection formula, so changing level
 * empties the families already picked. Choosing a report refills the sort list, which in turn sets
 * the direction options. On printing, the template name comes from the end of the chosen entry and
 * the price list number from its caption, so the wording of the price list captions matters to the
 * code.
 */
#include "analytics/screens/report_selection/frmProduct_Report.h"

#include <cmath>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/reports/report_selection.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

namespace {

// Serves both as the number of blanks put before the template name in Form_Load and as the length
// chosen_report() passes to entry_tail; a change here affects both sides.
constexpr int kEntryTail = 150;

// Where the families of one level are stored, with the width of the code as typed, not counting
// the company code that precedes it in the key.
struct FamilyTable {
  const char* table;
  const char* key;
  const char* description;
  int width;
};

// The code width grows by two characters per level: 2, 4 and 6. Any level other than 1 or 2 is
// treated as level 3, as family_level() also does.
FamilyTable family_table(int level) {
  switch (level) {
    case 1:
      return {"familyl1", "fal1_pkey", "fal1_desc", 2};
    case 2:
      return {"familyl2", "fal2_pkey", "fal2_desc", 4};
    default:
      return {"familyl3", "fal3_pkey", "fal3_desc", 6};
  }
}

}  // namespace

frmProduct_Report::frmProduct_Report() : ui::Form("frmProduct_Report") {
  SetCaption("Relatório de Produtos");
  perFabricante.SetZeroFill(true);
  perFabricante.SetCodeWidth(6);
  perFamilia.SetZeroFill(true);
  // Matches level 3, the level Form_Load selects; optFam_Click adjusts the width when another
  // level is chosen.
  perFamilia.SetCodeWidth(6);
  perProduto.SetCodeWidth(22);
  txtCod_Inicial.SetMaxLength(22);
  txtCod_Final.SetMaxLength(22);
  txtPontos.SetDecimals(2);
  lay_out();
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  optFam1.Click = [this] { optFam_Click(1); };
  optFam2.Click = [this] { optFam_Click(2); };
  optFam3.Click = [this] { optFam_Click(3); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  perFabricante.Search = [this](std::string& k, bool& f, int m) {
    register_request(perFabricante, "factory", "fact_pkey", "fact_desc", Session().CompanyCode, k,
                     f, m, "fact_code");
  };
  perFamilia.Search = [this](std::string& k, bool& f, int m) { family_search(k, f, m); };
  perProduto.Search = [this](std::string& k, bool& f, int m) {
    product_request(perProduto, k, f, m);
  };
}

void frmProduct_Report::lay_out() {
  ui::Placement(fraFamilia)
      .row()
      .field(optFam1)
      .field(optFam2)
      .field(optFam3)
      .done()
      .field(perFamilia);
  ui::Placement(fraSituacao).row().field(optActive).field(optInactive);
  ui::Placement form(*this);
  form.field("Tipo de Relatório:", cboType);
  form.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  form.field("Fabricante", perFabricante);
  form.wide(fraFamilia);
  form.field("Produto", perProduto);
  form.wide(fraSituacao);
  form.row().field("Faixa de Código", txtCod_Inicial).field("até", txtCod_Final);
  form.row().field("Exibir os Que possuem", cboFaixaPontos).field("Pontos", txtPontos);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
}

void frmProduct_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  optActive.SetValue(true);
  optFam3.SetValue(true);
  optOrder_ASC.SetValue(true);
  cboFaixaPontos.Clear();
  // Index 0 stands for no score condition and has no key. The entries added after it carry the
  // comparison operator as their key, which Montar_Filtro passes on to the formula.
  cboFaixaPontos.AddItem("<QUALQUER PONTUAÇÃO>");
  for (const auto& [caption, op] :
       {std::pair{"MAIOR QUE >", ">"}, std::pair{"MAIOR IGUAL A >=", ">="},
        std::pair{"MENOR QUE <", "<"}, std::pair{"MENOR IGUAL A <=", "<="},
        std::pair{"IGUAL A =", "="}, std::pair{"DIFERENTE DE <>", "<>"}})
    ui::add_keyed(cboFaixaPontos, caption, op);
  cboFaixaPontos.SetListIndex(0);

  const auto entry = [](const std::string& caption, const char* name) {
    return caption + std::string(kEntryTail, ' ') + name;
  };
  cboType.Clear();
  cboType.AddItem(entry("Lista de Preço 1 por Família Nível 3", "Stock_Product_Fam_Price"));
  cboType.AddItem(
      entry("Lista de Preço 1 por Família Nível 3 (MATRICIAL)", "Stock_Product_Price_Matricial"));
  // The four price lists share one template and differ only in the number within the caption,
  // which cmdPrinter_Click reads back. The name in brackets comes from the settings PRICE_1_NAME
  // to PRICE_4_NAME.
  for (int list = 1; list <= 4; ++list)
    cboType.AddItem(entry("Lista de Preço " + std::to_string(list) + " (" +
                              Marn_Generic::GetSetting("PRICE_" + std::to_string(list) + "_NAME") +
                              ")",
                          "Stock_Product_Price"));
  cboType.AddItem(entry("Lista de Estoque Máximo e Mínimo Cadastrado", "Stock_Product_Max_Min"));
  cboType.AddItem(entry("Relação de Pontuação de Produtos", "Stock_Product_Pontuacao"));
  cboType.AddItem(entry("Relação de NCM x CEST", "Product_NCM_CEST"));
  // No report is chosen on opening, and cmdPrinter_Click stops at report_chosen() until one is.
  cboType.SetListIndex(-1);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
}

std::string frmProduct_Report::chosen_report() const {
  return cboType.ListIndex() < 0 ? std::string()
                                 : entry_tail(cboType.List(cboType.ListIndex()), kEntryTail);
}

// Level 3 is the fallback when neither of the first two options is set, so a valid level comes
// back even with no option selected.
int frmProduct_Report::family_level() const {
  return optFam1.Value() ? 1 : optFam2.Value() ? 2 : 3;
}

// The sort list is first reset for every report, then filled with description, code and score for
// the score list alone. cboOrdem_Click comes last because the direction options depend on the
// final content of the sort list.
void frmProduct_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  Habilitar_Filtros(true, true, true, true, true, true);
  if (vb::UCase(chosen_report()) == "STOCK_PRODUCT_PONTUACAO")
    mod_General_Trevandolio::FillSortCombo(
        cboOrdem,
        {vb::Variant("DESCRIÇÃO"), vb::Variant("{Product.prod_desc}"), vb::Variant(1),
         vb::Variant("CÓDIGO"), vb::Variant("{Product.prod_bar__code}"), vb::Variant(1),
         vb::Variant("PONTUAÇÃO"), vb::Variant("{Product.prod_pontuacao}"), vb::Variant(1)});
  cboOrdem_Click();
}

// A filter being switched off is first returned to its neutral state, because Montar_Filtro reads
// the controls without asking whether they are enabled. For the situation that state is active
// products, not all products. The points value itself can stay, as it is ignored while the first
// entry of the operator list is selected.
void frmProduct_Report::Habilitar_Filtros(bool manufacturer, bool family, bool product,
                                          bool situation, bool code_range, bool points) {
  if (!manufacturer) perFabricante.RemoveAll();
  if (!family) {
    perFamilia.RemoveAll();
    optFam3.SetValue(true);
  }
  if (!product) perProduto.RemoveAll();
  if (!situation) optActive.SetValue(true);
  if (!code_range) {
    txtCod_Inicial.SetText("");
    txtCod_Final.SetText("");
  }
  if (!points) cboFaixaPontos.SetListIndex(0);
  perFabricante.SetEnabled(manufacturer);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&perFamilia, &optFam1, &optFam2, &optFam3})
    c->SetEnabled(family);
  perProduto.SetEnabled(product);
  optActive.SetEnabled(situation);
  optInactive.SetEnabled(situation);
  txtCod_Inicial.SetEnabled(code_range);
  txtCod_Final.SetEnabled(code_range);
  cboFaixaPontos.SetEnabled(points);
  txtPontos.SetEnabled(points);
  if (Visible()) cboType.SetFocus();
}

void frmProduct_Report::cboOrdem_Click() {
  sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

// Families already picked are dropped because their keys belong to another level's table, while
// Montar_Filtro would test them against the new level's field.
void frmProduct_Report::optFam_Click(int level) {
  perFamilia.RemoveAll();
  perFamilia.SetCodeWidth(family_table(level).width);
}

// Serves two cases. In search mode the user picks from a window, and otherwise the typed code is
// checked against the table of the current level. Both hand back the full key with its company
// code, while the field shows the code without it.
void frmProduct_Report::family_search(std::string& key, bool& found, int mode) {
  const FamilyTable t = family_table(family_level());
  if (mode == ui::kLookupSearch) {
    Cls_Search_Family search;
    found = false;
    // Cancelling or returning a blank key leaves the caller's key and the field as they were, with
    // found already false.
    if (!search.ShowSearch(family_level()) || vb::Trim(search.FamilyKey()).empty()) return;
    key = vb::Trim(search.FamilyKey());
    // The first two characters are the company part of the key and are not shown: 01000123 appears
    // as 000123.
    perFamilia.SetCode(vb::Mid(key, 3));
    perFamilia.SetDescription(
        vb::Trim(Marn_Generic::LookupValue(t.description, t.table, t.key, key).text_or_empty()));
    found = true;
    return;
  }
  // The company code is put back in front of the typed code, since the tables are keyed by both
  // together.
  const std::string typed = Session().CompanyCode + vb::Trim(perFamilia.Code());
  perFamilia.SetDescription(
      vb::Trim(Marn_Generic::LookupValue(t.description, t.table, t.key, typed).text_or_empty()));
  // The key is read back from the table rather than taken from the typed text, so it becomes empty
  // when no row matches.
  key = vb::Trim(Marn_Generic::LookupValue(t.key, t.table, t.key, typed).text_or_empty());
  // The description decides, so a family stored with a blank description counts as not found.
  found = !perFamilia.Description().empty();
}

std::string frmProduct_Report::Montar_Filtro() {
  SelectionBuilder b;
  const int level = family_level();
  const std::string n = std::to_string(level);
  // The level is part of both the table and the field name; level 2 gives {familyl2.fal2_pkey}.
  b.any_of("{familyl" + n + ".fal" + n + "_pkey}", "", keys_of(perFamilia));
  b.any_of("{product.prod_fact_fkey}", "", keys_of(perFabricante));
  b.any_of("{product.prod_pkey}", "", keys_of(perProduto));
  if (optActive.Value())
    b.equals("{product.prod_type}", "", "2");
  else if (optInactive.Value())
    b.equals("{product.prod_type}", "", "4");
  b.text_range("{product.prod_bar__code}", "", vb::Trim(txtCod_Inicial.Text()),
               vb::Trim(txtCod_Final.Text()));
  // Skipped for index 0, any score. The points field takes two decimals but the comparison uses
  // whole points rounded down, so >= with 12.75 tests for >= 12.
  if (cboFaixaPontos.ListIndex() > 0)
    b.compare("{product.prod_pontuacao}", ui::selected_key(cboFaixaPontos),
              static_cast<long long>(std::floor(txtPontos.Value())));
  return b.formula();
}

void frmProduct_Report::cmdClear_Click() {
  perFabricante.RemoveAll();
  perFamilia.RemoveAll();
  optFam3.SetValue(true);
  // Six characters is the code width of level 3, which the line before the last has just restored.
  perFamilia.SetCodeWidth(6);
  perProduto.RemoveAll();
  txtCod_Inicial.SetText("");
  txtCod_Final.SetText("");
  optActive.SetValue(true);
  if (cboType.ListCount() > 0) cboType.SetListIndex(0);
  if (Visible() && perFabricante.Enabled()) perFabricante.SetFocus();
  cboFaixaPontos.SetListIndex(0);
  txtPontos.SetValue(0);
}

void frmProduct_Report::cmdPrinter_Click() {
  if (!report_chosen(cboType)) return;
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  prepare_preview(report, Caption(), chosen_report() + ".rpt");
  report.SelectionFormula(Montar_Filtro());
  const std::string entry = cboType.List(cboType.ListIndex());
  // The fixed caption text takes 15 characters, so the list number is the sixteenth: "Lista de
  // Preço 3 (...)" gives "3". The two family and matrix price lists also match and send "1". Other
  // captions, such as the stock limits, fail the prefix test and get no f_price.
  const std::string digit = vb::Mid(entry, 16, 1);
  if (vb::Left(entry, 15) == "Lista de Preço " && digit >= "1" && digit <= "4")
    report.AddFormula("f_price", digit);
  // The sort is added from the controls at print time, after the selection and before ShowReport.
  add_chosen_sort(report, cboOrdem, optOrder_ASC, optOrder_DESC);
  report.ShowReport(false, false, false);
}

void frmProduct_Report::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
