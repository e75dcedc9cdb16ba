// The product browser's command bar: its entries, which of them need a selected product, and
// the dispatch by command name. The product card opens modally for new, edit, duplicate and
// details; the windows of areas this version does not have yet say so and change nothing.
#include <cctype>

#include "core/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/masterdata/mod_Cadastro.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "products/browser/frmProduct_Maintenance.h"
#include "products/form/frmProduct_New.h"
#include "products/mass_change/frmProduct_Mass_Change.h"
#include "products/mass_change/mass_change_rights.h"
#include "products/pricing/Cls_Product.h"
#include "products/records/frmProduct_Condicao_Comercial.h"
#include "products/records/frmProduct_Embalagem_Venda.h"
#include "products/records/frmProduct_Extensao.h"
#include "registers/common/browser_tools.h"
#include "shell/commands/command_catalog.h"

namespace products {

namespace {

// The rights of the card's own buttons: New, Edit, Delete.
constexpr int kInsertRight = 0;
constexpr int kEditRight = 1;
constexpr int kDeleteRight = 3;

// The user's right `action` on the product card; a refusal shows its own message.
bool card_right(int action) {
  ui::Form card(kProductForm);
  return mod_Cadastro::CheckFormAccess(card, action);
}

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

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The card's shared instance closed and discarded, so the next use starts afresh.
void discard_card() { Forms().unload<frmProduct_New>(); }

}  // namespace

void frmProduct_Maintenance::BuildCommandBars() {
  foot.CommandBars.DeleteAll();
  ui::CommandBar& bar = foot.CommandBars.Add("Produto", ui::xtpBarTop);
  std::vector<std::pair<int, ui::CommandBarControl*>> owners;
  for (const Entry& e : kEntries) {
    ui::CommandBarControls* list = &bar.Controls();
    if (e.owner)
      for (auto& [id, control] : owners)
        if (id == e.owner) list = &control->Controls();
    ui::CommandBarControl& control = registers::browser_tools::add_bar_control(
        *list, e.type, e.id, e.caption, e.command, e.group);
    if (!e.owner) owners.emplace_back(e.id, &control);
  }
}

ui::CommandBarControl* frmProduct_Maintenance::bar_control(int id) {
  if (foot.CommandBars.Count() == 0) return nullptr;
  return registers::browser_tools::find_bar_control(foot.CommandBars.Item(1).Controls(), id);
}

void frmProduct_Maintenance::UpdateCommandStates() {
  const bool selected = rptProd.SelectedRows().Count() > 0;
  for (int id : {10, 50, 140})
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(true);
  for (int id : kNeedSelection)
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(selected);
}

void frmProduct_Maintenance::unavailable(const std::string& feature) {
  ui::MsgBox(shell::not_available_text(feature), ui::vbInformation, core::kAppTitle);
}

void frmProduct_Maintenance::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = selected_key();
  const std::string command = upper(control.Parameter());
  discard_card();
  if (command == "NOVO") {
    // The insert right is asked here, as on the card's own New button.
    if (!card_right(kInsertRight)) return;
    frmProduct_New& card = Forms().get<frmProduct_New>();
    card.Load();
    card.VoqNew();
    card.ShowModal();
    discard_card();
  } else if (command == "ALTERAR" || command == "DUPLICAR") {
    if (key.empty()) return;
    frmProduct_New* card = nullptr;
    {
      ui::BusyPointer busy;
      card = &Forms().get<frmProduct_New>();
      card->Load();
      // The card is shown only on a product it could load and the user may edit: a refused
      // edit is told by the card's check and shows no empty card.
      if (!card->VoqLoad(key)) return discard_card();
      card->VoqEdit();
      if (card->iFormMode != frmProduct_New::kModeEdit) return discard_card();
      if (command == "DUPLICAR") card->VoqDuplicate();
    }
    card->ShowModal();
    discard_card();
  } else if (command == "DETALHES") {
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
    if (!DeleteProduct(key)) return;
    if (rptProd.SelectedRows().Count() > 0) {
      ui::ReportRecord* record = rptProd.SelectedRows().Row(0).Record();
      if (record) {
        ui::ReportRecords& list =
            record->ParentRecord() ? record->ParentRecord()->Childs() : rptProd.Records();
        list.RemoveAt(record->Index());
        rptProd.Populate();
      }
    }
    show_count(product_count());
  } else if (command == "SAIR") {
    Unload();
  } else if (command == "PRODUTO_DICIONARIO") {
    if (key.empty() || !card_right(kEditRight)) return;
    open_for_product<frmProduct_Extensao>(key);
  } else if (command == "PRODUTO_EMBALAGEM") {
    // The packagings change the product's register: the card's edit right is asked.
    if (key.empty() || !card_right(kEditRight)) return;
    open_for_product<frmProduct_Embalagem_Venda>(key);
  } else if (command == "CONDICOES_COMERCIAIS") {
    if (!card_right(kEditRight)) return;
    CommercialConditions(key);
  } else if (command == "ASSOCIAR_GRADE") {
    if (!card_right(kEditRight)) return;
    unavailable(control.Caption());
  } else if (command == "ALTERAR_MASSA") {
    MassChange();
  } else if (command == "FICHA_TECNICA_CONSOLIDAR" || command == "REAJUSTAR" ||
             command == "ETIQUETAS" || command == "IMPORTAR_IMAGENS_1" ||
             command == "IMPORTAR_IMAGENS_2") {
    unavailable(control.Caption());
  } else if (command == "FICHA_TECNICA" || command == "FICHA_TECNICA_SUBSTITUIR" ||
             command == "NF" || command == "PEDIDO_COMPRA" || command == "SALDO_ENCOMENDADO" ||
             command == "VALE" || command == "ORCAMENTO" || command == "PEDIDO" ||
             command == "PRODUCAO" || command == "KARDEX" || command == "AJUSTE_ESTOQUE") {
    // These act on the selected product and do nothing without one.
    if (key.empty()) return;
    unavailable(control.Caption());
  } else {
    ui::MsgBox("Recurso não liberado ou bloqueado!", ui::vbExclamation, core::kAppTitle);
  }
}

