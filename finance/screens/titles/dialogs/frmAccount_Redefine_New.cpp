/*
 * Collects instalments as rows of a list and swaps an invoice's receivables for them. The list is
 * the only store: amounts are kept there as formatted text that two() reads back, and the total is
 * added up again from the rows whenever it is needed. generate first checks the invoice, its
 * movements and the total, and only then deletes, adds and renumbers inside a transaction. The
 * caller must set the invoice key and the filial before the user saves.
 */
#include "finance/screens/titles/dialogs/frmAccount_Redefine_New.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/titles/dialogs/title_dialogs_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

// Reads formatted text as an amount with two decimals. The dereference needs text that parses as a
// number; the callers here pass only text that Format produced.
vb::Currency two(const std::string& text) {
  return *vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 2));
}

std::string currency(vb::Currency v) { return vb::Format(db::Value(v), "Currency"); }

void refuse(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

const std::string kNotGenerated =
    "Não foi possível gerar todas as duplicatas! Contacte o suporte técnico.";

// Thrown to leave the posting loops and reach the rollback. An empty message means that there is
// no reason to add to the general text.
struct Failed {
  std::string message;
};

}  // namespace

frmAccount_Redefine_New::frmAccount_Redefine_New() : ui::Form("frmAccount_Redefine_New") {
  SetCaption("Redefinição de Duplicatas a Receber");
  lvwAccount.SetView(ui::lvwReport);
  lvwAccount.SetFullRowSelect(true);
  lvwAccount.AddColumn(-1, "", "Vencimento", 1300);
  lvwAccount.AddColumn(-1, "", "Valor", 1500, ui::lvwColumnRight);
  lvwAccount.AddColumn(-1, "", "Pagamento", 2600);
  // Width 0 keeps the column out of sight. It carries the payment type's key from
  // cmdAdicionar_Click to generate.
  lvwAccount.AddColumn(-1, "", "Acpa_Pkey", 0);
  panTotal.SetAlignment(ui::vbRightJustify);
  ui::Placement form(*this);
  form.row()
      .field("Vencimento:", dtpVencimento)
      .field("Valor:", txtValor)
      .field("Tipo de Pagamento:", cboTipoPagamento)
      .done()
      .buttons({cmdAdicionar, cmdRemover, cmdRedefinir})
      .wide(lvwAccount)
      .field("Total Lançado:", panTotal)
      .buttons({cmdSalvar, cmdCancelar});
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdRedefinir.Click = [this] { cmdRedefinir_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
}

void frmAccount_Redefine_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpVencimento.SetValue(vb::Date());
  RefreshTotal();
  // Each name is stored with its key, which selected_key reads back when a row is added.
  for (const finance::titles::PaymentType& t : finance::titles::payment_types())
    ui::add_keyed(cboTipoPagamento, t.name, t.key);
}

// Adds up the rows, which are numbered from 1. It reads them with the same two() as generate does,
// so the total checked is the total that will be posted. The cast is for reading only; no row is
// changed.
vb::Currency frmAccount_Redefine_New::listed_total() const {
  vb::Currency total;
  auto& list = const_cast<ui::ListView&>(lvwAccount);
  for (int i = 1; i <= list.ItemCount(); ++i) total += two(list.Item(i).SubItems(1));
  return total;
}

void frmAccount_Redefine_New::RefreshTotal() {
  panTotal.SetCaption(vb::Format(db::Value(listed_total()), "Standard"));
}

void frmAccount_Redefine_New::cmdAdicionar_Click() {
  // The number goes through text so that two() can cut it to the two decimals the row will hold.
  // An entry such as 0,004 becomes zero and is refused below.
  const vb::Currency value = two(vb::Format(db::Value(txtValor.Value()), "0.0000"));
  if (value <= vb::Currency()) {
    refuse("O valor precisa ser superior a zero.");
    return;
  }
  ui::ListItem& row =
      lvwAccount.AddItem(-1, "", vb::Format(db::Value(dtpVencimento.Date()), "dd/MM/yyyy"));
  row.SetSubItems(1, vb::Format(db::Value(value), "Standard"));
  // A negative index means that no payment type is chosen; the row is still accepted, with an
  // empty name and key.
  const bool typed = cboTipoPagamento.ListIndex() >= 0;
  row.SetSubItems(2, typed ? vb::Trim(cboTipoPagamento.Text()) : "");
  row.SetSubItems(3, typed ? ui::selected_key(cboTipoPagamento) : "");
  txtValor.SetValue(0);
  Voq_Proc::SafeSetFocus(&dtpVencimento);
  RefreshTotal();
}

void frmAccount_Redefine_New::cmdRemover_Click() {
  // With no row selected nothing is removed, and the total is merely counted again.
  if (ui::ListItem* item = lvwAccount.SelectedItem()) lvwAccount.RemoveItem(item->Index());
  RefreshTotal();
}

void frmAccount_Redefine_New::cmdRedefinir_Click() {
  lvwAccount.ClearItems();
  RefreshTotal();
}

