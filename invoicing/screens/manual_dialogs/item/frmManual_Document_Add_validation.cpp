// The item dialog's check before a save: every blocking fault of the item listed at once in the
// pending-authorisation window (no user may release them), then the two questions of an unusual
// but allowed item. Nothing on screen or in the document changes.
#include "core/session/session_context.h"
#include "invoicing/manual_dialogs/item/item_dialog_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_fields.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

using namespace manual::item_dialog;

namespace {

constexpr int kNotReleasable = 2;

constexpr const char* kComplementQuestion =
    "ATENÇÃO! O preço unitário ou a quantidade informada está zerada. Esta posição só deve ser "
    "utilizada em casos de complemento. Confirma essa posição?";
constexpr const char* kNoDeclarationQuestion =
    "ATENÇÃO! A DI NÃO FOI INFORMADA!\r\n\r\nO CFOP informado é de importação mas não houve "
    "registro da DI.\r\n\r\nConfirma essa posição?";

// Yes is the preselected button, so Enter confirms the position; any answer but Yes counts as a
// refusal.
bool ask_default_yes(const char* text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1, core::kAppTitle) ==
         ui::vbYes;
}

}  // namespace

// Faults are collected in one list instead of ending at the first, so the user sees them together.
// The two questions are reached only when that list is empty, and refusing either one stops the
// save.
bool frmManual_Document_Add::Validar_Item() {
  Cls_Security security;
  auto fault = [&security](const char* text) { security.AddPendencia(text, kNotReleasable, ""); };
  const vb::Currency zero;
  // Without a product the other checks have nothing to refer to, so this is then the only fault
  // reported.
  if (perItem.Key().empty()) {
    fault("Nenhum produto ou serviço foi selecionado.");
  } else {
    // One call checks the product and all its tax codes. The codes are trimmed as in Montar_Linha,
    // so for these fields what is checked is what gets stored.
    const ItemChecks k =
        item_checks({perItem.Key(), vb::Trim(txtSit_Trib_A.Text()), vb::Trim(txtSit_Trib.Text()),
                     vb::Trim(txtCSOSN.Text()), vb::Trim(txtCST_IPI.Text()),
                     vb::Trim(txtCST_PIS.Text()), vb::Trim(txtCST_Cofins.Text())});
    if (k.inactive)
      fault(
          "O produto selecionado encontra-se em situação cadastral de INATIVO. Para movimentar "
          "este produto solicite ao administrador do sistema a sua alteração cadastral para "
          "ATIVO.");
    // Only a negative quantity is a fault: -1 is blocked here, while 0 passes on to the complement
    // question below.
    if (cut2(txtQty) < zero) fault("A quantidade do produto ou serviço é inválida.");
    if (cut2(txtICMS) < zero) fault("O percentual de ICMS informado é inválido.");
    if (cut2(txtBaseICMS_Perc) < zero) fault("A base de cálculo do ICMS informada é inválido.");
    // A service is exempt from this check of the IPI rate.
    if (!k.service && cut2(txtIPI) < zero) fault("O percentual de IPI informado é inválido.");
    if (cut2(txtISS) < zero) fault("O percentual de ISS informado é inválido.");
    if (cut2(txtPIS) < zero) fault("O percentual de PIS informado é inválido.");
    if (cut2(txtCOFINS) < zero) fault("O percentual de COFINS informado é inválido.");
    if (!k.origin) fault("A situação tributária do ICMS (Tabela A - Origem) é inválida.");
    if (!k.situation)
      fault(
          "A situação tributária do ICMS (Tabela B) é inválido. Clique no botão F3 para "
          "selecionar uma CST válida.");
    // The CSOSN counts only when the session is under Simples Nacional; otherwise an invalid one
    // is let through.
    if (Session().SimplesNacional && !k.csosn)
      fault(
          "A CSOSN (Código de Situação da Operação no Simples Nacional)  é inválido. Clique no "
          "botão F3 para selecionar uma CSOSN válida.");
    if (!k.ipi)
      fault(
          "A situação tributária do IPI informada é inválida. Clique no botão F3 para "
          "selecionar uma CST válida.");
    if (!k.pis) fault("A situação tributária do PIS informada é inválida.");
    if (!k.cofins) fault("A situação tributária do COFINS informada é inválida.");
    // ClipText leaves out the mask's separators, so 1234.56.78 counts as eight characters. The
    // length is all that is tested here, and services are held to it too.
    if (vb::Trim(mskClass_Fiscal.ClipText()).size() != 8)
      fault("O NCM (Classificação Fiscal) informado é inválido.");
  }
  if (security.CountPendencias() > 0) {
    std::string event;
    // The window's answer becomes the result of the check; the event text it fills is not used.
    return security.VerifyPendencias("", "", "", event, false);
  }
  // Either condition is enough to ask: price 0 with quantity 5, or price 10 with quantity 0. With
  // price 10 and quantity 5 no question appears.
  if ((cut2(txtProd_SellPrice) <= zero || cut2(txtQty) == zero) &&
      !ask_default_yes(kComplementQuestion))
    return false;
  // Import operations are recognised by the first two characters, so "3.102" is tested and "5.102"
  // is not. A set without entries counts as no declaration.
  if (vb::Left(txtCFOP.Text(), 2) == "3.") {
    const std::shared_ptr<manual::Cls_DI>& di = opener_->mvarDI_Atual;
    if (di && di->Count() > 0) return true;
    return ask_default_yes(kNoDeclarationQuestion);
  }
  return true;
}

}  // namespace invoicing
