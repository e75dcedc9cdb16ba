/*
 * Sums the weight and value of one carrier's invoices and turns them into freight lines that are
 * shown, edited and stored for the whole set. Fill_Carrier has to run first, since it fills the
 * sums, taxes and region list the other steps read; VoqLoad may then bring back a stored
 * composition. Picking a region loads its tariff and rebuilds lines_, the list behind the grid,
 * the displayed total and the calculated save. An agreed freight is saved from txtFreteTotal
 * instead. Save and restart close the form only if the store call did not throw.
 */
#include "invoicing/screens/freight/frmFiscal_Document_Out_Fretes.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "invoicing/freight/freight_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

std::string standard(vb::Currency v) { return vb::Format(v, "Standard"); }

// Returns void so that a void handler can warn and leave in one statement, as in return warn(...).
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

bool confirmed(const char* question) {
  return ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// Column numbers start at 1 and widths are scaled by 100, so 12 becomes 1200. Width 0 keeps a
// column out of sight: lvwNotaFiscal carries the invoice key that way, and lvwBand spends its
// left-aligned first column so that its figures can all be right-aligned.
void columns(ui::ListView& view, std::initializer_list<std::pair<const char*, int>> list) {
  int i = 0;
  for (const auto& [caption, width] : list) {
    ++i;  // figures stand right-aligned after the first column
    view.AddColumn(i, "", caption, width * 100, i > 1 ? ui::vbRightJustify : ui::vbLeftJustify);
  }
}

}  // namespace

