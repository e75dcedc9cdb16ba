/*
 * Collects the pre-dated cheques that together pay one instalment and registers them in a single
 * call once their sum matches it. The caller sets the due date and instalment value first, because
 * each cheque takes its credit date from one and is limited by the other. cmdAdd_Click validates
 * an entry and appends it to cheques_ and to the visible list, which must stay in the same order.
 * Reaching the exact amount leads straight into cmdSalvar_Click, and Cheques() yields keys only
 * after that has succeeded.
 */
#include "finance/screens/cheques/forms/frmPayment_Cheque_Pre.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/cheque_register_store.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/cheques/forms/cheque_entry_fields.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace store = finance::cheques;

frmPayment_Cheque_Pre::frmPayment_Cheque_Pre() : ui::Form("frmPayment_Cheque_Pre") {
  SetCaption("Lançamento de Cheque Pré-Datado");
  txtBank_code.SetMaxLength(3);
  txtSite.SetMaxLength(10);
  txtDocu_Numb.SetMaxLength(10);
  txtSacado.SetMaxLength(120);
  txtValor.SetMaxLength(16);
  txtValor.SetAlignment(ui::vbRightJustify);
  // The callback abandons the entry: sucess_ is cleared before unloading, so Cheques() returns
  // nothing.
  store::wire_bank_code(txtBank_code, panBank_Desc, txtSite, [this] {
    sucess_ = false;
    Unload();
  });
  optFisica.Click = [this] { set_kind(false); };
  optJuridica.Click = [this] { set_kind(true); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };

  ui::Placement form(*this);
  form.row()
      .field(lblParcela)
      .field("Vencimento:", panVencimento)
      .field("Valor:", panValor)
      .row()
      .field("&Banco:", txtBank_code)
      .field(panBank_Desc)
      .row()
      .field("&Agência:", txtSite)
      .field("&Nº Cheque:", txtDocu_Numb)
      .done()
      .wide(fraSacado)
      .row()
      .field("Valor:", txtValor)
      .field(cmdAdd)
      .field(cmdRemove)
      .done()
      .field("Cheques Lançados para a Parcela:", lvwChecks)
      .field("Total:", panTotal)
      .buttons({cmdSalvar, cmdCancelar});
  ui::Placement drawer(fraSacado);
  drawer.row()
      .field("&Natureza:", optFisica)
      .field(optJuridica)
      .row()
      .field("Nome:", txtSacado)
      .field(cmdBrowse)
      .row()
      .field(panDocu_01, mskDocu_01)
      .field(panDocu_02, mskDocu_02);
}

void frmPayment_Cheque_Pre::Form_Load() {
  Voq_Proc::CenterForm(*this);
  lvwChecks.SetView(ui::lvwReport);
  lvwChecks.SetFullRowSelect(true);
  lvwChecks.ClearColumns();
  lvwChecks.AddColumn(-1, "", "Nº Cheque", 1440, ui::lvwColumnLeft);
  lvwChecks.AddColumn(-1, "", "Sacado", 3945, ui::lvwColumnLeft);
  lvwChecks.AddColumn(-1, "", "Valor", 1440, ui::lvwColumnRight);
  // Zero width keeps the key out of sight; cmdSalvar_Click fills it in after registration.
  lvwChecks.AddColumn(-1, "", "chec_pkey", 0, ui::lvwColumnLeft);
  // Selecting company and then person makes the second assignment a real change, and leaves person
  // as the starting kind.
  optJuridica.SetValue(true);
  optFisica.SetValue(true);
  sucess_ = false;
}

// The time of day is dropped, and this date becomes the credit date of every cheque added
// afterwards.
void frmPayment_Cheque_Pre::SetVencimento(vb::DateTime due) {
  vencimento_ = due.date_part();
  panVencimento.SetCaption(vb::Format(db::Value(vencimento_), "dd/mm/yyyy"));
}

void frmPayment_Cheque_Pre::SetValorParcela(vb::Currency value) {
  valor_parcela_ = value;
  panValor.SetCaption(vb::Format(db::Value(value), "Currency"));
}

