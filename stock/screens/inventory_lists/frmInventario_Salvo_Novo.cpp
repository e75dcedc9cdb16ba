/*
 * Builds the dialog that turns a set of filters into one saved stock listing. The constructor lays
 * out the controls, sets the defaults and connects the handlers, and Form_Load then fills the
 * lists from the database. On confirmation cmdProcessar_Click checks the user's right, takes a
 * snapshot of the fields through request(), locks the inputs and passes the snapshot to
 * create_listing, which reports progress back. The dialog closes only after a listing was created;
 * an error or an empty result unlocks it with the choices intact.
 */
#include "stock/screens/inventory_lists/frmInventario_Salvo_Novo.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "stock/inventory/inventory_store.h"
#include "stock/screens/commands/warehouse_picker.h"
#include "stock/screens/inventory/frmInventory_Zerar_N_Contados.h"

namespace stock::inventory_lists {

namespace {

using inventory::saved::CostSource;

// The icon is combined with the OK button flag, so a caller passes only an icon constant. The
// default is the exclamation mark; the success message passes vbInformation instead.
void warn(const std::string& text, int icon = ui::vbExclamation) {
  ui::MsgBox(text, ui::vbOKOnly | icon, Voq_Proc::kMessageTitle);
}

// Appends the current entry of `from` to `to` (key kept) and selects it.
void add_chosen(ui::ComboBox& from, ui::ComboBox& to) {
  const int i = from.ListIndex();
  // An index below zero means that nothing is selected, so there is no entry to copy.
  if (i < 0) return;
  // add_keyed returns the index of the entry in the target list, which is what makes the selection
  // possible in the same statement.
  to.SetListIndex(ui::add_keyed(to, from.List(i), ui::key_of(from, i)));
}
void remove_chosen(ui::ComboBox& list) {
  const int i = list.ListIndex();
  if (i < 0) return;
  // After the removal the last remaining entry is selected. Removing index 0 of three entries
  // leaves two and selects index 1; removing the only entry gives 0 - 1 = -1, which is no
  // selection, so a further click does nothing.
  list.RemoveItem(i);
  list.SetListIndex(list.ListCount() - 1);
}

}  // namespace

frmInventario_Salvo_Novo::frmInventario_Salvo_Novo() : ui::Form("frmInventario_Salvo_Novo") {
  SetCaption("Nova Listagem de Inventário / Balanço de Produtos");
  txtNome.SetMaxLength(60);
  txtMemo.SetMaxLength(200);
  txtDescricao.SetMaxLength(60);
  // The inner frames are filled first and then placed on the form as blocks further down.
  ui::Placement(fraAlmoxarifado).wide(cboAlmoxarifados);
  ui::Placement(fraData).field(dtpData);
  ui::Placement(fraIdentificacao).row().field("Nome:", txtNome).field("Observações:", txtMemo);
  ui::Placement(fraSaldo).row().field(optSaldoPositivo).field(optSaldoTodos);
  ui::Placement(fraSituacao).row().field(optSituacao_Ativos).field(optSituacao_Todos);
  ui::Placement(fraTipo)
      .row()
      .field(cboTipo_Produto)
      .field(cmdAdicionar)
      .done()
      .row()
      .field(cboTipo_Produto_Selecionado)
      .field(cmdRemover)
      .done()
      .row()
      .field(optTipo_Produto_Igual)
      .field(optTipo_Produto_dIFERENTE);
  ui::Placement(fraUnidade)
      .row()
      .field(cboUnidadeMedida)
      .field(cmdUnidade_Add)
      .done()
      .row()
      .field(cboUnidadeMedida_Sel)
      .field(cmdUnidade_Remover);
  ui::Placement(fraFabricante).wide(perFabricante);
  ui::Placement(fraEmitente).wide(perEmitente);
  ui::Placement(fraParcial)
      .row()
      .field(optParcial_Descricao)
      .field(optParcial_Codigo)
      .field(txtDescricao);
  ui::Placement(fraLinha).wide(cboLinha_Produto);
  ui::Placement(fraNota)
      .row()
      .field(optCusto_Ultima_Entrada_Salvo)
      .field(optCusto_Ultima_Entrada_Recalculado)
      .field(chkDescontar_ICMS);
  ui::Placement(fraCusto)
      .row()
      .field(optCusto_Medio_Retroativo)
      .field(optCusto_Kardex)
      .done()
      .row()
      .field(optCusto_Reposicao_Atual)
      .field(optCusto_Ultima_Entrada)
      .done()
      .wide(fraNota);
  ui::Placement(*this)
      .row()
      .field(fraAlmoxarifado)
      .field(fraData)
      .done()
      .wide(fraIdentificacao)
      .row()
      .field(fraSaldo)
      .field(fraSituacao)
      .done()
      .row()
      .field(fraTipo)
      .field(fraUnidade)
      .done()
      .row()
      .field(fraFabricante)
      .field(fraEmitente)
      .done()
      .row()
      .field(fraParcial)
      .field(fraLinha)
      .done()
      .wide(fraCusto)
      .row()
      .field(chkRetroativo_Calculado)
      .field(lblStatus)
      .done()
      .wide(pgbProgress)
      .buttons({cmdProcessar, cmdClose});
  // One option of each group is switched on here, so request() finds a definite choice even if the
  // user touches nothing.
  optSaldoPositivo.SetValue(true);
  optSituacao_Ativos.SetValue(true);
  optTipo_Produto_Igual.SetValue(true);
  optParcial_Descricao.SetValue(true);
  optCusto_Medio_Retroativo.SetValue(true);
  optCusto_Ultima_Entrada_Salvo.SetValue(true);
  chkDescontar_ICMS.SetValue(1);
  cmdAdicionar.Click = [this] { add_chosen(cboTipo_Produto, cboTipo_Produto_Selecionado); };
  cmdRemover.Click = [this] { remove_chosen(cboTipo_Produto_Selecionado); };
  cmdUnidade_Add.Click = [this] { add_chosen(cboUnidadeMedida, cboUnidadeMedida_Sel); };
  cmdUnidade_Remover.Click = [this] { remove_chosen(cboUnidadeMedida_Sel); };
  // A lookup handler receives key and found by reference and answers through them.
  perFabricante.Search = [this](std::string& key, bool& found, int mode) {
    manufacturer_lookup(perFabricante, key, found, mode);
  };
  // Works in two modes. In search mode the user picks a supplier and the code is derived from the
  // key; otherwise the key is the company code followed by the typed code, so company "01" and
  // code "123" give "01123". In both cases the supplier counts as found only if its description is
  // not empty.
  perEmitente.Search = [this](std::string& key, bool& found, int mode) {
    db::Connection& conn = Session().Connection();
    if (mode == ui::kLookupSearch) {
      Cls_Search search;
      // Leaving the search without a choice returns at once, so key, found and the text of the
      // field stay as they were.
      if (!search.Distributor.ShowSearch()) return;
      key = vb::Trim(search.Distributor.DistributorKey());
      perEmitente.SetCode(inventory::saved::supplier_code(conn, key));
    } else {
      key = Session().CompanyCode + vb::Trim(perEmitente.Code());
    }
    perEmitente.SetDescription(inventory::saved::supplier_description(conn, key));
    found = !perEmitente.Description().empty();
  };
  dtpData.Change = [this] { dtpData_Change(); };
  optSaldoTodos.Click = [] {
    warn(
        "ATENÇÃO! Essa opção pode aumentar consideravelmente o tamanho da listagem. Reconsidere a "
        "real necessidade de manter produtos sem saldo na listagem de inventário.");
  };
  optSituacao_Todos.Click = [] {
    warn(
        "ATENÇÃO! Reavalie a necessidade de incluir produtos inativos na listagem, visto que "
        "podem aumentar desnecessariamente o tamanho da lista.");
  };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdClose.Click = [this] { Unload(); };
}

void frmInventario_Salvo_Novo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  db::Connection& conn = Session().Connection();
  LoadCombo_Almoxarifados_New(cboAlmoxarifados, "", WarehouseFilters{}, "");
  if (cboAlmoxarifados.ListCount() > 0) cboAlmoxarifados.SetListIndex(0);
  // The entry has an empty key, which request() reads as "products without a type" and not as a
  // type code.
  ui::add_keyed(cboTipo_Produto, kNoKind, "");
  for (const auto& [code, name] : inventory::product_types(conn))
    ui::add_keyed(cboTipo_Produto, code + " - " + name, code);
  cboTipo_Produto.SetListIndex(0);
  for (const auto& [key, name] : inventory::saved::units_of_measure(conn))
    ui::add_keyed(cboUnidadeMedida, key + " - " + name, key);
  if (cboUnidadeMedida.ListCount() > 0) cboUnidadeMedida.SetListIndex(0);
  // The empty key stands for no restriction: request() then leaves product_line unset.
  ui::add_keyed(cboLinha_Produto, kAllLines, "");
  for (const auto& [id, name] : inventory::saved::product_lines(conn))
    ui::add_keyed(cboLinha_Produto, name, std::to_string(id));
  cboLinha_Produto.SetListIndex(0);
  lblStatus.SetCaption("");
  dtpData.SetValue(Marn_Generic::GetServerDate());
  // Called directly so that the name is filled on opening, whether or not setting the value raises
  // Change.
  dtpData_Change();
}

