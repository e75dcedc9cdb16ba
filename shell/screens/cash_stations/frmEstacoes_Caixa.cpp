#include "shell/screens/cash_stations/frmEstacoes_Caixa.h"

#include <exception>
#include <string>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "shell/cash_stations/cash_desk_store.h"

namespace {

constexpr int kPadRight = 1;

// "bank | name" in 25 characters, " | " account code in 10, " | " owner in 20, then "|".
std::string account_entry(const shell::CashDeskAccountChoice& a) {
  return Voq_Proc::PadText(a.bank_code + " | " + a.bank_name, 25, kPadRight) + " | " +
         Voq_Proc::PadText(a.account_code, 10, kPadRight) + " | " +
         Voq_Proc::PadText(a.owner_name, 20, kPadRight) + "|";
}

}  // namespace

frmEstacoes_Caixa::frmEstacoes_Caixa() : ui::Form("frmEstacoes_Caixa") {
  SetCaption(shell::kCashDesksTitle);
  cboBank_Account.SetFontName("Courier New");
  ui::Placement(*this)
      .wide(lblHelp)
      .wide(rptEstacoes)
      .field(lblComp_Name, txtComp_Name)
      .field(lblDesc, txtDesc)
      .field(lblBank_Account, cboBank_Account)
      .buttons({cmdAdd, cmdRemove, cmdFechar});
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmEstacoes_Caixa::Form_Load() {
  Voq_Proc::CenterForm(*this);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptEstacoes.SetWatermark(logo->Picture(), 20);
  }
  LoadStations();
  fill_accounts();
}

void frmEstacoes_Caixa::LoadStations() {
  rptEstacoes.Records().DeleteAll();
  if (rptEstacoes.Columns().Count() == 0) {
    rptEstacoes.Columns().Add(kStation, "Estação", 123);
    rptEstacoes.Columns().Add(kDescription, "Descrição", 181);
    rptEstacoes.Columns().Add(kAccount, "Conta Corrente", 269);
    rptEstacoes.Columns().Add(kKey, "", 0, false).SetVisible(false);
  }
  for (const shell::CashDeskStation& s : shell::cash_desk_stations()) {
    Cls_CodeJock_Report row;
    row.AddItem(kStation, s.workstation);
    row.AddItem(kDescription, s.description);
    row.AddItem(kAccount, s.account_owner);
    row.AddItem(kKey, s.key);
    row.UpdateItem(rptEstacoes);
  }
  rptEstacoes.Populate();
}

void frmEstacoes_Caixa::fill_accounts() {
  cboBank_Account.Clear();
  for (const shell::CashDeskAccountChoice& a : shell::cash_desk_account_choices())
    ui::add_keyed(cboBank_Account, account_entry(a), a.key);
}

bool frmEstacoes_Caixa::validate() {
  Cls_Security security;
  if (vb::Trim(txtComp_Name.Text()).empty())
    security.AddPendencia(shell::kInvalidStationName, Especie_Nao_Permitido);
  if (vb::Trim(txtDesc.Text()).empty())
    security.AddPendencia(shell::kInvalidStationDesc, Especie_Nao_Permitido);
  if (cboBank_Account.ListIndex() < 0)
    security.AddPendencia(shell::kInvalidStationAccount, Especie_Nao_Permitido);
  if (security.CountPendencias() == 0) return true;
  std::string seev;
  security.VerifyPendencias(shell::kCashDesksTitle, vb::Trim(txtComp_Name.Text()), "", seev);
  return false;
}

void frmEstacoes_Caixa::cmdAdd_Click() {
  if (!validate()) return;
  for (;;) {
    try {
      shell::add_cash_desk_station(txtComp_Name.Text(), txtDesc.Text(),
                                   ui::selected_key(cboBank_Account));
      break;
    } catch (const ui::EndProgram&) {
      throw;
    } catch (const std::exception&) {
      // Nothing was written; the fields keep what was typed.
      if (Marn_Generic::HandleError(true, false, "frmEstacoes_Caixa.cmdAdd_Click()") !=
          Marn_Generic::kErrorRetry)
        return;
    }
  }
  LoadStations();
  txtComp_Name.SetText("");
  txtDesc.SetText("");
  cboBank_Account.SetListIndex(-1);
}

void frmEstacoes_Caixa::cmdRemove_Click() {
  if (rptEstacoes.SelectedRows().Count() == 0) return;
  const ui::ReportRecord* station = rptEstacoes.SelectedRows().Row(0).Record();
  if (station == nullptr) return;  // a group line
  const std::string key = station->Item(kKey).Value().text_or_empty();
  if (ui::MsgBox(shell::kRemoveStationQuestion, ui::vbYesNo + ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  for (;;) {
    try {
      shell::remove_cash_desk_station(key);
      break;
    } catch (const ui::EndProgram&) {
      throw;
    } catch (const std::exception&) {
      if (Marn_Generic::HandleError(true, false, "frmEstacoes_Caixa.cmdRemove_Click()") !=
          Marn_Generic::kErrorRetry)
        return;
    }
  }
  LoadStations();
}

void frmEstacoes_Caixa::cmdFechar_Click() { Unload(); }
