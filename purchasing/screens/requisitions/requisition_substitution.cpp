/*
 * Replaces the product of a requisition after checking that this is allowed and letting the user
 * pick the new one. substitute_requisition_product() runs the whole sequence: it reads the facts,
 * refuses or shows the dialog, copies the choice and calls the store. The dialog changes no data;
 * it only records whether the user confirmed and keeps the chosen product in its field. It is
 * hidden, not unloaded, on its buttons so that the caller can still read it.
 */
#include "purchasing/screens/requisitions/requisition_substitution.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/requisition_store.h"
#include "purchasing/screens/requisitions/product_field.h"

namespace purchasing {

namespace rs = requisition_store;

namespace {

// Compared with the complete family value, prefix included; the message to the user says 999999.
constexpr const char* kDisposableFamily = "01999999";

}  // namespace

frmProduct_Requisition_Prod_Subst::frmProduct_Requisition_Prod_Subst()
    : ui::Form("frmProduct_Requisition_Prod_Subst") {
  SetCaption("Substituir produto descartável ou temporário por produto oficial");
  // The final true makes a typed code of a disposable product find nothing, so it cannot be
  // entered as the replacement.
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    resolve_product(perProduto, key, found, mode, true);
    product_key_ = key;
  };
  perProduto.Change = [this] {
    if (perProduto.Description().empty()) product_key_.clear();
  };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(grpLabel).field(lblAtual, panProduto_Atual).field(lblNovo, perProduto);
  ui::Placement(*this).wide(grpLabel).buttons({cmdOk, cmdFechar});
}

void frmProduct_Requisition_Prod_Subst::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmProduct_Requisition_Prod_Subst::VoqLoad(const std::string& requisition) {
  requisition_ = requisition;
  panProduto_Atual.SetCaption(rs::current_item_caption(Session().Connection(), requisition));
}

void frmProduct_Requisition_Prod_Subst::cmdOk_Click() {
  // An empty description means that no product has been resolved, even if a code is typed.
  if (perProduto.Description().empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Seleção Inválida",
                             "Especifique o produto de destino primeiro.", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, 0);
    return;
  }
  // Any answer but yes leaves the dialog open with the chosen product still in place.
  if (Voq_Proc::ShowTaskDialog(
          &tskDialog, "Substituir Produto",
          "Confirma a substituição em cadeia do produto atual pelo especificado?\n\nATENÇÃO! A "
          "substituição ocorrerá somente na Requisição e nas Cotações e Solicitações de Cotação "
          "subsequentes, não havendo substituição em nível de Pedido de Compra",
          "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
          Voq_Proc::kTaskIconWarning, 0) != Voq_Proc::kTaskYes)
    return;
  success_ = true;
  Hide();
}

void frmProduct_Requisition_Prod_Subst::cmdFechar_Click() {
  success_ = false;
  Hide();
}

bool substitute_requisition_product(const std::string& requisition, const std::string& source) {
  db::Connection& conn = Session().Connection();
  const rs::SubstitutionFacts facts = rs::substitution_facts(conn, requisition);
  // A requisition that no longer exists counts as done: there is nothing to substitute, and the
  // caller sees no refusal.
  if (!facts.found) return true;
  // Refusal needs both a product and a family other than the disposable one. A free-text item has
  // no product and passes, as does a product without a family.
  if (!facts.product.empty() && !facts.family.empty() && facts.family != kDisposableFamily) {
    ui::MsgBox(
        "Somente produto descartável (Família 999999) ou sem cadastro pode ser substituído por "
        "item oficial.",
        ui::vbExclamation, core::kAppTitle);
    return false;
  }
  // Starts from a new instance, because success_ and the chosen product of an earlier run would
  // otherwise still be there.
  Forms().unload<frmProduct_Requisition_Prod_Subst>();
  frmProduct_Requisition_Prod_Subst& dialog = Forms().get<frmProduct_Requisition_Prod_Subst>();
  dialog.Load();
  dialog.VoqLoad(requisition);
  dialog.ShowModal();
  const bool chosen = dialog.Success();
  // Key and description are copied now because the dialog is unloaded before they are used.
  std::string product = vb::Trim(dialog.perProduto.Key());
  const std::string description = vb::Trim(dialog.perProduto.Description());
  Forms().unload<frmProduct_Requisition_Prod_Subst>();
  // Closing the window without either button leaves success_ at false and ends here too, before
  // any change.
  if (!chosen || product.empty()) return false;
  // Errors are not caught here, so they reach the caller, and the true below is returned only once
  // the store call has finished.
  rs::substitute(conn, requisition, product, description, source);
  return true;
}

}  // namespace purchasing
