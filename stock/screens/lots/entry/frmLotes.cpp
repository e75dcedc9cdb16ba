/*
 * Runs the dialog that ties lot numbers to the items of one stock operation, entry or exit.
 * VoqLoad turns the one key the caller hands over into a direction and an item list; selecting an
 * item decides which fields can be typed in and loads that item's lots into the second grid.
 * Adding and removing check against what the grids show, then leave the final answer to the lot
 * store and reload from it. The item grid carries the hidden keys these steps work with, read
 * afresh through selected_item. The installer at the end hooks the form into the other screens,
 * which must load it first, then call VoqLoad, then show it.
 */
#include "stock/screens/lots/entry/frmLotes.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Lote.h"
#include "invoicing/console/console_services.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/order_form_dialogs.h"
#include "products/screens/labels/frmEtiquetas_New.h"
#include "purchasing/inbound/browse/inbound_browse_services.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "security/rights/Cls_Security.h"
#include "stock/lots/entry/lot_entry_store.h"
#include "stock/lots/entry/lot_numbering.h"
#include "stock/screens/lots/entry/frmLotes_M2_Entrada.h"

namespace stock::lots {

namespace {

// These values serve both as column indexes and as positions in a record, so the AddItem calls in
// VoqLoad must follow the same order. From kProd on the columns are hidden keys; a visible column
// belongs before kProd, because VoqLoad creates kProd to kAlmx in one loop with width 0.
enum ItemColumn { kCodigo, kProduto, kQtde, kProd, kKard, kFiit, kSeli, kAlmx };
// Carregar_Lotes adds its items in exactly this order, and the other methods read them back by
// these positions. kKlot and kSift are hidden; which of the two is filled decides how
// cmdRemover_Click deletes the row.
enum LotColumn { kData, kLote, kLotQtde, kValidade, kComprimento, kLargura, kLocal, kKlot, kSift };

// Quantities show at least two decimals and up to six; the size format below shows at least three.
constexpr const char* kQtyFormat = "#,###,##0.00####";
constexpr const char* kSizeFormat = "#,###,##0.000###";
// White marks a field the user types in; the pale blue marks one that is computed or does not
// apply to the item's unit.
constexpr ui::Color kTyped = ui::RGB(255, 255, 255);
constexpr ui::Color kComputed = ui::RGB(191, 219, 255);

// Brings a number to two decimals through the shared SQL conversion, so that typed figures, grid
// figures and posted figures are compared on the same scale.
double cut2(double value) { return Marn_Generic::SqlNumberValue(db::Value(value), 2); }

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

// A number as plain text: no grouping, the decimal comma, no trailing zeros.
std::string plain(double value) {
  std::string text = vb::Format(db::Value(Voq_Proc::RoundValue(value, 6)), "0.######");
  // The pattern leaves a bare separator behind a whole number: 3 is formatted as "3," and must end
  // as "3", while 1.5 stays "1,5".
  if (!text.empty() && (text.back() == ',' || text.back() == '.')) text.pop_back();
  return vb::Trim(text);
}

// Adds a read-only column with its header aligned like its cells. Width 0 means a key column: it
// is hidden and also kept out of the field chooser, so the user cannot bring it into view.
void column(ui::ReportControl& grid, int index, const std::string& caption, int width,
            int alignment) {
  ui::ReportColumn& c = grid.Columns().Add(index, caption, width);
  c.SetAlignment(alignment);
  c.SetHeaderAlignment(alignment);
  c.SetEditable(false);
  if (width == 0) {
    c.SetVisible(false);
    c.SetShowInFieldChooser(false);
  }
}

// Formats only the caption and leaves the value as it is, so sums and comparisons still work on
// the number or date and not on its text.
void shown(ui::ReportRecordItem& item, const char* format) {
  item.SetCaption(vb::Format(item.Value(), format));
}

}  // namespace

// Builds the layout and wires the events; nothing is read from the database here. The entry and
// exit groups are both placed, and VoqLoad later shows just one of them.
frmLotes::frmLotes() : ui::Form("frmLotes") {
  SetCaption("Identificação de Lotes, Corridas ou Números de Série");
  lblInstrucao.SetCaption(
      "Selecione o produto na lista da esquerda e informe os Lotes, Corridas ou Numerações de "
      "Série envolvidos na operação atual. A soma das quantidades de cada um dos lotes não pode "
      "superar a quantidade máxima exibida na listagem de produtos.");
  dtpValidade.SetCheckBox(true);
  txtLote.SetMaxLength(50);
  txtLocalizacao.SetMaxLength(50);
  for (ui::NumericEdit* n : {&txtEntrada_Comprimento, &txtEntrada_Largura, &txtQtde})
    n->SetFormat(kQtyFormat);
  for (ui::NumericEdit* n : {&txtSaida_Comprimento, &txtSaida_Largura}) n->SetFormat(kSizeFormat);
  // Stays hidden unless VoqLoad is given a sales order, since the label form is loaded by that
  // order's key.
  cmdEtiquetas.SetVisible(false);

  ui::Placement automatico(grpAutomatico);
  automatico.row()
      .field(cmdAutomatico)
      .field("Último Lote Automático:", panUltimoLote)
      .field("Documento de Origem:", panDocOrigem);
  ui::Placement entrada(grpEntrada);
  entrada.row()
      .field("Data:", dtpData)
      .field("Validade:", dtpValidade)
      .done()
      .field("N° Corrida, Lote ou Série:", txtLote)
      .row()
      .field("Comprimento:", txtEntrada_Comprimento)
      .field("Largura:", txtEntrada_Largura)
      .done()
      .field("Localização:", txtLocalizacao);
  ui::Placement saida(grpSaida);
  saida.row()
      .field("N° do Lote, Corrida ou Série:", panLote)
      .field(cmdLoteBrowse)
      .done()
      .row()
      .field("Comprimento:", txtSaida_Comprimento)
      .field("Largura:", txtSaida_Largura)
      .done()
      .row()
      .field(lblLabel_Lote_Retorno, lblNumero_Lote_Retorno)
      .field(lblLote_Retorno);
  ui::Placement(*this)
      .wide(lblInstrucao)
      .wide(grpAutomatico)
      .row()
      .field(rptItens)
      .field(rptLotes)
      .done()
      .row()
      .field(chkCertificado)
      .field("Localizar:", txtLocalizar)
      .done()
      .row()
      .field(grpEntrada)
      .field(grpSaida)
      .done()
      .row()
      .field("Quantidade:", txtQtde)
      .done()
      .buttons({cmdEtiquetas, cmdAdicionar, cmdRemover, cmdFechar});

  rptItens.SelectionChanged = [this] { rptItens_SelectionChanged(); };
  txtEntrada_Comprimento.Change = [this] { dimensions_changed(false); };
  txtEntrada_Largura.Change = [this] { dimensions_changed(false); };
  txtSaida_Comprimento.Change = [this] { dimensions_changed(true); };
  txtSaida_Largura.Change = [this] { dimensions_changed(true); };
  txtLocalizar.Change = [this] { txtLocalizar_Change(); };
  chkCertificado.Click = [this] { chkCertificado_Click(); };
  cmdLoteBrowse.Click = [this] { cmdLoteBrowse_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdAutomatico.Click = [this] { cmdAutomatico_Click(); };
  cmdEtiquetas.Click = [this] {
    // Unloading before and after means each click starts from a newly loaded label form, with
    // nothing left from an earlier order.
    Forms().unload<products::labels::frmEtiquetas_New>();
    auto& labels = Forms().get<products::labels::frmEtiquetas_New>();
    labels.Load();
    labels.Load_By_Sell_Order(sVivi_PKey_);
    labels.ShowModal();
    Forms().unload<products::labels::frmEtiquetas_New>();
  };
  // Enter walks the entry fields: date to lot, lot to quantity, and quantity adds the lot. Setting
  // key to 0 swallows the keystroke, so the control does not act on it as well.
  dtpData.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    if (txtLote.can_take_focus()) txtLote.SetFocus();
  };
  txtLote.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    if (txtQtde.can_take_focus()) txtQtde.SetFocus();
  };
  txtQtde.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    cmdAdicionar_Click();
  };
}

