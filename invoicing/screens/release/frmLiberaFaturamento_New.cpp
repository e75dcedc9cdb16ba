/*
 * Shows the lines of a sales order in an editable grid, where the user ticks what may be invoiced
 * and sets how much of each. VoqLoad fills the grid from the order key and runs again when a
 * filter box changes; a typed quantity passes through accept_quantity before the grid takes it.
 * cmdOk_Click checks the selection and the physical stock, writes the volume data and sets
 * success_. The function installed at the end then collects the ticked quantities from the hidden
 * form into a map for its caller.
 */
#include "invoicing/screens/release/frmLiberaFaturamento_New.h"

#include <cmath>
#include <map>
#include <optional>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/release/release_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_services.h"
#include "security/rights/Cls_Security.h"

namespace {

constexpr const char* kInstruction =
    "Segue abaixo todos os itens existentes no Pedido de Venda. Selecione aqueles que estão "
    "liberados para Faturamento, bem como confirme as quantidades individuais de cada um. Para "
    "isso, efetue um duplo-clique sobre o campo \"Saldo Liberado\" e especifique o saldo a "
    "liberar.";
constexpr const char* kAlert =
    "ATENÇÃO! Este Pedido de Venda já possui uma liberação para faturamento pendente! Uma nova "
    "liberação SUBSTITUI a anterior, portanto verifique as informações de despacho como Peso, "
    "Quantitade, Espécie, etc.";
constexpr const char* kSettledCaption =
    "Exibir itens sem pendência (totalmente faturados ou cancelados), permitindo liberações "
    "acima do saldo pendente.";
constexpr ui::Color kRed = 255;
// The high bit marks a system colour index, unlike kRed, which is a literal colour value.
constexpr ui::Color kButtonText = 0x80000012;
// Packed as red, green and blue from the lowest byte up, 235 for each.
constexpr ui::Color kEditableBack = 235 + 235 * 256 + 235 * 65536;
// Stands in for the free stock of a service line, so that ordinary quantities never exceed it in
// the stock comparisons.
constexpr double kServiceStock = 999999;

// A quantity cut (not rounded) to the four decimals its columns hold, as every comparison of the
// form reads it: a fractional quantity is released and invoiced whole.
double cut4(double v) { return std::trunc(v * 10000 + (v >= 0 ? 1e-7 : -1e-7)) / 10000; }

// Shows at least three decimals and a fourth only when it is not zero: 1.5 has the pattern 1.500,
// and 1.2345 keeps its four digits.
std::string shown(double v) { return vb::Format(vb::Variant(v), "#,##0.000#"); }

// Value and caption are set separately: comparisons read the cut number, the user sees the text.
void set_number(ui::ReportRecordItem& item, double value, const std::string& caption) {
  item.SetValue(cut4(value));
  item.SetCaption(caption);
}

// A null or empty cell counts as 0, so callers can compare without testing for it.
double value_of(const ui::ReportRecord& r, int column) {
  const vb::Variant& v = r.Item(column).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

}  // namespace

frmLiberaFaturamento_New::frmLiberaFaturamento_New() : ui::Form("frmLiberaFaturamento_New") {
  SetCaption("Liberação de Pedido de Venda para Faturamento");
  lblInstrucao.SetCaption(kInstruction);
  lblAlerta.SetCaption(kAlert);
  lblAlerta.SetVisible(false);
  chkFaturados.SetCaption(kSettledCaption);
  txtCarr_Qtde.SetMaxLength(8);
  txtCarr_Especie.SetMaxLength(20);
  txtCarr_Marca.SetMaxLength(20);
  txtCarr_Numeros.SetMaxLength(20);
  txtCarr_PesoBruto.SetMaxLength(12);
  txtCarr_PesoLiquido.SetMaxLength(12);
  rptItens.SetAllowEdit(true);
  ui::Placement(*this)
      .wide(lblInstrucao)
      .row()
      .field("Pedido:", panCodigo)
      .field("Emissão:", panEmissao)
      .field("Cliente:", panCust)
      .done()
      .field(chkFaturados)
      .field(chkZerados)
      .wide(rptItens)
      .row()
      .field(lblQtdeItens)
      .field(lblQtdeMarcados)
      .field(lblLegenda)
      .done()
      .row()
      .field("Volumes:", txtCarr_Qtde)
      .field("Espécie:", txtCarr_Especie)
      .field("Marca:", txtCarr_Marca)
      .done()
      .row()
      .field("Numeração:", txtCarr_Numeros)
      .field("Peso Bruto:", txtCarr_PesoBruto)
      .field("Peso Líquido:", txtCarr_PesoLiquido)
      .done()
      .wide(lblAlerta)
      .buttons({cmdSelecionar, cmdDesmarcar, cmdOk, cmdBack});
  cmdSelecionar.Click = [this] { cmdSelecionar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdBack.Click = [this] { cmdBack_Click(); };
  chkFaturados.Click = [this] { filter_changed(chkFaturados); };
  chkZerados.Click = [this] { filter_changed(chkZerados); };
  // Only the quantity to release is checked. Cancelling keeps the old value in the cell, and on
  // acceptance accept_quantity has already replaced the typed value with the cut one.
  rptItens.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() == kReleased) cancel = !accept_quantity(item.Record(), value);
  };
  rptItens.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem& item) {
    ui::ReportRecord& r = item.Record();
    // A line with nothing pending and a quantity in requisition has no balance to release, so its
    // tick is taken back. The count below runs in either case, to keep the label in step with the
    // boxes.
    if (item.Checked() && value_of(r, kPending) == 0 && value_of(r, kRequisition) > 0) {
      item.SetChecked(false);
      ui::MsgBox(invoicing::kRequisitionPending, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    }
    count_marked();
  };
  // The warning appears at the first tick of the timer and then alternates between two colours.
  // VoqLoad decides whether the timer runs.
  tmrAlerta.Tick = [this] {
    lblAlerta.SetVisible(true);
    alert_red_ = !alert_red_;
    lblAlerta.SetForeColor(alert_red_ ? kRed : kButtonText);
  };
  setup_columns();
}

