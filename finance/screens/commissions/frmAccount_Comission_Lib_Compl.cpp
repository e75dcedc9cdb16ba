/*
 * Lists titles, works out what commission each may release and posts those releases in bulk.
 * Processar fills the list from the filter fields; in official mode Calcular then fills the
 * amounts, while in forecast mode the paid amount stands as the amount to release at once. Aplicar
 * hands the listed rows to the store. The list itself is the working state: amounts are kept as
 * cell text and read back through typed_amount, and a row removed from it is left out of the
 * release. Clearing the list also drops calculated_, so official amounts must be calculated again
 * before Aplicar accepts them.
 */
#include "finance/screens/commissions/frmAccount_Comission_Lib_Compl.h"

#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "core/text/voq_proc_text.h"
#include "finance/screens/commissions/commission_form_support.h"
#include "finance/screens/titles/title_openers.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::commissions {
namespace {

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }
std::string currency(vb::Currency v) { return vb::Format(db::Value(v), "Currency"); }

std::vector<std::string> keys_of(const ui::PersistCombo& combo) {
  std::vector<std::string> keys;
  for (const ui::PersistEntry& e : combo.entries()) keys.push_back(e.key);
  return keys;
}

}  // namespace

frmAccount_Comission_Lib_Compl::frmAccount_Comission_Lib_Compl() : ui::Form(kFormName) {
  SetCaption("Liberação Avançada de Comissão por Recebimento");
  for (ui::LookupField* f : std::initializer_list<ui::LookupField*>{
           &perCash_Flow, &perMofi_Lib, &perMofi_Baixa, &perMofi_Somados, &perMofi_Subtraidos}) {
    f->SetCodeWidth(4);
    f->SetZeroFill(true);
    // One handler serves the five fields. The pointer f is captured by value, so each handler
    // keeps its own field after the loop variable is gone.
    f->Search = [this, f](std::string& key, bool& found, int mode) {
      look_up(*f, key, found, mode);
    };
  }
  tbrAccount.AddButton(-1, "Processar", "Processar");
  tbrAccount.AddButton(-1, "Excluir", "Excluir");
  tbrAccount.AddButton(-1, "Del_Liberar_Zero", "Excluir os que (=) Liberar = 0,00");
  tbrAccount.AddButton(-1, "", "", ui::tbrSeparator);
  tbrAccount.AddButton(-1, "Calcular", "Calcular");
  tbrAccount.AddButton(-1, "Aplicar", "Aplicar");
  tbrAccount.AddButton(-1, "", "", ui::tbrSeparator);
  tbrAccount.AddButton(-1, "Detalhes", "Detalhes");
  tbrAccount.Button("Calcular")->SetEnabled(false);
  tbrAccount.Button("Aplicar")->SetEnabled(false);
  lvwTitulos.SetView(3);
  lvwTitulos.SetCheckboxes(true);
  lvwTitulos.SetFullRowSelect(true);
  struct Column {
    const char* caption;
    int width, alignment;
  };
  // Relative widths, scaled so that together the columns fill the list.
  const Column columns[] = {
      {"Vencimento", 2143, 0},      {"Documento", 2540, 2},   {"Cedente", 4895, 0},
      {"(+) Quitado", 2036, 1},     {"(+) Somar", 1746, 1},   {"(-) Subtrair", 1852, 1},
      {"(-) Já Liberado", 2143, 1}, {"(=) Liberar", 1773, 1}, {"tore_pkey", 0, 0}};
  // The integer scaling turns 2143 into 1285. The zero-width last column holds the title key that
  // cell(i, kKey) reads, and the array order must match the column constants.
  for (const Column& c : columns)
    lvwTitulos.AddColumn(-1, "", c.caption, c.width * 3 / 5, c.alignment);
  lay_out();
  optOficial.Click = [this] { mode_changed(); };
  optSimulacao.Click = [this] { mode_changed(); };
  tbrAccount.ButtonClick = [this](ui::ToolbarButton& b) { tbrAccount_ButtonClick(b.Key()); };
  lvwTitulos.ColumnClick = [this](ui::ColumnHeader& h) { lvwTitulos_ColumnClick(h); };
}

