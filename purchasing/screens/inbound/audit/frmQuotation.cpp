/*
 * Takes a currency, a day and a value from the user and stores them as that day's exchange rate.
 * The save runs in a fixed order: VerificaDados checks the fields, the Insert right is asked, and
 * the existence of a rate for the day then decides between replace and add_new. Replacing needs
 * the user's consent and the Edit right as well, and leaves the costs alone; add_new goes on to
 * recalculate_costs. A missing right or a failed replacement returns before the form unloads, so
 * the typed values stay on screen.
 */
#include "purchasing/screens/inbound/audit/frmQuotation.h"

#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/money/Cls_Monetary.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/quotation_costs.h"
#include "purchasing/inbound/audit/quotation_rights.h"
#include "purchasing/screens/inbound/audit/currency_entries.h"

namespace purchasing::quotations {

namespace {

constexpr const char* kNotSaved =
    "A cotação não foi gravada. Outra estação pode ter registrado uma cotação para esta "
    "Moeda / Data; atualize a lista e tente novamente.";

// The typed value as money; none when it is not a number or does not fit.
std::optional<vb::Currency> typed_value(const std::string& text) {
  try {
    return vb::parse_currency(vb::Trim(text));
  } catch (...) {
    return std::nullopt;
  }
}

void refuse(const char* text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmQuotation::frmQuotation() : ui::Form("frmQuotation") {
  SetCaption("Inserir nova Cotação");
  dtpDataCotacao.SetFormat(ui::dtpCustom);
  dtpDataCotacao.SetCustomFormat("dd/MM/yyyy");
  txtValor.SetMaxLength(20);
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdClose.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.wide(fraCotacao);
  ui::Placement(fraCotacao)
      .field("Unid. Monetária", cboUnidMonetaria)
      .field("Data Cotação", dtpDataCotacao)
      .field("Valor", txtValor);
  form.buttons({cmdSave, cmdClose});
}

void frmQuotation::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpDataCotacao.SetValue(vb::Date());
  CarregaUnidadesMonetarias(cboUnidMonetaria, false);
}

bool frmQuotation::VerificaDados() {
  // The failures are gathered and shown in one message, so the user can correct the fields
  // together instead of one for each attempt.
  std::string failures;
  if (ui::selected_key(cboUnidMonetaria).empty()) failures += "- Unidade Monetária\n";
  const std::optional<vb::Currency> value = typed_value(txtValor.Text());
  if (!value) {
    failures += "- Valor\n";
  } else if (*value <= vb::Currency()) {
    // A rate is the price of one unit of the currency: zero or less would zero or turn the
    // costs worked out from it.
    failures += "- Valor (deve ser maior que zero)\n";
  }
  if (failures.empty()) return true;
  ui::MsgBox("Erros encontrados: \n" + failures, ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
  return false;
}

void frmQuotation::cmdSave_Click() {
  if (!VerificaDados()) return;
  const std::string currency = ui::selected_key(cboUnidMonetaria);
  // The time of day is cut off so that the lookup, the delete and the add work on the same day.
  const vb::DateTime day = dtpDataCotacao.Date().date_part();
  // Reading the optional unchecked relies on VerificaDados having just parsed the same text; the
  // call above must stay first.
  const vb::Currency value = *typed_value(txtValor.Text());
  if (!may_change_quotations(QuotationRight::Insert)) return refuse(kNoInsertText);
  if (Cls_Monetary().HasQuotation(currency, day)) {
    if (ui::MsgBox("Já existe uma cotação para esta Moeda / Data. Deseja substituir ? ",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes) {
      // Asked only once the user has agreed to replace, since a new rate needs no more than the
      // Insert right.
      if (!may_change_quotations(QuotationRight::Edit)) return refuse(kNoEditText);
      if (!replace(currency, day, value)) return refuse(kNotSaved);
    }
  } else {
    add_new(currency, day, value);
  }
  Unload();
}

bool frmQuotation::replace(const std::string& currency, vb::DateTime day, vb::Currency value) {
  Cls_Monetary monetary;
  Marn_Generic::TransactionScope tx("frmQuotation.cmdSave_Click()");
  // The old rate goes first, and a failed Delete skips the Add. Returning here leaves the
  // transaction uncommitted, so the old rate remains.
  if (!monetary.Delete(currency, day) || !monetary.Add(currency, day, value)) return false;
  try {
    tx.commit();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void frmQuotation::add_new(const std::string& currency, vb::DateTime day, vb::Currency value) {
  if (!Cls_Monetary().Add(currency, day, value)) return refuse(kNotSaved);
  // The rate is already stored when this is asked: answering No does not undo it.
  const bool update_cost =
      ui::MsgBox(
          "Cotação Registrada.\n\nDeseja recalcular o custo de todas das mercadorias "
          "importadas com esta moeda?",
          ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
  // Called whatever the answer, which is handed on as update_cost. NoRate is the one outcome told
  // to the user.
  if (recalculate_costs(currency, kCostSource, update_cost) == CostRecalculation::NoRate) {
    ui::MsgBox("Esta moeda não tem cotação até a data de hoje: os custos não foram recalculados.",
               ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  }
}

}  // namespace purchasing::quotations
