// The documents the audited document refers to: listed, added one at a time, cleared.
#include <tuple>

#include "core/data/marn_generic_error.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "purchasing/inbound/audit/audit_references.h"
#include "purchasing/inbound/audit/audit_services.h"
#include "purchasing/inbound/audit/audit_store.h"
#include "purchasing/screens/inbound/audit/frm_Fiscal_Document_In_SPED.h"

namespace purchasing::audit {

namespace {

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

// Says what went wrong; true when the change was written.
bool written(ReferenceResult r) {
  // Only these two refusals are explained to the user. Any other result that is not Done makes
  // this return false without a message, so the callers leave the grid as it stands.
  if (r == ReferenceResult::Itself) warn("Não é possível referenciar uma nota a ela mesma.");
  if (r == ReferenceResult::NoRight) warn(kNoAuditRightText);
  return r == ReferenceResult::Done;
}

}  // namespace

void frm_Fiscal_Document_In_SPED::Carregar_Notas_Referenciadas(const std::string& fiin_pkey) {
  show_references(read_references(fiin_pkey));
}

void frm_Fiscal_Document_In_SPED::show_references(const std::vector<ReferenceRow>& rows) {
  ui::ReportControl& grid = rptNota_Referenciada;
  grid.Records().DeleteAll();
  // Columns go as well as records, because this runs again after each change and would otherwise
  // append a second set of columns.
  grid.Columns().DeleteAll();
  grid.SetAllowEdit(false);
  const std::tuple<const char*, int, int> columns[] = {{"Origem", 20, ui::vbCenter},
                                                       {"Numero", 15, ui::vbCenter},
                                                       {"Emissão", 15, ui::vbCenter},
                                                       {"Emitente", 50, ui::vbLeftJustify}};
  int c = 0;
  for (const auto& [caption, width, align] : columns) {
    // Widths are multiplied by 9 here: 20 becomes 180 and 50 becomes 450. The counter c also hands
    // out the column index, so the table order is the display order.
    ui::ReportColumn& column = grid.Columns().Add(c++, caption, width * 9);
    column.SetAlignment(align);
    column.SetHeaderAlignment(align);
  }
  // These take indexes 4 to 6, after the four visible columns, and carry the keys of the
  // referenced document and the id of the reference.
  for (const char* hidden :
       {"fdirf_referenciada_fiou_fkey", "fdirf_referenciada_fiin_fkey", "fdirf_id"})
    grid.Columns().Add(c++, hidden, 0, false).SetVisible(false);
  for (const ReferenceRow& r : rows) {
    // Items are added by position, so their order must match the columns above: four visible
    // values, then the three hidden ones.
    ui::ReportRecord& record = grid.Records().Add();
    record.AddItem(vb::Variant(r.origem));
    record.AddItem(vb::Variant(r.numero));
    // The cell keeps the date itself as its value; only the caption is formatted text.
    record.AddItem(vb::Variant(r.emissao))
        .SetCaption(vb::Format(vb::Variant(r.emissao), "dd/mm/yyyy hh:nn"));
    record.AddItem(vb::Variant(r.emitente));
    record.AddItem(vb::Variant(r.fiou_pkey));
    record.AddItem(vb::Variant(r.fiin_pkey));
    record.AddItem(vb::Variant(static_cast<double>(r.id)));
  }
  grid.Populate();
}

void frm_Fiscal_Document_In_SPED::cmdRef_Procurar_Click() {
  const auto& find = audit_services().find_reference;
  // Without a registered search the click does nothing.
  if (!find) return;
  const std::optional<ReferencePick> pick = find();
  // No pick means there is nothing to add, so neither the store nor the grid is touched.
  if (!pick) return;
  try {
    // The grid is read again only after a successful write. An exception from the write or from
    // the reload ends in the same handler.
    if (written(add_reference(sFiin_Pkey, pick->fiou_pkey, pick->fiin_pkey)))
      Carregar_Notas_Referenciadas(sFiin_Pkey);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_SPED.cmdRef_Procurar_Click()");
  }
}

void frm_Fiscal_Document_In_SPED::cmdRef_Limpar_Click() {
  if (ui::MsgBox("Confirma remoção das notas referenciadas?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  try {
    // The clearing covers the whole audited document, not a selected row, which is why it asks for
    // confirmation first.
    if (written(clear_references(sFiin_Pkey))) Carregar_Notas_Referenciadas(sFiin_Pkey);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_SPED.cmdRef_Limpar_Click()");
  }
}

}  // namespace purchasing::audit
