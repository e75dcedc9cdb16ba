// "&Movimentar": the checks, the choice of where an excess goes, the bank movement's details,
// then every posting in one transaction. Every question is asked before the transaction opens,
// so no lock is held while the user answers.
#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/screens/dialogs/frmFinanceMoviment_Excedent.h"
#include "finance/screens/dialogs/frmFinanceMoviment_Excedent_Estorno.h"
#include "finance/screens/dialogs/frmFinanceMoviment_New.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kSource = "frmFinanceMoviment_New.cmdLancar_Click()";
constexpr const char* kNoDestination =
    "Como o valor lançado é superior ao valor líquido do título, é obrigatório especificar o "
    "destino do valor excedente! O movimento foi cancelado.";

void refuse(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A failure during posting: the transaction is undone and the user told what failed.
struct PostingFailed {
  std::string message;
};

}  // namespace

// Extra posting needed for the excess. Interest has no value here: it travels in interest_code and
// leaves None, and so does an excess the user says is already posted.
enum class Destination { None, Change, Credit, Fine, Difference };

// Filled by choose_amounts, completed with the bank details by cmdLancar_Click, then read by post
// and receipt. With a net value of 100 and 130 moved, excess is 30, and the two amounts say how
// much of the 130 reaches the title and how much the bank.
struct frmFinanceMoviment_New::Posting {
  vb::Currency title_amount;  // T
  vb::Currency bank_amount;   // B
  vb::Currency excess;        // X
  Destination destination = Destination::None;
  std::string interest_code;    // the excess added as interest before the settlement
  std::string difference_code;  // the reversal's difference
  // Set only for Change, and then not empty, since choose_amounts refuses a blank account.
  std::string cash_account;
  // Holds a value only when the code moves the bank and the user has given the details.
  std::optional<finance::BankMovementParameters> bank;
};

// Stops at the first failed rule. flags is filled midway, so the caller may use it only when the
// result is true. The confirmation comes last, once nothing else can refuse the input.
bool frmFinanceMoviment_New::checks_pass(finance::dialogs::CodeFlags& flags) {
  if (vb::Trim(titulo_).empty()) {
    refuse("Não foi possível encontrar o título em questão! Reinicie a operação.");
    return false;
  }
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  // Tests the chosen movement date, not today's.
  if (!period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, dtpDataMovimento.Date())) {
    refuse("A data do movimento financeiro está fora do Período Financeiro Permitido.");
    return false;
  }
  // The description stands for a valid code, because perMofi_Search blanks it when the lookup
  // finds nothing.
  if (vb::Trim(perMofi.Description()).empty()) {
    refuse("É necessário informar um Código Financeiro para realização do movimento!");
    perMofi.SetFocus();
    return false;
  }
  flags = finance::dialogs::code_flags(code_key());
  // A title with nothing left to settle can still be reversed, so only reversing codes get past a
  // net value of zero or less.
  if (net() <= vb::Currency() && !flags.reverses) {
    refuse(
        "O título não possui liquidez. Você só pode movimentá-lo caso o movimento seja de "
        "estorno, caso contrário, o sistema não aceitará novas movimentações.");
    return false;
  }
  if (moved() <= vb::Currency()) {
    refuse("ATENÇÃO! O valor do movimento está inferior a zero!");
    return false;
  }
  return ui::MsgBox("Confirma lançamento ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) ==
         ui::vbYes;
}

