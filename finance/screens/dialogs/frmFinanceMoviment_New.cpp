/*
 * Shows one title and keeps the amount, the percentage and the final value in step while the user
 * types. The caller hands over title key, nature, amount and memo first and then calls VoqLoad,
 * which loads the form and copies the title into the panels. From there the controls are the
 * working data: net() and moved() read the amounts back from them, and both the derive methods and
 * the posting build on these. Choosing a financial code through perMofi_Search sets up the receipt
 * box and, for a settling code, proposes the whole net value.
 */
#include "finance/screens/dialogs/frmFinanceMoviment_New.h"

#include <fmt/format.h>
#include <spawn.h>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

extern char** environ;

namespace {

// Narrows the search dialog to codes that have all three columns at 0.
constexpr const char* kCodeCondition = "mofi_emissao = 0 AND mofi_stat = 0 AND mofi_credito = 0";

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }

// A shown amount read back as the forms read it: separators dropped, cut to cents.
vb::Currency read_amount(const std::string& text) {
  const std::string number = Marn_Generic::SqlNumber(db::Value(text), 2);
  // Text that does not parse counts as zero, which checks_pass refuses as an amount to move.
  return vb::Currency::parse(number).value_or(vb::Currency());
}

}  // namespace

frmFinanceMoviment_New::frmFinanceMoviment_New() : ui::Form("frmFinanceMoviment_New") {
  SetCaption("Movimentações Financeiras");
  // Form_KeyPress depends on this: without key preview the form would not see the keys typed into
  // its fields.
  SetKeyPreview(true);
  perMofi.SetCodeWidth(4);
  perMofi.SetZeroFill(true);
  txtMemo.SetMaxLength(255);
  ui::Placement form(*this);
  form.wide(fraTitulo).wide(fraMovimento).wide(fraValor).buttons({cmdLancar, cmdCancelar});
  ui::Placement title(fraTitulo);
  title.field("Natureza:", panNatureza)
      .row()
      .field(lblSacado_Label, panSacado_Cod)
      .field(panSacado_Desc)
      .done()
      .field("Documento:", panDocumento)
      .row()
      .field("Valor de Emissão:", panValorEmissao)
      .field("Acréscimos:", panValorAcrescimo)
      .row()
      .field("Descontos:", panValorDesconto)
      .field("Valor Líquido:", panValorLiquido)
      .done()
      .field("Vencimento:", panVencimento);
  ui::Placement movement(fraMovimento);
  movement.field("Código Financeiro:", perMofi)
      .field("Data do Movimento:", dtpDataMovimento)
      .field("Tipo de Pagamento:", cboPayment)
      .field("Observações:", txtMemo)
      .field(chkRecibo);
  ui::Placement value(fraValor);
  value.field("Valor Movimentado:", txtValor_Movimentado)
      .field("%Sobre o Valor Líquido:", txtPerc_Liquido)
      .field("Valor Final:", txtValor_Final)
      .buttons({cmdCalc});

  perMofi.Search = [this](std::string& k, bool& f, int m) { perMofi_Search(k, f, m); };
  cmdLancar.Click = [this] { cmdLancar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdCalc.Click = [this] { cmdCalc_Click(); };
  txtPerc_Liquido.Change = [this] { derive_from_percentage(); };
  txtValor_Final.Change = [this] { derive_from_final(); };
  txtValor_Movimentado.Change = [this] { derive_from_amount(); };
  // Enter in one of the amount fields posts at once. The key is zeroed first so that the field
  // does not handle it as well.
  for (ui::NumericEdit* field : {&txtValor_Movimentado, &txtPerc_Liquido, &txtValor_Final})
    field->KeyPress = [this](int& key) {
      if (key == 13) {
        key = 0;
        cmdLancar_Click();
      }
    };
}

void frmFinanceMoviment_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpDataMovimento.SetValue(vb::Now());
  cboPayment.Clear();
  // Index 0 stands for no payment type; payment_key returns an empty key for it.
  cboPayment.AddItem("");
  // Each key sits behind 200 spaces, out of sight, and is read back as the last 10 characters,
  // trimmed. A six-character key comes back as four spaces plus the key, so keys longer than 10
  // characters would be cut.
  for (const finance::dialogs::KeyedEntry& e : finance::dialogs::payment_types())
    cboPayment.AddItem(e.text + std::string(200, ' ') + e.key);
  cboPayment.SetListIndex(0);
}

void frmFinanceMoviment_New::Form_Activate() { Voq_Proc::SafeSetFocus(&txtValor_Movimentado); }

void frmFinanceMoviment_New::Form_KeyPress(int& KeyAscii) {
  // Only unaccented letters are raised: 'a' (97) becomes 'A' (65), while accented ones pass
  // unchanged.
  if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
}