frmFiscal_Document_Out_Fretes::frmFiscal_Document_Out_Fretes()
    : ui::Form("frmFiscal_Document_Out_Fretes") {
  SetCaption("Apuração e Composição de Frete");
  for (ui::ListView* v : {&lvwNotaFiscal, &lvwBand, &lvwTax, &lvwApuracao}) {
    v->SetView(ui::lvwReport);
    v->SetFullRowSelect(true);
  }
  columns(lvwNotaFiscal, {{"Nota Fiscal", 12},
                          {"Cliente", 20},
                          {"Peso Bruto", 12},
                          {"Valor Total", 12},
                          {"fiou_pkey", 0}});
  columns(lvwBand, {{"ESPAÇO MORTO PARA ALINHAMENTO DIREITA", 0},
                    {"Peso Inicial", 12},
                    {"Peso Final", 12},
                    {"Valor", 12}});
  columns(lvwTax, {{"Taxa", 20},
                   {"A Cada [Kg]", 12},
                   {"Cobrar Valor", 12},
                   {"% Sobre Nota", 12},
                   {"Com Mínimo de", 14},
                   {"catx_pkey", 0}});
  columns(lvwApuracao, {{"Tipo Tarifa", 30}, {"Valor", 14}});
  // Set before the Click handlers are attached below, so this default cannot start a calculation
  // while no carrier is loaded. The hidden txtFreteTotal matches this mode.
  optCalculado.SetValue(true);
  txtFreteTotal.SetVisible(false);
  txtEvento.SetMaxLength(60);
  ui::Placement(*this)
      .field("Notas Fiscais", lvwNotaFiscal)
      .row()
      .field("Transportadora", panTransportadora)
      .field("Total das Notas:", panTotalNota)
      .field("Peso Total:", panTotalPeso)
      .done()
      .row()
      .field("Região", cboRegiao)
      .field("Valor Excedente", panValor_Excedente)
      .field("Valor Mínimo", panValor_Minimo)
      .field("% ADV", panPerc_ADV)
      .done()
      .row()
      .field("Faixas de Peso", lvwBand)
      .field("Taxas e Custos Incidentes", lvwTax)
      .done()
      .row()
      .field(optCalculado)
      .field(optCombinado)
      .done()
      .field("Apuração e Composição do Frete", lvwApuracao)
      .row()
      .field("Tipo Tarifa:", txtEvento)
      .field("Valor:", txtValor)
      .field(cmdAdicionar)
      .field(cmdRemover)
      .done()
      .row()
      .field("Frete Total:", panFreteTotal)
      .field(txtFreteTotal)
      .done()
      .buttons({cmdRestart, cmdSalvar, cmdFechar});
  cboRegiao.Click = [this] { cboRegiao_Click(); };
  optCalculado.Click = [this] { optCalculado_Click(); };
  optCombinado.Click = [this] { optCombinado_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdRestart.Click = [this] { cmdRestart_Click(); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmFiscal_Document_Out_Fretes::Form_Load() { Voq_Proc::CenterForm(*this); }

// Returns false for an empty set, a first invoice without carrier, or differing carriers. A later
// invoice without carrier gets the mixed-carriers warning, because its empty key differs from
// carrier_. Rows and sums may be partly filled by then, so a caller must not go on after false.
// The lists are appended to, not cleared: use one call per form.
bool frmFiscal_Document_Out_Fretes::Fill_Carrier(const std::vector<std::string>& invoices) {
  invoices_ = invoices;
  if (invoices.empty()) return false;
  const std::vector<freight::Invoice> rows = freight::invoices(invoices);
  if (!rows.empty()) {
    if (rows.front().carrier.empty()) {
      warn("ATENÇÃO! A nota " + rows.front().number +
           " não possui transportadora definida. Processo de cálculo será cancelado.");
      return false;
    }
    carrier_ = rows.front().carrier;
    weight_ = value_ = vb::Currency();
    for (const freight::Invoice& i : rows) {
      if (i.carrier != carrier_) {
        warn(kFreightMixedCarriers);
        return false;
      }
      ui::ListItem& item = lvwNotaFiscal.AddItem(-1, "", i.number);
      item.SetSubItems(1, i.customer_alias);
      item.SetSubItems(2, standard(i.weight));
      item.SetSubItems(3, standard(i.value));
      item.SetSubItems(4, i.pkey);
      // The set is charged as one load: invoices of 120 kg and 80 kg enter the calculation as 200
      // kg.
      weight_ += i.weight;
      value_ += i.value;
    }
  }
  panTotalNota.SetCaption(vb::Format(value_, "Currency"));
  panTotalPeso.SetCaption(standard(weight_));
  const freight::CarrierRegions regions = freight::carrier_regions(carrier_);
  panTransportadora.SetCaption(regions.carrier_caption);
  for (const freight::RegionEntry& r : regions.regions) ui::add_keyed(cboRegiao, r.name, r.key);
  taxes_ = freight::carrier_taxes(carrier_);
  for (const freight::Tax& t : taxes_) {
    ui::ListItem& item = lvwTax.AddItem(-1, "", t.name);
    int i = 1;
    // The order must follow the lvwTax columns after the name: block weight, value per block,
    // percentage, minimum.
    for (vb::Currency v : {t.base_weight, t.value_per_block, t.percent, t.minimum})
      item.SetSubItems(i++, standard(v));
  }
  return true;
}

void frmFiscal_Document_Out_Fretes::LoadBand(const std::string&, const std::string& care_pkey) {
  lvwBand.ClearItems();
  const std::optional<freight::RegionTariff> t = freight::region_tariff(care_pkey);
  if (!t) return;
  region_ = t->region;
  bands_ = t->bands;
  for (const freight::Band& b : bands_) {
    ui::ListItem& item = lvwBand.AddItem(-1, "", "");
    item.SetSubItems(1, standard(b.initial));
    item.SetSubItems(2, standard(b.final_weight));
    item.SetSubItems(3, standard(b.value));
  }
  panValor_Excedente.SetCaption(standard(region_.excess_price));
  panValor_Minimo.SetCaption(standard(region_.minimum));
  panPerc_ADV.SetCaption(standard(region_.adv_percent));
}

// Replaces lines_ entirely, so lines added or removed by hand are lost. The freight:: prefix is
// required, as the member of the same name would otherwise hide the function.
void frmFiscal_Document_Out_Fretes::Calculate_Freight() {
  lines_ = freight::Calculate_Freight(weight_, value_, region_, bands_, taxes_);
  show_lines();
}

void frmFiscal_Document_Out_Fretes::Add_Line(const std::string& description, vb::Currency value) {
  lines_.push_back({description, value});
  show_lines();
}

// Rebuilds the grid from lines_ after each change, which keeps row n equal to lines_[n - 1];
// cmdRemover_Click depends on that.
void frmFiscal_Document_Out_Fretes::show_lines() {
  lvwApuracao.ClearItems();
  for (const freight::Line& l : lines_)
    lvwApuracao.AddItem(-1, "", l.description).SetSubItems(1, standard(l.value));
  Sum_Total();
}

void frmFiscal_Document_Out_Fretes::Sum_Total() {
  panFreteTotal.SetCaption(standard(freight::Sum_Total(lines_)));
}

// The tariff must be loaded first, because the calculation reads region_ and bands_.
void frmFiscal_Document_Out_Fretes::cboRegiao_Click() {
  LoadBand(carrier_, ui::selected_key(cboRegiao));
  Calculate_Freight();
}

void frmFiscal_Document_Out_Fretes::optCalculado_Click() {
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&txtEvento, &txtValor, &cmdAdicionar, &cmdRemover})
    c->SetEnabled(true);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&panTotalNota, &panTotalPeso, &panFreteTotal})
    c->SetVisible(true);
  txtFreteTotal.SetVisible(false);
  // optCombinado_Click emptied the lines, so returning to the calculated mode builds them again,
  // provided a region is selected.
  if (cboRegiao.ListIndex() >= 0) cboRegiao_Click();
}