// A fresh instance of a product's record form, loaded with the product, shown modally and
// unloaded after it closes.
template <class F, class Key>
void frmProduct_Maintenance::open_for_product(const Key& key) {
  Forms().unload<F>();
  F& form = Forms().renew<F>();
  form.Load();
  form.VoqLoad(key);
  form.ShowModal();
  Forms().unload<F>();
}

// The commercial conditions of the marked products, or of the selected one when none is marked.
void frmProduct_Maintenance::CommercialConditions(const std::string& selected) {
  std::vector<std::string> keys = marked_keys();
  if (keys.empty() && !selected.empty()) keys.push_back(selected);
  if (keys.empty()) {
    ui::MsgBox(
        "Selecione um ou Marque vários produtos os quais deseja definir as condições "
        "comerciais.",
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  open_for_product<frmProduct_Condicao_Comercial>(keys);
}

// The marked products go to a fresh mass change; one marked product is enough.
void frmProduct_Maintenance::MassChange() {
  if (!mass_change::may_change_products()) return;
  Forms().unload<frmProduct_Mass_Change>();
  frmProduct_Mass_Change* form = nullptr;
  {
    ui::BusyPointer busy;
    form = &Forms().renew<frmProduct_Mass_Change>();
    form->Load();
    for (const std::string& key : marked_keys()) form->Add_Product(key);
  }
  if (form->CountProduct() < 1) {
    Voq_Proc::ShowTaskDialog(&foot.tskDialog, "Nenhum Produto Marcado",
                             "Nenhum grupo de produtos foi marcado para alteração em massa. "
                             "Marque ao menos um produto antes de utilizar esta função.",
                             "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, 3);
    Forms().unload<frmProduct_Mass_Change>();
    return;
  }
  form->ShowModal();
  const bool saved = form->Saved();
  Forms().unload<frmProduct_Mass_Change>();
  if (saved) cmdRefreshGrid_Click();
}

bool frmProduct_Maintenance::DeleteProduct(const std::string& key) {
  if (!card_right(kDeleteRight)) return false;
  const int answer = Voq_Proc::ShowTaskDialog(
      &foot.tskDialog, "Exclusão de Produto!",
      "Confirma exclusão do produto? Clique em \"Mostrar Detalhes\" para mais informações.",
      "Não será possível excluir o produto se ele já foi movimentado alguma vez pelo sistema. "
      "Neste caso, opte por tornar o produto inativo ao invés de exclui-lo.",
      core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
      Voq_Proc::kTaskIconWarning, 0);
  if (answer != Voq_Proc::kTaskYes) return false;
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

}  // namespace products
