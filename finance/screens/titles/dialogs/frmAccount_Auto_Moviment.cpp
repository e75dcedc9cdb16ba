/*
 * Enters a title and settles it in one step. The nature set by the caller picks the labels, the
 * look-up tables and the filters. Enter or F3 on a code field fills the panel beside it, and
 * checks_pass takes a filled panel, not the code itself, as proof that the code was found.
 * cmdOk_Click runs checks_pass, the confirmation and post in that order, and the form reports
 * success and hides only after post has committed. Inside post the title's key and the bank
 * movement's key are handed on to the settlement, which is therefore written last.
 */
#include "finance/screens/titles/dialogs/frmAccount_Auto_Moviment.h"

#include <optional>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/screens/titles/dialogs/title_bags.h"
#include "finance/titles/dialogs/title_dialogs_store.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

// Prefix of the record keys built here: party and movement-type keys are company plus code,
// cash-flow keys have "001" between the two.
const std::string& company() { return Session().CompanyCode; }

void refuse(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The title bags take their dates as text, day first and without a time.
std::string day_text(const vb::DateTime& d) { return vb::Format(db::Value(d), "dd/MM/yyyy"); }

// A posting step that failed: its message, shown once the transaction is rolled back.
struct PostingFailed {
  std::string message;
};

}  // namespace

// Lays out the two frames and wires the events. The maximum lengths of the code fields match the
// widths lookup_code fills to: 6 for the party, 4 for the other codes.
frmAccount_Auto_Moviment::frmAccount_Auto_Moviment() : ui::Form("frmAccount_Auto_Moviment") {
  SetCaption("Lançamento de Título com Baixa Automática");
  SetKeyPreview(true);
  txtSace_Code.SetMaxLength(6);
  txtCodFin_Cod.SetMaxLength(4);
  txtCafl_Code.SetMaxLength(4);
  txtCodBaix_Code.SetMaxLength(4);
  txtDocu_Numb.SetMaxLength(20);
  txtDesc.SetMaxLength(60);
  txtValor.SetMaxLength(15);
  txtMemo.SetMaxLength(60);
  ui::Placement form(*this);
  form.wide(fraTitulo).wide(fraBaixa).buttons({cmdOk, cmdCancelar});
  ui::Placement title(fraTitulo);
  title.field("Natureza", panNatureza)
      .row()
      .field(panSacado_Cedente, txtSace_Code)
      .field("", panSace_Desc)
      .done()
      .field("&Descrição", txtDesc)
      .field("&Documento", txtDocu_Numb)
      .row()
      .field("Cod. de Emissão", txtCodFin_Cod)
      .field("", panCodFin_Desc)
      .done()
      .row()
      .field("Emi&ssão", dtpPrin_Date)
      .field("Vencimento", dtpDue__Date)
      .done()
      .row()
      .field("Fluxo de Caixa", txtCafl_Code)
      .field("", panCafl_Desc)
      .done()
      .row()
      .field(panCentroCusto, cboAccount)
      .field(cmdAccount_Browse);
  ui::Placement settle(fraBaixa);
  settle.row()
      .field("Data:", dtpData_Movimento)
      .field("Valor Movimentado:", txtValor)
      .field(cmdCalc)
      .done()
      .row()
      .field("Código Financeiro", txtCodBaix_Code)
      .field("", panCodBaix_Desc)
      .done()
      .field("&Observações da Movimentação Financeira", txtMemo);
  // A description is filled only by a look-up and emptied by any change of its code.
  for (auto [code, desc] :
       {std::pair{&txtSace_Code, &panSace_Desc}, std::pair{&txtCodFin_Cod, &panCodFin_Desc},
        std::pair{&txtCafl_Code, &panCafl_Desc}, std::pair{&txtCodBaix_Code, &panCodBaix_Desc}})
    code->Change = [desc = desc] { desc->SetCaption(""); };
  cmdAccount_Browse.Click = [this] { cmdAccount_Browse_Click(); };
  // The desktop has no calculator program for the button to start.
  cmdCalc.SetVisible(false);
  cmdOk.Click = [this] { cmdOk_Click(); };
  // Cancel has to reset sucess_, because an earlier posting on the same instance may have left it
  // true. The form is hidden, not unloaded, so the caller can still read the result.
  cmdCancelar.Click = [this] {
    sucess_ = false;
    Hide();
  };
}