void frmLiberaFaturamento_New::Form_Load() { Voq_Proc::CenterForm(*this); }

// The column indexes also address the cells of a record, so VoqLoad must add its items in the same
// order as the columns stand here, with the hidden keys last.
void frmLiberaFaturamento_New::setup_columns() {
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  struct ColumnDef {
    int index;
    const char* caption;
    int width;
    int align;
    bool editable;
  };
  static constexpr ColumnDef kColumns[] = {
      {kCheck, "", 3, 0, true},
      {kCode, "Código", 10, 0, false},
      {kMakerCode, "Cód Fabricante", 10, 0, false},
      {kDescription, "Descrição", 35, 0, false},
      {kUnit, "Un", 5, 2, false},
      {kPending, "Saldo Pendente", 10, 1, false},
      {kRequisition, "Em Requisição", 10, 1, false},
      {kFreeStock, "Saldo FI - LI", 10, 1, false},
      {kReleased, "Saldo Liberado", 10, 1, true},
  };
  for (const ColumnDef& c : kColumns) {
    ui::ReportColumn& col = rptItens.Columns().Add(c.index, c.caption, c.width * 10);
    col.SetAlignment(c.align);
    col.SetHeaderAlignment(c.align);
    col.SetEditable(c.editable);
  }
  // The item key is carried in the row itself, so that the stock check and ChecaLiberacao_New can
  // identify a line without a separate list.
  rptItens.Columns().Add(kItemKey, "", 0, false).SetVisible(false);
  rptItens.Columns().Add(kProductKey, "", 0, false).SetVisible(false);
}

