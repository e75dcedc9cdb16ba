/*
 * Collects the cheques for one line of the settlement desk. A cheque enters by typing, by barcode
 * or by a search among registered ones, and all three ways end in append, which keeps the list
 * rows_ and the grid in step. Duplicates are tested by the callers of append, not by append
 * itself. The caller loads the present cheques, shows the dialog, and reads the list and its total
 * only if success_ was set; both closing buttons merely hide the form so that this is possible.
 */
#include "finance/screens/settlement_desk/frmFinance_Baixa_Cheques.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/settlement_desk/cheque_store.h"
#include "forms/screens/search/Cls_Search_Cheques.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace store = finance::settlement;

namespace {

// Text that does not parse becomes zero, which cmdAdicionar_Cheque_Click then refuses as an
// invalid value.
vb::Currency two(const std::string& text) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 2)).value_or(vb::Currency());
}

}  // namespace

frmFinance_Baixa_Cheques::frmFinance_Baixa_Cheques() : ui::Form("frmFinance_Baixa_Cheques") {
  SetCaption("Adição de Cheques");
  perBanco.SetCodeWidth(3);
  perBanco.SetZeroFill(true);
  perBanco.Search = [this](std::string& key, bool& found, int mode) {
    perBanco_Search(key, found, mode);
  };
  txtCheque_Agencia.SetMaxLength(6);
  txtCheque_CC.SetMaxLength(15);
  txtCheque_Numero.SetMaxLength(10);
  txtCheque_Emitente.SetMaxLength(60);
  txtCheque_Valor.SetMaxLength(16);
  txtCheque_Valor.SetAlignment(ui::vbRightJustify);
  txtChequeCodBar.SetMaxLength(40);
  // A full code of 34 characters is read without waiting for Enter, which suits a scanner. The
  // reading_ flag keeps Ler_Codigo's own clearing of the box from starting another read.
  txtChequeCodBar.Change = [this] {
    if (!reading_ && vb::Len(txtChequeCodBar.Text()) == 34) Ler_Codigo();
  };
  // Enter reads whatever is in the box, at any length; setting the key to 0 swallows it so the
  // control does not process it further.
  txtChequeCodBar.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) {
      key = 0;
      Ler_Codigo();
    }
  };
  cmdAdicionar_Cheque.Click = [this] { cmdAdicionar_Cheque_Click(); };
  cmdRemover_Cheque.Click = [this] { cmdRemover_Cheque_Click(); };
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement form(*this);
  form.field("Leitura por Código de Barras:", txtChequeCodBar)
      .field("Banco:", perBanco)
      .row()
      .field("Agência:", txtCheque_Agencia)
      .field("Conta Corrente:", txtCheque_CC)
      .field("N° Cheque:", txtCheque_Numero)
      .done()
      .field("Emitente:", txtCheque_Emitente)
      .row()
      .field("Data Crédito:", dtpCheque_Data)
      .field("Valor:", txtCheque_Valor)
      .done()
      .buttons({cmdAdicionar_Cheque, cmdRemover_Cheque, cmdBuscar})
      .wide(rptCheque)
      .buttons({cmdSalvar, cmdFechar});
}

void frmFinance_Baixa_Cheques::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The single header row shifts the grid by one against the list: grid row r shows rows_[r - 1].
  // Removal depends on this.
  rptCheque.SetFixedRows(1);
  rptCheque.SetFixedCols(0);
  const char* headers[] = {"Banco", "Agência", "CC", "N° Cheque:", "Emitente", "Crédito", "Valor"};
  const int widths[] = {1800, 800, 1000, 1000, 2700, 1100, 1200};
  for (int c = 0; c < 7; ++c) {
    rptCheque.SetTextMatrix(0, c, headers[c]);
    rptCheque.SetColWidth(c, widths[c]);
  }
  rptCheque.SetColAlignment(kCredit, ui::flexAlignCenterCenter);
  rptCheque.SetColAlignment(kValue, ui::flexAlignRightCenter);
  dtpCheque_Data.SetValue(Marn_Generic::GetServerDate().date_part());
}

// Resolves the bank either through the search window or from a typed code. Cancelling the search,
// or any other mode, returns with key and found untouched.
void frmFinance_Baixa_Cheques::perBanco_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "bank";
    search.SearchField = "bank_desc";
    search.ReturnField = "bank_pkey";
    search.ShowSearch("", false);
    if (search.GenericPkey().empty()) return;
    const store::BankName b = store::bank_by_key(search.GenericPkey());
    perBanco.SetCode(b.code);
    perBanco.SetDescription(b.description);
    key = search.GenericPkey();
  } else if (mode == ui::kLookupCode) {
    // Pads the code to three digits, so "33" becomes "033", and puts the company code in front to
    // form the bank's key.
    const std::string code = Voq_Proc::ZeroFill(perBanco.Code(), 3);
    perBanco.SetCode(code);
    key = Session().CompanyCode + code;
    perBanco.SetDescription(store::bank_by_key(key).description);
  } else {
    return;
  }
  // The description doubles as the proof that the bank exists; cmdAdicionar_Cheque_Click tests the
  // same field.
  found = !perBanco.Description().empty();
}

