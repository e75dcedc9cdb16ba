/*
 * Runs the stock position report screen: it offers the installation's templates, turns the filters
 * into a record selection and previews the result. Choosing a template looks it up in a fixed
 * table, which decides the filters switched off, the sort list and the preparation needed.
 * Build_Selection_Formula reads the controls directly, so Enable_Filters must reset what it
 * disables. Printing goes in a fixed order: stock initialisation, selection, sort, preparation of
 * work data, the named function before, the preview, the named function after. The retroactive
 * rows are tied to the workstation name, which the preparation and the selection must share.
 */
#include "analytics/screens/report_selection/frmStock_Report.h"

#include <optional>

#include "analytics/report_selection/stock_report_store.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/store/product_purchase_figures_store.h"
#include "purchasing/replenishment/stock_report_need_store.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/queries/retroactive_position_store.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace analytics::report_selection {

namespace {

// Key under which the report list and the stored report customization are looked up, so both calls
// must pass the same name.
constexpr const char* kForm = "frmStock_Report";
// Handed to entry_tail by chosen_report to take the template's file name out of a list caption.
constexpr int kEntryTail = 90;
// Has to stay the first unit entry: the unit condition is added only for an index above 0.
constexpr const char* kAllUnits = "<TODOS>";
// The leading "<<" is what type_keys recognises; a caption without it would be read as an ordinary
// product type.
constexpr const char* kNoType = "<< SEM TIPO DE PRODUTO DEFINIDO >>";
// The same table name is also written out in full in sort_list and in the workstation condition,
// so a rename has to reach all of them.
constexpr const char* kRetroTable = "Report_Stock_Retroative_Position";

// MaxMin passes f_tipo to the report, Retroactive asks for a day and fills the retroactive rows,
// Need prepares the purchase need. None goes straight on to the named functions and the preview.
enum class Step { None, MaxMin, Retroactive, Need };

// What the form does for a template it knows: the filter groups it switches off, the sort
// list it offers (0 none, 1 list A, 2 list B) and the step before the preview.
struct KnownTemplate {
  // Compared without regard to case, and also the file name that the preview opens.
  const char* file;
  // True where the balance options go back to optTodos and are disabled, so no balance condition
  // reaches the selection.
  bool balance_off;
  bool location_off;
  int sort_list;
  Step step;
};

// Listing a template here does not put it in cboType, which FillReportList fills. A file without a
// row still prints, with every filter on, no sort list and no preparation step.
constexpr KnownTemplate kTemplates[] = {
    {"Stock_Simple_Position.rpt", false, false, 0, Step::None},
    {"Stock_Anal_Fact_Prod.rpt", true, false, 0, Step::None},
    {"Stock_Anal_Fal1_Prod.rpt", true, false, 0, Step::None},
    {"Stock_Anal_Fal2_Prod.rpt", true, false, 0, Step::None},
    {"Stock_Anal_Fal3_Prod.rpt", true, false, 0, Step::None},
    {"Stock_Stock_Sell_Value.rpt", false, false, 0, Step::None},
    {"Stock_Stock_Sell_Value_Avg.rpt", false, false, 0, Step::None},
    {"Stock_Stock_Max_Min.rpt", false, false, 0, Step::MaxMin},
    {"Stock_Stock_Max_Min_Matricial.rpt", false, false, 0, Step::MaxMin},
    {"Product_Inventory_Sheet.rpt", true, false, 0, Step::None},
    {"Product_Inventory_Sheet_Mod2.rpt", true, false, 0, Step::None},
    {"Product_Inventory_Sheet_Mod3.rpt", true, false, 0, Step::None},
    {"Product_Inventory_Sheet_Mod4.rpt", true, false, 0, Step::None},
    {"Product_Inventory_Sheet_Avg.rpt", true, false, 0, Step::None},
    {"Product_Inventory_Sheet_Matricial.rpt", true, false, 0, Step::None},
    {"Stock_Product_Balance_1.rpt", false, false, 0, Step::None},
    {"Stock_Product_Balance_1_15072008.rpt", false, false, 0, Step::None},
    {"Stock_Product_Disponivel.rpt", false, false, 0, Step::None},
    {"Stock_Product_Balance_1_Avg.rpt", false, false, 1, Step::None},
    {"Stock_Product_Balance_2.rpt", false, false, 0, Step::None},
    {"Stock_Product_Balance_Retroative.rpt", false, false, 0, Step::Retroactive},
    {"Stock_Product_Balance_Retroative_Cust.rpt", false, false, 0, Step::Retroactive},
    {"Stock_Product_Balance_Retroative_Cust_Avg.rpt", false, false, 2, Step::Retroactive},
    {"Stock_Product_Balance_Retroative_Cust_Avg_Tipr_Anal.rpt", false, false, 0, Step::Retroactive},
    {"Stock_Product_Balance_Retroative_Cust_Avg_Tipr_Synt.rpt", false, false, 0, Step::Retroactive},
    {"Stock_Necessidade_Compra.rpt", true, true, 0, Step::None},
    {"Stock_Necessidade_Compra_Bruto_Interm.rpt", true, true, 0, Step::Need},
    {"Stock_Necessidade_Compra_Teste.rpt", true, true, 0, Step::None},
    {"Stock_Necessidade_Compra_Fact.rpt", true, true, 0, Step::None},
    {"Stock_Necessidade_Compra_Anal.rpt", true, true, 0, Step::None},
    {"Stock_Necessidade_Compra_Repo_Max.rpt", true, true, 0, Step::None},
    {"Stock_Necessidade_Compra_Bruto_Interm_Forn.rpt", true, true, 0, Step::Need},
    {"Stock_Product_Empenhos.rpt", true, false, 0, Step::None},
};

// An empty file name matches no row, so callers get nullopt both for no choice and for an unlisted
// template, and treat the two alike.
std::optional<KnownTemplate> known(const std::string& file) {
  for (const KnownTemplate& t : kTemplates)
    if (vb::UCase(t.file) == vb::UCase(file)) return t;
  return std::nullopt;
}

// Goes by part of the name rather than by kTemplates, so a new purchase-need template gets its
// fields renamed even before it has a row.
bool purchase_need(const std::string& file) {
  return vb::InStr(vb::UCase(file), "STOCK_NECESSIDADE_COMPRA") > 0;
}

// Returns a flat list of triples, caption, field and 1, so five sort choices give fifteen values.
// Any number but 1 yields the retroactive fields, which is why the caller must keep 0 away.
std::vector<vb::Variant> sort_list(int list) {
  // Cost and balance come from the product and a report formula in list 1, but from the
  // retroactive rows in list 2; the other three fields are common to both.
  const char* cost = list == 1 ? "{Product.prod_avge_buy__pric}"
                               : "{Report_Stock_Retroative_Position.stre_custo_medio}";
  const char* balance =
      list == 1 ? "{@f_saldo_total}" : "{Report_Stock_Retroative_Position.stre_saldo}";
  std::vector<vb::Variant> out;
  for (const auto& [caption, field] :
       {std::pair<const char*, const char*>{"CÓDIGO", "{Product.prod_bar__code}"},
        {"DESCRIÇÃO", "{Product.prod_desc}"},
        {"CUSTO MÉDIO", cost},
        {"SALDO FÍSICO", balance},
        {"CUSTO TOTAL", "{@f_CustoTotal}"}}) {
    out.emplace_back(caption);
    out.emplace_back(field);
    out.emplace_back(1);
  }
  return out;
}

// Splits the chosen types into keys and the separate wish for products without a type. With
// kNoType and a type keyed 7 in the list, it returns {"7"} and sets without_type; an empty list
// gives no keys and false.
std::vector<std::string> type_keys(const ui::ComboBox& list, bool& without_type) {
  std::vector<std::string> keys;
  without_type = false;
  for (int i = 0; i < list.ListCount(); ++i) {
    if (vb::Left(list.List(i), 2) == "<<")
      without_type = true;
    else
      keys.push_back(ui::key_of(list, i));
  }
  return keys;
}

}  // namespace

