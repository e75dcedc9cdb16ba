/*
 * Runs one modal dialog around two grids: the units of the chosen item, and a single service list
 * that is repainted for whichever unit is selected. A tick is copied into chosen_ at once and
 * painted back from there when the selection moves, so loaded_ and chosen_ must keep one entry per
 * unit record, in record order. Ticks and notes reach the store only through the save button,
 * while an edited cylinder number is written as soon as the cell changes. The mode must be set
 * before VoqLoad, because the item, unit and charge calls all take planned_.
 */
#include "services/screens/inspection/frmOS_Separacao_Cilindro.h"

#include <cmath>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/inspection/cylinder_separation_store.h"
#include "services/inspection/profile_store.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/screens/inspection/frmOS_Separacao.h"
#include "services/screens/inspection/identification_frame.h"

namespace services::inspection {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }

// Limits how many units one load may add to an item, not how many the item may have.
constexpr long kMostUnits = 32767;

// Appends at the record's next free position, so it must be the first cell added for the tick to
// land in column 0 (kuSel, ksSel).
ui::ReportRecordItem& checkbox_item(ui::ReportRecord& r) {
  ui::ReportRecordItem& tick = r.AddItem(vb::Variant(std::string()));
  tick.SetHasCheckbox(true);
  tick.SetChecked(false);
  return tick;
}

}  // namespace

// The column constants are also the cell positions inside a record: Load_Item and Load_Servicos
// must append their cells in exactly this order.
frmOS_Separacao_Cilindro::frmOS_Separacao_Cilindro() : ui::Form("frmOS_Separacao_Cilindro") {
  SetCaption("Separação dos Cilindros por Serviço");
  cboProduto.SetFontName("Courier New");
  txtMemo_Producao.SetMultiLine(true);
  ui::Placement(*this)
      .field("Item:", cboProduto)
      .field("Produto:", panProduto)
      .field("Qtde Retirada:", panQtde)
      .wide(rptProdutos)
      .row()
      .field(rptServicos)
      .field(fraMemo)
      .done()
      .buttons({cmdSalvar, cmdSair});
  ui::Placement(fraMemo).wide(txtMemo_Producao);

  rptProdutos.Columns().Add(kuSel, "Sel", 20, true).SetEditable(true);
  rptProdutos.Columns().Add(kuItem, "Item", 20, true).SetEditable(false);
  rptProdutos.Columns().Add(kuProduto, "Produto", 40, true).SetEditable(false);
  rptProdutos.Columns().Add(kuCilindro, "Nº Cilindro", 20, true).SetEditable(true);
  // Its cells hold an empty text, as a unit's services are kept in chosen_; the position still has
  // to be filled so that the key lands at kuPkey.
  rptProdutos.Columns().Add(kuServicos, "", 0, false).SetVisible(false);
  rptProdutos.Columns().Add(kuPkey, "osrs_pkey", 0, false).SetVisible(false);
  rptProdutos.SetAllowEdit(true);
  rptProdutos.SetEditOnClick(true);
  rptProdutos.SelectionChanged = [this] { show_unit_services(); };
  // Only the number column writes to the store; a change in any other cell is ignored here.
  rptProdutos.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn& c,
                                    ui::ReportRecordItem& item) {
    if (c.ItemIndex() == kuCilindro) number_edited(item);
  };

  rptServicos.Columns().Add(ksSel, "Sel", 20, true).SetEditable(true);
  rptServicos.Columns().Add(ksServico, "Serviço", 80, true).SetEditable(false);
  rptServicos.Columns().Add(ksId, "exsrc_id", 0, false).SetVisible(false);
  rptServicos.SetAllowEdit(true);
  rptServicos.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) { service_ticked(); };

  cboProduto.Click = [this] { cboProduto_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { Unload(); };
  cmdSalvar.SetEnabled(false);
}

void frmOS_Separacao_Cilindro::Form_Load() { Voq_Proc::CenterForm(*this); }

