/*
 * Creates a prescription by hand for one product, chosen by typing its code or through the F3
 * search. Both ways fill the code box and the description panel, and a filled description is what
 * lets the save go on. The save then finds the product's key from the code, takes its first
 * pattern and has the store create the prescription. Sucess() is true only after that creation,
 * and the caller reads it once the form hides.
 */
#include "invoicing/screens/prescriptions/frmReceita_Novo.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "invoicing/prescriptions/prescription_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace invoicing {
namespace ps = prescriptions;

frmReceita_Novo::frmReceita_Novo() : ui::Form("frmReceita_Novo") {
  SetCaption("Geração Manual de Receituário");
  // Form_KeyDown depends on this: the form must receive F3, Enter and Escape before the focused
  // control does.
  SetKeyPreview(true);
  lblAjuda.SetCaption(
      "Esta tela permite a inclusão manual de uma receita. Após a inclusão, a receita estará "
      "disponível na tela de manutenção para que seja preenchida e impressa. Para que a receita "
      "fique totalmente emititda, será necessário associá-la a uma nota fiscal que possua o "
      "mesmo produto");
  txtProd_Code.SetMaxLength(20);
  ui::Placement form(*this);
  form.wide(lblAjuda).wide(fraProduto).buttons({cmdSave, cmdCancel});
  ui::Placement product(fraProduto);
  product.row().field("Produto", txtProd_Code).field(panProd_Desc);
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdCancel.Click = [this] {
    sucess_ = false;
    Hide();
  };
}

void frmReceita_Novo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sucess_ = false;
}

// Setting KeyCode to zero consumes the key. Enter in the code box resolves the product and moves
// on only if one is found, while elsewhere it simply goes to the next control. Escape steps back
// one control; it does not cancel the form.
void frmReceita_Novo::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  ui::Control* active = ActiveControl();
  if (KeyCode == ui::vbKeyF3 && active == &txtProd_Code) {
    search_product();
  } else if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    if (active == &txtProd_Code) {
      enter_code();
    } else {
      Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusNext);
    }
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusPrevious);
  }
}

void frmReceita_Novo::search_product() {
  Cls_Search search;
  Cls_Search_Product& p = search.Of<Cls_Search_Product>();
  p.SetFilterDefault(false, false, false, false, true, false, false);
  p.SetFilterEnabled(false, false, false, false, false, false, false);
  p.Field = "prod_desc";
  p.ReturnField = "prod_pkey";
  const std::string typed = vb::Trim(txtProd_Code.Text());
  // The search runs on the description, so a typed number is not passed on as its starting text:
  // "123" opens it blank, while "ABC" opens it with "ABC".
  p.InitialText = Voq_Proc::IsNumber(db::Value(typed)) ? "" : typed;
  // Leaving the search without a choice keeps the code and description as they were.
  if (!p.ShowSearch(false, false, true, true) || p.ProductKey().empty()) return;
  const std::optional<ps::NamedKey> product = ps::product_by_key(p.ProductKey());
  if (!product) return;
  txtProd_Code.SetText(product->code);
  panProd_Desc.SetCaption(product->desc);
  Marn_Generic::MoveFocus(*this, &txtProd_Code, Marn_Generic::kFocusNext);
}

// Resolves the typed code. An unknown one empties the description, which keeps the focus in the
// box and makes cmdSave_Click refuse to save.
void frmReceita_Novo::enter_code() {
  const std::string code = vb::Trim(txtProd_Code.Text());
  txtProd_Code.SetText(code);
  const std::optional<ps::NamedKey> product = ps::prescription_product(code);
  panProd_Desc.SetCaption(product ? product->desc : "");
  if (!panProd_Desc.Caption().empty())
    Marn_Generic::MoveFocus(*this, &txtProd_Code, Marn_Generic::kFocusNext);
}

// The result is always true. An exception from the store passes through to cmdSave_Click, which
// reports it.
bool frmReceita_Novo::IncluiReceita(const std::string& product, const std::string& pattern) {
  ps::create_manual(product, pattern, vb::Now());
  return true;
}

void frmReceita_Novo::cmdSave_Click() {
  auto exclaim = [](const char* text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  };
  if (vb::Trim(panProd_Desc.Caption()).empty()) {
    exclaim("Selecione um produto primeiro!");
    return;
  }
  // The form keeps no product key, so it is looked up again from the code in the box.
  const std::optional<ps::NamedKey> product = ps::product_by_code(vb::Trim(txtProd_Code.Text()));
  // A product that is not found also gives an empty pattern, so the check below stops both cases
  // and product holds a value by the time its key is used.
  const std::string pattern = product ? ps::first_pattern(product->key) : "";
  if (pattern.empty()) {
    exclaim("O produto selecionado não possui nenhum padrão associado a ele!");
    return;
  }
  try {
    IncluiReceita(product->key, pattern);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, Name() + ".cmdSave_Click()");
    return;
  }
  sucess_ = true;
  Hide();
}

}  // namespace invoicing
