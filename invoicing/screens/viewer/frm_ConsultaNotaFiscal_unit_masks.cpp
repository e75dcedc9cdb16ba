// The viewer's unit masks: the mask dialog on the selected item, and the masks of every item
// derived from the unit its NCM prescribes for foreign trade (weights through the product's
// net weight). The masks live in the grid's mask column until the document is saved.
#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing::viewer {
namespace {

namespace is = item_store;
// Column of the item record that holds the product key, from which both mask methods look up the
// units.
constexpr int kProductKey = 47;
constexpr ui::Color kMasked = ui::RGB(0, 0, 192);
constexpr ui::Color kPlain = ui::RGB(0, 0, 0);

// Colours the whole row, so a masked item stands out in every column and not just in the mask
// cell.
void paint(ui::ReportRecord& record, bool masked) {
  for (int i = 0; i < record.ItemCount(); ++i)
    record.Item(i).SetForeColor(masked ? kMasked : kPlain);
}

}  // namespace

void frm_ConsultaNotaFiscal::Mascara_Unidade_Item() {
  if (rptItens.SelectedRows().Count() == 0) return;
  ui::ReportRecord* record = rptItens.SelectedRows().Row(0).Record();
  // The mask cell is read here and written after the dialog, so a record too short to have that
  // column is left alone.
  if (record == nullptr || record->ItemCount() <= kColMask) return;
  // The dialog is reached through a callable that may be unset; calling it empty would throw, so
  // the user is told instead.
  if (!viewer_dialogs().unit_mask) {
    ui::MsgBox("Este recurso ainda não está disponível nesta versão.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  UnitMaskRequest request;
  request.current_key = vb::Trim(record->Item(kColMask).Value().text_or_empty());
  const std::string product = vb::Trim(record->Item(kProductKey).Value().text_or_empty());
  request.origin_unit = is::product_unit(product);
  request.item_key = vb::Trim(record->Item(kColItemPkey).Value().text_or_empty());
  request.item_table = "fiscal_document_out_item";
  // Saving is offered while the document awaits printing, or for an NF-e generated and not
  // yet authorised.
  request.can_save =
      is::document_status(key_) == "2" ||
      (!vb::Trim(txtNFE_Chave_Acesso.Text()).empty() && vb::Trim(txtNFE_Protocolo.Text()).empty());
  const UnitMaskResult result = viewer_dialogs().unit_mask(request);
  if (!result.success) return;
  // The returned key is stored whatever use_mask says, and the colour follows use_mask alone. A
  // dialog left without success changes neither.
  record->Item(kColMask).SetValue(vb::Variant(result.key));
  paint(*record, result.use_mask);
  rptItens.Populate();
}

// Works through all records of the grid, not just the selected one. For each item it compares the
// product's own unit with the one its NCM prescribes, then writes the resulting mask and colour;
// the grid is refreshed once at the end.
void frm_ConsultaNotaFiscal::Mascara_Unidade_Automatica() {
  if (ui::MsgBox("Confirma máscara automática de unidade com base no NCM do item?\r\n\r\nATENÇÃO: "
                 "Máscaras inseridas manualmente serão removidas. Certifique-se de que as "
                 "configurações necessárias para utilização desta opção estejam corretas antes "
                 "de utilizar.",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  {
    // The inner block ends the busy state before the closing message asks for the user's
    // attention.
    Marn_Generic::BusyWork busy("Verificando máscaras de unidade...");
    stock::Cls_Stock stock;
    for (int r = 0; r < rptItens.Records().Count(); ++r) {
      ui::ReportRecord& record = rptItens.Records().Record(r);
      if (record.ItemCount() <= kColMask) continue;
      const is::ProductUnits units =
          is::product_units(vb::Trim(record.Item(kProductKey).Value().text_or_empty()));
      // Units that are equal apart from letter case need no conversion, so the row is passed over.
      if (vb::UCase(units.ncm_unit) == vb::UCase(units.unit)) continue;
      // One product unit is worth its net weight when the NCM asks for KG, otherwise exactly one
      // prescribed unit. A product in UN with a net weight of 2.5 gives 1 UN = 2.5 KG.
      const double quantity =
          vb::UCase(units.ncm_unit) == "KG" ? units.net_weight.to_double() : 1.0;
      std::string mask;
      // Without a prescribed unit, or with a zero net weight for KG, no conversion can be formed.
      // The mask then stays empty, which clears the cell and paints the row plain.
      if (!units.ncm_unit.empty() && quantity > 0)
        mask = stock.SetConversion(units.unit, 1, units.ncm_unit, quantity);
      record.Item(kColMask).SetValue(vb::Variant(mask));
      paint(record, !mask.empty());
    }
    rptItens.Populate();
  }
  ui::MsgBox("Processo concluído. Salve a nota para que as alterações tenham efeito.",
             ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace invoicing::viewer