void frmLotes::Form_Load() {
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpData.SetValue(today);
  dtpValidade.SetValue(today);
  // Leaves the validity empty by default; cmdAdicionar_Click then sends no validity unless the
  // user sets one.
  dtpValidade.SetValue(std::nullopt);
  Mostrar_Ultimo_Lote_Automatico();
  core::set_main_watermark(rptItens);
  core::set_main_watermark(rptLotes);
  Configurar_Grid_Lotes();
  Atualizar_Lote_Retorno();
}

// Takes six alternative keys, works out from the first filled one what the form is about, fills
// the item grid and selects its first row. It does not clear keys stored by an earlier call, so it
// expects a newly created form on which Load has already run.
void frmLotes::VoqLoad(const std::string& sFiou_Pkey, const std::string& sFiin_Pkey,
                       const std::string& sFILHOS_Prom_Pkey, const std::string& sPAI_Prom_Pkey,
                       const std::string& sKard_Pkey, const std::string& sVivi_PKey) {
  // While this is set, rptItens_SelectionChanged stops before it reads a row, so filling the grid
  // does not load lots for half-built records. The first row is handled explicitly once the flag
  // is off.
  bCarregando_ = true;
  chkCertificado.SetEnabled(false);
  Origin kind = Origin::None;
  std::string key;
  // The order is the precedence: the first key that is not blank wins and the rest are ignored.
  // With both a kardex key and a sales order key given, the form opens on the kardex movement.
  const std::pair<Origin, const std::string*> order[] = {
      {Origin::Kardex, &sKard_Pkey},       {Origin::Outgoing, &sFiou_Pkey},
      {Origin::Inbound, &sFiin_Pkey},      {Origin::Components, &sFILHOS_Prom_Pkey},
      {Origin::Produced, &sPAI_Prom_Pkey}, {Origin::SalesOrder, &sVivi_PKey}};
  for (const auto& [k, value] : order) {
    if (vb::Trim(*value).empty()) continue;
    kind = k;
    key = vb::Trim(*value);
    break;
  }
  // "E" means entry and everything else is treated as exit. It has to be set before the first
  // selection is handled, because that picks the entry or exit fields by it.
  sEntrada_Saida_ = direction_of(kind, key);
  // Only these four origins keep their key, and later code tests which one is filled: inbound for
  // certificates, quarantine and generation, components for the production offer, sales order for
  // labels and the lot search. A kardex or outgoing origin leaves all four blank.
  switch (kind) {
    case Origin::Inbound:
      chkCertificado.SetEnabled(true);
      chkCertificado.SetValue(inbound_certified(key) ? 1 : 0);  // not stored yet: no write
      sFiin_Pkey_ = key;
      break;
    case Origin::Components:
      sFILHOS_Prom_Pkey_ = key;
      break;
    case Origin::Produced:
      sPAI_Prom_Pkey_ = key;
      break;
    case Origin::SalesOrder:
      sVivi_PKey_ = key;
      cmdEtiquetas.SetVisible(true);
      break;
    default:
      break;
  }

  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  column(rptItens, kCodigo, "Codigo", 30, ui::vbLeftJustify);
  column(rptItens, kProduto, "Produto", 55, ui::vbLeftJustify);
  column(rptItens, kQtde, "Qtde", 15, ui::vbRightJustify);
  // Hidden columns from kProd to kAlmx; their keys are what selected_item reads back.
  for (int c = kProd; c <= kAlmx; ++c) column(rptItens, c, "", 0, ui::vbLeftJustify);
  for (const ItemRow& item : load_items(kind, key)) {
    ui::ReportRecord& r = rptItens.Records().Add();
    r.AddItem(item.codigo);
    r.AddItem(item.produto);
    shown(r.AddItem(item.qtde), kQtyFormat);
    r.AddItem(item.prod_pkey);
    r.AddItem(item.kard_pkey);
    r.AddItem(item.fiit_pkey);
    r.AddItem(item.seli_pkey);
    r.AddItem(item.almx_pkey);
  }
  rptItens.Populate();
  bCarregando_ = false;
  // With no items nothing is selected, and the lot grid stays as empty as Form_Load built it.
  if (rptItens.Rows().Count() > 0) {
    rptItens.SetFocusedRow(&rptItens.Rows().Row(0));
    rptItens_SelectionChanged();
  }
  const bool entry = sEntrada_Saida_ == "E";
  grpEntrada.SetVisible(entry);
  grpAutomatico.SetVisible(entry);
  grpSaida.SetVisible(!entry);
}

