// The item dialog's imported goods: the item's import declarations, taken over from the last
// listed item when the user wants, edited in the declaration editor; and a line of the import
// repository (the declaration text file loaded last) filling quantity, price and taxes.
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/session/session_context.h"
#include "invoicing/manual_dialogs/item/item_dialog_store.h"
#include "invoicing/manual_document/declaration_text_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_fields.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"

namespace invoicing {

using namespace manual;
using namespace manual::item_dialog;

namespace {

// An independent copy of the declarations; the drawback numbers are not taken over.
std::shared_ptr<Cls_DI> copy_without_drawback(const Cls_DI& from) {
  // Each declaration is copied whole and stored in a new set, so editing the new item's
  // declarations cannot alter those of the item they came from.
  auto copy = std::make_shared<Cls_DI>();
  for (const Cls_DI_Detail& d : from.details) {
    Cls_DI_Detail n = d;
    // The plain copy brought the source's additions along with their drawback numbers; without
    // clearing them each addition would stand twice in the copy.
    n.adicoes.clear();
    for (const Cls_DI_Detail_Adicoes& a : d.adicoes)
      n.Add_Adicoes({a.Numero_Adicao, a.Codigo_Fabricante, a.Desconto, std::string()});
    copy->Adicionar_DI(std::move(n));
  }
  return copy;
}

}  // namespace

// The declaration set belongs to the opening window, not to the dialog. It is bound by reference,
// so an assignment here is what Validar_Item later checks and Montar_Linha puts in the row.
void frmManual_Document_Add::cmdImportacao_Click() {
  ItemDialogServices& services = item_dialog_services();
  if (!services.declarations) return exclaim(kDialogNotAvailable);
  std::shared_ptr<Cls_DI>& current = opener_->mvarDI_Atual;
  if (!current) {
    const ui::ReportRows& rows = opener_->rptItens.Rows();
    // Row indexes start at zero, so with three listed items this reads row 2; an empty list gives
    // no record and therefore no offer to copy.
    const ui::ReportRecord* last = rows.Count() > 0 ? rows.Row(rows.Count() - 1).Record() : nullptr;
    const std::shared_ptr<Cls_DI> previous =
        last != nullptr ? opener_->objects_of(*last).di : nullptr;
    if (previous && previous->Count() > 0 &&
        ask("Deseja importar as informações de DI lançadas no item anterior?"))
      current = copy_without_drawback(*previous);
  }
  // An accepted copy is already the current set at this point, so it stays even when the editor
  // returns nothing. A null or empty result never replaces the set.
  const std::shared_ptr<Cls_DI> edited = services.declarations(current);
  if (edited && edited->Count() > 0) current = edited;
}

void frmManual_Document_Add::cmdRepositorio_Click() {
  std::string key;
  {
    auto list = std::make_unique<frmGeneric_Report>();
    list->Load();
    // Closing must only hide the form, because the grid's selection is still read after ShowModal
    // returns; the unload follows once the key is taken.
    list->HideOnClose(true);
    list->SetCaption("Repositório de Itens - TXT de Importação:");
    list->BindRecordset(declaration_repository_list());
    ui::ReportControl& grid = list->rptGeneric;
    const int widths[] = {58, 11, 11, 10, 10, 0};
    const int aligns[] = {ui::vbLeftJustify, ui::vbRightJustify, ui::vbRightJustify,
                          ui::vbCenter,      ui::vbRightJustify, ui::vbLeftJustify};
    for (int i = 0; i < grid.Columns().Count() && i < 6; ++i) {
      ui::ReportColumn& c = grid.Columns().Column(i);
      c.SetWidth(widths[i]);
      c.SetAlignment(aligns[i]);
      c.SetHeaderAlignment(aligns[i]);
      // The sixth column is kept out of sight but carries the line's key, which is read from the
      // selected row below.
      if (i == 5) c.SetVisible(false);
    }
    for (int r = 0; r < grid.Records().Count(); ++r) {
      ui::ReportRecord& record = grid.Records().Record(r);
      // The cut value replaces the record's own value as well as its caption, so what the grid
      // holds and what it shows agree.
      const vb::Currency unit = cut2(vb::Format(record.Item(2).Value(), kPriceFormat));
      record.Item(2).SetValue(vb::Variant(unit));
      record.Item(2).SetCaption(vb::Format(vb::Variant(unit), kPriceFormat));
      record.Item(1).SetCaption(vb::Format(record.Item(1).Value(), kPriceFormat));
      record.Item(4).SetCaption(vb::Format(record.Item(4).Value(), "Standard"));
    }
    grid.Populate();
    list->ShowModal();
    ui::ReportSelectedRows& selected = grid.SelectedRows();
    if (selected.Count() > 0 && selected.Row(0).Record() != nullptr)
      key = selected.Row(0).Record()->Item(5).Value().text_or_empty();
    if (list->loaded()) list->Unload();
  }
  // Closing the list without a selected row leaves the key empty, and no field is touched.
  if (key.empty()) return;
  const std::optional<db::Recordset> line = declaration_repository_line(key);
  if (!line || !ask("Confirma preenchimento dos campos conforme repositório?")) return;
  auto value = [&line](int field) { return cut2(line->Fields(field).Value()); };
  auto fill = [](ui::NumericEdit& f, vb::Currency v) { f.SetValue(v.to_double()); };
  fill(txtQty, value(0));
  // The sell price is the sum of two amounts, each cut before the addition: 10.50 and 1.25 fill
  // 11.75.
  fill(txtProd_SellPrice, value(1) + value(2));
  fill(txtICMS, value(3));
  // The repository line gives no percentage for the ICMS base, so the full base is assumed.
  txtBaseICMS_Perc.SetValue(100);
  fill(txtIPI, value(4));
  fill(txtPIS, value(5));
  fill(txtCOFINS, value(6));
  fill(txtICMS_Valor_Base, value(7));
  fill(txtICMS_Valor, value(8));
  fill(txtIPI_Valor_Base, value(9));
  fill(txtIPI_Valor, value(10));
  fill(txtPIS_Valor_Base, value(11));
  fill(txtPIS_Valor, value(12));
  fill(txtCOFINS_Valor_Base, value(13));
  fill(txtCOFINS_Valor, value(14));
  // The import tax fields are filled only where the dialog allows declarations. Field 13, already
  // used for the COFINS base, also gives the import tax base.
  if (cmdImportacao.Enabled()) {
    fill(txtII_Base_Calculo, value(13));
    fill(txtII_Desp_Aduaneiras, value(15));
    fill(txtII_Valor, value(16));
  }
}

}  // namespace invoicing