// Prepares what stays the same for the life of the form; lists and default choices wait for
// Form_Load.
frmStock_Report::frmStock_Report() : ui::Form(kForm) {
  SetCaption("Relatório de Posição de Estoque");
  tabEstoque.SetTabCaption(0, "&Filtros Principais");
  tabEstoque.SetTabCaption(1, "Mais Filtros - &1");
  tabEstoque.SetTabCaption(2, "Mais Filtros - &2");
  perFamilia.SetZeroFill(true);
  perFamilia.SetCodeWidth(6);
  perFabricante.SetZeroFill(true);
  perFabricante.SetCodeWidth(6);
  perProduto.SetCodeWidth(22);
  txtCod_Inicial.SetMaxLength(22);
  txtCod_Final.SetMaxLength(22);
  txtDescricao.SetMaxLength(90);
  txtLocalizacao.SetMaxLength(50);
  lblDescricao_Nota.SetCaption(
      "Utilize o coringa % no começo ou no final para que filtro funcione.");
  // Copies the wildcard hint, so it must come after that caption has been set.
  lblLocalizacao_Nota.SetCaption(lblDescricao_Nota.Caption());
  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  cboOrdem.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  lay_out();
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  search_product_filters(perFamilia, perFabricante, perProduto);
}

// Each frame receives its own fields, then the frames go on their tab page, and last the tab and
// the report frame go on the form. Page numbers 0 to 2 match the captions set in the constructor.
void frmStock_Report::lay_out() {
  ui::Placement(fraAlmoxarifado).field(cboAlmoxarifados);
  ui::Placement(fraFamilia).field(perFamilia);
  ui::Placement(fraFabricante).field(perFabricante);
  ui::Placement(fraProduto).field(perProduto).row().field(chkMontados).field(chkConfec);
  ui::Placement(fraTipoProduto)
      .row()
      .field(cboTipo_Produto)
      .field(cmdAdicionar)
      .field(cmdRemover)
      .field(cboTipo_Produto_Selecionado);
  ui::Placement main(tabEstoque, 0);
  main.wide(fraAlmoxarifado).wide(fraFamilia).wide(fraFabricante).wide(fraProduto);
  main.wide(fraTipoProduto);

  ui::Placement(fraNatureza)
      .row()
      .field(optNatureza_Todos)
      .field(optNatureza_Produtos)
      .field(optNatureza_Servicos);
  ui::Placement(fraCodigo).row().field(txtCod_Inicial).field("até", txtCod_Final);
  ui::Placement(fraDescricao).field(txtDescricao).field(lblDescricao_Nota);
  ui::Placement(fraReposicao).field(chkMinimo).field(chkMaximo);
  ui::Placement(fraSituacao).row().field(optActive).field(optInactive);
  ui::Placement(fraPosicao).field(optTodos).field(optComSaldo).field(optSemSaldo);
  ui::Placement(fraUnidade).field(cboUnidadeMedida);
  ui::Placement more(tabEstoque, 1);
  more.wide(fraNatureza).row().field(fraCodigo).field(fraSituacao).done();
  more.wide(fraDescricao).row().field(fraReposicao).field(fraPosicao).done();
  more.wide(fraUnidade);

  ui::Placement(fraLocalizacao).field(txtLocalizacao).field(lblLocalizacao_Nota);
  ui::Placement(tabEstoque, 2).wide(fraLocalizacao);

  ui::Placement(fraTipo)
      .field(cboType)
      .row()
      .field("Ordenado por:", cboOrdem)
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement form(*this);
  form.wide(tabEstoque).wide(fraTipo).buttons({cmdClear, cmdPrinter, cmdClose});
}