// If generate fails it has already shown the reason, and the form stays open with its rows so that
// they can be corrected.
void frmAccount_Redefine_New::cmdSalvar_Click() {
  if (ui::MsgBox("Confirma geração das parcelas?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  if (!generate()) return;
  ui::MsgBox("Títulos lançados com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}

// The old receivables go and the new ones come in one transaction, so the invoice never shows
// both sets, and the new ones must add up to the invoice: no duplicated or missing amount.
bool frmAccount_Redefine_New::generate() {
  db::Connection& conn = Session().Connection();
  const auto invoice = finance::titles::invoice_party(conn, fiou_pkey_);
  if (!invoice) {
    refuse("A nota fiscal não foi encontrada. Nenhuma duplicata foi gerada.");
    return false;
  }
  // A single receivable with a further movement stops the whole run, because deleting it would
  // take away the title that movement belongs to.
  if (finance::titles::moved_invoice_receivables(conn, fiou_pkey_) > 0) {
    refuse(
        "A nota fiscal possui duplicatas com baixas ou outros movimentos além da emissão, que "
        "não podem ser substituídas. Estorne esses movimentos antes de redefinir as duplicatas.");
    return false;
  }
  const vb::Currency total = listed_total();
  // Currency is fixed-point, so an exact comparison works. For an invoice of 100,00, the rows
  // 33,33, 33,33 and 33,34 pass, while three rows of 33,33 give 99,99 and are refused.
  if (total != invoice->total) {
    refuse("O total das parcelas (" + currency(total) +
           ") não confere com o total da nota fiscal (" + currency(invoice->total) +
           "). Nenhuma duplicata foi gerada.");
    return false;
  }
  ui::BusyPointer busy;
  const auto setting = [](const char* key) {
    return Marn_Generic::GetSetting(key, nullptr, "", "");
  };
  // The settings are read once, before the transaction opens, so all the new titles get the same
  // codes and description.
  const std::string issue_code = setting("SELLER_CODFIN_EMISSAO");
  const std::string cost_centre = setting("ACCOUNT_DEFAULT");
  const std::string cash_flow = setting("CASH_FLOW_DEFAULT");
  const std::string flow_account = setting("FLOW_ACCOUNT_DEFAULT");
  const std::string description = setting("SELLER_DESC_DEFAULT_TOPA");
  const std::string today = vb::Format(db::Value(vb::Date()), "dd/MM/yyyy");
  finance::Cls_FinanceMoviment fm;
  Marn_Generic::TransactionScope tx("frmAccount_Redefine_New.cmdSalvar_Click()");
  try {
    for (const std::string& old : finance::titles::invoice_receivables(conn, fiou_pkey_)) {
      std::string error;
      // Delete reports a refusal through its result and error text. Throwing undoes the deletions
      // already made in this run.
      if (!fm.Delete(old, 2, error)) throw Failed{error};
    }
    for (int i = 1; i <= lvwAccount.ItemCount(); ++i) {
      ui::ListItem& row = lvwAccount.Item(i);
      // The engine's one bag is reused for every row, so its members are set again each time and
      // the unused ones cleared; otherwise a value could carry over from an earlier title.
      auto& t = fm.Account_ToReceive;
      t.Filial(filial_);
      t.BancoPortador_Fkey.clear();
      t.CentroCusto_Fkey = cost_centre;
      t.Cust_Fkey = invoice->customer;
      t.DataEmissao = today;
      t.DataImpressao = today;
      t.DataVencimento = row.Text();
      t.Descricao = description;
      t.Documento = Voq_Proc::ZeroFill("0", 10);
      t.Mofi_Fkey = issue_code;
      // Only a starting number. The rows may be listed in any order, so the final numbers can be
      // given only once all of them exist.
      t.NumeroParcela = "0000";
      t.Observacao.clear();
      t.Nota_Fkey = fiou_pkey_;
      t.PlanoContas_Fkey = flow_account;
      t.Cash_Flow_Fkey = cash_flow;
      t.ValorEmissao = two(row.SubItems(1));
      t.Tyde_Fkey = "2";
      t.Stde_Fkey = "2";
      t.Payment_Type_Fkey = row.SubItems(3);
      std::string key;
      // Add gives no error text here, so the user sees the general message alone.
      if (!t.Add(false, key)) throw Failed{};
    }
    // Runs before the commit, so a failure in the renumbering also brings the old receivables
    // back.
    finance::titles::renumber_invoice_receivables(conn, fiou_pkey_);
    tx.commit();
  } catch (const Failed& f) {
    tx.rollback();
    refuse(kNotGenerated + (f.message.empty() ? "" : "\n\n" + f.message));
    return false;
  } catch (const std::exception& e) {
    // A title the engine refused (an unknown code, a database error): none of the run stays.
    tx.rollback();
    refuse(kNotGenerated + "\n\n" + e.what());
    return false;
  }
  return true;
}
