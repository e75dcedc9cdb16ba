// frmOP: the component toolbar: adding a component by hand and removing one, each after a
// supervisor's authorisation, the reservations of a component, the purchase requisitions of
// the order's components, the separations and the capacity report.
#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/order_form_dialogs.h"
#include "production/orders/order_form_store.h"
#include "production/screens/orders/frmOP.h"
#include "production/screens/orders/frmOP_Add_Product.h"
#include "production/screens/reservation/frmEmpenhos.h"
#include "purchasing/screens/requisitions/frmRequisition_Add.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// Both sides go through UCase, so the match ignores case: "CUSTO MÉDIO" gives 1 and "CUSTO DE
// REPOSIÇÃO" gives 2. Other text, an empty one included, gives 0.
long valuation_of(const std::string& text) {
  const std::string cost = vb::UCase(text);
  return cost == vb::UCase("Custo Médio") ? 1 : cost == vb::UCase("Custo de Reposição") ? 2 : 0;
}

}  // namespace

// A supervisor is asked for every manual change: an authorisation given once does not cover
// the changes made after it in the same form.
bool frmOP::authorised(const std::string& description, const std::string& memo) {
  // The object is local to the call, so it holds just the one entry added below. add_component and
  // remove_component both stop before touching the database when the result is false.
  Cls_Security security;
  security.AddPendencia(description, 1);
  std::string event;
  return security.VerifyPendencias(memo, txtDocu_Numb.Text(), "", event, false, "");
}

void frmOP::tbrItens_ButtonClick(const std::string& key) {
  // The guard covers the whole toolbar, the reservations and the capacity report included: each
  // branch below may count on a non-empty current_key_.
  if (!updatable_ || !tbrItens.Enabled() || current_key_.empty()) return;
  const int row = grdItens.Row();
  // Row 0 holds the headings, so a selection above row 1 gives an empty product. The branches that
  // need a component test for that and leave quietly.
  const std::string product = row >= 1 ? vb::Trim(grdItens.TextMatrix(row, kColProduct)) : "";
  if (key == "Incluir") {
    add_component();
  } else if (key == "Excluir") {
    remove_component();
  } else if (key == "Empenhos") {
    if (product.empty()) return;
    // Unloading before get makes the window start fresh, without the product of an earlier visit;
    // the key is then set before it is shown.
    Forms().unload<frmEmpenhos>();
    frmEmpenhos& window = Forms().get<frmEmpenhos>();
    window.Prod_Pkey(product);
    window.ShowModal();
    Forms().unload<frmEmpenhos>();
  } else if (key == "Requisitar") {
    purchasing::frmRequisition_Add& requisition = Forms().get<purchasing::frmRequisition_Add>();
    requisition.Load();
    requisition.set_Pror_Pkey(current_key_);
    requisition.txtDocu_Numb.SetText(txtDocu_Numb.Text());
    const vb::DateTime now = Marn_Generic::GetServerDate();
    // Starts at 1 to skip the headings. Each component goes in with a default-constructed
    // quantity, and they share one server time, read once before the loop.
    for (int r = 1; r < grdItens.Rows(); ++r)
      requisition.Add_Item(grdItens.TextMatrix(r, kColProduct), vb::Currency(), now, "", "");
    requisition.ShowModal();
  } else if (key == "Separar") {
    // This test also protects separate_component, which reads the selected row without checking
    // it: a non-empty product proves that the row is at least 1.
    if (product.empty()) return;
    separate_component();
  } else if (key == "Separar_Grupo") {
    // The dialog is a hook that may not be installed, so it is tested before the call; without it
    // the button does nothing.
    if (order_form_dialogs().group_separation) order_form_dialogs().group_separation(current_key_);
  } else if (key == "Consumo") {
    Cls_OP().Report_Capacidade_Atendimento(current_key_, ui::selected_key(cboAlmo_Materia_Prima));
  }
}