void frmAccount_Comission_Lib_Compl::lay_out() {
  ui::Placement form(*this);
  form.row().field(fraModo).field(fraPeriodo).done();
  form.row().field(fraCash_Flow).field(fraMofi_Lib).done();
  form.row().field(fraMofi_Baixa).field(fraMofi_Somados).field(fraMofi_Subtraidos).done();
  form.wide(tbrAccount).wide(lvwTitulos);
  form.row().field(lblQtde).field("Total a Liberar", panTotal_Liberar);
  ui::Placement(fraModo).field(optOficial).field(optSimulacao);
  ui::Placement(fraPeriodo).row().field(dtpVencimentoInicio).field("a", dtpVencimentoFinal);
  ui::Placement(fraCash_Flow).field(perCash_Flow);
  ui::Placement(fraMofi_Lib).field(perMofi_Lib);
  ui::Placement(fraMofi_Baixa).field(perMofi_Baixa);
  ui::Placement(fraMofi_Somados).field(perMofi_Somados);
  ui::Placement(fraMofi_Subtraidos).field(perMofi_Subtraidos);
}

void frmAccount_Comission_Lib_Compl::Form_Load() {
  Voq_Proc::CenterForm(*this);
  panTotal_Liberar.SetCaption(currency({}));
  dtpVencimentoInicio.SetValue(vb::DateAdd("d", -30, vb::Date()));
  dtpVencimentoFinal.SetValue(vb::Date());
  optOficial.SetValue(true);
}

// Resolves one of the five fields, through the search window or from a typed code. Both paths end
// in find, which picks cash flow accounts or movement types by the field. Another mode leaves key
// and found as they came in.
void frmAccount_Comission_Lib_Compl::look_up(ui::LookupField& field, std::string& key, bool& found,
                                             int mode) {
  const bool cash_flow = &field == &perCash_Flow, release = &field == &perMofi_Lib;
  const auto find = [&](const std::string& k) {
    return cash_flow ? income_cash_flow(k) : finance_type(k, release);
  };
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = cash_flow ? "Cash_Flow" : "Moviment_Finance_Type";
    search.SearchField = cash_flow ? "cafl_desc" : "mofi_desc";
    search.ReturnField = cash_flow ? "cafl_pkey" : "mofi_pkey";
    // Cash flow accounts are narrowed to cafl_natu 'I' and release movements to the flagged ones;
    // the settlement, add and subtract fields search without a condition.
    search.WHEREClause = cash_flow ? "cafl_natu = 'I'"
                         : release ? "mofi_liberacao_comissao = 1"
                                   : "";
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) {
      found = false;
      return;
    }
    const std::optional<CodeEntry> e = find(search.GenericPkey());
    field.SetCode(e ? e->code : std::string());
    field.SetDescription(e ? e->description : std::string());
    key = search.GenericPkey();
    found = true;
    return;
  }
  if (mode != ui::kLookupCode) return;
  const std::string code = Voq_Proc::ZeroFill(vb::Trim(field.Code()), 4);
  field.SetCode(code);
  // Cash flow keys begin with company and branch, movement type keys with the company alone, so a
  // typed 12 is looked up as that prefix followed by 0012.
  const std::string prefix =
      Session().CompanyCode + (cash_flow ? Session().BranchCode : std::string());
  const std::optional<CodeEntry> e = find(prefix + code);
  field.SetDescription(e ? e->description : std::string());
  key = e ? e->key : std::string();
  found = !field.Description().empty();
}

void frmAccount_Comission_Lib_Compl::clear_list() {
  lvwTitulos.ClearItems();
  lblQtde.SetCaption("0 Títulos encontrados...");
  panTotal_Liberar.SetCaption(currency({}));
  // Nothing listed is calculated: a new listing or a mode switch asks for a new calculation.
  calculated_ = false;
  tbrAccount.Button("Calcular")->SetEnabled(false);
  tbrAccount.Button("Aplicar")->SetEnabled(false);
}

// Forecast mode works without settlement, add and subtract types, so those lists are emptied as
// well as disabled; otherwise sum_types and the filter would still carry their keys. The listing
// is dropped because its rows belong to the mode that was left.
void frmAccount_Comission_Lib_Compl::mode_changed() {
  const bool official = optOficial.Value();
  for (ui::PersistCombo* c : {&perMofi_Baixa, &perMofi_Somados, &perMofi_Subtraidos}) {
    if (!official) c->RemoveAll();
    c->SetEnabled(official);
  }
  dtpVencimentoInicio.SetEnabled(official);
  dtpVencimentoFinal.SetEnabled(official);
  clear_list();
}

std::string frmAccount_Comission_Lib_Compl::cell(int row, int column) {
  ui::ListItem& item = lvwTitulos.Item(row);
  return column == 0 ? item.Text() : item.SubItems(column);
}

