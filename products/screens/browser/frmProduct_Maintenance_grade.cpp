// The manual grade association: the marked products become grade children of a parent the
// user picks in the product search, under a grade scheme picked from the scheme register,
// optionally with copies of the parent's supplier references. The whole run is one
// transaction, entered only after every question was answered.
#include <exception>

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "products/store/product_grade_store.h"

namespace products {

namespace {

// Scheme entries carry the id after 200 blanks, read back from the last 50 characters.
constexpr int kKeyPad = 200;

}  // namespace

void frmProduct_Maintenance::Ajustar_Grade() {
  const std::vector<std::string> children = marked_keys();
  if (children.empty()) {
    message(
        "Marque os produtos filhos primeiro, para em seguida apontar qual é o produto pai e "
        "finalizar a amarração.",
        ui::vbExclamation);
    return;
  }
  message(
      "Na próxima tela, selecione o produto que seria o \"Pai\" dos itens que você marcou na "
      "tela anterior.",
      ui::vbInformation);
  std::string parent;
  {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, true, true, true, true);
    search.SetFilterEnabled(true, true, true, true, true, true, true);
    search.InitialText = browser::product_code(children.front()).description;
    if (search.ShowSearch(false, false, true, true)) parent = vb::Trim(search.ProductKey());
  }
  if (parent.empty()) {
    message("Você não especificou o produto pai, portanto o processo de grade foi cancelado.",
            ui::vbExclamation);
    return;
  }
  // The parent is never made its own child: a marked parent is refused before anything is
  // written, so the user can unmark it.
  for (const std::string& k : children)
    if (vb::UCase(k) == vb::UCase(parent)) {
      message(
          "O produto pai escolhido está entre os produtos marcados como filhos. Desmarque-o "
          "e repita a operação.",
          ui::vbExclamation);
      return;
    }

  std::string scheme;
  {
    Forms().unload<frmGeneric_Combo>();
    frmGeneric_Combo& combo = Forms().get<frmGeneric_Combo>();
    combo.Load();
    combo.SetCaption("Selecione");
    combo.panMessage.SetCaption("Selecione o padrão de grade adotado nessa associação Pai x Filho");
    for (const GradeScheme& g : grade_schemes(Session().Connection()))
      combo.cboGeneric.AddItem(g.name + std::string(kKeyPad, ' ') + std::to_string(g.id));
    combo.ShowModal();
    if (combo.Sucess()) scheme = vb::Trim(vb::Right(combo.cboGeneric.Text(), 50));
  }
  if (scheme.empty()) {
    message(
        "Você não especificou o Esquema de Grade, portanto o processo de amarração foi "
        "cancelado.",
        ui::vbExclamation);
    return;
  }
  if (message("Confirma associação dos produtos marcados ao produto pai selecionado e no esquema "
              "de grade escolhido?",
              ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
    return;
  const bool copy = message(
                        "Deseja copiar a referência do produto pai para os produtos filhos "
                        "selecionados?",
                        ui::vbQuestion | ui::vbYesNo) == ui::vbYes;
  std::string failure;
  {
    Marn_Generic::BusyWork busy("Associando grade...");
    try {
      associate_grade(Session().Connection(), parent, std::stoi(scheme), children, copy);
    } catch (const std::exception& e) {
      // The transaction is already undone: nothing of the run stays.
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    ui::MsgBox("Não foi possível concluir devido ao erro abaixo:\n\n" + failure, ui::vbOKOnly);
    return;
  }
  message("Grade associada com sucesso.", ui::vbInformation);
}

}  // namespace products
