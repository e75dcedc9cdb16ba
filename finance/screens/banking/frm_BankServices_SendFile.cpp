/*
 * Lets the user confirm which of the titles handed in by the caller go into a CNAB remittance for
 * a chosen account. Form_Load fills the account list but leaves the grid with its header; choosing
 * an account checks each title against it and builds the rows. Grid row r, mvarTitulos[r - 1] and
 * colours_[r - 1] describe the same title, and the click, total and generate steps rely on that.
 * The marks in column 0 drive the totals and the final selection. Generating leaves the account,
 * the kept titles and a true mvarEfetuouOperacao for the caller; a plain exit leaves the flag
 * false.
 */
#include "finance/screens/banking/frm_BankServices_SendFile.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/banking/cnab_parameters_store.h"
#include "finance/banking/remittance_text.h"
#include "finance/screens/titles/title_openers.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

int box(const std::string& text, int buttons) { return ui::MsgBox(text, buttons, core::kAppTitle); }

}  // namespace

frm_BankServices_SendFile::frm_BankServices_SendFile()
    : ui::Form("frm_BankServices_SendFile"), store_(Session().Connection()) {
  SetCaption("Envio de Dados de Cobrança - Padrão CNAB 400");
  lblInfo.SetCaption(
      "Confirme os títulos de cobrança a serem enviados para o Banco, conforme resumo "
      "apresentado abaixo, e sem seguida clique em \"Gerar Arquivo\". Se algum título possuir "
      "impedimento ou observações, ele será destacado com cores informativas.");
  panAviso.SetCaption(
      "Selecione o Banco e a Conta Corrente vinculados a esse envio para que o sistema possa "
      "validar os títulos selecionados.");
  lblAprovado.SetCaption("Título Aceito para envio");
  lblAprovado.SetBackColor(kAccepted);
  lblPendente.SetCaption("Título Aguardando Intervenção do Usuário");
  lblPendente.SetBackColor(kPending);
  lblRecusado.SetCaption("Título Não Aceito para envio");
  lblRecusado.SetBackColor(kRefused);
  flxTitulos.SetFixedRows(1);
  flxTitulos.SetFixedCols(0);
  // The order of this table fixes the column numbers used by the other methods: 0 holds the mark,
  // 5 the state and 6 the title's key, hidden by its zero width.
  const struct {
    const char* header;
    int width;
    int alignment;
  } columns[] = {{"Sel", 350, ui::flexAlignCenterBottom},
                 {"Documento", 1300, ui::flexAlignLeftTop},
                 {"Sacado", 3000, ui::flexAlignLeftTop},
                 {"Vencimento", 1200, ui::flexAlignCenterTop},
                 {"Valor Liquido", 1200, ui::flexAlignRightTop},
                 {"Posição do Título", 4400, ui::flexAlignCenterTop},
                 {"", 0, ui::flexAlignLeftTop}};
  // The 7 has to match both the table above and the column count given to flxTitulos in the class.
  for (int c = 0; c < 7; ++c) {
    flxTitulos.SetTextMatrix(0, c, columns[c].header);
    flxTitulos.SetColWidth(c, columns[c].width);
    flxTitulos.SetColAlignment(c, columns[c].alignment);
  }
  cboBank_Account.Click = [this] { cboBank_Account_Click(); };
  flxTitulos.Click = [this] { flxTitulos_Click(); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdGerarArquivo.Click = [this] { cmdGerarArquivo_Click(); };
  cmdSair.Click = [this] { Unload(); };

  ui::Placement form(*this);
  form.wide(lblInfo).wide(fraContas).wide(panAviso).wide(flxTitulos);
  form.row().field(lblAprovado).field(lblPendente).field(lblRecusado).done();
  form.row().field("Qtde de Títulos:", panQtdTitulos).field("Total:", panTotal).done();
  form.wide(fraLocal).buttons({cmdDetalhes, cmdGerarArquivo, cmdSair});
  ui::Placement(fraContas).wide(cboBank_Account);
  // The folder runs to the frame's right edge: a path is seldom short.
  ui::Placement(fraLocal).row().field(cmdBrowse).field(panPath);
}

void frm_BankServices_SendFile::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Reset on load, so that a result left by an earlier showing of the same instance is not taken
  // for a new one.
  mvarEfetuouOperacao = false;
  // Just the header row: a title's state depends on the account, so the titles wait for
  // cboBank_Account_Click.
  flxTitulos.SetRows(1);
  Carregar_Contas();
}

// Adds one list entry and one key per account in the same pass, so that list position i stands for
// account_keys_[i]. Sorting the combo box, or adding to one of the two alone, would make the
// screen work on the wrong account.
void frm_BankServices_SendFile::Carregar_Contas() {
  cboBank_Account.Clear();
  account_keys_.clear();
  for (const SendAccount& a : store_.send_accounts()) {
    cboBank_Account.AddItem(Voq_Proc::PadText(a.bank_code + " | " + a.bank_desc, 25, 1) + " | " +
                            Voq_Proc::PadText(a.code, 10, 1) + " | " +
                            Voq_Proc::PadText(a.owner, 20, 1));
    account_keys_.push_back(a.key);
  }
}