// Checks run from cheap to costly: produced balance, the user's choice, duplicates in the grid,
// and only then the supervisor. The database is written last, by add_manual_component.
void frmOP::add_component() {
  if (Cls_OP().Get_Saldo_Produzido(current_key_) > 0) {
    task("Ação Não Permitida", kFinishedProgrammings, Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconWarning);
    return;
  }
  Forms().unload<frmOP_Add_Product>();
  frmOP_Add_Product& dialog = Forms().get<frmOP_Add_Product>();
  dialog.Load();
  dialog.Prod_Fabricado_Pkey(perProduto.Key());
  dialog.ShowModal();
  // The choice and the memo text are copied to locals while the dialog is still loaded, since it
  // is unloaded before they are used. The memo is built even when the user gave up; it is then
  // simply dropped.
  const bool chosen = dialog.Sucess();
  const std::string component = dialog.Prod_Pkey();
  const double per_unit = dialog.Qtde();
  const std::string memo = "Inclusão Manual de Componente na Ordem de Produção\n" +
                           std::string("Produto: [") + vb::UCase(dialog.perProduto.Code()) + "]-[" +
                           vb::UCase(dialog.perProduto.Description()) +
                           "]\nQtde: " + vb::Format(vb::Variant(dialog.txtQtde.Value()), "0.####") +
                           " - Prod_Pkey: " + component;
  Forms().unload<frmOP_Add_Product>();
  if (!chosen) return;
  // The duplicate test precedes the authorisation, so a supervisor is not called for an addition
  // that cannot go ahead. Keys are compared trimmed on the grid side and without regard to case.
  for (int r = 1; r < grdItens.Rows(); ++r) {
    if (vb::UCase(vb::Trim(grdItens.TextMatrix(r, kColProduct))) == vb::UCase(component)) {
      warn(
          "Este produto já consta na relação. Para alterar o seu saldo primeiro remova-o e em "
          "seguida proceda com a inserção.");
      return;
    }
  }
  if (!authorised("Para INSERIR produtos manualmente em uma OP é necessário autenticar o usuário",
                  memo))
    return;
  // The order's quantity, warehouses and costing come from the form's present controls, not from a
  // new read of the order.
  order_form::ManualComponent c;
  c.order = current_key_;
  c.product = component;
  c.per_unit = per_unit;
  c.order_qty = taken2(txtQtde.Value());
  c.wip = ui::selected_key(cboAlmo_WIP);
  c.mp = ui::selected_key(cboAlmo_Materia_Prima);
  c.pa = ui::selected_key(cboAlmo_Produto_Acabado);
  c.valuation = valuation_of(cboCusto.Text());
  c.classification = panClassificacao.Caption();
  c.project = panProjeto.Tag();
  c.ignore_quarantine = chkIgnorar_Quarentena.Value() == 1;
  order_form::ManualOutcome outcome = order_form::ManualOutcome::Refused;
  // An exception leaves at once and the grid is not reloaded. The outcomes AlreadyListed and
  // Refused only warn, and go on to the reload below.
  try {
    outcome = order_form::add_manual_component(conn(), c);
  } catch (const std::exception& e) {
    warn(std::string("Não foi possível incluir o componente: ") + e.what());
    return;
  }
  // The store makes its own duplicate check, so a component missing from this grid but already
  // listed in the order is still reported.
  if (outcome == order_form::ManualOutcome::AlreadyListed)
    warn(
        "Este produto já consta na relação. Para alterar o seu saldo primeiro remova-o e em "
        "seguida proceda com a inserção.");
  if (outcome == order_form::ManualOutcome::Refused)
    warn("O componente não foi incluído: a ficha técnica do componente não pôde ser explodida.");
  // Reloading after a refusal too lets the grid show what the order holds now, such as the line
  // behind an AlreadyListed answer.
  Carregar_Componentes(false);
}

// Refusals come first, then the user's confirmation, then the supervisor, so nobody is asked about
// a removal that these checks rule out.
void frmOP::remove_component() {
  const int row = grdItens.Row();
  // Without a selected row the line key stays empty. The two checks that need a line are then
  // skipped, and the row test further down ends the method.
  const std::string line = row >= 1 ? grdItens.TextMatrix(row, kColLine) : "";
  if (Cls_OP().Possui_Programacao_Concluida(current_key_)) {
    warn(kFinishedProgrammings);
    return;
  }
  if (!line.empty() && order_form::line_in_shipping_list(conn(), line)) {
    warn("Este item foi utilizado em um ou mais Romaneios, o que impede que seja excluído.");
    return;
  }
  // Any picking balance above zero blocks the removal: with 0.5 still held for the line, the user
  // must return the material first.
  if (!line.empty() && Cls_OP().Get_Qtde_Picking(line) > 0) {
    warn(
        "Este item possui Saldo de Picking maior que zero no Almoxarifado WIP. Efetue devolução "
        "do material pra poder removê-lo.");
    return;
  }
  if (row < 1) return;
  const std::string code = grdItens.TextMatrix(row, 0);
  const std::string desc = grdItens.TextMatrix(row, 1);
  const std::string product = grdItens.TextMatrix(row, kColProduct);
  if (ui::MsgBox("Confirma remoção do componente [" + vb::UCase(desc) +
                     "] da ficha técnica do produto acabado?",
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  if (!authorised("Para REMOVER produtos manualmente em uma OP é necessário autenticar o usuário",
                  "Remoção Manual de Componente na Ordem de Produção\nProduto: [" +
                      vb::UCase(code) + "]-[" + vb::UCase(desc) + "]\nProd_Pkey: " + product))
    return;
  // A false result means that the store did not remove the line, and it is reported apart from an
  // exception. Unlike in add_component, both paths go on to the reload, so the grid is refreshed
  // after a failure as well.
  try {
    if (!order_form::remove_component(conn(), current_key_, line, product))
      warn("O componente não foi removido: ele já foi alterado em outra estação.");
  } catch (const std::exception& e) {
    warn(std::string("Não foi possível remover o componente: ") + e.what());
  }
  Carregar_Componentes(false);
}

void frmOP::separate_component() {
  const int row = grdItens.Row();
  const std::string line = vb::Trim(grdItens.TextMatrix(row, kColLine));
  // Ends when the dialog is not installed or when it returns false; the grid is then left as it
  // was.
  if (!order_form_dialogs().separation || !order_form_dialogs().separation(line)) return;
  // Only the separated quantity is read back and written to its cell, which spares a full reload
  // and keeps the selection. When the store has no value, the cell keeps its text; 2.5 is shown
  // with five decimals.
  if (const std::optional<double> separated = order_form::last_separated(conn(), line))
    grdItens.SetTextMatrix(row, 16, vb::Format(vb::Variant(*separated), "#0.00000"));
}

}  // namespace production