// Puts in the starting values: today in the three date pickers, the first issue code and the
// default cost-centre line, where these exist.
void frmAccount_Auto_Moviment::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpPrin_Date.SetValue(vb::Date());
  dtpDue__Date.SetValue(vb::Date());
  dtpData_Movimento.SetValue(vb::Date());
  if (const auto issue = finance::titles::first_issue_code()) {
    // The text goes in before the description, because a change of the code empties the panel.
    txtCodFin_Cod.SetText(issue->code);
    panCodFin_Desc.SetCaption(issue->description);
  }
  const std::string line = finance::titles::default_cost_centre_line();
  // With no default line the combo stays empty, and checks_pass refuses a payable until a cost
  // centre has been allocated.
  if (!line.empty()) {
    cboAccount.AddItem(line);
    cboAccount.SetListIndex(0);
  }
}

// Must run before the user can post: natureza_ starts at 0, and with 0 cmdOk_Click returns without
// a message. The cost-centre controls are shown for a payable only.
void frmAccount_Auto_Moviment::SetNatureza(int nature) {
  if (nature != 1 && nature != 2) return;
  natureza_ = nature;
  panNatureza.SetCaption(nature == 1 ? "A Pagar" : "A Receber");
  panSacado_Cedente.SetCaption(nature == 1 ? "Cedente" : "Sacado");
  for (ui::Control* c :
       {static_cast<ui::Control*>(&panCentroCusto), static_cast<ui::Control*>(&cboAccount),
        static_cast<ui::Control*>(&cmdAccount_Browse)})
    c->SetVisible(nature == 1);
}

// Pairs a code field with its description panel. Null means that the field holds no code, which is
// how Form_KeyDown tells code fields from plain text.
ui::Panel* frmAccount_Auto_Moviment::description_of(ui::TextBox& field) {
  if (&field == &txtSace_Code) return &panSace_Desc;
  if (&field == &txtCodFin_Cod) return &panCodFin_Desc;
  if (&field == &txtCafl_Code) return &panCafl_Desc;
  if (&field == &txtCodBaix_Code) return &panCodBaix_Desc;
  return nullptr;
}

namespace {

// Limits cash-flow accounts to the title's nature: 'D' for a payable, 'I' for any other value.
std::string nature_condition(int nature) {
  return nature == 1 ? "cafl_natu = 'D'" : "cafl_natu = 'I'";
}

}  // namespace

// Pads the typed code, reads its description from the table that belongs to the field and moves
// the focus on only if one was found. With company "01", a party typed as 12 becomes "000012" and
// is looked up as "01000012".
void frmAccount_Auto_Moviment::lookup_code(ui::TextBox& field) {
  ui::Panel* desc = description_of(field);
  if (!desc) return;
  const int width = &field == &txtSace_Code ? 6 : 4;
  const std::string code = Voq_Proc::ZeroFill(field.Text(), width);
  field.SetText(code);
  db::Value found;
  if (&field == &txtSace_Code) {
    found =
        natureza_ == 1
            ? Marn_Generic::LookupValue("dist_desc", "distributor", "dist_pkey", company() + code)
            : Marn_Generic::LookupValue("cust_desc", "customer", "cust_pkey", company() + code);
  } else if (&field == &txtCafl_Code) {
    // The key has "001" between company and code, so "0007" of company "01" is looked up as
    // "010010007". The nature condition makes an account of the other nature count as not found.
    found =
        Marn_Generic::LookupValue("cafl_desc", "cash_flow", "cafl_pkey", company() + "001" + code,
                                  "AND " + nature_condition(natureza_));
  } else {
    // Issue and settlement codes share one table and are told apart by a flag. COALESCE turns a
    // null mofi_quit into 0, so such a row is not accepted as a settlement code.
    found = Marn_Generic::LookupValue(
        "mofi_desc", "moviment_finance_type", "mofi_pkey", company() + code,
        &field == &txtCodFin_Cod ? "AND mofi_emissao = 1" : "AND COALESCE(mofi_quit::int, 0) = 1");
  }
  // A missing record and a blank description end alike: the panel stays empty, the focus stays on
  // the field and checks_pass will refuse the title.
  desc->SetCaption(vb::Trim(found.text_or_empty()));
  if (desc->Caption().empty()) {
    Voq_Proc::SafeSetFocus(&field);
    return;
  }
  Marn_Generic::MoveFocus(*this, &field, 2);
}