void frmFinanceMoviment_New::VoqLoad() {
  // Loading comes first because Form_Load fills cboPayment, which is searched below for the
  // title's payment type.
  Load();
  // Any nature other than 1 or 2 skips the query and leaves the panels as they are; the amount and
  // memo are still filled in.
  const std::optional<finance::dialogs::TitleView> t =
      natureza_ == 1 || natureza_ == 2 ? finance::dialogs::load_title(natureza_, titulo_)
                                       : std::nullopt;
  if (t) {
    lblSacado_Label.SetCaption(natureza_ == 1 ? "Cedente" : "Sacado");
    panNatureza.SetCaption(natureza_ == 1 ? "À PAGAR" : "À RECEBER");
    // Mid counts from 1, so this drops the two leading characters, the company prefix that post()
    // puts back when it books a customer credit.
    panSacado_Cod.SetCaption(vb::Mid(t->party_key, 3));
    panSacado_Desc.SetCaption(t->party_name);
    cboPayment.SetListIndex(0);
    // Starts at 1 to skip the blank entry. A title without a payment type, or with one not in the
    // list, stays on the blank.
    for (int i = 1; i < cboPayment.ListCount() && !t->payment_type.empty(); ++i)
      if (vb::Trim(vb::Right(cboPayment.List(i), 10)) == t->payment_type) {
        cboPayment.SetListIndex(i);
        break;
      }
    panDocumento.SetCaption(t->document);
    panValorEmissao.SetCaption(standard(t->nominal));
    panValorAcrescimo.SetCaption(standard(t->surcharge));
    panValorDesconto.SetCaption(standard(t->discount));
    panValorLiquido.SetCaption(standard(t->net));
    panVencimento.SetCaption(t->due ? vb::Format(db::Value(*t->due), "dd/MM/yyyy") : "");
  }
  txtValor_Movimentado.SetValue(valor_.to_double());
  txtMemo.SetText(observacao_);
}

// The field shows a code without its company prefix, so each lookup and posting has to go through
// here to get the full key.
std::string frmFinanceMoviment_New::code_key() const {
  return Session().CompanyCode + vb::Trim(perMofi.Code());
}

std::string frmFinanceMoviment_New::payment_key() const {
  if (cboPayment.ListIndex() <= 0) return {};
  return vb::Trim(vb::Right(cboPayment.List(cboPayment.ListIndex()), 10));
}

// Reads the caption, so the checks work with the very figure the user sees.
vb::Currency frmFinanceMoviment_New::net() const { return read_amount(panValorLiquido.Caption()); }

vb::Currency frmFinanceMoviment_New::moved() const {
  // The value is written with four decimals, 12.5 as 12.5000, before it is reduced to cents, so it
  // compares with net() at the same precision.
  return read_amount(fmt::format("{:.4f}", txtValor_Movimentado.Value()));
}

// Search mode takes the code from the dialog; otherwise the typed code is padded, "12" becoming
// "0012". Both then go through the same lookup. Leaving the search dialog without a choice returns
// early with Key and Found untouched.
void frmFinanceMoviment_New::perMofi_Search(std::string& Key, bool& Found, int Mode) {
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "moviment_finance_type";
    search.SearchField = "mofi_desc";
    search.ReturnField = "mofi_pkey";
    search.WHEREClause = kCodeCondition;
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    perMofi.SetCode(vb::Mid(search.GenericPkey(), 3));
  } else {
    perMofi.SetCode(Voq_Proc::ZeroFill(vb::Trim(perMofi.Code()), 4));
  }
  const std::optional<finance::dialogs::CodeFlags> code =
      finance::dialogs::movement_code(code_key());
  // An unknown code blanks the description, which checks_pass takes as no code given.
  perMofi.SetDescription(code ? code->desc : "");
  Key = code_key();
  Found = code.has_value();
  if (!Found) return;
  if (!code->settles) {
    chkRecibo.SetValue(0);
    chkRecibo.SetEnabled(false);
  } else {
    chkRecibo.SetEnabled(true);
    // The default only ticks the box; a tick the user already made is not removed by a code
    // without it.
    if (code->receipt_default) chkRecibo.SetValue(1);
    // Replaces whatever amount was there with the full net value, as a settlement normally covers
    // the whole title.
    txtValor_Movimentado.SetValue(net().to_double());
  }
  Voq_Proc::SafeSetFocus(&txtValor_Movimentado);
}

// Each rule runs only for the field the user is in, so what it writes starts no other rule.
void frmFinanceMoviment_New::derive_from_percentage() {
  if (ActiveControl() != &txtPerc_Liquido) return;
  txtValor_Movimentado.SetValue(net().to_double() * txtPerc_Liquido.Value() / 100);
}

void frmFinanceMoviment_New::derive_from_final() {
  if (ActiveControl() != &txtValor_Final) return;
  const vb::Currency n = net();
  // Without a positive net value there is no base for a percentage, and the division below would
  // be by zero.
  if (n <= vb::Currency()) return;
  vb::Currency diff = vb::Currency::from_double(txtValor_Final.Value()) - n;
  // Only the size of the gap counts: with a net value of 200, a final value of 180 or of 220 gives
  // an amount of 20 and 10 percent.
  if (diff < vb::Currency()) diff = -diff;
  txtValor_Movimentado.SetValue(diff.to_double());
  txtPerc_Liquido.SetValue(diff.to_double() / n.to_double() * 100);
}

void frmFinanceMoviment_New::derive_from_amount() {
  if (ActiveControl() != &txtValor_Movimentado) return;
  const vb::Currency n = net();
  if (n <= vb::Currency()) return;
  txtPerc_Liquido.SetValue(txtValor_Movimentado.Value() / n.to_double() * 100);
}

void frmFinanceMoviment_New::cmdCancelar_Click() { Unload(); }

// The desktop's calculator, started apart from the program; a failure to start it is ignored.
void frmFinanceMoviment_New::cmdCalc_Click() {
  // posix_spawnp looks each name up in PATH and returns 0 once it has started one, so the first
  // success ends the loop.
  for (const char* program : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program), nullptr};
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0) return;
  }
}