// Copies the focused row into trimmed keys and a two-decimal quantity, a null quantity counting as
// 0. Without a focused record it returns before setting item, which is what callers test before
// using the rest.
frmLotes::Selected frmLotes::selected_item() const {
  Selected s;
  ui::ReportRow* row = rptItens.FocusedRow();
  if (row == nullptr || row->Record() == nullptr) return s;
  const ui::ReportRecord& r = *row->Record();
  s.item = true;
  s.qtde = cut2(r.Item(kQtde).Value().is_null() ? 0 : r.Item(kQtde).Value().to_double());
  s.prod = vb::Trim(r.Item(kProd).Value().text_or_empty());
  s.kard = vb::Trim(r.Item(kKard).Value().text_or_empty());
  s.fiit = vb::Trim(r.Item(kFiit).Value().text_or_empty());
  s.seli = vb::Trim(r.Item(kSeli).Value().text_or_empty());
  s.almx = vb::Trim(r.Item(kAlmx).Value().text_or_empty());
  return s;
}

// Adapts the fields to the unit of the focused item and loads its lots. Items in M2 get their
// quantity from length times width, so those two open and the quantity locks; for other units it
// is the reverse.
void frmLotes::rptItens_SelectionChanged() {
  Atualizar_Lote_Retorno();
  if (bCarregando_) return;
  const Selected s = selected_item();
  // A blank key or "0" stands for no movement and leaves the date alone. Otherwise the movement's
  // own date replaces whatever the date field held, including a date the caller set before
  // VoqLoad.
  if (!s.kard.empty() && s.kard != "0")
    if (std::optional<vb::DateTime> date = kardex_date(s.kard)) dtpData.SetValue(*date);
  const bool m2 = s.item && product_unit(s.prod) == "M2";
  const bool entry = sEntrada_Saida_ == "E";
  ui::NumericEdit& length = entry ? txtEntrada_Comprimento : txtSaida_Comprimento;
  ui::NumericEdit& width = entry ? txtEntrada_Largura : txtSaida_Largura;
  for (ui::NumericEdit* n : {&length, &width}) {
    n->SetEnabled(m2);
    n->SetBackColor(m2 ? kTyped : kComputed);
  }
  // This lock is also the switch dimensions_changed looks at: it overwrites the quantity only
  // while the field is read-only.
  txtQtde.SetReadOnly(m2);
  txtQtde.SetBackColor(m2 ? kComputed : kTyped);
  lblLabel_Lote_Retorno.SetVisible(!entry && m2);
  lblLote_Retorno.SetVisible(!entry && m2);
  // The order item key takes precedence over the kardex key; an item with neither shows an empty
  // grid.
  if (!s.seli.empty())
    Carregar_Lotes("", s.seli);
  else if (!s.kard.empty())
    Carregar_Lotes(s.kard, "");
  else
    Configurar_Grid_Lotes();
}

// Empties the lot grid and builds its columns again. The footer records are deleted separately
// from the rows, or the subtotal of the previous item would remain under the new list.
void frmLotes::Configurar_Grid_Lotes() {
  rptLotes.Records().DeleteAll();
  rptLotes.FooterRecords().DeleteAll();
  rptLotes.Columns().DeleteAll();
  column(rptLotes, kData, "Data", 80, ui::vbLeftJustify);
  column(rptLotes, kLote, "Lote", 120, ui::vbLeftJustify);
  column(rptLotes, kLotQtde, "Qtde", 80, ui::vbRightJustify);
  column(rptLotes, kValidade, "Validade", 80, ui::vbCenter);
  column(rptLotes, kComprimento, "Comprimento", 100, ui::vbRightJustify);
  column(rptLotes, kLargura, "Largura", 100, ui::vbRightJustify);
  column(rptLotes, kLocal, "Localização", 120, ui::vbLeftJustify);
  column(rptLotes, kKlot, "", 0, ui::vbLeftJustify);
  column(rptLotes, kSift, "", 0, ui::vbLeftJustify);
  rptLotes.Populate();
}