// Clearing comes first so that the lists and defaults set afterwards survive it.
void frmStock_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Voq_Proc::ClearFields(*this);
  stock::LoadCombo_Almoxarifados_New(cboAlmoxarifados, "", {}, "");
  // With no warehouse loaded nothing is selected, and cmdPrinter_Click then refuses to print.
  if (cboAlmoxarifados.ListCount() > 0) cboAlmoxarifados.SetListIndex(0);
  cboUnidadeMedida.Clear();
  cboUnidadeMedida.AddItem(kAllUnits);
  for (const auto& [key, text] : stock_report::unit_entries())
    ui::add_keyed(cboUnidadeMedida, text, key);
  cboUnidadeMedida.SetListIndex(0);
  cboTipo_Produto.Clear();
  cboTipo_Produto.AddItem(kNoType);
  for (const auto& [key, text] : stock_report::product_type_entries())
    ui::add_keyed(cboTipo_Produto, text, key);
  // Selects an entry in the source list only. The filter reads cboTipo_Produto_Selecionado, which
  // starts empty.
  cboTipo_Produto.SetListIndex(0);
  cboTipo_Produto_Selecionado.Clear();
  Marn_Generic::FillReportList(cboType, kForm);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  optNatureza_Produtos.SetValue(true);
  optActive.SetValue(true);
  optTodos.SetValue(true);
  optOrder_ASC.SetValue(true);
  // Brings the direction buttons in line with the sort list just emptied.
  cboOrdem_Click();
  tabEstoque.SetTab(0);
}

