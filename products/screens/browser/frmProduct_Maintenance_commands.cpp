// The product browser's command bar: its entries, which of them need a selected product, and
// the dispatch by command name. The product card opens modally for new, edit, duplicate and
// details; the windows of areas this version does not have yet say so and change nothing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/browser/scale_import.h"
#include "products/pricing/Cls_Product.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "products/screens/form/frmProduct_New.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"
#include "shell/commands/command_catalog.h"
#include "shell/screens/menu/mdiMain.h"
#include "stock/queries/kardex_screen_hook.h"

namespace products {

namespace {

// The rights of the card's own buttons: New, Edit, Delete.
constexpr int kInsertRight = 0;
constexpr int kEditRight = 1;
constexpr int kDeleteRight = 3;

// The user's right `action` on the product card; a refusal shows its own message.
bool card_right(int action) {
  // A form object built from the card's form constant is enough for the check, so the right can be
  // asked without creating or loading the shared frmProduct_New instance.
  ui::Form card(kProductForm);
  return mod_Cadastro::CheckFormAccess(card, action);
}

// One row of the table that BuildCommandBars turns into controls. `id` is what the enabling code
// and the owner lookup search by, while `command` is the name the dispatch compares after
// upper-casing it.
struct Entry {
  int id;
  const char* caption;
  const char* command;
  int type;
  bool group;
  int owner;  // 0 on the toolbar, else the id of the entry whose list holds it
};
constexpr int kButton = ui::xtpControlButton;
constexpr int kSplit = ui::xtpControlSplitButtonPopup;
constexpr int kPopup = ui::xtpControlPopup;
// The order matters: an owner must stand above its own entries, because the build looks only among
// owners already created. Entry 21 names 20, which comes just before it. Rows may share a command:
// 20 and 21 both carry "Alterar", so the split button itself and its first list item run the same
// branch. A new command needs a branch whose literal is its upper-case form, as "Alterar_Massa"
// meets "ALTERAR_MASSA"; otherwise it ends in the blocked-resource message.
constexpr Entry kEntries[] = {
    {10, "Novo Produto", "Novo", kButton, false, 0},
    {20, "Alterar Produto", "Alterar", kSplit, false, 0},
    {21, "Alterar Selecionado", "Alterar", kButton, false, 20},
    {22, "Alterar todos os Marcados", "Alterar_Massa", kButton, false, 20},
    {30, "Duplicar Produto", "Duplicar", kButton, false, 0},
    {40, "Excluir Produto", "Excluir", kButton, false, 0},
    {50, "Detalhar Produto", "Detalhes", kButton, false, 0},
    {60, "Ficha Técnica", "Ficha_Tecnica", kSplit, true, 0},
    {61, "Consolidar e Inativar", "Ficha_Tecnica_Consolidar", kButton, false, 60},
    {62, "Substituir Componente (Somente em Fichas ON-LINE)", "Ficha_Tecnica_Substituir", kButton,
     false, 60},
    {70, "Notas Emitidas", "NF", kButton, false, 0},
    {80, "Pedidos de Compra", "Pedido_Compra", kSplit, false, 0},
    {81, "Visualizar Saldo Encomendado", "Saldo_Encomendado", kButton, false, 80},
    {90, "Vales Emitidos", "VALE", kButton, false, 0},
    {100, "Orçamentos Emitidos", "ORCAMENTO", kButton, false, 0},
    {110, "Pedidos Venda Emitidos", "PEDIDO", kButton, false, 0},
    {120, "OP's Emitidas", "PRODUCAO", kButton, false, 0},
    {125, "Opções", "OPCOES", kPopup, false, 0},
    {126, "Dicionário Personalizado", "Produto_Dicionario", kButton, true, 125},
    {126, "Produto x Embalagem", "Produto_Embalagem", kButton, false, 125},
    {127, "Associar Grade Manualmente (Filhos x Pai)", "Associar_Grade", kButton, false, 125},
    {128, "Condiçoes Comerciais", "Condicoes_Comerciais", kButton, false, 125},
    {131, "Importar Imagens - Slot 1", "Importar_Imagens_1", kButton, true, 125},
    {132, "Importar Imagens - Slot 2", "Importar_Imagens_2", kButton, false, 125},
    {130, "Ficha Kardex", "KARDEX", kButton, false, 0},
    {135, "Ajuste Manual de Estoque", "AJUSTE_ESTOQUE", kButton, false, 0},
    {140, "Reajustar Preços e Custos", "REAJUSTAR", kButton, false, 0},
    {150, "Etiquetas", "ETIQUETAS", kButton, false, 0},
    {160, "Sair", "Sair", kButton, true, 0},
};
// The entries enabled only while a row is selected.
constexpr int kNeedSelection[] = {20, 30, 40, 60, 70, 80, 90, 100, 110, 120, 130, 135, 150};

// Upper-cases byte by byte so that the table's mixed spellings can be compared with upper-case
// literals. The cast to unsigned char is required because std::toupper is undefined for negative
// values, which a plain char holding a non-ASCII byte may have.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The commands that open a window of another area on the selected product.
const std::string kRelated[] = {"FICHA_TECNICA",
                                "NF",
                                "PEDIDO_COMPRA",
                                "SALDO_ENCOMENDADO",
                                "VALE",
                                "ORCAMENTO",
                                "PEDIDO",
                                "PRODUCAO",
                                "KARDEX",
                                "AJUSTE_ESTOQUE",
                                "PRODUTO_EMBALAGEM",
                                "PRODUTO_DICIONARIO"};

// The stock-adjustment menu item whose right the adjustment command asks.
constexpr const char* kStockAdjustmentMenu = "C4375EDA-943E-4D5C-879E-0AC02BB80240";
// The main menu's entry of the production orders.
constexpr int kProductionMenuId = 127000;

// The result must stay a reference: the callers test and call the members of the one shared
// object, which is looked up again at each use rather than kept by the form.
browser::ProductBrowserServices& services() { return browser::product_browser_services(); }

// Calls the installed service; one the start left empty is told as not available.
template <class F, class... A>
void call(const F& service, const std::string& feature, A&&... args) {
  // Testing first keeps an empty slot from being called; the user sees the feature's name in a
  // message instead and the command ends there.
  if (!service) return core::services::show_not_built(feature);
  service(std::forward<A>(args)...);
}

// True when the main window's menu holds the entry, visible and enabled (the main window
// enables its entries by the user's rights).
bool main_menu_allows(int id) {
  // Each step may come up empty: no main window, a window without a form, or a form that is not
  // mdiMain. All three lead to a refusal, so a missing menu denies access rather than granting it.
  ui::Form* main = core::main_window() ? core::main_window()->form() : nullptr;
  auto* mdi = dynamic_cast<mdiMain*>(main);
  if (!mdi) return false;
  ui::CommandBarControl* entry = mdi->CommandBars.FindControl(0, id);
  return entry && entry->Visible() && entry->Enabled();
}

// The card's shared instance closed and discarded, so the next use starts afresh.
void discard_card() { Forms().unload<frmProduct_New>(); }

}  // namespace

// Builds the toolbar from kEntries in one pass. Old bars are deleted first, so a second call
// replaces the entries instead of doubling them. The states set by UpdateCommandStates belong to
// the deleted controls and have to be applied again after a rebuild.
void frmProduct_Maintenance::BuildCommandBars() {
  foot.CommandBars.DeleteAll();
  ui::CommandBar& bar = foot.CommandBars.Add("Produto", ui::xtpBarTop);
  // Maps the id of each toolbar entry to its control, so that later rows can find the list they
  // belong in.
  std::vector<std::pair<int, ui::CommandBarControl*>> owners;
  for (const Entry& e : kEntries) {
    ui::CommandBarControls* list = &bar.Controls();
    // The toolbar is the default target. Entry 61 has owner 60, so the loop switches the target to
    // the list of "Ficha Técnica"; an owner id that is not found leaves the entry on the toolbar
    // itself.
    if (e.owner)
      for (auto& [id, control] : owners)
        if (id == e.owner) list = &control->Controls();
    ui::CommandBarControl& control = registers::browser_tools::add_bar_control(
        *list, e.type, e.id, e.caption, e.command, e.group);
    // Only toolbar entries are recorded as owners, which limits the nesting to one level: an entry
    // whose owner is itself inside a list would land on the toolbar.
    if (!e.owner) owners.emplace_back(e.id, &control);
  }
}

// Returns null before the bars are built and may return null for an unknown id, so callers test
// the result. Bars count from 1, and Item(1) is the "Produto" bar, the one that BuildCommandBars
// adds.
ui::CommandBarControl* frmProduct_Maintenance::bar_control(int id) {
  if (foot.CommandBars.Count() == 0) return nullptr;
  return registers::browser_tools::find_bar_control(foot.CommandBars.Item(1).Controls(), id);
}

// Has to run after the selection changes, since it reads the selected rows once and keeps no link
// to them. Entries in neither list, such as 125 and 160, keep the state they had.
void frmProduct_Maintenance::UpdateCommandStates() {
  const bool selected = rptProd.SelectedRows().Count() > 0;
  // New, details and price readjustment can start without a selected row: the first opens a blank
  // card, and the readjustment works on marked rows, not on the selected one.
  for (int id : {10, 50, 140})
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(true);
  for (int id : kNeedSelection)
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(selected);
}

void frmProduct_Maintenance::unavailable(const std::string& feature) {
  ui::MsgBox(shell::not_available_text(feature), ui::vbInformation, core::kAppTitle);
}

// Runs one command chosen on the bar. Enabling is only a first filter: branches that need a
// product test the key again, and those that change data ask their right here or in the method
// they call. A command that matches no branch and is not in kRelated gets the blocked-resource
// message.
void frmProduct_Maintenance::CommandBars_Execute(ui::CommandBarControl& control) {
  // The key is read once, before any window opens, so the command keeps working on the product
  // that was selected when it was chosen.
  const std::string key = selected_key();
  const std::string command = upper(control.Parameter());
  // Any card left over from an earlier use is dropped before the dispatch, whatever the command
  // is, so the get calls below do not pick up its old product or mode.
  discard_card();
  if (command == "NOVO") {
    // The insert right is asked here, as on the card's own New button.
    if (!card_right(kInsertRight)) return;
    frmProduct_New& card = Forms().get<frmProduct_New>();
    // Load comes before VoqNew so that the new record is started on a card that is already loaded;
    // ShowModal then holds this method until the card closes.
    card.Load();
    card.VoqNew();
    card.ShowModal();
    discard_card();
  } else if (command == "ALTERAR" || command == "DUPLICAR") {
    // Without a product there is nothing to edit or copy, and leaving here avoids creating the
    // card at all.
    if (key.empty()) return;
    frmProduct_New* card = nullptr;
    {
      // The inner block ends the busy pointer before ShowModal; otherwise it would stay on for as
      // long as the user works in the card. The card pointer is declared outside because it is
      // needed after the block.
      ui::BusyPointer busy;
      card = &Forms().get<frmProduct_New>();
      card->Load();
      // The card is shown only on a product it could load and the user may edit: a refused
      // edit is told by the card's check and shows no empty card.
      if (!card->VoqLoad(key)) return discard_card();
      // VoqEdit's outcome is read from the card's mode: anything other than kModeEdit counts as
      // refused.
      card->VoqEdit();
      if (card->iFormMode != frmProduct_New::kModeEdit) return discard_card();
      // The copy starts from the loaded product once edit mode has been granted, so duplicating
      // passes through the same checks as editing.
      if (command == "DUPLICAR") card->VoqDuplicate();
    }
    card->ShowModal();
    discard_card();
  } else if (command == "DETALHES") {
    // Details loads the card without calling VoqEdit, so no edit mode is requested. With no
    // selected product the load is skipped and the card opens with none loaded.
    frmProduct_New* card = nullptr;
    {
      ui::BusyPointer busy;
      card = &Forms().get<frmProduct_New>();
      card->Load();
      if (!key.empty()) card->VoqLoad(key);
    }
    card->ShowModal();
    discard_card();
  } else if (command == "EXCLUIR") {
    if (key.empty()) return;
    // False covers a refused right, an unconfirmed question and a failed deletion alike. In each
    // case the grid and the count stay as they were.
    if (!DeleteProduct(key)) return;
    if (rptProd.SelectedRows().Count() > 0) {
      ui::ReportRecord* record = rptProd.SelectedRows().Row(0).Record();
      if (record) {
        // A record may sit under a parent record, and its index counts within the list that holds
        // it. Removing by that index from the top-level list would take out a different row, so
        // the parent's child list is chosen when there is one. Populate then rebuilds the shown
        // rows from the records.
        ui::ReportRecords& list =
            record->ParentRecord() ? record->ParentRecord()->Childs() : rptProd.Records();
        list.RemoveAt(record->Index());
        rptProd.Populate();
      }
    }
    // The count is taken again after the removal, even when no selected record was found to
    // remove.
    show_count(product_count());
  } else if (command == "SAIR") {
    Unload();
  } else if (command == "ALTERAR_MASSA") {
    OpenMassChange();
  } else if (command == "REAJUSTAR") {
    OpenPriceReadjustment();
  } else if (command == "ETIQUETAS") {
    OpenLabels();
  } else if (command == "FICHA_TECNICA_CONSOLIDAR") {
    Ficha_Tecnica_Consolidar();
  } else if (command == "FICHA_TECNICA_SUBSTITUIR") {
    if (key.empty()) return;
    call(services().component_replacement, "Substituir Componente", selected_product());
  } else if (command == "ASSOCIAR_GRADE") {
    if (!card_right(kEditRight)) return;
    Ajustar_Grade();
  } else if (command == "CONDICOES_COMERCIAIS") {
    if (!card_right(kEditRight)) return;
    OpenCommercialConditions(key);
  } else if (command == "IMPORTAR_IMAGENS_1" || command == "IMPORTAR_IMAGENS_2") {
    // Pictures are written to the products: the card's edit right is asked first.
    if (!card_right(kEditRight)) return;
    // The two commands share one import and differ only in the slot passed: "Importar_Imagens_1"
    // gives 1 and "Importar_Imagens_2" gives 2.
    ImportImages(command == "IMPORTAR_IMAGENS_1" ? 1 : 2);
  } else if (std::find(std::begin(kRelated), std::end(kRelated), command) != std::end(kRelated)) {
    open_related(command);
  } else {
    ui::MsgBox("Recurso não liberado ou bloqueado!", ui::vbExclamation, core::kAppTitle);
  }
}

// Gives the selected row's key, code and description. An empty key means no product, and code and
// description are then left at their defaults, so callers should test the key. Row 0 is read only
// after that test, relying on a non-empty key to mean that a selected record exists.
browser::SelectedProduct frmProduct_Maintenance::selected_product() const {
  browser::SelectedProduct p;
  p.key = selected_key();
  if (p.key.empty()) return p;
  const ui::ReportRecord* record =
      const_cast<ui::ReportControl&>(rptProd).SelectedRows().Row(0).Record();
  p.code = vb::Trim(record->Item(browser::kCodeColumn).Value().text_or_empty());
  p.description = vb::Trim(record->Item(browser::kDescriptionColumn).Value().text_or_empty());
  return p;
}

// Returns the button pressed, which OpenLabels compares with ui::vbYes; callers that only inform
// ignore it.
int frmProduct_Maintenance::message(const std::string& text, int style) {
  return ui::MsgBox(text, style, core::kAppTitle);
}

// Reached only for names listed in kRelated. The list and this chain must be kept in step: a name
// added to the list without a branch here would do nothing and show no message, while a branch
// without its list entry would never be reached.
void frmProduct_Maintenance::open_related(const std::string& command) {
  const browser::SelectedProduct product = selected_product();
  // Every one of these acts on the selected product and does nothing without one.
  if (product.key.empty()) return;
  browser::ProductBrowserServices& s = services();
  if (command == "KARDEX") {
    // The kardex is opened by a direct call with the key alone, not through a service slot like
    // the other branches.
    stock::open_kardex(product.key);
  } else if (command == "NF") {
    call(s.invoices, "Notas Emitidas", product);
  } else if (command == "PEDIDO_COMPRA") {
    call(s.purchase_orders, "Pedidos de Compra", product);
  } else if (command == "SALDO_ENCOMENDADO") {
    call(s.ordered_balance, "Visualizar Saldo Encomendado", product);
  } else if (command == "VALE") {
    call(s.vouchers, "Vales Emitidos", product);
  } else if (command == "ORCAMENTO") {
    call(s.budgets, "Orçamentos Emitidos", product);
  } else if (command == "PEDIDO") {
    call(s.sales_orders, "Pedidos Venda Emitidos", product);
  } else if (command == "PRODUCAO") {
    // The right is taken from the main menu's own entry, so this button follows what the menu
    // currently offers the user.
    if (!main_menu_allows(kProductionMenuId)) {
      message("Acesso Negado! Você não possui acesso ao recurso solicitado.", ui::vbExclamation);
      return;
    }
    call(s.production_orders, "OP's Emitidas", product);
  } else if (command == "AJUSTE_ESTOQUE") {
    // The right may come from the user's own rows or from one of his groups.
    if (!Cls_Security::holds_menu_item(kStockAdjustmentMenu, Session().UserKey)) {
      message(
          "Acesso Negado. Verifique se você possui acesso a essa função pelo menu estoque. Se a "
          "opção estiver desabilitada, este botao também estará.",
          ui::vbExclamation);
      return;
    }
    // The product is const, so a copy carries the change: its code comes from the product key
    // through product_code instead of from the text in the grid's code column. Key and description
    // stay the same.
    browser::SelectedProduct adjusted = product;
    adjusted.code = browser::product_code(product.key).code;
    call(s.stock_adjustment, "Ajuste Manual de Estoque", adjusted);
  } else if (command == "FICHA_TECNICA") {
    call(s.technical_sheet, "Ficha Técnica", product);
  } else if (command == "PRODUTO_EMBALAGEM") {
    call(s.packagings, "Produto x Embalagem", product);
  } else if (command == "PRODUTO_DICIONARIO") {
    if (!card_right(kEditRight)) return;
    call(s.extension_fields, "Dicionário Personalizado", product);
  }
}

// Shared path of the commands that work on marked rows only. The selected row is not used as a
// substitute: with nothing marked the user gets the text in `none` and the service is not called.
// `feature` is the name shown when the service slot is empty.
void frmProduct_Maintenance::hand_marked(const browser::ProductList& form,
                                         const std::string& feature, const std::string& none) {
  const std::vector<std::string> keys = marked_keys();
  if (keys.empty()) {
    task("Nenhum Produto Marcado", none, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  call(form, feature, keys);
}

void frmProduct_Maintenance::OpenMassChange() {
  hand_marked(services().mass_change, "Alterar todos os Marcados",
              "Nenhum grupo de produtos foi marcado para alteração em massa. Marque ao menos um "
              "produto antes de utilizar esta função.");
}

void frmProduct_Maintenance::OpenPriceReadjustment() {
  hand_marked(services().price_readjustment, "Reajustar Preços e Custos",
              "Nenhum grupo de produtos foi marcado para o reajuste. Marque os produtos desejados "
              "primeiro e repita a operação.");
}

void frmProduct_Maintenance::OpenCommercialConditions(const std::string& key) {
  // The marked products, or the selected one when none is marked.
  std::vector<std::string> keys = marked_keys();
  // Marks win over the selection: with three products marked and a fourth selected, three keys are
  // handed over and the selected one is left out.
  if (keys.empty() && !key.empty()) keys.push_back(key);
  if (keys.empty()) {
    message(
        "Selecione um ou Marque vários produtos os quais deseja definir as condições "
        "comerciais.",
        ui::vbExclamation);
    return;
  }
  call(services().commercial_conditions, "Condiçoes Comerciais", keys);
}

void frmProduct_Maintenance::OpenLabels() {
  const std::string key = selected_key();
  // The answer affects marked rows only. It is asked before the rows are read, so the question
  // appears even when nothing turns out to be marked.
  const bool by_balance =
      message(
          "Deseja transportar o saldo físico atual para o campo de quantidade na tela de "
          "etiqueta?",
          ui::vbQuestion | ui::vbYesNo) == ui::vbYes;
  // The warehouse is filled only for a list index above 0. Index 0 and an empty choice, -1, both
  // leave it unset.
  browser::LabelRequest request;
  // Every warehouse ("<TODOS>") is handed over as no warehouse, which the label form reads
  // as all of them.
  if (cboAlmoxarifado.ListIndex() > 0) request.warehouse = ui::selected_key(cboAlmoxarifado);
  for (ui::ReportRow* row : registers::browser_tools::data_rows(rptProd)) {
    const ui::ReportRecord& record = *row->Record();
    if (!record.Item(browser::kMarkColumn).Checked()) continue;
    // One label per product unless the balance was asked for. In that case a balance of 12.349 is
    // passed on as 12.34.
    double quantity = 1;
    // The balance cut, not rounded, to two decimals.
    if (by_balance) quantity = vb::Val(Marn_Generic::SqlNumber(record.Item(40).Value(), 2));
    request.products.emplace_back(
        vb::Trim(record.Item(browser::kKeyColumn).Value().text_or_empty()), quantity);
  }
  // With no mark at all the selected product is used, with quantity 1 even if the user chose to
  // carry the balance over.
  if (request.products.empty() && !key.empty()) request.products.emplace_back(key, 1.0);
  if (request.products.empty()) {
    message("Nenhum produto foi selecionado ou marcado para emissão de etiquetas.",
            ui::vbExclamation);
    return;
  }
  call(services().labels, "Etiquetas", request);
}

void frmProduct_Maintenance::Ficha_Tecnica_Consolidar() {
  const std::vector<std::string> keys = marked_keys();
  // Two is the least that makes sense: one product stays as the official item and at least one
  // other is replaced by it.
  if (keys.size() < 2) {
    message(
        "É necessário marcar mais de um produto para que seja indicado o item oficial e os "
        "demais que serão inativados e substituídos.",
        ui::vbExclamation);
    return;
  }
  call(services().sheet_consolidation, "Consolidar e Inativar", keys);
}

// Asks the right first, then the confirmation, and only then deletes. The return value tells the
// caller whether the row may leave the grid, so it must be true only after a real deletion.
bool frmProduct_Maintenance::DeleteProduct(const std::string& key) {
  if (!card_right(kDeleteRight)) return false;
  const int answer = Voq_Proc::ShowTaskDialog(
      &foot.tskDialog, "Exclusão de Produto!",
      "Confirma exclusão do produto? Clique em \"Mostrar Detalhes\" para mais informações.",
      "Não será possível excluir o produto se ele já foi movimentado alguma vez pelo sistema. "
      "Neste caso, opte por tornar o produto inativo ao invés de exclui-lo.",
      core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
      Voq_Proc::kTaskIconWarning, 0);
  // Anything but an explicit Yes cancels, so closing the dialog in another way does not delete.
  if (answer != Voq_Proc::kTaskYes) return false;
  // Filled by Delete and shown as the expandable detail of both result dialogs, on success as well
  // as on failure.
  std::string error;
  bool deleted = false;
  {
    ui::BusyPointer busy;
    deleted = Cls_Product().Delete(key, error);
  }
  if (deleted)
    Voq_Proc::ShowTaskDialog(&foot.tskDialog, "Produto Excluído!",
                             "O produto foi excluído do sistema com sucesso.", error,
                             core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, 0);
  else
    Voq_Proc::ShowTaskDialog(
        &foot.tskDialog, "Exclusão Falhou!",
        "Não foi possível efetuar a exclusão. Clique em \"Mostrar Detalhes\" para mais "
        "informações.",
        error, core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
        Voq_Proc::kTaskIconWarning, 0);
  return deleted;
}

void frmProduct_Maintenance::Command1_Click() {
  // The import writes the products' scale parameters: the card's edit right is asked first.
  if (!card_right(kEditRight)) return;
  // The source tables are checked before the import starts, so a database without them gets a
  // plain message instead of a failed query.
  if (!browser::legacy_scale_products(Session().Connection())) {
    ui::MsgBox("As tabelas da balança (toledo_produtos e toledo_receitas) não existem neste banco.",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  try {
    // The callback turns the button's caption into a progress display, such as "3/120", and
    // DoEvents lets the window repaint while the import still occupies this method.
    browser::import_scale_products(Session().Connection(), [this](int position, int count) {
      Command1.SetCaption(std::to_string(position) + "/" + std::to_string(count));
      ui::DoEvents();
    });
  } catch (...) {
    // The product in progress is rolled back whole; those before it stay imported.
    Marn_Generic::HandleError(true, false, "frmProduct_Maintenance.Command1_Click()");
    // Leaving here keeps the closing message for an import that ran to its end.
    return;
  }
  ui::MsgBox("Acabou", ui::vbOKOnly, core::kAppTitle);
}

}  // namespace products