// Rebuilds the lot grid from the store for one key. When both keys come in, the kardex key is
// blanked and the order item key decides, so callers may pass the two together.
void frmLotes::Carregar_Lotes(const std::string& sKard_Pkey, const std::string& sSeli_Pkey) {
  Configurar_Grid_Lotes();
  if (vb::Trim(sKard_Pkey).empty() && vb::Trim(sSeli_Pkey).empty()) return;
  ui::BusyPointer busy;
  const std::vector<LotRow> lots =
      load_lots(vb::Trim(sSeli_Pkey).empty() ? vb::Trim(sKard_Pkey) : "", vb::Trim(sSeli_Pkey));
  for (const LotRow& lot : lots) {
    ui::ReportRecord& r = rptLotes.Records().Add();
    shown(r.AddItem(lot.data), "dd/mm/yyyy");
    r.AddItem(lot.lote);
    shown(r.AddItem(Marn_Generic::SqlNumberValue(lot.qtde, 2)), kQtyFormat);
    // A missing or unreadable validity is shown as the text "N/A", so this cell does not always
    // hold a date.
    if (!lot.validade.is_null() && vb::IsDate(lot.validade))
      shown(r.AddItem(lot.validade), "dd/mm/yyyy");
    else
      r.AddItem(std::string("N/A"));
    shown(r.AddItem(Marn_Generic::SqlNumberValue(lot.comprimento, 2)), kSizeFormat);
    shown(r.AddItem(Marn_Generic::SqlNumberValue(lot.largura, 2)), kSizeFormat);
    r.AddItem(lot.localizacao);
    r.AddItem(lot.klot_pkey);
    r.AddItem(lot.sift_pkey);
  }
  rptLotes.Populate();
  // Added after the rows are in place, since the subtotal is computed over the quantities the grid
  // then holds.
  Cls_CodeJock footer;
  footer.AddSubtotal(kLotQtde, kQtyFormat, "");
  footer.DoSubtotal(rptLotes);
}

// Compares trimmed text exactly, so "ab1" and "AB1" count as different lots. It sees just the rows
// now in the grid; add_lot can still answer Duplicate.
bool frmLotes::Lote_Ja_Listado(const std::string& sLote) {
  const std::string wanted = vb::Trim(sLote);
  for (int i = 0; i < rptLotes.Records().Count(); ++i)
    if (vb::Trim(rptLotes.Records().Record(i).Item(kLote).Value().text_or_empty()) == wanted)
      return true;
  return false;
}

// Sums the stored values, not the formatted captions; an empty grid gives 0.
double frmLotes::Somar_Qtde_Lotes() {
  double total = 0;
  for (int i = 0; i < rptLotes.Records().Count(); ++i)
    total += rptLotes.Records().Record(i).Item(kLotQtde).Value().to_double();
  return total;
}

// Works out what is left of the chosen lot after a cut. A lot 1.50 wide cut at 0.60 over a length
// of 2.00 leaves 0.90 x 2.00 = 1.80 M2, numbered as the lot plus ".1". The result is cleared
// first, so without a lot or a positive width no earlier remnant survives for cmdAdicionar_Click
// to post.
void frmLotes::Atualizar_Lote_Retorno() {
  lblNumero_Lote_Retorno.SetCaption("N/A");
  lblLote_Retorno.SetCaption("C 0,00 x L 0,00 = 0,00 M2");
  sLote_Retorno_.clear();
  dRetorno_Comprimento_ = dRetorno_Largura_ = dRetorno_M2_ = 0;
  const double width = cut2(txtSaida_Largura.Value());
  if (vb::Trim(panLote.Caption()).empty() || !(width > 0)) return;
  // Goes negative when the cut is wider than the lot. It is kept that way on purpose of the later
  // check: cmdAdicionar_Click refuses the addition when it finds a width below 0.
  dRetorno_Largura_ = cut2(dLote_Largura_ - width);
  dRetorno_Comprimento_ = cut2(txtSaida_Comprimento.Value());
  dRetorno_M2_ = Voq_Proc::RoundValue(dRetorno_Largura_ * dRetorno_Comprimento_, 4);
  sLote_Retorno_ = vb::Trim(panLote.Caption()) + ".1";
  lblNumero_Lote_Retorno.SetCaption(sLote_Retorno_);
  lblLote_Retorno.SetCaption("C " + plain(dRetorno_Comprimento_) + " x L " +
                             plain(dRetorno_Largura_) + " = " + plain(dRetorno_M2_) + " M2");
}

// Recomputes the quantity from length and width, for example 1.50 x 0.50 = 0.75, but leaves a
// quantity the user may type untouched. On the exit side the remnant depends on the same two
// fields and is refreshed too.
void frmLotes::dimensions_changed(bool exit) {
  ui::NumericEdit& length = exit ? txtSaida_Comprimento : txtEntrada_Comprimento;
  ui::NumericEdit& width = exit ? txtSaida_Largura : txtEntrada_Largura;
  if (txtQtde.ReadOnly()) txtQtde.SetValue(cut2(length.Value()) * cut2(width.Value()));
  if (exit) Atualizar_Lote_Retorno();
}