// Lets the user pick a record and works back from its full key to the short code. Customers have a
// search of their own; the other code fields share the generic one, set up with table, columns and
// condition.
void frmAccount_Auto_Moviment::search_code(ui::TextBox& field) {
  ui::Panel* desc = description_of(field);
  if (!desc) return;
  std::string key;
  std::string table, shown, id, condition;
  if (&field == &txtSace_Code && natureza_ == 2) {
    Cls_Search_Customer search;
    if (!search.ShowSearch(false)) return;
    key = search.CustomerKey();
    table = "customer", shown = "cust_desc", id = "cust_pkey";
  } else {
    Cls_Search_Generic search;
    if (&field == &txtSace_Code) {
      table = "distributor", shown = "dist_desc", id = "dist_pkey";
    } else if (&field == &txtCafl_Code) {
      table = "cash_flow", shown = "cafl_desc", id = "cafl_pkey",
      condition = nature_condition(natureza_);
    } else {
      table = "moviment_finance_type", shown = "mofi_desc", id = "mofi_pkey";
      // These are the filters lookup_code uses, so a code picked here is also accepted when Enter
      // is pressed on it later.
      condition = &field == &txtCodFin_Cod ? "mofi_emissao = 1" : "COALESCE(mofi_quit::int, 0) = 1";
    }
    search.Table = table;
    search.SearchField = shown;
    search.ReturnField = id;
    search.WHEREClause = condition;
    search.ShowSearch("", false);
    key = search.GenericPkey();
  }
  // No key means nothing was picked; the field and its description stay as they were.
  if (key.empty()) return;
  // Cuts the prefix off the key, counting from 1. After a two-character company the code starts at
  // 3, and after the extra "001" at 6, so "010010007" gives "0007".
  field.SetText(vb::Mid(key, &field == &txtCafl_Code ? 6 : 3));
  desc->SetCaption(vb::Trim(Marn_Generic::LookupValue(shown, table, id, key).text_or_empty()));
  if (desc->Caption().empty())
    Voq_Proc::SafeSetFocus(&field);
  else
    Marn_Generic::MoveFocus(*this, &field, 2);
}

// Key preview lets the form see a key before the focused control does. A handled key is set to 0
// so that the control does not act on it as well.
void frmAccount_Auto_Moviment::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  // The cast gives null when the focus is on something other than a text box, and the key is then
  // treated as on a plain field.
  auto* field = dynamic_cast<ui::TextBox*>(ActiveControl());
  const bool code_field = field && description_of(*field);
  if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    // lookup_code moves the focus itself, and only for a code it found, so Enter does not leave a
    // field whose code is unknown.
    if (code_field)
      lookup_code(*field);
    else
      Marn_Generic::MoveFocus(*this, ActiveControl(), 2);
  } else if (KeyCode == ui::vbKeyF3) {
    KeyCode = 0;
    if (code_field) search_code(*field);
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    Marn_Generic::MoveFocus(*this, ActiveControl(), 1);
  }
}

// Hands the typed amount to the allocation editor together with the combo. SqlNumber comes before
// Val because Val reads only a point as the decimal separator.
void frmAccount_Auto_Moviment::cmdAccount_Browse_Click() {
  mod_Shared::EditAccountAllocation(
      cboAccount, vb::Currency::from_double(vb::Val(Marn_Generic::SqlNumber(txtValor.Text(), 2))));
}