void frmFiscal_Document_Out_Fretes::optCombinado_Click() {
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&txtEvento, &txtValor, &cmdAdicionar, &cmdRemover})
    c->SetEnabled(false);
  lines_.clear();
  lvwApuracao.ClearItems();
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&panTotalNota, &panTotalPeso, &panFreteTotal})
    c->SetVisible(false);
  txtFreteTotal.SetVisible(true);
}

void frmFiscal_Document_Out_Fretes::cmdAdicionar_Click() {
  const std::string description = vb::Trim(txtEvento.Text());
  if (description.empty()) return warn(kFreightNoDescription);
  // Rounded before the test, so what is checked is what is added: 12.345 becomes 12.35, while
  // 0.004 becomes 0 and is refused like a negative value.
  const vb::Currency value = vb::round_half_away(vb::Currency::from_double(txtValor.Value()), 2);
  if (value <= vb::Currency()) return warn(kFreightNoValue);
  Add_Line(description, value);
}

void frmFiscal_Document_Out_Fretes::cmdRemover_Click() {
  ui::ListItem* chosen = lvwApuracao.SelectedItem();
  if (chosen == nullptr) return;
  // List items count from 1 and the vector from 0: the third row has Index 3 and erases lines_[2].
  lines_.erase(lines_.begin() + (chosen->Index() - 1));
  show_lines();
}

void frmFiscal_Document_Out_Fretes::cmdSalvar_Click() {
  // Needed for an agreed freight too, since the region key is stored with either kind.
  if (cboRegiao.ListIndex() < 0) return warn(kFreightNoRegion);
  if (!confirmed(kFreightConfirmSave)) return;
  std::vector<freight::Line> saved;
  vb::Currency invoice_freight;
  if (optCombinado.Value()) {
    // Cut, not rounded, and twice: 150.4567 is saved as a line of 150.456 and goes to the invoices
    // as 150.45.
    const vb::Currency agreed =
        vb::truncate_to(vb::Currency::from_double(txtFreteTotal.Value()), 3);
    saved.push_back({kAgreedFreight, agreed});
    invoice_freight = vb::truncate_to(agreed, 2);
  } else {
    for (const freight::Line& l : lines_) saved.push_back({l.description, freight::shown(l.value)});
    // The same sum over lines_ that feeds panFreteTotal, not a sum of the converted copies in
    // saved.
    invoice_freight = freight::Sum_Total(lines_);
  }
  try {
    freight::save_composition(invoices_, ui::selected_key(cboRegiao), saved, invoice_freight);
  } catch (const std::exception&) {
    // The form stays open with its entries after a failure, so the user can try again.
    Marn_Generic::HandleError(true, false, "frmFiscal_Document_Out_Fretes.cmdSalvar_Click()");
    return;
  }
  Unload();
}

void frmFiscal_Document_Out_Fretes::cmdRestart_Click() {
  if (!confirmed(kFreightConfirmRestart)) return;
  try {
    freight::delete_compositions(invoices_);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmFiscal_Document_Out_Fretes.cmdRestart_Click()");
    return;
  }
  Unload();
}

// Needs the region list from Fill_Carrier. Without a stored composition it changes nothing and
// returns true; false means the stored region is not in this carrier's list.
bool frmFiscal_Document_Out_Fretes::VoqLoad(const std::string& fiou_pkey) {
  const std::optional<freight::SavedComposition> saved = freight::saved_composition(fiou_pkey);
  if (saved) {
    const int entry = ui::find_key(cboRegiao, saved->region_key);
    if (entry < 0) return false;
    cboRegiao.SetListIndex(entry);  // loads the region and calculates, as the user's choice
    lines_.clear();
    // An agreed freight is recognised by its single line, ignoring case and outer spaces: " Frete
    // combinado " matches.
    if (saved->lines.size() == 1 &&
        vb::UCase(vb::Trim(saved->lines[0].description)) == kAgreedFreight) {
      optCombinado.SetValue(true);
      optCombinado_Click();
    } else {
      optCalculado.SetValue(true);
    }
    // Assigned last because the steps above calculate or clear lines_; set earlier, the stored
    // lines would be lost.
    lines_ = saved->lines;
    show_lines();
  }
  return true;
}

}  // namespace invoicing
