/*
 * Brings the items issued by a shipping list back into stock. The small picker form finds an
 * order, offers its lists and keeps the key of the one chosen. The main form runs the picker
 * modally, fills its grid from that list's issued items, lets quantity and cost be corrected, and
 * hands the rows to entry_list::save. The grid itself is the working state between import and
 * save, read back by column index. Before saving, the caller has to name the document through
 * Fiin_Pkey or Fiou_Pkey and set the date through Data_Entrada. Both forms end with Hide, so their
 * results can still be read afterwards.
 */
#include "production/screens/programming/frmRomaneio_Entrada.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/screens/programming/frmNota_Fiscal_OP_Romaneio.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
// Three decimals at least and eight at most: 2.5 shows three decimals, while 0.00012 keeps all
// five of its own.
constexpr const char* kQty = "#,###,##0.000#####";

}  // namespace

frmRomaneio_Entrada_OP::frmRomaneio_Entrada_OP() : ui::Form("frmRomaneio_Entrada_OP") {
  SetCaption("Romaneio de Entrada - Importação de Itens");
  txtOP.LostFocus = [this] { txtOP_LostFocus(); };
  cmdBuscar_OP.Click = [this] { cmdBuscar_OP_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  // Hides instead of unloading, so cmdPreencher_Pendente_Click can still ask Sucess and does the
  // unloading itself.
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
  ui::Placement(*this)
      .row()
      .field("N° de Ordem Produção:", txtOP)
      .field(cmdBuscar_OP)
      .done()
      .field("Produto:", panOP_Produto)
      .row()
      .field("Emissão:", panOP_Emissao)
      .field("Qtde:", panOP_Qtde)
      .done()
      .field("Romaneio:", cboRomaneio)
      .buttons({cmdSalvar, cmdFechar});
}

void frmRomaneio_Entrada_OP::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmRomaneio_Entrada_OP::txtOP_LostFocus() {
  // The search takes the text as it stands apart from trimming, so a short number has to be filled
  // up to ten characters here, when the box loses focus and before the button's click looks it up.
  txtOP.SetText(Voq_Proc::ZeroFill(vb::Trim(txtOP.Text()), 10));
}

void frmRomaneio_Entrada_OP::cmdBuscar_OP_Click() {
  const std::optional<shipping_link::OrderFound> o =
      shipping_link::find_order(conn(), vb::Trim(txtOP.Text()), true);
  // The previous order's lists go too: what is confirmed is always of the order shown.
  show_order(o, panOP_Produto, panOP_Emissao, panOP_Qtde, cboRomaneio);
  if (!o) {
    warn("Ordem de Produção não encontrada.");
    txtOP.SetText("");
  }
}

void frmRomaneio_Entrada_OP::cmdSalvar_Click() {
  // Without a chosen list there is no key to hand over; the form stays open and success_ stays
  // false.
  if (cboRomaneio.ListIndex() < 0) {
    warn("Selecione a Ordem de Produção e o Romaneio cujos itens serão importados.");
    return;
  }
  prom_pkey_ = ui::selected_key(cboRomaneio);
  success_ = true;
  Hide();
}

frmRomaneio_Entrada::frmRomaneio_Entrada() : ui::Form("frmRomaneio_Entrada") {
  SetCaption("Romaneio de Entrada");
  cmdPreencher_Pendente.Click = [this] { cmdPreencher_Pendente_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
  // Checks an edit before the grid accepts it. Quantity and cost must be numeric and still greater
  // than zero after taken2, so 0, -1 and "abc" are all refused; setting cancel drops the edit.
  // Other columns pass through unchecked.
  rptMateriais.ValueChanging = [](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                                  vb::Variant& value, bool& cancel) {
    if (item.Index() != kColQty && item.Index() != kColCost) return;
    const std::string text = value.text_or_empty();
    const bool numeric = vb::IsNumeric(vb::Variant(text));
    const double n = numeric ? taken2(vb::CDbl(vb::Variant(text))) : 0;
    // Written as a negated comparison so that a result that is not a number is refused along with
    // zero and negatives.
    if (!numeric || !(n > 0)) {
      warn("Valor inválido.");
      cancel = true;
      return;
    }
    // The caption is formatted from the number as typed, while the stored value is the one taken2
    // returned; totals and saving work from the stored value.
    item.SetCaption(vb::Format(vb::Variant(vb::CDbl(vb::Variant(text))), kQty));
    value = vb::Variant(n);
  };
  // Runs once an edit is accepted and recomputes the row's total from the stored values, not the
  // captions: quantity 3 at cost 12.5 gives 37.5, shown with two decimals.
  rptMateriais.ValueChanged = [](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item) {
    ui::ReportRecord& r = item.Record();
    const double total = r.Item(kColQty).Value().to_double() * r.Item(kColCost).Value().to_double();
    r.Item(kColTotal).SetValue(vb::Variant(total));
    r.Item(kColTotal).SetCaption(vb::Format(vb::Variant(total), "#,###,##0.00"));
  };
  ui::Placement(fraDocumento).field("Romaneio:", panDocumento);
  ui::Placement(*this)
      .wide(fraDocumento)
      .buttons({cmdPreencher_Pendente, cmdRemover})
      .wide(rptMateriais)
      .buttons({cmdSalvar, cmdFechar});
  struct Column {
    const char* caption;
    int width;
  };
  // Entries must stay in the order of the kCol constants, because the loop index serves as the
  // column's identity. A width of 0 marks a column that is hidden and only carries a key for
  // saving.
  const Column columns[kCols] = {{"Código", 15},        {"Descrição", 30},      {"UN", 5},
                                 {"Quantidade", 16},    {"Custo Unitário", 17}, {"Custo Total", 17},
                                 {"kard_almx_fkey", 0}, {"kard_prod_fkey", 0}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptMateriais.Columns().Add(c, columns[c].caption, columns[c].width);
    col.SetVisible(columns[c].width > 0);
    // Total stays read-only because ValueChanged derives it; code, description and unit come from
    // the issued item.
    col.SetEditable(c == kColQty || c == kColCost);
    if (c == kColUnit) {
      col.SetAlignment(ui::vbCenter);
      col.SetHeaderAlignment(ui::vbCenter);
    } else if (c >= kColQty && c <= kColTotal) {
      col.SetAlignment(ui::vbRightJustify);
      col.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  rptMateriais.SetAllowEdit(true);
}

void frmRomaneio_Entrada::Form_Load() { Voq_Proc::CenterForm(*this); }

// Shared by the two setters below. The document is replaced whole, so the last setter called wins.
// The number put in the caption is only a proposal; cmdSalvar_Click shows the one actually saved.
void frmRomaneio_Entrada::bind(const std::string& key, bool inbound) {
  if (!loaded()) Load();
  document_ = {key, inbound};
  panDocumento.SetCaption(entry_list::proposed_number(conn(), document_));
}
void frmRomaneio_Entrada::Fiin_Pkey(const std::string& key) { bind(key, true); }
void frmRomaneio_Entrada::Fiou_Pkey(const std::string& key) { bind(key, false); }

// Replaces the grid with the items issued by one list; rows imported before are dropped, not added
// to. programming_ is set even when the list yields no items, and goes along with the save.
void frmRomaneio_Entrada::VoqLoad_From_OP(const std::string& prom_pkey) {
  ui::BusyPointer busy;
  programming_ = prom_pkey;
  rptMateriais.Records().DeleteAll();
  for (const entry_list::Item& i : entry_list::issued_items(conn(), prom_pkey)) {
    // AddItem appends, so the cells have to be added in the order of the kCol constants; every
    // later Item(kCol...) lookup depends on it.
    ui::ReportRecord& r = rptMateriais.Records().Add();
    r.AddItem(vb::Variant(i.code));
    r.AddItem(vb::Variant(i.desc));
    r.AddItem(vb::Variant(i.unit));
    // Quantity first, then cost, matching kColQty and kColCost. These are the two editable cells,
    // and they share the grey background.
    for (double v : {i.quantity, i.cost}) {
      ui::ReportRecordItem& cell = r.AddItem(vb::Variant(v));
      cell.SetCaption(vb::Format(vb::Variant(v), kQty));
      cell.SetBackColor(ui::RGB(235, 235, 235));
    }
    r.AddItem(vb::Variant(i.quantity * i.cost))
        .SetCaption(vb::Format(vb::Variant(i.quantity * i.cost), "#,###,##0.00"));
    // Warehouse and product sit in the hidden columns, so they travel with the row until
    // cmdSalvar_Click reads them.
    r.AddItem(vb::Variant(i.warehouse));
    r.AddItem(vb::Variant(i.product));
  }
  rptMateriais.Populate();
}

void frmRomaneio_Entrada::cmdPreencher_Pendente_Click() {
  frmRomaneio_Entrada_OP picker;
  picker.Load();
  picker.ShowModal();
  if (picker.Sucess()) {
    // A list already entered is turned away before its rows reach the grid. The save can still
    // answer AlreadyEntered, which covers an entry recorded between import and save.
    if (const std::optional<std::string> earlier =
            entry_list::entered_by(conn(), picker.Prom_Pkey())) {
      warn("Os itens deste romaneio já voltaram ao estoque pelo Romaneio de Entrada " + *earlier +
           ". Para importá-los de novo, estorne primeiro aquele romaneio.");
    } else {
      VoqLoad_From_OP(picker.Prom_Pkey());
    }
  }
  if (picker.loaded()) picker.Unload();
}

// Removes the first selected row after a confirmation. Only the grid changes: the item is simply
// left out of what cmdSalvar_Click collects.
void frmRomaneio_Entrada::cmdRemover_Click() {
  if (rptMateriais.SelectedRows().Count() == 0) return;
  ui::ReportRecord* r = rptMateriais.SelectedRows().Row(0).Record();
  if (r == nullptr) return;
  if (ui::MsgBox("Confirma remoção do item selecionado?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  // RemoveAt wants an index while the selection gives a record, so the record is found by its
  // address. The loop stops at once because r must not be used after the removal.
  for (int i = 0; i < rptMateriais.Records().Count(); ++i) {
    if (&rptMateriais.Records().Record(i) == r) {
      rptMateriais.Records().RemoveAt(i);
      break;
    }
  }
  rptMateriais.Populate();
}

// Collects document, session and grid rows into one NewList and reports the outcome. The total
// column is not passed on; quantity and cost are.
void frmRomaneio_Entrada::cmdSalvar_Click() {
  if (ui::MsgBox("Confirma processamento?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  entry_list::NewList list;
  list.document = document_;
  list.programming = programming_;
  list.session = Session().SessionId;
  list.user_login = Session().UserLogin;
  list.type = entry_list::movement_type(conn(), document_);
  // Whatever Data_Entrada last set; if it was not called, this is a default-constructed moment.
  list.moment = moment_;
  for (int i = 0; i < rptMateriais.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptMateriais.Records().Record(i);
    // taken2 is applied again because an imported row that nobody edited has not been through
    // ValueChanging. The values are listed in the field order of entry_list::Item.
    list.items.push_back(
        {r.Item(kColCode).Value().text_or_empty(), r.Item(kColDesc).Value().text_or_empty(),
         r.Item(kColUnit).Value().text_or_empty(), r.Item(kColWarehouse).Value().text_or_empty(),
         r.Item(kColProduct).Value().text_or_empty(), taken2(r.Item(kColQty).Value().to_double()),
         taken2(r.Item(kColCost).Value().to_double())});
  }
  entry_list::SaveResult result;
  try {
    // Declared inside the try block so that it is gone before any message box opens.
    ui::BusyPointer busy;
    result = entry_list::save(conn(), list);
  } catch (const std::exception& e) {
    // The form stays open with its rows after an exception, and success_ is not set.
    warn(std::string("Não foi possível gravar o romaneio de entrada; nada foi gravado.\r\n") +
         e.what());
    return;
  }
  // Only Saved sets success_ and hides the form. The other outcomes leave the rows in place, so
  // the user can change them and try again.
  switch (result.outcome) {
    case entry_list::SaveOutcome::Saved:
      panDocumento.SetCaption(result.number);
      Marn_Generic::EndWork();
      ui::MsgBox(
          "Processamento efetuado com sucesso! Confirme na ficha kardex a movimentação dos "
          "itens.",
          ui::vbInformation, core::kAppTitle);
      success_ = true;
      Hide();
      return;
    case entry_list::SaveOutcome::Empty:
      warn("Não há itens a dar entrada: importe os itens de um romaneio primeiro.");
      return;
    case entry_list::SaveOutcome::AlreadyEntered:
      warn("Os itens deste romaneio já voltaram ao estoque pelo Romaneio de Entrada " +
           result.number + ". Nada foi gravado.");
      return;
    case entry_list::SaveOutcome::Refused:
      warn("Ocorreu um erro durante tentativa de movimentar o item " + result.item);
      return;
  }
}

}  // namespace production