std::string frmStock_Report::chosen_report() const {
  return cboType.ListIndex() < 0 ? std::string()
                                 : entry_tail(cboType.List(cboType.ListIndex()), kEntryTail);
}

// Strips the braces from the list key, so "{AB}" becomes "AB", the form used in the selection and
// by both preparation steps.
std::string frmStock_Report::warehouse_key() const {
  return vb::Replace(vb::Replace(ui::selected_key(cboAlmoxarifados), "{", ""), "}", "");
}

// Empties the sort list before the lookup, so a choice from the previous template cannot carry
// over to one that has no such field.
void frmStock_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  const std::optional<KnownTemplate> t = known(chosen_report());
  const bool balance_off = t ? t->balance_off : false;
  const bool location_off = t ? t->location_off : false;
  // Only balance and location ever vary here. Stock_Necessidade_Compra.rpt, for example, loses
  // both, while Stock_Product_Empenhos.rpt loses balance alone.
  Enable_Filters(true, true, true, true, !balance_off, true, true, true, true, !location_off, true);
  if (t && t->sort_list != 0)
    mod_General_Trevandolio::FillSortCombo(cboOrdem, sort_list(t->sort_list));
  // Has to follow the refill, since the direction buttons depend on what cboOrdem now holds.
  cboOrdem_Click();
}