// Rebuilds the grid from the stored order, so ticks and quantities the user had changed are lost
// on a reload. The volume fields are also filled again from the order header. When no header is
// found, the header fields stay as they were and the lines are read with requisition mode off.
void frmLiberaFaturamento_New::VoqLoad(const std::string& sVivi_Pkey) {
  key_ = sVivi_Pkey;
  rptItens.Records().DeleteAll();
  rptItens.Populate();
  tinting_.clear();
  const invoicing::release::OrderHeader h = invoicing::release::read_order(key_);
  if (h.found) {
    docu_numb_ = h.docu_numb;
    block_without_stock_ = h.block_without_stock;
    panCodigo.SetCaption(h.docu_numb);
    panEmissao.SetCaption(h.regi_date);
    panCust.SetCaption(h.customer);
    txtCarr_Marca.SetText(h.carr_marc);
    txtCarr_Numeros.SetText(h.carr_nume);
    txtCarr_Qtde.SetText(h.carr_qty);
    txtCarr_Especie.SetText(h.carr_espe);
    txtCarr_PesoBruto.SetText(h.carr_peso_brut);
    txtCarr_PesoLiquido.SetText(h.carr_peso_liqu);
  }
  for (const invoicing::release::ReleaseLine& l : invoicing::release::read_lines(
           key_, h.found && h.requisition_mode, chkFaturados.Value() == ui::vbChecked,
           chkZerados.Value() == ui::vbChecked)) {
    // Kept outside the grid by item key; physical_stock_allowed looks it up to exempt the line.
    tinting_[l.seli_pkey] = l.tinting;
    ui::ReportRecord& r = rptItens.Records().Add();
    ui::ReportRecordItem& check = r.AddItem();
    check.SetHasCheckbox(true);
    // A line starts ticked when its pending quantity, cut to four decimals, is not zero. 0.00004
    // is cut to 0 and starts unticked; a negative balance starts ticked.
    check.SetChecked(cut4(l.pending) != 0);
    check.SetEditable(true);
    r.AddItem(l.code);
    r.AddItem(l.maker_code);
    r.AddItem(l.description);
    r.AddItem(l.unit);
    set_number(r.AddItem(), l.pending, shown(l.pending));
    set_number(r.AddItem(), l.requisition, shown(l.requisition));
    ui::ReportRecordItem& free = r.AddItem();
    // A service has no stock to run out of: the cell holds the large constant for the comparisons
    // but shows zero to the user.
    if (l.service) {
      free.SetValue(kServiceStock);
      free.SetCaption(shown(0));
    } else {
      set_number(free, l.free_stock, shown(l.free_stock));
    }
    ui::ReportRecordItem& released = r.AddItem();
    // The whole pending balance is proposed, so confirming without edits releases each ticked line
    // in full.
    set_number(released, l.pending, shown(l.pending));
    released.SetEditable(true);
    r.AddItem(l.seli_pkey);
    r.AddItem(l.prod_pkey);
  }
  mark_rows();
  rptItens.Populate();
  lblQtdeItens.SetCaption(std::to_string(rptItens.Records().Count()) + " Itens(s) existentes.");
  count_marked();
  // An earlier release with a quantity above zero starts the blinking warning that a new one
  // replaces it.
  tmrAlerta.SetEnabled(invoicing::release::released_total(key_) > 0);
}

// Rows that cannot be released as they stand are shown bold in red; the quantity to release
// is on a light grey ground.
void frmLiberaFaturamento_New::mark_rows() {
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    ui::ReportRecord& r = rptItens.Records().Record(i);
    const double pending = value_of(r, kPending);
    // The test uses the pending balance, not the quantity typed later, so the colour does not
    // follow edits. With 10 pending and 4 free the row is red; with 10 pending and 10 free it is
    // not.
    const bool short_of =
        (pending == 0 && value_of(r, kRequisition) > 0) || pending > value_of(r, kFreeStock);
    for (int c = 0; short_of && c < r.ItemCount(); ++c) {
      r.Item(c).SetBold(true);
      r.Item(c).SetForeColor(kRed);
    }
    r.Item(kReleased).SetBackColor(kEditableBack);
  }
}

// Counts again from the boxes at each call instead of keeping a running total, so it must be
// called after any change to the ticks.
void frmLiberaFaturamento_New::count_marked() {
  int n = 0;
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    if (rptItens.Records().Record(i).Item(kCheck).Checked()) ++n;
  }
  lblQtdeMarcados.SetCaption(std::to_string(n) + " Itens(s) marcados para liberação.");
}

// Returns false in every case, so that a check can show its message and reject the value in one
// statement.
bool frmLiberaFaturamento_New::refuse(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle, "",
                           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning,
                           Voq_Proc::kTaskIconInformation);
  return false;
}