// Turns the list position into the account's key. A negative or out-of-range index gives an empty
// string, which the callers treat as no account chosen.
std::string frm_BankServices_SendFile::chosen_account() const {
  const int i = cboBank_Account.ListIndex();
  return i >= 0 && i < static_cast<int>(account_keys_.size()) ? account_keys_[i] : std::string();
}

// Each choice of account rebuilds the whole grid, so marks the user changed by hand under the
// previous account are lost.
void frm_BankServices_SendFile::cboBank_Account_Click() {
  const std::string key = chosen_account();
  if (key.empty()) return;
  const std::optional<AccountHeader> account = store_.account(key);
  panPath.SetCaption(with_slash(account ? account->path : ""));
  panAviso.SetVisible(false);
  Carregar_Titulos(key);
}

// Finds the account's bank, picks the parameter name that belongs to that bank and reads its value
// for this account. An unknown account or a bank outside the four codes gives false; "s" and "S"
// both count as yes.
bool frm_BankServices_SendFile::Conta_Imprime_Boleto_Local(const std::string& bacc_pkey) {
  const std::optional<AccountHeader> account = store_.account(bacc_pkey);
  if (!account) return false;
  const char* key = account->bank_code == "033"   ? "bnp_400_PrintBoletoLocal"
                    : account->bank_code == "001" ? "bb_400_PrintBoletoLocal"
                    : account->bank_code == "237" ? "bdc_400_PrintBoletoLocal"
                    : account->bank_code == "341" ? "itau_400_PrintBoletoLocal"
                                                  : nullptr;
  // Banks without a parameter of their own never print their boletos here.
  return key && vb::UCase(CnabParametersStore(Session().Connection()).value(bacc_pkey, key)) == "S";
}

// Judges every title of mvarTitulos against the account and rewrites the grid from it. The caller
// of the form must have filled mvarTitulos before an account is chosen; an empty list leaves the
// header and zero totals.
void frm_BankServices_SendFile::Carregar_Titulos(const std::string& bacc_pkey) {
  ui::BusyPointer busy;
  // Asked once before the loop because the answer depends on the account, not on the title.
  const bool local = Conta_Imprime_Boleto_Local(bacc_pkey);
  const vb::DateTime today = vb::Date();
  flxTitulos.SetRows(1 + static_cast<int>(mvarTitulos.size()));
  // Sized together with the rows, since flxTitulos_Click uses this size as its limit for a valid
  // row.
  colours_.assign(mvarTitulos.size(), kAccepted);
  for (size_t i = 0; i < mvarTitulos.size(); ++i) {
    const cls_Bank_Services_Tore& t = mvarTitulos[i];
    const int row = static_cast<int>(i) + 1;
    const TitleCheck check = store_.check(t.Tore_Pkey);
    std::string state;
    ui::Color colour = kAccepted;
    // The first test that applies decides, so a title both overdue and settled reads "Vencido". A
    // missing due date counts as overdue, and so does a title due today: the earliest accepted due
    // date is tomorrow. The last two tests matter just for accounts whose boletos are printed
    // locally.
    if (!t.due || *t.due <= today) {
      state = "Vencido", colour = kRefused;
    } else if (t.net <= vb::Currency()) {
      state = "Quitado", colour = kRefused;
    } else if (!check.collection) {
      state = "Não é Cobrança", colour = kRefused;
    } else if (check.awaiting_return) {
      state = "Aguardando Retorno", colour = kPending;
    } else if (local && check.our_number.empty()) {
      state = "Boleto Local Não Impresso (Falta Nosso Número)", colour = kRefused;
    } else if (local && check.boleto_account != bacc_pkey) {
      state = "Boleto vinculado a outra Conta Corrente", colour = kRefused;
    }
    // ExpireDate is split when it has exactly six characters, so "150324" is shown as "15/03/24";
    // text of another length is shown as it is.
    const std::string& d = t.ExpireDate;
    // Accepted titles start marked; pending and refused ones start unmarked.
    flxTitulos.SetTextMatrix(row, 0, colour == kAccepted && state.empty() ? "x" : "");
    flxTitulos.SetTextMatrix(row, 1, t.Docu_numb);
    flxTitulos.SetTextMatrix(row, 2, t.Customer_Desc);
    flxTitulos.SetTextMatrix(
        row, 3, d.size() == 6 ? d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2) : d);
    flxTitulos.SetTextMatrix(row, 4, vb::Format(vb::Variant(t.net), "Standard"));
    flxTitulos.SetTextMatrix(row, 5, state);
    flxTitulos.SetTextMatrix(row, 6, t.Tore_Pkey);
    // Cell colour and bold act on the current cell, so the row and column are moved before each
    // call. Column 0 is left out and keeps its own background.
    flxTitulos.SetRow(row);
    for (int c = 1; c <= 6; ++c) {
      flxTitulos.SetCol(c);
      flxTitulos.SetCellBackColor(colour);
    }
    flxTitulos.SetCol(5);
    flxTitulos.SetCellFontBold(true);
    colours_[i] = colour;
  }
  Atualizar_Totais();
}

