/*
 * Lets a user overwrite the stored last number of a series. Choosing a series either refuses it by
 * its model and clears the choice, or fills the text box and the up-down control from the store.
 * Saving reads the text box, so the up-down control counts only through what it writes there.
 * Loading and saving both need a selected series, and the new number is written after a user
 * validation, in one transaction with its event.
 */
#include "invoicing/screens/lookups/frmChangeFiscalNumber.h"

#include <algorithm>
#include <cmath>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Voq_Evento.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/lookups/lookup_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

frmChangeFiscalNumber::frmChangeFiscalNumber() : ui::Form("frmChangeFiscalNumber") {
  SetCaption("Alterar Numeração Fiscal");
  txtNumero.SetMaxLength(14);
  ui::Placement(*this)
      .field("Série", cboSerie)
      .row()
      .field("Último Número Impresso", txtNumero)
      .field(updIncrement)
      .done()
      .buttons({cmdOK, cmdClose});
  cboSerie.Click = [this] { cboSerie_Click(); };
  // Acts on the user's steps; filling_ is raised while cboSerie_Click sets the value itself. The
  // cast drops the decimals std::to_string prints for a double: 1234, not 1234.000000.
  updIncrement.Change = [this] {
    if (filling_) return;
    txtNumero.SetText(std::to_string(static_cast<long long>(updIncrement.Value())));
  };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdClose.Click = [this] { Unload(); };
}

// When the first series is one that cboSerie_Click refuses, its warning appears during loading and
// the form opens with nothing selected.
void frmChangeFiscalNumber::Form_Load() {
  ui::BusyPointer busy;
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  // Each selection runs the series' checks, as a user's choice does.
  if (cboSerie.ListCount() > 0) cboSerie.SetListIndex(0);
}

// The code is the first two characters of the entry, trimmed, so a one-character code followed by
// a blank yields that single character. No selection yields an empty string.
std::string frmChangeFiscalNumber::series() const {
  return cboSerie.ListIndex() < 0 ? std::string() : vb::Trim(vb::Left(cboSerie.Text(), 2));
}

void frmChangeFiscalNumber::cboSerie_Click() {
  // The refusals below set the index to -1; should that raise Click again, the nested call ends
  // here.
  if (cboSerie.ListIndex() < 0) return;
  const std::string model = lookups::series_model(series());
  if (model == "55" || model == "65" || model == "59") {
    ui::MsgBox(
        "A série selecionada possui sequenciamento baseado no último documento emitido, "
        "não sendo possível manipulá-lo.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    cboSerie.SetListIndex(-1);
    return;
  }
  if (model == "2D") {
    ui::MsgBox(
        "A série selecionada possui numeração fornecida pelo equipamento emissor fiscal, "
        "não sendo possível manipulá-lo.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    cboSerie.SetListIndex(-1);
    return;
  }
  txtNumero.SetText(lookups::printed_number(series()).value_or("0"));
  // The up-down control follows the number the text begins with, held at its maximum.
  const double leading = std::floor(vb::Val(vb::Trim(txtNumero.Text())));
  // Without the flag the Change handler would rewrite the text: a stored 0000001234 would turn
  // into 1234, and a number above kMaximum into 99999999.
  filling_ = true;
  updIncrement.SetValue(std::clamp(leading, 0.0, kMaximum));
  filling_ = false;
}

void frmChangeFiscalNumber::cmdOK_Click() {
  if (cboSerie.ListIndex() < 0) return;
  // Kept until the event is written, because ValidateUserPkey supplies the user named in its text.
  Cls_Security security;
  if (!security.ValidateUser(false, "")) return;
  const std::string value = Voq_Proc::ZeroFill(vb::Trim(txtNumero.Text()), 10);
  long affected = 0;
  try {
    // The change and who confirmed it are recorded together.
    Marn_Generic::TransactionScope tx(Name() + ".cmdOK_Click()");
    affected = lookups::save_printed_number(
        series(), value, "Ultimo Numero de Nota Impressa na Serie " + cboSerie.Text());
    Cls_Voq_Evento().Criar_Evento(7, 1, "Numeração Fiscal Alterada", Name(), "VOQ_Setting",
                                  "FIOU" + series() + "_ACTU_NUMBER", value,
                                  "Validado por: " + security.ValidateUserPkey());
    // Reached only when both calls returned. An exception from either skips it, shows the message
    // and leaves the form open with the typed number.
    tx.commit();
  } catch (const std::exception& e) {
    ui::MsgBox(std::string("0: ") + e.what(), ui::vbCritical, core::kAppTitle);
    return;
  }
  if (affected > 0) ui::MsgBox("Alteração concluída!", ui::vbInformation, core::kAppTitle);
  Unload();
}

}  // namespace invoicing