SumTypes frmAccount_Comission_Lib_Compl::sum_types() const {
  return {perMofi_Lib.Key(), keys_of(perMofi_Somados), keys_of(perMofi_Subtraidos)};
}

// Each completed run reads the filter fields afresh and replaces the listing, so titles removed by
// hand can come back and calculated amounts are lost.
void frmAccount_Comission_Lib_Compl::Processar(ListingOrder order, bool descending) {
  const bool forecast = optSimulacao.Value();
  if (!forecast && perMofi_Baixa.ListCount() == 0)
    return warn("Selecione pelo menos 1 movimento de baixa primeiro.");
  // An empty description means that no movement type was resolved for the field. The check applies
  // in both modes, since Aplicar passes this type on through sum_types.
  if (perMofi_Lib.Description().empty())
    return warn("Selecione o movimento de liberação primeiro.");
  ui::BusyPointer busy;
  ListingFilter f;
  f.forecast = forecast;
  f.settlement_types = keys_of(perMofi_Baixa);
  f.from = dtpVencimentoInicio.Value().value_or(vb::Date());
  f.to = dtpVencimentoFinal.Value().value_or(vb::Date());
  f.cash_flow = perCash_Flow.Description().empty() ? std::string() : perCash_Flow.Key();
  f.order = order;
  f.descending = descending;
  // Clearing comes before the query, so a listing that finds nothing still leaves both buttons off
  // and nothing calculated.
  clear_list();
  vb::Currency total;
  const std::vector<ListedTitle> titles = listed_titles(f);
  for (const ListedTitle& t : titles) {
    ui::ListItem& item = lvwTitulos.AddItem(
        -1, "", t.due ? vb::Format(db::Value(*t.due), "dd/mm/yyyy") : std::string());
    item.SetSubItems(1, t.document);
    item.SetSubItems(2, t.customer);
    item.SetSubItems(kQuitado, standard(t.paid));
    // The marks stand where no figure exists: "N/A" for sums a forecast does not use, "?" for
    // official amounts that Calcular has yet to fill.
    for (int c = kSomar; c <= kLiberado; ++c) item.SetSubItems(c, forecast ? "N/A" : "?");
    item.SetSubItems(kLiberar, forecast ? standard(t.paid) : "?");
    item.SetSubItems(kKey, t.key);
    if (forecast) total += t.paid;
  }
  // A forecast already shows its amounts and goes straight to Aplicar; an official listing has to
  // pass through Calcular first.
  if (!titles.empty()) tbrAccount.Button(forecast ? "Aplicar" : "Calcular")->SetEnabled(true);
  panTotal_Liberar.SetCaption(currency(total));
  lblQtde.SetCaption(Voq_Proc::FoundText(static_cast<long>(titles.size()), {"Título", "Títulos"}));
}

// Rows count from 1. When the key is not listed, row keeps the value it came in with.
bool frmAccount_Comission_Lib_Compl::Localizar_Titulo(const std::string& key, int& row) {
  for (int i = 1; i <= lvwTitulos.ItemCount(); ++i)
    if (cell(i, kKey) == key) {
      row = i;
      return true;
    }
  return false;
}

// Works on every listed row, ticked or not, and asks the store for the sums of all keys in a
// single call. The result is matched back by title key, so the row order plays no part.
void frmAccount_Comission_Lib_Compl::Calcular() {
  if (lvwTitulos.ItemCount() == 0) return warn("Não há título a ser calculado.");
  if (!ask("Confirma aplicação de cálculo de liberação nos títulos abaixo?")) return;
  ui::BusyPointer busy;
  std::vector<std::string> keys;
  for (int i = 1; i <= lvwTitulos.ItemCount(); ++i) keys.push_back(cell(i, kKey));
  const std::map<std::string, ReleaseSums> sums = release_sums(keys, sum_types());
  for (int i = 1; i <= lvwTitulos.ItemCount(); ++i) {
    const auto s = sums.find(cell(i, kKey));
    // A title without an entry in the map is calculated with empty sums.
    const ReleaseSums r = s == sums.end() ? ReleaseSums{} : s->second;
    ui::ListItem& item = lvwTitulos.Item(i);
    item.SetSubItems(kSomar, standard(r.add));
    item.SetSubItems(kSubtrair, standard(r.subtract));
    item.SetSubItems(kLiberado, standard(r.released));
    item.SetSubItems(
        kLiberar, standard(to_release(
                      typed_amount(vb::Variant(cell(i, kQuitado))).value_or(vb::Currency()), r)));
  }
  calculated_ = true;
  tbrAccount.Button("Aplicar")->SetEnabled(true);
}