// Captions and masks change together, as the same two fields hold CPF and RG for a person, or CNPJ
// and IE for a company. The masks come from settings.
void frmPayment_Cheque_Pre::set_kind(bool company) {
  panDocu_01.SetCaption(company ? "CNPJ" : "CPF");
  panDocu_02.SetCaption(company ? "IE" : "RG");
  mskDocu_01.SetMask(
      Marn_Generic::GetSetting(company ? "MASK_DOCU_01_ENTERPRISE" : "MASK_DOCU_01_PERSON"));
  mskDocu_02.SetMask(
      Marn_Generic::GetSetting(company ? "MASK_DOCU_02_ENTERPRISE" : "MASK_DOCU_02_PERSON"));
}

bool frmPayment_Cheque_Pre::confirm_bank() {
  return store::confirm_bank(txtBank_code, panBank_Desc);
}

void frmPayment_Cheque_Pre::cmdBrowse_Click() {
  Cls_Search_Customer search;
  search.ShowSearch(false);
  // No customer chosen, or none found for the key, leaves the entry as it was.
  if (vb::Trim(search.CustomerKey()).empty()) return;
  const std::optional<store::Drawer> d = store::party_drawer(true, vb::Trim(search.CustomerKey()));
  if (!d) return;
  // The opposite kind is selected first, so that choosing the drawer's own kind is a change even
  // if it was already selected. The documents come last because set_kind() replaces the masks of
  // the fields they go into.
  txtSacado.SetText(d->name);
  (d->company ? optFisica : optJuridica).SetValue(true);
  (d->company ? optJuridica : optFisica).SetValue(true);
  mskDocu_01.SetText(d->docu_01);
  mskDocu_02.SetText(d->docu_02);
  Voq_Proc::SafeSetFocus(&txtValor);
}