// Stops at the first failed check and shows its message. The codes are judged by their description
// panels, so a code that was typed but not looked up with Enter or F3 is refused.
bool frmAccount_Auto_Moviment::checks_pass() {
  const std::string party = natureza_ == 1 ? "Cedente" : "Sacado";
  if (panSace_Desc.Caption().empty()) {
    refuse("É necessário especificar um " + party + " antes de prosseguir.");
    return false;
  }
  if (vb::Trim(txtDesc.Text()).empty()) {
    refuse("É necssário especificar uma descrição para o título.");
    return false;
  }
  if (vb::Trim(txtDocu_Numb.Text()).empty()) {
    refuse("É necssário especificar um número de documento para o título.");
    return false;
  }
  if (panCodFin_Desc.Caption().empty()) {
    refuse("É necssário especificar um movimento financeiro de emissão para o título.");
    return false;
  }
  // Only a payable needs a cost centre; for a receivable the combo is hidden and its content does
  // not matter here.
  if (natureza_ == 1 && cboAccount.ListCount() == 0) {
    refuse("Nenhum Centro de Custo foi definido.");
    return false;
  }
  if (panCafl_Desc.Caption().empty()) {
    refuse("É necssário especificar uma conta fluxo de caixa para o título.");
    return false;
  }
  if (panCodBaix_Desc.Caption().empty()) {
    refuse("É necssário especificar um movimento financeiro de baixa para o título.");
    return false;
  }
  if (!vb::IsNumeric(db::Value(vb::Trim(txtValor.Text())))) {
    refuse("O valor digitado é inválido.");
    return false;
  }
  // The amount is tested with two decimals, as it will be posted: 0,001 becomes 0.00 and is
  // refused.
  if (vb::Val(Marn_Generic::SqlNumber(txtValor.Text(), 2)) <= 0) {
    refuse("O valor precisa ser superior a zero.");
    return false;
  }
  return true;
}