// Rebuilds the listing name for the chosen day and replaces whatever the name box holds, including
// text typed by the user. The prefix has 23 characters and the date 10, so the 33 fit the limit of
// 60 set in the constructor.
void frmInventario_Salvo_Novo::dtpData_Change() {
  const std::optional<vb::DateTime> day = dtpData.Value();
  if (!day) return;
  txtNome.SetText("Posição de Estoque em: " + vb::Format(vb::Variant(*day), "dd/mm/yyyy"));
}

// Copies the fields into a request without changing the dialog. Lists left empty add nothing to
// the request.
inventory::saved::ListingRequest frmInventario_Salvo_Novo::request() const {
  inventory::saved::ListingRequest r;
  r.warehouse = ui::selected_key(cboAlmoxarifados);
  // With no date in the picker the base falls back to the server's date, so the request always
  // carries one.
  r.base = dtpData.Value().value_or(Marn_Generic::GetServerDate());
  r.name = txtNome.Text();
  r.memo = txtMemo.Text();
  r.positive_only = !optSaldoTodos.Value();
  r.active_only = !optSituacao_Todos.Value();
  for (int i = 0; i < cboTipo_Produto_Selecionado.ListCount(); ++i) {
    // The empty key cannot go into kinds, where it would look like a code, so it becomes the
    // separate flag without_kind.
    const std::string& kind = ui::key_of(cboTipo_Produto_Selecionado, i);
    if (kind.empty())
      r.without_kind = true;
    else
      r.kinds.push_back(kind);
  }
  r.kinds_excluded = optTipo_Produto_dIFERENTE.Value();
  for (int i = 0; i < cboUnidadeMedida_Sel.ListCount(); ++i)
    r.units.push_back(ui::key_of(cboUnidadeMedida_Sel, i));
  for (const ui::PersistEntry& e : perFabricante.entries()) r.manufacturers.push_back(e.key);
  for (const ui::PersistEntry& e : perEmitente.entries()) r.suppliers.push_back(e.key);
  r.partial = txtDescricao.Text();
  r.partial_by_code = optParcial_Codigo.Value();
  const std::string line = ui::selected_key(cboLinha_Produto);
  // The keys were written with std::to_string, so std::stoll reads them back. The test for empty
  // is required, because std::stoll throws on an empty string.
  if (!line.empty()) r.product_line = std::stoll(line);
  // The first option that is on decides the origin. Average is the fallback, so the option for the
  // average cost is never read here.
  r.cost = optCusto_Reposicao_Atual.Value()  ? CostSource::Replacement
           : optCusto_Kardex.Value()         ? CostSource::LastMovement
           : optCusto_Ultima_Entrada.Value() ? CostSource::LastPurchase
                                             : CostSource::Average;
  r.recompute_purchase = optCusto_Ultima_Entrada_Recalculado.Value();
  r.deduct_icms = chkDescontar_ICMS.Value() == 1;
  // Compares formatted days and not the full values, so the time of day has no influence: a base
  // of 08:00 and a server time of 17:30 on the same day count as equal.
  r.base_is_today = vb::Format(vb::Variant(r.base), "yyyy-mm-dd") ==
                    vb::Format(vb::Variant(Marn_Generic::GetServerDate()), "yyyy-mm-dd");
  r.user = Session().UserKey;
  return r;
}