void frmStock_Report::cboOrdem_Click() {
  sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

// Values are reset before the controls are disabled because Build_Selection_Formula mostly reads
// them without asking whether they are enabled; a leftover text would otherwise keep filtering
// unseen.
void frmStock_Report::Enable_Filters(bool manufacturer, bool family, bool product, bool code_range,
                                     bool balance, bool situation, bool max_min, bool unit,
                                     bool description, bool location, bool nature) {
  if (!manufacturer) perFabricante.RemoveAll();
  if (!family) perFamilia.RemoveAll();
  if (!product) perProduto.RemoveAll();
  if (!code_range) {
    txtCod_Inicial.SetText("");
    txtCod_Final.SetText("");
  }
  if (!balance) optTodos.SetValue(true);
  if (!situation) optActive.SetValue(true);
  if (!max_min) {
    chkMaximo.SetValue(ui::vbUnchecked);
    chkMinimo.SetValue(ui::vbUnchecked);
  }
  if (!unit) cboUnidadeMedida.SetListIndex(0);
  if (!description) txtDescricao.SetText("");
  if (!location) txtLocalizacao.SetText("");
  perFabricante.SetEnabled(manufacturer);
  perFamilia.SetEnabled(family);
  perProduto.SetEnabled(product);
  txtCod_Inicial.SetEnabled(code_range);
  txtCod_Final.SetEnabled(code_range);
  // The three balance options are switched together, which lets Build_Selection_Formula test
  // optTodos alone for the whole group.
  for (ui::OptionButton* o : {&optTodos, &optComSaldo, &optSemSaldo}) o->SetEnabled(balance);
  optActive.SetEnabled(situation);
  optInactive.SetEnabled(situation);
  chkMaximo.SetEnabled(max_min);
  chkMinimo.SetEnabled(max_min);
  cboUnidadeMedida.SetEnabled(unit);
  txtDescricao.SetEnabled(description);
  txtLocalizacao.SetEnabled(location);
  for (ui::OptionButton* o : {&optNatureza_Todos, &optNatureza_Produtos, &optNatureza_Servicos})
    o->SetEnabled(nature);
  // Focus moves only on a visible form, so the method can also run before the form is shown.
  if (Visible()) Voq_Proc::SafeSetFocus(&cboType);
}

// Copies the current type, with its key, to the list of chosen types and selects it there.
void frmStock_Report::cmdAdicionar_Click() {
  const int i = cboTipo_Produto.ListIndex();
  if (i < 0) return;
  const std::string& key = ui::key_of(cboTipo_Produto, i);
  // The kNoType entry carries no key and is added as plain text; the comma expression adds it
  // first and then yields its index. Other types go through add_keyed so that type_keys can read
  // their keys back.
  const int added = key.empty()
                        ? (cboTipo_Produto_Selecionado.AddItem(cboTipo_Produto.List(i)),
                           cboTipo_Produto_Selecionado.NewIndex())
                        : ui::add_keyed(cboTipo_Produto_Selecionado, cboTipo_Produto.List(i), key);
  cboTipo_Produto_Selecionado.SetListIndex(added);
}

void frmStock_Report::cmdRemover_Click() {
  const int i = cboTipo_Produto_Selecionado.ListIndex();
  if (i < 0) return;
  cboTipo_Produto_Selecionado.RemoveItem(i);
  // Selects the last remaining entry, so repeated clicks empty the list from the end. Once it is
  // empty the index becomes -1 and the next click does nothing.
  cboTipo_Produto_Selecionado.SetListIndex(cboTipo_Produto_Selecionado.ListCount() - 1);
}

// Each condition goes to the builder twice, as a report field and as an SQL column, so both
// results select the same rows. Any change to one spelling needs the same change in the other.
std::string frmStock_Report::Build_Selection_Formula(SqlCondition& sql) const {
  const std::string file = chosen_report();
  const std::optional<KnownTemplate> t = known(file);
  const bool retroactive = t && t->step == Step::Retroactive;
  SelectionBuilder b;
  // The retroactive rows already belong to the warehouse; they are the workstation's own.
  if (retroactive)
    b.equals("{Report_Stock_Retroative_Position.stre_comp_name}",
             "Report_Stock_Retroative_Position.stre_comp_name", Session().Computer);
  else
    b.equals("{stock.stoc_almx_fkey}", "stock.stoc_almx_fkey", warehouse_key());
  // These key lists stay in the selection for retroactive templates too, because
  // MakeData_Retroative_Position does not pass them on when it fills the rows.
  b.any_of("{product.prod_fal3_fkey}", "product.prod_fal3_fkey", keys_of(perFamilia));
  b.any_of("{product.prod_fact_fkey}", "product.prod_fact_fkey", keys_of(perFabricante));
  b.any_of("{product.prod_pkey}", "product.prod_pkey", keys_of(perProduto));
  bool without_type = false;
  const std::vector<std::string> types = type_keys(cboTipo_Produto_Selecionado, without_type);
  // The flag lets products without a type through beside the chosen ones: keys {"7"} with the flag
  // set accept type 7 or a null type.
  b.any_of_or_null("{product.prod_tipr_fkey}", "product.prod_tipr_fkey", types, without_type);
  // Hiding assembled products means keeping those whose prod_prmo_fkey is null; the next check box
  // does the same with prod_prco_fkey.
  if (chkMontados.Value() == ui::vbChecked)
    b.is_null("{product.prod_prmo_fkey}", "product.prod_prmo_fkey");
  if (chkConfec.Value() == ui::vbChecked)
    b.is_null("{product.prod_prco_fkey}", "product.prod_prco_fkey");
  // prod_type "2" stands for the active option and "4" for the inactive one. With neither option
  // set, no condition is added.
  if (optActive.Value())
    b.equals("{product.prod_type}", "product.prod_type", "2");
  else if (optInactive.Value())
    b.equals("{product.prod_type}", "product.prod_type", "4");
  b.text_range("{product.prod_bar__code}", "product.prod_bar__code",
               vb::Trim(txtCod_Inicial.Text()), vb::Trim(txtCod_Final.Text()));
  // A disabled group adds nothing. A balance of exactly 0 passes neither option, since both
  // comparisons are strict.
  if (optTodos.Enabled() && (optComSaldo.Value() || optSemSaldo.Value())) {
    const char* op = optComSaldo.Value() ? ">" : "<";
    // Retroactive rows hold a single balance. Elsewhere the physical balance is actual plus locked
    // quantity, so 5 and 3 count as 8 and pass "> 0", while -4 and 1 count as -3 and pass "< 0".
    if (retroactive)
      b.written(std::string("{") + kRetroTable + ".stre_saldo}" + op + "0.0",
                std::string(kRetroTable) + ".stre_saldo" + op + "0.0");
    else
      b.written(std::string("{stock.stoc_actu_qty} + {stock.stoc_lock_qty} ") + op + " 0",
                std::string("(stock.stoc_actu_qty + stock.stoc_lock_qty) ") + op + " 0");
  }
  if (chkMaximo.Value() == ui::vbChecked)
    b.written("{product.prod_max__qty} > 0", "product.prod_max__qty > 0");
  if (chkMinimo.Value() == ui::vbChecked)
    b.written("{product.prod_min__qty} > 0", "product.prod_min__qty > 0");
  // Index 0 is kAllUnits and -1 means no choice; both leave the unit open.
  if (cboUnidadeMedida.ListIndex() > 0)
    b.equals("{product.prod_unit}", "product.prod_unit", ui::selected_key(cboUnidadeMedida));
  // The text keeps whatever % signs the user typed; only the blanks around it are trimmed.
  b.like("{product.prod_desc}", "product.prod_desc", vb::Trim(txtDescricao.Text()));
  b.like("{product.prod_localizacao}", "product.prod_localizacao", vb::Trim(txtLocalizacao.Text()));
  // A product without the flag is no service.
  if (optNatureza_Produtos.Value())
    b.written("(ISNULL({product.prod_service}) OR {product.prod_service} = 0)",
              "COALESCE(product.prod_service, 0) = 0");
  else if (optNatureza_Servicos.Value())
    b.written("{product.prod_service} = 1", "product.prod_service = 1");
  std::string formula = b.formula();
  sql = b.sql();
  // Purchase-need templates read a view that carries both product and stock columns, so the
  // finished texts are renamed: "{product.prod_unit}" becomes "{VW_NECESSIDADE_COMPRA.prod_unit}".
  // Doing it last spares every condition above a second set of names. Parameter values are
  // untouched, as only the SQL text changes.
  if (purchase_need(file)) {
    formula = vb::Replace(vb::Replace(formula, "{product.", "{VW_NECESSIDADE_COMPRA."), "{stock.",
                          "{VW_NECESSIDADE_COMPRA.");
    sql.text = vb::Replace(vb::Replace(sql.text, "product.", "VW_NECESSIDADE_COMPRA."), "stock.",
                           "VW_NECESSIDADE_COMPRA.");
  }
  return formula;
}

// Puts the filters back without reloading the warehouse, unit, type or report lists from the
// database.
void frmStock_Report::cmdClear_Click() {
  perFabricante.RemoveAll();
  perFamilia.RemoveAll();
  perProduto.RemoveAll();
  txtCod_Inicial.SetText("");
  txtCod_Final.SetText("");
  optActive.SetValue(true);
  optTodos.SetValue(true);
  if (Visible()) Voq_Proc::SafeSetFocus(&perFabricante);
  Voq_Proc::ClearFields(*this);
  chkMaximo.SetValue(ui::vbUnchecked);
  chkMinimo.SetValue(ui::vbUnchecked);
  txtDescricao.SetText("");
  // Products only is the starting choice, as in Form_Load.
  optNatureza_Produtos.SetValue(true);
}

// Fills the work rows for the given day. The warehouse is applied here because the selection of a
// retroactive template filters by workstation instead.
void frmStock_Report::MakeData_Retroative_Position(const vb::DateTime& day) {
  Marn_Generic::BeginWork("Calculando saldo retroativo...");
  stock::queries::RetroactiveScope scope;
  scope.day = day;
  scope.warehouse = warehouse_key();
  // Must be the same name that Build_Selection_Formula compares with stre_comp_name, or the
  // preview would not find the rows just made.
  scope.station = Session().Computer;
  // The scope knows just the narrower choice for situation, nature and balance; inactive products,
  // services and negative balances are picked out later by the selection formula.
  scope.active_only = optActive.Value();
  scope.products_only = optNatureza_Produtos.Value();
  scope.positive_only = optComSaldo.Value() && optComSaldo.Enabled();
  stock::queries::fill_retroactive_position(Session().Connection(), scope);
}

// Passes the warehouse alone, leaving the other filters to the selection. The callback shows each
// progress text while the work runs.
void frmStock_Report::MakeData_Necessidade_Compra() {
  purchasing::replenishment::store::prepare_stock_report_need(
      Session().Connection(), warehouse_key(),
      [](const std::string& text) { Marn_Generic::BeginWork(text); });
}

// Uses the SQL side of the selection and drops the formula, so the refresh covers the products
// that the current filters and template select.
void frmStock_Report::MakeData_Inventory_M3() {
  SqlCondition sql;
  Build_Selection_Formula(sql);
  Marn_Generic::BeginWork("Calculando informações...");
  products::store::refresh_last_purchase_figures(Session().Connection(), sql.text, sql.params);
}

// An empty or unknown name counts as success, so the print goes on; false is kept for a
// preparation that ran and threw.
bool frmStock_Report::run_named(const std::string& name) {
  if (name.empty()) return true;
  // The report list names the form's one public preparation; any other name does nothing.
  if (vb::UCase(name) != vb::UCase("MakeData_Inventory_M3")) return true;
  try {
    MakeData_Inventory_M3();
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmStock_Report.MakeData_Inventory_M3()");
    return false;
  }
}

// Every early return below leaves without a preview. The checks on warehouse and report come
// before any report object exists.
void frmStock_Report::cmdPrinter_Click() {
  if (cboAlmoxarifados.ListIndex() < 0) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Almoxarifado Inválido",
                             "Selecione o almoxarifado pesquisado e tente novamente.", "",
                             core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  {
    // The inner block ends this busy state before report_chosen runs; the second one then lasts to
    // the end of the method.
    Marn_Generic::BusyWork busy("Preparando dados...AGUARDE");
    stock::Cls_Stock().Initialize_Product_Stock();
  }
  if (!report_chosen(cboType)) return;
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  std::string formula, query, order, file, before, after;
  Marn_Generic::GetReportCustomization(cboType, kForm, formula, query, order, file, before, after);
  // Replaces the file name from the customization, so the preview opens the same template that
  // known and Build_Selection_Formula work with.
  file = chosen_report();
  const std::optional<KnownTemplate> t = known(file);
  Cls_Crystal report;
  prepare_preview(report, Caption(), file);
  SqlCondition sql;
  const std::string built = Build_Selection_Formula(sql);
  // Without a stored query, the stored formula and the screen's are joined: "A" and "B" give "A
  // AND B", and if one is blank the other stands alone. A stored query takes over completely: the
  // formula is emptied, so the screen's filters do not narrow it, and the stored order is used
  // only here.
  if (query.empty()) {
    report.SelectionFormula(formula.empty()           ? built
                            : vb::Trim(built).empty() ? formula
                                                      : formula + " AND " + built);
  } else {
    report.SelectionFormula("");
    report.SQLQuery(order.empty() ? query : query + " ORDER BY " + order);
  }
  add_chosen_sort(report, cboOrdem, optOrder_ASC, optOrder_DESC);
  // One template serves both the minimum and the maximum report, so the caption of the list entry
  // decides. An entry with neither word gets no f_tipo, and one with both counts as minimum.
  if (t && t->step == Step::MaxMin) {
    const std::string entry = cboType.List(cboType.ListIndex());
    if (vb::InStr(entry, "Mínimo") > 0)
      report.AddFormula("f_tipo", "'MIN'");
    else if (vb::InStr(entry, "Máximo") > 0)
      report.AddFormula("f_tipo", "'MAX'");
  }
  // Covers the date conversion as well as the preparation; any exception is reported and ends the
  // print before the preview, so no report is shown on half-prepared data.
  try {
    if (t && t->step == Step::Retroactive) {
      const std::string answer =
          ui::InputBox("Digite a data de referência para o Balanço Retroativo",
                       "Balanço Retroativo", vb::Format(db::Value(vb::Date()), "dd/mm/yyyy"));
      // A cancelled box returns an empty text and ends here like an unreadable date.
      if (vb::Trim(answer).empty() || !vb::IsDate(vb::Variant(answer))) {
        // Ends the busy state before the message box waits for the user.
        Marn_Generic::EndWork();
        ui::MsgBox("A data informada é inválida!", ui::vbExclamation, core::kAppTitle);
        return;
      }
      // Prints the date as the user typed it, quoted as a formula literal, while the calculation
      // below takes the converted day without its time.
      report.AddFormula("f_periodo", report_selection::quoted("Data Base da Apuração: " + answer));
      MakeData_Retroative_Position(vb::CDate(vb::Variant(answer)).date_part());
    }
    // The need is prepared for one database only; on others these templates go to the preview
    // without this step.
    if (t && t->step == Step::Need && Session().DatabaseUpper() == "RUVO")
      MakeData_Necessidade_Compra();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmStock_Report.cmdPrinter_Click()");
    return;
  }
  // Runs after the built-in preparation, and a failure here, already reported, cancels the
  // preview.
  if (!run_named(before)) return;
  // The preparation steps may have replaced the progress text with their own, so the printing text
  // is set again.
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  report.ShowReport(false, false, false);
  // The result is ignored because nothing is left to stop once the preview has been shown.
  run_named(after);
}

void frmStock_Report::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