// A cheque is identified by bank, agency, account and number together. The texts are compared
// exactly, so "0012" and "12" count as different numbers; value and issuer play no part.
bool frmFinance_Baixa_Cheques::Cheque_Ja_Relacionado(const std::string& bank,
                                                     const std::string& agency,
                                                     const std::string& account,
                                                     const std::string& number) const {
  for (const store::DeskCheque& c : rows_)
    if (c.bank_code == bank && c.agency == agency && c.account == account && c.number == number)
      return true;
  return false;
}

// The only place that adds to the list, writing rows_ and the grid together. It does not look for
// duplicates, so a caller that may bring one has to ask Cheque_Ja_Relacionado first.
void frmFinance_Baixa_Cheques::append(const store::DeskCheque& c) {
  rows_.push_back(c);
  // The row count before growing is the index of the new last row: with the header and two cheques
  // it is 3.
  const int r = rptCheque.Rows();
  rptCheque.SetRows(r + 1);
  rptCheque.SetTextMatrix(r, kBank, c.bank_code + " - " + c.bank_desc);
  rptCheque.SetTextMatrix(r, kAgency, c.agency);
  rptCheque.SetTextMatrix(r, kAccount, c.account);
  rptCheque.SetTextMatrix(r, kNumber, c.number);
  rptCheque.SetTextMatrix(r, kIssuer, c.issuer);
  rptCheque.SetTextMatrix(r, kCredit, vb::Format(db::Value(c.credit_date), "dd/mm/yyyy"));
  rptCheque.SetTextMatrix(r, kValue, vb::Format(db::Value(c.value), "Standard"));
}

// Returns nothing, which lets the checks write "return invalid(...)" to warn, move the focus to
// the faulty field and leave in one step.
void frmFinance_Baixa_Cheques::invalid(const std::string& message, ui::Control& focus) {
  Voq_Proc::ShowTaskDialog(&tskMensagem, "Preenchimento Inválido", message, "", core::kAppTitle, "",
                           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 0);
  focus.SetFocus();
}

// Prepares the fields for the next cheque after one has been added; the credit date goes back to
// the server's day, not the workstation's.
void frmFinance_Baixa_Cheques::reset_fields() {
  perBanco.ClearField();
  txtCheque_Agencia.SetText("");
  txtCheque_Numero.SetText("");
  txtCheque_Emitente.SetText(kNoIssuer);
  dtpCheque_Data.SetValue(Marn_Generic::GetServerDate().date_part());
  txtCheque_Valor.SetText("0,00");
}