// Sets the lot an exit draws from, together with its size, then recomputes the remnant against the
// new width. An empty number clears the choice and zeroes the size.
void frmLotes::pick_lot(const std::string& numero, double comprimento, double largura) {
  panLote.SetCaption(numero);
  dLote_Comprimento_ = numero.empty() ? 0 : comprimento;
  dLote_Largura_ = numero.empty() ? 0 : largura;
  Atualizar_Lote_Retorno();
}

void frmLotes::cmdLoteBrowse_Click() {
  const Selected s = selected_item();
  if (!s.item) return warn("Selecione um produto primeiro.");
  Cls_Search_Lote search;
  // The search is narrowed by the item's product and warehouse key and is told whether the form
  // serves a sales order. Leaving it without a choice drops the lot picked before.
  if (search.ShowSearch(s.prod, !sVivi_PKey_.empty(), s.almx))
    pick_lot(search.Lote_Numero(), search.Lote_Comprimento(), search.Lote_Largura());
  else
    pick_lot("", 0, 0);
}

// Moves the focus, as the user types, to the first row from the top that contains the text,
// ignoring case. If nothing matches, the focus stays where it was.
void frmLotes::txtLocalizar_Change() {
  const std::string wanted = vb::UCase(vb::Trim(txtLocalizar.Text()));
  if (wanted.empty()) return;
  for (int i = 0; i < rptLotes.Rows().Count(); ++i) {
    ui::ReportRow& row = rptLotes.Rows().Row(i);
    if (row.Record() == nullptr) continue;
    for (int c = 0; c < row.Record()->ItemCount(); ++c) {
      const ui::ReportRecordItem& item = row.Record()->Item(c);
      // Prefers the caption, so dates and numbers are found as they appear on screen; cells
      // without one are searched by value.
      const std::string text =
          item.Caption().empty() ? item.Value().text_or_empty() : item.Caption();
      if (vb::InStr(vb::UCase(text), wanted) > 0) {
        rptLotes.SetFocusedRow(&row);
        return;
      }
    }
  }
}

void frmLotes::chkCertificado_Click() {
  // Only an inbound document has a certificate mark to store. This also absorbs the click that
  // VoqLoad may cause when it sets the box to the stored state.
  if (sFiin_Pkey_.empty()) return;
  try {
    set_inbound_certified(sFiin_Pkey_, chkCertificado.Value() == 1);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmLotes.chkCertificado_Click");
  }
}

void frmLotes::task(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", Voq_Proc::kMessageTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, 3);
}

