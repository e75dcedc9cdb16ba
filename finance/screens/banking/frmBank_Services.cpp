/*
 * Lets the user edit the CNAB parameters of one bank account in a grid. Choosing an account clears
 * the layout and empties the grid; choosing a layout loads the parameters for the current bank,
 * layout and account. rows_ holds the values behind the grid, and edits are copied into it as they
 * are made, so saving reads rows_ and not the controls. save_key_ keeps the account that the rows
 * were loaded for, and saving writes to that account.
 */
#include "finance/screens/banking/frmBank_Services.h"

#include <utility>

#include "core/data/mod_general_trevandolio_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::banking {

// Sets up the grid and connects the controls' events to the methods below. The parameter name
// column is read-only and the value column is free text.
frmBank_Services::frmBank_Services()
    : ui::Form("frmBank_Services"), store_(Session().Connection()) {
  SetCaption("Configurações de Arquivo de Remessa CNAB");
  // Lets the form receive the key before the focused control does, which Form_KeyDown relies on.
  SetKeyPreview(true);
  lblHelp.SetCaption(
      "A listagem abaixo exibe os parâmetros disponíveis para geração de arquivo de cobrança a "
      "ser remetido ao banco.");
  perBanco.SetCodeWidth(3);
  cefParameters.SetFixedRows(1);
  cefParameters.SetFixedCols(0);
  cefParameters.SetTextMatrix(0, 0, "Parâmetro");
  cefParameters.SetTextMatrix(0, 1, "Valor");
  cefParameters.SetColWidth(0, 6000);
  cefParameters.SetColWidth(1, 3300);
  cefParameters.SetColEdit(0, ui::CellEdit::None);
  cefParameters.SetColEdit(1, ui::CellEdit::Free);
  // A value may be changed but not emptied by editing.
  cefParameters.ValidateCell = [](int, int, std::string& text, bool& accept) {
    accept = !text.empty();
  };
  // Grid row 0 is the header, so grid row 1 belongs to rows_[0]. The range check keeps an edit
  // outside the loaded parameters from touching the vector.
  cefParameters.AfterEdit = [this](int row, int col) {
    if (col == 1 && row >= 1 && row <= static_cast<int>(rows_.size()))
      rows_[row - 1].value = cefParameters.TextMatrix(row, 1);
  };
  perBanco.Search = [this](std::string& key, bool& found, int mode) {
    bank_search(key, found, mode);
  };
  perContaCorrente.Search = [this](std::string& key, bool& found, int mode) {
    account_search(key, found, mode);
  };
  cboTipoCNAB.Click = [this] { Carregar_Parametros(false); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };

  ui::Placement form(*this);
  form.field("Banco", perBanco).field("C/C", perContaCorrente).field("Tipo CNAB", cboTipoCNAB);
  form.wide(lblHelp).wide(cefParameters).buttons({cmdSalvar, cmdCancelar});
}

// With no account preset, only the layout list is filled. Otherwise the bank is looked up by the
// first five characters of the account key, then the account by the whole key.
void frmBank_Services::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboTipoCNAB.Clear();
  cboTipoCNAB.AddItem("240");
  cboTipoCNAB.AddItem("400");
  if (PkeyBankService.empty()) return;
  if (const auto bank = store_.bank("", PkeyBankService.substr(0, 5))) {
    perBanco.SetCode(bank->code);
    perBanco.SetDescription(bank->desc);
    perBanco.SetKey(bank->key);
  }
  if (const auto account = store_.account(PkeyBankService, "", "")) {
    perContaCorrente.SetCode(account->code);
    perContaCorrente.SetDescription(account->owner);
    perContaCorrente.SetKey(account->key);
  }
  // The layout is selected last, so a load started by its Click finds the bank and account keys
  // already in place. A TipoCNAB that matches neither entry leaves the layout unchosen.
  for (int i = 0; i < cboTipoCNAB.ListCount(); ++i)
    if (cboTipoCNAB.List(i) == TipoCNAB) cboTipoCNAB.SetListIndex(i);
}

// The lookup runs at once, and the description it leaves tells whether the code was found: a blank
// one keeps the focus where it is. Clearing KeyCode stops Enter from being handled again by the
// control. On other controls Enter passes through unchanged.
void frmBank_Services::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode != ui::vbKeyReturn) return;
  const std::pair<ui::CodeDescription*, ui::Control*> chain[] = {{&perBanco, &perContaCorrente},
                                                                 {&perContaCorrente, &cboTipoCNAB}};
  for (const auto& [field, next] : chain) {
    if (ActiveControl() != field) continue;
    field->RaiseLookup(ui::kLookupCode);
    if (!vb::Trim(field->Description()).empty()) Voq_Proc::SafeSetFocus(next);
    KeyCode = 0;
    return;
  }
}