// Splits the moved amount between title, bank and excess, asking the user where an excess goes. A
// false result means the user was told why, and the caller must stop; nothing has been posted at
// that point.
bool frmFinanceMoviment_New::choose_amounts(const finance::dialogs::CodeFlags& flags, Posting& p) {
  const vb::Currency n = net(), m = moved();
  const std::string company = Session().CompanyCode;
  // Without an excess, title and bank both get the full amount; the branches below only change
  // that.
  p.title_amount = p.bank_amount = m;
  // An amount equal to the net value is no excess and needs no dialog.
  if (natureza_ == 2 && flags.settles && !flags.reverses && m > n) {
    p.excess = m - n;
    frmFinanceMoviment_Excedent& d = Forms().renew<frmFinanceMoviment_Excedent>();
    d.panDiferenca.SetCaption(vb::Format(db::Value(p.excess), "Currency"));
    d.ShowModal();
    const bool chosen = d.Sucess();
    // The title takes only its net value unless the excess is interest. For 100 net and 130 moved,
    // credit and change give title 100 and bank 130, already posted and fine give 100 and 100, and
    // interest gives 130 and 130.
    p.title_amount = n;
    if (chosen && d.optCredito.Value()) {
      p.bank_amount = m;
      p.destination = Destination::Credit;
    } else if (chosen && d.optTroco.Value()) {
      p.bank_amount = m;
      p.destination = Destination::Change;
      p.cash_account = d.chosen_account();
    } else if (chosen && d.optJaLancado.Value()) {
      // The destination stays None, so the excess is posted nowhere.
      p.bank_amount = n;
    } else if (chosen && d.optMulta.Value()) {
      p.bank_amount = n;
      p.destination = Destination::Fine;
    } else if (chosen && d.optJuros.Value()) {
      // The code is the first four characters of the list entry, completed with the company
      // prefix. post() first raises the title by the excess, which is why the full amount can then
      // be settled.
      p.interest_code = company + vb::Left(d.cboJuros.List(d.cboJuros.ListIndex()), 4);
      p.title_amount = p.bank_amount = m;
    }
    // The choices are copied out before this point because d must not be used once its form is
    // unloaded.
    Forms().unload<frmFinanceMoviment_Excedent>();
    if (!chosen) {
      refuse(kNoDestination);
      return false;
    }
    if (p.destination == Destination::Change) {
      if (p.cash_account.empty()) {
        refuse(
            "A Conta Caixa não está corretamente configurada para que haja controle do "
            "troco!");
        return false;
      }
      // Saved before the posting transaction opens, so the remembered account stays even if the
      // posting is rolled back.
      Marn_Generic::SaveSetting("SELLER_BANK_ACCOUNT_CASH", "S", p.cash_account, "CONTA CAIXA",
                                "MARN");
    }
    return true;
  }
  if (flags.reverses) {
    // A reversal is measured against what was settled, not against the net value, which may be
    // zero by now.
    const vb::Currency settled = finance::dialogs::settled_sum(natureza_, titulo_);
    if (m <= settled) return true;
    if (natureza_ == 1) {
      refuse(
          "O movimento utilizado é do tipo ESTORNO DE QUITAÇÃO mas o valor movimentado excede "
          "o valor quitado do título. Isto não é permitido para títulos a PAGAR.");
      return false;
    }
    // With 80 settled and 100 to reverse, the excess is 20: the title gets 80 under the reversal
    // code and 20 under the chosen one, and the bank gets 100 if the box is checked, otherwise 80.
    p.excess = m - settled;
    frmFinanceMoviment_Excedent_Estorno& d = Forms().renew<frmFinanceMoviment_Excedent_Estorno>();
    // Set before showing, since the dialog's help text quotes this caption.
    d.panDiferenca.SetCaption(vb::Format(db::Value(p.excess), "Currency"));
    d.Estorno_GeraBanco(flags.bank);
    d.ShowModal();
    const bool chosen = d.Sucess();
    if (chosen) {
      // The dialog confirms only with one option selected and a real code in its list, so not
      // interest means the other list.
      ui::ComboBox& list = d.optJuros.Value() ? d.cboJuros : d.cboMofi;
      p.difference_code = company + vb::Left(list.List(list.ListIndex()), 4);
      p.destination = Destination::Difference;
      p.title_amount = m - p.excess;
      p.bank_amount = d.chkBank.Value() == 1 ? m : m - p.excess;
    }
    Forms().unload<frmFinanceMoviment_Excedent_Estorno>();
    if (!chosen) {
      refuse(kNoDestination);
      return false;
    }
  }
  return true;
}

namespace {

// Runs one posting step; a false result or an error fails the whole posting with `message`.
template <class F>
void step(const char* message, F&& work) {
  bool done = false;
  try {
    done = work();
  } catch (const std::exception& e) {
    // Turned into PostingFailed so that post() needs a single handler; the error's own text
    // follows the step's message.
    throw PostingFailed{std::string(message) + "\n\n" + e.what()};
  }
  if (!done) throw PostingFailed{message};
}

}  // namespace