// Collects the typed lot, checks it in the form from the cheapest test on, and posts it through
// add_lot. Each refusal returns with the fields untouched so the user can correct them; they are
// cleared only after a posting.
void frmLotes::cmdAdicionar_Click() {
  const Selected s = selected_item();
  if (!s.item) return warn("Selecione um produto primeiro.");
  if (s.kard.empty())
    return warn(
        "O item selecionado não sofreu recebimento físico, não sendo possível anexar numeração "
        "de lote ao mesmo.");
  const bool entry = sEntrada_Saida_ == "E";
  const bool m2 = product_unit(s.prod) == "M2";
  LotAddition a;
  a.prod_pkey = s.prod;
  a.kard_pkey = s.kard;
  a.seli_pkey = s.seli;
  a.almx_pkey = s.almx;
  a.lote = vb::Trim(entry ? txtLote.Text() : panLote.Caption());
  if (m2) {
    a.comprimento = cut2((entry ? txtEntrada_Comprimento : txtSaida_Comprimento).Value());
    a.largura = cut2((entry ? txtEntrada_Largura : txtSaida_Largura).Value());
  }
  a.qtde = cut2(txtQtde.Value());
  a.item_qtde = s.qtde;
  // The lot's balance is checked for exits alone, and not when the form serves a sales order.
  a.check_balance = !entry && sVivi_PKey_.empty();
  if (a.lote.empty())
    return task("Lote Inválido", "Informe corretamente um número ou identificação de lote.");
  const std::string duplicate =
      "Este lote já foi informado. Caso haja repetição, faça um único lançamento com o saldo "
      "total do mesmo.";
  if (Lote_Ja_Listado(a.lote)) return task("Lote Duplicado", duplicate);
  if (!(a.qtde > 0)) return task("Quantidade Inválida", "Informe uma quantidade maior que zero.");
  const std::string exceeded =
      "A soma das quantidades dos lotes informados não pode superar a quantidade movimentada do "
      "produto atual.";
  // An item quantity of 0 sets no limit here. With 10 on the item and 6 listed, 4 more is accepted
  // and 4.01 refused; the 1e-9 keeps a floating-point residue in the sum from refusing an exact
  // fit.
  if (a.item_qtde > 0 && a.qtde + Somar_Qtde_Lotes() > a.item_qtde + 1e-9)
    return task("Quantidade Excedente", exceeded);
  // Catches a cut wider than the lot: 1.60 out of 1.50 leaves -0.10.
  if (dRetorno_Largura_ < 0)
    return warn("A largura do corte (" + plain(cut2(txtSaida_Largura.Value())) +
                "M) não pode ser superior à largura máxima disponível (" + plain(dLote_Largura_) +
                "M).");
  // A remnant is sent along only when some area is left; a cut over the full width gives 0 and
  // creates none.
  if (m2 && !entry && dRetorno_M2_ > 0) {
    a.lote_retorno = sLote_Retorno_;
    a.retorno_m2 = dRetorno_M2_;
    a.retorno_comprimento = dRetorno_Comprimento_;
    a.retorno_largura = dRetorno_Largura_;
  }
  // An entry takes the date and validity on screen. An exit takes its movement's date and falls
  // back on the screen's date when the movement has none.
  if (entry) {
    a.data = dtpData.Date();
    if (std::optional<vb::DateTime> v = dtpValidade.Value())
      a.validade = vb::Format(*v, "yyyy-mm-dd");
  } else {
    a.data = kardex_date(s.kard).value_or(dtpData.Date());
  }

  AddResult result;
  try {
    // Lives only inside the try block, so the normal pointer is back before any of the message
    // boxes below opens.
    ui::BusyPointer busy;
    result = add_lot(a);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmLotes.cmdAdicionar_Click");
    return;
  }
  switch (result.outcome) {
    case AddOutcome::NoKardex:
      return warn(
          "O item selecionado não sofreu recebimento físico, não sendo possível anexar numeração "
          "de lote ao mesmo.");
    case AddOutcome::Duplicate:
      // The grid check passed, so this refusal comes from add_lot; reloading shows the user the
      // lots as they are stored now. The same goes for the exceeded quantity below.
      Carregar_Lotes(s.seli.empty() ? s.kard : "", s.seli);
      return task("Lote Duplicado", duplicate);
    case AddOutcome::ShortBalance:
      return warn("O saldo do lote é de " +
                  vb::Format(db::Value(result.balance), "#,###,##0.00##") +
                  " unidades, não havendo saldo disponível para a quantidade desejada.");
    case AddOutcome::Exceeded:
      Carregar_Lotes(s.seli.empty() ? s.kard : "", s.seli);
      return task("Quantidade Excedente", exceeded);
    case AddOutcome::Posted:
      break;
  }
  Carregar_Lotes(s.seli.empty() ? s.kard : "", s.seli);
  txtLote.SetText("");
  // Cleared before the sizes, so that a recalculation set off by zeroing them finds no lot and
  // leaves no remnant.
  panLote.SetCaption("");
  for (ui::NumericEdit* n : {&txtQtde, &txtEntrada_Comprimento, &txtEntrada_Largura,
                             &txtSaida_Comprimento, &txtSaida_Largura})
    n->SetValue(0);
  Atualizar_Lote_Retorno();
  if (grpEntrada.Visible() && txtLote.can_take_focus()) txtLote.SetFocus();
  // Offered only for a production order with a single component item, where one lot can be carried
  // over to the product without ambiguity.
  if (!sFILHOS_Prom_Pkey_.empty() && rptItens.Records().Count() == 1)
    production_offer(a.lote, a.comprimento, a.largura, a.data);
}

