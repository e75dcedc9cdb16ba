/*
 * Lets the user load a CSV of import costs for one document, link each line to a document item and
 * recalculate costs from the linked lines. The grid is the working copy: VoqLoad fills it from the
 * stored lines and links what it can by part number, a double click links a line by hand, and
 * saving reads the amounts back from the grid. Links are stored as soon as they are made or
 * cleared, not at the final save. The document key must be set before VoqLoad, since the queries
 * and the recalculation use it.
 */
#include "custom/screens/import_cost/frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao.h"

#include <stdexcept>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "custom/import_cost/import_cost_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace custom {

namespace {

namespace ic = import_cost;

db::Connection& conn() { return Session().Connection(); }

// These positions are shared by the fields of the stored-lines query, the record items and the
// grid columns, because VoqLoad copies field by field with the same index. Moving one means
// changing all three.
enum Column {
  kItem = 0,
  kSequence = 1,
  kCode = 2,
  kId = 3,
  kQuantity = 6,
  kItemQuantity = 7,
  kPartNumber = 8,
  kFreightAgent = 11,
  kTotal = 16,
  kColumns = 17
};
// Shows at least two and at most eight decimals, so a small fractional quantity is not hidden by
// rounding to two places.
constexpr const char* kItemQuantityFormat = "#,###,##0.00######";

void show(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}

std::string text(const ui::ReportRecord& r, int column) {
  return r.Item(column).Value().text_or_empty();
}

}  // namespace

frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao::frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao()
    : ui::Form("frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao") {
  SetCaption("Importação CSV - Custo de Importação");
  cmdAbrir.Click = [this] { cmdAbrir_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  rptCSV.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem*) {
    // A row may carry no record, and then there is nothing to link.
    if (row.Record()) rptCSV_RowDblClick(*row.Record());
  };
  ui::Placement(*this).wide(rptCSV).buttons({cmdAbrir, cmdLimpar, cmdSalvar, cmdFechar});
  struct Col {
    const char* caption;
    int width;
    int alignment;
  };
  // One entry per column in the order of the enum. A width of 0 also hides the column, which is
  // how the item key and the line id stay in the record without being shown.
  const Col cols[kColumns] = {{"", 0, ui::vbLeftJustify},
                              {"NF Item", 50, ui::vbCenter},
                              {"NF Codigo", 90, ui::vbLeftJustify},
                              {"", 0, ui::vbLeftJustify},
                              {"Fabricante", 90, ui::vbLeftJustify},
                              {"Fatura", 70, ui::vbLeftJustify},
                              {"Qtde", 60, ui::vbRightJustify},
                              {"Qtde_NF", 60, ui::vbRightJustify},
                              {"Part Number", 90, ui::vbLeftJustify},
                              {"Descrição", 150, ui::vbLeftJustify},
                              {"FOB", 80, ui::vbRightJustify},
                              {"Ag Carga", 80, ui::vbRightJustify},
                              {"Armazenagem", 80, ui::vbRightJustify},
                              {"GRH", 70, ui::vbRightJustify},
                              {"Siscoserv", 70, ui::vbRightJustify},
                              {"Desembaraço", 80, ui::vbRightJustify},
                              {"Tota Geral", 90, ui::vbRightJustify}};
  for (int c = 0; c < kColumns; ++c) {
    ui::ReportColumn& column = rptCSV.Columns().Add(c, cols[c].caption, cols[c].width);
    column.SetVisible(cols[c].width > 0);
    column.SetAlignment(cols[c].alignment);
    column.SetHeaderAlignment(cols[c].alignment);
  }
}

void frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao::Form_Load() { Voq_Proc::CenterForm(*this); }

// Changes only the grid record; each caller also stores the link, or the screen and the database
// would disagree. An empty key clears the item's cells.
void frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao::show_item(ui::ReportRecord& r,
                                                                const std::string& key,
                                                                const std::string& code,
                                                                double sequence, double quantity) {
  r.Item(kItem).SetValue(vb::Variant(key));
  r.Item(kCode).SetValue(vb::Variant(code));
  // An unlinked line gets null rather than 0, so it does not look like a line linked to item 0
  // with no quantity.
  r.Item(kSequence).SetValue(key.empty() ? vb::Variant::null() : vb::Variant(sequence));
  r.Item(kItemQuantity).SetValue(key.empty() ? vb::Variant::null() : vb::Variant(quantity));
  r.Item(kItemQuantity)
      .SetCaption(key.empty() ? std::string()
                              : vb::Format(vb::Variant(quantity), kItemQuantityFormat));
}