// Disables or enables the inputs together for the length of a run. The close button is among them
// because the progress callback uses this form, so the button must not unload it midway.
void frmInventario_Salvo_Novo::lock_inputs(bool locked) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &dtpData, &cmdProcessar, &cmdClose, &fraCusto, &fraSaldo, &fraSituacao,
           &cboAlmoxarifados, &fraTipo, &fraUnidade, &txtMemo, &perFabricante, &perEmitente,
           &fraParcial, &fraLinha, &chkRetroativo_Calculado})
    c->SetEnabled(!locked);
}

void frmInventario_Salvo_Novo::cmdProcessar_Click() {
  if (ui::MsgBox("Deseja processar a apuração?", ui::vbYesNo | ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  // The right checked is the inclusion right on the maintenance form, not one for this dialog.
  if (!Cls_Security().rights_on_form("frmInventario_Salvo_Maint", Session().UserKey).Inclusao) {
    warn("Você não possui permissão para executar esta função.");
    return;
  }
  // The snapshot is taken before the run, so later changes in the fields cannot reach it.
  inventory::saved::ListingRequest r = request();
  if (r.warehouse.empty()) {
    warn("Selecione o almoxarifado da listagem.");
    return;
  }
  if (chkRetroativo_Calculado.Value() == 1) {
    frmGeneric_DateTime start;
    start.Load();
    start.SetCaption("Data de Partida");
    start.panMessage.SetCaption("Informa a data de partida para início da retroação");
    start.dtpData.SetValue(Marn_Generic::GetServerDate());
    start.dtpHora.SetVisible(false);
    start.ShowModal();
    // The answer is read before start is unloaded. If the dialog was dismissed or holds no date,
    // the run still goes on, with the server's date as the starting point.
    r.retroactive_start = start.Sucess() && start.dtpData.Value() ? *start.dtpData.Value()
                                                                  : Marn_Generic::GetServerDate();
    start.Unload();
  }
  lock_inputs(true);
  lblStatus.SetCaption("Selecionando itens para cálculo retroativo, aguarde...");
  inventory::saved::Created done;
  try {
    // The object lives only inside the try block, so it is gone before an error or result message
    // is shown.
    ui::BusyPointer busy;
    done = inventory::saved::create_listing(
        Session().Connection(), r, [this](long long at, long long count) {
          lblStatus.SetCaption("Apurando saldo do produto " + std::to_string(at) + " de " +
                               std::to_string(count));
          // The maximum is set before the value, so the value is measured against the current
          // count. It is one more than the count: at product 200 of 200 the bar stands at 200 of
          // 201.
          pgbProgress.SetMax(static_cast<double>(count + 1));
          pgbProgress.SetValue(static_cast<double>(at));
        });
  } catch (const std::exception&) {
    // The inputs are released before the error is reported, so the user can change a filter and
    // try again.
    lock_inputs(false);
    lblStatus.SetCaption("");
    Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Novo.cmdProcessar_Click()");
    return;
  }
  lblStatus.SetCaption("");
  // An empty key is how create_listing says that no product matched; the dialog stays open so the
  // filters can be changed.
  if (done.key.empty()) {
    lock_inputs(false);
    warn(kNothingToList);
    return;
  }
  warn(kCreated, ui::vbInformation);
  // The inputs are not unlocked on this path because the dialog closes.
  Unload();
}

}  // namespace stock::inventory_lists
