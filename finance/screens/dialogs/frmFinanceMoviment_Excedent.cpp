/*
 * Asks where a surplus goes and leaves the answer in its own controls. Loading fills the account
 * and interest lists and picks defaults. Clicking an option explains its effect and quotes the
 * difference shown in the panel, which the caller must therefore fill beforehand. Confirming and
 * cancelling both record the outcome and hide the form instead of unloading it, so its controls
 * stay readable.
 */
#include "finance/screens/dialogs/frmFinanceMoviment_Excedent.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/dialogs/movement_dialog_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kNoInterest = "<< NENHUM MOVIMENTO DE JUROS ENCONTRADO>>";

std::string last_key(const std::string& entry, long width) {
  return vb::Trim(vb::Right(entry, width));
}

}  // namespace

frmFinanceMoviment_Excedent::frmFinanceMoviment_Excedent()
    : ui::Form("frmFinanceMoviment_Excedent") {
  SetCaption("Movimento Maior que Valor Líquido");
  lblHelp.SetCaption(std::string(10, ' ') + "<< SELECIONA UMA DAS OPÇÃOS ABAIXO >>");
  ui::Placement form(*this);
  form.wide(lblExplicacao)
      .wide(fraDiferenca)
      .wide(fraOpcoes)
      .wide(lblHelp)
      .buttons({cmdOk, cmdCancelar});
  ui::Placement(fraDiferenca).field(panDiferenca);
  ui::Placement options(fraOpcoes);
  options.field(optCredito)
      .field(optTroco)
      .field("Conta Caixa:", cboBank_Account)
      .field(optJaLancado)
      .field(optMulta)
      .field(optJuros)
      .field("Código de Juros:", cboJuros);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  optCredito.Click = [this] {
    help(
        "será lançado como um CRÉDITO AO CLIENTE e estará disponível, por exemplo, para "
        "abatimento em um próximo faturamento, onde o crédito ou uma parcela dele poderá ser "
        "abatida como desconto.");
  };
  optTroco.Click = [this] {
    help(
        "será lançado como um débito na conta corrente configurada como CONTA CAIXA. É útil "
        "quando não se utiliza o módulo de Caixa do sistema e, portanto, os trocos não estão "
        "sendo controlados no ato do recebimento.");
  };
  optJaLancado.Click = [this] {
    help(
        "será IGNORADO. O sistema realizará a baixa do título original no seu valor líquido "
        "integral, desprezando o valor excedente.");
  };
  optMulta.Click = [this] {
    help(
        "será lançado como um NOVO TÍTULO de multa e em seguida o mesmo será baixado utilizando "
        "o mesmo código de baixa do título original. Este segundo título não terá relação com o "
        "original, será totalmente independente.");
  };
  optJuros.Click = [this] {
    help(
        "será lançado como uma MOVIMENTAÇÃO FINANCEIRO DE AUMENTO POR JUROS no título original, "
        "embutindo o juros no seu valor líquido. Em seguida o título será baixado normalmente, "
        "conforme movimento de baixa selecionado.");
  };
}

void frmFinanceMoviment_Excedent::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const std::string& e :
       finance::dialogs::code_entries(finance::dialogs::CodeList::Interest, false))
    cboJuros.AddItem(e);
  const std::string cash =
      vb::UCase(vb::Trim(Marn_Generic::GetSetting("SELLER_BANK_ACCOUNT_CASH")));
  for (const finance::dialogs::KeyedEntry& a : finance::dialogs::bank_accounts()) {
    // The key rides at the end of the entry behind 200 blanks, which push it out of sight. For the
    // key 12, last_key takes 28 blanks and 12 from the last 30 characters and trims them to 12; a
    // key must fit in 30.
    cboBank_Account.AddItem(a.text + std::string(200, ' ') + a.key);
    // The first account matching the setting wins, selected by the index just added (third entry:
    // count 3, index 2). Without a match nothing is selected, and cmdOk_Click refuses the change
    // option until an account is picked.
    if (cboBank_Account.ListIndex() == -1 && !cash.empty() && vb::UCase(a.key) == cash)
      cboBank_Account.SetListIndex(cboBank_Account.ListCount() - 1);
  }
  if (cboJuros.ListCount() == 0) {
    cboJuros.AddItem(kNoInterest);
    optJuros.SetEnabled(false);
  }
  cboJuros.SetListIndex(0);
}

std::string frmFinanceMoviment_Excedent::chosen_account() const {
  if (cboBank_Account.ListIndex() < 0) return {};
  return last_key(cboBank_Account.List(cboBank_Account.ListIndex()), 30);
}

// The option handlers give only the end of the sentence. The difference is read at the click, so a
// later change of the panel does not reach the text.
void frmFinanceMoviment_Excedent::help(const char* explanation) {
  lblHelp.SetCaption("O valor de " + panDiferenca.Caption() + " " + explanation);
}

// Only the change option needs an account. Interest has no check here because Form_Load has
// selected a code or disabled the option.
void frmFinanceMoviment_Excedent::cmdOk_Click() {
  if (!optCredito.Value() && !optTroco.Value() && !optJaLancado.Value() && !optMulta.Value() &&
      !optJuros.Value()) {
    ui::MsgBox("Especifique o destino da diferença primeiro.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (optTroco.Value() && cboBank_Account.ListIndex() < 0) {
    ui::MsgBox("Selecione a CONTA CAIXA primeiro.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  sucess_ = true;
  Hide();
}

// Resets the flag as well, in case the same form was confirmed earlier and shown again.
void frmFinanceMoviment_Excedent::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

// When the helper takes the unload for the close box, it counts as Cancelar; other unloads leave
// the flag as it is.
void frmFinanceMoviment_Excedent::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdCancelar_Click();
}
