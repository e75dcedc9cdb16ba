/*
 * Collects several products and returns their keys. The look-up behind perProduto comes from a
 * binder kept in the session state, so it must be registered before a dialog is constructed. The
 * constructor applies it to the field, cmdOk_Click checks that the list is not empty, and Produtos
 * copies the keys out.
 */
#include "core/screens/dialogs/frmGeneric_Persistencia_Combo_Produto.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"

namespace {

struct ProductLookupRegistration {
  ProductLookupBinder binder;
};

}  // namespace

void register_product_lookup(ProductLookupBinder binder) {
  // Replaces any binder registered earlier in the session.
  Session().State<ProductLookupRegistration>().binder = std::move(binder);
}

frmGeneric_Persistencia_Combo_Produto::frmGeneric_Persistencia_Combo_Produto()
    : ui::Form("frmGeneric_Persistencia_Combo_Produto") {
  // The OK button is not made the default, which leaves Enter to the product field.
  generic_dialogs::lay_out_prompt(panMessage, {perProduto}, cmdOk, cmdFechar,
                                  {.enter_confirms = false});
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  // An empty std::function tests false; calling it would throw, so the binding is skipped when
  // nothing was registered.
  if (const ProductLookupBinder& bind = Session().State<ProductLookupRegistration>().binder) {
    bind(perProduto);
  }
}

std::vector<std::string> frmGeneric_Persistencia_Combo_Produto::Produtos() const {
  std::vector<std::string> keys;
  keys.reserve(perProduto.entries().size());
  for (const ui::PersistEntry& entry : perProduto.entries()) keys.push_back(entry.key);
  return keys;
}

void frmGeneric_Persistencia_Combo_Produto::cmdOk_Click() {
  if (!permitir_vazio_ && perProduto.ListCount() == 0) {
    ui::MsgBox("É obrigatória a seleção de ao menos um produto.", ui::vbExclamation,
               generic_dialogs::kMessageTitle);
    return;
  }
  sucess_ = true;
  Hide();
}

void frmGeneric_Persistencia_Combo_Produto::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

void frmGeneric_Persistencia_Combo_Produto::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdFechar_Click();
}