// Rebuilds the grid from the stored lines. It is not a pure read: a line without a link may be
// linked and stored on the way, so simply opening the form can change data.
void frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao::VoqLoad() {
  rptCSV.Records().DeleteAll();
  db::Recordset rs = ic::lines(conn(), Fiou_Pkey);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = rptCSV.Records().Add();
    for (int c = 0; c < kColumns; ++c) r.AddItem(rs.Fields(c).Value());
  }
  for (int i = 0; i < rptCSV.Records().Count(); ++i) {
    ui::ReportRecord& r = rptCSV.Records().Record(i);
    // The lines not yet linked take the one item their part number names, if only one does.
    if (vb::Trim(text(r, kItem)).empty()) {
      // Without a match the line stays unlinked and waits for a double click; saving refuses while
      // such a line remains.
      if (const auto found = ic::item_by_part_number(conn(), Fiou_Pkey, text(r, kPartNumber))) {
        show_item(r, found->key, found->code, found->sequence, found->quantity);
        ic::link(conn(), r.Item(kId).Value().to_long(), found->key);
      }
    }
    // From column 10 to the total the cells hold money. Only the caption is formatted; the value
    // stays as read, and saving takes its figures from the value.
    for (int c = 10; c <= kTotal; ++c)
      r.Item(c).SetCaption(vb::Format(r.Item(c).Value(), "Currency"));
    r.Item(kQuantity).SetCaption(vb::Format(r.Item(kQuantity).Value(), "Standard"));
    // A line that is still unlinked has no item quantity, so its cell is left without a formatted
    // number.
    if (!r.Item(kItemQuantity).Value().is_null())
      r.Item(kItemQuantity)
          .SetCaption(vb::Format(r.Item(kItemQuantity).Value(), kItemQuantityFormat));
  }
  rptCSV.Populate();
}

void frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao::cmdAbrir_Click() {
  ui::CommonDialog& dialog = cdlDialog();
  dialog.SetFileName("");
  dialog.SetFilter("Arquivos CSV (*.csv)|*.csv");
  dialog.SetDialogTitle("Selecione o CSV de Importação");
  // With this off, cancelling the dialog is reported by the result of ShowOpen, tested next,
  // rather than raised as an error.
  dialog.SetCancelError(false);
  if (!dialog.ShowOpen()) return;
  const std::string path = vb::Trim(dialog.FileName());
  if (path.empty()) return;
  Carregar_CSV(path);
}

void frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao::Carregar_CSV(const std::string& path) {
  Marn_Generic::BusyWork busy("Aguarde...");
  try {
    // Every line is read and checked before the document's lines are replaced: a bad file
    // leaves the earlier lines and their links as they were.
    const std::vector<ic::FileLine> lines = ic::read_file(path);
    ic::replace_lines(conn(), Fiou_Pkey, lines);
  } catch (const std::exception& e) {
    // The busy state is ended by hand before the message, since the object itself lives until the
    // method returns.
    busy.end();
    show(std::string("Não foi possível carregar o arquivo:\r\n\r\n") + e.what(), ui::vbCritical);
    return;
  }
  // Kept outside the try block, so an error while reloading is not reported as a file that could
  // not be loaded. The new lines get their automatic links here.
  VoqLoad();
}

void frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao::rptCSV_RowDblClick(ui::ReportRecord& record) {
  // Any earlier instance of the generic list is dropped first, so the choice starts without a
  // selection or columns left by another use.
  Forms().unload<frmGeneric_Report>();
  frmGeneric_Report& list = Forms().get<frmGeneric_Report>();
  list.SetCaption("Selecione o item assocado e clique em Fechar");
  list.BindRecordset(ic::free_items(conn(), Fiou_Pkey));
  for (int i = 0; i < list.rptGeneric.Records().Count(); ++i) {
    ui::ReportRecord& r = list.rptGeneric.Records().Record(i);
    r.Item(3).SetCaption(vb::Format(r.Item(3).Value(), "#,##0.00##"));
    for (int c : {4, 5}) r.Item(c).SetCaption(vb::Format(r.Item(c).Value(), "#,##0.00"));
  }
  // Column 6 holds the item key: hidden from the user, but read from the selected row after the
  // list closes.
  if (ui::ReportColumn* key = list.rptGeneric.Columns().Find(6)) key->SetVisible(false);
  list.rptGeneric.Populate();
  // The list is hidden rather than destroyed on closing, because its selected row is read after
  // ShowModal returns.
  list.HideOnClose(true);
  list.ShowModal();
  std::string chosen;
  ui::ReportSelectedRows& selected = list.rptGeneric.SelectedRows();
  if (selected.Count() > 0 && selected.Row(0).Record())
    chosen = vb::Trim(selected.Row(0).Record()->Item(6).Value().text_or_empty());
  // The key has been copied to `chosen` by now; the reference to the selected rows must not be
  // used after this unload.
  Forms().unload<frmGeneric_Report>();
  if (chosen.empty()) return;
  // The item is read again by its key to get its code, sequence and quantity. If it is no longer
  // found, the line keeps its present link.
  const auto found = ic::item(conn(), chosen);
  if (!found) return;
  show_item(record, found->key, found->code, found->sequence, found->quantity);
  ic::link(conn(), record.Item(kId).Value().to_long(), found->key);
  rptCSV.Populate();
}

void frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao::cmdLimpar_Click() {
  if (ui::MsgBox("Deseja eliminar todas as vinculações existentes?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  Marn_Generic::BusyWork busy("Aguarde...");
  for (int i = 0; i < rptCSV.Records().Count(); ++i) {
    ui::ReportRecord& r = rptCSV.Records().Record(i);
    // The empty key clears the cells, and the empty key passed to the link call below clears the
    // stored link of the same line. The lines and their amounts remain.
    show_item(r, "", "", 0, 0);
    ic::link(conn(), r.Item(kId).Value().to_long(), "");
  }
  rptCSV.Populate();
}

void frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao::cmdSalvar_Click() {
  std::vector<ic::CostLine> lines;
  for (int i = 0; i < rptCSV.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptCSV.Records().Record(i);
    // One unlinked line stops the whole save before anything is confirmed or recalculated, because
    // its costs would have no item to go to.
    if (vb::Trim(text(r, kItem)).empty()) {
      show("Todos os itens do arquivo CSV precisam estar referenciados aos itens da nota fiscal.",
           ui::vbExclamation);
      return;
    }
    const auto money = [&](int c) { return r.Item(c).Value().to_double(); };
    // The values are matched by position, so their order must follow the fields of the cost line:
    // item key, then columns 11 to 15, then the total in 16. The FOB amount in column 10 is not
    // passed on.
    lines.push_back({vb::Trim(text(r, kItem)), money(kFreightAgent), money(12), money(13),
                     money(14), money(15), money(kTotal)});
  }
  if (ui::MsgBox("Confirma recálculo do custo baseado nos valores importados?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  ic::Outcome outcome;
  {
    // The inner block ends the busy state as soon as the recalculation returns, before either
    // message is shown.
    Marn_Generic::BusyWork busy("Aguarde...");
    outcome = ic::recalculate(Fiou_Pkey, lines);
  }
  // On failure the form stays open with its lines and links, so the user can correct them and save
  // again.
  if (!outcome.done) {
    show("Não foi possível concluir devido ao erro abaixo:\r\n\r\n" + outcome.error,
         ui::vbExclamation);
    return;
  }
  show("Processo concluído com sucesso.", ui::vbInformation);
  Unload();
}

// Starts from a fresh form, sets the document key and only then loads, since VoqLoad queries by
// that key. The last unload runs after the modal form closes, so no instance is left holding this
// document's lines.
void show_import_cost(const std::string& fiou_pkey) {
  Forms().unload<frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao>();
  auto& form = Forms().get<frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao>();
  form.Fiou_Pkey = fiou_pkey;
  form.VoqLoad();
  form.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao>();
}

}  // namespace custom
