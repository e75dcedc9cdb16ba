// The viewer's read-only lists, each rebuilt from one query on every call with its record keys
// in hidden columns: receivables, events, referenced documents, collection documents, packing
// lists and the persons authorised to read the XML.
#include "core/data/recordset_fields.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/viewer_store.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer {
namespace {

constexpr int kDefault = -1;  // the grid's own alignment

// One visible column of a list: relative width, alignment and display picture (none: as read).
struct ListColumn {
  int width;
  int align;
  const char* picture = nullptr;
};

// Builds the grid's columns from the recordset's fields (the header is the field's alias);
// fields past `columns` are hidden keys.
void fill_list(ui::ReportControl& grid, db::Recordset rs, std::initializer_list<ListColumn> cols) {
  // Copied into a vector because an initializer_list has no operator[], and the loops below look a
  // column up by its field position.
  const std::vector<ListColumn> columns(cols);
  // Old rows and columns both go first, since the same column indexes from 0 up are added again on
  // each call.
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  const int fields = rs.field_count();
  for (int i = 0; i < fields; ++i) {
    // With the four columns passed for receivables, fields 0 to 3 are shown and field 4 onwards
    // becomes an invisible column of width 0, which still holds its value in the row.
    const bool visible = i < static_cast<int>(columns.size());
    ui::ReportColumn& column =
        grid.Columns().Add(i, rs.Fields(i).Name(), visible ? columns[i].width : 0);
    column.SetVisible(visible);
    if (visible && columns[i].align != kDefault) {
      column.SetAlignment(columns[i].align);
      column.SetHeaderAlignment(columns[i].align);
    }
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < fields; ++i) {
      // The item is built from the raw value and a picture changes only its caption. A null value
      // skips the formatting.
      const db::Value value = rs.Fields(i).Value();
      ui::ReportRecordItem& item = record.AddItem(value);
      if (i < static_cast<int>(columns.size()) && columns[i].picture != nullptr && !value.is_null())
        item.SetCaption(vb::Format(value, columns[i].picture));
    }
  }
  grid.Populate();
}

}  // namespace

void frm_ConsultaNotaFiscal::Carrega_Duplicatas(const std::string& key) {
  fill_list(rptDuplicatas, store::receivables(key),
            {{25, ui::vbCenter},
             {25, ui::vbCenter, "dd/mm/yyyy"},
             {25, ui::vbRightJustify, "Currency"},
             {25, ui::vbRightJustify, "Currency"}});
}

void frm_ConsultaNotaFiscal::Carrega_Eventos(const std::string& key) {
  txtRetorno.SetText("");
  fill_list(rptEventos, store::events(key),
            {{15, ui::vbCenter},
             {15, ui::vbCenter, "dd/mm/yyyy hh:nn"},
             {20, kDefault},
             {35, kDefault},
             {15, kDefault}});
  cmdPrint.SetEnabled(store::last_event_printable(key));
}

void frm_ConsultaNotaFiscal::Carrega_Referenciadas(const std::string& key) {
  fill_list(rptNota_Referenciada, store::referenced(key),
            {{20, ui::vbCenter},
             {15, ui::vbCenter},
             {15, ui::vbCenter, "dd/mm/yyyy hh:nn"},
             {50, kDefault}});
}

void frm_ConsultaNotaFiscal::Carrega_Doc_Arrecadacao() {
  // Works on key_ rather than on a parameter, so show_identification must have stored the
  // document's key before this runs.
  fill_list(rptC112, store::collection_documents(key_),
            {{30, kDefault},
             {10, ui::vbCenter},
             {20, ui::vbCenter},
             {20, ui::vbCenter, "dd/mm/yyyy"},
             {20, ui::vbRightJustify, "Currency"}});
}

void frm_ConsultaNotaFiscal::Carrega_Romaneios() {
  lvwRomaneios.ClearItems();
  // The movement kind is looked up from moty_, which show_taxes fills, so the header steps have to
  // come first. Kind "S" selects the production query and the production buttons.
  const bool production = vb::UCase(store::movement_kind(moty_)) == "S";
  db::Recordset rs =
      production ? store::production_packing_lists(key_) : store::entry_packing_lists(key_);
  // Counted while reading, because the button states below depend on whether the list has rows.
  int rows = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++rows) {
    ui::ListItem& item = lvwRomaneios.AddItem(-1, "", core::trimmed(rs, 0));
    // The second field is plain text in the production query and a date in the other one. A null
    // date takes the text path and never reaches Format.
    const db::Value second = rs.Fields(1).Value();
    item.SetSubItems(1, production || second.is_null() ? core::trimmed(rs, 1)
                                                       : vb::Format(second, "dd/mm/yyyy"));
    item.SetSubItems(2, core::trimmed(rs, 2));
  }
  // For a production movement without rows, linking is enabled, reversing is disabled, and
  // printing is visible but disabled, as is the detail button. For another movement without rows,
  // printing is hidden and the detail button stays enabled.
  cmdOP_Romaneio_Vincular.SetEnabled(true);
  cmdOP_Romaneio_Estornar.SetEnabled(rows > 0);
  cmdOP_Romaneio_Imprimir.SetVisible(production);
  cmdOP_Romaneio_Imprimir.SetEnabled(production && rows > 0);
  cmdOP_Romaneio_Detalhar.SetEnabled(!production || rows > 0);
}

void frm_ConsultaNotaFiscal::Carrega_Acesso_XML() {
  lvwAut_XML.ClearItems();
  for (const std::string& reader : store::xml_readers(key_)) lvwAut_XML.AddItem(-1, "", reader);
}

}  // namespace invoicing::viewer