// When a check, the confirmation or the posting fails, the form stays open with its entries, so
// the user can correct them and try again.
void frmAccount_Auto_Moviment::cmdOk_Click() {
  if (natureza_ != 1 && natureza_ != 2) return;
  if (!checks_pass()) return;
  if (ui::MsgBox("Confirma geração do título e baixa subseqüente ?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (!post()) return;
  sucess_ = true;
  Hide();
}

// The bank movement is asked before the transaction opens (no dialog is shown while one is
// open); then the title, the bank movement and the settlement are written together, so a
// failure leaves no open title behind.
bool frmAccount_Auto_Moviment::post() {
  // The dereference relies on checks_pass having accepted the text as numeric; post must not be
  // called without that check.
  const vb::Currency amount =
      *vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(txtValor.Text()), 2));
  const std::string settle_code = company() + Voq_Proc::ZeroFill(txtCodBaix_Code.Text(), 4);
  const std::string document = vb::Trim(txtDocu_Numb.Text());
  const std::string description = vb::Trim(txtDesc.Text());
  // Stays empty when the settlement code moves no bank account. The bank step below is then
  // skipped and the settlement gets an empty bank key.
  std::optional<finance::BankMovementParameters> bank;
  if (finance::titles::code_moves_bank(settle_code)) {
    const finance::BankParametersSource& ask = finance::bank_parameters_source();
    // The source can be unset. A code that needs a bank movement is then refused here, before
    // anything has been written.
    if (!ask) {
      refuse(
          "A movimentação bancária não está disponível nesta instalação: a baixa não foi "
          "lançada.");
      return false;
    }
    {
      finance::BankMovementRequest r;
      r.title_nature = natureza_;
      // The direction is the reverse of the nature: a payable (1) asks for direction 2, a
      // receivable (2) for direction 1.
      r.direction = natureza_ == 1 ? 2 : 1;
      r.document = document;
      r.amount = amount;
      r.history = description;
      r.bank_date = vb::DateTime::from_parts(1900, 1, 1);
      bank = ask(r);
    }
    // An empty answer means that no bank data was given. The transaction is not open yet, so there
    // is nothing to roll back.
    if (!bank) {
      refuse(
          "Você utilizou um Código Financeiro que gera movimentação bancária, mas não "
          "especificou nenhuma! A baixa não foi lançada.");
      return false;
    }
  }
  finance::Cls_FinanceMoviment fm;
  Marn_Generic::TransactionScope tx("frmAccount_Auto_Moviment.cmdOk_Click()");
  try {
    std::string key;
    const std::string party = company() + Voq_Proc::ZeroFill(txtSace_Code.Text(), 6);
    const std::string issue_code = company() + Voq_Proc::ZeroFill(txtCodFin_Cod.Text(), 4);
    const std::string cash_flow = company() + "001" + Voq_Proc::ZeroFill(txtCafl_Code.Text(), 4);
    const std::string now = vb::Format(db::Value(vb::Now()), "dd/MM/yyyy hh:mm:ss");
    // The members both natures' bags take alike.
    const auto fill = [&](auto& t) {
      // The issue day picked on the form goes into DataImpressao, while DataEmissao takes the date
      // and time of the posting.
      t.Documento = document, t.Descricao = description;
      t.DataImpressao = day_text(dtpPrin_Date.Date()), t.DataEmissao = now;
      t.DataVencimento = day_text(dtpDue__Date.Date());
      t.ValorEmissao = amount, t.Stde_Fkey = "2", t.NumeroParcela = "0001";
      t.Mofi_Fkey = issue_code, t.Cash_Flow_Fkey = cash_flow;
    };
    // Fills key with the new title's key, which the settlement needs. The combo goes along because
    // a payable's cost-centre shares are read from it.
    const bool added = finance::titles::add_title(fm, natureza_, party, cboAccount, "", fill, key);
    if (!added) throw PostingFailed{"Não foi possível gerar o título. Nada foi lançado."};
    std::string bank_key;
    // The movement is built from what the bank source returned, not from the request, so changes
    // made there to document, value or history are the ones written.
    if (bank) {
      finance::BankMovement b;
      b.bConciliado = bank->Conciliado;
      b.sDataBase = bank->DataMovimento;
      b.sBacc_Fkey = bank->Bacc_Fkey;
      b.sDocumento = bank->Documento;
      b.cValor = bank->Valor;
      b.Natureza = bank->Natureza;
      b.sHistorico = bank->Historico;
      b.cheques = bank->Cheques;
      b.sHifn_Pkey = bank->Hifn_Pkey;
      if (!fm.Add_Bank_Moviment(b, bank_key))
        throw PostingFailed{"Ocorreu uma falha durante tentativa de gerar movimento bancário!"};
    }
    // Ties the steps together: it settles the title under key and refers to the bank movement
    // under bank_key, so both must have been written before it.
    finance::TitleMovement m;
    m.MovimentType = natureza_;
    m.FinanceCode = settle_code;
    m.AccountPkey = key;
    m.BankMovimentPkey = bank_key;
    m.Value = amount;
    m.Memo = vb::Trim(txtMemo.Text());
    m.DateOperation = dtpData_Movimento.Date();
    if (!fm.Add_Account_Moviment(m, false))
      throw PostingFailed{"Falha durante tentativa de baixar o título!"};
    tx.commit();
    // Set after the commit, so a title that was rolled back is never reported to the caller.
    titulo_ = key;
  } catch (const PostingFailed& f) {
    // The rollback comes before the message box, so the transaction is not held open while the
    // user reads.
    tx.rollback();
    ui::MsgBox(f.message, ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return false;
  } catch (const std::exception& e) {
    // What the engine refused (a code gone meanwhile, a database error): nothing stays.
    tx.rollback();
    ui::MsgBox(
        std::string("Falha durante tentativa de baixar o título! Nada foi lançado.\n\n") + e.what(),
        ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return false;
  }
  return true;
}
