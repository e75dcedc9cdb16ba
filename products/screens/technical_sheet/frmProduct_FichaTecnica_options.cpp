// The sheet options and the raw-to-intermediate relation of the technical-sheet form. Each
// option is written the moment it changes; a sheet option changes the way production and sales
// use the sheet, so it needs the change release and is recorded like any change of the sheet.
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/technical_sheet/component_list.h"
#include "products/technical_sheet/relation_store.h"
#include "products/technical_sheet/sheet_store.h"

namespace products::technical_sheet {

namespace {

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// A number with its decimals beyond the second cut, as the options keep them.
double two_decimals(double value) {
  // The small offset, applied away from zero, makes up for binary fractions just below a whole
  // number: 1.15 * 100 comes to 114.99999999999999 and would be cut to 1.14 without it. A real
  // third decimal is still dropped, so 1.159 becomes 1.15.
  return vb::Fix(value * 100 + (value >= 0 ? 1e-9 : -1e-9)) / 100;
}

}  // namespace

// Stores the default status for production orders on the loaded sheet and records the change. Does
// nothing while the form is filling its own controls or when no sheet is loaded.
void frmProduct_FichaTecnica::cboStatusOP_Click() {
  if (loading_ || sPrmo_Pkey.empty()) return;
  if (!Autorizar_Alteracao()) {
    // The combo already shows the refused choice, so the stored options are shown again. loading_
    // is raised meanwhile so that setting the controls does not come back here as a user's change.
    loading_ = true;
    show_sheet_options(sPrmo_Pkey);
    loading_ = false;
    return;
  }
  const int i = cboStatusOP.ListIndex();
  // Index 0 and "no selection" (-1) both give an empty status key; only entries from 1 on carry a
  // key of their own.
  const std::string status = i > 0 ? cboStatusOP.ItemKey(i) : std::string();
  set_post_status(conn(), sPrmo_Pkey, status);
  record_change("O status padrão das ordens de produção foi alterado para " +
                (i > 0 ? cboStatusOP.List(i) : std::string("<NÃO CLASSIFICADA>")) + ".");
}

void frmProduct_FichaTecnica::sheet_flag_Click(ui::CheckBox& box) {
  if (loading_) return;
  const bool on = box.Value() == ui::vbChecked;
  // Without a sheet there is nothing to hold the flag, so the box is cleared and disabled, under
  // loading_ to keep the handler from running again.
  if (sPrmo_Pkey.empty()) {
    loading_ = true;
    box.SetValue(ui::vbUnchecked);
    box.SetEnabled(false);
    loading_ = false;
    return;
  }
  if (!Autorizar_Alteracao()) {
    loading_ = true;
    // The box has already changed when the click arrives, so a refusal puts back the opposite: a
    // box just checked has on == true and returns to unchecked.
    box.SetValue(on ? ui::vbUnchecked : ui::vbChecked);
    loading_ = false;
    return;
  }
  // The last case stands for chkIsentoReprocessoCusto. Another box wired to this handler needs its
  // own test here, or it would be written as IgnoreReprocess.
  const SheetFlag flag = &box == &chkFicha_Tecnica_Embalagem       ? SheetFlag::Packaging
                         : &box == &chkFicha_Tecnica_Explodir_Auto ? SheetFlag::ExplodeAuto
                         : &box == &chkFicha_Tecnica_Preco_Pai     ? SheetFlag::ParentPrice
                                                                   : SheetFlag::IgnoreReprocess;
  set_flag(conn(), sPrmo_Pkey, flag, on);
  record_change("A opção [" + box.Caption() + "] foi " + (on ? "marcada." : "desmarcada."));
}

void frmProduct_FichaTecnica::txtMultiplo_LostFocus() {
  if (loading_ || sPrmo_Pkey.empty()) return;
  // Cut before the comparison, so typing 2.509 over a stored 2.5 counts as unchanged and asks for
  // no release.
  const double multiple = two_decimals(txtMultiplo.Value());
  const std::optional<SheetHeader> h = header(conn(), sPrmo_Pkey);
  if (h && h->multiple == multiple) return;  // unchanged: nothing to write or record
  if (!Autorizar_Alteracao()) {
    txtMultiplo.SetValue(h ? h->multiple : 0);
    return;
  }
  set_multiple(conn(), sPrmo_Pkey, multiple);
  // Shows the cut number, so the field agrees with what was written.
  txtMultiplo.SetValue(multiple);
  record_change("O múltiplo obrigatório de quantidades foi alterado para " +
                vb::Format(db::Value(multiple), "#0.00") + ".");
}

// The exemption is stored by product code and does not depend on a sheet key. A product without a
// description counts as none chosen, and the box is then cleared and disabled.
void frmProduct_FichaTecnica::chkIsentoFCI_Click() {
  if (loading_) return;
  if (vb::Trim(perProduto.Description()).empty()) {
    loading_ = true;
    chkIsentoFCI.SetValue(ui::vbUnchecked);
    chkIsentoFCI.SetEnabled(false);
    loading_ = false;
    return;
  }
  set_fci_exempt(conn(), perProduto.Code(), chkIsentoFCI.Value() == ui::vbChecked);
}

// --- Raw-to-intermediate relation ---------------------------------------------------------------

void frmProduct_FichaTecnica::Carregar_Bruto_Intermediario() {
  // Columns are cleared along with the records because this method adds them again on every load.
  rptBI.Records().DeleteAll();
  rptBI.Columns().DeleteAll();
  rptBI.Columns().Add(0, "Código", 20);
  rptBI.Columns().Add(1, "Item Intermediário", 65);
  ui::ReportColumn& ratio = rptBI.Columns().Add(2, "Relação 1 x n", 15);
  ratio.SetAlignment(ui::vbRightJustify);
  ratio.SetHeaderAlignment(ui::vbRightJustify);
  // The hidden key is the fourth item of each record and cmdRemove_Bruto_Click reads it as
  // Item(3), so items must be added in column order.
  rptBI.Columns().Add(3, "pmbi_pkey", 0).SetVisible(false);
  for (const relation::Row& r : relation::rows(conn(), sProd_Pkey)) {
    ui::ReportRecord& rec = rptBI.Records().Add();
    rec.AddItem(db::Value(r.code));
    rec.AddItem(db::Value(r.description));
    rec.AddItem(db::Value(r.ratio)).SetCaption(vb::Format(db::Value(r.ratio), "#,##0.00##"));
    rec.AddItem(db::Value(r.key));
  }
  rptBI.Populate();
}

void frmProduct_FichaTecnica::cmdAdd_Bruto_Click() {
  if (vb::Trim(perBI.Description()).empty())
    return warn("Seleciona o produto intermediário primeiro.");
  const double ratio = two_decimals(txtProporcao.Value());
  // Checked after the cut, so 0.009 becomes 0 and is refused. The negated test also refuses a
  // value that is not a number.
  if (!(ratio > 0)) return warn("A proporção precisa ser um número superior a zero.");
  if (ratio > 1 &&
      ui::MsgBox("Você especificou uma relação em proporção superir a 1 x 1. Confirma essa "
                 "relação?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  const ResolvedCode intermediate = resolve_code(conn(), perBI.Code());
  // The codes are compared without case or outer spaces; the key comparison also catches a
  // different code that resolves to the base product.
  if (vb::UCase(vb::Trim(perBI.Code())) == vb::UCase(vb::Trim(perProduto.Code())) ||
      same_key(intermediate.key, sProd_Pkey))
    return warn("O produto intermediário não pode ser o próprio produto base.");
  // Only Added leaves the switch. Every other outcome warns and returns with the entered product
  // and ratio still in place for correction.
  switch (relation::add(conn(), sProd_Pkey, intermediate.key, txtProporcao.Value())) {
    case relation::AddOutcome::AlreadyRelated:
      return warn("Este item já foi relacionado.");
    case relation::AddOutcome::Self:
      return warn("O produto intermediário não pode ser o próprio produto base.");
    case relation::AddOutcome::Missing:
      return warn("Seleciona o produto intermediário primeiro.");
    case relation::AddOutcome::Added:
      break;
  }
  perBI.ClearField();
  txtProporcao.SetValue(1);
  Carregar_Bruto_Intermediario();
}

void frmProduct_FichaTecnica::cmdRemove_Bruto_Click() {
  if (rptBI.SelectedRows().Count() == 0) return;
  // Only the first selected row is removed, and a row may have no record behind it.
  ui::ReportRecord* r = rptBI.SelectedRows().Row(0).Record();
  if (r == nullptr) return;
  if (ui::MsgBox("Deseja remover a relação Bruto x Intermediário?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  relation::remove(conn(), r->Item(3).Value().text_or_empty());
  Carregar_Bruto_Intermediario();
}

// Fills the lookup either from the search window or from a typed code. Cancelling the window
// leaves key, found and the fields as they were.
void frmProduct_FichaTecnica::perBI_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen = search_product(false);
    if (chosen.empty()) return;
    const std::optional<ProductHead> p = product(conn(), chosen);
    perBI.SetCode(p ? p->code : std::string());
    perBI.SetDescription(p ? p->description : std::string());
    key = chosen;
  } else {
    const ResolvedCode r = resolve_code(conn(), perBI.Code());
    perBI.SetDescription(r.description);
    key = r.key;
  }
  // Found means that a description was obtained, so a product whose description is empty counts as
  // not found.
  found = !perBI.Description().empty();
  if (found) Voq_Proc::SafeSetFocus(&txtProporcao);
}

}  // namespace products::technical_sheet
