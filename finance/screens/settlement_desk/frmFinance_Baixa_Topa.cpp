/*
 * Shows one editable amount per counterpart cash-flow account and hands the filled ones back to
 * the caller. Loading the form rebuilds the rows from the store at zero, so VoqLoad can restore
 * earlier amounts only after that load, and a later reload wipes them. A user's edit is checked
 * and rounded before it enters the cell, then its caption and the total panel are refreshed.
 * Pegar_Retorno reads the same grid cells, so no second copy of the amounts has to be kept in
 * step.
 */
#include "finance/screens/settlement_desk/frmFinance_Baixa_Topa.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "finance/settlement_desk/settlement_desk_store.h"
#include "platform/db/value.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"

namespace {

// An empty cell counts as zero, so a row whose amount was never set adds nothing to the total and
// is not returned.
vb::Currency cell_amount(const ui::ReportRecord& r) {
  const vb::Variant& v = r.Item(frmFinance_Baixa_Topa::kValue).Value();
  return v.is_empty() ? vb::Currency() : vb::CCur(v);
}

}  // namespace

frmFinance_Baixa_Topa::frmFinance_Baixa_Topa() : ui::Form("frmFinance_Baixa_Topa") {
  SetCaption("Baixa Sem Movimentação Bancária - Contrapartida a Pagar");
  panTotal.SetAlignment(ui::vbRightJustify);
  rptTopa.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column, ui::ReportRecordItem&,
                                 vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() != kValue) return;
    if (!vb::IsNumeric(value)) {
      ui::MsgBox("Valor inválido.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      cancel = true;
      return;
    }
    // Rounding happens before the cell takes the value, so the total and the returned amounts work
    // on cents: 10.005 becomes 10.01.
    value = vb::Variant(vb::round_half_away(vb::CCur(value), 2));
  };
  rptTopa.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                ui::ReportRecordItem&) {
    if (column.ItemIndex() != kValue || row.Record() == nullptr) return;
    // Storing the same value again looks redundant, but set_amount also rewrites the caption,
    // which is held apart from the value and would otherwise keep the old text.
    set_amount(*row.Record(), cell_amount(*row.Record()));
    show_total();
  };
  cmdOk.Click = [this] { Hide(); };
  cmdFechar.Click = [this] { Hide(); };
  ui::Placement form(*this);
  form.wide(rptTopa).field("TOTAL:", panTotal).buttons({cmdOk, cmdFechar});
}

void frmFinance_Baixa_Topa::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Carregar_Contas();
  show_total();
}

void frmFinance_Baixa_Topa::Carregar_Contas() {
  rptTopa.Records().DeleteAll();
  rptTopa.Columns().DeleteAll();
  rptTopa.Columns().Add(kGroup, "Grupo", 200).SetEditable(false);
  rptTopa.Columns().Add(kAccount, "Conta Fluxo Caixa", 200).SetEditable(false);
  ui::ReportColumn& value = rptTopa.Columns().Add(kValue, "Valor", 100);
  value.SetAlignment(ui::vbRightJustify);
  value.SetHeaderAlignment(ui::vbRightJustify);
  rptTopa.Columns().Add(kKey, "Cafl_Pkey", 0).SetVisible(false);
  rptTopa.SetAllowEdit(true);
  rptTopa.SetEditOnClick(true);
  for (const finance::settlement::CounterpartAccount& a :
       finance::settlement::counterpart_accounts()) {
    // Items take their column from the order they are added in, so these calls must follow kGroup,
    // kAccount, kValue, kKey. The blank third item is filled by set_amount.
    ui::ReportRecord& r = rptTopa.Records().Add();
    r.AddItem(a.group).SetEditable(false);
    r.AddItem(a.name).SetEditable(false);
    r.AddItem();
    r.AddItem(a.key).SetEditable(false);
    set_amount(r, vb::Currency());
  }
  rptTopa.Populate();
}

void frmFinance_Baixa_Topa::set_amount(ui::ReportRecord& record, vb::Currency value) {
  ui::ReportRecordItem& item = record.Item(kValue);
  item.SetValue(vb::Variant(value));
  item.SetCaption(vb::Format(db::Value(value), "Standard"));
}

vb::Currency frmFinance_Baixa_Topa::Calcular_Total() {
  vb::Currency total;
  for (int i = 0; i < rptTopa.Records().Count(); ++i)
    total += cell_amount(rptTopa.Records().Record(i));
  return total;
}

void frmFinance_Baixa_Topa::show_total() {
  panTotal.SetCaption(vb::Format(db::Value(Calcular_Total()), "Currency"));
}

void frmFinance_Baixa_Topa::VoqLoad(const std::vector<std::string>& objCol_Cafl_Pkey,
                                    const std::vector<vb::Currency>& objCol_Valor) {
  // The two lists are parallel; if their lengths differ, the surplus entries of the longer one are
  // ignored.
  for (std::size_t i = 0; i < objCol_Cafl_Pkey.size() && i < objCol_Valor.size(); ++i) {
    for (int r = 0; r < rptTopa.Records().Count(); ++r) {
      ui::ReportRecord& record = rptTopa.Records().Record(r);
      if (vb::CStr(record.Item(kKey).Value()) != objCol_Cafl_Pkey[i]) continue;
      set_amount(record, vb::round_half_away(objCol_Valor[i], 2));
      break;
    }
  }
  rptTopa.Populate();
  show_total();
}

void frmFinance_Baixa_Topa::Pegar_Retorno(std::vector<std::string>& objCol_Cafl_Pkey,
                                          std::vector<vb::Currency>& objCol_Valor,
                                          vb::Currency& dTotal) {
  objCol_Cafl_Pkey.clear();
  objCol_Valor.clear();
  for (int r = 0; r < rptTopa.Records().Count(); ++r) {
    const ui::ReportRecord& record = rptTopa.Records().Record(r);
    const vb::Currency value = cell_amount(record);
    // Key and value are pushed together, so both lists stay aligned by index, in the shape VoqLoad
    // takes back.
    if (value <= vb::Currency()) continue;
    objCol_Cafl_Pkey.push_back(vb::CStr(record.Item(kKey).Value()));
    objCol_Valor.push_back(value);
  }
  dTotal = Calcular_Total();
}
