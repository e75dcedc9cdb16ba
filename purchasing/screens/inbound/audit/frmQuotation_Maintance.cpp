/*
 * Lists the exchange rates that match a currency and a period, and starts the entry or deletion of
 * a rate. Form_Load sets the period to today, and cmdRefreshGrid_Click turns the fields into a
 * filter through FazFiltro, reads the rows and rebuilds the list. A toolbar click ends with that
 * same refresh, so the list follows what was entered or deleted. A list row is also the record of
 * what it stands for: its text holds the day and its tag the currency, and delete_selected works
 * from these two.
 */
#include "purchasing/screens/inbound/audit/frmQuotation_Maintance.h"

#include <tuple>

#include "core/data/marn_generic_error.h"
#include "core/money/Cls_Monetary.h"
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
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/quotation_rights.h"
#include "purchasing/screens/inbound/audit/currency_entries.h"
#include "purchasing/screens/inbound/audit/frmQuotation.h"

namespace purchasing::quotations {

frmQuotation_Maintance::frmQuotation_Maintance() : ui::Form("frmQuotation_Maintance") {
  SetCaption("Manutenção de Cotações");
  set_mdi_child(true);
  tbrQuotation.AddButton(-1, "Novo", "Novo");
  tbrQuotation.AddButton(-1, "Excluir", "Excluir");
  tbrQuotation.ButtonClick = [this](ui::ToolbarButton& b) { tbrQuotation_ButtonClick(b.Key()); };
  for (ui::DatePicker* d : {&dtpPeriodoInicio, &dtpPeriodoFinal}) {
    d->SetFormat(ui::dtpCustom);
    d->SetCustomFormat("dd/MM/yyyy");
  }
  // The start day has a tick box; while it is unticked the picker has no value, and the Change
  // handler then disables the end day.
  dtpPeriodoInicio.SetCheckBox(true);
  dtpPeriodoInicio.Change = [this] { dtpPeriodoInicio_Click(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  Command1.Click = [this] { Unload(); };
  lvwQuotation.SetView(ui::lvwReport);
  lvwQuotation.SetFullRowSelect(true);
  const std::tuple<const char*, int, int> columns[] = {{"Data", 1300, ui::lvwColumnLeft},
                                                       {"Moeda", 3200, ui::lvwColumnLeft},
                                                       {"Cotação", 1500, ui::lvwColumnRight}};
  for (const auto& [text, width, align] : columns)
    lvwQuotation.AddColumn(-1, "", text, width, align);

  ui::Placement form(*this);
  form.wide(tbrQuotation)
      .row()
      .field("Unid. Monetária", cboUnidMonetaria)
      .field("Período", dtpPeriodoInicio)
      .field("a", dtpPeriodoFinal);
  form.buttons({cmdRefreshGrid}).wide(lvwQuotation);
  form.row().field("Registros", panTotal);
  form.buttons({Command1});
}

void frmQuotation_Maintance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  CarregaUnidadesMonetarias(cboUnidMonetaria, true);
  dtpPeriodoInicio.SetValue(vb::Date());
  dtpPeriodoFinal.SetValue(vb::Date());
}

void frmQuotation_Maintance::dtpPeriodoInicio_Click() {
  dtpPeriodoFinal.SetEnabled(dtpPeriodoInicio.Value().has_value());
}

core::money::QuotationFilter frmQuotation_Maintance::FazFiltro() const {
  core::money::QuotationFilter f;
  // Entry 0 stands for all currencies and -1 for no choice; both leave the currency out of the
  // filter.
  if (cboUnidMonetaria.ListIndex() > 0) f.currency = ui::selected_key(cboUnidMonetaria);
  // The end day counts only together with a start day. Without one the period is left open,
  // whatever the disabled end picker still shows.
  if (const auto from = dtpPeriodoInicio.Value()) {
    f.from = from->date_part();
    if (const auto to = dtpPeriodoFinal.Value()) f.to = to->date_part();
  }
  return f;
}

void frmQuotation_Maintance::cmdRefreshGrid_Click() {
  // Cleared before the read, so a read that fails leaves an empty list and a total of 0 rather
  // than rows of an earlier filter.
  lvwQuotation.ClearItems();
  std::vector<core::money::QuotationRow> rows;
  {
    ui::BusyPointer busy;
    try {
      rows = core::money::list_quotations(FazFiltro());
    } catch (...) {
      Marn_Generic::HandleError(true, false, "frmQuotation_Maintance.cmdRefreshGrid_Click()");
    }
    for (const core::money::QuotationRow& r : rows) {
      // This text is more than display: delete_selected converts it back into the day to delete,
      // so a change of format must stay readable by CDate.
      ui::ListItem& item = lvwQuotation.AddItem(-1, "", vb::Format(db::Value(r.day), "dd/mm/yyyy"));
      item.SetSubItems(1, r.desc + " - " + r.symbol);
      item.SetSubItems(2, vb::Format(db::Value(r.value), "Standard"));
      // The currency's key, which the visible description and symbol do not give, is kept for the
      // deletion.
      item.SetTag(vb::Variant(r.currency));
    }
  }
  panTotal.SetCaption(std::to_string(lvwQuotation.ItemCount()));
}

void frmQuotation_Maintance::delete_selected() {
  const ui::ListItem* item = lvwQuotation.SelectedItem();
  // Nothing is selected in the list, so there is nothing to ask about.
  if (item == nullptr) return;
  if (ui::MsgBox("Deseja apagar a cotação ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  if (!may_change_quotations(QuotationRight::Delete)) {
    ui::MsgBox(kNoDeleteText, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The day comes from the row's first column and the currency from its tag, as
  // cmdRefreshGrid_Click stored them.
  const vb::DateTime day = vb::CDate(vb::Variant(item->Text()));
  if (!Cls_Monetary().Delete(item->Tag().text_or_empty(), day)) {
    ui::MsgBox("A cotação não foi excluída.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
}

void frmQuotation_Maintance::tbrQuotation_ButtonClick(const std::string& key) {
  // Compared in capitals, so the case in which the buttons' keys are written does not matter.
  const std::string upper = vb::UCase(key);
  if (upper == "NOVO") {
    // Any instance left over is dropped first, so the dialog does not open with the currency and
    // value of an earlier entry.
    Forms().unload<frmQuotation>();
    Forms().get<frmQuotation>().ShowModal();
    Forms().unload<frmQuotation>();
  } else if (upper == "EXCLUIR") {
    delete_selected();
  }
  // Runs after a cancelled entry or a declined deletion too; the list is then simply read again.
  cmdRefreshGrid_Click();
}

}  // namespace purchasing::quotations