// Offers to give the produced item of the order the lot just consumed, for its whole quantity. It
// stays silent when there is no produced quantity or when that movement already has a lot.
void frmLotes::production_offer(const std::string& lote, double comprimento, double largura,
                                const vb::DateTime& data) {
  const std::optional<ProducedItem> produced = produced_item(sFILHOS_Prom_Pkey_);
  if (!produced || !(produced->qtde > 0)) return;
  if (lots_with_lot_row(produced->kard_pkey) != 0) return;
  if (ui::MsgBox("Deseja utilizar este mesmo lote no produto final/fabricado da OP?",
                 ui::vbYesNo | ui::vbQuestion, Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  LotAddition a;
  a.prod_pkey = produced->prod_pkey;
  a.kard_pkey = produced->kard_pkey;
  a.lote = lote;
  a.data = data;
  a.qtde = produced->qtde;
  a.comprimento = comprimento;
  a.largura = largura;
  try {
    // The component's lot is posted by now and stays posted whatever happens here; a refusal only
    // brings a warning.
    if (add_lot(a).outcome != AddOutcome::Posted)
      warn("O lote não pôde ser atribuído ao produto fabricado da OP.");
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmLotes.cmdAdicionar_Click");
  }
}

// Removes the focused lot by the key its row carries: a lot movement goes through the quarantine,
// certificate and authorization checks, an invoiced lot needs only the confirmation. A row with
// neither key just reloads the grid.
void frmLotes::cmdRemover_Click() {
  const Selected s = selected_item();
  std::string klot, sift;
  double grid_qtde = 0;
  std::string grid_lote;
  if (ui::ReportRow* row = rptLotes.FocusedRow(); row != nullptr && row->Record() != nullptr) {
    klot = vb::Trim(row->Record()->Item(kKlot).Value().text_or_empty());
    sift = vb::Trim(row->Record()->Item(kSift).Value().text_or_empty());
    grid_qtde = cut2(row->Record()->Item(kLotQtde).Value().to_double());
    grid_lote = vb::Trim(row->Record()->Item(kLote).Value().text_or_empty());
  }
  const auto refresh = [&] { Carregar_Lotes(s.kard, s.seli); };
  const std::string released =
      "Este item sofreu liberação no processo de quarentena, não podendo haver exclusão de seu "
      "lote. Para liberar a exclusão é necessário estornar a liberação de quarentena em questão.";
  const std::string certified =
      "Este lote possui registro de certificado de terceiros, impossibilitando sua exclusão. "
      "Remova os registros de certificado primeiro.";
  const auto confirmed = [this] {
    return Voq_Proc::ShowTaskDialog(&tskDialog, "Remover Lançamento de Lote",
                                    "Confirma exclusão do lançamento de lote?", "",
                                    Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter,
                                    Voq_Proc::kTaskYesNo, 5, 3) == Voq_Proc::kTaskYes;
  };
  try {
    if (!klot.empty()) {
      // Quarantine applies only when the form was opened on an inbound document. The same data
      // goes to the check here and to remove_lot.
      QuarantineCheck q;
      q.applies = !sFiin_Pkey_.empty();
      q.prod_pkey = s.prod;
      q.lote = grid_lote;
      q.fiit_pkey = s.fiit;
      q.grid_qtde = grid_qtde;
      if (released_from_quarantine(q)) return warn(released);
      if (!confirmed()) return refresh();
      // Read again after the confirmation, because the movement may have disappeared while the
      // dialog was open; the grid is then simply reloaded.
      const std::optional<LotMovementInfo> info = lot_movement(klot);
      if (!info) return refresh();
      if (certificates_of(info->prod_pkey, info->lote, info->fiit_pkey) > 0) return warn(certified);
      // The deletion needs an authorization; the memo tells whoever grants it which product,
      // warehouse and movement it concerns. Without it the method ends and nothing is removed.
      Cls_Security security;
      security.AddPendencia("Exclusão de Lote requer autorização.", 1, "PERMITE EXCLUIR LOTES");
      const std::string memo = "Tentativa de Exclusão de Lote\r\nProduto: [" + info->codigo +
                               "]-[" + info->produto + "]-[PROD_PKEY: " + info->prod_pkey +
                               "]\r\nAlmoxarifado: " + info->almx_desc +
                               "\r\nKard_Pkey: " + info->kard_pkey;
      std::string event;
      if (!security.VerifyPendencias(memo, "LOTE: " + info->lote, "", event)) return;
      // remove_lot can still answer that the lot is certified or released, even after the checks
      // above passed. A lot already gone is treated like one removed: the list is reloaded.
      switch (remove_lot(klot, q)) {
        case RemoveOutcome::Certified:
          return warn(certified);
        case RemoveOutcome::Released:
          return warn(released);
        case RemoveOutcome::Gone:
        case RemoveOutcome::Removed:
          break;
      }
    } else if (!sift.empty()) {
      if (confirmed()) remove_invoiced_lot(sift);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmLotes.cmdRemover_Click");
  }
  refresh();
}

void frmLotes::Mostrar_Ultimo_Lote_Automatico() {
  const LastAutomaticLot last = last_automatic_lot(
      Marn_Generic::GetSetting("FIIN_LOTE_AUTO"), Marn_Generic::GetSetting("FIIN_LOTE_AUTO_SIGLA"));
  panUltimoLote.SetCaption(last.lote);
  panDocOrigem.SetCaption(last.origem);
}

// Generates lots for a whole inbound document or produced item and then closes the form. Other
// origins are turned away with a message.
void frmLotes::cmdAutomatico_Click() {
  const std::string database = Session().DatabaseUpper();
  const bool production_lots = database == "KYRDANE" || database == "ULVAMAR" || database == "ULM";
  // Comes before the origin and settings tests, so this customization gets the piece dialog
  // whatever document the form was opened on.
  if (vb::UCase(Session().CustomizationId) == "SOLDRAN") return square_metre_pieces();
  if (sFiin_Pkey_.empty() && sPAI_Prom_Pkey_.empty()) {
    ui::MsgBox("Opçao não disponível.", ui::vbOKOnly | ui::vbInformation, Voq_Proc::kMessageTitle);
    return;
  }
  if (!sFiin_Pkey_.empty()) {
    // Inbound generation runs only in mode "1" or "2". For a produced item the setting is not
    // consulted; the database name decides instead, and on other databases the click does nothing.
    const std::string mode = Marn_Generic::GetSetting("FIIN_LOTE_AUTO");
    if (mode != "1" && mode != "2")
      return warn(
          "A geração automática de lotes não está habilitada nas configurações do sistema.");
  } else if (!production_lots) {
    return;
  }
  if (ui::MsgBox("Confirma geração de lotes automáticos?", ui::vbYesNo | ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  Generated g;
  try {
    ui::BusyPointer busy;
    const vb::DateTime now = Marn_Generic::GetServerDate();
    if (!sFiin_Pkey_.empty())
      g = generate_inbound(sFiin_Pkey_, Marn_Generic::GetSetting("FIIN_LOTE_AUTO"),
                           Marn_Generic::GetSetting("FIIN_LOTE_AUTO_SIGLA"),
                           database == "QIX_SOVRENA", now);
    else
      g = generate_produced(sPAI_Prom_Pkey_, now);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmLotes.cmdAutomatico_Click");
    return;
  }
  // Reached only when the generation raised no error; a failure returns above and leaves the form
  // open.
  after_generation(g.posted);
  Unload();
}

// Says what a generation did; a run that posted nothing is not reported as a success.
void frmLotes::after_generation(int posted) {
  if (posted > 0)
    ui::MsgBox("Lotes criados com sucesso!", ui::vbOKOnly | ui::vbInformation,
               Voq_Proc::kMessageTitle);
  else
    ui::MsgBox("Nenhum lote foi criado: não há quantidade pendente de lote.",
               ui::vbOKOnly | ui::vbInformation, Voq_Proc::kMessageTitle);
}

// Asks for a set of pieces of equal size and creates their lots for the focused item, provided
// they fit beside the lots already listed.
void frmLotes::square_metre_pieces() {
  const Selected s = selected_item();
  if (!s.item) return warn("Selecione um produto primeiro.");
  frmLotes_M2_Entrada dialog;
  dialog.Load();
  dialog.ShowModal();
  if (!dialog.Confirmado()) return;
  const double total = dialog.Total() + Somar_Qtde_Lotes();
  // With 12 on the item and 4 listed, pieces totalling 8.5 make 12.5 and are refused. The
  // tolerance lets a sum that only differs by rounding through.
  if (s.qtde < total - 1e-9)
    return warn("A soma das quantidades dos lotes (" + plain(total) +
                " M2) não pode superar a quantidade total do item (" + plain(s.qtde) + " M2).");
  try {
    ui::BusyPointer busy;
    vb::DateTime date = Marn_Generic::GetServerDate();
    // The pieces take the movement's date when there is one, otherwise the server's date.
    if (!s.kard.empty() && s.kard != "0")
      if (std::optional<vb::DateTime> k = kardex_date(s.kard)) date = *k;
    generate_square_metres(s.kard, s.prod, dialog.Pecas(), dialog.Comprimento(), dialog.Largura(),
                           date);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmLotes.Gerar_Lote_Automatico_M2");
  }
  Carregar_Lotes(s.seli.empty() ? s.kard : "", s.seli);
}

// Registers the form with the screens that open it. Each handler fills exactly one of VoqLoad's
// key positions, and that position alone decides what the form shows.
void install_lot_entry_form() {
  const auto open = [](const std::string& caption, const std::string& fiou,
                       const std::string& filhos, const std::string& pai, const std::string& kard) {
    // A form still loaded from an earlier call would keep its stored keys, since VoqLoad does not
    // reset them; unloading first prevents a mix of two documents.
    Forms().unload<frmLotes>();
    frmLotes& f = Forms().get<frmLotes>();
    f.Load();
    if (!caption.empty()) f.SetCaption(caption);
    f.VoqLoad(fiou, "", filhos, pai, kard, "");
    f.ShowModal();
    Forms().unload<frmLotes>();
  };
  core::services::install(invoicing::viewer::viewer_dialogs().show_lots,
                          [open](const std::string& kard_pkey) {
                            if (vb::Trim(kard_pkey).empty()) return;
                            open("", "", "", "", kard_pkey);
                          });
  // The sales flow: the lots provided for an order's items.
  core::services::install(sales::flow::order_action_services().order_lots,
                          [](const std::string& vivi_pkey) {
                            if (vb::Trim(vivi_pkey).empty()) return;
                            Forms().unload<frmLotes>();
                            frmLotes& f = Forms().get<frmLotes>();
                            f.Load();
                            f.VoqLoad("", "", "", "", "", vivi_pkey);
                            f.ShowModal();
                            Forms().unload<frmLotes>();
                          });
  // The inbound browse: the lots received with a document, dated at its entry.
  core::services::install(
      purchasing::inbound::browse::inbound_browse_services().inbound_lots,
      [](const std::string& fiin_pkey, std::optional<vb::DateTime> entry) {
        if (vb::Trim(fiin_pkey).empty()) return;
        Forms().unload<frmLotes>();
        frmLotes& f = Forms().get<frmLotes>();
        f.Load();
        f.SetCaption("Identificação de Lotes Recebidos nesta Nota Fiscal de Entrada");
        // Set after Load, because Form_Load puts in today's date. It holds until VoqLoad selects
        // the first item, whose movement date replaces it if there is one; the field is then
        // locked against typing.
        if (entry) f.dtpData.SetValue(*entry);
        f.dtpData.SetEnabled(false);
        f.VoqLoad("", fiin_pkey, "", "", "", "");
        f.ShowModal();
        Forms().unload<frmLotes>();
      });
  // The invoice console: the lots of a document's items, dated at its issue.
  core::services::install(invoicing::console::console_services().document_lots,
                          [](const std::string& fiou_pkey, std::optional<vb::DateTime> issued) {
                            if (vb::Trim(fiou_pkey).empty()) return;
                            Forms().unload<frmLotes>();
                            frmLotes& f = Forms().get<frmLotes>();
                            f.Load();
                            f.SetCaption("Identificação de Lotes nesta Nota Fiscal");
                            // Without an issue date the field keeps the server's date from
                            // Form_Load until an item's movement supplies one.
                            if (issued) f.dtpData.SetValue(*issued);
                            f.dtpData.SetEnabled(false);
                            f.VoqLoad(fiou_pkey, "", "", "", "", "");
                            f.ShowModal();
                            Forms().unload<frmLotes>();
                          });
  production::OrderFormDialogs& op = production::order_form_dialogs();
  // Both production handlers receive the same kind of key; passing it as the components argument
  // or as the product argument is what separates lots consumed from lots produced.
  core::services::install(op.component_lots, [open](const std::string& prom_pkey) {
    open("Identificação de Lotes consumidos pelos Componentes da Ordem de Produção", "", prom_pkey,
         "", "");
  });
  core::services::install(op.product_lots, [open](const std::string& prom_pkey) {
    open("Identificação de Lotes gerados no Produto Fabricado da Ordem de Produção", "", "",
         prom_pkey, "");
  });
}

}  // namespace stock::lots