// Checks a typed quantity in order: it must be a number, then within range, then allowed by the
// product's unit. One database, known by name, skips the last two checks and needs only a number.
// On refusal neither the value nor the caption is changed.
bool frmLiberaFaturamento_New::accept_quantity(ui::ReportRecord& record, vb::Variant& value) {
  const std::string over = Marn_Generic::GetSetting("FAT_ALLOW_QTY_OVER");
  const std::optional<double> typed = value.is_number()
                                          ? std::optional<double>(value.to_double())
                                          : vb::parse_number(vb::Trim(value.text_or_empty()));
  if (!typed) return refuse("Preenchimento Incorreto", "O saldo informado é inválido.");
  // Cutting comes before the range test, so 0.00005 becomes 0 and is refused, while 10.00009
  // against a pending 10 becomes 10 and passes.
  const double x = cut4(*typed);
  if (Session().DatabaseUpper() != "QUENDA_CAMBUI") {
    // The setting lifts only the upper limit; zero and negative quantities are refused even when
    // it is "1".
    if (x <= 0 || (over != "1" && x > value_of(record, kPending))) {
      return refuse("Saldo Inválido",
                    "O saldo informado não pode ser inferior a zero ou superar o saldo pendente "
                    "do pedido de venda.");
    }
    if (!products::Cls_Product().Get_Aceita_Qtde_Fracionada_ByCode(
            record.Item(kCode).Value().text_or_empty(), x)) {
      return refuse("Saldo Inválido",
                    "A Unidade de Medida deste produto não aceita quantidades fracionadas, "
                    "somente inteiros.");
    }
  }
  // The cut number goes back through the reference for the grid to store, and the caption is
  // renewed by hand because it is kept apart from the value.
  value = x;
  record.Item(kReleased).SetCaption(shown(x));
  return true;
}

// Ticks the lines with a positive pending balance and resets their quantity to it: a line with 10
// pending where the user had typed 4 goes back to 10. Other lines keep their tick and quantity.
void frmLiberaFaturamento_New::cmdSelecionar_Click() {
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    ui::ReportRecord& r = rptItens.Records().Record(i);
    if (value_of(r, kPending) <= 0) continue;
    r.Item(kCheck).SetChecked(true);
    r.Item(kReleased).SetValue(r.Item(kPending).Value());
    r.Item(kReleased).SetCaption(r.Item(kPending).Caption());
  }
  count_marked();
  rptItens.Redraw();
}

// Clears only the ticks. The quantities stay in their cells and have no effect until the line is
// ticked again.
void frmLiberaFaturamento_New::cmdDesmarcar_Click() {
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    rptItens.Records().Record(i).Item(kCheck).SetChecked(false);
  }
  count_marked();
  rptItens.Redraw();
}

// Releasing more than the free physical stock asks an authorisation when the movement type
// says so; products of the tinting system and items whose production order is scheduled are
// exempt.
bool frmLiberaFaturamento_New::physical_stock_allowed() {
  // The flag comes from the order header read by VoqLoad; without it the stock is not compared at
  // all.
  if (!block_without_stock_) return true;
  Cls_Security security;
  Cls_Sell_Order order;
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptItens.Records().Record(i);
    // Only a ticked line that releases more than its free stock goes on: 5 against 5 passes,
    // 5.0001 against 5 does not.
    if (!r.Item(kCheck).Checked() || value_of(r, kReleased) <= value_of(r, kFreeStock)) continue;
    // The production order is looked up only for lines outside the tinting system, since the first
    // test already exempts the others.
    if (!tinting_[r.Item(kItemKey).Value().text_or_empty()] &&
        !order.Possui_OP_Programada_Romaneio(r.Item(kItemKey).Value().text_or_empty())) {
      // Each short line adds its own entry, and the authorisation is asked once for the whole set
      // after the loop.
      security.AddPendencia("O item [" + r.Item(kCode).Value().text_or_empty() + "]-[" +
                                r.Item(kDescription).Value().text_or_empty() +
                                "] está sem SALDO FÍSICO disponível para faturamento.",
                            1, "LIBERA FATURAMENTO SEM SALDO FISICO");
    }
  }
  if (security.CountPendencias() == 0) return true;
  std::string event;
  // The answer decides whether cmdOk_Click continues. The event text it receives is not used
  // afterwards.
  return security.VerifyPendencias(
      "Tipo de Movimento configurado para impedir liberação de pedido sem saldo físico "
      "disponível.",
      docu_numb_, key_, event, false, "");
}