// Checks the fields in order and stops at the first failure, then adds the typed cheque. The
// current account is not among the required fields.
void frmFinance_Baixa_Cheques::cmdAdicionar_Cheque_Click() {
  if (vb::Trim(perBanco.Description()).empty())
    return invalid("Informe o banco antes de adicionar o cheque.", perBanco);
  if (vb::Trim(txtCheque_Agencia.Text()).empty())
    return invalid("Informe a agência antes de adicionar o cheque.", txtCheque_Agencia);
  if (vb::Trim(txtCheque_Numero.Text()).empty())
    return invalid("Informe o número do cheque antes de adicionar.", txtCheque_Numero);
  if (vb::Trim(txtCheque_Emitente.Text()).empty())
    return invalid("Informe o nome do emitente antes de adicionar o cheque.", txtCheque_Emitente);
  const vb::Currency value = two(txtCheque_Valor.Text());
  // A negative value is as invalid as zero: the cheque would take money off the line.
  if (value <= vb::Currency())
    return invalid("Informe um valor válido maior que zero antes de adicionar o cheque.",
                   txtCheque_Valor);
  // The key is left empty, which marks the cheque as typed and not registered; Load_Cheques tells
  // the two apart by it.
  store::DeskCheque c;
  c.bank_code = perBanco.Code();
  c.bank_desc = perBanco.Description();
  c.agency = vb::Trim(txtCheque_Agencia.Text());
  c.account = vb::Trim(txtCheque_CC.Text());
  c.number = vb::Trim(txtCheque_Numero.Text());
  c.issuer = vb::Trim(txtCheque_Emitente.Text());
  // An empty date picker falls back to the server date, and the time of day is dropped in both
  // cases.
  c.credit_date = dtpCheque_Data.Value().value_or(Marn_Generic::GetServerDate()).date_part();
  c.value = value;
  // On a duplicate the fields keep their content so the user can correct them; they are reset only
  // after a successful add.
  if (Cheque_Ja_Relacionado(c.bank_code, c.agency, c.account, c.number)) {
    ui::MsgBox(
        "Já existe na listagem um cheque para mesmo banco, agência, conta corrente e numero de "
        "cheque.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  } else {
    append(c);
    reset_fields();
  }
  if (!txtChequeCodBar.Text().empty()) {
    txtChequeCodBar.SetText("");
    txtChequeCodBar.SetFocus();
  }
}

// Splits the barcode into bank, agency, number and account. A registered cheque that is not yet
// listed goes straight into the list; otherwise the parts fill the fields and the user completes
// the rest.
void frmFinance_Baixa_Cheques::Ler_Codigo() {
  std::string bank, agency, number, account;
  if (!finance::Cls_Checks::Ler_Codigo_Barras(vb::Trim(txtChequeCodBar.Text()), bank, agency,
                                              number, account)) {
    Voq_Proc::ShowTaskDialog(&tskMensagem, "Código Inválido",
                             "O código de barras informado é inválido.", "", core::kAppTitle, "",
                             Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 0);
    // Selects the whole rejected code, so the next scan or keystroke replaces it.
    txtChequeCodBar.SetSelStart(0);
    txtChequeCodBar.SetSelLength(vb::Len(txtChequeCodBar.Text()));
    return;
  }
  // The box is cleared under the flag because setting its text from code also raises Change.
  reading_ = true;
  txtChequeCodBar.SetText("");
  reading_ = false;
  const std::optional<store::DeskCheque> found =
      store::registered_cheque(Session().CompanyCode + bank, agency, account, number);
  // A registered cheque that is already listed falls through to the fields, where adding it again
  // meets the duplicate check.
  if (found &&
      !Cheque_Ja_Relacionado(found->bank_code, found->agency, found->account, found->number)) {
    append(*found);
    txtChequeCodBar.SetFocus();
    return;
  }
  perBanco.SetCode(bank);
  // Setting the code alone does not fetch the description, and without one the cheque could not be
  // added. This runs perBanco_Search in code mode.
  perBanco.RaiseLookup(ui::kLookupCode);
  txtCheque_Agencia.SetText(agency);
  txtCheque_CC.SetText(account);
  txtCheque_Numero.SetText(number);
  // The issuer is not part of the code, so the focus goes there with the present text selected for
  // overtyping.
  txtCheque_Emitente.SetFocus();
  txtCheque_Emitente.SetSelStart(0);
  txtCheque_Emitente.SetSelLength(vb::Len(txtCheque_Emitente.Text()));
}

void frmFinance_Baixa_Cheques::cmdBuscar_Click() {
  Cls_Search_Cheques search;
  search.ShowSearch();
  if (search.Cheq_Pkey().empty()) return;
  // The search result may yield several cheques; those already in the list are skipped without a
  // message.
  for (const store::DeskCheque& c : store::registered_cheques(search.Cheq_Pkey()))
    if (!Cheque_Ja_Relacionado(c.bank_code, c.agency, c.account, c.number)) append(c);
}

void frmFinance_Baixa_Cheques::cmdRemover_Cheque_Click() {
  if (ui::MsgBox("Deseja remover esse cheque da relação?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  const int r = rptCheque.Row();
  // Row 0 is the header, and an empty grid may have no valid selection, so anything outside 1 to
  // the number of cheques is ignored.
  if (r < 1 || r > static_cast<int>(rows_.size())) return;
  // List and grid lose the same entry: grid row 3 is rows_[2]. Dropping only one of them would
  // make later removals hit the wrong cheque.
  rows_.erase(rows_.begin() + (r - 1));
  rptCheque.RemoveItem(r);
}

// Success needs at least one cheque and a confirmed question; until then the dialog stays open.
void frmFinance_Baixa_Cheques::cmdSalvar_Click() {
  if (rows_.empty()) {
    ui::MsgBox("Nenhum cheque foi relacionado.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma lançamento dos cheques relacionados?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  success_ = true;
  Hide();
}

void frmFinance_Baixa_Cheques::cmdFechar_Click() {
  success_ = false;
  Hide();
}

// Adds up the listed values, zero for an empty list; the desk writes this sum into the amount box
// of the line.
vb::Currency frmFinance_Baixa_Cheques::Get_Total_Cheques() const {
  vb::Currency total;
  for (const store::DeskCheque& c : rows_) total += c.value;
  return total;
}

// Meant for a freshly created dialog: it appends to whatever is already listed and makes no
// duplicate check. A registered cheque therefore shows its present stored data, which may differ
// from what the desk held.
void frmFinance_Baixa_Cheques::Load_Cheques(const store::DeskCheques& cheques) {
  // Registered cheques are read again (a removed one is dropped); typed ones come back as kept.
  for (const store::DeskCheque& c : cheques) {
    if (c.key.empty()) {
      append(c);
    } else if (std::optional<store::DeskCheque> r = store::cheque_by_key(c.key)) {
      append(*r);
    }
  }
}