// Toggles the mark when column 0 of a title row is clicked. Removing a mark needs no question;
// setting one depends on the row's colour: a pending title needs the user's yes, a refused one is
// turned down with a message and an accepted one is marked at once.
void frm_BankServices_SendFile::flxTitulos_Click() {
  const int row = flxTitulos.Row();
  if (flxTitulos.Col() != 0 || row < 1 || row > static_cast<int>(colours_.size())) return;
  if (vb::Trim(flxTitulos.TextMatrix(row, 0)) == "x") {
    flxTitulos.SetTextMatrix(row, 0, "");
  } else if (colours_[row - 1] == kPending) {
    if (box("Atenção,\r\nDeseja enviar o título: '" + flxTitulos.TextMatrix(row, 1) +
                "' ?\r\nPosição do Título: " + flxTitulos.TextMatrix(row, 5),
            ui::vbYesNo | ui::vbExclamation) == ui::vbYes)
      flxTitulos.SetTextMatrix(row, 0, "x");
  } else if (colours_[row - 1] == kRefused) {
    box("Não é possível enviar este título. Verifique a posição do título.",
        ui::vbOKOnly | ui::vbCritical);
  } else {
    flxTitulos.SetTextMatrix(row, 0, "x");
  }
  // Run after every path above, even when the mark did not change, so the panels agree with the
  // grid.
  Atualizar_Totais();
}

// Recounts from the marks in the grid instead of adjusting a running figure. With net values of
// 100, 250 and 40 and the second unmarked, it shows 2 titles and 140.
void frm_BankServices_SendFile::Atualizar_Totais() {
  int count = 0;
  vb::Currency total;
  for (int row = 1; row < flxTitulos.Rows(); ++row) {
    if (vb::Trim(flxTitulos.TextMatrix(row, 0)) != "x") continue;
    ++count;
    // Row 0 is the header, hence the shift by one into mvarTitulos.
    total += mvarTitulos[row - 1].net;
  }
  panQtdTitulos.SetCaption(std::to_string(count));
  panTotal.SetCaption(vb::Format(vb::Variant(total), "Standard"));
}

// The folder belongs to an account, so one must be chosen before the dialog opens. Cancelling the
// dialog changes nothing.
void frm_BankServices_SendFile::cmdBrowse_Click() {
  const std::string key = chosen_account();
  if (key.empty()) {
    box("Selecione a conta em operação primeiro.", ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = "Local para Geração do Arquivo";
  const std::optional<std::string> folder = ui::host().file_dialog(request);
  if (!folder || folder->empty()) return;
  if (box("Deseja manter este caminho como o padrão nas próximas remessas desta conta? (as "
          "demais contas não serão afetadas)",
          ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return;
  panPath.SetCaption(with_slash(*folder));
  // Stores the caption just set, so the text on screen and the account's saved path are the same.
  store_.save_path(key, panPath.Caption());
}

void frm_BankServices_SendFile::cmdDetalhes_Click() {
  const int row = flxTitulos.RowSel();
  if (row < 1 || row >= flxTitulos.Rows()) return;
  // Column 6 carries the title's key, put there by Carregar_Titulos.
  titles::show_receivable(flxTitulos.TextMatrix(row, 6));
}

void frm_BankServices_SendFile::cmdGerarArquivo_Click() {
  const std::string key = chosen_account();
  if (key.empty()) {
    box("Selecione uma conta corrente que possua serviço bancário configurado no sistema.",
        ui::vbOKOnly | ui::vbInformation);
    return;
  }
  // Collected into a separate list because mvarTitulos must keep its row order while the grid is
  // being read. The key comparison drops a row whose hidden key no longer agrees with the title at
  // that position.
  std::vector<cls_Bank_Services_Tore> kept;
  for (int row = 1; row < flxTitulos.Rows(); ++row)
    if (vb::Trim(flxTitulos.TextMatrix(row, 0)) == "x" &&
        mvarTitulos[row - 1].Tore_Pkey == flxTitulos.TextMatrix(row, 6))
      kept.push_back(mvarTitulos[row - 1]);
  if (kept.empty()) {
    box("Nenhum título está relacionado para o envio.", ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  // The results are set before Unload, once nothing can refuse the request any more.
  mvarEfetuouOperacao = true;
  mvarBacc_Pkey = key;
  // Replaces the full list with the marked titles: five titles with two marked leave two. From
  // here on the grid rows no longer match mvarTitulos, so no grid method may run after this line.
  mvarTitulos = std::move(kept);
  Unload();
}

}  // namespace finance::banking