// The steps run from refusals to writes: with nothing to release or the stock refused, the form
// stays open and the volume data is not written.
void frmLiberaFaturamento_New::cmdOk_Click() {
  bool any = false;
  for (int i = 0; i < rptItens.Records().Count() && !any; ++i) {
    const ui::ReportRecord& r = rptItens.Records().Record(i);
    const double released = value_of(r, kReleased);
    // A negative quantity counts only on a line whose pending balance is negative too. A ticked
    // line with 0 does not count, but one valid line is enough for the whole form.
    any = r.Item(kCheck).Checked() && (released > 0 || (released < 0 && value_of(r, kPending) < 0));
  }
  if (!any) {
    ui::MsgBox(invoicing::kNothingReleased, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (!physical_stock_allowed()) return;
  invoicing::release::write_volumes(
      key_, {txtCarr_Qtde.Text(), txtCarr_Especie.Text(), txtCarr_Marca.Text(),
             txtCarr_Numeros.Text(), txtCarr_PesoBruto.Text(), txtCarr_PesoLiquido.Text()});
  // This is a notice only; the release goes on after the user closes it.
  if (invoicing::release::final_consumer_out_of_state(key_)) {
    ui::MsgBox(invoicing::kOutOfStateConsumer, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
  // Set before hiding, because the opener reads it as soon as the modal call returns.
  success_ = true;
  Hide();
}

void frmLiberaFaturamento_New::cmdBack_Click() {
  success_ = false;
  Hide();
}

// Handles a click on either filter box and reloads the grid unless the user declines. Ticking the
// zero-price box only shows a warning, while ticking the settled-items box needs a confirmation.
// Unticking asks nothing.
void frmLiberaFaturamento_New::filter_changed(ui::CheckBox& box) {
  if (box.Tag() == "UNDO") {
    box.SetTag("");
    return;
  }
  if (box.Value() == ui::vbChecked) {
    if (&box == &chkZerados) {
      ui::MsgBox(
          "Atenção! O uso dessa opção permite liberar e gerar documentos contendo itens com "
          "preço zerado. Utilize com critério e cuidado.",
          ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    } else if (ui::MsgBox("Atenção! O uso sem critério dessa opção pode gerar inconsistências na "
                          "administração da carteira de pedidos, gerando pedidos com saldo "
                          "faturado superior à quantidade lançada.\n\nConfirma o uso dessa opção?",
                          ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
      // The mark must be set before the box is unticked by code: the next call of this handler
      // finds it, clears it and returns, so the undone choice causes no reload.
      box.SetTag("UNDO");
      box.SetValue(ui::vbUnchecked);
      return;
    }
  }
  VoqLoad(key_);
}

// Finds the ticked row with the given item key and gives its quantity. The quantity is 0 when the
// result is false, but a ticked row holding 0 still returns true, so callers should use the result
// to tell the cases apart.
bool frmLiberaFaturamento_New::ChecaLiberacao_New(const std::string& sSeli_Pkey, double& dQtde) {
  dQtde = 0;
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptItens.Records().Record(i);
    if (r.Item(kItemKey).Value().text_or_empty() != sSeli_Pkey || !r.Item(kCheck).Checked())
      continue;
    dQtde = value_of(r, kReleased);
    return true;
  }
  return false;
}

namespace invoicing {

// Gives the sell-order services a function that runs the form and returns the quantities by item
// key. No value means the user went back, which differs from a map that merely lacks some lines.
void install_release_form() {
  sales::sell_order_services().release_form =
      [](const std::string& vivi_pkey) -> std::optional<std::map<std::string, double>> {
    // A new form for each call, so no tick, filter or success flag carries over from an earlier
    // order.
    frmLiberaFaturamento_New form;
    form.Load();
    form.VoqLoad(vivi_pkey);
    form.ShowModal();
    if (!form.Sucess()) {
      form.Unload();
      return std::nullopt;
    }
    std::map<std::string, double> released;
    for (int i = 0; i < form.rptItens.Records().Count(); ++i) {
      const std::string key = form.rptItens.Records()
                                  .Record(i)
                                  .Item(frmLiberaFaturamento_New::kItemKey)
                                  .Value()
                                  .text_or_empty();
      double qty = 0;
      // Unticked lines are left out of the map instead of being entered with 0.
      if (form.ChecaLiberacao_New(key, qty)) released[key] = qty;
    }
    // Unloaded only after the rows are read, since the quantities live in the form's grid.
    form.Unload();
    return released;
  };
}

}  // namespace invoicing