void frmPayment_Cheque_Pre::warn(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Summed afresh from cheques_ on each call, so adding or removing a cheque needs no running total
// to be kept in step.
vb::Currency frmPayment_Cheque_Pre::total() const {
  vb::Currency sum;
  for (const finance::Cls_Checks& c : cheques_) sum += c.Valor;
  return sum;
}

void frmPayment_Cheque_Pre::update_total() {
  panTotal.SetCaption(vb::Format(db::Value(total()), "Standard"));
}

void frmPayment_Cheque_Pre::clear_entry() {
  txtBank_code.SetText("");
  panBank_Desc.SetCaption("");
  txtSacado.SetText("");
  txtSite.SetText("");
  txtDocu_Numb.SetText("");
  mskDocu_01.SetText("");
  mskDocu_02.SetText("");
  txtValor.SetText("0,00");
  Voq_Proc::SafeSetFocus(&txtBank_code);
}

// Checks run in order and the first failure stops with its own message, leaving the typed fields
// in place for correction.
void frmPayment_Cheque_Pre::cmdAdd_Click() {
  if (!store::bank_filled(txtBank_code, panBank_Desc))
    return warn("É obrigatório o preenchimento do Banco!");
  if (vb::Trim(txtSite.Text()).empty()) return warn("Preencha corretamente a agencia!");
  if (vb::Trim(txtDocu_Numb.Text()).empty())
    return warn("Preencha corretamente o número do documento!");
  if (vb::Trim(txtSacado.Text()).empty()) return warn("Preencha corretamente o nome do Sacado!");
  const std::optional<vb::Currency> value = store::typed_value(txtValor.Text());
  // A negative value would take money off the instalment: as invalid as zero.
  if (!value || *value <= vb::Currency()) return warn("Preencha corretamente o Valor do Cheque!");
  // The new cheque is counted before it is accepted. For an instalment of 300,00 with 100,00
  // listed, 250,00 is refused because it would make 350,00, while 200,00 fits exactly.
  if (total() + *value > valor_parcela_) {
    warn("O valor total não pode ultrapassar o valor da parcela, que é de " +
         vb::Format(db::Value(valor_parcela_), "Currency"));
    Voq_Proc::SafeSetFocus(&txtValor);
    return;
  }
  finance::Cls_Checks c;
  // Bank keys carry the company code in front of the typed code.
  c.Bank_Fkey = Session().CompanyCode + vb::Trim(txtBank_code.Text());
  c.Agencia = vb::Trim(txtSite.Text());
  c.Numero = txtDocu_Numb.Text();
  c.Sacado = vb::Trim(txtSacado.Text());
  c.Tipo_Sacado = optJuridica.Value() ? "J" : "F";
  c.Docu_01 = mskDocu_01.ClipText();
  c.Docu_02 = mskDocu_02.ClipText();
  c.Cred_Date = vencimento_;
  c.Valor = *value;
  // The same cheque registered already, or listed twice, would be registered twice.
  bool listed = false;
  // A cheque is identified by bank, branch and number together; drawer and value play no part.
  // Both numbers are trimmed here because Numero is stored as typed. Exists() is asked only when
  // the list itself shows no match.
  for (const finance::Cls_Checks& other : cheques_)
    listed = listed || (other.Bank_Fkey == c.Bank_Fkey && vb::Trim(other.Agencia) == c.Agencia &&
                        vb::Trim(other.Numero) == vb::Trim(c.Numero));
  if (listed || c.Exists()) {
    warn(finance::Cls_Checks::kDuplicateMessage);
  } else {
    cheques_.push_back(c);
    ui::ListItem& item = lvwChecks.AddItem(-1, "", c.Numero);
    item.SetSubItems(kSacado, c.Sacado);
    item.SetSubItems(kValor, vb::Format(db::Value(c.Valor), "Standard"));
    update_total();
  }
  // The limit check above means equality can arise only from the cheque just added: 100,00 plus
  // 200,00 completes 300,00 and saving starts at once. If the user then declines, the list stays
  // complete and the entry fields are not cleared.
  if (total() == valor_parcela_ && !cheques_.empty()) {
    cmdSalvar_Click();
    return;
  }
  // Reached after a duplicate too, so a refused cheque's fields are emptied as well.
  clear_entry();
}

void frmPayment_Cheque_Pre::cmdRemove_Click() {
  ui::ListItem* item = lvwChecks.SelectedItem();
  if (!item) return;
  // List positions start at 1 and cheques_ at 0: removing item 3 erases cheques_[2]. Both removals
  // are needed, or later positions would point at the wrong cheque.
  const int index = item->Index();
  cheques_.erase(cheques_.begin() + (index - 1));
  lvwChecks.RemoveItem(index);
  update_total();
}

void frmPayment_Cheque_Pre::cmdSalvar_Click() {
  // Checked here as well because the button can be pressed at any moment, with the instalment only
  // partly covered.
  if (total() != valor_parcela_) {
    warn(
        "O(s) Cheque(s) lançado(s) são inferiores ao total da parcela. É necessário que o valor "
        "total da parcela seja alcançado pela soma de um ou mais cheques.");
    return;
  }
  if (ui::MsgBox("Confirma os cheques lançados? ATENÇÃO! Caso confirme, só será possível alterar "
                 "lançamentos diretamente no módulo financeiro.",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  const std::optional<std::vector<std::string>> keys = store::register_cheques(cheques_);
  // No keys back means the registration was refused; the form stays open with its list, and
  // sucess_ is not set.
  if (!keys) {
    warn(finance::Cls_Checks::kDuplicateMessage);
    return;
  }
  // Keys are matched to rows by position, keys[0] going to list item 1, which relies on cheques_
  // and the list sharing one order.
  for (std::size_t i = 0; i < keys->size(); ++i)
    lvwChecks.Item(static_cast<int>(i) + 1).SetSubItems(kPkey, (*keys)[i]);
  sucess_ = true;
  // Hidden rather than unloaded, so that the caller can still ask for Cheques().
  Hide();
}

void frmPayment_Cheque_Pre::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

// An empty result covers a cancelled form and one never confirmed, even if cheques were typed in.
std::vector<std::string> frmPayment_Cheque_Pre::Cheques() const {
  std::vector<std::string> out;
  if (!sucess_) return out;
  for (const finance::Cls_Checks& c : cheques_) out.push_back(c.CurrentKey());
  return out;
}
