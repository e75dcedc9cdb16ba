// frmOP: the header's commands: the order type's warehouse suggestions, the warehouse of third
// parties, linking and unlinking, the details of a dependent, the quality report that opened
// the order, the print, the project and the ABC recalculation.
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/frmSearch_Projeto.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/order_form_dialogs.h"
#include "production/orders/order_form_store.h"
#include "production/screens/orders/frmOP.h"
#include "production/screens/orders/frmOP_Dependency.h"
#include "production/screens/orders/frmOP_Service_Cust.h"
#include "production/screens/orders/frmOP_open.h"
#include "production/screens/reservation/frmEmpenhos.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

void select_key(ui::ComboBox& combo, const std::string& key) {
  if (key.empty()) return;
  const int at = ui::find_key(combo, key);
  if (at >= 0) combo.SetListIndex(at);
}

}  // namespace

void frmOP::cboTipoOP_Click() {
  if (!current_key_.empty()) return;
  const std::optional<order_form::TypeSuggestions> s =
      order_form::type_suggestions(conn(), ui::selected_key(cboTipoOP));
  if (!s) return;
  select_key(cboAlmo_Materia_Prima, s->mp);
  select_key(cboAlmo_WIP, s->wip);
  select_key(cboAlmo_Produto_Acabado, s->pa);
}

void frmOP::chkInspecao_Click() {
  if (chkInspecao.Value() != 1) cboTipoInspecao.SetListIndex(-1);
}

void frmOP::cmdAlmx_Terceiros_Click() {
  if (!current_key_.empty()) return;  // a saved order keeps its warehouses
  Cls_Search holder;
  Cls_Search_Distributor& search = holder.Of<Cls_Search_Distributor>();
  if (!search.ShowSearch() || search.DistributorKey().empty()) return;
  const std::string supplier = search.DistributorKey();
  std::string warehouse = order_form::supplier_warehouse(conn(), supplier);
  if (warehouse.empty()) {
    if (ui::MsgBox("Não existe almoxarifado aberto para o fornecedor selecionado.\n\nConfirma "
                   "abertura?",
                   ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
      return;
    try {
      ui::BusyPointer busy;
      warehouse = order_form::open_supplier_warehouse(conn(), supplier);
    } catch (const std::exception& e) {
      warn(std::string("Não foi possível abrir o almoxarifado de terceiros: ") + e.what());
      return;
    }
  }
  cboAlmo_WIP.Clear();
  for (const order_form::WarehouseChoice& w : order_form::free_warehouses(conn()))
    if (w.wip) ui::add_keyed(cboAlmo_WIP, w.text, w.key);
  select_key(cboAlmo_WIP, warehouse);
}

void frmOP::cmdAtrelar_Click() {
  if (lvwDep.ItemCount() > 0)
    return warn("Esta ordem de produção já está atrelada a uma entidade.");
  if (current_key_.empty()) return warn("A OP ainda não foi salva, impedindo que seja atrelada.");
  if (!updatable_) return;
  Forms().unload<frmOP_Dependency>();
  frmOP_Dependency& dialog = Forms().get<frmOP_Dependency>();
  dialog.Load();
  dialog.Prod_Pkey(perProduto.Key());
  dialog.Prod_Desc(perProduto.Description());
  dialog.Qtde(taken2(txtQtde.Value()));
  dialog.Pror_Pkey(current_key_);
  dialog.ShowModal();
  if (dialog.Sucess()) {
    if (Session().CustomizationId == "PALUNDOREX") {
      const std::string number = vb::Trim(dialog.txtNossoPedido.Text());
      txtReferencia.SetText(number + " - " + order_form::sales_order_customer(conn(), number));
    }
    Carregar_Dependencias(current_key_);
  }
  Forms().unload<frmOP_Dependency>();
}

void frmOP::cmdRemover_Click() {
  if (!updatable_) return;
  ui::ListItem* selected = nullptr;
  for (int i = 1; i <= lvwDep.ItemCount(); ++i)
    if (lvwDep.Item(i).Selected()) selected = &lvwDep.Item(i);
  if (selected == nullptr) return;
  if (ui::MsgBox("Deseja remover o relacionamento?", ui::vbQuestion | ui::vbYesNo,
                 core::kAppTitle) != ui::vbYes)
    return;
  order_form::remove_link(conn(), current_key_, selected->SubItems(8));
  Carregar_Dependencias(current_key_);
}

void frmOP::cmdDetalhes_Click() {
  ui::ListItem* selected = nullptr;
  for (int i = 1; i <= lvwDep.ItemCount(); ++i)
    if (lvwDep.Item(i).Selected()) selected = &lvwDep.Item(i);
  if (selected == nullptr) {
    task("Falta Dependente", "Nenhuma entidade dependente foi selecionada para detalhamento.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  const order_form::LinkTarget target = order_form::link_target(conn(), selected->SubItems(8));
  if (selected->Text() == "ORDEM DE PRODUÇÃO") {
    show_dependent_production_order(target.production_order);
  } else if (selected->Text() == "PEDIDO DE VENDA") {
    if (reservation_document_viewers().sell_order)
      reservation_document_viewers().sell_order(target.sales_order);
  } else {
    task("Erro", "Entidade desconhecida.", Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
  }
}

void frmOP::cmdDetalhes_RQD_Retr_Click() {
  const std::string rqd = panRQD.Tag();
  if (rqd.empty()) return;
  if (order_form_dialogs().quality_report) order_form_dialogs().quality_report(rqd);
}

void frmOP::cmdImprimir_Click() {
  if (current_key_.empty()) return;
  Cls_OP().Print_OP(current_key_, txtDocu_Numb.Text());
}

void frmOP::cmdLP_RefreshGrid_Click() {
  Forms().unload<frmSearch_Projeto>();
  frmSearch_Projeto& search = Forms().get<frmSearch_Projeto>();
  search.ShowModal();
  if (search.Success && !search.Proj_Pkey.empty()) {
    panProjeto.SetCaption(" " + search.Proj_Pkey + " | " +
                          order_form::project_name(conn(), search.Proj_Pkey));
    panProjeto.SetTag(search.Proj_Pkey);
  } else {
    panProjeto.SetCaption("");
    panProjeto.SetTag("");
  }
  Forms().unload<frmSearch_Projeto>();
}

void frmOP::cmdRecalcular_ABC_Click() {
  // The classes are stored: an order opened for reading only is not reclassified.
  if (current_key_.empty() || !updatable_) return;
  ui::BusyPointer busy;
  Cls_OP().Calcula_ABC(current_key_);
  Carregar_Curva_ABC(current_key_);
}

void frmOP::cmdCustos_Click() {
  if (current_key_.empty() || !updatable_) return;
  frmOP_Service_Cust dialog;
  dialog.Load();
  dialog.CurrentKey(current_key_);
  dialog.Voq_Load();
  dialog.ShowModal();
}

}  // namespace production