// Releases the amounts as the list shows them, without calculating again, for the rows still
// present whether ticked or not. The ticks matter to Excluir_Marcados alone.
void frmAccount_Comission_Lib_Compl::Aplicar() {
  const bool forecast = optSimulacao.Value();
  // An official list not calculated has nothing to release yet.
  if (!forecast && !calculated_) return warn("Calcule os valores a liberar primeiro.");
  if (!ask("Confirma aplicação da liberação nos títulos selecionados?")) return;
  // This right works in reverse: a user who holds it is refused.
  if (Cls_Security().HasFunctionAcess("BLOQUEAR BOTÃO MOVIMENTAR"))
    return warn("Acesso Negado. Seu usuário não possui permissão para movimentar títulos.");
  std::vector<AdvanceRelease> releases;
  for (int i = 1; i <= lvwTitulos.ItemCount(); ++i)
    releases.push_back(
        {cell(i, kKey), typed_amount(vb::Variant(cell(i, kLiberar))).value_or(vb::Currency())});
  std::string title;
  AdvanceOutcome outcome;
  {
    ui::BusyPointer busy;
    outcome = apply_advance_releases(forecast, sum_types(), releases, title);
  }
  if (outcome == AdvanceOutcome::AbovePending)
    return warn(
        "A comissão de um dos títulos foi liberada por outra estação e o valor a liberar supera "
        "o valor pendente. Calcule os valores novamente.");
  if (outcome == AdvanceOutcome::Refused) {
    ui::MsgBox(
        "Ocorreu uma falha durante tentativa de gerar os movimentos financeiros nos títulos "
        "selecionados!",
        ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return;
  }
  ui::MsgBox("Liberações aplicadas com sucesso!", ui::vbOKOnly | ui::vbInformation,
             core::kAppTitle);
  // Emptying the list keeps a second click from posting the same releases again.
  clear_list();
}

void frmAccount_Comission_Lib_Compl::Excluir_Marcados() {
  if (!ask("Confirma exclusão da relação dos títulos marcados?")) return;
  // Goes from the bottom up because a removal shifts the rows below it: with rows 1 and 2 ticked,
  // removing 1 first would move the other into its place and the loop would pass over it.
  for (int i = lvwTitulos.ItemCount(); i >= 1; --i)
    if (lvwTitulos.Item(i).Checked()) lvwTitulos.RemoveItem(i);
}

void frmAccount_Comission_Lib_Compl::Excluir_Liberar_Zero() {
  if (!ask("Confirma exclusão da relação dos títulos cujo campo [(=) Liberar] é igual a zero?"))
    return;
  // The cell is compared as an amount and not as text, and the bottom-up order serves the same
  // purpose as in Excluir_Marcados.
  for (int i = lvwTitulos.ItemCount(); i >= 1; --i)
    if (typed_amount(vb::Variant(cell(i, kLiberar))).value_or(vb::Currency()) == vb::Currency())
      lvwTitulos.RemoveItem(i);
}

void frmAccount_Comission_Lib_Compl::Detalhes() {
  const ui::ListItem* item = lvwTitulos.SelectedItem();
  if (!item) return;
  finance::titles::show_receivable(item->SubItems(kKey));
}

void frmAccount_Comission_Lib_Compl::tbrAccount_ButtonClick(const std::string& key) {
  if (key == "Processar") return Processar();
  if (key == "Calcular") return Calcular();
  if (key == "Aplicar") return Aplicar();
  if (key == "Excluir") return Excluir_Marcados();
  if (key == "Del_Liberar_Zero") return Excluir_Liberar_Zero();
  if (key == "Detalhes") return Detalhes();
}

void frmAccount_Comission_Lib_Compl::lvwTitulos_ColumnClick(ui::ColumnHeader& header) {
  // The due date and the paid amount are listed again in the other order; the other columns
  // sort the rows already listed.
  const int index = header.Index();
  // Header indexes start at 1 and column constants at 0, so kQuitado, 3, is header 4. Both columns
  // share descending_: a first click on the due date lists descending, and a click on the paid
  // amount after it lists ascending.
  if (index == 1 || index == kQuitado + 1) {
    descending_ = !descending_;
    return Processar(index == 1 ? ListingOrder::DueDate : ListingOrder::Paid, descending_);
  }
  // Header 9, the hidden key, is left out of the sort.
  if (index <= kLiberar + 1) Marn_Generic::SortListView(lvwTitulos, header);
}

}  // namespace finance::commissions