int frmOS_Separacao_Cilindro::tell(const std::string& heading, const std::string& text, int buttons,
                                   int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, heading, text, "", core::kAppTitle, "", buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

// Also runs after a save, to read the list again. The old item is cleared before the query, so an
// order without cylinder items leaves empty grids and a disabled save button.
void frmOS_Separacao_Cilindro::VoqLoad(const std::string& sOser_Pkey) {
  ui::BusyPointer busy;
  oser_pkey_ = sOser_Pkey;
  cboProduto.Clear();
  clear_item();
  const CylinderItemList list = cylinder_items(conn(), oser_pkey_, planned_);
  has_items_ = !list.items.empty();
  if (!has_items_) return;
  customer_ = list.customer;
  loaded_memo_ = list.memo;
  txtMemo_Producao.SetText(list.memo);
  for (const CylinderItem& i : list.items) {
    // With a quantity of 3, an item with 3 units is listed as "[code]-[desc]" and one with 2 units
    // as "***PENDENTE: [code]-[desc]".
    const bool done = static_cast<double>(i.units) == i.quantity;
    ui::add_keyed(cboProduto,
                  std::string(done ? "[" : "***PENDENTE: [") + i.code + "]-[" + i.desc + "]",
                  i.osrt_pkey);
  }
}

// Empties the grids and both service vectors together, so that no index outlives its record. The
// emptied item_key_ also makes cmdSalvar_Click refuse to save.
void frmOS_Separacao_Cilindro::clear_item() {
  for (ui::ReportControl* grid : {&rptProdutos, &rptServicos}) {
    grid->Records().DeleteAll();
    grid->Populate();
  }
  loaded_.clear();
  chosen_.clear();
  item_key_.clear();
  panProduto.SetCaption("");
  panQtde.SetCaption(standard(0));
  cmdSalvar.SetEnabled(false);
}

void frmOS_Separacao_Cilindro::cboProduto_Click() {
  if (cboProduto.ListIndex() >= 0) return Load_Item(ui::selected_key(cboProduto));
  clear_item();
}

void frmOS_Separacao_Cilindro::Load_Servicos() {
  rptServicos.Records().DeleteAll();
  for (const Entry& s : cylinder_services(conn())) {
    ui::ReportRecord& r = rptServicos.Records().Add();
    checkbox_item(r);
    r.AddItem(vb::Variant(s.text)).SetEditable(false);
    r.AddItem(vb::Variant(s.key)).SetEditable(false);
  }
  rptServicos.Populate();
  rptServicos.Redraw();
}

// Clears first and enables saving last: an item that is not found leaves the screen without units
// and with nothing to save.
void frmOS_Separacao_Cilindro::Load_Item(const std::string& osrt_pkey) {
  clear_item();
  ui::BusyPointer busy;
  Load_Servicos();
  const std::optional<CylinderItem> item = cylinder_item(conn(), osrt_pkey, planned_);
  if (!item) return;
  // The units a quantity stands for: the nearest whole number, halves to the even one.
  long wanted = static_cast<long>(std::nearbyint(item->quantity));
  // The shortfall is tested, not the total. A quantity of 40000 with 10000 units present lacks
  // 30000 and passes; with 5000 present it lacks 35000, so the user is warned and only the present
  // units are listed.
  if (wanted - item->units > kMostUnits) {
    tell("Separação dos Cilindros",
         "Um item não pode receber mais de 32.767 volumes em uma separação.", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconWarning);
    // With nothing left to create, the test for the right below is skipped and shows no second
    // message.
    wanted = item->units;
  }
  // Creating the missing units changes the order: only with the right to change its units.
  if (wanted > item->units && !may_edit_units()) wanted = item->units;
  item_key_ = item->osrt_pkey;
  panProduto.SetCaption("[" + item->code + "] - [" + item->desc + "]");
  panQtde.SetCaption(standard(item->quantity));
  // Filling the grid can raise SelectionChanged while the vectors are still incomplete. The flag
  // makes show_unit_services return until the load is done; it is then called once by hand.
  loading_ = true;
  long n = 0;
  for (CylinderUnit& u : cylinder_units(conn(), oser_pkey_, item_key_, planned_, wanted)) {
    ui::ReportRecord& r = rptProdutos.Records().Add();
    checkbox_item(r);
    // The cell holds the number itself and the caption shows it without decimals. It counts from
    // 1, whereas record indexes count from 0.
    r.AddItem(vb::Variant(static_cast<double>(++n))).SetCaption(std::to_string(n));
    r.AddItem(vb::Variant(u.product));
    r.AddItem(vb::Variant(u.number));
    r.AddItem(vb::Variant(std::string()));
    r.AddItem(vb::Variant(u.osrs_pkey));
    // Copied before the move on the next line, which gives up the unit's own list. loaded_ stays
    // as read, so the save can pass both the old and the new services.
    loaded_.push_back(u.services);
    chosen_.push_back(std::move(u.services));
  }
  rptProdutos.Populate();
  rptProdutos.Redraw();
  loading_ = false;
  show_unit_services();
  cmdSalvar.SetEnabled(true);
}

// Looks up by record index. An index outside the vector gives an empty set; a negative one becomes
// a huge size_t and fails the same test.
std::vector<int> frmOS_Separacao_Cilindro::services_of(const ui::ReportRecord& unit) const {
  const size_t i = static_cast<size_t>(unit.Index());
  return i < chosen_.size() ? chosen_[i] : std::vector<int>{};
}

// Sets every row, so ticks of the previously selected unit disappear, and no selected unit means
// no ticks. For a set of 3 and 7, the rows whose hidden id reads "3" or "7" are ticked.
void frmOS_Separacao_Cilindro::show_unit_services() {
  if (loading_) return;
  const ui::ReportRecord* unit = selected_unit(rptProdutos);
  const std::vector<int> set = unit ? services_of(*unit) : std::vector<int>{};
  for (int r = 0; r < rptServicos.Records().Count(); ++r) {
    ui::ReportRecord& rec = rptServicos.Records().Record(r);
    bool ticked = false;
    for (const int id : set) ticked = ticked || cell_text(rec, ksId) == std::to_string(id);
    rec.Item(ksSel).SetChecked(ticked);
  }
  rptServicos.Redraw();
}

// Rebuilds the unit's whole set from the grid instead of toggling one id, so it follows the list's
// order and holds only listed services. Each hidden id must be numeric, since std::stoi throws
// otherwise.
void frmOS_Separacao_Cilindro::service_ticked() {
  const ui::ReportRecord* unit = selected_unit(rptProdutos);
  if (unit == nullptr || static_cast<size_t>(unit->Index()) >= chosen_.size()) return;
  std::vector<int> set;
  for (int r = 0; r < rptServicos.Records().Count(); ++r) {
    const ui::ReportRecord& rec = rptServicos.Records().Record(r);
    if (rec.Item(ksSel).Checked()) set.push_back(std::stoi(cell_text(rec, ksId)));
  }
  chosen_[static_cast<size_t>(unit->Index())] = std::move(set);
}

void frmOS_Separacao_Cilindro::number_edited(ui::ReportRecordItem& item) {
  ui::ReportRecord& unit = item.Record();
  const std::string key = cell_text(unit, kuPkey);
  // A missing right is reported by may_edit_units itself; both that case and a refusal by the
  // store go on to restore the cell.
  if (may_edit_units()) {
    const std::string refusal = set_cylinder_number(conn(), key, item.Value().text_or_empty());
    if (refusal.empty()) return;
    tell("Nº Cilindro", refusal, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  }
  // Not written: the cell shows what is stored.
  item.SetValue(vb::Variant(stored_cylinder_number(conn(), key)));
  rptProdutos.Redraw();
}

void frmOS_Separacao_Cilindro::cmdSalvar_Click() {
  if (cboProduto.ListIndex() < 0 || item_key_.empty())
    return (void)tell("Seleção Inválida", "Selecione o item a ser separado primeiro.",
                      Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  if (ui::MsgBox("Confirma a separação por serviços configurada acima?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // Asked after the confirmation; the refusal message comes from the call, so nothing more is
  // shown here.
  if (!may_edit_units()) return;
  CylinderSeparationSave save;
  save.osrt_pkey = item_key_;
  save.customer = customer_;
  for (int r = 0; r < rptProdutos.Records().Count(); ++r) {
    const ui::ReportRecord& rec = rptProdutos.Records().Record(r);
    // Both vectors are indexed without a bounds test, relying on Load_Item having added one entry
    // to each per record.
    save.units.push_back(
        {cell_text(rec, kuPkey), loaded_[static_cast<size_t>(r)], chosen_[static_cast<size_t>(r)]});
  }
  // Notes left as they were read are not written over what another user wrote meanwhile.
  if (txtMemo_Producao.Text() != loaded_memo_) save.memo = txtMemo_Producao.Text();
  CylinderSeparationOutcome outcome;
  {
    // The inner block ends the busy pointer before a message box opens.
    ui::BusyPointer busy;
    outcome = save_cylinder_separation(conn(), save);
  }
  if (!outcome.saved)
    return (void)tell("Separação dos Cilindros", outcome.message, Voq_Proc::kTaskOk,
                      Voq_Proc::kTaskIconWarning);
  ui::MsgBox("Separação concluída.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  // Refreshes the pending marks and loaded_memo_, and leaves no item open, so the next one must be
  // picked again.
  VoqLoad(oser_pkey_);
}

// Cancel is left untouched, so the form closes whatever the answer; declining only skips the
// rebuild.
void frmOS_Separacao_Cilindro::Form_Unload(int& /*Cancel*/) {
  // Without cylinder items the rebuild would only drop the mode's charges: nothing to ask.
  if (oser_pkey_.empty() || !has_items_) return;
  if (!confirm_charge_rebuild()) return;
  ui::BusyPointer busy;
  Cls_Ordem_Servico().Ajusta_Orcamento_Real_Cilindro(oser_pkey_, planned_);
}

void open_cylinder_separation(const std::string& oser_pkey, bool planned) {
  // Drops an instance left from an earlier opening, so that no item or service set carries over
  // into this one.
  Forms().unload<frmOS_Separacao_Cilindro>();
  frmOS_Separacao_Cilindro& f = Forms().renew<frmOS_Separacao_Cilindro>();
  f.SetPrevisto(planned);
  f.Load();
  f.VoqLoad(oser_pkey);
  f.ShowModal();
  Forms().unload<frmOS_Separacao_Cilindro>();
}

}  // namespace services::inspection