// Serves both ways of finding a bank: search mode opens the search window and uses the key picked
// there, any other mode looks up the typed code. Closing the window without a choice counts as not
// found, which blanks the description and leaves found as it was.
void frmBank_Services::bank_search(std::string& key, bool& found, int mode) {
  std::optional<CnabParametersStore::Bank> bank;
  if (mode == ui::kLookupSearch) {
    const std::string chosen = forms::search::show_generic("bank", "bank_desc", "bank_pkey");
    if (!chosen.empty()) bank = store_.bank("", chosen);
  } else {
    bank = store_.bank(perBanco.Code(), "");
  }
  perBanco.SetDescription(bank ? bank->desc : "");
  if (!bank) return;
  perBanco.SetCode(bank->code);
  key = bank->key;
  found = true;
}

// Works like bank_search, but also narrows the accounts to the chosen bank and fills in the bank
// from the account found. An account without an owner name is treated as not found.
void frmBank_Services::account_search(std::string& key, bool& found, int mode) {
  std::optional<CnabParametersStore::Account> account;
  // A blank bank code means no bank filter, even if the field still holds the key of an earlier
  // bank.
  const std::string bank_key = vb::Trim(perBanco.Code()).empty() ? "" : perBanco.Key();
  if (mode == ui::kLookupSearch) {
    forms::search::GenericSearch search;
    search.table = "bank_account";
    search.search_field = "bacc_owne_name";
    search.return_field = "bacc_pkey";
    if (!bank_key.empty())
      search.where_clause =
          "bacc_bank_fkey = '" + mod_General_Trevandolio::SqlQuote(bank_key) + "'";
    const std::string chosen = forms::search::show(search);
    if (!chosen.empty()) account = store_.account(chosen, "", "");
  } else {
    account = store_.account("", perContaCorrente.Code(), bank_key);
  }
  if (account && !account->owner.empty()) {
    perContaCorrente.SetCode(account->code);
    perContaCorrente.SetDescription(account->owner);
    // The account decides the bank, so a user may start with the account and have the bank filled
    // in.
    if (const auto bank = store_.bank("", account->bank_key)) {
      perBanco.SetCode(bank->code);
      perBanco.SetDescription(bank->desc);
      perBanco.SetKey(bank->key);
    }
    key = account->key;
    found = true;
  } else {
    perContaCorrente.SetDescription("");
  }
  // A new account empties the layout: the user picks it next.
  perContaCorrente.SetKey(key);
  // Must follow the setting of the account key, because the reload copies that key into save_key_.
  Carregar_Parametros(true);
}

// Rebuilds rows_ and the grid together, so their positions keep matching. With reset the layout is
// deselected first, its text is then empty and no parameters are read, which leaves only the
// header row.
void frmBank_Services::Carregar_Parametros(bool reset) {
  if (reset) cboTipoCNAB.SetListIndex(-1);
  rows_.clear();
  const std::string layout = cboTipoCNAB.Text();
  if (!layout.empty() && !perBanco.Key().empty())
    rows_ = store_.parameters(perBanco.Key(), layout, perContaCorrente.Key());
  // One row more than the parameters, for the header: three parameters make four grid rows.
  cefParameters.SetRows(1 + static_cast<int>(rows_.size()));
  for (size_t i = 0; i < rows_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    cefParameters.SetTextMatrix(row, 0, rows_[i].desc);
    cefParameters.SetTextMatrix(row, 1, rows_[i].value);
    // The colour applies to the current cell, so row and column are selected first; this moves the
    // selection down the grid as the loop runs.
    cefParameters.SetRow(row);
    cefParameters.SetCol(1);
    cefParameters.SetCellBackColor(14737632);
  }
  // The list opens on its first parameter, not scrolled to the last one coloured.
  if (!rows_.empty()) {
    cefParameters.SetRow(1);
    cefParameters.SetTopRow(1);
  }
  // Remembered at load time, so a later change in the account field alone does not redirect the
  // loaded values to another account.
  save_key_ = perContaCorrente.Key();
}

// The account's description is checked as well as its key, because a failed lookup blanks the
// description. A list index of -1 means that no layout is chosen.
bool frmBank_Services::Campos_Validos() const {
  return !perBanco.Key().empty() && !perContaCorrente.Key().empty() &&
         !perContaCorrente.Description().empty() && cboTipoCNAB.ListIndex() >= 0;
}

// Asks for confirmation first, then checks the fields and the user's right; nothing is written
// unless all three pass.
void frmBank_Services::cmdSalvar_Click() {
  if (ui::MsgBox("Confirma alteração dos parâmetros?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (!Campos_Validos()) {
    ui::MsgBox("Informe todos os valores solicitados.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // As with the remittance, having this right forbids the action.
  if (Cls_Security().HasFunctionAcess("BLOQUEAR BOTÃO ALTERAR")) {
    ui::MsgBox("Você não tem permissão para alterar os parâmetros CNAB.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  try {
    const int written = store_.save(save_key_, rows_);
    // Makes the saved values the new baseline. If save throws, this step is skipped and the edits
    // still differ from the loaded values, so the user can try again.
    for (ParameterValue& v : rows_) v.loaded = v.value;
    ui::MsgBox(written ? "Os dados foram salvos com êxito"
                       : "Nenhum valor foi alterado; nada foi gravado.",
               ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  } catch (const std::exception& e) {
    ui::MsgBox(std::string("Os parâmetros não foram gravados.\n\n") + e.what(),
               ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
  }
}

}  // namespace finance::banking