// Posts in a fixed order: interest, bank movement, title movement, then the excess. Each step
// throws when it fails, so a later one runs only if all before it succeeded, and one failure
// undoes them all.
bool frmFinanceMoviment_New::post(const finance::dialogs::CodeFlags& flags, Posting& p) {
  using finance::BankMovement;
  using finance::TitleMovement;
  const vb::DateTime date = dtpDataMovimento.Date();
  const vb::DateTime today = vb::Date();
  const std::string document = vb::Trim(panDocumento.Caption());
  const std::string memo = vb::Trim(txtMemo.Text());
  // Declared outside the try block so that the handler can still roll it back.
  Marn_Generic::TransactionScope tx(kSource);
  try {
    finance::Cls_FinanceMoviment fm;
    // Must come before the settlement: a title of 100 is raised by 30 here, so the 130 posted
    // below finds enough to settle.
    if (!p.interest_code.empty())
      step("Falha durante tentativa de aumentar o título por juros!", [&] {
        TitleMovement m;
        m.MovimentType = natureza_;
        m.FinanceCode = p.interest_code;
        m.AccountPkey = titulo_;
        m.Value = p.excess;
        m.Memo = "MARN-AUMENTO POR JUROS AUTOMÁTICO";
        m.DateOperation = date;
        return fm.Add_Account_Moviment(m, false);
      });
    // Stays empty without a bank movement. The bank movement goes first because the title movement
    // records its key.
    std::string bank_key;
    if (p.bank)
      step("Ocorreu uma falha durante tentativa de gerar movimento bancário!", [&] {
        BankMovement b;
        b.bConciliado = p.bank->Conciliado;
        b.sDataBase = p.bank->DataMovimento;
        b.sBacc_Fkey = p.bank->Bacc_Fkey;
        b.sDocumento = p.bank->Documento;
        // Takes the amount from the answered bank details; bank_amount was only sent along with
        // the request.
        b.cValor = p.bank->Valor;
        b.Natureza = p.bank->Natureza;
        b.sHistorico = p.bank->Historico;
        b.cheques = p.bank->Cheques;
        b.sHifn_Pkey = p.bank->Hifn_Pkey;
        return fm.Add_Bank_Moviment(b, bank_key);
      });
    step("Falha durante tentativa de baixar o título!", [&] {
      TitleMovement m;
      m.MovimentType = natureza_;
      m.FinanceCode = code_key();
      m.AccountPkey = titulo_;
      m.BankMovimentPkey = bank_key;
      m.Value = p.title_amount;
      m.Memo = memo;
      m.DateOperation = date;
      m.sMemoCheques = p.bank ? p.bank->MemoCheques : "";
      m.sAcpa_Pkey = payment_key();
      return fm.Add_Account_Moviment(m, false);
    });
    switch (p.destination) {
      case Destination::None:
        break;
      case Destination::Change:
        // The bank movement took in the full amount, so the change leaves the cash account as a
        // movement of its own. Natureza 2 is the outgoing direction, the one cmdLancar_Click uses
        // for paying a title.
        step("Falha durante tentativa de lançar o troco no caixa!", [&] {
          BankMovement b;
          b.bConciliado = true;
          b.sDataBase = today;
          b.sBacc_Fkey = p.cash_account;
          b.sDocumento = panDocumento.Caption();
          b.cValor = p.excess;
          b.Natureza = 2;
          b.sHistorico = "TROCO REF. BAIXA DE TIT. " + panDocumento.Caption();
          std::string key;
          return fm.Add_Bank_Moviment(b, key);
        });
        break;
      case Destination::Credit:
        step("Falha durante tentativa de lançar o crédito ao cliente!", [&] {
          // The panel shows the customer code without its company prefix, so the full key is
          // rebuilt. The call's result is not examined; only an exception fails this step.
          finance::dialogs::add_customer_credit(Session().CompanyCode + panSacado_Cod.Caption(),
                                                p.excess);
          return true;
        });
        break;
      case Destination::Fine: {
        // A reference to the receivable held inside fm. It is loaded with the original title,
        // altered and added as a new one, so fields not overwritten here keep the original's
        // values.
        finance::Cls_FinanceMoviment_TORE& fine = fm.Account_ToReceive;
        std::string fine_key;
        step("ATENÇÃO! Ocorreram erros ao gerar o Título de Multa. Toda a baixa foi cancelada.",
             [&] {
               if (!fine.Load(titulo_)) return false;
               fine.ValorEmissao = p.excess;
               // Has to run before Documento is overwritten, or the description would name "MULTA"
               // instead of the original document.
               fine.Descricao = "MULTA REF TÍTULO DOCTO NO.: " + fine.Documento;
               fine.Documento = "MULTA";
               fine.Nota_Fkey.clear();
               fine.NumeroParcela = "1";
               return fine.Add(false, fine_key);
             });
        step(
            "ATENÇÃO! Ocorreram erros ao tentar baixar o Título de Multa. Toda a baixa foi "
            "cancelada.",
            [&] {
              std::string fine_bank;
              // The settlement's bank request covered only the net value, so the fine brings its
              // own: for 130 moved on 100, the bank gets 100 there and 30 here.
              if (flags.bank && p.bank) {
                BankMovement b;
                b.bConciliado = p.bank->Conciliado;
                b.sDataBase = today;
                b.sBacc_Fkey = p.bank->Bacc_Fkey;
                b.sDocumento = "MULTA";
                b.cValor = p.excess;
                b.Natureza = 1;
                b.sHistorico = fine.Descricao;
                b.sHifn_Pkey = p.bank->Hifn_Pkey;
                if (!fm.Add_Bank_Moviment(b, fine_bank)) return false;
              }
              TitleMovement m;
              m.MovimentType = 2;
              // The new title is settled at once, for its full value and with the same code,
              // because the customer has already paid it.
              m.FinanceCode = code_key();
              m.AccountPkey = fine_key;
              m.BankMovimentPkey = fine_bank;
              m.Value = p.excess;
              m.DateOperation = date;
              return fm.Add_Account_Moviment(m, false);
            });
        // Changed only after both steps, as the first of them loads the original title through
        // titulo_.
        titulo_ = fine_key;
        break;
      }
      // Goes to the same title under the chosen code. No bank key is set: if the user wanted the
      // bank to carry the difference, the bank movement above already includes it.
      case Destination::Difference:
        step("Falha durante tentativa de lançar o valor excedente!", [&] {
          TitleMovement m;
          m.MovimentType = natureza_;
          m.FinanceCode = p.difference_code;
          m.AccountPkey = titulo_;
          m.Value = p.excess;
          m.Memo = memo;
          m.DateOperation = date;
          return fm.Add_Account_Moviment(m, false);
        });
        break;
    }
    tx.commit();
  } catch (const PostingFailed& f) {
    // Rolled back before the message appears, so no lock is held while the user reads it. The
    // false result keeps the form open with its input.
    tx.rollback();
    ui::MsgBox(f.message, ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return false;
  }
  return true;
}

// Runs after the commit and reads the form's controls, so it must come before Unload.
void frmFinanceMoviment_New::receipt(const Posting& p) {
  if (chkRecibo.Value() != 1) return;
  // No receipt is printed for these three. Interest and an already posted excess have destination
  // None and do print, for the whole moved amount.
  if (p.destination == Destination::Change || p.destination == Destination::Credit ||
      p.destination == Destination::Difference)
    return;
  finance::Cls_FinanceMoviment fm;
  const vb::DateTime date = dtpDataMovimento.Date();
  if (natureza_ == 2) {
    const char* remark =
        p.destination == Destination::Fine ? "REF. TÍTULO RECEBER: " : "REF. TÍTULO A RECEBER: ";
    fm.Account_ToReceive.Show_Ticket(moved(), panSacado_Desc.Caption(), date,
                                     remark + panDocumento.Caption(), "");
  } else {
    fm.Account_ToPay.Show_Ticket(finance::dialogs::payable_supplier(titulo_), moved(),
                                 finance::dialogs::site_description(Session().CompanyCode + "001"),
                                 date, "REF. TÍTULO A PAGAR: " + panDocumento.Caption(), "", "");
  }
}

// Each early return leaves the form open with nothing posted, so the user can correct the input
// and try again.
void frmFinanceMoviment_New::cmdLancar_Click() {
  finance::dialogs::CodeFlags flags;
  if (!checks_pass(flags)) return;
  Posting p;
  if (!choose_amounts(flags, p)) return;
  // Asked after choose_amounts, because the amount offered for the bank depends on where the
  // excess goes.
  if (flags.bank) {
    const finance::BankParametersSource& ask = finance::bank_parameters_source();
    if (!ask) {
      refuse(
          "A movimentação bancária não está disponível nesta instalação: o movimento não foi "
          "lançado.");
      return;
    }
    finance::BankMovementRequest r;
    r.title_nature = natureza_;
    r.title = titulo_;
    // 1 is money in and 2 money out: settling a payable gives 2 and a receivable 1, and a reversal
    // swaps them.
    r.direction = natureza_ == 1 ? (flags.reverses ? 1 : 2) : (flags.reverses ? 2 : 1);
    r.document = vb::Trim(panDocumento.Caption());
    r.amount = p.bank_amount;
    r.bank_date = dtpDataMovimento.Date();
    p.bank = ask(r);
    // An empty answer means the user gave no bank details. Going on would settle the title without
    // the bank movement its code calls for.
    if (!p.bank) {
      refuse(
          "Você utilizou um Código Financeiro que gera movimentação bancária, mas não "
          "especificou nenhuma! A baixa não foi lançada.");
      return;
    }
  }
  if (!post(flags, p)) return;
  receipt(p);
  Unload();
}
